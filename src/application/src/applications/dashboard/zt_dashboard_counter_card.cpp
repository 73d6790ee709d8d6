#include "application/applications/dashboard/zt_dashboard_counter_card.h"

#include "l10n/corvane_text.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "widgets/layout/zt_layout_controls.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr QRgb kFailedRed = 0xFFB00020;

} // namespace

QLabel *dashboardTileLabel(QWidget *parent, double pointSize, Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText); // names and numbers are plain text
    return label;
}

// The tile's card over the counter, in the one-card column every tile uses.
QWidget *placeInDashboardColumn(QWidget *host, QWidget *content)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return content;
}

// ---- the card

ZTDashboardCounterCard::ZTDashboardCounterCard(ZTIcons icon, std::optional<QColor> iconColor,
                                               QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(10);
    auto *left = new QVBoxLayout;
    left->setSpacing(5);
    left->addWidget(new ZTIcon(icon, iconColor, 48.0), 0, Qt::AlignHCenter);
    m_caption = dashboardTileLabel(content, 10, Qt::AlignHCenter);
    left->addWidget(m_caption);
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addSpacing(5);
    m_first = dashboardTileLabel(content, 12, Qt::AlignRight);
    m_second = dashboardTileLabel(content, 12, Qt::AlignRight);
    right->addWidget(m_first);
    right->addWidget(m_second);
    right->addSpacing(5);
    right->addStretch(1);
    m_content = content;
    m_right = right;
    row->addLayout(left);
    row->addLayout(right);
    auto *card = new ZTCard({.child = content, .animated = true, .selected = false});
    placeInDashboardColumn(this, card);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ZTDashboardCounterCard::setCaption(const QString &caption, const QString &tooltip)
{
    m_caption->setText(caption);
    setToolTip(tooltip);
}

void ZTDashboardCounterCard::setLines(const QString &first, const QString &second)
{
    m_first->setText(first);
    m_second->setText(second);
}

void ZTDashboardCounterCard::setFailure(const QString &failure)
{
    if (!m_failed) {
        if (failure.isEmpty())
            return;
        m_failed = dashboardTileLabel(m_content, 10, Qt::AlignRight);
        m_failed->setObjectName(QStringLiteral("tile-failed"));
        // A palette, not a style sheet: a style sheet per card makes each of forty cards slow
        // to polish and paint.
        QPalette failedColors = m_failed->palette();
        failedColors.setColor(QPalette::WindowText, QColor::fromRgb(kFailedRed));
        m_failed->setPalette(failedColors);
        // Under the figures, above the stretch.
        m_right->insertWidget(m_right->count() - 1, m_failed);
    }
    m_failed->setText(CorvaneText::current().dashboardRefreshFailed());
    m_failed->setToolTip(failure);
    m_failed->setVisible(!failure.isEmpty());
}

QString ZTDashboardCounterCard::firstLine() const
{
    return m_first->text();
}

QString ZTDashboardCounterCard::secondLine() const
{
    return m_second->text();
}

bool ZTDashboardCounterCard::showsFailure() const
{
    return m_failed && !m_failed->isHidden();
}

void ZTDashboardCounterCard::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (m_tap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_tap();
}

void showNameList(QWidget *opener, const QStringList &names)
{
    if (!opener || names.isEmpty())
        return;
    // A pop-up: Qt closes it at a click beside it, without an event loop of its own.
    auto *list = new QFrame(opener, Qt::Popup);
    list->setObjectName(QStringLiteral("dashboard-name-list"));
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(16, 12, 16, 12);
    for (const QString &name : names) {
        auto *label = dashboardTileLabel(list, 11, Qt::AlignLeft);
        label->setText(name);
        column->addWidget(label);
    }
    list->adjustSize();
    list->move(opener->mapToGlobal(QPoint(opener->width() / 2, opener->height() / 2)));
    list->show();
}

} // namespace zt
