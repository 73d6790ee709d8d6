/*
 * Builds the animated placeholders for an empty list and for a search without results, along with
 * the entry animation that brings them, dialogs and cards in. A placeholder puts its icon and
 * label into a ZTCircularAnimator, which paints two turning arcs, and puts that into a
 * ZTAnimationWrapper. The wrapper turns the value of a ZTShownAnimation into opacity, scale and
 * offset, and hands these to a graphics effect on its child until the child is at rest. The
 * empty-list placeholder can also show a progress ring and a percentage, taken from a progress
 * model found above it.
 */
#include "pkg_widgets/animations/zt_placeholders.h"

#include "common/pixels.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_optional_consumer.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace zt {

namespace {

constexpr QRgb kIconColor = 0xFFCFD8DC;
constexpr QRgb kLabelColor = 0xFF7F7F7F;
constexpr QRgb kGreen = 0xFF4CAF50;
constexpr double kIconSize = 96;
constexpr double kSearchIconSize = 72;
constexpr double kSearchOverhang = 10;
constexpr double kLabelSize = 10;
constexpr int kGap = 10;

// An unset label function is tested first, so it gives an empty text without a call. The function
// gets the asking widget as context and a count of 0.
QString callLabel(const ZTEmptyListLabel &label, const QWidget *context)
{
    if (!label)
        return {};
    try {
        return label(context, 0);
    } catch (const std::exception &) {
        return {}; // a label function that fails shows no text
    }
}

// The placeholder's text, grey, 10 points, centred.
ZTLabel *placeholderLabel(ZTTextProvider text)
{
    return new ZTLabel(std::move(text), ViewType::form,
                       {.style = ZTTextStyle{.color = QColor::fromRgba(kLabelColor),
                                             .fontSize = kLabelSize,
                                             .fontWeight = {}},
                        .textAlign = Qt::AlignHCenter});
}

// A 10-point gap, the icon and the label, one below the other.
QWidget *column(QWidget *icon, QWidget *label)
{
    auto *box = new QWidget;
    auto *layout = tightColumn(box);
    layout->addSpacing(kGap);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    return box;
}

// Children laid over each other, each centred.
QWidget *centredStack(std::initializer_list<QWidget *> children)
{
    auto *box = new QWidget;
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // The children share one grid cell, so they overlap instead of lining up, and a later one lies
    // over an earlier one.
    for (QWidget *child : children)
        layout->addWidget(child, 0, 0, Qt::AlignCenter);
    return box;
}

QWidget *wrapped(QWidget *owner, QWidget *content)
{
    auto *layout = tightColumn(owner);
    layout->addWidget(content, 0, Qt::AlignCenter);
    return content;
}

// Draws the child with an opacity, a scale about its centre and a vertical offset. While the
// entry plays, the child is rendered once per size (or style) and each frame only paints that
// picture; a frame that shows nothing renders nothing.
class EntryEffect final : public QGraphicsEffect
{
public:
    using QGraphicsEffect::QGraphicsEffect;
    // Written by applyEntryFrame before it asks for an update; draw only reads them.
    ZTAnimationWrapper::Start values;

    // The child's look changed: the next frame renders it anew.
    void forgetPicture() { m_picture = QPixmap(); }

protected:
    void draw(QPainter *painter) override
    {
        if (values.opacity >= 1 && values.scale >= 1 && values.offsetY == 0) {
            drawSource(painter);
            return;
        }
        // Leaves before the child is rendered. The dialog and card entries start at opacity 0 and
        // the animator's at scale 0, so their first frame costs no picture.
        if (values.opacity <= 0 || values.scale <= 0)
            return;
        const QSize size = sourceBoundingRect(Qt::LogicalCoordinates).size().toSize();
        // The picture is kept across frames because opacity, scale and offset are applied while
        // painting it. A new size makes it stale, and so does forgetPicture, which leaves it null.
        if (m_picture.isNull() || m_pictureSize != size) {
            m_picture = sourcePixmap(Qt::LogicalCoordinates, &m_offset);
            m_pictureSize = size;
        }
        // The pixmap counts device pixels while the painter works in logical ones: 200 pixels at a
        // ratio of 2 make a box 100 wide. Without the division the centre would be off on a scaled
        // screen.
        const QRectF box(m_offset, QSizeF(m_picture.size()) / m_picture.devicePixelRatio());
        painter->save();
        // Multiplied, not set, so an opacity already on the painter still counts.
        painter->setOpacity(painter->opacity() * values.opacity);
        // Read from the last step back: the centre goes to the origin, the picture is scaled
        // there, then it moves to its place plus the offset. As the offset comes before the scale,
        // it isn't scaled: 75 stays 75 at scale 0.5.
        painter->translate(box.center() + QPointF(0, values.offsetY));
        painter->scale(values.scale, values.scale);
        painter->translate(-box.center());
        painter->drawPixmap(m_offset, m_picture);
        painter->restore();
    }

private:
    QPixmap m_picture;
    QSize m_pictureSize;
    QPoint m_offset;
};

QEasingCurve easeCurve()
{
    // The design system's "ease": a cubic from (0.25, 0.1) to (0.25, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1), QPointF(1, 1));
    return curve;
}

} // namespace

// ---------------------------------------------------------------------------------------------

void ZTEmptyListAnimationProgressModel::setValue(double value)
{
    // An equal value stops here, so listeners don't rebuild for nothing.
    if (value == m_value)
        return;
    m_value = value;
    notifyListeners();
}

QString ZTEmptyListAnimationProgressModel::progressText(double value, const QString &zeroText)
{
    // Written as a negation so that NaN, which fails both comparisons, also gets zeroText. The
    // same text stands at 0 and from 1 on, so a percentage never reads 100%: 0.999 gives 99%.
    if (!(value > 0 && value < 1))
        return zeroText;
    // Cut to a whole number; the small allowance keeps 0.29 from showing as 28.
    const int percent = static_cast<int>(std::floor(value * 100 + 1e-9));
    return QString::number(percent) + u'%';
}

// ---------------------------------------------------------------------------------------------

ZTCircularAnimator::ZTCircularAnimator(QWidget *child, QWidget *parent, int turnMs)
    : QWidget(parent)
    , m_child(child)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(px(kSize), px(kSize));
    wrapped(this, m_child);
    m_turn =
        new ZTShownAnimation(this, {.durationMs = turnMs, .repeat = true, .screenshotValue = 0.1});
}

bool ZTCircularAnimator::isRunning() const
{
    return m_turn->isRunning();
}

double ZTCircularAnimator::phase() const
{
    return m_turn->value();
}

void ZTCircularAnimator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Read at each paint, so the arcs take the colours of a new theme with the next repaint.
    const ThemeData &theme = ThemeQt::current();
    const QPointF c = QRectF(rect()).center();
    const double turn = phase() * 360;
    const auto arc = [&](double radius, const QColor &color, double headDegrees) {
        const QRectF ring(c - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        constexpr double kSweep = 120;
        p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt: 1/16 degree, anticlockwise from three o'clock; the head leads the arc.
        p.drawArc(ring, px(headDegrees * 16), px(-kSweep * 16));
        // The sine is negated because y grows downwards on screen while the angle runs
        // anticlockwise. At 90 degrees the head sits at (0, -radius), straight above the centre.
        const double a = qDegreesToRadians(headDegrees);
        const QPointF head = c + QPointF(std::cos(a) * radius, -std::sin(a) * radius);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(head, kOrnamentSize, kOrnamentSize);
    };
    // kOrnamentSize is the radius of the head's dot, so the ring moves in by that and one more to
    // keep the dot within the widget.
    const double outer = kSize / 2 - kOrnamentSize - 1;
    const double inner = outer - 10;
    // The heads start opposite each other, at 90 and 270 degrees. At phase 0.1 the turn is 36,
    // which puts them at 54 and 306.
    arc(outer, theme.colorScheme.primary, 90 - turn);     // clockwise
    arc(inner, theme.colorScheme.error, 90 + turn + 180); // the other way
}

// ---------------------------------------------------------------------------------------------

ZTAnimationWrapper::Entry ZTAnimationWrapper::entryOf(const QWidget *child)
{
    // Decides by the first match. A QDialog gets the dialog entry whatever its property says,
    // while another widget can ask for an entry through "ztEntry", and that wins over the check
    // for ZTCircularAnimator. The property is read once, when the wrapper is made, so setting it
    // later has no effect.
    if (!child)
        return Entry::none;
    const QString declared = child->property("ztEntry").toString();
    if (qobject_cast<const QDialog *>(child) || declared == u"dialog")
        return Entry::dialog;
    if (declared == u"card")
        return Entry::card;
    if (qobject_cast<const ZTCircularAnimator *>(child))
        return Entry::circularAnimator;
    return Entry::none;
}

ZTAnimationWrapper::Start ZTAnimationWrapper::startOf(Entry entry)
{
    // The state at animation value 0; current() blends from here to opacity 1, scale 1 and offset
    // 0.
    switch (entry) {
    case Entry::dialog:
        return {.opacity = 0, .scale = 0, .offsetY = 150};
    case Entry::card:
        return {.opacity = 0, .scale = 1, .offsetY = 0};
    case Entry::circularAnimator:
        return {.opacity = 1, .scale = 0, .offsetY = 0};
    case Entry::none:
        break;
    }
    return {};
}

ZTAnimationWrapper::ZTAnimationWrapper(QWidget *child, bool animate, QWidget *parent, int entryMs)
    : QWidget(parent)
    , m_child(child)
    , m_entry(animate ? entryOf(child) : Entry::none)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_child)
        layout->addWidget(m_child);
    // Without an entry no animation, filter or effect is made, and the child simply fills the
    // layout.
    if (m_entry == Entry::none || !m_child)
        return;
    m_animation = new ZTShownAnimation(this, {.durationMs = entryMs, .easing = easeCurve()},
                                       [this] { applyEntryFrame(); });
    m_child->installEventFilter(this);
    // Applied at once so that the child already stands in its start state before it is first
    // shown. It must follow the creation of m_animation, since current() reports the rest state
    // without one.
    applyEntryFrame();
}

bool ZTAnimationWrapper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_child) {
        switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::LanguageChange:
            // These events change how the child looks but not its size, so the size check in draw
            // wouldn't notice them. The event itself is passed on as usual.
            if (auto *effect = dynamic_cast<EntryEffect *>(m_child->graphicsEffect()))
                effect->forgetPicture();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZTAnimationWrapper::applyEntryFrame()
{
    if (!m_child)
        return;
    const Start now = current();
    // EntryEffect has no Q_OBJECT macro, so qobject_cast can't tell it apart. An effect of another
    // kind gives null here and is left alone once the child is at rest.
    auto *effect = dynamic_cast<EntryEffect *>(m_child->graphicsEffect());
    // At rest the child paints itself. An effect left on it would nest over any effect inside
    // (a dialog's dimming), and nested effects leave a scroll area's contents unpainted.
    if (now.opacity >= 1 && now.scale >= 1 && now.offsetY == 0) {
        // Setting null also deletes the effect, so the pointer must not be used after this.
        if (effect)
            m_child->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new EntryEffect(this);
        m_child->setGraphicsEffect(effect);
    }
    // The values go in before the update, since the repaint reads them. The same effect serves the
    // whole entry, which is what lets its picture last from frame to frame.
    effect->values = now;
    effect->update();
}

bool ZTAnimationWrapper::isAnimating() const
{
    return m_animation && m_animation->isRunning();
}

ZTAnimationWrapper::Start ZTAnimationWrapper::current() const
{
    if (!m_animation)
        return {};
    // A straight blend by t, as the easing is already in the animation's value. For a dialog at t
    // = 0.5 this gives opacity 0.5, scale 0.5 and offset 75; at t = 1 it is exactly the rest
    // state, which makes applyEntryFrame drop the effect.
    const Start from = startOf(m_entry);
    const double t = m_animation->value();
    return {.opacity = from.opacity + (1 - from.opacity) * t,
            .scale = from.scale + (1 - from.scale) * t,
            .offsetY = from.offsetY * (1 - t)};
}

// ---------------------------------------------------------------------------------------------

ZTIcons ZTEmptyListAnimation::iconFor(ViewType viewType)
{
    switch (viewType) {
    case ViewType::list:
        return ZTControlIcons::viewList;
    case ViewType::orderLine:
        return ZTAppIcons::shoppingCart;
    case ViewType::table:
        return ZTControlIcons::viewTable;
    case ViewType::tile:
        return ZTControlIcons::viewTile;
    case ViewType::form:
    case ViewType::shop:
    case ViewType::grid:
        break;
    }
    return ZTControlIcons::viewUnhandled;
}

ZTEmptyListAnimation::ZTEmptyListAnimation(ViewType viewType, ZTEmptyListLabel label,
                                           QWidget *parent)
    : QWidget(parent)
    , m_viewType(viewType)
    , m_label(std::move(label))
{
    const auto icon = [viewType] {
        return new ZTIcon(iconFor(viewType), QColor::fromRgba(kIconColor), kIconSize);
    };
    // Reads m_label at each call instead of holding a text, and shows an empty text if the label
    // function fails.
    const auto zeroText = [this] { return callLabel(m_label, this); };
    // Set before the consumer exists, because the builder below puts its own label here; the other
    // way round, labelText() could read a label that isn't shown.
    m_labelWidget = placeholderLabel(zeroText);
    auto *fallback = column(icon(), m_labelWidget);
    using Model = ZTEmptyListAnimationProgressModel;
    // The consumer looks for a model above its parent, which is this placeholder.
    auto *centre = new ZTOptionalConsumer<Model>(
        this,
        [this, icon, zeroText](Model &model) -> QWidget * {
            // Taken once per build, so the ring and the percentage can't show different values.
            const double value = model.value();
            auto *ring = new ZTCircularProgressIndicator({.color = QColor::fromRgba(kGreen),
                                                          .value = value,
                                                          .size = ZTCircularAnimator::kSize,
                                                          .strokeWidth = 4});
            m_labelWidget = placeholderLabel(
                [value, zeroText] { return Model::progressText(value, zeroText()); });
            m_ring = ring;
            // The ring comes last and so lies over the icon and label.
            return centredStack({column(icon(), m_labelWidget), ring});
        },
        {.fallback = fallback});
    // column() makes the fallback without a parent. If the consumer shows other content, nothing
    // else would free it.
    if (centre->content() != fallback)
        delete fallback;
    m_animator = new ZTCircularAnimator(centre);
    // entryOf recognises the animator by its type, so the placeholder grows from scale 0 without
    // setting a property.
    wrapped(this, new ZTAnimationWrapper(m_animator, true));
}

QString ZTEmptyListAnimation::labelText() const
{
    return m_labelWidget ? m_labelWidget->shownText() : QString();
}

ZTCircularProgressIndicator *ZTEmptyListAnimation::progressRing() const
{
    return m_ring;
}

// ---------------------------------------------------------------------------------------------

ZTEmptySearchResultAnimation::ZTEmptySearchResultAnimation(ViewType viewType,
                                                           ZTEmptyListLabel label, QWidget *parent)
    : QWidget(parent)
{
    // The search icon's right and bottom edges stand 10 beyond the view icon's.
    auto *icons = new QWidget;
    // With 96 and 10 the side is 106. The view icon covers 0 to 96 and the search icon, 72 wide,
    // covers 34 to 106.
    const int side = px(kIconSize + kSearchOverhang);
    icons->setFixedSize(side, side);
    m_view = new ZTIcon(ZTEmptyListAnimation::iconFor(viewType), QColor::fromRgba(kIconColor),
                        kIconSize, icons);
    m_view->move(0, 0);
    QColor red = QColor::fromRgba(0xFFDC3545);
    // An alpha of 0x55 is a third of full, so the view icon shows through the search icon, which
    // is created later and lies on top.
    red.setAlpha(0x55);
    m_search = new ZTIcon(ZTControlIcons::search, red, kSearchIconSize, icons);
    m_search->move(side - px(kSearchIconSize), side - px(kSearchIconSize));
    // The label function is copied into the lambda, as this class keeps no member for it and the
    // parameter ends with the constructor.
    m_labelWidget = placeholderLabel([this, label] { return callLabel(label, this); });
    m_animator = new ZTCircularAnimator(column(icons, m_labelWidget));
    wrapped(this, new ZTAnimationWrapper(m_animator, true));
}

QString ZTEmptySearchResultAnimation::labelText() const
{
    return m_labelWidget->shownText();
}

} // namespace zt
