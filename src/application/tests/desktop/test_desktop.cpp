/*
 * Builds desktops in a bare window and checks which section of the installed configuration they
 * show, which components they make from the tag lists, and which of these outlive a rebuild. The
 * usual path is to install an asset into the DesktopWorld, set the sign-in state, open() the
 * desktop and compare tags, widget pointers and geometry. The section follows from two inputs set
 * separately: the user and customer in the user-info model, and m_session.signedIn. A changed flag
 * shows after rebuild() or a notification of that model. The last two tests open no desktop and
 * check name selection and the shipped assets.
 */
#include "../app_window_fixture.h"
#include "application/desktop/zt_desktop.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "core/events/app_events.h"
#include "desktop/desktop_world.h"
#include "pkg_core/json_value.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace zt {
namespace {

using namespace Qt::StringLiterals;
using app_test::AppWindowTest;
using app_test::DesktopWorld;
using Area = ZTDesktop::Area;

// Ids of the fixture customers. The name stored with an id matters too: customer 8 is Deskalpha,
// and a desktop loading for it installs the configuration named deskalpha, in lower case.
constexpr qint64 kDeskAlpha = 8;
constexpr qint64 kDeskBeta = 9;
constexpr qint64 kDeskClosed = 10;

// A desktop on a host window over the fixture configurations of desktop_frame_fixtures.qrc;
// every component is a line edit named after its tag, so a kept component keeps its text.
class DesktopFrameTest : public AppWindowTest
{
protected:
    void SetUp() override
    {
        // The base goes first: the world built at the end of this method holds references to the
        // client, bus and application of that fixture.
        AppWindowTest::SetUp();
        ThemeQt::apply(ThemeData::standardLight());
        m_customers.put(user_info_test::makeCustomer(kDeskAlpha, u"Deskalpha"_s));
        m_customers.put(user_info_test::makeCustomer(kDeskBeta, u"Deskbeta"_s));
        // The false makes this customer inactive, which leads a signed-in user to the blocked
        // section.
        m_customers.put(user_info_test::makeCustomer(kDeskClosed, u"Deskclosed"_s, false));
        // desk-unknown is absent from this list although desk_odd names it; that is how a tag
        // without a factory is tested.
        for (const QString &tag : {u"desk-public"_s, u"desk-public-b"_s, u"desk-private"_s,
                                   u"desk-private-b"_s, u"desk-blocked"_s, u"desk-a"_s, u"desk-b"_s,
                                   u"desk-timer"_s, u"desk-alpha"_s, u"desk-beta"_s}) {
            // The tag is captured by value because the factory runs long after this loop, when the
            // list behind the reference is gone.
            m_registry.registerComponent(
                tag,
                [this, tag](const ZTComponentContext &, const std::optional<QString> &key,
                            const std::optional<JsonMap> &parameters, QWidget *) -> QWidget * {
                    EXPECT_FALSE(key.has_value()) << "no key from the desktop";
                    EXPECT_FALSE(parameters.has_value()) << "no parameters from the desktop";
                    auto *made = new QLineEdit;
                    made->setObjectName(tag);
                    // Counts constructions, so a test can tell a kept component from one that was
                    // made again.
                    ++m_made;
                    return made;
                });
        }
        m_world = std::make_unique<DesktopWorld>(*m_client, m_bus, m_application);
    }
    void TearDown() override
    {
        // The order matters. The host owns the desktop, which uses the world's model, so it goes
        // first; queued tasks then run while the world still exists; the world goes before the
        // base whose client and bus it refers to.
        m_host.reset();
        drainMicrotasks();
        m_world.reset();
        AppWindowTest::TearDown();
    }

    // A shown desktop of 800 by 600 over the installed configuration, built with the context of
    // the test's scope in a window without scopes.
    ZTDesktop &open(bool withLoadInputs = false)
    {
        // The model has to be in the scope before the desktop is built from context(). With load
        // inputs the scope also gets the loader, and the desktop then loads by itself.
        m_world->provideIn(m_scope, withLoadInputs);
        m_host = std::make_unique<QWidget>();
        // The host owns the desktop: m_desktop and the returned reference dangle once m_host is
        // reset or open() runs again.
        m_desktop = new ZTDesktop(context(), m_host.get(), ZTDesktop::primaryTopBorder());
        // The host has no layout, so both widgets are sized by hand; the geometry checks count on
        // exactly 800 by 600.
        m_host->resize(800, 600);
        m_desktop->resize(800, 600);
        m_host->show();
        settle();
        return *m_desktop;
    }
    void settle()
    {
        // One round may queue work for the next, as when an event resumes a task that posts
        // another event. Deferred deletes are sent explicitly, since processEvents() alone doesn't
        // deliver them when called outside a running event loop.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            drainMicrotasks();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Gives the tags of the components really built, in order. It needs open() first, and a tag
    // that was skipped leaves no gap.
    QStringList names(Area area) const
    {
        QStringList shown;
        for (const QWidget *component : m_desktop->components(area))
            shown.append(component->objectName());
        return shown;
    }

    // Members are destroyed in reverse order, so the world is declared ahead of the host whose
    // desktop depends on it.
    std::unique_ptr<DesktopWorld> m_world;
    std::unique_ptr<QWidget> m_host;
    ZTDesktop *m_desktop = nullptr;
    int m_made = 0;
};

// Each state combines a user in the model with the session flag: signedOut has neither, active has
// both, connectionDown has a user but no flag, and inactiveCustomer has both, with customer 10.
enum class SignIn { signedOut, active, connectionDown, inactiveCustomer };

TEST_F(DesktopFrameTest, SignInStateChoosesTheSectionAndTheFooterDividers)
{
    struct Case
    {
        const char *name;
        QString asset;
        SignIn state;
        // The section chosen, even if the asset lacks it: the last row expects blocked together
        // with four empty lists.
        QString section;
        QStringList header, desktop, footer, offstage;
        // Depends on the section as well as on the number of parts: two parts have one divider in
        // the private section and none in the public one.
        int dividers;
    };
    // The order of rows counts. The user signed in by one row is not signed out after it, so the
    // signed-out row must stay first.
    const QList<Case> cases{
        {"signed out",
         u"desk_sections"_s,
         SignIn::signedOut,
         u"public"_s,
         {u"desk-public"_s},
         {u"desk-public"_s},
         {u"desk-public"_s, u"desk-public-b"_s},
         {},
         0},
        {"valid and active",
         u"desk_sections"_s,
         SignIn::active,
         u"private"_s,
         {u"desk-private"_s},
         {u"desk-private"_s},
         {u"desk-private"_s, u"desk-private-b"_s},
         {u"desk-private"_s},
         1},
        {"connection down",
         u"desk_sections"_s,
         SignIn::connectionDown,
         u"public"_s,
         {u"desk-public"_s},
         {u"desk-public"_s},
         {u"desk-public"_s, u"desk-public-b"_s},
         {},
         0},
        {"inactive customer",
         u"desk_sections"_s,
         SignIn::inactiveCustomer,
         u"blocked"_s,
         {},
         {u"desk-blocked"_s},
         {u"desk-blocked"_s},
         {},
         0},
        {"no blocked section",
         u"desk_no_blocked"_s,
         SignIn::inactiveCustomer,
         u"blocked"_s,
         {},
         {},
         {},
         {},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_world->install(c.asset));
        if (c.state != SignIn::signedOut)
            signIn(c.state == SignIn::inactiveCustomer ? kDeskClosed : kDeskAlpha);
        // Written after signIn(), so that the row's own value is in force when the desktop is
        // built.
        m_session.signedIn = c.state == SignIn::active || c.state == SignIn::inactiveCustomer;
        ZTDesktop &desktop = open();
        EXPECT_EQ(desktop.sectionShown(), c.section);
        EXPECT_EQ(names(Area::header), c.header);
        EXPECT_EQ(names(Area::desktop), c.desktop);
        EXPECT_EQ(names(Area::footer), c.footer);
        EXPECT_EQ(names(Area::offstage), c.offstage);
        // An empty list leaves no bar; the body takes what the others leave.
        EXPECT_EQ(desktop.area(Area::header) != nullptr, !c.header.isEmpty());
        EXPECT_EQ(desktop.area(Area::footer) != nullptr, !c.footer.isEmpty());
        EXPECT_EQ(desktop.area(Area::offstage) != nullptr, !c.offstage.isEmpty());
        // The header's height is measured, while a footer with parts is expected at the fixed
        // fallback height. The body starts below the header and gets 600 less both.
        const int headerHeight =
            desktop.area(Area::header) ? desktop.area(Area::header)->height() : 0;
        const int footerHeight = c.footer.isEmpty() ? 0 : ZTDesktop::kFallbackFooterHeight;
        EXPECT_EQ(desktop.area(Area::desktop)->geometry(),
                  QRect(0, headerHeight, 800, 600 - headerHeight - footerHeight));
        if (QWidget *footer = desktop.area(Area::footer)) {
            EXPECT_EQ(footer->geometry(), QRect(0, 600 - footerHeight, 800, footerHeight));
            EXPECT_EQ(footer->palette().color(QPalette::WindowText),
                      ThemeQt::current().colorScheme.onTertiaryContainer);
        }
        const QList<QWidget *> dividers = desktop.footerDividers();
        ASSERT_EQ(dividers.size(), c.dividers);
        if (!dividers.isEmpty()) {
            // Between the two parts, 20 wide, as high as the bar.
            const QList<QWidget *> parts = desktop.components(Area::footer);
            EXPECT_EQ(dividers[0]->width(), ZTDesktop::kDividerWidth);
            EXPECT_EQ(dividers[0]->height(), footerHeight);
            // QRect::right() is left + width - 1, hence the + 1: a part at 0 that is 100 wide has
            // right() 99, and the divider starts at 100.
            EXPECT_EQ(dividers[0]->x(), parts[0]->geometry().right() + 1);
            EXPECT_EQ(parts[1]->x(), dividers[0]->geometry().right() + 1);
        }
        // Closes this row's desktop before the next row installs its asset, as an open desktop
        // would take up the new configuration.
        m_host.reset();
    }
}

TEST_F(DesktopFrameTest, UnknownAndNonTextEntriesAreSkippedAndADoubledTagMakesTwoComponents)
{
    ASSERT_TRUE(m_world->install(u"desk_odd"_s));
    ZTDesktop &desktop = open();
    // tags() keeps texts that have no component, here the unknown tag and the empty one; they drop
    // out only when the components are built.
    EXPECT_EQ(desktop.tags(Area::desktop),
              (QStringList{u"desk-a"_s, u"desk-unknown"_s, u""_s, u"desk-a"_s, u"desk-b"_s}));
    EXPECT_EQ(names(Area::desktop), (QStringList{u"desk-a"_s, u"desk-a"_s, u"desk-b"_s}));
    const QList<QWidget *> layers = desktop.components(Area::desktop);
    EXPECT_NE(layers[0], layers[1]);
    // The layers lie over each other, centred in the body, the last on top.
    const QPoint centre = desktop.area(Area::desktop)->rect().center();
    // One pixel is allowed for rounding: an edit 125 wide in a body of 800 may start at 337 or
    // 338, which puts its centre at 399 or 400, against 399 for the body.
    for (QWidget *layer : layers)
        EXPECT_LE((layer->geometry().center() - centre).manhattanLength(), 1);
    EXPECT_EQ(desktop.area(Area::desktop)->childAt(centre), layers.last());
    // The offstage part is built, but takes no room and gets no input.
    ASSERT_EQ(names(Area::offstage), QStringList{u"desk-timer"_s});
    QWidget *offstage = desktop.area(Area::offstage);
    EXPECT_EQ(offstage->height(), 0);
    EXPECT_FALSE(offstage->isEnabled());
    // isVisibleTo() looks at hidden states up to the desktop and not at size, so a component in an
    // area of no height still counts as shown.
    EXPECT_TRUE(desktop.components(Area::offstage)[0]->isVisibleTo(&desktop));
    EXPECT_EQ(desktop.area(Area::desktop)->height(), 600);
}

// Reuse is checked by widget pointers and by m_made. An area keeps its components while its tag
// list stays equal, whatever else changed around it.
TEST_F(DesktopFrameTest, ARebuildKeepsTheComponentsOfEveryListThatStayed)
{
    ASSERT_TRUE(m_world->install(u"desk_sections"_s));
    signIn(kDeskAlpha);
    m_session.signedIn = false; // the connection is down while the page is built
    ZTDesktop &desktop = open();
    ASSERT_EQ(names(Area::footer), (QStringList{u"desk-public"_s, u"desk-public-b"_s}));
    const QList<QWidget *> publicFooter = desktop.components(Area::footer);
    desktop.rebuild();
    EXPECT_EQ(desktop.components(Area::footer), publicFooter) << "same state, same parts";
    EXPECT_TRUE(desktop.footerDividers().isEmpty());

    m_session.signedIn = true;
    desktop.rebuild();
    ASSERT_EQ(desktop.sectionShown(), u"private"_s);
    // value(0) gives null for an empty list, so a missing header fails the assertion below instead
    // of indexing out of range.
    auto *header = qobject_cast<QLineEdit *>(desktop.components(Area::header).value(0));
    ASSERT_NE(header, nullptr);
    // The text is a second proof of reuse: a newly made edit would be empty.
    header->setText(u"typed"_s);
    const QList<QWidget *> body = desktop.components(Area::desktop);
    const QList<QWidget *> offstage = desktop.components(Area::offstage);
    // Taken after the private section was built, so that only what the next configuration adds is
    // counted.
    const int made = m_made;

    // Only the footer's list differs in the new configuration: only the footer is new.
    ASSERT_TRUE(m_world->install(u"desk_footer_changed"_s));
    // No rebuild() here: the desktop takes up the newly installed configuration by itself while
    // events are processed.
    settle();
    // Lists are compared whole, not tag by tag. desk-private-b was already in the old footer list
    // of two, yet it is made anew because the list is now a different one.
    EXPECT_EQ(m_made, made + 1);
    EXPECT_EQ(desktop.components(Area::header).value(0), header);
    EXPECT_EQ(header->text(), u"typed"_s);
    EXPECT_EQ(desktop.components(Area::desktop), body);
    EXPECT_EQ(desktop.components(Area::offstage), offstage);
    EXPECT_EQ(names(Area::footer), QStringList{u"desk-private-b"_s});
    EXPECT_TRUE(desktop.footerDividers().isEmpty()) << "one part, nothing to divide";

    // The home page rebuilds its desktops on user changes; the same state changes nothing.
    desktop.rebuild();
    EXPECT_EQ(m_made, made + 1);
}

// Both sections of this asset have the same footer list, so a change of section swaps the body but
// only adds or removes the divider in the footer.
TEST_F(DesktopFrameTest, TheSameFooterListKeepsItsPartsWhileTheDividersComeAndGo)
{
    ASSERT_TRUE(m_world->install(u"desk_same_footer"_s));
    signIn(kDeskAlpha);
    ZTDesktop &desktop = open();
    ASSERT_EQ(desktop.sectionShown(), u"private"_s);
    ASSERT_EQ(desktop.footerDividers().size(), 1);
    const QList<QWidget *> parts = desktop.components(Area::footer);
    const QList<QWidget *> body = desktop.components(Area::desktop);
    m_session.signedIn = false;
    desktop.rebuild();
    settle();
    EXPECT_EQ(desktop.sectionShown(), u"public"_s);
    EXPECT_NE(desktop.components(Area::desktop), body) << "another list, other parts";
    EXPECT_EQ(desktop.components(Area::footer), parts);
    EXPECT_TRUE(desktop.footerDividers().isEmpty());
    // The second part moves up to close the gap the divider leaves.
    EXPECT_EQ(parts[1]->x(), parts[0]->geometry().right() + 1);
    m_session.signedIn = true;
    desktop.rebuild();
    EXPECT_EQ(desktop.components(Area::footer), parts);
    EXPECT_EQ(desktop.footerDividers().size(), 1);
}

TEST_F(DesktopFrameTest, TheHomePageRebuildsTheDesktopsOfTheScaffoldItKeeps)
{
    ASSERT_TRUE(m_world->install(u"desk_sections"_s));
    // Only the model is provided, without open(): here the home page makes the desktop, through
    // the scaffold factory registered next.
    m_world->provideIn(m_scope, false);
    m_registry.registerComponent(
        ZTComponentTags::defaultScaffold,
        [](const ZTComponentContext &context, const auto &, const auto &, QWidget *parent) {
            auto *scaffold = new QWidget(parent);
            new ZTDesktop(context, scaffold);
            return scaffold;
        });
    signIn(kDeskAlpha);
    // A local window, so the home page and its desktop are gone before TearDown() destroys the
    // world.
    testing::ScopeWindow host(m_scope);
    auto *home = new MyHomePage(context(), &host);
    host.show();
    settle();
    ASSERT_NE(home->scaffold(), nullptr);
    // A QPointer turns null when its widget is deleted, so the later comparison also fails if the
    // scaffold was replaced by a new one.
    const QPointer<QWidget> scaffold = home->scaffold();
    auto *desktop = scaffold->findChild<ZTDesktop *>();
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->sectionShown(), u"private"_s);
    // The connection goes: the user-info model notifies, the scaffold stays, its desktop
    // shows the public section.
    m_session.signedIn = false;
    // The test doesn't call rebuild(); the notification alone has to reach the desktop through the
    // home page.
    m_model->notifyListeners();
    settle();
    EXPECT_EQ(home->scaffold(), scaffold.data());
    EXPECT_EQ(desktop->sectionShown(), u"public"_s);
    ASSERT_EQ(desktop->components(Area::desktop).size(), 1);
    EXPECT_EQ(desktop->components(Area::desktop)[0]->objectName(), u"desk-public"_s);
}

TEST_F(DesktopFrameTest, LoadsTheCustomersConfigurationAndReloadsForcedWhenActingForAnother)
{
    signIn(kDeskAlpha);
    m_session.signedIn = false; // loads as for a visitor: no label or font calls
    // A fresh model, so that the desktop's first load installs.
    m_host.reset();
    // Lets pending work finish while the world it may refer to still exists; the next line
    // destroys that world.
    settle();
    m_world = std::make_unique<DesktopWorld>(*m_client, m_bus, m_application);
    ZTDesktop &desktop = open(true);
    EXPECT_EQ(m_world->model().loadedName(), u"deskalpha"_s);
    EXPECT_EQ(names(Area::desktop), QStringList{u"desk-alpha"_s});
    EXPECT_EQ(desktop.loadsInstalled(), 1);

    // Acting for customer 9 takes precedence over the user's own customer 8, so the desktop loads
    // deskbeta.
    m_model->setImpersonateFor(m_customers.findById(kDeskBeta));
    settle();
    EXPECT_EQ(names(Area::desktop), QStringList{u"desk-beta"_s});
    // The same customer again still loads, forced.
    const int installed = desktop.loadsInstalled();
    // Fired by hand with the model unchanged. The count is compared with the one read just before,
    // so it shows this one load however many came earlier.
    m_bus.fire(UserIsImpersonatingEvent{m_model.get()});
    settle();
    EXPECT_EQ(desktop.loadsInstalled(), installed + 1);
    // Stopping goes back to the user's own customer.
    m_model->setImpersonateFor(nullptr);
    settle();
    EXPECT_EQ(m_world->model().loadedName(), u"deskalpha"_s);
    EXPECT_EQ(names(Area::desktop), QStringList{u"desk-alpha"_s});
}

TEST_F(DesktopFrameTest, CustomerNameComesFromActingForThenCommandLineThenOwnCustomer)
{
    // A null model means no user information and an empty text no name from the command line; with
    // neither there is no name to load.
    EXPECT_EQ(ZTDesktop::customerNameFor(nullptr, QString()), std::nullopt);
    EXPECT_EQ(ZTDesktop::customerNameFor(nullptr, u"Vesmar"_s), u"Vesmar"_s);
    EXPECT_EQ(ZTDesktop::customerNameFor(m_model.get(), QString()), std::nullopt);
    signIn(kDeskAlpha);
    // The name comes back as the customer has it, Deskalpha; the lower case appears only in the
    // loaded configuration's name.
    EXPECT_EQ(ZTDesktop::customerNameFor(m_model.get(), QString()), u"Deskalpha"_s);
    EXPECT_EQ(ZTDesktop::customerNameFor(m_model.get(), u"Vesmar"_s), u"Vesmar"_s);
    m_model->setImpersonateFor(m_customers.findById(kDeskBeta));
    EXPECT_EQ(ZTDesktop::customerNameFor(m_model.get(), u"Vesmar"_s), u"Deskbeta"_s);
    // Runs what the model changes have queued while the fixture is still whole.
    drainMicrotasks();
}

TEST_F(DesktopFrameTest, EveryTagOfEveryShippedConfigurationIsARegisteredComponent)
{
    // A registry of its own, not m_registry, whose line edits stand in for real components.
    const ZTWidgetFactory registry;
    const QDir folder(QStringLiteral(ZT_ASSET_DIR "/configuration/desktop"));
    const QStringList files = folder.entryList({u"*.json"_s}, QDir::Files);
    // Without this check a wrong path or an empty folder would let the loop run zero times and the
    // test pass.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        // The names come from the source folder but the contents from the resources, so an asset
        // that was not compiled in fails to open here.
        QFile shipped(u":/assets/configuration/desktop/"_s + file);
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << "compiled into the program";
        // The view doesn't own its bytes. The array from readAll() lives until this statement
        // ends, so the parsing has to stay in the same statement.
        const JsonMapPtr configuration = parseJson(QByteArrayView(shipped.readAll())).toMap();
        ASSERT_NE(configuration, nullptr);
        for (const QString &section : {u"public"_s, u"private"_s, u"blocked"_s}) {
            const JsonMap lists = ZTDesktop::section(*configuration, section);
            for (Area area : {Area::header, Area::desktop, Area::footer, Area::offstage}) {
                const JsonListPtr list = lists.value(ZTDesktop::listName(area)).toList();
                for (const QString &tag : ZTDesktop::tagsOf(lists, area)) {
                    const auto constructor = registry.factory(tag);
                    // Two checks: the lookup must find an entry, and the entry must hold something
                    // callable.
                    EXPECT_TRUE(constructor && *constructor) << tag.toStdString();
                }
                // tagsOf() leaves out entries that aren't text, so a list of three with one number
                // gives 3 against 2 and fails. A list the section doesn't have counts as 0 on both
                // sides.
                EXPECT_EQ(list ? qsizetype(list->size()) : 0, ZTDesktop::tagsOf(lists, area).size())
                    << "only texts";
            }
        }
    }
}

} // namespace
} // namespace zt
