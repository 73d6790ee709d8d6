/*
 * Runs a table of administrative calls twice against the demo server, first as a customer's user
 * and then as root, and compares how each call ends. A call's outcome is folded into one number,
 * so a refusal, a typed error and a success can be compared in the same way. The restart counter
 * kept on the server side shows whether a call really got through. The user's pass has to come
 * first, because the counter is expected to be 0 after it and 1 after root's.
 */
#include "demo_client_fixture.h"

#include "protocol/client/server_client_exception.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/vo/value_objects.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace zt {
namespace test_admin_tools {

class AdminToolsTest : public DemoClientTest
{
protected:
    // Negative, so it can't be mistaken for an HTTP status.
    static constexpr int kTypedError = -1;
    // The status a call ends with: 200, the refusal's, or kTypedError for the server's typed
    // error.
    int statusOf(const std::function<QCoro::Task<>()> &call)
    {
        // An exception of a type not caught here leaves the helper and fails the test, so an
        // unexpected kind of failure is not reported as a status.
        try {
            runTask(call());
            return 200;
        } catch (const ServerClientException &error) {
            return error.statusCode();
        } catch (const CorvaneException &) {
            return kTypedError;
        }
    }
};

TEST_F(AdminToolsTest, OnlyRootIsServedAndTheSwitchesShapeTheActivations)
{
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<>(Client &)> call;
    };
    // The order counts: the last check of the test picks activateScriptExecutables by its index 2.
    const Case cases[] = {
        {"getMaintenanceMode",
         [](Client &c) -> QCoro::Task<> { co_await c.corvaneAdmin.getMaintenanceMode(); }},
        {"setMaintenanceMode",
         [](Client &c) -> QCoro::Task<> { co_await c.corvaneAdmin.setMaintenanceMode(false); }},
        {"activateScriptExecutables",
         [](Client &c) -> QCoro::Task<> {
             co_await c.corvaneAdmin.activateScriptExecutables(u"en_US"_s, u"job-1"_s);
         }},
        {"activateServerExecutables",
         [](Client &c) -> QCoro::Task<> {
             co_await c.corvaneAdmin.activateServerExecutables(u"en_US"_s, u"job-2"_s);
         }},
        {"futureCalls.list",
         [](Client &c) -> QCoro::Task<> { co_await c.corvaneFutureCalls.list(); }},
        {"restart", [](Client &c) -> QCoro::Task<> { co_await c.corvaneAdmin.restart(); }},
    };
    ASSERT_TRUE(signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statusOf([&] { return c.call(*m_client); }), 403);
    }
    // A 403 alone would not prove that the restart was held back; the counter does.
    EXPECT_EQ(m_served->adminTools.restarts(), 0);

    ASSERT_TRUE(signIn(u"root@zelmo-tarrowin.example"_s, u"demo-root-101"_s));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statusOf([&] { return c.call(*m_client); }), 200);
    }
    EXPECT_EQ(m_served->adminTools.restarts(), 1);
    // Failing activations answer the server's typed error.
    m_served->adminTools.switches.fail = true;
    // Root is still signed in, so the changed outcome, 200 before and the typed error now, comes
    // from the switch alone.
    EXPECT_EQ(statusOf([&] { return cases[2].call(*m_client); }), kTypedError);
}

} // namespace test_admin_tools
} // namespace zt
