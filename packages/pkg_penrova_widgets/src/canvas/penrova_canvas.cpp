/*
 * Shows the pages of a canvas state in a widget and feeds mouse and wheel input back to it. An
 * inner surface does the painting and forwards its events to the pointer input, while geometry,
 * scene states, views and page layout belong to the canvas around it. Changes come back as
 * signals: a change of the canvas scrolls or repaints the surface, a change of an element repaints
 * just the regions it touches. While a text is edited, a rich text editor lies over it as a child
 * of the surface and is placed again as zoom, offset or element change. The last seen scale,
 * offset and generation are remembered, so that a pan can be told from a zoom or a new document.
 */
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"

#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/geometry/penrova_scene_geometry.h"
#include "pkg_penrova/input/penrova_pointer_input.h"
#include "pkg_penrova/layout/penrova_page_layout.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/elements/penrova_element_views.h"
#include "pkg_penrova_widgets/elements/penrova_scene_states.h"
#include "pkg_penrova_widgets/elements/penrova_text.h"
#include "pkg_penrova_widgets/painters/penrova_painters.h"
#include "pkg_rich_text_widgets/zt_rich_text_editor.h"
#include "pkg_widgets/common/zt_small_controls.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace zt::penrova {

// The surface the canvas paints on; its frames are the state's.
class PenrovaCanvasSurface final : public QWidget, public ZTPostFrameCallbackMixin
{
public:
    explicit PenrovaCanvasSurface(PenrovaCanvas &canvas)
        : QWidget(nullptr)
        , ZTPostFrameCallbackMixin(this)
        , m_canvas(canvas)
    {
        // Tells Qt not to clear the background first. paintEvent must therefore fill the whole
        // exposed rectangle itself, or old pixels would stay visible.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(1, 1);
    }

    // Counted in paintEvent: a paint whose rectangle equals the widget's is a whole one, anything
    // smaller a part.
    int wholePaints = 0;
    int partPaints = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Pages are laid out against the surface's size, so a resize needs a new layout even when the
    // zoom stays as it is.
    void resizeEvent(QResizeEvent *) override { m_canvas.layoutPages(); }
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    void paintLogo(QPainter &painter);
    PenrovaCanvas &m_canvas;
};

namespace {

// The state's frames: after the surface's next frame, while it lives.
class SurfaceFrames final : public IPenrovaFrameHook
{
public:
    explicit SurfaceFrames(PenrovaCanvasSurface *surface)
        : m_surface(surface)
    {}
    void afterNextFrame(std::function<void()> task) override
    {
        // The state may hold this hook longer than the surface lives. The guarded pointer is null
        // by then, and the task is dropped without running.
        if (m_surface)
            m_surface->postFrameCallback(std::move(task));
    }

private:
    QPointer<PenrovaCanvasSurface> m_surface;
};

// Puts a press, move, release or double click into one form, with the position both in the surface
// and in the window, so that the input needs no Qt mouse event.
PenrovaPointerEvent pointerEventOf(const QMouseEvent &event)
{
    return {event.position(), event.scenePosition(), qint64(event.timestamp()), event.modifiers(),
            event.type() == QEvent::MouseButtonDblClick};
}

} // namespace

void PenrovaCanvasSurface::mousePressEvent(QMouseEvent *event)
{
    PenrovaPointerInput *input = m_canvas.m_input;
    if (!input)
        return;
    if (input->pressed()) {
        // A second button while one is held loses the press.
        input->cancel();
        return;
    }
    // Other buttons never reach the input as a press, so with nothing held a right click does
    // nothing here.
    if (event->button() == Qt::LeftButton)
        input->press(pointerEventOf(*event));
}

// Qt sends press, release, double click, release: the double click stands in place of the second
// press. Passing it on keeps presses and releases paired for the input.
void PenrovaCanvasSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click's press; the input tells double taps apart by its own clock. A press
    // already delivered for it is not lost by it.
    if (m_canvas.m_input && !m_canvas.m_input->pressed())
        mousePressEvent(event);
}

void PenrovaCanvasSurface::mouseMoveEvent(QMouseEvent *event)
{
    if (PenrovaPointerInput *input = m_canvas.m_input)
        input->move(pointerEventOf(*event));
}

void PenrovaCanvasSurface::mouseReleaseEvent(QMouseEvent *event)
{
    PenrovaPointerInput *input = m_canvas.m_input;
    // Releasing another button must not end the gesture that the left one holds.
    if (input && event->button() == Qt::LeftButton)
        input->release(pointerEventOf(*event));
}

void PenrovaCanvasSurface::wheelEvent(QWheelEvent *event)
{
    if (PenrovaPointerInput *input = m_canvas.m_input)
        input->wheel(event->position(), event->angleDelta(), event->pixelDelta());
    // Accepted even when there is no input, so that the wheel does not travel on to a parent
    // widget and scroll that instead.
    event->accept();
}

bool PenrovaCanvasSurface::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::UngrabMouse:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // After any of these three the release may never arrive. Cancelling keeps the input from
        // staying pressed; the event itself still goes on to QWidget.
        if (PenrovaPointerInput *input = m_canvas.m_input)
            input->cancel();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void PenrovaCanvasSurface::paintLogo(QPainter &painter)
{
    const QColor grey = QColor::fromRgba(PenrovaCanvas::kLogoColor);
    // The logo's own family is not shipped: the program's face draws the word.
    QFont word(QStringLiteral("Roboto"));
    word.setPixelSize(64);
    QFont line(QStringLiteral("Roboto"));
    line.setPixelSize(12);
    const QFontMetricsF wm(word);
    const QFontMetricsF lm(line);
    // A line height of 0.5 of the size: the word's box is 32 high.
    const double wordHeight = 64 * 0.5;
    const double gap = 3;
    const double total = wordHeight + gap + lm.height();
    const QRectF area = rect();
    double top = area.center().y() - total / 2;
    painter.setPen(grey);
    painter.setFont(word);
    const QString penrova = QStringLiteral("Penrova");
    // A line box lower than the face: the face keeps its share of it above the baseline.
    const double wordBaseline = top + wordHeight * wm.ascent() / (wm.ascent() + wm.descent());
    painter.drawText(QPointF(area.center().x() - wm.horizontalAdvance(penrova) / 2, wordBaseline),
                     penrova);
    top += wordHeight + gap;
    painter.setFont(line);
    const QString module = QStringLiteral("Desktop Publishing Module").toUpper();
    painter.drawText(
        QPointF(area.center().x() - lm.horizontalAdvance(module) / 2, top + lm.ascent()), module);
}

void PenrovaCanvasSurface::paintEvent(QPaintEvent *event)
{
    (event->rect() == rect() ? wholePaints : partPaints) += 1;
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.fillRect(event->rect(), QColor::fromRgba(PenrovaCanvas::kBackground));
    CanvasModel &model = m_canvas.m_state.model();
    if (model.pages().isEmpty()) {
        paintLogo(painter);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        const QTransform t = m_canvas.canvasTransform();
        // The exposed rectangle is taken back into canvas coordinates so that elements can be
        // skipped by their world bounds. At scale 2 without offset, a strip of 200 by 100 pixels
        // covers 100 by 50 units.
        const PenrovaPaintContext context{.canvas = model,
                                          .geometry = *m_canvas.m_geometry,
                                          .states = m_canvas.m_states.get(),
                                          .canvasTransform = t,
                                          .exposed = t.inverted().mapRect(QRectF(event->rect())),
                                          .scale = model.scale()};
        m_canvas.m_views->paintPages(painter, m_canvas.m_state.pagesInDrawingOrder(), context);
        // paintElement sets the transform for each element and does not put it back. What follows
        // is drawn in widget coordinates, so transform, opacity and composition mode return to
        // their plain values first.
        painter.resetTransform();
        painter.setOpacity(1);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    PenrovaCanvasPainter().paint(painter, QSizeF(size()) - QSizeF(0.5, 0.5));
}

PenrovaCanvas::PenrovaCanvas(PenrovaCanvasState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    CanvasModel &model = m_state.model();
    m_geometry = std::make_unique<PenrovaSceneGeometry>(model);
    m_states = std::make_unique<PenrovaSceneStates>(model);
    m_views = std::make_unique<PenrovaSceneViews>();
    m_pageLayout = std::make_unique<PenrovaPageLayout>(model);
    m_input = new PenrovaPointerInput(m_state, *m_geometry,
                                      PenrovaGestureArbiter::Settings::fromStyleHints(), this);
    // Made after the input, because the surface's event handlers reach the input through the
    // canvas.
    m_surface = new PenrovaCanvasSurface(*this);
    // Without tracking, Qt reports moves only while a button is held, and the input would hear
    // nothing of plain hovering.
    m_surface->setMouseTracking(true);
    connect(m_input, &PenrovaPointerInput::cursorChanged, m_surface,
            [this](Qt::CursorShape shape) { m_surface->setCursor(shape); });
    m_measure = new ZTMeasureSize(
        m_surface, [this](QSize size) { ON_SizeChanged(size); }, true, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_measure);
    m_state.setFrameHook(std::make_shared<SurfaceFrames>(m_surface));
    connect(&model, &ZTChangeNotifier::changed, this, &PenrovaCanvas::ON_CanvasChanged);
    connect(m_geometry.get(), &PenrovaSceneGeometry::elementChanged, this,
            &PenrovaCanvas::ON_ElementChanged);
    connect(m_states.get(), &PenrovaSceneStates::repaintElement, this,
            &PenrovaCanvas::ON_RepaintElement);
    // The values ON_CanvasChanged compares with. They are taken here so that the first
    // notification is measured against what is shown now.
    m_scale = model.scale();
    m_offset = model.offset();
    m_generation = model.generation();
    m_states->rebuild();
    watchElements();
}

PenrovaCanvas::~PenrovaCanvas()
{
    // The surface hears its own hiding as it goes and asks the canvas for its input: it goes
    // while the canvas is still whole.
    delete m_surface;
    delete m_input;
    // The state outlives the canvas: its frames go back to the microtasks.
    m_state.setFrameHook(std::make_shared<MicrotaskFrameHook>());
}

PenrovaPointerInput &PenrovaCanvas::pointerInput() const
{
    return *m_input;
}

QWidget *PenrovaCanvas::surface() const
{
    return m_surface;
}

ZTRichTextEditor *PenrovaCanvas::textEditor() const
{
    return m_editor;
}

int PenrovaCanvas::wholePaints() const
{
    return m_surface->wholePaints;
}

int PenrovaCanvas::partPaints() const
{
    return m_surface->partPaints;
}

// Scales first and shifts afterwards, so the offset counts in surface pixels and not in canvas
// units. With scale 2 and offset (10, 20), the point (5, 5) lands on (20, 30).
QTransform PenrovaCanvas::canvasTransform() const
{
    const CanvasModel &model = m_state.model();
    const double s = model.scale();
    return QTransform(s, 0, 0, s, model.offset().x(), model.offset().y());
}

// Rounds outward and adds two pixels on each side, so that antialiased edges are repainted too. At
// scale 1.5 without offset, a 10 by 10 box at the origin becomes 15 by 15 and then 19 by 19,
// starting at (-2, -2).
QRect PenrovaCanvas::toSurface(const QRectF &world) const
{
    return canvasTransform().mapRect(world).toAlignedRect().adjusted(-2, -2, 2, 2);
}

void PenrovaCanvas::layoutPages()
{
    const double s = m_state.model().scale();
    // The division below needs a positive scale; with none, the pages keep the layout they have.
    if (s <= 0)
        return;
    // The layout works in canvas units: a surface of 800 by 600 pixels at scale 2 offers 400 by
    // 300.
    m_pageLayout->layout(QSizeF(m_surface->size()) / s);
}

void PenrovaCanvas::ON_SizeChanged(QSize size)
{
    m_state.ON_SizeChanged(QSizeF(size));
}

// Runs once for the document at construction and once for each new generation. The connections end
// by themselves when an element or the canvas is destroyed.
void PenrovaCanvas::watchElements()
{
    for (ElementModel *element : m_state.model().elements()) {
        connect(element, &ZTChangeNotifier::changed, this, [this, e = QPointer(element)] {
            if (e)
                followEditing(*e);
        });
    }
}

void PenrovaCanvas::ON_CanvasChanged()
{
    CanvasModel &model = m_state.model();
    // The three differences are worked out before the remembered values are overwritten below; in
    // the other order nothing would ever seem to have changed.
    const bool newDocument = model.generation() != m_generation;
    const bool newScale = model.scale() != m_scale;
    const QPointF moved = model.offset() - m_offset;
    m_generation = model.generation();
    m_scale = model.scale();
    m_offset = model.offset();
    if (newDocument) {
        // The editor works on the controller of a text state, and rebuild() deletes the text
        // states, so the editor has to go first.
        delete m_editor;
        m_edited = nullptr;
        m_states->rebuild();
        watchElements();
    }
    if (newDocument || newScale)
        layoutPages();
    placeEditor();
    // A pan alone scrolls what is drawn; the strip coming into view is painted.
    if (!newDocument && !newScale && !moved.isNull()) {
        const QPoint step = moved.toPoint();
        // Pixels can only be moved by whole steps, and a step as large as the canvas leaves
        // nothing to reuse. A pan by (12, -7) is scrolled, one by (12.5, 0) falls through to the
        // full repaint.
        if (QPointF(step) == moved && std::abs(step.x()) < width() &&
            std::abs(step.y()) < height()) {
            m_surface->scroll(step.x(), step.y());
            return;
        }
    }
    m_surface->update();
}

void PenrovaCanvas::ON_ElementChanged(const QRectF &before, const QRectF &after)
{
    // The old and the new place are repainted together, so that a moved element leaves no trace
    // where it was.
    QRegion region(toSurface(before));
    region += toSurface(after);
    // While selected, its page's guide lines follow it.
    for (ElementModel *selected : m_state.model().selected()) {
        if (ElementModel *page = selected->getPage()) {
            if (const PenrovaSceneGeometry::Entry *e = m_geometry->entry(page))
                region += toSurface(e->worldBounds);
        }
    }
    m_surface->update(region);
    // The changed element may be the text being edited, whose editor has to follow its new
    // position or size.
    placeEditor();
}

void PenrovaCanvas::ON_RepaintElement(const QString &elementId)
{
    const ElementModel *element = m_state.model().elementById(elementId);
    const PenrovaSceneGeometry::Entry *e = element ? m_geometry->entry(element) : nullptr;
    if (!e)
        return;
    // The warning's size is divided by the scale, so in canvas units the margin grows as the zoom
    // shrinks: at scale 0.5 it is twice kWarningSize. The floor of 0.001 keeps a scale of zero
    // from dividing by zero.
    const double reach = PenrovaTextState::kWarningSize / std::max(m_state.model().scale(), 0.001);
    m_surface->update(toSurface(e->worldPadded.adjusted(-reach, -reach, reach, reach)));
}

void PenrovaCanvas::followEditing(ElementModel &element)
{
    // Goes first, because it lets the text state follow the element's editing; the controller's
    // answer is read below.
    m_states->elementChanged(element);
    if (element.type() != ElementType::text)
        return;
    // Null as long as the sliced build of the scene states has not reached this text.
    PenrovaTextState *text = m_states->textState(element.id());
    if (!text)
        return;
    const bool editing = text->controller().editing();
    if (editing && !m_editor) {
        // A text that carries static text opens in an editor that cannot be typed in.
        const bool editable = element.properties().textStatic.isEmpty();
        m_editor =
            new ZTRichTextEditor(&text->controller(),
                                 ZTRichTextEditor::Options{.editable = editable,
                                                           .displayScale = m_state.model().scale()},
                                 m_surface);
        // Has to be set before placeEditor(), which returns at once without an edited element.
        m_edited = &element;
        placeEditor();
        m_editor->show();
        m_editor->setFocus();
    } else if (!editing && m_edited == &element) {
        // Reached only for the element the editor belongs to; changes of other elements that are
        // not being edited leave it open.
        delete m_editor;
        m_edited = nullptr;
        m_surface->update();
    }
}

void PenrovaCanvas::placeEditor()
{
    if (!m_editor || !m_edited)
        return;
    const PenrovaSceneGeometry::Entry *e = m_geometry->entry(m_edited);
    if (!e)
        return;
    const ElementProperties &p = m_edited->properties();
    // The canvas zoom and the element's own scale multiply: 2 and 1.5 draw the text at 3 times its
    // size.
    const double s = m_state.model().scale() * p.scale;
    // Over the element's box at the current zoom, unrotated, as high as its text.
    const QRectF box = PenrovaTextState::textArea(p, p.size.height());
    const PenrovaTextState *text = m_states->textState(m_edited->id());
    const double height = std::max(box.height(), text ? text->textHeight() : 0.0);
    const QRectF area(box.topLeft(), QSizeF(box.width(), height));
    // The centre goes through the full transform, rotation included, and the upright editor is
    // laid out from there. A 100 by 40 box at s = 2 with its centre at (300, 200) starts at (200,
    // 160). The centre is the box's and not the text's, so a text higher than its box grows
    // downward.
    const QPointF topLeft = (e->world * canvasTransform()).map(box.center()) -
                            QPointF(box.width() * s / 2, box.height() * s / 2);
    const QSizeF size = area.size() * s;
    m_editor->setDisplayScale(s);
    m_editor->setGeometry(QRectF(topLeft, size).toAlignedRect());
}

} // namespace zt::penrova
