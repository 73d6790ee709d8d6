/*
 * Checks who may write user groups, import definitions and user settings, by running one table of
 * writes against the demo tenant. For each row it signs in as the row's account, notes the stored
 * record and the number of pushes, makes the write and compares the outcome with the row's allowed
 * flag. The rows share one server, so stored changes and pushes carry over from row to row.
 */
#include "demo_client_fixture.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace test_admin_records {

struct Account
{
    const char *email;
    const char *password;
};
const Account kBas{"bas@porvelt.example", "demo-bas-103"};    // uploader, user record 703
const Account kAnna{"anna@porvelt.example", "demo-anna-102"}; // Porvelt's administrator, 702
const Account kRoot{"root@zelmo-tarrowin.example", "demo-root-101"};

// One write of the administration lists: what it sends, and the stored record it touches.
struct Write
{
    // Shown by SCOPED_TRACE when a check in this row fails.
    const char *what;
    Account account;
    const char *className;
    qint64 recordId; // the stored record, 0 for an insert
    bool allowed;
};

} // namespace test_admin_records

using namespace test_admin_records;

// User groups and import definitions take the writes of an administrator of their customer
// only; a user setting also those of its own user. A refusal is the typed server error and
// leaves the record (and its version) as it was; an allowed write is stored and pushed.
TEST_F(DemoClientTest, AdministrationRecordsAreWrittenByAdministratorsAndSettingsByTheirUser)
{
    // No two rows name the same stored record, so none depends on what an earlier one wrote or
    // deleted. Keep that when adding a row.
    const Write writes[] = {
        {"uploader updates a group", kBas, "CorvaneUserGroup", 1701, false},
        {"administrator updates a group", kAnna, "CorvaneUserGroup", 1702, true},
        {"root updates a group", kRoot, "CorvaneUserGroup", 1703, true},
        {"uploader adds a group", kBas, "CorvaneUserGroup", 0, false},
        {"administrator adds a group", kAnna, "CorvaneUserGroup", 0, true},
        {"uploader updates an import definition", kBas, "CorvaneImportDefinition", 1741, false},
        {"root updates an import definition", kRoot, "CorvaneImportDefinition", 1740, true},
        {"uploader deletes another's setting", kBas, "CorvaneUserSetting", 1730, false},
        {"uploader updates another's setting", kBas, "CorvaneUserSetting", 1731, false},
        {"uploader deletes his own setting", kBas, "CorvaneUserSetting", 1733, true},
        {"uploader updates his own setting", kBas, "CorvaneUserSetting", 1734, true},
        {"administrator deletes another's setting", kAnna, "CorvaneUserSetting", 1735, true},
    };
    for (const Write &write : writes) {
        SCOPED_TRACE(write.what);
        ASSERT_TRUE(signIn(QString::fromLatin1(write.account.email),
                           QString::fromLatin1(write.account.password)));
        const QString className = QString::fromLatin1(write.className);
        const JsonMapPtr before =
            write.recordId ? m_served->records.record(className, write.recordId) : nullptr;
        // The push list keeps growing over the rows, so each row compares with its own starting
        // count.
        const qint64 pushes = m_served->records.pushes().size();
        const auto call = [&]() -> bool {
            if (className == u"CorvaneUserGroup") {
                // An update starts from the stored record and changes just the customer and the
                // name; an insert starts from an empty group.
                CorvaneUserGroup group = CorvaneUserGroup::empty();
                if (before)
                    group = CorvaneUserGroup::fromJson(JsonValue(before));
                group.customerId = 2;
                group.name = u"Geschreven"_qs;
                // update answers with a bool but insert with a number, so a result above 0 is what
                // counts as success for an insert.
                return before ? runTask(m_client->corvaneUserGroupPersister.update(group))
                              : runTask(m_client->corvaneUserGroupPersister.insert(group)) > 0;
            }
            if (className == u"CorvaneImportDefinition") {
                // Built from the stored record, so a row for this class needs a recordId other
                // than 0. The same goes for settings.
                auto definition = CorvaneImportDefinition::fromJson(JsonValue(before));
                definition.name = u"Geschreven"_qs;
                return runTask(m_client->corvaneImportDefinitionPersister.update(definition));
            }
            auto setting = CorvaneUserSetting::fromJson(JsonValue(before));
            // These two ids are updates and the other settings, 1730, 1733 and 1735, are deleted.
            // A new update row must be added to this condition, or it will delete its record.
            if (write.recordId == 1731 || write.recordId == 1734) {
                setting.setting = uR"({"text":"geschreven"})"_qs;
                return runTask(m_client->corvaneUserSettingPersister.update(setting));
            }
            return runTask(m_client->corvaneUserSettingPersister.delete_(setting));
        };
        if (write.allowed) {
            EXPECT_TRUE(call());
            EXPECT_EQ(m_served->records.pushes().size(), pushes + 1);
        } else {
            // The call must fail with the typed exception; an answer of false would not pass.
            EXPECT_THROW(call(), CorvaneException);
            EXPECT_EQ(m_served->records.pushes().size(), pushes);
            if (before)
                EXPECT_EQ(m_served->records.record(className, write.recordId), before);
        }
        // Ends the session, so the next row starts signed out and can't write with this row's
        // rights.
        runTask(m_client->modules.auth.signOut());
    }
}

} // namespace zt
