/*
 * Checks the folder icon of each campaign status for users of different groups. Each row signs a
 * user in, sets or clears the customer he works for and drains the microtasks before the icons are
 * read from the model. Across the rows only the published icon changes, between folderPen and
 * folderCheck.
 */
#include "../../../core/tests/models/user_info/user_info_fixture.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "protocol/records/entity_records.h"
#include "widgets/campaign/zt_campaign_status_look.h"

namespace zt::user_info_test {
namespace {

// The groups of the fixture: manager (1), admin (2), inactive campaign (3), dev (4). The user
// is of an ordinary customer: a root user passes every group test.
TEST_F(UserInfoTest, CampaignStatusIconFollowsTheRolesOfTheUser)
{
    struct Row
    {
        const char *name;
        QList<qint64> groups;
        bool impersonating;
        ZTIcons published;
    };
    const QList<Row> rows{
        {"a plain user edits", {4}, false, ZTFileIcons::folderPen},
        {"a campaign user of an inactive group edits", {3}, false, ZTFileIcons::folderPen},
        {"a manager checks", {1}, false, ZTFileIcons::folderCheck},
        {"an administrator checks", {2}, false, ZTFileIcons::folderCheck},
        {"a user working for another customer checks", {4}, true, ZTFileIcons::folderCheck},
    };
    // Runs from 5 to 9, so no row signs in the user of the row before.
    qint64 userId = 5;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        signIn(makeUser(userId++, 10, row.groups), makeCustomer(10, QStringLiteral("Acme")));
        m_model->setImpersonateFor(row.impersonating
                                       ? std::make_shared<const CorvaneCustomer>(
                                             makeCustomer(20, QStringLiteral("vesmar")))
                                       : nullptr);
        drainMicrotasks();
        // Impersonating makes the user root, which is why group 4 gives folderCheck in the last
        // row but folderPen in the first.
        ASSERT_EQ(m_model->isRootUser(), row.impersonating);
        ASSERT_EQ(m_model->isNotImpersonating(), !row.impersonating);
        EXPECT_EQ(icon(ZTCampaignStatus::edit, *m_model), ZTFileIcons::folder);
        EXPECT_EQ(icon(ZTCampaignStatus::published, *m_model), row.published);
        EXPECT_EQ(icon(ZTCampaignStatus::approved, *m_model), ZTFileIcons::folderLock);
    }
}

} // namespace
} // namespace zt::user_info_test
