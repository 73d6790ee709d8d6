#include "../../file_system/tests/file_system_client_test.h"
#include "../../file_system/tests/file_system_world.h"

#include "core/admin/zt_admin_launchers.h"
#include "core/file_system/zt_file_system_launchers.h"
#include "l10n/corvane_text.h"
#include "l10n/shared_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"

namespace zt {

namespace test_drawer_launchers {

// The list applications that exist so far.
const QStringList kListApps = {u"zt-user-groups-app"_qs, u"zt-user-settings-app"_qs,
                               u"zt-import-definitions-app"_qs};
const QString kChatRoom = u"zt-chat-room-app"_qs;

QStringList tagsOf(const QList<ZTLauncherItem> &items)
{
    QStringList tags;
    for (const ZTLauncherItem &item : items)
        tags.append(item.info.uniqueTag());
    return tags;
}

// The entries with a sub-menu, by their sub-entries' tags.
QList<QStringList> subMenus(const QList<ZTLauncherItem> &items)
{
    QList<QStringList> menus;
    for (const ZTLauncherItem &item : items) {
        if (!item.subItems.isEmpty())
            menus.append(tagsOf(item.subItems));
    }
    return menus;
}

// The drawer as the Files, list and operator features declare it.
const ZTLaunchers &drawer()
{
    static const ZTLaunchers launchers = [] {
        ZTLaunchers l;
        l.add(ZTFileSystemLaunchers::entries());
        l.add(ZTListAppLaunchers::managementMenu());
        l.add(ZTListAppLaunchers::entries());
        l.add(ZTOperatorLaunchers::metricsMenu());
        l.add(ZTOperatorLaunchers::entries());
        return l;
    }();
    return launchers;
}

} // namespace test_drawer_launchers

using namespace test_drawer_launchers;

class DrawerLaunchersTest : public FileSystemWorldTest
{
protected:
    const KnownTagsFactory m_lists{[](const QString &tag) { return kListApps.contains(tag); }};
    const KnownTagsFactory m_everything{[](const QString &) { return true; }};
    const KnownTagsFactory m_withoutChat{[](const QString &tag) { return tag != kChatRoom; }};

    QList<ZTLauncherItem> shown(const IWidgetFactory *registry) const
    {
        return drawer().shown({.userInfo = m_model.get(),
                               .folders = m_folders.get(),
                               .configuration = &m_customerConfiguration,
                               .registry = registry});
    }
    // Wendrik, a customer of neither user.
    static RecordPtr<CorvaneCustomer> actedFor()
    {
        CorvaneCustomer wendrik;
        wendrik.id = 3;
        wendrik.customerId = 3;
        wendrik.name = u"Wendrik"_qs;
        wendrik.active = true;
        return std::make_shared<const CorvaneCustomer>(wendrik);
    }
};

// A root user's drawer leads with Management, which opens no application itself and holds the
// administration applications the registry builds, in the menu's order, with their icons and
// plural captions.
TEST_F(DrawerLaunchersTest, RootUsersGetTheBuiltAdministrationApplications)
{
    signInAsRoot();
    runTask(m_folders->fetch());
    const QList<ZTLauncherItem> entries = shown(&m_lists);
    ASSERT_FALSE(entries.isEmpty());
    const ZTLauncherItem &management = entries.first();
    EXPECT_TRUE(management.info.componentTag.isEmpty());
    EXPECT_EQ(management.icon, ZTAppIcons::settings);
    EXPECT_EQ(management.label(), u"Management"_qs);
    ASSERT_EQ(tagsOf(management.subItems), kListApps);
    const QList<std::pair<ZTIcons, QString>> looks = {
        {ZTAppIcons::userGroup, u"User-groups"_qs},
        {ZTAppIcons::userSettings, u"User settings"_qs},
        {ZTFileIcons::importExport, u"Import definitions"_qs}};
    for (qsizetype i = 0; i < looks.size(); ++i) {
        EXPECT_EQ(management.subItems[i].icon, looks[i].first);
        EXPECT_EQ(management.subItems[i].label(), looks[i].second);
    }

    // Once every application exists, the whole sub-menu in its order; the maker's own tools
    // lead while no customer is acted for, the webshop orders close it as the folders (Porvelt's)
    // hold "Shop".
    EXPECT_EQ(
        subMenus(shown(&m_everything)),
        (QList<QStringList>{{u"zt-admin-app"_qs, u"zt-customers-app"_qs, u"zt-users-app"_qs,
                             u"zt-user-groups-app"_qs, u"zt-user-settings-app"_qs,
                             u"zt-metadata-definitions-app"_qs, u"zt-import-definitions-app"_qs,
                             u"zt-json-import-app"_qs, u"zt-shop-orders-app"_qs},
                            {u"zt-metrics-queue-app"_qs, u"zt-metrics-machine-app"_qs}}));
    // Nothing built, no entry at all.
    EXPECT_TRUE(shown(nullptr).isEmpty());
}

// Porvelt's administrator is no root user: no Management, whatever exists; as an administrator
// she watches the metrics, in the sub-menu that follows Management's place.
TEST_F(DrawerLaunchersTest, OtherUsersGetNoManagement)
{
    signInAsAnna();
    runTask(m_folders->fetch());
    EXPECT_EQ(subMenus(shown(&m_everything)),
              (QList<QStringList>{{u"zt-metrics-queue-app"_qs, u"zt-metrics-machine-app"_qs}}));
}

// Metrics: chart, then queues (queue icon) and machines (server icon), the captions alike in
// both languages; only for administrators and developers, and only what the registry builds.
TEST_F(DrawerLaunchersTest, MetricsAreForAdministratorsAndDevelopers)
{
    signInAsAnna();
    runTask(m_folders->fetch());
    const QList<ZTLauncherItem> entries = shown(&m_everything);
    ASSERT_FALSE(entries.isEmpty());
    const ZTLauncherItem &metrics = entries.first();
    EXPECT_TRUE(metrics.info.componentTag.isEmpty());
    EXPECT_EQ(metrics.icon, ZTAppIcons::chart);
    EXPECT_EQ(CorvaneText::of(ZTTextLanguage::en).drawerMetrics(), u"Metrics");
    EXPECT_EQ(CorvaneText::of(ZTTextLanguage::nl).drawerMetrics(), u"Statistieken");
    ASSERT_EQ(metrics.subItems.size(), 2);
    EXPECT_EQ(metrics.subItems[0].icon, ZTAppIcons::queue);
    EXPECT_EQ(metrics.subItems[0].label(), u"Queue metrics");
    EXPECT_EQ(metrics.subItems[1].icon, ZTAppIcons::server);
    EXPECT_EQ(metrics.subItems[1].label(), u"Machine metrics");
    EXPECT_EQ(CorvaneText::of(ZTTextLanguage::nl).metricsQueueCaption(), u"Queue metrics");
    // Built lists only: none of them, no sub-menu.
    EXPECT_TRUE(subMenus(shown(&m_lists)).isEmpty());
}

// Bas (image bank and DNA viewer) gets neither sub-menu.
TEST_F(DrawerLaunchersTest, NeitherSubMenuForOtherGroups)
{
    signInAsBas();
    runTask(m_folders->fetch());
    EXPECT_TRUE(subMenus(shown(&m_everything)).isEmpty());
}

// A customer's own administrator, developer or manager reaches the users list from the drawer
// ("Users" / "Gebruikers"), once it exists; nobody else does, nor anyone while acting for a
// customer, and a root user reaches it under Management.
TEST_F(DrawerLaunchersTest, UsersForTheCustomersOwnStaff)
{
    const auto usersEntries = [this](const IWidgetFactory *registry) {
        QStringList labels;
        for (const ZTLauncherItem &entry : shown(registry)) {
            if (entry.info.componentTag == u"zt-users-app")
                labels.append(entry.label());
        }
        return labels;
    };
    signInAsAnna();
    EXPECT_EQ(usersEntries(&m_everything), QStringList{u"Users"_qs});
    EXPECT_TRUE(usersEntries(&m_lists).isEmpty()) << "not built: no entry";
    m_model->setImpersonateFor(m_customers->findById(kPorvelt));
    drainMicrotasks();
    EXPECT_TRUE(usersEntries(&m_everything).isEmpty());
    signInAsBas();
    EXPECT_TRUE(usersEntries(&m_everything).isEmpty());
    signInAsRoot();
    EXPECT_TRUE(usersEntries(&m_everything).isEmpty());
}

// "Chatroom" follows Management (root) and Metrics among the entries of the customer's own
// administrators, with the chat message icon; it opens the chat room itself.
TEST_F(DrawerLaunchersTest, RootAndAdministratorsGetTheChatRoom)
{
    signInAsAnna();
    runTask(m_folders->fetch());
    const QList<ZTLauncherItem> entries = shown(&m_everything);
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries.first().label(), u"Metrics"_qs);
    const ZTLauncherItem &chat = entries.at(1);
    EXPECT_EQ(chat.info.componentTag, kChatRoom);
    EXPECT_EQ(chat.icon, ZTAppIcons::chatMessage);
    EXPECT_EQ(chat.label(), u"Chatroom"_qs);
    EXPECT_TRUE(chat.subItems.isEmpty());
    EXPECT_FALSE(tagsOf(shown(&m_withoutChat)).contains(kChatRoom)) << "not built";
}

TEST_F(DrawerLaunchersTest, RootKeepsTheChatRoomWhileActingForACustomer)
{
    signInAsRoot();
    runTask(m_folders->fetch());
    QStringList tags = tagsOf(shown(&m_everything));
    ASSERT_GE(tags.size(), 3);
    EXPECT_EQ(tags[2], kChatRoom) << "after Management and Metrics";
    m_model->setImpersonateFor(actedFor());
    drainMicrotasks();
    ASSERT_FALSE(m_model->isNotImpersonating());
    EXPECT_TRUE(tagsOf(shown(&m_everything)).contains(kChatRoom));
}

// An uploader in no administrator or developer group gets none.
TEST_F(DrawerLaunchersTest, OtherUsersGetNoChatRoom)
{
    signInAsBas();
    runTask(m_folders->fetch());
    EXPECT_FALSE(tagsOf(shown(&m_everything)).contains(kChatRoom));
}

// The drawer's entries of the Files application's roles, by groups and top folder, once the
// registry builds the application.
struct EntryCase
{
    const char *name;
    bool bas;
    QStringList uniqueTags;
};

void PrintTo(const EntryCase &c, std::ostream *os)
{
    *os << c.name;
}

class FileSystemLaunchersTest : public DrawerLaunchersTest,
                                public ::testing::WithParamInterface<EntryCase>
{
protected:
    const KnownTagsFactory m_files{
        [](const QString &tag) { return tag == u"zt-file-system-app"_qs; }};
};

TEST_P(FileSystemLaunchersTest, GatesEachRoleByGroupsAndTopFolder)
{
    const EntryCase &c = GetParam();
    if (c.bas)
        signInAsBas();
    else
        signInAsAnna();
    runTask(m_folders->fetch());
    EXPECT_EQ(tagsOf(shown(&m_files)), c.uniqueTags);
}

INSTANTIATE_TEST_SUITE_P(Entries, FileSystemLaunchersTest,
                         ::testing::Values(EntryCase{"administrator",
                                                     false,
                                                     {u"zt-file-system-app"_qs,
                                                      u"zt-file-system-app-imagebank"_qs,
                                                      u"zt-file-system-app-dna"_qs,
                                                      u"zt-file-system-app-dna-readonly"_qs}},
                                           EntryCase{"image bank and DNA viewer",
                                                     true,
                                                     {u"zt-file-system-app-imagebank"_qs,
                                                      u"zt-file-system-app-dna-readonly"_qs}}));

// No user, no drawer; the payloads of the fixed-folder roles name the folder and the list's
// defaults (the configuration's names, the defaults without one).
TEST(FileSystemLauncherPayloads, NameTheFixedFolderAndItsListDefaults)
{
    const KnownTagsFactory everything{[](const QString &) { return true; }};
    EXPECT_TRUE(drawer().shown({.registry = &everything}).isEmpty());
    EXPECT_EQ(ZTFileSystemLaunchers::imagebankPayload(nullptr),
              uR"({"readOnly":false,"path":"Beeldbank","viewtype":"tile"})"_qs);
    EXPECT_EQ(ZTFileSystemLaunchers::shopDnaPayload(nullptr, true),
              uR"({"readOnly":true,"path":"DNA","fields":["filiaalnaam"]})"_qs);
}

} // namespace zt
