#pragma once

#include "bench_layout_document.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/penrova_actions.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"

#include <QCoreApplication>
#include <QSize>

#include <memory>

namespace zt::bench {

// The window the layout canvas's benchmarks paint in.
inline constexpr QSize kCanvasWindow(1280, 800);

// The shared page of a thousand shapes.
inline const JsonMapPtr &shapesDocument()
{
    static const JsonMapPtr document = LayoutDocumentMaker(11).shapesPage(1000);
    return document;
}

// Delivers the paints the window has asked for.
inline void flushPaints(QWidget *window)
{
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// A shown canvas over a state of its own with the shapes page loaded.
class CanvasWorld
{
public:
    CanvasWorld()
    {
        penrova::PenrovaEditorContext context;
        context.bus = &m_bus;
        m_state = std::make_unique<penrova::PenrovaCanvasState>(std::move(context));
        m_canvas = std::make_unique<penrova::PenrovaCanvas>(*m_state);
        m_canvas->resize(kCanvasWindow);
        m_canvas->show();
        m_ready = m_bus.listen<penrova::CanvasLoadReadyEvent>(
            [this](const penrova::CanvasLoadReadyEvent &) { ++m_readies; });
        m_bus.fire(penrova::LoadAction{shapesDocument()});
        for (int i = 0; i < 100 && m_readies == 0; ++i)
            settle(1);
        flushPaints(m_canvas.get());
    }
    bool loaded() const { return m_readies > 0 && !m_state->model().pages().isEmpty(); }
    penrova::CanvasModel &model() { return m_state->model(); }
    penrova::PenrovaCanvasState &state() { return *m_state; }
    penrova::PenrovaCanvas &canvas() { return *m_canvas; }
    penrova::PenrovaEventBus &bus() { return m_bus; }
    // The page in view from the top left: at zoom 1 all of it.
    void zoom(double scale)
    {
        model().setScale(scale);
        model().setOffset(QPointF(0, 0));
        flushPaints(m_canvas.get());
    }
    // Runs what the commands fired started (bus deliveries, frames).
    static void settle(int rounds = 20)
    {
        for (int i = 0; i < rounds; ++i) {
            QCoreApplication::processEvents();
            drainMicrotasks();
        }
    }

private:
    penrova::PenrovaEventBus m_bus;
    int m_readies = 0;
    ZTSubscription m_ready;
    std::unique_ptr<penrova::PenrovaCanvasState> m_state;
    std::unique_ptr<penrova::PenrovaCanvas> m_canvas;
};

} // namespace zt::bench
