#include "demo_client_fixture.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"

namespace zt {
namespace {

// A folder's access lists change only for the root customer's accounts and Porvelt's
// administrators and managers; a tester is refused with the typed error and nothing is stored;
// any account that may write the folder still renames it.
TEST_F(DemoClientTest, OnlyAdministratorsAndManagersChangeAFoldersAccessLists)
{
    struct Row
    {
        const char *email;
        const char *password;
        bool groups;      // changes the user groups
        bool definitions; // changes the metadata definitions
        bool stored;
    };
    const Row rows[] = {
        {"teun@porvelt.example", "demo-teun-123", true, false, false},
        {"teun@porvelt.example", "demo-teun-123", false, true, false},
        {"teun@porvelt.example", "demo-teun-123", false, false, true},
        {"anna@porvelt.example", "demo-anna-102", true, true, true},
        {"root@zelmo-tarrowin.example", "demo-root-101", true, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(row.email))
                         .arg(row.groups)
                         .arg(row.definitions)
                         .toStdString());
        ASSERT_TRUE(signIn(QString::fromLatin1(row.email), QString::fromLatin1(row.password)));
        std::optional<CorvaneFolder> folder =
            runTask(m_client->corvaneFolderPersister.findById(2, 401));
        ASSERT_TRUE(folder);
        const qint64 version = folder->version;
        if (row.groups)
            folder->userGroupIds = QList<qint64>{204};
        if (row.definitions)
            folder->metadataDefinitionIds = QList<qint64>{301};
        folder->name = QStringLiteral("Campagnes");
        if (row.stored) {
            EXPECT_TRUE(runTask(m_client->corvaneFolderPersister.update(*folder)));
        } else {
            EXPECT_THROW(runTask(m_client->corvaneFolderPersister.update(*folder)),
                         CorvaneException);
        }
        const JsonMapPtr stored = m_served->records.record(QStringLiteral("CorvaneFolder"), 401);
        EXPECT_EQ(stored->value(u"version").toInt(), version + (row.stored ? 1 : 0));
        runTask(m_client->modules.auth.signOut());
        ASSERT_TRUE(m_served->install()); // the demo as it was
    }
}

} // namespace
} // namespace zt
