/*
 * Lays out the rich text of one element, stores the resulting metrics in the element's record and
 * paints the text with its frame. A reformat travels through the event bus: fireReformat sends the
 * action with this element's id, the handler for that id lays the text out again, and copyMetrics
 * writes the result and asks for a repaint. Painting takes the placement and the overflow mark
 * from the stored metrics, while the text itself comes from the controller. The m_reformatting
 * flag keeps the controller's own completion callback from copying halfway through a layout.
 */
#include "pkg_penrova_widgets/elements/penrova_text.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_colors/models/rgb.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_penrova/actions/reformat_by_id_action.h"
#include "pkg_penrova/actions/update_static_text_by_id_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/events/text_editing_controller_event.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova/providers/penrova_interpolation_provider.h"
#include "pkg_penrova_widgets/painters/penrova_painters.h"
#include "pkg_rich_text_editor/painters/zt_rich_text_painter.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/icons/zt_layout_icons.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace zt::penrova {

namespace {

const QString kFrame = QString(80, u'@');

// An empty list becomes {0.0}, so the metric lists built with it have at least one entry.
QList<double> roundedOrZero(const QList<double> &values)
{
    QList<double> out;
    out.reserve(values.size());
    for (double v : values)
        out.append(round6(v));
    if (out.isEmpty())
        out.append(0.0);
    return out;
}

} // namespace

PenrovaTextState::PenrovaTextState(CanvasModel &canvas, ElementModel &element, QObject *parent,
                                   bool listens)
    : QObject(parent)
    , m_canvas(canvas)
    , m_element(&element)
    , m_id(element.id())
{
    const ElementProperties &p = element.properties();
    // Registered before the first reformat is scheduled, so the entry is already there when
    // m_rendered completes.
    m_canvas.textRenders.insert(m_id, m_rendered);
    PenrovaEventBus *bus = m_canvas.context().bus;
    // A state that does not listen gets no reformat through the bus, not even one it fired itself.
    if (bus && listens) {
        m_reformats = bus->listen<ReformatByIdAction>(
            [this](const ReformatByIdAction &a) { ON_ReformatByIdAction(a); });
        m_staticTexts = bus->listen<UpdateStaticTextByIdAction>(
            [this](const UpdateStaticTextByIdAction &a) { ON_UpdateStaticTextByIdAction(a); });
    }
    const QStringList fonts = m_canvas.availableFonts();
    // A static text disables the controller from the start, the same rule that
    // ON_UpdateStaticTextByIdAction applies later. The completion callback lets layouts the
    // controller makes by itself reach the record too.
    ZTRichTextControllerOptions options{
        .availableFonts = QSet<QString>(fonts.begin(), fonts.end()),
        .defaultStyle = {.fontSize = kDefaultFontSize, .height = kDefaultHeight, .fontFamily = {}},
        .editing = false,
        .enabled = p.textStatic.isEmpty(),
        .onComputationsFinished = [this] { ON_UpdateProperties(); },
        .onFocusChanged = [](ZTRichTextController &) { ZTTracerMixin::trace(logger()); },
        .onInterpolate = [this](const QString &text) { return ON_Interpolate(text); },
        .text = p.text,
        .textAlign = static_cast<ZTTextAlign>(p.textAlign),
        .usePenrovaFixes = true,
        .useSpotcolors = true,
    };
    m_controller = new ZTRichTextController(std::move(options), this);
    // Only the width matters here, so the text height passed is 0.
    m_controller->setLayoutWidth(textArea(p, 0).width());
    connect(m_controller, &ZTChangeNotifier::changed, this, &PenrovaTextState::repaint);
    // The first reformat after the state is attached.
    scheduleMicrotask([this, alive = std::weak_ptr<bool>(m_alive)] {
        // The microtask can run after this object is gone. The expired weak pointer shows that,
        // and the test has to come before any use of a member.
        if (!alive.lock())
            return;
        fireReformat([this, alive] {
            if (!alive.lock())
                return;
            logger().log(Level::INFO, kFrame);
            logger().log(Level::INFO, QStringLiteral("Text rendering complete"));
            logger().log(Level::INFO, kFrame);
            m_rendered.complete();
        });
    });
}

PenrovaTextState::~PenrovaTextState()
{
    *m_alive = false;
    // The subscription handles are dropped before the controller is disposed of, because the
    // handlers behind them use it.
    m_reformats = {};
    m_staticTexts = {};
    if (m_controller)
        m_controller->dispose();
}

// A missing fill or a fill of 0, which is fully transparent, gives no colour. Otherwise the first
// fill alone decides, without its alpha: 0x00FFFFFF is not 0 and counts as white.
std::optional<QColor> PenrovaTextState::cursorColorFor(const ElementProperties &properties)
{
    if (properties.fillColors.isEmpty() || properties.fillColors.first() == 0u)
        return std::nullopt;
    const QColor fill = QColor::fromRgba(properties.fillColors.first());
    const colors::RGB flipped =
        colors::RGB(fill.red(), fill.green(), fill.blue()).mostContrastingColor();
    return RgbExtension::toColor(flipped);
}

// The inset is stroke plus spacing on each side, a negative stroke counting as 0. An element of
// 100 by 50 with stroke 2 and spacing 3 has an inner area from (5, 5) to (95, 45); a text 20 high
// then starts at y 5 for top, 15 for middle and 25 for bottom. A taller text is limited to the
// inner height, 40 here, so all three alignments start at 5.
QRectF PenrovaTextState::textArea(const ElementProperties &p, double textHeight)
{
    const double inset = std::max(0.0, p.strokeWidth) + p.spacing;
    const QRectF inner = QRectF(QPointF(0, 0), p.size).adjusted(inset, inset, -inset, -inset);
    const double h = std::min(textHeight, inner.height());
    switch (p.verticalAlignment) {
    case VerticalAlignment::middle:
        return {inner.left(), inner.top() + (inner.height() - h) / 2, inner.width(), h};
    case VerticalAlignment::bottom:
        return {inner.left(), inner.bottom() - h, inner.width(), h};
    case VerticalAlignment::top:
        break;
    }
    return {inner.left(), inner.top(), inner.width(), h};
}

// Compares the last baseline with the full height, without inset or descent: at a height of 50 a
// baseline at 50 still fits and one at 50.5 does not.
bool PenrovaTextState::overflows(const ElementProperties &p)
{
    return !p.textOffsetsY.isEmpty() && p.textOffsetsY.last() > p.size.height();
}

// The box stands on the area's top edge, flush with its right side. Its side shrinks as the zoom
// grows: at scale 2 it is half of kWarningSize in element units.
QRectF PenrovaTextState::warningBox(const QRectF &area, double scale)
{
    const double s = kWarningSize / scale;
    return {area.right(), area.top() - s, s, s};
}

// Without stored offsets the element's full height stands in. textArea cuts that to the inner
// height, so the text starts at the top whatever its alignment.
double PenrovaTextState::textHeight() const
{
    if (!m_element)
        return 0;
    const ElementProperties &p = m_element->properties();
    // The shown text reaches to its last baseline and that line's descent.
    if (p.textOffsetsY.isEmpty())
        return p.size.height();
    // An empty descent list makes the index -1, for which value() returns the 0.0 given instead of
    // reading out of bounds.
    return p.textOffsetsY.last() + p.textDescents.value(p.textDescents.size() - 1, 0.0);
}

// Frame, text and overflow mark are drawn in this order, each over the one before. While the
// controller is editing only the text is left out.
void PenrovaTextState::paint(QPainter &painter, double scale) const
{
    if (!m_element)
        return;
    const ElementProperties &p = m_element->properties();
    RectanglePainter(p).paint(painter, p.size);
    const QRectF area = textArea(p, textHeight());
    if (!m_controller->editing()) {
        painter.save();
        painter.translate(area.topLeft());
        // The painter lays out at its width - 3: the area's width plus its inset.
        ZTRichTextPainter(*m_controller)
            .paint(painter, QSizeF(area.width() + ZTRichTextPainter::kWidthInset,
                                   std::max(area.height(), p.size.height())));
        painter.restore();
    }
    if (overflows(p)) {
        // Drawn at its size on screen: a glyph laid out at 24 / scale units comes out small.
        const QRectF box = warningBox(area, scale);
        const QTransform t = painter.transform();
        // The root of the determinant is the transform's scale and is not changed by a rotation.
        // With canvas and painter both at 2 the determinant is 4, which gives kWarningSize * 2 / 2
        // pixels.
        const double pixels = kWarningSize * std::sqrt(std::abs(t.determinant())) / scale;
        painter.save();
        // With the transform reset the mark stays upright on a turned element.
        painter.resetTransform();
        ZTIconPainter::paint(painter,
                             QRectF(t.map(box.center()), QSizeF())
                                 .adjusted(-pixels / 2, -pixels / 2, pixels / 2, pixels / 2),
                             ZTLayoutIcons::warningDiap, QColor(0xDC, 0x35, 0x45), pixels);
        painter.restore();
    }
}

// Brings the controller in line with the element's editing flag. Nothing happens when both agree,
// so repeated calls fire no second event. Listeners get the controller when editing starts and
// null when it ends.
void PenrovaTextState::followEditing()
{
    if (!m_element)
        return;
    const bool was = m_controller->editing();
    const bool editing = m_element->editing();
    if (was == editing)
        return;
    m_controller->setEditing(editing);
    m_controller->setCursorColor(cursorColorFor(m_element->properties()));
    if (PenrovaEventBus *bus = m_canvas.context().bus)
        bus->fire(TextEditingControllerEvent{editing ? m_controller : nullptr});
    if (was && !editing) {
        // The timer is bound to this object, so a state destroyed within the delay fires no
        // reformat.
        QTimer::singleShot(kReformatAfterEditingMs, this, [this] {
            fireReformat([] { logger().log(Level::INFO, QStringLiteral("REFORMAT READY")); });
        });
    }
}

// The request goes over the bus rather than straight to ON_UpdateProperties, so other listeners to
// the action can see it as well. Without a bus nothing is laid out and ready is not called.
void PenrovaTextState::fireReformat(std::function<void()> ready)
{
    if (PenrovaEventBus *bus = m_canvas.context().bus)
        bus->fire(ReformatByIdAction{m_id, std::move(ready)});
}

void PenrovaTextState::ON_ReformatByIdAction(const ReformatByIdAction &action)
{
    ZTTracerMixin::trace(logger(), action.id);
    if (action.id != m_id)
        return;
    ON_UpdateProperties();
    // The callback follows the layout attempt even if that stored nothing, for example because of
    // unreadable markup. It is dropped when this object is destroyed within the delay.
    if (action.readyCallback)
        QTimer::singleShot(kReadyDelayMs, this, action.readyCallback);
}

void PenrovaTextState::ON_UpdateProperties()
{
    // Called by the controller after its own layouts too: inside a reformat the reformat
    // copies once, after its layout.
    if (m_reformatting)
        return;
    if (!m_element || !m_element->isCurrent())
        return;
    try {
        // The flag is cleared right after the layout and again in the handler, since a flag left
        // set would make later calls return at once.
        m_reformatting = true;
        // Stroke, spacing or size may have changed since the last layout, so the width is set anew
        // before the update is forced.
        m_controller->setLayoutWidth(textArea(m_element->properties(), 0).width());
        m_controller->forceUpdate();
        m_controller->relayout();
        m_reformatting = false;
        if (!m_controller->textReady()) {
            // The controller could not read the markup and laid nothing out: the record keeps
            // what it holds, or its texts would be stored and rendered empty.
            logger().log(Level::WARNING,
                         QStringLiteral("The text %1 keeps its stored layout: its markup is "
                                        "not readable")
                             .arg(m_id));
            return;
        }
        logger().log(Level::INFO, QString(80, u'-'));
        logger().log(Level::INFO, m_controller->pdflibBuffer());
        copyMetrics();
    } catch (const std::exception &e) {
        m_reformatting = false;
        // The rich text's own faults (a style list out of step) stop here.
        logger().log(Level::SEVERE, QStringLiteral("The text %1 does not lay out: %2")
                                        .arg(m_id, QString::fromUtf8(e.what())));
    }
}

// Needs a finished layout and a current element, both of which ON_UpdateProperties checks before
// the call.
void PenrovaTextState::copyMetrics()
{
    const ZTRichTextController &c = *m_controller;
    TextMetrics m;
    m.textInterpolated = c.interpolatedBuffer();
    // Lines are separated by a carriage return, so two lines give two entries. An empty buffer
    // still gives one entry, an empty string.
    m.textPdflib = c.pdflibBuffer().split(u'\r');
    // A copy: the record keeps the positions of this layout, not the controller's later ones.
    for (qsizetype position : c.linePositions())
        m.textPositions.append(int(position));
    m.textWidths = roundedOrZero(c.lineWidths());
    m.textAscents = roundedOrZero(c.lineAscents());
    m.textDescents = roundedOrZero(c.lineDescents());
    QList<double> xs;
    QList<double> ys;
    for (const QPointF &offset : c.lineOffsets()) {
        xs.append(offset.x());
        ys.append(offset.y());
    }
    m.textOffsetsX = roundedOrZero(xs);
    m.textOffsetsY = roundedOrZero(ys);
    if (c.text().isEmpty()) {
        // No characters, no lines: the layout's one empty line is not stored.
        m.textPositions.clear();
        // The single 0.0 matches what roundedOrZero gives for an empty list, and textHeight comes
        // to 0 for an element without text.
        m.textWidths = m.textAscents = m.textDescents = m.textOffsetsX = m.textOffsetsY = {0.0};
    }
    m.textComputedOffsetTop = c.paddingTop();
    m.textComputedOffsetBottom = c.paddingBottom();
    for (const QColor &color : c.textColors())
        m.usedColors.append(ColorExtension::toHtmlHex(color));
    m.usedFonts = c.fonts();
    m_element->writeDerived(m);
    m_element->writeDerivedMarkup(c.markupBuffer());
    Q_EMIT repaint();
}

// Without a provider the text goes back unchanged.
QString PenrovaTextState::ON_Interpolate(const QString &text) const
{
    ZTTracerMixin::trace(logger());
    const std::shared_ptr<PenrovaInterpolationProvider> provider =
        m_canvas.context().interpolationProvider;
    if (!provider)
        return text;
    return provider->interpolate(m_canvas.context(), text);
}

void PenrovaTextState::ON_UpdateStaticTextByIdAction(const UpdateStaticTextByIdAction &action)
{
    ZTTracerMixin::trace(logger(), action.id);
    if (action.id != m_id || !m_element)
        return;
    const QString previous = m_element->properties().textStatic;
    // Only empty after empty is skipped; the same non-empty text sent twice is written and passed
    // to the controller again.
    if (previous == action.text && action.text.isEmpty())
        return;
    m_element->writeDerivedStaticText(action.text);
    m_controller->setEnabled(action.text.isEmpty());
    // Plain text: the controller writes it as one styled run, never read as markup.
    m_controller->updateText(action.text.isEmpty() ? previous : action.text);
    Q_EMIT repaint();
}

} // namespace zt::penrova
