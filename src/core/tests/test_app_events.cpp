/*
 * Checks the text forms of app events and their enums, and that the event bus delivers by event
 * class. The delivery test registers both listeners first, fires, and reads its counters after
 * draining the microtask queue.
 */
#include "core/events/app_events.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(AppEvents, TextForms)
{
    EXPECT_EQ((WebSocketInfoEvent{3, 5}).toString(), QStringLiteral("M:3 / N:5"));
    EXPECT_EQ((StatusMessageEvent{QStringLiteral("app-1"), QStringLiteral("rows"),
                                  QStringLiteral("12 rows")})
                  .toString(),
              QStringLiteral("StatusMessageEvent(app-1, rows, 12 rows)"));
    EXPECT_EQ(toString(NotificationSeverity::fatal), QStringLiteral("NotificationSeverity.fatal"));
    EXPECT_EQ(enumName(NotificationSeverity::none), QStringLiteral("none"));
    EXPECT_EQ(enumFromName<NotificationSeverity>(QStringLiteral("ok")), NotificationSeverity::ok);
    // The name lookup is case-sensitive: "ok" gives a value, "OK" gives none.
    EXPECT_FALSE(enumFromName<NotificationSeverity>(QStringLiteral("OK")).has_value());
}

// Two events with the same fields are still different messages.
TEST(AppEvents, SubscriberOfOneClassNeverHearsAnother)
{
    ZTEventBus bus;
    QObject subscriber;
    int infos = 0;
    int oks = 0;
    auto a = bus.listen<SimpleInfoEvent>(&subscriber, [&](const SimpleInfoEvent &) { ++infos; });
    auto b = bus.listen<SimpleOkEvent>(&subscriber, [&](const SimpleOkEvent &) { ++oks; });
    bus.fire(SimpleOkEvent{QStringLiteral("saved")});
    // Nobody listens for this class, so it must leave both counters alone.
    bus.fire(SignedInEvent{});
    // A delivery queued as a microtask rather than made inside fire() has run by the time the
    // counters are read.
    drainMicrotasks();
    EXPECT_EQ(infos, 0);
    EXPECT_EQ(oks, 1);
}

} // namespace
} // namespace zt
