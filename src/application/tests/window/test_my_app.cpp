/*
 * Drives the main window through its fixture and checks its size rules, first route, stored
 * geometry, close question and development banner. A test opens the window with openApp, after
 * signIn where it has to start with an account; the banner test signs in later, while the window
 * is open. Geometry writes collect in m_application and are compared as a whole list, so order and
 * number count as well as values. Since writes and answers arrive through the event loop, tests
 * wait for a condition first, and often run events a little longer to catch a surplus write.
 */
#include "../app_window_fixture.h"

#include "application/routes/zt_toast_overlay.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "widgets/footer/zt_development_indicator.h"
#include "widgets/layout/zt_min_size_container.h"

namespace zt {
namespace {

using app_test::AppWindowTest;
using Writes = QList<QPair<QString, QString>>;

class MyAppTest : public AppWindowTest
{
protected:
    // Searches the window's whole child tree, so m_app must be open already. Hidden dialogs are
    // skipped because an answered one may still exist as a child.
    QList<ZTYesNoDialog *> openQuestions() const
    {
        QList<ZTYesNoDialog *> open;
        for (ZTYesNoDialog *dialog : m_app->findChildren<ZTYesNoDialog *>()) {
            if (dialog->isVisible())
                open.append(dialog);
        }
        return open;
    }
    const Writes &writes() const { return m_application.writes; }
};

TEST_F(MyAppTest, IsTheTitledWindowWithoutMinimumOverContentOfAtLeast1280By768)
{
    MyApp &app = openApp();
    EXPECT_EQ(app.windowTitle(), u"Zelmo Media Manager");
    EXPECT_FALSE(app.confirmingClose());
    // 800 by 600 is below 1280 by 768 in both directions: the window takes the small size, while
    // the navigator inside the container keeps the full one.
    app.resize(800, 600);
    EXPECT_EQ(app.size(), QSize(800, 600));
    EXPECT_EQ(app.minimumSize(), QSize(0, 0));
    EXPECT_TRUE(app.container()->isTooNarrow());
    EXPECT_TRUE(app.container()->isTooLow());
    EXPECT_EQ(app.navigator()->size(), QSize(1280, 768));
    // Signed out at start: the login route.
    EXPECT_EQ(app.navigator()->routeNames(), QStringList{u"login"_qs});
    EXPECT_EQ(observedRoutes(), QStringList{u"login"_qs});
}

TEST_F(MyAppTest, StartsOnHomeWhenSignedInAndOnLoginForAnUnknownRoute)
{
    signIn(kPorvelt);
    EXPECT_EQ(openApp().navigator()->currentRouteName(), u"home");
    // The account is still signed in here, so the login route comes from the unknown name and not
    // from a missing sign-in.
    m_app->navigator()->replaceAll(QStringLiteral("no-such-route"));
    EXPECT_EQ(m_app->navigator()->routeNames(), QStringList{u"login"_qs});
    EXPECT_NE(qobject_cast<MyLoginPage *>(m_app->navigator()->currentPage()), nullptr);
}

TEST_F(MyAppTest, FirstResizeStoresNothingThenTheSizeIsStoredOnceAfterResizingStops)
{
    MyApp &app = openApp();
    EXPECT_TRUE(app.trackGeometry()) << "showing the window is its first resize";
    // Leaves time for a delayed write from that first resize to show up before the list is
    // checked.
    runEventsFor(150);
    EXPECT_TRUE(writes().isEmpty());

    // No events are run by the loop between these resizes. One store gives two entries, width and
    // height, and only the last width, 1320, may appear.
    for (int width : {1300, 1310, 1320})
        app.resize(width, 800);
    ASSERT_TRUE(waitUntil([&] { return writes().size() >= 2; }));
    // The wait above ends at two entries; this one lets a late third entry arrive and fail the
    // comparison.
    runEventsFor(150);
    EXPECT_EQ(writes(),
              (Writes{{u"window.width"_qs, u"1320"_qs}, {u"window.height"_qs, u"800"_qs}}));
}

TEST_F(MyAppTest, ADragStoresThePositionOnceAfterItStops)
{
    MyApp &app = openApp();
    for (int step = 1; step <= 10; ++step) {
        app.move(10 * step, 5 * step);
        // Delivers each move separately, as in a real drag, so ten position changes must still end
        // in one dx and dy pair.
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitUntil([&] { return writes().size() >= 2; }));
    runEventsFor(150);
    // The expected values are read back instead of taken as 100 and 50, because the window system
    // may adjust a requested position.
    const QPoint at = app.pos();
    EXPECT_EQ(writes(), (Writes{{u"window.dx"_qs, QString::number(at.x())},
                                {u"window.dy"_qs, QString::number(at.y())}}));
}

TEST_F(MyAppTest, DisposeCancelsTheWritesStillWaitingAndLetsTheWindowClose)
{
    signIn(kPorvelt);
    MyApp &app = openApp();
    app.resize(1300, 800);
    app.move(40, 40);
    // Comes before events run again, so the size and the position are both still unwritten at this
    // point.
    app.dispose();
    runEventsFor(200);
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_FALSE(app.preventClose());
    // A resize after dispose must not start a new delayed write either.
    app.resize(1350, 850);
    runEventsFor(150);
    EXPECT_TRUE(writes().isEmpty());
    // Signed in, yet nothing asks any more.
    app.close();
    EXPECT_FALSE(app.isVisible());
    EXPECT_TRUE(openQuestions().isEmpty());
}

TEST_F(MyAppTest, ClosingWhileSignedOutClosesAtOnce)
{
    MyApp &app = openApp();
    app.close();
    EXPECT_TRUE(waitUntil([&] { return !app.isVisible(); }));
    EXPECT_FALSE(app.confirmingClose());
    EXPECT_TRUE(openQuestions().isEmpty());
}

TEST_F(MyAppTest, ClosingWhileSignedInAsksOnceNoKeepsTheWindowYesClosesIt)
{
    signIn(kPorvelt);
    MyApp &app = openApp();
    app.close();
    // Checked without running events: the question has to be open when close returns. The
    // assertion also protects front() below from an empty list.
    ASSERT_EQ(openQuestions().size(), 1);
    EXPECT_TRUE(app.confirmingClose());
    EXPECT_TRUE(app.isVisible());
    app.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(openQuestions().size(), 1) << "a second close request asks no second time";

    openQuestions().front()->ON_NoClick();
    // The answer is handled asynchronously, so the flag and then the dialog's disappearance are
    // each waited for.
    ASSERT_TRUE(waitUntil([&] { return !app.confirmingClose(); }));
    EXPECT_TRUE(app.isVisible());
    EXPECT_TRUE(waitUntil([&] { return openQuestions().isEmpty(); }));

    app.close();
    ASSERT_EQ(openQuestions().size(), 1) << "asks again after no";
    openQuestions().front()->ON_YesClick();
    ASSERT_TRUE(waitUntil([&] { return !app.isVisible(); }));
    EXPECT_FALSE(app.confirmingClose());
}

// While the session manager holds a signed-in account the application lies in the development
// banner, which marks a development server; signed out, the banner shows nothing.
TEST_F(MyAppTest, TheDevelopmentBannerWrapsTheApplicationWhileAnAccountIsSignedIn)
{
    const QString endpoint = QStringLiteral("corvaneApplication");
    const QString method = QStringLiteral("runMode");
    // Set before the window opens, so the answer is ready whenever the banner asks for the run
    // mode.
    m_server.setResult(endpoint, method, JsonValue(QStringLiteral("development")));
    m_server.addUser(TestUser{.id = 31,
                              .email = QStringLiteral("ann@noord.example"),
                              .password = QStringLiteral("pw-banner-31"),
                              .userName = QStringLiteral("ann"),
                              .scopeNames = {},
                              .blocked = false});
    MyApp &app = openApp();
    ZTDevelopmentBanner *banner = app.developmentBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(app.toastOverlay()->child(), banner) << "below the toasts";
    EXPECT_EQ(banner->child(), app.container());
    EXPECT_FALSE(banner->isActive());
    // Signed out, the banner must not even ask the server.
    EXPECT_TRUE(m_server.calls(endpoint, method).isEmpty());

    ASSERT_TRUE(runTask(m_sessions->signInWithEmail(QStringLiteral("ann@noord.example"),
                                                    QStringLiteral("pw-banner-31")))
                    .success);
    EXPECT_TRUE(banner->isActive());
    EXPECT_EQ(banner->layoutDirection(), Qt::LeftToRight);
    // The banner is active right after sign-in, but its text depends on the server's answer and
    // therefore needs a wait.
    ASSERT_TRUE(waitUntil([&] { return banner->showsBanner(); }));
    EXPECT_EQ(banner->bannerText(), u"development");
    EXPECT_TRUE(banner->ribbon()->isVisible());
    EXPECT_EQ(banner->ribbon()->geometry().topRight(), banner->rect().topRight());

    runTask(m_sessions->signOutThisDevice());
    EXPECT_FALSE(banner->isActive());
    EXPECT_FALSE(banner->ribbon()->isVisible());
    // One call over the whole sign-in and sign-out: leaving the account does not ask again.
    EXPECT_EQ(m_server.calls(endpoint, method).size(), 1);
}

} // namespace
} // namespace zt
