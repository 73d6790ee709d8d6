#include "core/apps/zt_application_events.h"
#include "core/apps/zt_application_info.h"
#include "core/editions/zt_customer_scaffold_model.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "zt_captured_log.h"
#include "zt_counting_uuids.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// A model without stores only launches: its controller closes the drawer through the host, then
// launches a copy of the info under a fresh id; a blank tag launches nothing.
TEST(CustomerScaffoldController, StartsACopyOfTheInfoUnderAFreshId)
{
    ZTEventBus bus;
    testing::CountingUuids uuids;
    testing::CapturedLog log(u"ZTCustomerScaffoldModel"_s);
    ZTCustomerScaffoldModel model(EditionProfile::find(u"rq"_s), {.bus = &bus, .uuids = &uuids});
    EXPECT_EQ(log.messages(u"ZTCustomerScaffoldModel"_s, Level::WARNING).size(), 1);
    int closed = 0;
    model.controller().setHost({.closeDrawer = [&closed] { ++closed; }});
    QList<ZTApplicationStartingEvent> starting;
    QObject context;
    const ZTEventBusSubscription heard = bus.listen<ZTApplicationStartingEvent>(
        &context, [&](const ZTApplicationStartingEvent &e) { starting.append(e); });

    ZTApplicationInfo blank;
    blank.componentTag = u"  "_s;
    EXPECT_FALSE(model.controller().doStartApplication(&blank));
    EXPECT_FALSE(model.controller().doStartApplication(nullptr));
    EXPECT_EQ(closed, 2);

    ZTApplicationInfo info;
    info.componentId = u"given"_s;
    info.componentTag = u"zt-file-system-app"_s;
    info.payload = u"{\"root\":\"DNA\"}"_s;
    const std::optional<QString> first = model.controller().doStartApplication(&info);
    const std::optional<QString> second = model.controller().doStartApplication(&info);
    EXPECT_EQ(first, u"new-1"_s);
    EXPECT_EQ(second, u"new-2"_s);
    EXPECT_EQ(closed, 4);
    EXPECT_EQ(info.componentId, u"given"_s);
    drainMicrotasks();
    EXPECT_EQ(starting.size(), 2);
}

// Without the stores nothing is loaded, imported or stored: the cookie's save waits for a load
// that never comes.
TEST(CustomerScaffoldController, NoCookieIsStoredBeforeItWasRead)
{
    ZTEventBus bus;
    ZTCustomerScaffoldModel model(EditionProfile::find(u"rq"_s), {.bus = &bus});
    model.setCompactMenu(true);
    model.controller().doSaveCookieSettings();
    EXPECT_FALSE(model.isCookieLoaded());
    EXPECT_EQ(model.generation(), 0u);
    EXPECT_FALSE(model.cookieSettings().settings().containsKey(u"compactMenu"));
}

} // namespace
} // namespace zt
