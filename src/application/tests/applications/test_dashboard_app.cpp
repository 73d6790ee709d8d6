/*
 * Tests the dashboard widget, its counter card and the week mail slideout apart from the rest of
 * the program. The fixture joins a small component table, a bus and an applications store in one
 * context, from which open() builds a dashboard for a JSON payload. Tests then send events over
 * the bus or directly through Qt, drain the microtasks or wait, and read the tiles, the request
 * count or the slideout's state. The card and the slideout need no fixture.
 */
#include "application/applications/dashboard/zt_dashboard_app.h"
#include "application/applications/dashboard/zt_dashboard_tiles.h"
#include "application/applications/dashboard/zt_week_mail_slideout.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_applications_store.h"
#include "core/apps/zt_tab_page.h"
#include "core/events/app_events.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_component_table.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "zt_captured_log.h"
#include "zt_until.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace test_dashboard_app {

// Two tiles the table builds; any other tag is left out.
QWidget *labelTile(const ZTComponentContext &, const std::optional<QString> &key,
                   const std::optional<JsonMap> &, QWidget *parent)
{
    // The key becomes the label's text, which is how keysOf() can tell afterwards which tiles were
    // built and in what order.
    return new QLabel(key.value_or(QString()), parent);
}

class DashboardAppTest : public ::testing::Test
{
protected:
    DashboardAppTest()
        : m_table({{u"tile-a"_s, &labelTile}, {u"tile-b"_s, &labelTile}})
    {
        // The context only points at the fixture's members, so they have to outlive a dashboard
        // that is built from it.
        m_context.components = &m_table;
        m_context.bus = &m_bus;
        m_context.applications = &m_apps;
        m_heard = m_bus.listen<ZTDashboardUpdateRequestEvent>(
            &m_listener, [this](const ZTDashboardUpdateRequestEvent &) { ++m_requests; });
    }
    // The body runs before any member is destroyed, so the dashboard goes while everything it was
    // given still exists. Left to the reverse order of declaration, it would outlive m_heard and
    // m_listener.
    ~DashboardAppTest() override { m_app.reset(); }

    // The payload travels as JSON text inside the parameters, not as a nested map. The reference
    // is good until the next open(), which replaces the dashboard.
    ZTDashboardApp &open(const QString &payload)
    {
        JsonMap parameters({{u"componentId"_s, JsonValue(u"dash-1"_s)},
                            {u"componentTag"_s, JsonValue(ZTComponentTags::dashboardApp)},
                            {u"payload"_s, JsonValue(payload)}});
        m_app = std::make_unique<ZTDashboardApp>(m_context, u"dash"_s, parameters);
        return *m_app;
    }
    static QStringList keysOf(const ZTDashboardApp &app)
    {
        QStringList keys;
        // The cast holds because both entries of m_table build a QLabel; a tile of another type
        // would need another way to report its key.
        for (QWidget *tile : app.tiles())
            keys.append(static_cast<QLabel *>(tile)->text());
        return keys;
    }

    // Stands before m_apps, which is constructed from it.
    ZTEventBus m_bus;
    ZTApplicationsStoreImpl m_apps{m_bus};
    ZTComponentTable m_table;
    ZTComponentContext m_context;
    std::unique_ptr<ZTDashboardApp> m_app;
    QObject m_listener;
    ZTEventBusSubscription m_heard;
    int m_requests = 0;
};

TEST_F(DashboardAppTest, MakesEachRegisteredTileOnceInPayloadOrder)
{
    // Capturing starts before the first dashboard is built, since the unknown tag is logged while
    // its tiles are made.
    zt::testing::CapturedLog log;
    struct Case
    {
        const char *payload;
        QStringList tiles;
    };
    // Of the four names in the first payload two tiles remain: tile-b at its first place, then
    // tile-a. An empty list and JSON that breaks off both give a dashboard without tiles.
    const QList<Case> cases = {
        {R"({"widgets":["tile-b","tile-unknown","tile-a","tile-b"]})", {u"tile-b"_s, u"tile-a"_s}},
        {R"({"widgets":[]})", {}},
        {R"({"widgets":)", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keysOf(open(QString::fromUtf8(c.payload))), c.tiles) << c.payload;
    EXPECT_TRUE(log.messages(u"ZTWidgetFactory"_s, Level::SEVERE)
                    .contains(u"No component for tile-unknown"_s));
    // m_app is now the dashboard of the last case; even with the broken payload it has its
    // caption.
    EXPECT_EQ(m_app->caption(m_app.get())(), u"Dashboard"_s);
}

TEST_F(DashboardAppTest, AsksForAnUpdateOnADashboardsActivationAndALanguageChange)
{
    ZTDashboardApp &app = open(u"{}"_s);
    ZTApplicationInfo other;
    other.componentId = u"files-1"_s;
    other.componentTag = ZTComponentTags::fileSystemApp;
    m_bus.fire(ZTApplicationActivateEvent{other});
    drainMicrotasks();
    // m_requests counts from the fixture's construction, so zero also shows that opening the
    // dashboard asked for nothing.
    EXPECT_EQ(m_requests, 0);
    ZTApplicationInfo own;
    own.componentId = u"dash-1"_s;
    own.componentTag = ZTComponentTags::dashboardApp;
    m_bus.fire(ZTApplicationActivateEvent{own});
    drainMicrotasks();
    EXPECT_EQ(m_requests, 1);
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once and leaves ownership with the caller, so the event can live on
    // the stack.
    QCoreApplication::sendEvent(&app, &change);
    drainMicrotasks();
    EXPECT_EQ(m_requests, 2);
}

// A child started for this dashboard shows in its slideout, and its stop closes the open
// slideout; a stopped child of another tab changes nothing.
TEST_F(DashboardAppTest, ShowsItsChildInTheSlideoutUntilTheChildStops)
{
    ZTDashboardApp &app = open(u"{}"_s);
    ZTApplicationInfo own;
    own.componentId = u"dash-1"_s;
    own.componentTag = ZTComponentTags::dashboardApp;
    // The dashboard has to be in the store as a tab first: the lines below fetch it by its id to
    // attach the child.
    m_apps.add(std::make_shared<ZTTabbedApplication>(own.componentId, own));
    ZTApplicationInfo child;
    child.componentId = u"mail-1"_s;
    child.componentTag = ZTComponentTags::dashboardEmailLijstDnaItemsSlideout;
    child.parentId = own.componentId;
    m_apps.attachChild(m_apps.fetch(own.componentId), child);
    QLabel mail(u"week mail"_s);
    m_apps.fetch(own.componentId)->info.childApp->componentRef = &mail;

    // The event names only the dashboard; the label is reached through its tab in the store. The
    // child must therefore be attached, and its widget set, before this is fired.
    m_bus.fire(ZTApplicationStartedEvent{own.componentId, own});
    ASSERT_TRUE(waitUntil([&] { return app.slideoutOpen(); }));
    EXPECT_EQ(app.slideoutComponent(), &mail);

    // Id and tag equal those of the real child; only the parent differs, files-1 against dash-1.
    // So it is the parent that keeps the slideout open.
    ZTApplicationInfo stranger = child;
    stranger.parentId = u"files-1"_s;
    m_bus.fire(ZTApplicationStoppedEvent{stranger});
    drainMicrotasks();
    EXPECT_TRUE(app.slideoutOpen());

    m_bus.fire(ZTApplicationStoppedEvent{child});
    ASSERT_TRUE(waitUntil([&] { return !app.slideoutOpen(); }));
}

// "Refresh failed" under the figures (the failure as its tooltip) until a refresh succeeds; a
// card that never failed has no such line.
TEST(DashboardCounterCard, ShowsTheFailureUntilTheNextSuccess)
{
    // Keeps the current default, because setDefault works for the whole process and later tests
    // would inherit the change. The restoring lines stand at the end of the test, so an ASSERT
    // that returns early would skip them.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ZTAnimations::setScreenshotMode(true); // the card at rest, not fading in
    ZTDashboardCounterCard card(ZTAppIcons::server, std::nullopt);
    card.show();
    card.setLines(u"100.0 GB Available"_s, u"-- In use"_s);
    // An empty text means no failure, both before the first one and when clearing it.
    card.setFailure({});
    EXPECT_FALSE(card.showsFailure());
    card.resize(card.sizeHint());
    const QImage fine = card.grab().toImage();
    card.setFailure(u"Server error 500"_s);
    EXPECT_TRUE(card.showsFailure());
    EXPECT_EQ(card.failure(), u"Server error 500"_s);
    // The extra line can change the size hint, so the card is fitted again before each grab;
    // images are equal only if their sizes and pixels are.
    card.resize(card.sizeHint());
    EXPECT_NE(card.grab().toImage(), fine); // the line "Refresh failed" is drawn
    EXPECT_EQ(card.secondLine(), u"-- In use"_s);
    card.setFailure({});
    EXPECT_FALSE(card.showsFailure());
    card.resize(card.sizeHint());
    EXPECT_EQ(card.grab().toImage(), fine);
    ZTAnimations::setScreenshotMode(false);
    QLocale::setDefault(before);
}

// Without a payload, or with a status that is none of the three, the week e-mail says "--"
// and offers Close only; a usable one offers Test and Send, disabled until a mail holds.
TEST(WeekMailSlideout, OffersCloseOnlyWithoutAUsablePayload)
{
    struct Case
    {
        const char *name;
        std::optional<JsonMap> parameters;
        bool usable;
    };
    const auto launch = [](const char *payload) {
        return JsonMap({{u"componentId"_s, JsonValue(u"mail-1"_s)},
                        {u"payload"_s, JsonValue(QString::fromUtf8(payload))}});
    };
    // The last two cases differ in the status alone, "done" against "edit", so the status decides
    // whether the payload is usable.
    const QList<Case> cases = {
        {"no map", std::nullopt, false},
        {"unknown status", launch(R"({"campaignStatus":"done","weekFolderId":1,"yearFolderId":2})"),
         false},
        {"usable", launch(R"({"campaignStatus":"edit","weekFolderId":1,"yearFolderId":2})"), true},
    };
    for (const Case &c : cases) {
        ZTDashboardEmailLijstDnaItemsSlideout slideout(ZTComponentContext{}, c.parameters);
        EXPECT_EQ(slideout.findChild<QLabel *>(u"week-mail-none"_s) != nullptr, !c.usable)
            << c.name;
        // The slideout is never shown, so isVisible() would be false for every button; isHidden()
        // tells whether the button itself was hidden.
        EXPECT_EQ(!slideout.testButton()->isHidden(), c.usable) << c.name;
        EXPECT_EQ(!slideout.sendButton()->isHidden(), c.usable) << c.name;
        // Checks the usable case only, where no mail is loaded yet; for the others c.usable
        // already makes the condition false.
        EXPECT_FALSE(slideout.sendButton()->isEnabled() && c.usable) << c.name;
        EXPECT_TRUE(slideout.closeButton()->isEnabled()) << c.name;
    }
}

} // namespace test_dashboard_app
} // namespace zt
