// The users list's screen over the demo tenant, signed in as anna (Porvelt's administrator): the
// user-template dialog's answers, the group filter after the filter button, the "Last login"
// cell and the drawer's sub-menus.
#include "file_system_app_window.h"
#include "zt_context_at.h"

#include "application/applications/admin/dialogs/zt_user_from_template_dialog.h"
#include "application/applications/admin/zt_list_app_body.h"
#include "application/applications/admin/zt_list_app_drawer_panel.h"
#include "application/applications/admin/zt_list_app_toolbar.h"
#include "application/applications/admin/zt_users_app.h"
#include "core/apps/zt_applications_store.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/pickers/zt_boolean_operation_selector.h"
#include "widgets/pickers/zt_record_id_fields.h"

namespace zt {
namespace test_users_app {

// Drives the users list along two paths: the template dialog is built and answered on its own,
// while the list application is opened in a scope window over the stores the fixture provides. The
// windowed tests share one opening step that returns only after the records are awaited, so they
// can read the list, its filter state and the drawer items directly. Changes go in through the
// state's handlers or the selector widgets, and their effect on the list is awaited before it is
// compared. The stores must outlive the window, which fixes the teardown order.
const QString kListId = QStringLiteral("users-app-1");
constexpr qint64 kCampaign = 204;

// Sets only the name; the dialog tests give their templates nothing else.
RecordPtr<CorvaneUser> named(const QString &name)
{
    auto user = std::make_shared<CorvaneUser>();
    user->name = name;
    return user;
}

// An option without a label function gives an empty string, so positions in the result still match
// the options.
QStringList labelsOf(const ZTDropdown &dropdown)
{
    QStringList labels;
    for (const ZTDropdownOption &option : dropdown.options().options)
        labels.append(option.label ? option.label() : QString());
    return labels;
}

class UsersAppTest : public FileSystemAppWindowTest
{
protected:
    void SetUp() override
    {
        FileSystemAppWindowTest::SetUp();
        signInAsAnna();
        // The store is built on the base fixture's bus and handed on as a raw pointer, so this
        // fixture keeps the ownership.
        m_apps = std::make_unique<ZTApplicationsStoreImpl>(m_bus);
        provideWindowWorld();
        m_root.provideExternal<UserGroupsStore>(m_groups.get());
        m_root.provideExternal<ZTApplicationsStore>(m_apps.get());
    }
    void TearDown() override
    {
        // The reverse of the set-up: the window and the application in it go first, then queued
        // work runs while the store still exists, then the store goes, and last the base with the
        // bus it was built on.
        m_window.reset();
        drainMicrotasks();
        m_apps.reset();
        FileSystemAppWindowTest::TearDown();
    }

    // The wait is an EXPECT because ASSERT cannot be used in a function that returns a value;
    // after a timeout the failure is recorded and the test still gets the application.
    ZTUsersApp &open()
    {
        m_window = std::make_unique<testing::ScopeWindow>(m_root);
        ZTApplicationInfo info;
        info.componentId = kListId;
        info.componentTag = ZTComponentTags::usersApp;
        auto *app = static_cast<ZTUsersApp *>(ZTUsersApp::create(
            testing::contextAt(m_window.get()), kListId, info.toMap(), m_window.get()));
        m_window->adopt(app);
        m_window->resize(1280, 700);
        m_window->show();
        EXPECT_TRUE(waitUntil(
            [app] {
                return app->state().settingsLoaded() && app->list() &&
                       app->list()->bodyShown() == u"records" &&
                       app->list()->unfilteredIds().size() > 20;
            },
            20'000));
        return *app;
    }

    std::unique_ptr<ZTApplicationsStoreImpl> m_apps;
};

} // namespace test_users_app

using namespace test_users_app;

// The dialog answers "*" untouched, a template's full name once chosen, nothing on Cancel; it
// offers "None" and then each template by its name after the "*", in the order given.
TEST(UserFromTemplateDialog, AnswersTheChosenTemplate)
{
    // An empty `choose` leaves the dropdown untouched; an empty `answer` is the result expected
    // from Cancel.
    struct Case
    {
        const char *what;
        std::optional<QString> choose;
        bool cancel;
        std::optional<QString> answer;
    };
    const Case cases[] = {
        {"untouched Apply", std::nullopt, false, u"*"_qs},
        {"a template", u"* Winkel"_qs, false, u"* Winkel"_qs},
        {"None again", u"*"_qs, false, u"*"_qs},
        {"Cancel", u"*Winkel"_qs, true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZTUserFromTemplateDialog dialog({named(u"*Winkel"_qs), named(u"* Winkel"_qs)});
        // Both names shorten to the same label, with the star and any space after it dropped, so
        // only the full name in the answer tells them apart.
        EXPECT_EQ(labelsOf(*dialog.dropdown()).mid(1), (QStringList{u"Winkel"_qs, u"Winkel"_qs}));
        // The outer optional tells whether an answer came, the inner one is the answer. Cancel
        // therefore gives a filled outer with an empty inner, which a single optional could not
        // tell from still waiting.
        std::optional<std::optional<QString>> answered;
        dialog.answer().onAnswer([&](const std::optional<QString> &a) { answered = a; });
        if (c.choose)
            dialog.select(*c.choose);
        if (c.cancel)
            dialog.cancel();
        else
            dialog.close();
        ASSERT_TRUE(waitUntil([&] { return answered.has_value(); }));
        EXPECT_EQ(*answered, c.answer);
    }
}

// "None" in the language of the moment.
TEST(UserFromTemplateDialog, NoneInBothLanguages)
{
    // The default locale is process-wide, so it is kept here and put back after the loop; a check
    // that returned early from the loop would leave Dutch set for later tests.
    const QLocale before;
    for (const auto &[locale, none] :
         {std::pair{QLocale::English, u"None"_qs}, std::pair{QLocale::Dutch, u"Geen"_qs}}) {
        QLocale::setDefault(QLocale(locale));
        ZTUserFromTemplateDialog dialog({named(u"*Winkel"_qs)});
        EXPECT_EQ(labelsOf(*dialog.dropdown()).first(), none);
    }
    QLocale::setDefault(before);
}

// The group filter sits after the filter button; ticking "campaign" with `all` lists the
// campaign users only, and the operation selector offers all, not, any.
TEST_F(UsersAppTest, TheGroupFilterFollowsTheFilterButton)
{
    ZTUsersApp &app = open();
    ZTUsersAppExtension &users = app.users();
    ASSERT_TRUE(users.groupSelector() && users.operationSelector());
    QList<QWidget *> row = app.body().toolbar()->bar()->findChildren<QWidget *>();
    EXPECT_TRUE(row.contains(users.groupSelector()));
    EXPECT_EQ(users.operationSelector()->params().operations,
              (QList<BooleanOperation>{BooleanOperation::all, BooleanOperation::not_,
                                       BooleanOperation::any}));
    const qsizetype all = app.list()->filteredIds().size();
    // Set before the tick, so that the tick is already filtered by `all`.
    users.state().ON_UserGroupsBooleanOperationFilterChanged(BooleanOperation::all);
    // The selector is ticked by position, not by id, so the group's index among the copies is
    // looked up first; -1 means it was not found and stops the test before the tick.
    const QList<CorvaneUserGroup> &copies = users.state().groupCopies();
    qsizetype campaign = -1;
    for (qsizetype i = 0; i < copies.size(); ++i) {
        if (copies[i].id == kCampaign)
            campaign = i;
    }
    ASSERT_GE(campaign, 0);
    users.groupSelector()->setChecked(campaign, true);
    ASSERT_TRUE(waitUntil([&] { return app.list()->filteredIds().size() < all; }));
    for (const qint64 id : app.list()->filteredIds()) {
        const RecordPtr<CorvaneUser> user = m_users->findById(id);
        ASSERT_TRUE(user && user->userGroupIds);
        EXPECT_TRUE(user->userGroupIds->contains(kCampaign)) << id;
    }
    EXPECT_EQ(users.state().filteredIds(), app.list()->filteredIds());
    // Unticking must bring back the count taken before the filter.
    users.groupSelector()->setChecked(campaign, false);
    ASSERT_TRUE(waitUntil([&] { return app.list()->filteredIds().size() == all; }));
}

// The drawer of anna (administrator) with two users: the Delete sub-menu holds "Delete users"
// only, Import/Export its three entries; "Last login" shows "--" without a sign-in.
TEST_F(UsersAppTest, TheDrawerAndTheLastLoginCell)
{
    ZTUsersApp &app = open();
    app.state().ON_SelectionChanged({1800, 1801});
    ASSERT_TRUE(waitUntil([&] { return app.state().selectedRecordIds().size() == 2; }));
    const std::optional<QList<ZTDrawerMenuItem>> items = app.users().drawerItems();
    ASSERT_TRUE(items);
    QStringList shown;
    for (const ZTDrawerMenuItem &item : *items) {
        QStringList subs;
        for (const ZTDrawerSubMenuItem &sub : item.subMenuItems)
            subs << sub.label();
        // An item with sub-entries reads "Delete [Delete users]", one without just "Edit", so one
        // list comparison covers labels, nesting and order.
        shown << item.label() + (subs.isEmpty() ? QString() : u" [" + subs.join(u", ") + u"]");
    }
    EXPECT_EQ(shown,
              (QStringList{u"Edit"_qs, u"Add"_qs, u"Metadata"_qs, u"User-groups"_qs,
                           u"Delete [Delete users]"_qs,
                           u"Import/Export [Import spreadsheet, Export spreadsheet, Export]"_qs}));
    // Starts from empty parameters, so the cell function checked next can only come from the users
    // extension.
    ZTRecordListParams params;
    app.users().adjustListParams(params);
    ASSERT_TRUE(params.display.cell);
    ZTMetadataSettings settings;
    settings.setEntity(std::shared_ptr<const IDatabaseObject>(m_users->findById(1803)));
    CorvaneMetadataDefinition loginAt;
    loginAt.name = u"loginAt"_qs;
    const auto cell = params.display.cell(settings, loginAt, u"zt-metadata-viewer-date-input"_qs);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text, u"--"_qs);
    // The same field and record with a text viewer's tag gives no cell: the override depends on
    // the viewer asked for, not on the field alone.
    EXPECT_FALSE(params.display.cell(settings, loginAt, u"zt-metadata-viewer-text-input"_qs));
}

} // namespace zt
