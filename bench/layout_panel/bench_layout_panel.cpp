// The layout property panel over the canvas of the shared page of a thousand shapes in a
// 1280 x 800 window: one drag step of the selected rectangle (its offset set, the bus and the
// paints delivered) with the panel open on Common, against the same step without the panel;
// and selecting an element of another kind (a rectangle and a circle in turn: the panel's
// rows made anew and painted) against the same selections without the panel.
#include "../common/bench_layout_document.h"
#include "../common/bench_summary.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/penrova_actions.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"
#include "pkg_penrova_widgets/properties/penrova_properties.h"
#include "pkg_penrova_widgets/properties/penrova_property_editors.h"
#include "pkg_widgets/input/zt_number_picker.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace zt;

namespace {

// Shared by the window and the canvas, which fills it, and used to place the panel 16 px in from
// the top right corner.
constexpr QSize kPanelWindow(1280, 800);

const JsonMapPtr &panelShapes()
{
    // Made on the first call and kept for the whole process. The benchmark library may enter a
    // benchmark function several times while it looks for an iteration count, and each entry
    // builds a new PanelWorld, but the page itself is not generated again.
    static const JsonMapPtr document = bench::LayoutDocumentMaker(11).shapesPage(1000);
    return document;
}

// Delivers what the step started: the bus, the rows that went, the paints asked for.
void settle(QWidget *window)
{
    // The microtasks come first because the handlers they run may post the deletions and repaints
    // sent below. Deferred deletions go before the paints, so that rows already given up are not
    // painted once more. They are named by type because processEvents() alone leaves them waiting.
    drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// The canvas in its window, with or without the panel at the top right.
class PanelWorld
{
public:
    explicit PanelWorld(bool withPanel)
    {
        penrova::PenrovaEditorContext context;
        context.bus = &m_bus;
        m_state = std::make_unique<penrova::PenrovaCanvasState>(std::move(context));
        m_window.resize(kPanelWindow);
        m_canvas = new penrova::PenrovaCanvas(*m_state, &m_window);
        m_canvas->setGeometry(QRect(QPoint(0, 0), kPanelWindow));
        if (withPanel) {
            m_panel = new penrova::PenrovaProperties({.bus = &m_bus}, &m_window);
            m_panel->move(kPanelWindow.width() - penrova::PenrovaProperties::kWidth - 16, 16);
        }
        m_window.show();
        // Listening starts before the LoadAction is fired, or the event could pass uncounted. The
        // subscription is declared after the bus and the counter, so it is destroyed before both.
        m_ready = m_bus.listen<penrova::CanvasLoadReadyEvent>(
            [this](const penrova::CanvasLoadReadyEvent &) { ++m_readies; });
        m_bus.fire(penrova::LoadAction{panelShapes()});
        // At most 100 rounds. A load that never reports leaves m_readies at 0, which loaded()
        // turns into a skipped benchmark instead of a hang.
        for (int i = 0; i < 100 && m_readies == 0; ++i) {
            QCoreApplication::processEvents();
            drainMicrotasks();
        }
        // Without a page the loop below runs over an empty list, both ids stay empty and loaded()
        // answers false.
        const penrova::ElementModel *page =
            model().pages().isEmpty() ? nullptr : model().pages()[0];
        for (const penrova::ElementModel *e :
             page ? page->children() : QList<penrova::ElementModel *>()) {
            // The first match of each kind is kept, since a filled id blocks later ones. Only the
            // rectangle has to be unturned; a circle is taken at any angle.
            if (e->type() == penrova::ElementType::rectangle && e->properties().angle == 0 &&
                m_rectangle.isEmpty())
                m_rectangle = e->id();
            if (e->type() == penrova::ElementType::circle && m_circle.isEmpty())
                m_circle = e->id();
        }
        // The section is tapped after the selection, when the panel has an element to show.
        select(m_rectangle);
        if (m_panel)
            m_panel->tapSection(int(penrova::PanelSection::common));
        // Further rounds let the first layout and paints finish here, so that they do not fall
        // into the first timed step.
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
            settle(&m_window);
        }
    }
    ~PanelWorld()
    {
        // Panel and canvas are children of m_window but work on the bus and the state, so they go
        // first, by hand; deleting a child also takes it off its parent, which then does not
        // delete it again. The last drain runs while m_bus still exists.
        delete m_panel;
        delete m_canvas;
        m_state.reset();
        drainMicrotasks();
    }
    bool loaded() const
    {
        // With a panel it must also have picked up the selected element, or the steps would time a
        // panel that shows nothing.
        return m_readies > 0 && !m_rectangle.isEmpty() && !m_circle.isEmpty() &&
               (!m_panel || m_panel->element());
    }
    penrova::CanvasModel &model() { return m_state->model(); }
    penrova::PenrovaProperties *panel() { return m_panel; }
    QWidget &window() { return m_window; }
    const QString &rectangle() const { return m_rectangle; }
    const QString &circle() const { return m_circle; }
    void select(const QString &id)
    {
        // Unselecting first matters: selecting a second element while one is selected would wrap
        // both into the multi-selection container and reload the document. Both actions are fired
        // before one settle(), so a timed selection covers the pair.
        m_bus.fire(penrova::UnselectAllAction{});
        m_bus.fire(penrova::SelectByIdAction{id});
        settle(&m_window);
    }

private:
    penrova::PenrovaEventBus m_bus;
    int m_readies = 0;
    ZTSubscription m_ready;
    std::unique_ptr<penrova::PenrovaCanvasState> m_state;
    QWidget m_window;
    penrova::PenrovaCanvas *m_canvas = nullptr;
    penrova::PenrovaProperties *m_panel = nullptr;
    QString m_rectangle;
    QString m_circle;
};

void dragStep(benchmark::State &state, bool withPanel)
{
    PanelWorld world(withPanel);
    if (!world.loaded()) {
        state.SkipWithError("the page did not load");
        // Returning is needed, as the lookup below would otherwise search for an empty id and the
        // loop would use its result.
        return;
    }
    penrova::ElementModel *rectangle = world.model().elementById(world.rectangle());
    double dx = 1;
    for (auto _ : state) {
        // Back and forth, as a drag over the page does.
        rectangle->setOffset(rectangle->properties().offset + QPointF(dx, 0));
        dx = -dx;
        settle(&world.window());
    }
    if (withPanel) {
        // Checked once after the loop, outside the timing: the number in the Left row must equal
        // the rectangle's offset as that row would show it. A missing row, or one of another type,
        // fails as well.
        auto *left = dynamic_cast<penrova::PenrovaNumberProperty *>(
            world.panel()->row(penrova::PanelEditor::offsetLeft));
        if (!left || left->picker()->value() != left->member().shown(rectangle->properties()))
            state.SkipWithError("the panel does not show the dragged offset");
    }
}

void selectOtherKind(benchmark::State &state, bool withPanel)
{
    PanelWorld world(withPanel);
    if (!world.loaded()) {
        state.SkipWithError("the page did not load");
        return;
    }
    // Setup left the rectangle selected, so starting with the circle makes even the first step a
    // change of kind.
    bool circle = true;
    const int before = withPanel ? world.panel()->rebuildCount() : 0;
    for (auto _ : state) {
        world.select(circle ? world.circle() : world.rectangle());
        circle = !circle;
    }
    // Shows that the rows were rebuilt at least once during the run, not that each step rebuilt
    // them.
    if (withPanel && world.panel()->rebuildCount() == before)
        state.SkipWithError("the rows were not made anew");
}

void BM_DragStepWithPanel(benchmark::State &state)
{
    dragStep(state, true);
}
void BM_DragStepWithoutPanel(benchmark::State &state)
{
    dragStep(state, false);
}
void BM_SelectOtherKindWithPanel(benchmark::State &state)
{
    selectOtherKind(state, true);
}
void BM_SelectOtherKindWithoutPanel(benchmark::State &state)
{
    selectOtherKind(state, false);
}

BENCHMARK(BM_DragStepWithPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStepWithoutPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectOtherKindWithPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectOtherKindWithoutPanel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    // The benchmarks are looked up by name, so these strings have to follow any renaming of the
    // functions registered above.
    zt::bench::printRatio(summary, "drag step with the panel open / without it",
                          "BM_DragStepWithPanel", "BM_DragStepWithoutPanel", "goal at most 1.25");
    zt::bench::printRatio(summary, "selecting another kind with the panel / without it",
                          "BM_SelectOtherKindWithPanel", "BM_SelectOtherKindWithoutPanel",
                          "goal at most 1.5");
    return 0;
}
