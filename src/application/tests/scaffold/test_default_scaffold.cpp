// The default scaffold's header controls under each sign-in state, the user information it
// shows, and the default edition's tabbed application container, over a user-info model fed
// from a loopback server.
#include "../app_window_fixture.h"
#include "application/registry/zt_widget_factory.h"
#include "application/scaffold/zt_default_scaffold.h"
#include "application/scaffold/zt_default_tabbed_application_container.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_launchers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/desktop/zt_desktop_configuration_model.h"
#include "core/fonts/zt_font_registry.h"
#include "core/models/zt_font_availability_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "widgets/desktop/zt_user_info.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/scaffold/zt_bars.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "widgets/tabs/zt_tabbed_application_container.h"
#include "zt_captured_log.h"
#include "zt_context_at.h"
#include "zt_scope_window.h"

#include <QApplication>
#include <QTest>

namespace zt::user_info_test {
namespace {

using Action = ZTDefaultScaffold::Action;

// The rows below treat users of this customer as root users, who get the customer picker.
constexpr qint64 kRootCustomerId = 1;
constexpr qint64 kPlainCustomerId = 2;
// Stored as inactive in SetUp. It hides the user information both for its own users and for a root
// user acting for it.
constexpr qint64 kInactiveCustomerId = 3;

// Everything the scaffold and its controls read, in the root scope, over the fixture's model.
class DefaultScaffoldTest : public UserInfoTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below dereference the client and the
        // model.
        UserInfoTest::SetUp();
        m_customers.put(makeCustomer(kRootCustomerId, QStringLiteral("ZelmoTarrowin")));
        m_customers.put(makeCustomer(kPlainCustomerId, QStringLiteral("Wendrik")));
        m_customers.put(makeCustomer(kInactiveCustomerId, QStringLiteral("Oldevaart"), false));
        // The desktop model takes the font registry by reference, so the registry has to exist
        // first.
        m_fontRegistry = std::make_unique<ZTFontRegistry>(*m_client);
        m_desktops = std::make_unique<ZTDesktopConfigurationModel>(*m_fontRegistry);
        m_definitionsStore = std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model);
        // The scope gets plain addresses of objects the fixture holds, so these must outlive every
        // widget that looks them up.
        m_scope.provideExternal<ZTEventBus>(&m_bus);
        m_scope.provideExternal<Client>(m_client.get());
        m_scope.provideExternal<ZTUserInfoModel>(m_model.get());
        m_scope.provideExternal<IApplication>(&m_application);
        m_scope.provideExternal<IWidgetFactory>(&m_registry);
        // The drawer the features declare; of its applications the Files one is built.
        m_scope.provideExternal<ZTLaunchers>(&m_launchers);
        m_registry.registerComponent(ZTComponentTags::fileSystemApp,
                                     [](const ZTComponentContext &, const std::optional<QString> &,
                                        const std::optional<JsonMap> &,
                                        QWidget *parent) { return new QWidget(parent); });
        m_scope.provideExternal<ZTCustomerConfiguration>(&m_customerConfiguration);
        m_scope.provideExternal<ZTFontAvailabilityModel>(&m_fonts);
        m_scope.provideExternal<MetadataDefinitionsStore>(m_definitionsStore.get());
        m_scope.provideExternal<ZTDesktopConfigurationModel>(m_desktops.get());
        // The loader's inputs are dereferenced here, so the desktop model and the definitions
        // store must be built above. Designated initialisers have to follow the order of the
        // struct's members, so a new input goes in at its declared place.
        m_loader = std::make_unique<ZTDesktopConfigurationLoader>(
            ZTDesktopConfigurationInputs{.model = *m_desktops,
                                         .client = *m_client,
                                         .bus = m_bus,
                                         .application = m_application,
                                         .userInfo = *m_model,
                                         .customerConfiguration = m_customerConfiguration,
                                         .fontAvailability = m_fonts,
                                         .definitions = *m_definitionsStore});
        m_scope.provideExternal<ZTDesktopConfigurationLoader>(m_loader.get());
        m_scope.provideExternal<ZTLocaleModel>(&m_locale);
    }

    void TearDown() override
    {
        // Pending microtasks run while the objects they may touch still exist. The second drain,
        // after the resets, runs whatever those steps have queued.
        drainMicrotasks();
        UserInfoTest::TearDown();
        m_definitionsStore.reset();
        m_desktops.reset();
        drainMicrotasks();
    }

    // A user of that customer in those groups, acting for another customer when one is given.
    void become(qint64 customerId, QList<qint64> groups = {},
                std::optional<qint64> actingFor = std::nullopt)
    {
        // The user id is the same on every call; only the customer and the groups vary. The
        // customer is dereferenced unchecked, so it must be one that SetUp has stored.
        signIn(makeUser(70, customerId, std::move(groups)), *m_customers.findById(customerId));
        // Set on every call, to null when nobody is acted for, so that the choice of an earlier
        // row does not carry over. The drain then lets the widgets react before the test reads
        // them.
        m_model->setImpersonateFor(actingFor ? m_customers.findById(*actingFor) : nullptr);
        drainMicrotasks();
    }

    // Declared ahead of the desktop model that refers to it, and so destroyed after it.
    std::unique_ptr<ZTFontRegistry> m_fontRegistry;
    std::unique_ptr<ZTDesktopConfigurationModel> m_desktops;
    std::unique_ptr<ZTDesktopConfigurationLoader> m_loader;
    std::unique_ptr<MetadataDefinitionsStore> m_definitionsStore;
    ZTCustomerConfiguration m_customerConfiguration;
    ZTFontAvailabilityModel m_fonts;
    app_test::RecordingApplication m_application;
    app_test::TestRegistry m_registry;
    // Taken from the program's own factory, so the drawer tests run on the entries the application
    // really declares.
    ZTLaunchers m_launchers = ZTWidgetFactory::launchers();
    ZTLocaleModel m_locale;
    // As the last member it is destroyed first, while the plain members whose addresses it holds,
    // such as the registry, still exist.
    ZTProvider m_scope;
};

// Who sees which header control. The controls are made once: a change of the user shows or
// hides them in place, and a scaffold made for that state shows the same.
TEST_F(DefaultScaffoldTest, HeaderControlsFollowTheUserInPlace)
{
    struct Row
    {
        const char *name;
        qint64 customer;
        // Empty when the user acts for their own customer.
        std::optional<qint64> actingFor;
        QList<Action> shown;
    };
    // What is left when nobody is signed in or the customer in force is inactive.
    const QList<Action> always{Action::emptyBox, Action::logout, Action::localePicker};
    const QList<Action> withUser{Action::emptyBox, Action::userInfo, Action::logout,
                                 Action::localePicker};
    const QList<Action> all{Action::emptyBox, Action::customerPicker, Action::userInfo,
                            Action::logout, Action::localePicker};
    // The rows run in order over one scaffold, so each also tests the change from the row before.
    // The last returns to the first row's state, where the user information must reappear after
    // two rows without it and the customer picker must stay hidden.
    const Row rows[] = {
        {"a user of a customer without an edition", kPlainCustomerId, std::nullopt, withUser},
        {"a root user", kRootCustomerId, std::nullopt, all},
        {"a root user acting for another customer keeps the user information", kRootCustomerId,
         kPlainCustomerId, all},
        {"a root user acting for an inactive customer", kRootCustomerId, kInactiveCustomerId,
         always},
        {"a user of an inactive customer", kInactiveCustomerId, std::nullopt, always},
        {"back to a plain user", kPlainCustomerId, std::nullopt, withUser},
    };

    testing::ScopeWindow window(m_scope);
    const ZTDefaultScaffold &scaffold = *window.place<ZTDefaultScaffold>(
        testing::contextAt(&window), QStringLiteral("zt-wendrik-scaffold"));
    EXPECT_EQ(scaffold.key(), std::optional<QString>(QStringLiteral("zt-wendrik-scaffold")));
    EXPECT_EQ(scaffold.shownActions(), always) << "nobody signed in yet";
    // Collected before anyone signs in, so comparing addresses later proves that a sign-in does
    // not rebuild a control.
    QList<QWidget *> controls;
    // The index is cast straight to the enum, so its values must run from 0 to kActionCount - 1
    // without gaps.
    for (int i = 0; i < ZTDefaultScaffold::kActionCount; ++i)
        controls << scaffold.action(Action(i));

    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        become(row.customer, {}, row.actingFor);
        EXPECT_EQ(scaffold.shownActions(), row.shown);
        for (int i = 0; i < ZTDefaultScaffold::kActionCount; ++i) {
            EXPECT_EQ(scaffold.action(Action(i)), controls[i]) << "made once";
            // A control may have no divider, and then there is nothing to compare.
            if (QWidget *divider = scaffold.dividerBefore(Action(i))) {
                // isHidden reads the widget's own flag and also works in a window that is not on
                // screen, where isVisible would be false for every control.
                EXPECT_EQ(divider->isHidden(), controls[i]->isHidden()) << "with its control";
            }
        }
        // This scaffold is built with the user already signed in, while the first one was updated
        // in place. Comparing both catches a state that only one of the two paths sets. The
        // missing key must make no difference to the actions.
        testing::ScopeWindow freshWindow(m_scope);
        const ZTDefaultScaffold &fresh =
            *freshWindow.place<ZTDefaultScaffold>(testing::contextAt(&freshWindow), std::nullopt);
        EXPECT_EQ(fresh.shownActions(), row.shown);
    }
}

// Left to right with a divider before each visible control, the last one at the bar's end; a
// hidden control takes its divider with it.
TEST_F(DefaultScaffoldTest, ActionsStandInOrderWithADividerBeforeEach)
{
    // The root user has the customer picker and the plain user does not, so the second pass shows
    // that a hidden control leaves no gap.
    for (const qint64 customer : {kRootCustomerId, kPlainCustomerId}) {
        SCOPED_TRACE(customer);
        become(customer, {1});
        testing::ScopeWindow window(m_scope);
        ZTDefaultScaffold &scaffold =
            *window.place<ZTDefaultScaffold>(testing::contextAt(&window), std::nullopt);
        window.resize(1280, 400);
        window.show();
        // Layouts are applied through posted events, so positions can be read only after these
        // have run.
        QCoreApplication::processEvents();
        ZTAppBar *bar = scaffold.appBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->height(), ZTDefaultScaffold::kAppBarHeight);
        EXPECT_EQ(bar->mapTo(&scaffold, QPoint(0, 0)), QPoint(0, 0));
        // Holds the last pixel column of the control before. A control without a divider just sets
        // it, without a check of its own left edge.
        int x = -1;
        for (const Action action : scaffold.shownActions()) {
            QWidget *control = scaffold.action(action);
            // Mapped to the bar because a control's own position is relative to its direct parent,
            // which need not be the bar.
            const QRect place(control->mapTo(bar, QPoint(0, 0)), control->size());
            if (QWidget *divider = scaffold.dividerBefore(action)) {
                const QRect line(divider->mapTo(bar, QPoint(0, 0)), divider->size());
                EXPECT_EQ(line.width(), ZTVerticalDivider::kWidth);
                // QRect::right() is left + width - 1, so a control at 100 that is 40 wide ends at
                // 139 and the next divider must start at 140. The same step of one leads from the
                // divider to its control.
                EXPECT_EQ(line.left(), x + 1) << "right after the control before it";
                EXPECT_EQ(place.left(), line.right() + 1);
            }
            EXPECT_GE(place.top(), 0);
            EXPECT_LE(place.bottom(), bar->height() - 1) << "inside the bar";
            x = place.right();
        }
        // Columns count from 0, so in a bar 1280 wide the last control ends at 1279.
        EXPECT_EQ(x, bar->width() - 1) << "the actions end at the bar's right edge";
        const auto *heading = dynamic_cast<ZTHeading *>(bar->title());
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->shownText(), ZTDefaultScaffold::kTitle);
    }
}

// The scaffold needs no more than the user-info model to show its header: without the
// services of a configuration load it loads nothing and says so.
TEST_F(DefaultScaffoldTest, WithoutTheLoadsServicesNothingIsLoaded)
{
    become(kPlainCustomerId);
    // Holds only the user-info model and the locale model. The loader and the other services stay
    // in the fixture's own scope, where this scaffold does not look.
    ZTProvider bare;
    bare.provideExternal<ZTUserInfoModel>(m_model.get());
    bare.provideExternal<ZTLocaleModel>(&m_locale);
    // Capturing has to start before the scaffold is built, since the warning is expected by the
    // time it is placed.
    testing::CapturedLog log(QStringLiteral("ZTDefaultScaffoldModel"));
    {
        testing::ScopeWindow window(bare);
        const ZTDefaultScaffold &scaffold =
            *window.place<ZTDefaultScaffold>(testing::contextAt(&window), std::nullopt);
        EXPECT_TRUE(scaffold.model().controller().shouldRenderUserInfo());
        // One warning for the whole load, not one for each service that is absent.
        EXPECT_EQ(log.messages(QStringLiteral("ZTDefaultScaffoldModel"), Level::WARNING).size(), 1);
        EXPECT_TRUE(m_desktops->currentName().isEmpty()) << "the configuration model untouched";
    }
}

// The drawer offers the Files application to administrators, developers and managers; its
// menu icon opens it only while it has an entry, and an entry launches with a fresh id.
TEST_F(DefaultScaffoldTest, TheDrawerOffersTheFilesApplicationToItsGroups)
{
    // Declared before the window, whose scope keeps its address, so that it is destroyed after it.
    ZTUuidFactory uuids;
    testing::ScopeWindow window(m_scope);
    // Goes into the window's own scope, so the fixture's scope keeps no pointer to a local of this
    // test.
    window.scope().provideExternal<IUuidFactory>(&uuids);
    ZTDefaultScaffold &scaffold =
        *window.place<ZTDefaultScaffold>(testing::contextAt(&window), std::nullopt);
    EXPECT_TRUE(scaffold.drawerEntryTags().isEmpty()) << "nobody signed in";
    EXPECT_TRUE(scaffold.menuIcon()->isDisabledButton());

    become(kPlainCustomerId, {1}); // a manager
    EXPECT_EQ(scaffold.drawerEntryTags(), QStringList{ZTComponentTags::fileSystemApp});
    EXPECT_FALSE(scaffold.menuIcon()->isDisabledButton());
    ASSERT_NE(scaffold.drawerMenu(), nullptr);

    // Declared ahead of the subscription, whose listener appends to it, and so outlives it.
    QList<ZTApplicationStartEvent> starts;
    const ZTEventBusSubscription started = m_bus.listen<ZTApplicationStartEvent>(
        &window, [&starts](const ZTApplicationStartEvent &e) { starts.append(e); });
    ZTApplicationInfo entry;
    entry.componentTag = ZTComponentTags::fileSystemApp;
    // The same info is started twice to show that each start gets an id of its own.
    scaffold.doStartApplication(entry);
    scaffold.doStartApplication(entry);
    scaffold.doStartApplication(ZTApplicationInfo{}); // a blank tag starts nothing
    ASSERT_TRUE(waitUntil([&] { return starts.size() == 2; }));
    // Equal ids would make two running copies of one application impossible to tell apart.
    EXPECT_NE(starts[0].info.componentId, starts[1].info.componentId);
    EXPECT_EQ(starts[0].info.componentTag, ZTComponentTags::fileSystemApp);
    EXPECT_TRUE(entry.componentId.isEmpty()) << "the info handed in is not changed";

    // Same customer and same scaffold, only the group is gone, so the drawer has to empty itself
    // in place and disable its icon again.
    become(kPlainCustomerId, {}); // no group: nothing to offer
    EXPECT_TRUE(scaffold.drawerEntryTags().isEmpty());
    EXPECT_TRUE(scaffold.menuIcon()->isDisabledButton());
}

// A root user's drawer leads with Management once an administration application exists:
// tapping it opens its sub-menu column and starts nothing, tapping it again closes it; a
// sub-entry launches its application with a fresh id.
TEST_F(DefaultScaffoldTest, ManagementOpensItsSubMenuAndItsEntriesLaunch)
{
    // Registered before the scaffold is built; these three make up the sub-menu expected below.
    for (const QString &tag : {ZTComponentTags::userGroupsApp, ZTComponentTags::userSettingsApp,
                               ZTComponentTags::importDefinitionsApp})
        m_registry.registerComponent(tag,
                                     [](const ZTComponentContext &, const std::optional<QString> &,
                                        const std::optional<JsonMap> &,
                                        QWidget *parent) { return new QWidget(parent); });
    ZTUuidFactory uuids;
    ZTScaffoldModel shell; // as the program's shell provides it: the menu draws its rows for it
    testing::ScopeWindow window(m_scope);
    window.scope().provideExternal<IUuidFactory>(&uuids);
    window.scope().provideExternal<ZTScaffoldModel>(&shell);
    ZTDefaultScaffold &scaffold =
        *window.place<ZTDefaultScaffold>(testing::contextAt(&window), std::nullopt);
    become(kPlainCustomerId, {1}); // a manager, no root user
    // Management has no application of its own and is listed with an empty tag, so looking for an
    // empty string tells whether it is offered.
    EXPECT_FALSE(scaffold.drawerEntryTags().contains(QString()));

    // No groups are given, so the entry depends on the customer and not on a group.
    become(kRootCustomerId);
    ASSERT_FALSE(scaffold.drawerEntryTags().isEmpty());
    EXPECT_EQ(scaffold.drawerEntryTags().first(), QString()) << "Management opens nothing itself";
    ZTDrawerMenu *menu = scaffold.drawerMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->rows().isEmpty());
    QList<ZTApplicationStartEvent> starts;
    const ZTEventBusSubscription started = m_bus.listen<ZTApplicationStartEvent>(
        &window, [&starts](const ZTApplicationStartEvent &e) { starts.append(e); });

    // The first row is Management, matching the first entry tag checked above. The rows are
    // fetched again for each click, so no row pointer is held across a change of the menu.
    QTest::mouseClick(menu->rows().first(), Qt::LeftButton);
    // The open index is 0 for the first row and -1 when no sub-menu is open. Both conditions are
    // waited for, since the sub-rows need not be there right after the click.
    ASSERT_TRUE(waitUntil([&] { return menu->openIndex() == 0 && menu->subRows().size() == 3; }));
    QTest::mouseClick(menu->rows().first(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return menu->openIndex() == -1; }));

    // Opened once more because the sub-entry can be clicked only while its column is open, which
    // also shows that the toggle works repeatedly.
    QTest::mouseClick(menu->rows().first(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return menu->subRows().size() == 3; }));
    QTest::mouseClick(menu->subRows()[1], Qt::LeftButton);
    // Exactly one start also proves that the three clicks on Management sent none; any extra start
    // would keep the count from being one.
    ASSERT_TRUE(waitUntil([&] { return starts.size() == 1; }));
    EXPECT_EQ(starts[0].info.componentTag, ZTComponentTags::userSettingsApp);
    EXPECT_FALSE(starts[0].info.componentId.isEmpty());
}

// The name line and the group line of the user information, as the model changes.
TEST_F(DefaultScaffoldTest, UserInfoShowsTheNameAndTheGroupsOfTheModel)
{
    struct Row
    {
        const char *name;
        QList<qint64> groups; // manager 1, admin 2, inactive campaign 3, dev 4
        // Empty when the group line should be hidden.
        QString line;
        // Empty when the line already says everything and no message should be set.
        QString tooltip;
    };
    // With groups 1 and 3 only the active one counts, so the line is plain MANAGER without dots or
    // tooltip. With 1, 2 and 4 three names remain: the line shows the first followed by dots, and
    // the tooltip lists them in order.
    const Row rows[] = {
        {"no group: no group line", {}, QString(), QString()},
        {"one group, no tooltip", {1}, QStringLiteral("MANAGER"), QString()},
        {"an inactive group does not count", {1, 3}, QStringLiteral("MANAGER"), QString()},
        {"more groups: the first, and all in the tooltip",
         {1, 2, 4},
         QStringLiteral("MANAGER, ..."),
         QStringLiteral("MANAGER, ADMIN, DEV")},
    };
    testing::ScopeWindow window(m_scope);
    ZTUserInfo &info = *window.place<ZTUserInfo>(testing::contextAt(&window));
    EXPECT_EQ(info.nameLabel()->shownText(), QStringLiteral("--")) << "signed out";
    EXPECT_TRUE(info.groupsTooltip()->isHidden());
    // Kept from the signed-out state, so the comparison in each row shows that the label survives
    // every change of user.
    const ZTLabel *nameLabel = info.nameLabel();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        become(kPlainCustomerId, row.groups);
        EXPECT_EQ(info.nameLabel(), nameLabel) << "updated in place";
        EXPECT_EQ(info.nameLabel()->shownText(), QStringLiteral("ann"));
        EXPECT_EQ(info.groupsTooltip()->isHidden(), row.line.isEmpty());
        if (!row.line.isEmpty()) {
            EXPECT_EQ(info.groupsLabel()->shownText(), row.line);
        }
        EXPECT_EQ(info.groupsTooltip()->hasMessage(), !row.tooltip.isEmpty());
        if (!row.tooltip.isEmpty()) {
            // The text is read from the popup, so it has to be shown first. It is hidden again so
            // that the next row does not start with an open one.
            info.groupsTooltip()->showPopup();
            ASSERT_NE(info.groupsTooltip()->popup(), nullptr);
            EXPECT_EQ(info.groupsTooltip()->popup()->text(), row.tooltip);
            info.groupsTooltip()->hidePopup();
        }
    }

    // A root user's debug groups come first and show at once.
    become(kRootCustomerId, {1});
    // The name is given in lower case and shown in capitals. It goes before the user's own
    // MANAGER, so the two groups give DEV followed by dots.
    m_model->setDebugUserGroups({QStringLiteral("dev")});
    drainMicrotasks();
    EXPECT_EQ(info.groupsLabel()->shownText(), QStringLiteral("DEV, ..."));
    // The full text is computed directly from the model's list, without opening a popup.
    EXPECT_EQ(ZTUserInfo::groupsTooltipText(m_model->prettyUserGroups()),
              QStringLiteral("DEV, MANAGER"));
}

// The group line is small italics, also after a language change has made its text anew; under
// a bar that names its text colour both lines take it.
TEST_F(DefaultScaffoldTest, UserInfoLinesTakeTheirStyleAndTheBarsColour)
{
    become(kPlainCustomerId, {1});
    testing::ScopeWindow bar(m_scope);
    // One step off pure white in the blue channel, so a palette that merely happens to be white
    // cannot pass for the inherited colour.
    const QColor barText = QColor::fromRgb(0xFF, 0xFF, 0xFE);
    // Set before the user information is created under this window, so the colour is there when
    // the lines are first styled.
    bar.setProperty(kInheritedTextColor, barText);
    // The window is the parent and deletes it, so the raw pointer needs no clean-up.
    auto *info = new ZTUserInfo(testing::contextAt(&bar), &bar);
    bar.show();
    // The font and palette are read from the text widget inside the label. It is searched for in
    // each pass because a language change replaces it, and a kept pointer would dangle.
    const auto textOf = [](const ZTLabel *label) { return label->findChild<ZTTextLabel *>(); };
    for (const bool afterLanguageChange : {false, true}) {
        SCOPED_TRACE(afterLanguageChange);
        if (afterLanguageChange) {
            QEvent change(QEvent::LanguageChange);
            // sendEvent delivers before it returns, so the result can be checked at once and the
            // event may live on the stack.
            QApplication::sendEvent(info, &change);
        }
        ZTTextLabel *groups = textOf(info->groupsLabel());
        ZTTextLabel *name = textOf(info->nameLabel());
        ASSERT_TRUE(groups && name);
        EXPECT_TRUE(groups->font().italic());
        EXPECT_EQ(groups->font().pixelSize(), ZTUserInfo::kGroupsFontSize);
        EXPECT_FALSE(name->font().italic());
        EXPECT_EQ(name->palette().color(QPalette::WindowText), barText);
        EXPECT_EQ(groups->palette().color(QPalette::WindowText), barText);
    }
}

// The registry's rows make the real components; the container's close button says what it
// does in the language shown.
TEST_F(DefaultScaffoldTest, RegistryRowsAndTheContainersCloseTooltip)
{
    namespace Tags = ZTComponentTags;
    // The program's own factory, in place of the fixture's test registry, so this covers the real
    // rows.
    const ZTWidgetFactory registry;
    testing::ScopeWindow window(m_scope);
    // The widget has both a parent and a unique_ptr. That works because the pointer is declared
    // after the window and so goes first, and a deleted widget removes itself from its parent.
    std::unique_ptr<QWidget> scaffold(
        registry.create(Tags::defaultScaffold, testing::contextAt(&window),
                        QStringLiteral("zt-x-scaffold"), std::nullopt, &window));
    EXPECT_EQ(scaffold->parentWidget(), &window) << "built where it is placed";
    ASSERT_NE(qobject_cast<ZTDefaultScaffold *>(scaffold.get()), nullptr);
    EXPECT_EQ(qobject_cast<ZTDefaultScaffold *>(scaffold.get())->key(),
              std::optional<QString>(QStringLiteral("zt-x-scaffold")));
    std::unique_ptr<QWidget> info(registry.create(Tags::userInfo, testing::contextAt(&window),
                                                  std::nullopt, std::nullopt, &window));
    EXPECT_NE(qobject_cast<ZTUserInfo *>(info.get()), nullptr);

    // A default-constructed QLocale is the current default. It is kept because setDefault applies
    // to the whole process and would carry over into later tests.
    const QLocale before;
    const struct
    {
        const char *locale;
        QString tooltip;
    } languages[] = {
        {"en_US", QStringLiteral("Close active application")},
        {"nl_NL", QStringLiteral("Sluit de actieve applicatie")},
    };
    for (const auto &language : languages) {
        SCOPED_TRACE(language.locale);
        // Set before the container is created, and each pass creates a new one, so no text from
        // the other language can remain.
        QLocale::setDefault(QLocale(QString::fromLatin1(language.locale)));
        // Created without a parent, so here the unique_ptr is the only owner.
        std::unique_ptr<QWidget> built(
            registry.create(Tags::defaultTabbedApplicationContainer, testing::contextAt(&window)));
        auto *container = qobject_cast<ZTTabbedApplicationContainer *>(built.get());
        ASSERT_NE(container, nullptr);
        // The tooltip wraps the close button, so it is reached as the button's parent; the cast
        // gives null if something else stands between them.
        auto *tooltip = dynamic_cast<ZTTooltip *>(container->closeButton()->parentWidget());
        ASSERT_NE(tooltip, nullptr);
        tooltip->showPopup();
        ASSERT_NE(tooltip->popup(), nullptr);
        EXPECT_EQ(tooltip->popup()->text(), language.tooltip);
    }
    QLocale::setDefault(before);
}

} // namespace
} // namespace zt::user_info_test
