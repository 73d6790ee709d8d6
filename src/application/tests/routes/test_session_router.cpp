/*
 * Checks how sign-in and sign-out events on the bus move the navigator between the login and home
 * routes. The router lives inside the page on show, so replacing the page also replaces the router
 * with its listener and subscriptions. A test fires an event, lets the queued work run, then reads
 * the route names, the page pointer or the listener counts. The session and the user-info model
 * are separate state, and several tests change one without the other.
 */
#include "../app_window_fixture.h"

#include "application/routes/session_router.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "zt_captured_log.h"

namespace zt {
namespace {

using app_test::AppWindowTest;

class SessionRouterTest : public AppWindowTest
{
protected:
    SessionRouter *shownRouter() const
    {
        // Searched for anew on each call, since a route change deletes the router along with its
        // page.
        return m_app->navigator()->currentPage()->findChild<SessionRouter *>();
    }
    template <class E>
    void deliver(E event)
    {
        m_bus.fire(std::move(event));
        drainMicrotasks();
        QCoreApplication::processEvents();
        // Deferred deletes are flushed by hand, as processEvents alone can leave a widget released
        // with deleteLater alive, and a QPointer to it would not yet be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(SessionRouterTest, TheEventOfTheRouteOnShowChangesNothing)
{
    struct Case
    {
        const char *what;
        bool signedIn;
        QString route;
    };
    for (const Case &c : {Case{"signed in on home", true, u"home"_qs},
                          Case{"signed out on login", false, u"login"_qs}}) {
        SCOPED_TRACE(c.what);
        if (c.signedIn)
            signIn(kPorvelt);
        openApp();
        QWidget *page = m_app->navigator()->currentPage();
        ASSERT_EQ(m_app->navigator()->currentRouteName(), c.route);
        if (c.signedIn)
            deliver(SignedInEvent{});
        else
            deliver(SignedOutEvent{});
        // The pointer is compared as well as the name: a page rebuilt for the same route would
        // keep its name but not its address.
        EXPECT_EQ(m_app->navigator()->currentPage(), page);
        EXPECT_EQ(m_app->navigator()->routeNames(), QStringList{c.route});
        m_app.reset();
        // Reset so that the next pass starts on login instead of home.
        m_session.signedIn = false;
    }
}

TEST_F(SessionRouterTest, SignInAndOutReplaceTheWholeStackAndOnlyTheShownRouterReacts)
{
    MyApp &app = openApp();
    // The session changing alone moves nobody.
    m_session.signedIn = true;
    m_model->notifyListeners();
    drainMicrotasks();
    EXPECT_EQ(app.navigator()->currentRouteName(), u"login");

    QPointer<QWidget> login = app.navigator()->currentPage();
    deliver(SignedInEvent{});
    EXPECT_EQ(app.navigator()->routeNames(), QStringList{u"home"_qs});
    EXPECT_NE(qobject_cast<MyHomePage *>(app.navigator()->currentPage()), nullptr);
    EXPECT_TRUE(login.isNull()) << "the old page goes";
    // Two events in a row: the second one meets the new page's router only.
    m_bus.fire(SignedOutEvent{});
    // Fired before any microtask is drained, so the test does not wait for the first event to take
    // effect.
    m_bus.fire(SignedOutEvent{});
    drainMicrotasks();
    EXPECT_EQ(app.navigator()->routeNames(), QStringList{u"login"_qs});
    EXPECT_EQ(observedRoutes(), QStringList{u"login"_qs});
}

TEST_F(SessionRouterTest, ASignInOfTheSessionAloneIsOnlyLogged)
{
    m_server.addUser(TestUser::named(7, u"ann"_qs));
    MyApp &app = openApp();
    QWidget *login = app.navigator()->currentPage();
    // Capturing starts before the sign-in so that the router's message is not missed.
    testing::CapturedLog log(QStringLiteral("SessionRouter"));
    runTask(m_sessions->signInWithEmail(u"ann@example.org"_qs, u"pw"_qs));
    drainMicrotasks();
    ASSERT_TRUE(m_sessions->hasSignedInAccount());
    EXPECT_EQ(log.messages(u"SessionRouter"_qs, Level::INFO), QStringList{u"not signed in"_qs})
        << "no status connection yet: the user-info model says not signed in";
    EXPECT_EQ(app.navigator()->currentPage(), login);
    EXPECT_EQ(app.navigator()->routeNames(), QStringList{u"login"_qs});
}

TEST_F(SessionRouterTest, SignOutWithADialogOpenLeavesOnlyLoginAndTheDialogGone)
{
    signIn(kPorvelt);
    MyApp &app = openApp();
    ASSERT_EQ(app.navigator()->currentRouteName(), u"home");
    // The outer optional tells whether the coroutine has finished, the inner one holds the answer.
    // A dialog closed without a choice gives a set outer value and an empty inner one.
    std::optional<std::optional<QString>> answer;
    // The result goes out through a reference parameter, not a capture: captures live in the
    // lambda object, while the coroutine may resume later. The referenced variable must outlive
    // the task.
    auto ask = [](QWidget *opener, std::optional<std::optional<QString>> &out) -> QCoro::Task<> {
        ZTYesNoDialog::Params params{.title = fixedText(u"Title"_qs),
                                     .question = fixedText(u"Sure"_qs)};
        out = co_await ZTYesNoDialog::ask(opener, std::move(params));
    };
    auto running = ask(app.navigator()->currentPage(), answer);
    // The dialog can be looked up at once because a QCoro task starts running when called and
    // returns at its first suspension.
    QPointer<ZTYesNoDialog> dialog = app.findChild<ZTYesNoDialog *>();
    ASSERT_FALSE(dialog.isNull());

    deliver(SignedOutEvent{});
    EXPECT_EQ(app.navigator()->routeNames(), QStringList{u"login"_qs});
    EXPECT_TRUE(dialog.isNull());
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value()) << "the question ends without an answer";
    EXPECT_TRUE(app.isVisible());
}

TEST_F(SessionRouterTest, AttachingAgainKeepsOneListenerAndOneSubscriptionPerEventType)
{
    MyApp &app = openApp();
    // Baselines, since other parts of the window subscribe too; what counts is the difference
    // afterwards.
    const int registered = EventBusExtension::subscriptionCount();
    const int listeners = m_bus.listenerCount();
    // The router's, and the window's own for its development banner.
    ASSERT_EQ(m_sessions->listenerCount(), 2);
    shownRouter()->didChangeDependencies();
    shownRouter()->didChangeDependencies();
    EXPECT_EQ(EventBusExtension::subscriptionCount(), registered);
    EXPECT_EQ(m_bus.listenerCount(), listeners);
    EXPECT_EQ(m_sessions->listenerCount(), 2);

    deliver(SignedInEvent{});
    EXPECT_EQ(app.navigator()->routeNames(), QStringList{u"home"_qs});
    // The login page's router is gone with its page, and its listener and two subscriptions
    // with it; the home page's router has its own. The login page's desktop took its one
    // subscription along; this home page has no desktop.
    EXPECT_EQ(EventBusExtension::subscriptionCount(), registered - 1);
    EXPECT_EQ(m_sessions->listenerCount(), 2);
}

} // namespace
} // namespace zt
