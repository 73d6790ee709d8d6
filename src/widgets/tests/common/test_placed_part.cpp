#include "widgets/common/zt_placed_part.h"

#include "core/events/app_events.h"
#include "core/models/server_time_model.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_text.h"
#include "protocol/records/entity_records.h"
#include "widgets/footer/zt_footer_indicators.h"

#include <gtest/gtest.h>

#include <memory>

namespace zt {
namespace {

// A window whose scope provides a bus; the requests for used storage are counted per bus.
struct BusWindow
{
    BusWindow()
        : scope(new ZTProvider(&window))
    {
        scope->provideExternal<ZTEventBus>(&bus);
        scope->provide<ZTServerTimeModel>(
            [this](const ZTProvider &) { return std::make_shared<ZTServerTimeModel>(bus); });
        requests = bus.listen<UsedStorageRequestEvent>(
            &window, [this](const UsedStorageRequestEvent &) { ++asked; });
    }

    ZTEventBus bus;
    QWidget window;
    ZTProvider *scope;
    ZTEventBusSubscription requests;
    int asked = 0;
};

TEST(ZTPlacedPart, ReadsWherePlacedUnlessGivenItsDependencies)
{
    BusWindow first;
    BusWindow second;
    const struct
    {
        const char *what;
        bool given;
        int askedByFirst, askedBySecond;
        ZTEventBus *busAfterMove;
    } cases[] = {
        {"read where placed", false, 1, 0, &second.bus},
        {"given at construction", true, 1, 0, &first.bus},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        first.asked = second.asked = 0;
        std::optional<ZTPlacedPartDependencies> dependencies;
        if (c.given) {
            dependencies = ZTPlacedPartDependencies{};
            dependencies->bus = &first.bus;
        }
        auto storage = std::make_unique<ZTUsedStorage>(nullptr, dependencies);
        EXPECT_EQ(storage->eventBus(), c.given ? &first.bus : nullptr);
        if (!c.given)
            storage->setParent(&first.window);
        drainMicrotasks();
        EXPECT_EQ(first.asked, c.askedByFirst);

        // Moved below another scope: a part that reads where it is placed follows it.
        storage->setParent(&second.window);
        drainMicrotasks();
        EXPECT_EQ(storage->eventBus(), c.busAfterMove);
        EXPECT_EQ(first.asked, c.askedByFirst);
        EXPECT_EQ(second.asked, c.askedBySecond);
        c.busAfterMove->fire(UsedStorageEvent{EntityClass::CorvaneUser, 2048});
        drainMicrotasks();
        EXPECT_EQ(storage->total(), 2048);
        storage->setParent(nullptr);
    }
}

TEST(ZTPlacedPartDependencies, AreWhatTheNearestScopesProvide)
{
    BusWindow window;
    auto *part = new QWidget(&window.window);
    const ZTPlacedPartDependencies found = ZTPlacedPartDependencies::of(part);
    EXPECT_EQ(found.bus.data(), &window.bus);
    EXPECT_EQ(found.serverTime.data(), window.scope->maybeOf<ZTServerTimeModel>());
    EXPECT_EQ(found.server, nullptr);
    EXPECT_EQ(found.downloads, nullptr);
    EXPECT_TRUE(found.userInfo.isNull());
}

} // namespace
} // namespace zt
