/*
 * Paints a rounded status card with an icon box on the left and the caller's line widgets beside
 * it, and also a section title with a thin rule under it. The variant and the campaign status are
 * turned into one set of colours, a width and a tooltip at construction, and everything after that
 * reads this set. Hovering only switches the surface to a darker shade, and a left click released
 * on the card runs the callback.
 */
#include "application/applications/dashboard/zt_dashboard_status_card.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_core/enum_names.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr qreal kCardRadius = 10;
constexpr int kHoverDarken = 20;
constexpr QRgb kDarkText = 0xDD000000; // black at 87 %, as on the dashboard colours

} // namespace

// The uploader variant takes its colours from the theme's campaign colours, the other two from the
// dashboard colours of the status. Only the manager variant carries a tooltip, the status's enum
// name.
ZTDashboardStatusCard::Look ZTDashboardStatusCard::lookOf(Variant variant, ZTCampaignStatus status,
                                                          const ZTCampaignColors &colors)
{
    switch (variant) {
    case Variant::uploader:
        // The icon has the colour of the card itself, so it looks cut out of its box. The store
        // variant does the same.
        return {.card = color(status, colors),
                .iconBox = onColor(status, colors),
                .icon = color(status, colors),
                .text = onColor(status, colors),
                .width = 460,
                .tooltip = {}};
    case Variant::store:
        return {.card = dashboard(status),
                .iconBox = QColor::fromRgba(kDarkText),
                .icon = dashboard(status),
                .text = QColor::fromRgba(kDarkText),
                .width = 366,
                .tooltip = {}};
    case Variant::manager:
        // Handled after the switch, so that every path returns a look, even for a value outside
        // the enum.
        break;
    }
    return {.card = dashboard(status),
            .iconBox = QColor::fromRgba(kDarkText),
            .icon = QColor(Qt::white),
            .text = onDashboard(status),
            .width = 460,
            .tooltip = enumName(status)};
}

// The look is worked out once from the theme current at this moment. The line widgets in params
// must not be null, as their fonts and palettes are changed below.
ZTDashboardStatusCard::ZTDashboardStatusCard(Params params, ZTIcons icon, QWidget *parent)
    : QWidget(parent)
    , m_look(lookOf(params.variant, params.status, ZTCampaignColors::fromTheme(ThemeQt::current())))
    , m_onTap(std::move(params.onTap))
{
    setAttribute(Qt::WA_Hover);
    setFixedWidth(m_look.width);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);

    // The icon box keeps its full size also for a card without lines.
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("status-card-icon-box"));
    box->setFixedSize(54, 54);
    box->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and the rounding to the box, away from the icon inside
    // it. HexArgb keeps the transparency: the dark text colour becomes #dd000000.
    box->setStyleSheet(
        QStringLiteral("#status-card-icon-box { background: %1; border-radius: 10px; }")
            .arg(m_look.iconBox.name(QColor::HexArgb)));
    auto *boxLayout = new QVBoxLayout(box);
    // Leaves 54 - 2 * 12 = 30 in each direction, enough for the icon of 24.
    boxLayout->setContentsMargins(12, 12, 12, 12);
    auto *glyph = new ZTIcon(icon, m_look.icon, 24.0, box);
    glyph->setObjectName(QStringLiteral("status-card-icon"));
    glyph->setToolTip(m_look.tooltip);
    boxLayout->addWidget(glyph, 0, Qt::AlignCenter);
    row->addWidget(box, 0, Qt::AlignTop);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    // Together with the stretch after the loop this centres the lines vertically, while the icon
    // box stays at the top.
    lines->addStretch(1);
    for (QWidget *line : params.lines) {
        QFont font = line->font();
        font.setPixelSize(16);
        line->setFont(font);
        QPalette palette = line->palette();
        // Both roles are set because widgets differ in which one they draw their text with.
        palette.setColor(QPalette::WindowText, m_look.text);
        palette.setColor(QPalette::Text, m_look.text);
        line->setPalette(palette);
        if (auto *label = qobject_cast<QLabel *>(line))
            label->setMinimumHeight(24); // a line height of 1.5 at 16
        lines->addWidget(line, 0, Qt::AlignLeft);
    }
    lines->addStretch(1);
    // The lines' layout had no parent until now. Joining the row makes the line widgets children
    // of this card, which then deletes them.
    row->addLayout(lines, 1);
}

QColor ZTDashboardStatusCard::surfaceColor() const
{
    // The darker shade is derived at each paint, so m_look keeps the resting colour and leaving
    // the card needs no undoing.
    return m_hovered ? ColorExtension::darken(m_look.card, kHoverDarken) : m_look.card;
}

void ZTDashboardStatusCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
    painter.fillPath(path, surfaceColor());
}

void ZTDashboardStatusCard::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void ZTDashboardStatusCard::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}

void ZTDashboardStatusCard::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Letting go outside the card counts as a change of mind, and a card without a callback does
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onTap)
        m_onTap();
}

ZTOrderStatusHeader::ZTOrderStatusHeader(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("order-status-title"));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(20);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    layout->addWidget(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ZTOrderStatusHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // One pixel along the bottom edge: at a height of 48 it covers row 47. The alpha 0x42 is 66 of
    // 255.
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(0x42000000)); // 26 %
}

} // namespace zt
