/*
 * Implements small layout widgets that work independently of each other. The split view turns
 * relative weights into pixel sizes when first shown and back into weights after a drag. The icon
 * button draws and clicks through one options object, and the card paints its decoration in an
 * inner face widget that asks the card for its colours. The hover builder swaps its child whenever
 * the pointer enters or leaves, and the debug container draws a localized line of text. Theme
 * colours are read while painting, so a repaint is enough to pick up a new theme or selection.
 */
#include "widgets/layout/zt_layout_controls.h"

#include "pkg_widgets/animations/zt_placeholders.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/l10n/widgets_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zt {

// ---- split view

namespace {

class SplitHandle final : public QSplitterHandle
{
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(ZTSplitView::kDividerColor));
        // The small grip in the theme's primary colour.
        const QColor grip = ThemeQt::current().primaryColor;
        const QPointF centre = QRectF(rect()).center();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(grip);
        // Three dots at 5 pixels above the centre, on it and 5 pixels below it.
        for (int i = -1; i <= 1; ++i)
            painter.drawEllipse(centre + QPointF(0, i * 5), 1.2, 1.2);
    }
};

} // namespace

ZTSplitView::ZTSplitView(Params params, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent)
    , m_params(std::move(params))
{
    setHandleWidth(kDividerWidth);
    setChildrenCollapsible(false);
    // addWidget makes a handle through the virtual createHandle, which reaches this class's
    // override because the base constructor has already finished.
    for (QWidget *child : m_params.children)
        addWidget(child);
    // The limits come first, so the callback hears the corrected weights. setSizes does not emit
    // splitterMoved, so the correction does not come back here.
    connect(this, &QSplitter::splitterMoved, this, [this] {
        keepWithinLimits();
        if (m_params.onWeightChanged)
            m_params.onWeightChanged(weights());
    });
}

QSplitterHandle *ZTSplitView::createHandle()
{
    return new SplitHandle(orientation(), this);
}

// The weights are applied at the first show that has one weight per child. With a different number
// Qt's own sizes stand, and a later show tries again.
void ZTSplitView::showEvent(QShowEvent *event)
{
    QSplitter::showEvent(event);
    if (m_weightsApplied || m_params.weights.size() != count())
        return;
    // Set once and not cleared here, so hiding and showing the view again keeps what the user
    // dragged.
    m_weightsApplied = true;
    // At once, so that the first frame and whoever reads the weights after the show have them,
    // and again for each width the first layout gives until the event loop has turned.
    m_settling = true;
    applyWeights();
    QTimer::singleShot(0, this, [this] {
        m_settling = false;
        applyWeights();
    });
}

void ZTSplitView::resizeEvent(QResizeEvent *event)
{
    QSplitter::resizeEvent(event);
    if (m_settling)
        applyWeights();
}

// Turns weights into pixels after taking off the handles between the children. With a handle of 1
// pixel, a width of 401 and weights 0.25 and 0.75, the room is 400 and the sizes are 100 and 300.
void ZTSplitView::applyWeights()
{
    const int room = std::max(1, width() - handleWidth() * (count() - 1));
    QList<int> sizes;
    for (double w : m_params.weights)
        sizes.append(static_cast<int>(std::lround(w * room)));
    setSizes(sizes);
}

// Pulls a drag back into the allowed range; the limits describe the first of exactly two panes.
// With limits 0.25 and 0.75 and a room of 500, a first pane of 60 becomes 125 and the second gets
// the other 375.
void ZTSplitView::keepWithinLimits()
{
    if (count() != 2)
        return;
    const QList<int> all = sizes();
    const int room = all[0] + all[1];
    if (room <= 0)
        return;
    const int low = static_cast<int>(std::ceil(m_params.minimumWeight * room));
    const int high = static_cast<int>(std::floor(m_params.maximumWeight * room));
    // std::clamp needs its lower bound not above its upper one. If rounding or the parameters
    // cross them, the minimum wins.
    const int first = std::clamp(all[0], low, std::max(low, high));
    if (first != all[0])
        setSizes({first, room - first});
}

// Gives each pane's share of the summed sizes. While the sizes are all zero, as before a layout,
// the panes share equally: two panes give 0.5 each.
QList<double> ZTSplitView::weights() const
{
    const QList<int> all = sizes();
    const int total = std::accumulate(all.begin(), all.end(), 0);
    QList<double> out;
    for (int s : all)
        out.append(total > 0 ? double(s) / total : 1.0 / std::max<qsizetype>(1, all.size()));
    return out;
}

// ---- transformed icon buttons

ZTTransformedIconButton::ZTTransformedIconButton(ZTTransformedIconOptions options, double degrees,
                                                 bool mirrored, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_degrees(degrees)
    , m_mirrored(mirrored)
    , m_tooltip(std::make_unique<ZTTooltipPopup>(this, m_options.tooltip ? m_options.tooltip
                                                                         : fixedText(QString())))
{
    setDisabledButton(m_options.disabled);
    setFixedSize(sizeHint());
    setAccessibleName(m_tooltip->message());
}

ZTTransformedIconButton::~ZTTransformedIconButton() = default;

QSize ZTTransformedIconButton::sizeHint() const
{
    // A fractional size is rounded up before the padding of both sides is added, so 18.5 counts as
    // 19.
    const int side = static_cast<int>(std::ceil(m_options.size)) + 2 * kPadding;
    return {side, side};
}

// QTransform applies the last call to a point first: the centre moves to the origin, then comes
// the rotation, then the mirroring, then the move back. At 90 degrees an arrow pointing up
// therefore points right, and left when mirrored.
QTransform ZTTransformedIconButton::iconTransform() const
{
    const QPointF centre = QRectF(QPointF(0, 0), QSizeF(sizeHint())).center();
    QTransform t;
    t.translate(centre.x(), centre.y());
    if (m_mirrored)
        t.scale(-1, 1);
    t.rotate(m_degrees);
    t.translate(-centre.x(), -centre.y());
    return t;
}

bool ZTTransformedIconButton::hasTooltip() const
{
    return m_tooltip->hasMessage();
}

// Also called by the constructor to set the first cursor. The hand shows only when there is an
// action and the button is enabled, the same test that press makes.
void ZTTransformedIconButton::setDisabledButton(bool disabled)
{
    m_options.disabled = disabled;
    setCursor(m_options.onPressed && !disabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void ZTTransformedIconButton::press()
{
    if (m_options.onPressed && !m_options.disabled) {
        // The copy on the stack keeps the callable alive while it runs, even if m_options is
        // destroyed with the button.
        auto action = m_options.onPressed; // may delete the button
        action();
    }
}

void ZTTransformedIconButton::paintEvent(QPaintEvent *)
{
    try {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(iconTransform());
        if (m_options.disabled)
            painter.setOpacity(0.5);
        const QColor color =
            m_options.color ? *m_options.color : palette().color(QPalette::WindowText);
        ZTIconPainter::paint(painter, QRectF(QPointF(0, 0), QSizeF(sizeHint())), m_options.icon,
                             color, m_options.size);
    } catch (...) {
        // Paint never throws.
    }
}

void ZTTransformedIconButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the button does nothing, so the user can cancel a press by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
}

bool ZTTransformedIconButton::event(QEvent *event)
{
    // The tooltip sees each event first, and one that it reports as handled goes no further.
    if (m_tooltip->handle(event))
        return true;
    return QWidget::event(event);
}

// ---- card

namespace {

// The card's drawn face: the decoration behind the child.
class CardFace final : public QWidget
{
public:
    explicit CardFace(ZTCard *card)
        : m_card(card)
    {
        setProperty("ztEntry", QStringLiteral("card"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double r = ZTCard::kRadius;
        const double bw = m_card->borderWidth();
        const ZTBorderSide side{m_card->borderColor(), bw};
        const ZTDecoration decoration{
            .color = m_card->background(),
            .top = side,
            .right = side,
            .bottom = side,
            .left = side,
            .radii = ZTCornerRadii{r, r, r, r},
            .shadow = ZTBoxShadow{.color = QColor(0, 0, 0, 60),
                                  .blurRadius = 2,
                                  .spreadRadius = 0,
                                  .offset = QPointF(0, 1)},
        };
        // The box is drawn inset from the widget's edge, because the shadow around it would
        // otherwise be clipped there.
        const int room = ZTCard::kShadowRoom;
        decoration.paint(painter, QRectF(rect()).adjusted(room, room, -room, -room));
    }

private:
    ZTCard *m_card;
};

} // namespace

// Nests the child in the face and the face in the card, with an animation wrapper between the last
// two when asked for. The child may be null, which leaves an empty face.
ZTCard::ZTCard(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(params)
{
    auto *face = new CardFace(this);
    auto *inner = new QVBoxLayout(face);
    // The 2 extra pixels match the selected border, the thicker of the two widths, so selecting
    // the card does not move its child.
    const int room = kShadowRoom + 2;
    inner->setContentsMargins(room, room, room, room);
    if (m_params.child)
        inner->addWidget(m_params.child);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_params.animated ? static_cast<QWidget *>(new ZTAnimationWrapper(face, true))
                                       : face);
}

// The background is painted by the face, a widget of its own, so updating the card alone would
// leave the old colours. The descendants are repainted as well.
void ZTCard::setSelected(bool selected)
{
    m_params.selected = selected;
    update();
    for (QWidget *w : findChildren<QWidget *>())
        w->update();
}

QColor ZTCard::background() const
{
    const ThemeData &theme = ThemeQt::current();
    return m_params.selected ? theme.highlightColor : theme.canvasColor;
}

QColor ZTCard::borderColor() const
{
    return m_params.selected ? ThemeQt::current().primaryColor : QColor::fromRgba(kBorderColor);
}

double ZTCard::borderWidth() const
{
    return m_params.selected ? 2 : 1;
}

// ---- hover builder

ZTHoverHandleBuilder::ZTHoverHandleBuilder(Builder builder, QWidget *parent)
    : QWidget(parent)
    , m_builder(std::move(builder))
{
    // Without this attribute Qt sends the widget no hover events, and event() below would have
    // nothing to act on.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_child = m_builder ? m_builder(false) : nullptr;
    m_builds = 1;
    if (m_child)
        layout->addWidget(m_child);
}

bool ZTHoverHandleBuilder::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        setHovering(true);
        break;
    case QEvent::HoverLeave:
        setHovering(false);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// Hover moves arrive in a stream, so an unchanged state returns early; otherwise the child would
// be rebuilt at each mouse move.
void ZTHoverHandleBuilder::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    if (!m_builder)
        return;
    // The builder must hand out a new widget or null each time, since the previous one is deleted.
    // deleteLater leaves the old child alive until control is back in the event loop, as its own
    // code may still be on the stack.
    QWidget *next = m_builder(hovering);
    ++m_builds;
    if (m_child) {
        layout()->removeWidget(m_child);
        m_child->hide();
        m_child->deleteLater();
    }
    m_child = next;
    if (m_child)
        layout()->addWidget(m_child);
}

// ---- debug container

ZTDebugContainer::ZTDebugContainer(QString validationHash, QWidget *parent)
    : QWidget(parent)
    , m_hash(std::move(validationHash))
{}

QString ZTDebugContainer::text() const
{
    return WidgetsText::current().debugValidationHash(m_hash);
}

QSize ZTDebugContainer::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The 20 pixels are the insets of 10 on the left and right that paintEvent leaves around the
    // text.
    return {metrics.horizontalAdvance(text()) + 20, metrics.height() + 16};
}

void ZTDebugContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
    painter.setPen(QColor(0x61, 0x61, 0x61));
    // Drawn at every paint of the form: its layout kept, not shaped again each time.
    drawKeptText(painter, rect().adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void ZTDebugContainer::changeEvent(QEvent *event)
{
    // The text is looked up in the current language at each call, so its length may change and the
    // layout has to ask for the size hint again.
    if (event->type() == QEvent::LanguageChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace zt
