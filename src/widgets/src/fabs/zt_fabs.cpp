/*
 * Draws and drives the round and pill-shaped buttons of the toolkit. The base widget takes a look
 * (icon, colours, elevation, optional label, box and tooltip), fixes its size from it, and runs
 * the stored callback on a left click or on Space, Return or Enter. Floating buttons read their
 * fixed traits from a table and build a new look whenever the count or the multiple-selection flag
 * changes, while circular buttons hand over one look at construction. Painting, and sizing where
 * no box is given, start from the same shape computation, so a change to that shape moves both.
 */
#include "widgets/fabs/zt_fabs.h"

#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "widgets/l10n/widgets_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zt {

namespace {

constexpr double kExtendedHeight = 48;
constexpr double kExtendedLeft = 16;
constexpr double kExtendedGap = 8;
constexpr double kExtendedRight = 20;
constexpr int kLabelFontSize = 14;

// A shadow that grows with the elevation, as the toolkit's raised surfaces do.
std::optional<ZTBoxShadow> shadowOf(double elevation)
{
    // No shadow at 0 or below; the circular buttons pass 0 to stay flat.
    if (elevation <= 0)
        return std::nullopt;
    // Elevation 6 gives a blur of 9 and a drop of 3. Elevation 1 gives a blur of 1.5 and a drop of
    // 1, since the lower bound replaces 0.5.
    return ZTBoxShadow{.color = QColor(0, 0, 0, 70),
                       .blurRadius = elevation * 1.5,
                       .spreadRadius = 0,
                       .offset = QPointF(0, std::max(1.0, elevation / 2))};
}

// Used both to measure the label in shapeSize() and to draw it in paintEvent(). If the two fonts
// differed, the text would no longer fit the pill.
QFont labelFont()
{
    QFont font;
    font.setPixelSize(kLabelFontSize);
    font.setWeight(QFont::Medium);
    return font;
}

// One row per floating action button.
struct FabRow
{
    ZTFabKind kind;
    ZTIcons icon;
    QRgb background;
    double elevation;
    bool needsCount; // shown only while the count is not 0
    bool mayExtend;  // extended with its label when multiple selection is on
};

const FabRow &rowOf(ZTFabKind kind)
{
    // Static, because callers keep references into the table.
    static const FabRow rows[] = {
        {ZTFabKind::add, ZTControlIcons::add, ZTFab::kGreen, 1, false, false},
        {ZTFabKind::edit, ZTControlIcons::edit, ZTFab::kRed, 6, true, true},
        {ZTFabKind::folder, ZTFileIcons::folder, ZTFab::kRed, 6, true, false},
        {ZTFabKind::inlineAdd, ZTControlIcons::add, ZTFab::kGreen, ZTFab::kDefaultElevation, false,
         false},
    };
    for (const FabRow &row : rows) {
        if (row.kind == kind)
            return row;
    }
    // A kind without a row falls back to the add row, so the reference is valid for any input.
    return rows[0];
}

} // namespace

// ---- round button

ZTRoundButton::ZTRoundButton(Look look, std::function<void()> onPressed, QWidget *parent)
    : QWidget(parent)
    , m_onPressed(std::move(onPressed))
{
    // Focus comes by Tab and not by a click, so clicking does not bring up the focus ring.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves; paintEvent() needs that for its hover
    // colour.
    setAttribute(Qt::WA_Hover);
    setLook(std::move(look));
}

ZTRoundButton::~ZTRoundButton() = default;

// May be called again at any time: it replaces the whole look, including the tooltip popup and the
// fixed size.
void ZTRoundButton::setLook(Look look)
{
    // The look and the elevation are stored first because label() and sizeHint() below read them
    // from the members.
    m_look = std::move(look);
    m_icon = m_look.icon;
    m_background = m_look.background;
    m_elevation = m_look.elevation;
    ZTTextProvider tooltip = m_look.tooltip;
    m_tooltip = std::make_unique<ZTTooltipPopup>(this, tooltip ? tooltip : fixedText(QString()));
    // The label comes first as the accessible name, then the tooltip, then nothing.
    setAccessibleName(label().isEmpty() ? (tooltip ? tooltip() : QString()) : label());
    setFixedSize(sizeHint());
    updateGeometry();
    update();
}

QString ZTRoundButton::label() const
{
    return m_look.label ? m_look.label() : QString();
}

bool ZTRoundButton::hasTooltip() const
{
    return m_tooltip && m_tooltip->hasMessage();
}

// Room for the shadow on each side, rounded up to whole pixels; sizeHint() adds it twice per
// direction.
int ZTRoundButton::margin() const
{
    ZTDecoration decoration;
    decoration.shadow = shadowOf(m_elevation);
    return static_cast<int>(std::ceil(decoration.shadowExtent()));
}

// Without a label the shape is a circle. With one it is a pill: a 24 icon and a text 60 wide give
// 16 + 24 + 8 + 60 + 20 = 128, by 48 high.
QSizeF ZTRoundButton::shapeSize() const
{
    const QString text = label();
    if (text.isEmpty())
        return {m_look.diameter, m_look.diameter};
    const double textWidth = QFontMetricsF(labelFont()).horizontalAdvance(text);
    return {kExtendedLeft + m_look.iconSize + kExtendedGap + textWidth + kExtendedRight,
            kExtendedHeight};
}

// A given box wins over shape and margin, so the widget can be larger than the disc painted in it.
QSize ZTRoundButton::sizeHint() const
{
    if (m_look.box)
        return *m_look.box;
    const QSizeF shape = shapeSize();
    const int m = margin();
    return {static_cast<int>(std::ceil(shape.width())) + 2 * m,
            static_cast<int>(std::ceil(shape.height())) + 2 * m};
}

// Centred in the widget: a shape 24 wide in a widget 40 wide starts at 8.
QRectF ZTRoundButton::shape() const
{
    const QSizeF size = shapeSize();
    return {(width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
            size.height()};
}

void ZTRoundButton::paintEvent(QPaintEvent *)
{
    // Text providers run in here, and an exception must not travel through Qt's event dispatch.
    try {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = shape();
        // Half the height makes a full circle of the round form and round ends on the pill.
        const double radius = box.height() / 2;
        QColor fill = m_background;
        if (m_pressed)
            fill = fill.darker(115);
        else if (underMouse())
            fill = fill.lighter(108);
        ZTDecoration decoration;
        decoration.color = fill;
        decoration.radii = ZTCornerRadii{radius, radius, radius, radius};
        decoration.shadow = shadowOf(m_elevation);
        decoration.paint(painter, box);
        const QString text = label();
        if (text.isEmpty()) {
            ZTIconPainter::paint(painter, box, m_icon, m_look.foreground, m_look.iconSize);
        } else {
            const QRectF iconBox(box.left() + kExtendedLeft, box.top(), m_look.iconSize,
                                 box.height());
            ZTIconPainter::paint(painter, iconBox, m_icon, m_look.foreground, m_look.iconSize);
            painter.setFont(labelFont());
            painter.setPen(m_look.foreground);
            // Undoes the sum in shapeSize(): in a pill 128 wide starting at 0 the icon ends at 40,
            // the text starts at 48, and 128 - 20 - 40 - 8 leaves exactly the 60 that were
            // measured.
            const QRectF textBox(iconBox.right() + kExtendedGap, box.top(),
                                 box.right() - kExtendedRight - iconBox.right() - kExtendedGap,
                                 box.height());
            painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
        }
        if (hasFocus() && focusPolicy() != Qt::NoFocus) {
            QPen ring(m_look.foreground, 2);
            painter.setPen(ring);
            painter.setBrush(Qt::NoBrush);
            // The radius shrinks by the same 2 as the box, which keeps the ring parallel to the
            // edge.
            painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
        }
    } catch (...) {
        // Paint never throws.
    }
}

// Only marks the button as pressed. The base class is not called for the left button, as it would
// ignore the event and the release might go elsewhere.
void ZTRoundButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void ZTRoundButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    // Cleared before press(), since no member may be touched once the callback has run.
    m_pressed = false;
    update();
    // The tap target is the whole box for the small buttons, the shape for the others.
    const bool inside = m_look.box ? rect().contains(event->position().toPoint())
                                   : shape().contains(event->position());
    // Releasing outside the target cancels the click.
    if (inside)
        press();
}

void ZTRoundButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        press();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ZTRoundButton::event(QEvent *event)
{
    // The popup is still null for events Qt sends while the constructor runs, such as the cursor
    // change.
    if (m_tooltip && m_tooltip->handle(event))
        return true;
    // A translated label may have another width, so the fixed size is measured again.
    if (event->type() == QEvent::LanguageChange && m_look.label) {
        setFixedSize(sizeHint());
        update();
    }
    return QWidget::event(event);
}

void ZTRoundButton::press()
{
    // The callback may delete the button: nothing of it is touched after.
    if (m_onPressed) {
        // Runs a copy: if the callback deletes the button, the member function object dies with it
        // while still executing.
        auto action = m_onPressed;
        action();
    }
}

// ---- floating action buttons

ZTFab::ZTFab(ZTFabKind kind, ZTFabOptions options, QWidget *parent)
    : ZTRoundButton({}, options.onPressed, parent)
    , m_kind(kind)
    , m_options(std::move(options))
{
    // The base started with an empty look; the real one needs m_kind and m_options, which are set
    // only now.
    apply();
}

QColor ZTFab::foreground()
{
    // White at 70 percent: 178.5 rounds to an alpha of 179.
    return QColor(255, 255, 255, static_cast<int>(std::round(255 * 0.7)));
}

bool ZTFab::isShown() const
{
    return !rowOf(m_kind).needsCount || m_options.count != 0;
}

// Needs all three: a kind that may extend, multiple selection, and a visible button. Edit with
// count 3 extends; with count 0 it is hidden and keeps the round look.
bool ZTFab::isExtended() const
{
    return rowOf(m_kind).mayExtend && m_options.multipleSelect && isShown();
}

void ZTFab::setCount(int count)
{
    m_options.count = count;
    apply();
}

void ZTFab::setMultipleSelect(bool multiple)
{
    m_options.multipleSelect = multiple;
    apply();
}

// Derives everything again from kind and options, so the setters need only store their value and
// call this.
void ZTFab::apply()
{
    const FabRow &row = rowOf(m_kind);
    Look look{.icon = row.icon,
              .background = QColor::fromRgba(row.background),
              .foreground = foreground(),
              .iconSize = 24,
              .elevation = row.elevation};
    if (isExtended()) {
        const int count = m_options.count;
        // The count is captured by value, but the text is looked up on each call, so it follows a
        // language change.
        look.label = [count] { return WidgetsText::current().fabSelected(QString::number(count)); };
    }
    setLook(std::move(look));
    setVisible(isShown());
}

// ---- circular buttons

namespace {

struct CircularRow
{
    ZTCircularKind kind;
    ZTIcons icon;
    QRgb color;
};

const CircularRow &circularRowOf(ZTCircularKind kind)
{
    static const CircularRow rows[] = {
        {ZTCircularKind::add, ZTControlIcons::add, ZTCircularButton::kGreen},
        {ZTCircularKind::remove, ZTControlIcons::close, ZTCircularButton::kRed},
        {ZTCircularKind::transform, ZTLayoutIcons::transform, ZTCircularButton::kBlue},
    };
    for (const CircularRow &row : rows) {
        if (row.kind == kind)
            return row;
    }
    // Same fallback as rowOf(): an unlisted kind becomes the add button.
    return rows[0];
}

} // namespace

// The box makes the whole kBox square react to a click, although only a disc of kDiameter is
// painted.
ZTCircularButton::ZTCircularButton(ZTCircularKind kind, std::function<void()> onPressed,
                                   ZTTextProvider tooltip, QWidget *parent)
    : ZTRoundButton({.icon = circularRowOf(kind).icon,
                     .background = QColor::fromRgba(circularRowOf(kind).color),
                     .foreground = QColor(Qt::white),
                     .iconSize = kIconSize,
                     .elevation = 0,
                     .diameter = kDiameter,
                     .box = QSize(kBox, kBox),
                     .tooltip = std::move(tooltip)},
                    std::move(onPressed), parent)
{}

} // namespace zt
