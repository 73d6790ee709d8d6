/*
 * Draws the counter tile of the dashboard and holds the small helpers that tiles share: a plain
 * label, the one-card column and the pop-up list of names. The outer card takes texts through its
 * setters and hands them to a painted face, which measures them, sizes itself to fit and repaints.
 * One measuring method feeds the size hint, the painting and the tooltip's hit test, so these
 * three agree as long as they all go through it. The outer card also turns a left click into the
 * tap callback.
 */
#include "application/applications/dashboard/zt_dashboard_counter_card.h"

#include "l10n/corvane_text.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/layout/zt_layout_controls.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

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
    // The layout is installed on the host, so adding the content also makes the host its parent.
    // The host must not have a layout yet, as Qt refuses a second one.
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return content;
}

// ---- the card

// The card's content, painted: the icon with its caption under it on the left, 10 to their
// right the figure lines aligned to the end and, after a failure, "Refresh failed" under them;
// a margin of 20 around. Sized by its texts.
class ZTDashboardCounterFace final : public QWidget
{
public:
    static constexpr int kMargin = 20;
    static constexpr int kGap = 10;
    static constexpr int kIconGap = 5;
    static constexpr int kIconSize = 48;

    ZTDashboardCounterFace(ZTIcons icon, std::optional<QColor> iconColor)
        : m_icon(icon)
        , m_iconColor(iconColor)
    {
        m_small = font();
        m_small.setPointSizeF(10);
        m_large = font();
        m_large.setPointSizeF(12);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The card writes these four texts directly. Nothing here notices a write, so each change must
    // be followed by changed(). An empty failure means that there is none.
    QString caption;
    QString first;
    QString second;
    QString failure;

    // Both calls are needed: the fixed size policy makes the layout follow sizeHint, which depends
    // on the texts, and a text of equal width still has to be painted again.
    void changed()
    {
        updateGeometry();
        update();
    }
    // With a caption 60 wide and figures 80 wide the width is 20 + 60 + 10 + 80 + 20 = 190. With
    // font heights of 13 and 16 the left column is 48 + 5 + 13 = 66 high and the right one 5 + 32
    // = 37, so the height is 20 + 66 + 20 = 106. A failure line raises the right column to 55,
    // which leaves that height as it is.
    QSize sizeHint() const override
    {
        const Columns c = columns();
        return {kMargin + c.left + kGap + c.right + kMargin,
                kMargin + std::max(c.leftHeight, c.rightHeight) + kMargin};
    }

protected:
    bool event(QEvent *event) override
    {
        // Over "Refresh failed" the failure; elsewhere the card's own tooltip.
        if (event->type() == QEvent::ToolTip) {
            const auto *help = static_cast<QHelpEvent *>(event);
            if (!failure.isEmpty() && failedRect(columns()).contains(help->pos())) {
                QToolTip::showText(help->globalPos(), failure, this);
                return true;
            }
            // Left unaccepted, the help event travels on to the parent widgets, and so reaches the
            // tooltip that setCaption put on the outer card.
            event->ignore();
            return false;
        }
        // The other texts come in ready through the setters. Only the failure line is looked up
        // here, and its width may differ in the new language.
        if (event->type() == QEvent::LanguageChange && !failure.isEmpty())
            changed(); // "Refresh failed" in the new language
        // Both fonts are copies with a point size of their own, so they do not follow the widget's
        // font. They are made again before the base class handles the event.
        if (event->type() == QEvent::FontChange) {
            m_small = font();
            m_small.setPointSizeF(10);
            m_large = font();
            m_large.setPointSizeF(12);
        }
        return QWidget::event(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Columns c = columns();
        QPainter painter(this);
        // A colour given to the constructor wins, then one inherited from the surroundings, then
        // the theme's icon colour.
        const QColor iconColor = m_iconColor.value_or(
            ZTIconPainter::inheritedColor(this).value_or(ThemeQt::iconColor(ThemeQt::current())));
        // Centred over the caption: a left column 80 wide puts the icon at 20 + (80 - 48) / 2 =
        // 36. The column is at least as wide as the icon, so the offset is never negative.
        ZTIconPainter::paint(
            painter, QRectF(kMargin + (c.left - kIconSize) / 2, kMargin, kIconSize, kIconSize),
            m_icon, iconColor, kIconSize);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(m_small);
        painter.drawText(QRect(kMargin, kMargin + kIconSize + kIconGap, c.left, c.smallHeight),
                         Qt::AlignHCenter | Qt::AlignTop, caption);
        painter.setFont(m_large);
        const int x = kMargin + c.left + kGap;
        painter.drawText(QRect(x, kMargin + kIconGap, c.right, c.largeHeight),
                         Qt::AlignRight | Qt::AlignTop, first);
        painter.drawText(QRect(x, kMargin + kIconGap + c.largeHeight, c.right, c.largeHeight),
                         Qt::AlignRight | Qt::AlignTop, second);
        if (!failure.isEmpty()) {
            painter.setFont(m_small);
            painter.setPen(QColor::fromRgb(kFailedRed));
            painter.drawText(failedRect(c), Qt::AlignRight | Qt::AlignTop, failedText());
        }
    }

private:
    struct Columns
    {
        int left = 0;
        int right = 0;
        int leftHeight = 0;
        int rightHeight = 0;
        int smallHeight = 0;
        int largeHeight = 0;
    };
    static QString failedText() { return CorvaneText::current().dashboardRefreshFailed(); }
    // Measured afresh at each call from the current texts and fonts, so there is no stored
    // geometry that could go stale.
    Columns columns() const
    {
        const QFontMetrics small(m_small);
        const QFontMetrics large(m_large);
        Columns c;
        c.smallHeight = small.height();
        c.largeHeight = large.height();
        c.left = std::max(kIconSize, small.horizontalAdvance(caption));
        c.right = std::max(large.horizontalAdvance(first), large.horizontalAdvance(second));
        c.leftHeight = kIconSize + kIconGap + c.smallHeight;
        c.rightHeight = kIconGap + 2 * c.largeHeight;
        if (!failure.isEmpty()) {
            c.right = std::max(c.right, small.horizontalAdvance(failedText()));
            c.rightHeight += kIconGap + c.smallHeight;
        }
        return c;
    }
    QRect failedRect(const Columns &c) const
    {
        return {kMargin + c.left + kGap, kMargin + 2 * kIconGap + 2 * c.largeHeight, c.right,
                c.smallHeight};
    }

    ZTIcons m_icon;
    std::optional<QColor> m_iconColor;
    QFont m_small;
    QFont m_large;
};

ZTDashboardCounterCard::ZTDashboardCounterCard(ZTIcons icon, std::optional<QColor> iconColor,
                                               QWidget *parent)
    : QWidget(parent)
    , m_face(new ZTDashboardCounterFace(icon, iconColor))
{
    auto *card = new ZTCard({.child = m_face, .animated = true, .selected = false});
    placeInDashboardColumn(this, card);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ZTDashboardCounterCard::setCaption(const QString &caption, const QString &tooltip)
{
    // Set before the early return, since the tooltip may change while the caption stays the same.
    setToolTip(tooltip);
    if (m_face->caption == caption)
        return;
    m_face->caption = caption;
    m_face->changed();
}

void ZTDashboardCounterCard::setLines(const QString &first, const QString &second)
{
    // Unchanged lines cost no new layout, so a tile can pass all its texts at every redraw.
    if (m_face->first == first && m_face->second == second)
        return;
    m_face->first = first;
    m_face->second = second;
    m_face->changed();
}

void ZTDashboardCounterCard::setFailure(const QString &failure)
{
    if (m_face->failure == failure)
        return;
    m_face->failure = failure;
    m_face->changed();
}

QString ZTDashboardCounterCard::caption() const
{
    return m_face->caption;
}

QString ZTDashboardCounterCard::firstLine() const
{
    return m_face->first;
}

QString ZTDashboardCounterCard::secondLine() const
{
    return m_face->second;
}

bool ZTDashboardCounterCard::showsFailure() const
{
    return !m_face->failure.isEmpty();
}

QString ZTDashboardCounterCard::failure() const
{
    return m_face->failure;
}

void ZTDashboardCounterCard::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // The release must still lie inside the card, so dragging off it before letting go cancels the
    // tap. A card without a callback ignores clicks.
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
    // Closing the pop-up also frees it. Until then it is a child of the opener and goes when the
    // opener is deleted.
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
    // The list's top left corner lands on the opener's centre: for a card of 190 by 106 that is
    // the point 95, 53 inside it, turned into screen coordinates.
    list->move(opener->mapToGlobal(QPoint(opener->width() / 2, opener->height() / 2)));
    list->show();
}

} // namespace zt
