#include "widgets/common/zt_placed_part.h"

#include "core/events/app_events.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/common/zt_text.h"
#include "protocol/records/entity_records.h"
#include "widgets/footer/zt_footer_indicators.h"

#include <gtest/gtest.h>

#include <memory>

namespace zt {
namespace {

// A window and a bus of its own; the requests for used storage are counted per bus.
struct BusWindow
{
    BusWindow()
    {
        requests = bus.listen<UsedStorageRequestEvent>(
            &window, [this](const UsedStorageRequestEvent &) { ++asked; });
    }

    ZTEventBus bus;
    QWidget window;
    ZTEventBusSubscription requests;
    int asked = 0;
};

// A part keeps the bus of its context wherever it is placed; without one it asks nothing.
TEST(ZTPlacedPart, KeepsItsContextWhereverPlaced)
{
    BusWindow first;
    BusWindow second;
    const struct
    {
        const char *what;
        ZTEventBus *bus;
        int askedByFirst;
    } cases[] = {
        {"with the first window's bus", &first.bus, 1},
        {"without a bus", nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        first.asked = second.asked = 0;
        ZTComponentContext context;
        context.bus = c.bus;
        auto storage = std::make_unique<ZTUsedStorage>(context, &first.window);
        EXPECT_EQ(storage->eventBus(), c.bus);
        drainMicrotasks();
        EXPECT_EQ(first.asked, c.askedByFirst);

        storage->setParent(&second.window);
        drainMicrotasks();
        EXPECT_EQ(storage->eventBus(), c.bus);
        EXPECT_EQ(first.asked, c.askedByFirst);
        EXPECT_EQ(second.asked, 0);
        if (c.bus) {
            c.bus->fire(UsedStorageEvent{EntityClass::CorvaneUser, 2048});
            drainMicrotasks();
            EXPECT_EQ(storage->total(), 2048);
        }
        storage->setParent(nullptr);
    }
}

} // namespace
} // namespace zt
