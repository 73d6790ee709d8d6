#pragma once

// "Wobbler rond.pdf"'s layout read as anna through the program's client from the loopback test
// server, shown in a canvas of 1280 x 800 in a real window offscreen, its pictures asked of the
// client's image provider.
#include "../../../core/tests/penrova/penrova_provider_fixture.h"

#include "pkg_penrova/actions/load_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/providers/penrova_interpolation_provider.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"
#include "protocol/records/entity_records.h"
#include "zt_until.h"

#include <memory>

namespace zt::testing {

class WobblerCanvasTest : public PenrovaProviderTest
{
protected:
    static constexpr qint64 kWobblerLayout = 3881;

    // Reads the layout and shows it; the test fails unless the canvas is ready.
    void showWobbler() { showLayout(kWobblerLayout); }
    // Reads a file's layout and shows it in a canvas of that size, its placeholders filled from
    // the host data when there is some; the test fails unless the canvas is ready.
    void showLayout(qint64 fileId, QSize size = QSize(1280, 800), JsonMapPtr hostData = nullptr)
    {
        const std::optional<CorvanePenrovaDefinition> definition =
            runTask(m_client->corvanePenrovaDefinitionPersister.findById(kPorvelt, fileId));
        ASSERT_TRUE(definition);
        m_readies =
            m_bus.listen<penrova::CanvasLoadReadyEvent>([this](const auto &) { ++m_ready; });
        penrova::PenrovaEditorContext context;
        context.bus = &m_bus;
        context.imageProvider = m_provider;
        if (hostData) {
            context.interpolationProvider =
                std::make_shared<penrova::PenrovaInterpolationProvider>();
            context.hostData = std::move(hostData);
        }
        m_state = std::make_unique<penrova::PenrovaCanvasState>(std::move(context));
        m_canvas = std::make_unique<penrova::PenrovaCanvas>(*m_state);
        m_canvas->resize(size);
        m_canvas->show();
        m_bus.fire(penrova::LoadAction{std::make_shared<JsonMap>(definition->definition.data())});
        ASSERT_TRUE(waitUntil([&] { return m_ready > 0; }));
    }
    void TearDown() override
    {
        m_canvas.reset();
        m_state.reset();
        PenrovaProviderTest::TearDown();
    }
    penrova::ElementModel *element(const char *id) const
    {
        return m_state->model().elementById(QString::fromLatin1(id));
    }

    penrova::PenrovaEventBus m_bus;
    int m_ready = 0;
    ZTSubscription m_readies;
    std::unique_ptr<penrova::PenrovaCanvasState> m_state;
    std::unique_ptr<penrova::PenrovaCanvas> m_canvas;
};

} // namespace zt::testing
