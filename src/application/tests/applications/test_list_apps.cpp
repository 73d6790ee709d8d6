// The administration lists' screen over the demo tenant, signed in as anna (Porvelt's
// administrator): the toolbar and drawer by the state's gates, the stored view settings reaching
// the controls, the slideout's lifecycle, a language change that loads nothing and the user
// settings' picker.
#include "file_system_app_window.h"
#include "zt_context_at.h"

#include "application/applications/admin/zt_list_app_body.h"
#include "application/applications/admin/zt_list_app_drawer_panel.h"
#include "application/applications/admin/zt_list_app_toolbar.h"
#include "application/applications/admin/zt_list_apps.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_applications_store.h"
#include "core/mixins/zt_cookie_settings.h"
#include "core/stores/customers_store.h"
#include "core/stores/import_definitions_store.h"
#include "core/stores/user_settings_store.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/pickers/zt_user_picker.h"
#include "widgets/record_selection/zt_view_type_selector.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QLabel>
#include <QSignalSpy>

namespace zt {
namespace test_list_apps {

using Entry = ZTListAppEntry;

const QString kListId = QStringLiteral("list-app-1");
constexpr qint64 kAnna = 702;
constexpr qint64 kBas = 703;
constexpr qint64 kAdminGroup = 201;
constexpr qint64 kManagerGroup = 202;
constexpr qint64 kFilialenImport = 2740;
constexpr qint64 kLogoDefinition = 307;       // "customer_logo"
constexpr qint64 kBackgroundDefinition = 308; // "customer_background"

class ListAppsTest : public FileSystemAppWindowTest
{
protected:
    void SetUp() override
    {
        FileSystemAppWindowTest::SetUp();
        signInAsAnna();
        m_imports = std::make_unique<ImportDefinitionsStore>(*m_client, m_bus, *m_model);
        m_apps = std::make_unique<ZTApplicationsStoreImpl>(m_bus);
        // The new store takes the signed-in user's customer.
        m_bus.fire(UserInfoModelEvent{m_model.get()});
        drainMicrotasks();
        provideWindowWorld();
        m_root.provideExternal<UserGroupsStore>(m_groups.get());
        m_root.provideExternal<ImportDefinitionsStore>(m_imports.get());
        m_root.provideExternal<ZTApplicationsStore>(m_apps.get());
        m_root.provideExternal<CustomersStore>(m_customers.get());
    }

    void TearDown() override
    {
        m_window.reset();
        drainMicrotasks();
        m_apps.reset();
        m_imports.reset();
        FileSystemAppWindowTest::TearDown();
    }

    // The list application of that tag in a new window, once its settings are loaded and its
    // list shows records.
    ZTListApp &open(const QString &tag)
    {
        m_window = std::make_unique<testing::ScopeWindow>(m_root);
        ZTApplicationInfo info;
        info.componentId = kListId;
        info.componentTag = tag;
        QWidget *made = nullptr;
        if (tag == ZTComponentTags::userGroupsApp)
            made = ZTUserGroupsApp::create(testing::contextAt(m_window.get()), kListId,
                                           info.toMap(), m_window.get());
        else if (tag == ZTComponentTags::userSettingsApp)
            made = ZTUserSettingsApp::create(testing::contextAt(m_window.get()), kListId,
                                             info.toMap(), m_window.get());
        else if (tag == ZTComponentTags::customersApp)
            made = ZTCustomersApp::create(testing::contextAt(m_window.get()), kListId, info.toMap(),
                                          m_window.get());
        else if (tag == ZTComponentTags::metadataDefinitionsApp)
            made = ZTMetadataDefinitionsApp::create(testing::contextAt(m_window.get()), kListId,
                                                    info.toMap(), m_window.get());
        else
            made = ZTImportDefinitionsApp::create(testing::contextAt(m_window.get()), kListId,
                                                  info.toMap(), m_window.get());
        auto *app = static_cast<ZTListApp *>(made);
        m_window->adopt(app);
        m_window->resize(1200, 700);
        m_window->show();
        EXPECT_TRUE(waitUntil(
            [app] {
                return app->state().settingsLoaded() && app->list() &&
                       app->list()->bodyShown() == u"records";
            },
            20'000))
            << "shows: " << (app->list() ? app->list()->bodyShown().toStdString() : "no list")
            << ", held: " << (app->state().records() ? app->state().records()->length() : -1);
        drainMicrotasks();
        return *app;
    }

    static bool selects(ZTListApp &app, const QList<qint64> &ids)
    {
        app.state().ON_SelectionChanged(ids);
        return waitUntil([&] { return app.state().selectedRecordIds() == ids; });
    }

    // The settings the tab reads at its start, stored before it opens.
    void storeSettings(const QString &tag, const QByteArray &json)
    {
        const QString name = tag + u"-Porvelt-" + ZTCookieSettings::clientTag();
        runTask(m_application->setCookie(name, QString::fromUtf8(json)));
    }

    std::unique_ptr<ImportDefinitionsStore> m_imports;
    std::unique_ptr<ZTApplicationsStoreImpl> m_apps;
};

// The drawer offers what the gates let through, in menu order, for each list and selection;
// the edit button counts the selection.
TEST_F(ListAppsTest, TheDrawerFollowsTheGatesOfEachList)
{
    struct Case
    {
        QString tag;
        QList<qint64> selected;
        QList<Entry> entries;
    };
    const QList<Case> cases{
        {ZTComponentTags::userGroupsApp, {}, {Entry::add}},
        {ZTComponentTags::userGroupsApp,
         {kAdminGroup},
         {Entry::edit, Entry::add, Entry::duplicate, Entry::metadata, Entry::jsonExport}},
        {ZTComponentTags::userGroupsApp,
         {kAdminGroup, kManagerGroup},
         {Entry::edit, Entry::add, Entry::metadata, Entry::jsonExport}},
        {ZTComponentTags::importDefinitionsApp,
         {kFilialenImport},
         {Entry::edit, Entry::add, Entry::duplicate, Entry::jsonExport}},
        // Another customer's administrator neither adds nor copies tenants.
        {ZTComponentTags::customersApp,
         {kPorvelt},
         {Entry::edit, Entry::metadata, Entry::jsonExport}},
        {ZTComponentTags::metadataDefinitionsApp, {}, {Entry::add}},
        {ZTComponentTags::metadataDefinitionsApp,
         {kLogoDefinition},
         {Entry::edit, Entry::add, Entry::duplicate, Entry::users, Entry::userGroups,
          Entry::jsonExport}},
        {ZTComponentTags::metadataDefinitionsApp,
         {kLogoDefinition, kBackgroundDefinition},
         {Entry::edit, Entry::add, Entry::users, Entry::userGroups, Entry::jsonExport}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag.toStdString() + " with " + std::to_string(c.selected.size()));
        ZTListApp &app = open(c.tag);
        if (!c.selected.isEmpty())
            ASSERT_TRUE(selects(app, c.selected));
        EXPECT_EQ(app.drawer().entries(), c.entries);
        EXPECT_NE(app.drawerMenu(), nullptr);
        EXPECT_EQ(app.editFab()->isVisibleTo(&app), !c.selected.isEmpty());
    }
}

// Stored settings reach the controls once loaded: no selection buttons without multiple select,
// the tile view, a green filter button for a valid first row, the stored fields in the list.
TEST_F(ListAppsTest, StoredSettingsReachTheToolbarAndTheList)
{
    storeSettings(ZTComponentTags::userGroupsApp,
                  R"({"showInactive":false,"multipleSelect":false,"viewtype":"tile",)"
                  R"("fields":["name","version"],"filters":"[{\"field\":\"name\",)"
                  R"(\"condition\":\"contains\",\"value\":\"a\",\"id\":\"f1\"}]"})");
    ZTListApp &app = open(ZTComponentTags::userGroupsApp);
    const ZTRecordListParams &shown = app.list()->params();
    EXPECT_EQ(shown.viewType, ViewType::tile);
    EXPECT_FALSE(shown.multipleSelect);
    EXPECT_FALSE(shown.showInactive);
    EXPECT_EQ(shown.fields, (QStringList{u"name"_qs, u"version"_qs}));
    EXPECT_EQ(shown.pageSize, ZTListAppBody::kPageSize);
    ZTListAppToolbar *toolbar = app.body().toolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->selector(), nullptr);
    EXPECT_EQ(toolbar->userPicker(), nullptr);
    ASSERT_NE(toolbar->filterButton(), nullptr);
    EXPECT_EQ(toolbar->filterButton()->effectiveColor(),
              QColor::fromRgba(ZTListAppToolbar::kActiveFilterColor));
    ASSERT_NE(toolbar->viewTypeSelector(), nullptr);
    EXPECT_NE(toolbar->options(), nullptr);

    // Multiple select again: the bar is made anew with the selection buttons.
    app.state().ON_OptionToggled(ZTListAppOption::multipleSelect);
    ASSERT_TRUE(waitUntil([&] { return app.list()->params().multipleSelect; }));
    EXPECT_NE(app.body().toolbar()->selector(), nullptr);
}

// The slideout is this tab's own child: its start shows it, its stop closes the open area; a
// stopped child of another tab changes nothing.
TEST_F(ListAppsTest, AStoppedChildOfThisTabClosesTheSlideout)
{
    ZTListApp &app = open(ZTComponentTags::userGroupsApp);
    ZTApplicationInfo tabInfo;
    tabInfo.componentId = kListId;
    tabInfo.componentTag = ZTComponentTags::userGroupsApp;
    const auto tab = std::make_shared<ZTTabbedApplication>(kListId, tabInfo);
    m_apps->add(tab);
    ZTApplicationInfo child;
    child.componentId = u"child-1"_qs;
    child.parentId = kListId;
    m_apps->attachChild(m_apps->fetch(kListId), child);
    QLabel editor(u"editor"_qs);
    m_apps->fetch(kListId)->info.childApp->componentRef = &editor;

    m_bus.fire(ZTApplicationStartedEvent{kListId, tabInfo});
    ASSERT_TRUE(waitUntil([&] { return app.state().slideoutOpen(); }));
    EXPECT_EQ(app.slideoutComponent(), &editor);
    EXPECT_FALSE(app.editFab()->isVisibleTo(&app)) << "no edit button beside a slideout";

    ZTApplicationInfo stranger = child;
    stranger.parentId = u"another-tab"_qs;
    m_bus.fire(ZTApplicationStoppedEvent{stranger});
    drainMicrotasks();
    EXPECT_TRUE(app.scaffold()->isSlideoutOpen());

    m_bus.fire(ZTApplicationStoppedEvent{child});
    ASSERT_TRUE(waitUntil([&] { return !app.state().slideoutOpen(); }));
    EXPECT_FALSE(app.scaffold()->isSlideoutOpen());
}

// A language change retranslates: the caption and the drawer's header follow, while the list
// stays the same widget, the settings are not read again and nothing is asked of the server.
TEST_F(ListAppsTest, ALanguageChangeRetranslatesAndLoadsNothing)
{
    ZTListApp &app = open(ZTComponentTags::importDefinitionsApp);
    EXPECT_EQ(app.caption(&app)(), u"Import definitions"_qs);
    const QPointer<ZTRecordListWidget> list = app.list();
    QSignalSpy reloads(&app.state(), &ZTListAppState::settingsChanged);
    m_server.clearRequests();
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&app, &change);
    drainMicrotasks();
    EXPECT_EQ(app.caption(&app)(), u"Import definities"_qs);
    const auto labels = app.drawerMenu()->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel *label) {
        return label->text() == u"Import definities";
    }));
    EXPECT_EQ(app.list(), list.data());
    EXPECT_TRUE(app.state().settingsLoaded());
    EXPECT_EQ(reloads.count(), 0);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// The user settings list anna's own settings with her in the picker; choosing bas lists his in
// a list made anew for him.
TEST_F(ListAppsTest, TheUserSettingsPickerListsTheChosenUsersSettings)
{
    ZTListApp &app = open(ZTComponentTags::userSettingsApp);
    EXPECT_EQ(app.state().selectedUserId(), kAnna);
    ZTUserPicker *picker = app.body().toolbar()->userPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitUntil([&] { return picker->selectedUserId() == kAnna; }));
    const QPointer<ZTRecordListWidget> annas = app.list();
    ASSERT_TRUE(waitUntil([&] { return !annas->filteredIds().isEmpty(); }));

    picker->choose(kBas);
    ASSERT_TRUE(waitUntil([&] {
        return app.state().selectedUserId() == kBas && app.body().listedUser() == kBas &&
               app.list() != annas.data();
    }));
    const UserSettingsStore *own = app.state().ownUserSettings();
    ASSERT_NE(own, nullptr);
    ZTRecordListWidget *bass = app.list();
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(bass->filteredIds().begin(), bass->filteredIds().end(),
                           [own](qint64 id) {
                               const auto record = own->findById(id);
                               return record && record->userId == kBas;
                           });
    }));
    EXPECT_NE(app.body().toolbar()->userPicker(), nullptr);
}

} // namespace test_list_apps
} // namespace zt
