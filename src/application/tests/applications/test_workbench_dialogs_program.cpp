// The workbench's dialogs page in the program's own composition over the loopback server: root,
// acting for Porvelt, picks Campagnes, ticks the group "campaign" in the user-groups picker and
// saves; the folders store takes the change from the server's push. Teun, a tester, is refused.
// The user-groups selector page ticks its own copies of the store's groups.
#include "application/applications/test_workbench/zt_test_app.h"
#include "application/applications/test_workbench/zt_test_component_pages.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/stores/folders_store.h"
#include "core/stores/user_groups_store.h"
#include "demo_program_fixture.h"
#include "pkg_core/log_ring_buffer.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/dialogs/zt_selection_dialogs.h"
#include "widgets/pickers/zt_pick_list_dialogs.h"
#include "widgets/pickers/zt_record_id_fields.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace test_workbench_dialogs_program {

constexpr qint64 kCampagnes = 401;
constexpr qint64 kCampaignGroup = 204;

class WorkbenchDialogsWorld : public zt::testing::DemoProgramTest
{
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        m_programLog.attach();
        m_listener = Logger::addListener([this](const LogRecord &record) {
            if (record.loggerName == u"ZTTestCoDialogs")
                m_lines.append(record.message);
        });
    }
    void TearDown() override
    {
        Logger::removeListener(m_listener);
        DemoProgramTest::TearDown();
    }

    template <class Page>
    Page *openPage(const QString &entry)
    {
        launch(QStringLiteral("workbench-") + entry, ZTComponentTags::testApp);
        ZTTestApp *app = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                app = shown<ZTTestApp>();
                return app != nullptr;
            },
            kLimitMs));
        if (!app)
            return nullptr;
        EXPECT_TRUE(app->allowed());
        app->select(entry);
        return qobject_cast<Page *>(app->page());
    }

    ZTTestCoDialogs *openDialogsPage()
    {
        return openPage<ZTTestCoDialogs>(QStringLiteral("CO dialogs"));
    }

    template <class Dialog>
    Dialog *openedDialog()
    {
        Dialog *found = nullptr;
        const bool opened = waitUntil(
            [&] {
                found = this->template shown<Dialog>();
                return found && !found->isProcessing();
            },
            kLimitMs);
        return opened ? found : nullptr;
    }

    static void press(ZTFlatButton *button)
    {
        ASSERT_FALSE(button->isDisabledButton());
        QTest::mouseClick(button->ink(), Qt::LeftButton);
    }

    // Chooses Campagnes in the folder dialog, then ticks the group "campaign" in the picker and
    // closes it with true.
    void pickCampagnesAndTickCampaign(ZTTestCoDialogs *page)
    {
        press(page->button(ZTTestDialog::folderSelect));
        auto *folders = openedDialog<ZTFolderSelectDialog>();
        ASSERT_NE(folders, nullptr);
        ASSERT_TRUE(
            waitUntil([&] { return folders->model() && folders->model()->isLoaded(); }, kLimitMs));
        folders->model()->ON_FolderSelectionChanged({kCampagnes});
        folders->applyButton()->press();
        ASSERT_TRUE(waitUntil([&] { return page->state()->folderId() == kCampagnes; }, kLimitMs));
        EXPECT_EQ(page->folderLabel()->text(), u"Folder: 401"_s);
        ASSERT_TRUE(waitUntil(
            [&] { return !page->button(ZTTestDialog::userGroupsPicker)->isDisabledButton(); },
            kLimitMs));
        for (const ZTTestDialog dialog :
             {ZTTestDialog::fileUpload, ZTTestDialog::fixedFolderFileSelect,
              ZTTestDialog::metadataDefinitionsPicker})
            EXPECT_FALSE(page->button(dialog)->isDisabledButton());

        press(page->button(ZTTestDialog::userGroupsPicker));
        auto *picker = openedDialog<ZTUserGroupsPickerDialog>();
        ASSERT_NE(picker, nullptr);
        ZTPicklist *list = picker->picklist();
        ZTPickListModel::Item campaign;
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const ZTPickListModel::Item &item : list->model().available()) {
                    if (item->id == kCampaignGroup)
                        campaign = item;
                }
                return campaign != nullptr;
            },
            kLimitMs));
        list->leftList()->click(campaign);
        list->addButton()->press();
        picker->closeButton()->press();
    }

    QStringList m_lines;
    int m_listener = 0;
    // As the program keeps its log for the dialog.
    LogRingBuffer m_programLog;
};

// Root's save goes to the server through the wrapper; the store takes the group from the push.
TEST_F(WorkbenchDialogsWorld, RootSavesTheTickedGroupAndTheStoreFollowsThePush)
{
    signIn(QStringLiteral("root@zelmo-tarrowin.example"), QStringLiteral("demo-root-101"));
    ASSERT_TRUE(actFor(2));
    ZTTestCoDialogs *page = openDialogsPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->folderLabel()->text(), u"Folder: -1"_s);
    FoldersStore *folders = context().stores.folders;
    pickCampagnesAndTickCampaign(page);
    ASSERT_TRUE(waitUntil(
        [&] {
            const RecordPtr<CorvaneFolder> folder = folders->findById(kCampagnes);
            return folder &&
                   folder->userGroupIds.value_or(QList<qint64>{}) == QList<qint64>{kCampaignGroup};
        },
        kLimitMs));
    EXPECT_TRUE(
        m_lines.contains(u"ON_ZTUserGroupsPickerDialog(USERGROUPS PICKER DIALOG RETURNED true)"_s));
    EXPECT_TRUE(m_lines.contains(u"ON_ZTUserGroupsPickerDialog(selected ids: [204])"_s));
    // The lines reach what "Program log" reads: the levels let them through.
    const QList<LogRecord> kept = m_programLog.records();
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [](const LogRecord &record) {
        return record.loggerName == u"ZTTestCoDialogs" &&
               record.message == u"ON_ZTUserGroupsPickerDialog(selected ids: [204])";
    }));
    EXPECT_EQ(m_server.calls(u"corvaneFolderPersister"_s, u"update"_s).size(), 1);
}

// Teun may open the workbench but not change a folder's groups: the server refuses and nothing
// changes, on the server or in the store.
TEST_F(WorkbenchDialogsWorld, TeunsSaveIsRefused)
{
    signIn(QStringLiteral("teun@porvelt.example"), QStringLiteral("demo-teun-123"));
    ZTTestCoDialogs *page = openDialogsPage();
    ASSERT_NE(page, nullptr);
    const qint64 version =
        m_served->records.record(u"CorvaneFolder"_s, kCampagnes)->value(u"version").toInt();
    pickCampagnesAndTickCampaign(page);
    ASSERT_TRUE(waitUntil(
        [&] {
            return std::any_of(m_lines.begin(), m_lines.end(), [](const QString &line) {
                return line.startsWith(u"ON_ZTUserGroupsPickerDialog(saving the folder failed"_s);
            });
        },
        kLimitMs));
    EXPECT_EQ(m_served->records.record(u"CorvaneFolder"_s, kCampagnes)->value(u"version").toInt(),
              version);
    const RecordPtr<CorvaneFolder> folder = context().stores.folders->findById(kCampagnes);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->userGroupIds.value_or(QList<qint64>{}), QList<qint64>{});
}

// The selector starts with every group the store holds and the operation "any"; a tick marks
// the page's copy, never the store's record.
TEST_F(WorkbenchDialogsWorld, SelectorTicksLeaveTheStoresGroupsUnmarked)
{
    signIn(QStringLiteral("teun@porvelt.example"), QStringLiteral("demo-teun-123"));
    auto *page = openPage<ZTTestCoUserGroupsSelector>(QStringLiteral("CO userGroupsSelector"));
    ASSERT_NE(page, nullptr);
    UserGroupsStore *store = context().stores.userGroups;
    ASSERT_TRUE(waitUntil(
        [&] { return !page->groups().isEmpty() && page->groups().size() == store->length(); },
        kLimitMs));
    EXPECT_EQ(page->operation(), BooleanOperation::any);
    const qint64 first = page->groups().first().id.value_or(0);
    page->selector()->setChecked(0, true);
    ASSERT_TRUE(ZTUserGroupsSelector::isSelected(page->groups().first()));
    const RecordPtr<CorvaneUserGroup> held = store->findById(first);
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(ZTUserGroupsSelector::isSelected(*held));
}

// The configuration page as root acting for Porvelt: the folder settings checked against the
// folders the store holds ("Campagnes" green, "Imposition" red), every row made anew once the
// store notifies.
TEST_F(WorkbenchDialogsWorld, ConfigurationRowsFollowTheStores)
{
    signIn(QStringLiteral("root@zelmo-tarrowin.example"), QStringLiteral("demo-root-101"));
    ASSERT_TRUE(actFor(2));
    FoldersStore *folders = context().stores.folders;
    ASSERT_TRUE(
        waitUntil([&] { return folders->findByName(u"Campagnes"_s) != nullptr; }, kLimitMs));
    auto *page = openPage<ZTTestCustomerConfiguration>(QStringLiteral("CO customerConfiguration"));
    ASSERT_NE(page, nullptr);
    const auto iconOf = [&](const QString &value) -> ZTIcon * {
        for (QLabel *text : page->rowsBox()->findChildren<QLabel *>()) {
            if (text->text() == value)
                return text->parentWidget()->findChild<ZTIcon *>(u"configuration-icon"_s);
        }
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return iconOf(u"Campagnes"_s) != nullptr; }, kLimitMs));
    EXPECT_EQ(iconOf(u"Campagnes"_s)->effectiveColor(), QColor(Qt::green));
    ASSERT_NE(iconOf(u"Imposition"_s), nullptr);
    EXPECT_EQ(iconOf(u"Imposition"_s)->effectiveColor(), QColor(Qt::red));
    const int builds = page->builds();
    QPointer<QWidget> rows(page->rowsBox());
    detach(folders->fetch(401), "the folders below Campagnes");
    ASSERT_TRUE(waitUntil([&] { return page->builds() > builds; }, kLimitMs));
    EXPECT_TRUE(rows.isNull()) << "every row is made anew";
}

} // namespace test_workbench_dialogs_program
} // namespace zt
