/*
 * Checks how a slash-separated path is turned into a folder id, once by looking it up and once by
 * making what is missing. Results are compared with the server's folder records, its pushed events
 * and its call log, so a lookup that quietly creates something, or a creation that runs twice, is
 * noticed. Folder counts are taken before the calls and compared afterwards, because the fixtures
 * already hold many folders.
 */
#include "demo_client_fixture.h"

#include "protocol/records/entity_records.h"

namespace zt {
namespace {

// Porvelt (2): the top folder "DNA" (1004) holds "Noord" (1005) and store 1240's media folder
// "#1240;" (1285); "Campagnes" (401) holds the folder "*" (1510) of the groups 202 and 204.
constexpr qint64 kPathsCustomer = 2;
const QString kPathsFolderClass = QStringLiteral("CorvaneFolder");
const QString kPathsPersister = QStringLiteral("corvaneFolderPersister");

class FolderPathsTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs));
        // Marks where the test's own pushes begin; createdFolders() skips the ones before it.
        m_loadPushes = m_served->records.pushes().size();
    }
    std::optional<qint64> find(const QString &path)
    {
        return runTask(m_client->corvaneFolderPersister.findByPathFragment(kPathsCustomer, path));
    }
    std::optional<qint64> create(const QString &path)
    {
        return runTask(m_client->corvaneFolderPersister.createByPathFragment(kPathsCustomer, path));
    }
    qsizetype folderCount() const { return m_served->records.recordsOf(kPathsFolderClass).size(); }
    // The created pushes of folders sent since the fixtures were stored.
    QList<JsonMapPtr> createdFolders() const
    {
        QList<JsonMapPtr> created;
        const QList<JsonValue> &pushes = m_served->records.pushes();
        for (qsizetype i = m_loadPushes; i < pushes.size(); ++i) {
            const JsonMapPtr message = pushes[i].toMap();
            const JsonMapPtr data = message->value(u"data").toMap();
            // The class name appears at two levels: the outer one is the kind of event, the inner
            // one the kind of record. Both must match, or created files and updated folders would
            // be counted too.
            if (message->value(u"className").toString() == u"CorvaneEntityCreated" &&
                data->value(u"className").toString() == kPathsFolderClass)
                created.append(data);
        }
        return created;
    }
    // The folder must exist and its userGroupIds must be a list, though it may be empty, since
    // neither is tested before use.
    QList<qint64> groupsOf(qint64 folderId) const
    {
        QList<qint64> groups;
        const JsonMapPtr folder = m_served->records.record(kPathsFolderClass, folderId);
        for (const JsonValue &id : *folder->value(u"userGroupIds").listIf())
            groups.append(id.toInt());
        return groups;
    }

    qsizetype m_loadPushes = 0;
};

TEST_F(FolderPathsTest, FindAnswersTheFolderAtAPathAndNothingElse)
{
    // Finding must never create, so the count has to be the same after the misses as well as the
    // hits.
    const qsizetype folders = folderCount();
    EXPECT_EQ(find(u"DNA"_qs), 1004);
    EXPECT_EQ(find(u"DNA/Noord"_qs), 1005);
    EXPECT_EQ(find(u"DNA/#1240;"_qs), 1285);
    // The whole path decides, not its last name: "DNA" alone is 1004.
    EXPECT_EQ(find(u"Help/DNA"_qs), 1263) << "a second folder of the name elsewhere";
    EXPECT_EQ(find(u"DNA/#1241;"_qs), std::nullopt) << "store 1241 has no media folder";
    EXPECT_EQ(find(u"dna"_qs), std::nullopt) << "names are matched as they are";
    EXPECT_EQ(find(u"Noord"_qs), std::nullopt) << "not a top folder";
    EXPECT_EQ(folderCount(), folders);
    // Four hits and three misses; a path that finds nothing is logged as well.
    EXPECT_EQ(m_server.calls(kPathsPersister, u"findByPathFragment"_qs).size(), 7);
}

TEST_F(FolderPathsTest, CreateMakesTheMissingFoldersOnceBelowTheirParents)
{
    const qsizetype folders = folderCount();
    // "Campagnes" and "*" exist, so only the last two parts are made. The "*" is an ordinary
    // folder name, not a pattern, and the "Noord" below "DNA" is not reused because it has another
    // parent.
    const std::optional<qint64> deepest = create(u"Campagnes/*/Noord/Folders 2027"_qs);
    ASSERT_TRUE(deepest);
    ASSERT_EQ(folderCount(), folders + 2);
    const JsonMapPtr made = m_served->records.record(kPathsFolderClass, *deepest);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->value(u"name").toString(), u"Folders 2027"_qs);
    EXPECT_EQ(made->value(u"customerId").toInt(), kPathsCustomer);
    EXPECT_TRUE(made->value(u"active").toBool());
    // Only the deepest id is returned, so the folder between is reached through its parentId.
    const qint64 middle = made->value(u"parentId").toInt();
    EXPECT_EQ(m_served->records.record(kPathsFolderClass, middle)->value(u"parentId").toInt(),
              1510);
    // New folders take over the groups of the folder they are made in, and pass them on to the
    // next one down.
    for (const qint64 id : {middle, *deepest})
        EXPECT_EQ(groupsOf(id), (QList<qint64>{202, 204})) << "the groups of \"*\"";
    const QList<JsonMapPtr> created = createdFolders();
    ASSERT_EQ(created.size(), 2);
    // The parent is announced before its child, so a listener knows 'Noord' by the time "Folders
    // 2027" names it as parent.
    EXPECT_EQ(created[0]->value(u"id").toInt(), middle);
    EXPECT_EQ(created[0]->value(u"parentId").toInt(), 1510);
    EXPECT_EQ(created[1]->value(u"id").toInt(), *deepest);
    EXPECT_EQ(created[1]->value(u"customerId").toInt(), kPathsCustomer);

    // Once there, the path is only found.
    EXPECT_EQ(create(u"Campagnes/*/Noord/Folders 2027"_qs), deepest);
    EXPECT_EQ(find(u"Campagnes/*/Noord/Folders 2027"_qs), deepest);
    EXPECT_EQ(create(u"DNA/#1240;"_qs), 1285);
    EXPECT_EQ(folderCount(), folders + 2);
    EXPECT_EQ(createdFolders().size(), 2);

    // A store's media folder: one new folder below "DNA", which has no groups.
    const std::optional<qint64> media = create(u"DNA/#1241;"_qs);
    ASSERT_TRUE(media);
    EXPECT_EQ(m_served->records.record(kPathsFolderClass, *media)->value(u"parentId").toInt(),
              1004);
    EXPECT_TRUE(groupsOf(*media).isEmpty());
    EXPECT_EQ(createdFolders().size(), 3);
    // Two calls for the "Campagnes" path and one for each store, whether or not they made
    // anything.
    EXPECT_EQ(m_server.calls(kPathsPersister, u"createByPathFragment"_qs).size(), 4);

    // A folder's update is in the call log too.
    std::optional<CorvaneFolder> folder =
        runTask(m_client->corvaneFolderPersister.findById(kPathsCustomer, *media));
    ASSERT_TRUE(folder);
    folder->name = u"#1241; media"_qs;
    EXPECT_TRUE(runTask(m_client->corvaneFolderPersister.update(*folder)));
    EXPECT_EQ(m_server.calls(kPathsPersister, u"update"_qs).size(), 1);
}

TEST_F(FolderPathsTest, APathOutsideTheTreeNamesNoFolderAndMakesNone)
{
    const qsizetype folders = folderCount();
    // Covers an empty path, an unknown top folder, a folder that is not at the top, dot and
    // double-dot parts, and empty parts at the start, middle and end. Dots are not resolved:
    // "DNA/../Campagnes" does not lead to 401. In "DNA//Nieuw" the first part exists, yet nothing
    // is made below it.
    for (const char16_t *path :
         {u"", u"Onbekend/Nieuw", u"Noord/Nieuw", u"DNA/../Campagnes", u"DNA/..", u"..",
          u"DNA//Nieuw", u"/DNA", u"DNA/", u"./DNA", u"DNA/./Nieuw"}) {
        const QString text = QString::fromUtf16(path);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(create(text), std::nullopt);
        EXPECT_EQ(find(text), std::nullopt);
    }
    EXPECT_EQ(folderCount(), folders);
    EXPECT_TRUE(createdFolders().isEmpty());
}

TEST_F(FolderPathsTest, AnotherCustomersSessionIsRefused)
{
    // Replaces anna's session from SetUp, while find() and create() go on asking for customer 2.
    ASSERT_TRUE(signIn(u"lotte@wendrik.example"_qs, u"demo-lotte-107"_qs));
    const qsizetype folders = folderCount();
    // Both paths work for anna, so only the account can be the cause. The refusal is an exception,
    // unlike the empty answer for an unknown path.
    EXPECT_ANY_THROW(create(u"DNA/#1241;"_qs));
    EXPECT_ANY_THROW(find(u"DNA"_qs));
    EXPECT_EQ(folderCount(), folders);
}

} // namespace
} // namespace zt
