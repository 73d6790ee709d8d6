/*
 * Draws a round floating button anchored at the bottom right of its widget and slides child
 * widgets out of that corner in a column, in rows or along a quarter circle. A press flips m_open
 * at once and starts an animation, whose values run through setValue() to place(). There the
 * geometry, turn, opacity and visibility of the children and the widget's mask are worked out
 * afresh from m_value, m_open and the current size. An expandable button can itself be a child of
 * another; it finds that out by walking up its parents and then shows a small button with a badge.
 * The action buttons paint themselves and take their turn and opacity from place().
 */
#include "pkg_widgets/fab/zt_expandable_fab.h"

#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

constexpr int kIconSize = 24;
constexpr int kPadding = 8;
constexpr int kShadowRoom = 8;

// Elevation 6 gives a blur of 9 and a drop of 3, elevation 4 a blur of 6 and a drop of 2. The drop
// stays at 1 or more, so even an elevation below 2 is shaded downwards.
ZTBoxShadow raisedShadow(double elevation)
{
    return ZTBoxShadow{.color = QColor(0, 0, 0, 70),
                       .blurRadius = elevation * 1.5,
                       .spreadRadius = 0,
                       .offset = QPointF(0, std::max(1.0, elevation / 2))};
}

// The disc is a box whose corner radii are half its width, so the rectangle has to be square to
// come out round. Elevation 0 leaves the shadow out.
void paintDisc(QPainter &painter, const QRectF &circle, const QColor &fill, double elevation)
{
    const double r = circle.width() / 2;
    ZTDecoration decoration;
    decoration.color = fill;
    decoration.radii = ZTCornerRadii{r, r, r, r};
    if (elevation > 0)
        decoration.shadow = raisedShadow(elevation);
    decoration.paint(painter, circle);
}

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

} // namespace

// ---- action button

ZTExpandableFabActionButton::ZTExpandableFabActionButton(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_tooltip(std::make_unique<ZTTooltipPopup>(this, m_options.tooltip ? m_options.tooltip
                                                                         : fixedText(QString())))
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    // Read once, here: a message that changes later does not reach the accessible name.
    setAccessibleName(m_tooltip->message());
}

ZTExpandableFabActionButton::~ZTExpandableFabActionButton() = default;

QSize ZTExpandableFabActionButton::sizeHint() const
{
    return {kDiameter, kDiameter};
}

void ZTExpandableFabActionButton::setTurn(double degrees)
{
    if (m_turn == degrees)
        return;
    m_turn = degrees;
    update();
}

void ZTExpandableFabActionButton::setOpacity(double opacity)
{
    if (m_opacity == opacity)
        return;
    m_opacity = opacity;
    update();
}

void ZTExpandableFabActionButton::setIcon(ZTIcons icon)
{
    if (m_options.icon == icon)
        return;
    m_options.icon = icon;
    update();
}

bool ZTExpandableFabActionButton::hasTooltip() const
{
    return m_tooltip->hasMessage();
}

// Without an onPressed nothing happens. The callback runs from a local copy and no member is
// touched after it, so it can destroy this button while it is still running.
void ZTExpandableFabActionButton::press()
{
    if (m_options.onPressed) {
        auto action = m_options.onPressed; // may delete the button
        action();
    }
}

void ZTExpandableFabActionButton::paintEvent(QPaintEvent *)
{
    // Qt does not support exceptions leaving an event handler, so whatever painting throws ends
    // here.
    try {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(m_opacity);
        const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
        // The shadow of elevation 4 would need room beyond the widget; a thin ring stands in.
        paintDisc(painter, circle, m_options.color, 0);
        // The pen is centred on the circle's edge, so half its width falls outside; the inset of 1
        // keeps it within the widget.
        painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle);
        // Turned about the icon's centre.
        const QPointF centre = circle.center();
        // Points pass through these calls from the last to the first: the centre moves to the
        // origin, the turn is made, the centre moves back. The disc and ring are already painted,
        // so only the icon turns.
        painter.translate(centre);
        painter.rotate(m_turn);
        painter.translate(-centre);
        ZTIconPainter::paint(painter, circle, m_options.icon, m_options.iconColor, kIconSize);
    } catch (...) {
        // Paint never throws.
    }
}

// The button acts on release, and only inside its rectangle, so dragging off before letting go
// cancels the press.
void ZTExpandableFabActionButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
}

bool ZTExpandableFabActionButton::event(QEvent *event)
{
    if (m_tooltip->handle(event))
        return true;
    return QWidget::event(event);
}

// ---- expandable button

ZTExpandableFab::ZTExpandableFab(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_openCurve(QEasingCurve::BezierSpline)
    , m_closeCurve(QEasingCurve::BezierSpline)
{
    m_openCurve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1, 1));
    m_closeCurve.addCubicBezierSegment(QPointF(0.25, 0.46), QPointF(0.45, 0.94), QPointF(1, 1));
    // m_buttons is the rows flattened with null entries left out. placements() has to yield its
    // slots in this same order and number, as place() and actionBox() pair the two lists by index.
    for (const QList<QWidget *> &row : m_params.children) {
        for (QWidget *child : row) {
            if (!child)
                continue;
            child->setParent(this);
            // Action buttons paint with their own opacity. Other children, nested expandable
            // buttons included, fade through an effect that place() looks up again by its type;
            // replacing it with another kind of effect ends the fading.
            if (!qobject_cast<ZTExpandableFabActionButton *>(child))
                child->setGraphicsEffect(new QGraphicsOpacityEffect(child));
            m_buttons.append(child);
        }
    }
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setValue(v.toDouble()); });
    connect(&m_animation, &QAbstractAnimation::stateChanged, this,
            [this](QAbstractAnimation::State state) {
                QString status;
                if (state == QAbstractAnimation::Running)
                    status = m_open ? QStringLiteral("forward") : QStringLiteral("reverse");
                else if (state == QAbstractAnimation::Stopped)
                    status = m_open ? QStringLiteral("completed") : QStringLiteral("dismissed");
                if (!status.isEmpty())
                    logger().log(Level::INFO, QStringLiteral("animation: ") + status);
            });
    setCursor(Qt::PointingHandCursor);
    place();
}

ZTExpandableFab::~ZTExpandableFab()
{
    // Stopping a running animation emits stateChanged, and its handler reads m_open. Done here,
    // that happens while all members still exist.
    m_animation.stop();
}

// The search starts at the parent, so an expandable button never finds itself. The nearest one at
// any depth counts, not just a direct parent; null gives null.
ZTExpandableFab *ZTExpandableFab::of(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *fab = qobject_cast<ZTExpandableFab *>(w))
            return fab;
    }
    return nullptr;
}

bool ZTExpandableFab::isNested() const
{
    return of(this) != nullptr;
}

// Eases the linear m_value with a curve for each direction. Both curves keep 0 at 0 and 1 at 1, so
// the resting states are exact.
double ZTExpandableFab::progress() const
{
    return m_open ? m_openCurve.valueForProgress(m_value) : m_closeCurve.valueForProgress(m_value);
}

bool ZTExpandableFab::isAnimating() const
{
    return m_animation.state() == QAbstractAnimation::Running;
}

void ZTExpandableFab::toggle()
{
    if (m_params.disabled)
        return;
    m_open = !m_open;
    // From where it stands, for the time the rest of the way takes: a toggle during the
    // animation turns it back smoothly.
    const double target = m_open ? 1.0 : 0.0;
    const double rest = std::abs(target - m_value);
    m_animation.stop();
    m_animation.setStartValue(m_value);
    m_animation.setEndValue(target);
    // With 350 ms and a reversal at m_value 0.4, closing has 0.4 of the way left and takes 140 ms.
    // The floor of 1 covers a remainder that truncates to 0.
    m_animation.setDuration(std::max(1, static_cast<int>(m_params.duration.count() * rest)));
    m_animation.start();
}

// Jumps to the end of the current direction; at rest it does nothing. The closing setValue() puts
// the children at exactly 0 or 1.
void ZTExpandableFab::finishAnimation()
{
    if (!isAnimating())
        return;
    m_animation.setCurrentTime(m_animation.duration());
    m_animation.stop();
    setValue(m_open ? 1.0 : 0.0);
}

void ZTExpandableFab::setValue(double value)
{
    m_value = value;
    place();
}

QRect ZTExpandableFab::openButtonRect() const
{
    const int size = isNested() ? kSmallBox : kLargeSize;
    return {width() - kEdge - size, height() - kEdge - size, size, size};
}

QRect ZTExpandableFab::closeButtonRect() const
{
    if (isNested() || m_params.disabled)
        return {};
    return {width() - kEdge - kLargeSize, height() - kEdge - kLargeSize, kLargeSize, kLargeSize};
}

// With a duration of 350 ms, u reaches 0.5 at 125 ms, where the scale has gone from 1 to 0.7 and
// stays. Closing runs the same values backwards, as they depend on m_value alone.
double ZTExpandableFab::openButtonScale() const
{
    if (isNested() || m_params.disabled)
        return 1;
    // 250 ms of the 350: shrinks over its first half with an ease-out.
    const double u = clamp01(m_value * m_params.duration.count() / 250.0);
    return 1 - 0.3 * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(clamp01(u / 0.5));
}

double ZTExpandableFab::openButtonOpacity() const
{
    if (isNested() || m_params.disabled)
        return 1;
    // The fade waits for the first quarter of u: with 350 ms the button is opaque until 62.5 ms
    // and gone at 250 ms, an m_value of about 0.71.
    const double u = clamp01(m_value * m_params.duration.count() / 250.0);
    return 1 - QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(clamp01((u - 0.25) / 0.75));
}

// Gives each child its resting slot: direction in degrees (0 left, 90 up), distance along it,
// extra height for its row, blank space beneath, and whether it turns. With a distance of 60 the
// first two of a column stand at 90 and 150.
QList<ZTExpandableFab::Slot> ZTExpandableFab::placements() const
{
    QList<Slot> out;
    const double d = m_params.distance;
    switch (m_params.mode) {
    case ZTExpandableFabMode::vertical:
        for (int n = 0; n < m_buttons.size(); ++n)
            out.append({90, (n + 1) * d + d / 2, 0, 2, m_params.rotateFirst && n == 0});
        break;
    case ZTExpandableFabMode::horizontal: {
        int r = 0;
        for (const QList<QWidget *> &row : m_params.children) {
            int n = 0;
            for (QWidget *child : row) {
                // Skipped without advancing n, as in the constructor, so a null leaves no gap and
                // the indices still match m_buttons.
                if (!child)
                    continue;
                out.append({0, (n + 1) * d + d / 2, r * d, 2, m_params.rotateFirst && n == 0});
                ++n;
            }
            ++r;
        }
        break;
    }
    case ZTExpandableFabMode::circular: {
        const auto k = m_buttons.size();
        // Spreads the children evenly over 90 degrees: three stand at 0, 45 and 90. A single child
        // stands at 0, which also avoids dividing by zero.
        for (int n = 0; n < k; ++n)
            out.append({k > 1 ? n * 90.0 / double(k - 1) : 0.0, d, 0, 0, true});
        break;
    }
    }
    return out;
}

// The child's box at the current progress, measured from the bottom right corner, with the blank
// space beneath included. In a 300 by 300 widget, a 40 by 40 first child of a column with distance
// 60 has risen 45 at progress 0.5: x is 260 - kEdge and y is 213 - kEdge. An index out of range
// gives an empty rectangle.
QRect ZTExpandableFab::actionBox(int index) const
{
    const QList<Slot> all = placements();
    if (index < 0 || index >= all.size() || index >= m_buttons.size())
        return {};
    const Slot &slot = all.at(index);
    QWidget *child = m_buttons.at(index);
    // A nested expandable button counts with its small button only, since its widget is far
    // larger. For other children the minimum size makes up for a size hint that is missing or too
    // small.
    const QSize size = qobject_cast<ZTExpandableFab *>(child)
                           ? QSize(kSmallBox, kSmallBox)
                           : child->sizeHint().expandedTo(child->minimumSize());
    const double p = progress();
    const double angle = qDegreesToRadians(slot.direction);
    const double dx = std::cos(angle) * p * slot.distance;
    const double dy = std::sin(angle) * p * slot.distance;
    const double right = kEdge + dx;
    const double bottom = kEdge + dy + p * slot.cross;
    const int boxHeight = size.height() + static_cast<int>(slot.below);
    const int x = static_cast<int>(std::lround(width() - right - size.width()));
    const int y = static_cast<int>(std::lround(height() - bottom - boxHeight));
    return {x, y, size.width(), boxHeight};
}

void ZTExpandableFab::place()
{
    const double p = progress();
    const QList<Slot> all = placements();
    QRegion shown;
    for (int i = 0; i < m_buttons.size() && i < all.size(); ++i) {
        QWidget *child = m_buttons.at(i);
        const QRect box = actionBox(i);
        // At progress 0 the children are hidden, not just transparent, so they take no presses or
        // tooltips behind the button.
        if (m_params.disabled || p <= 0) {
            child->hide();
            continue;
        }
        if (auto *nested = qobject_cast<ZTExpandableFab *>(child)) {
            // It takes the space up and to the left of its place and stands in its corner.
            nested->setGeometry(QRect(
                QPoint(0, 0), QPoint(box.right() + kEdge, box.top() + kSmallBox - 1 + kEdge)));
        } else {
            // The blank space belongs to the box and to the mask, but not to the child.
            child->setGeometry(
                QRect(box.topLeft(), QSize(box.width(), box.height() - int(all.at(i).below))));
        }
        if (auto *action = qobject_cast<ZTExpandableFabActionButton *>(child)) {
            // Children that turn start at 90 degrees and straighten as they arrive: at progress
            // 0.25 the turn is 67.5.
            action->setTurn(all.at(i).rotate ? (1 - p) * 90 : 0);
            action->setOpacity(p);
        } else if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(child->graphicsEffect())) {
            effect->setOpacity(p);
        }
        // Needed on every pass: setParent() and the branch above leave the child hidden.
        child->show();
        shown += qobject_cast<ZTExpandableFab *>(child) ? child->geometry() : box;
    }
    // Only the drawn parts take presses; their shadows need a little room.
    const QRect button =
        openButtonRect().adjusted(-kShadowRoom, -kShadowRoom, kShadowRoom, kShadowRoom);
    shown += button;
    if (width() > 0 && height() > 0)
        setMask(shown);
    update();
    Q_EMIT placed();
}

void ZTExpandableFab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool ZTExpandableFab::event(QEvent *event)
{
    // A new parent can change whether this button is nested, and with it the button's size and
    // place.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        place();
    return QWidget::event(event);
}

// m_open flips as the animation starts, so a tap on the way already turns it back. A nested button
// uses one rectangle for both directions, as its closeButtonRect() is empty.
void ZTExpandableFab::tapAt(QPoint point)
{
    if (m_params.disabled)
        return; // a grey button that does nothing
    if (isNested()) {
        if (openButtonRect().contains(point))
            toggle();
        return;
    }
    // While open the large opening button ignores input; the closing button beneath it takes it.
    if (m_open ? closeButtonRect().contains(point) : openButtonRect().contains(point))
        toggle();
}

void ZTExpandableFab::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        tapAt(event->position().toPoint());
}

void ZTExpandableFab::paintEvent(QPaintEvent *)
{
    try {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF large = openButtonRect();
        if (m_params.disabled) {
            paintDisc(painter, large, QColor::fromRgba(kDisabledColor), 6);
            ZTIconPainter::paint(painter, large, m_params.icon,
                                 palette().color(QPalette::WindowText), kIconSize);
            return;
        }
        if (isNested()) {
            const QRectF circle = QRectF(large).adjusted(1, 1, -1, -1);
            paintDisc(painter, circle, m_params.color, 4);
            ZTIconPainter::paint(painter, circle, m_params.icon, Qt::white, kIconSize);
            // The red badge with the white "▴" over the top right corner.
            const QRectF badge(large.right() - 14, large.top() - 2, 16, 16);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(Qt::red));
            painter.drawEllipse(badge);
            painter.setPen(Qt::white);
            QFont font = painter.font();
            font.setPixelSize(10);
            painter.setFont(font);
            painter.drawText(badge, Qt::AlignCenter, QString(QChar(0x25B4)));
            return;
        }
        // The closing button lies beneath; the opening button covers it while closed.
        const QRectF close = closeButtonRect();
        // Being 8 smaller on each side, the closing disc stays hidden under the opening one at
        // full scale and shows as that one shrinks and fades.
        const QRectF closeDisc = close.adjusted(kPadding, kPadding, -kPadding, -kPadding);
        paintDisc(painter, closeDisc, Qt::black, 4);
        ZTIconPainter::paint(painter, closeDisc, ZTControlIcons::close, Qt::white, kIconSize);
        const double scale = openButtonScale();
        const double opacity = openButtonOpacity();
        if (opacity > 0) {
            painter.save();
            painter.setOpacity(opacity);
            const QPointF centre = large.center();
            const QSizeF size = large.size() * scale;
            const QRectF scaled(centre - QPointF(size.width() / 2, size.height() / 2), size);
            paintDisc(painter, scaled, m_params.color, 6);
            ZTIconPainter::paint(painter, scaled, m_params.icon, Qt::white, kIconSize * scale);
            painter.restore();
        }
    } catch (...) {
        // Paint never throws.
    }
}

} // namespace zt
