#pragma once

#include "core/penrova/i_penrova_canvas_port.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/providers/penrova_editor_context.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace zt {

// One layout canvas as the hosts' flows see it: owns the editor's bus, the canvas state on it
// and the canvas widget over that state, and answers the canvas port for them. The context's
// bus is replaced by the host's own. The token JSON is converted and written on a worker thread
// from the document's snapshot, so a large layout does not stall the window.
class ZTPenrovaCanvasHost final : public QObject, public IPenrovaCanvasPort
{
public:
    ZT_DECLARE_LOGGER("ZTPenrovaCanvasHost")

    struct Params
    {
        penrova::PenrovaEditorContext context = {};
        penrova::PenrovaCanvasSettings settings = {};
        penrova::PenrovaCanvasTimeouts timeouts = {};
    };

    // The canvas widget is made as a child of canvasParent (none: a top-level widget the host
    // deletes).
    explicit ZTPenrovaCanvasHost(Params params, QWidget *canvasParent = nullptr,
                                 QObject *parent = nullptr);
    ~ZTPenrovaCanvasHost() override;

    penrova::PenrovaEventBus &bus() { return m_bus; }
    penrova::PenrovaCanvasState &state() { return *m_state; }
    const penrova::PenrovaCanvasState &state() const { return *m_state; }
    // Gone when its parent widget went first.
    penrova::PenrovaCanvas *canvas() const { return m_canvas; }

    QCoro::Task<bool> loadAndWait(JsonMapPtr document) override;
    QCoro::Task<> reformat() override;
    JsonMapPtr documentMap() const override;
    QCoro::Task<QByteArray> tokenJson(QStringList fontFiles) override;

private:
    // A wait that the destructor ends, so that no caller stays suspended on a gone host.
    ZTCompletion pendingWait();

    penrova::PenrovaEventBus m_bus;
    std::unique_ptr<penrova::PenrovaCanvasState> m_state;
    QPointer<penrova::PenrovaCanvas> m_canvas;
    std::vector<ZTCompletion> m_waits;
    std::vector<std::shared_ptr<ZTSubscription>> m_heard;
};

} // namespace zt
