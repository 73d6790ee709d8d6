#include "file_system_client_test.h"
#include "file_system_world.h"

#include "core/file_system/zt_desktop_file_entries.h"
#include "l10n/corvane_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"

namespace zt {

namespace test_desktop_management_entries {

// The list applications that exist so far.
const QStringList kListApps = {u"zt-user-groups-app"_qs, u"zt-user-settings-app"_qs,
                               u"zt-import-definitions-app"_qs};

QStringList tagsOf(const QList<ZTDesktopSubEntry> &entries)
{
    QStringList tags;
    for (const ZTDesktopSubEntry &entry : entries)
        tags.append(entry.info.uniqueTag());
    return tags;
}

// The entries with a sub-menu, by their sub-entries' tags.
QList<QStringList> subMenus(const ZTDesktopFileEntries &rules)
{
    QList<QStringList> menus;
    for (const ZTDesktopFileEntry &entry : rules.entries()) {
        if (!entry.subEntries.isEmpty())
            menus.append(tagsOf(entry.subEntries));
    }
    return menus;
}

} // namespace test_desktop_management_entries

using namespace test_desktop_management_entries;

class DesktopManagementEntriesTest : public FileSystemWorldTest
{
protected:
    const KnownTagsFactory m_lists{[](const QString &tag) { return kListApps.contains(tag); }};
    const KnownTagsFactory m_everything{[](const QString &) { return true; }};
};

// A root user's drawer leads with Management, which opens no application itself and holds the
// administration applications the registry builds, in the menu's order, with their icons and
// plural captions.
TEST_F(DesktopManagementEntriesTest, RootUsersGetTheBuiltAdministrationApplications)
{
    signInAsRoot();
    runTask(m_folders->fetch());
    const ZTDesktopFileEntries rules(m_model.get(), m_folders.get(), &m_customerConfiguration,
                                     &m_lists);
    const QList<ZTDesktopFileEntry> entries = rules.entries();
    ASSERT_FALSE(entries.isEmpty());
    const ZTDesktopFileEntry &management = entries.first();
    EXPECT_TRUE(management.info.componentTag.isEmpty());
    EXPECT_EQ(management.icon, ZTAppIcons::settings);
    EXPECT_EQ((CorvaneText::current().*management.label)(), u"Management"_qs);
    ASSERT_EQ(tagsOf(management.subEntries), kListApps);
    const QList<std::pair<ZTIcons, QString>> looks = {
        {ZTAppIcons::userGroup, u"User-groups"_qs},
        {ZTAppIcons::userSettings, u"User settings"_qs},
        {ZTFileIcons::importExport, u"Import definitions"_qs}};
    for (qsizetype i = 0; i < looks.size(); ++i) {
        EXPECT_EQ(management.subEntries[i].icon, looks[i].first);
        EXPECT_EQ(management.subEntries[i].label(), looks[i].second);
    }

    // Once every application exists, the whole sub-menu in its order; the maker's own tools
    // lead while no customer is acted for, the webshop orders close it as the folders (Porvelt's)
    // hold "Shop".
    EXPECT_EQ(
        subMenus(ZTDesktopFileEntries(m_model.get(), m_folders.get(), &m_customerConfiguration,
                                      &m_everything)),
        (QList<QStringList>{{u"zt-admin-app"_qs, u"zt-customers-app"_qs, u"zt-users-app"_qs,
                             u"zt-user-groups-app"_qs, u"zt-user-settings-app"_qs,
                             u"zt-metadata-definitions-app"_qs, u"zt-import-definitions-app"_qs,
                             u"zt-json-import-app"_qs, u"zt-shop-orders-app"_qs},
                            {u"zt-metrics-queue-app"_qs, u"zt-metrics-machine-app"_qs}}));
    // Nothing built, no sub-menu.
    EXPECT_TRUE(subMenus(ZTDesktopFileEntries(m_model.get(), m_folders.get(),
                                              &m_customerConfiguration, nullptr))
                    .isEmpty());
}

// Porvelt's administrator is no root user: no Management, whatever exists; as an administrator
// she watches the metrics, in the sub-menu that follows Management's place.
TEST_F(DesktopManagementEntriesTest, OtherUsersGetNone)
{
    signInAsAnna();
    runTask(m_folders->fetch());
    const ZTDesktopFileEntries rules(m_model.get(), m_folders.get(), &m_customerConfiguration,
                                     &m_everything);
    EXPECT_FALSE(rules.shouldRenderManagement());
    EXPECT_EQ(subMenus(rules),
              (QList<QStringList>{{u"zt-metrics-queue-app"_qs, u"zt-metrics-machine-app"_qs}}));
}

// Metrics: chart, then queues (queue icon) and machines (server icon), the captions alike in
// both languages; only for administrators and developers, and only what the registry builds.
TEST_F(DesktopManagementEntriesTest, MetricsAreForAdministratorsAndDevelopers)
{
    signInAsAnna();
    runTask(m_folders->fetch());
    const ZTDesktopFileEntries rules(m_model.get(), m_folders.get(), &m_customerConfiguration,
                                     &m_everything);
    ASSERT_TRUE(rules.shouldRenderMetrics());
    const QList<ZTDesktopFileEntry> entries = rules.entries();
    ASSERT_FALSE(entries.isEmpty());
    const ZTDesktopFileEntry &metrics = entries.first();
    EXPECT_TRUE(metrics.info.componentTag.isEmpty());
    EXPECT_EQ(metrics.icon, ZTAppIcons::chart);
    EXPECT_EQ(CorvaneText::of(ZTTextLanguage::en).drawerMetrics(), u"Metrics");
    EXPECT_EQ(CorvaneText::of(ZTTextLanguage::nl).drawerMetrics(), u"Statistieken");
    ASSERT_EQ(metrics.subEntries.size(), 2);
    EXPECT_EQ(metrics.subEntries[0].icon, ZTAppIcons::queue);
    EXPECT_EQ(metrics.subEntries[0].label(), u"Queue metrics");
    EXPECT_EQ(metrics.subEntries[1].icon, ZTAppIcons::server);
    EXPECT_EQ(metrics.subEntries[1].label(), u"Machine metrics");
    EXPECT_EQ(CorvaneText::of(ZTTextLanguage::nl).metricsQueueCaption(), u"Queue metrics");
    // Built lists only: none of them, no sub-menu.
    EXPECT_TRUE(subMenus(ZTDesktopFileEntries(m_model.get(), m_folders.get(),
                                              &m_customerConfiguration, &m_lists))
                    .isEmpty());
}

// Bas (image bank and DNA viewer) gets neither sub-menu.
TEST_F(DesktopManagementEntriesTest, NeitherSubMenuForOtherGroups)
{
    signInAsBas();
    runTask(m_folders->fetch());
    const ZTDesktopFileEntries rules(m_model.get(), m_folders.get(), &m_customerConfiguration,
                                     &m_everything);
    EXPECT_FALSE(rules.shouldRenderMetrics());
    EXPECT_TRUE(subMenus(rules).isEmpty());
}

// A customer's own administrator, developer or manager reaches the users list from the drawer
// ("Users" / "Gebruikers"), once it exists; nobody else does, nor anyone while acting for a
// customer, and a root user reaches it under Management.
TEST_F(DesktopManagementEntriesTest, UsersForTheCustomersOwnStaff)
{
    const auto usersEntries = [this](const IWidgetFactory *registry) {
        QStringList labels;
        for (const ZTDesktopFileEntry &entry :
             ZTDesktopFileEntries(m_model.get(), m_folders.get(), &m_customerConfiguration,
                                  registry)
                 .entries()) {
            if (entry.info.componentTag == u"zt-users-app")
                labels.append(entry.text ? entry.text() : QString());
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

} // namespace zt
