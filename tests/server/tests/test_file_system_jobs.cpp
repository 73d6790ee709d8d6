/*
 * Checks the server's own rules for deleting folders and files, describing store links and
 * building archives, as anna of Porvelt. Refused deletes throw, while an archive of unknown files
 * is just an empty answer. Recursive deletion is first run as a report and then for real on the
 * same tree.
 */
#include "demo_client_fixture.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

namespace zt {
namespace {

// Porvelt (2) as anna: "Archief 2026" (1401) with Q1 (1402) and Q2 (1403); bas (703) locks
// affiche-voorjaar.pdf (819) in "Voorjaar 2027" (402).
constexpr qint64 kJobsPorvelt = 2;

class FileSystemJobsTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs));
    }
};

// The server keeps a non-empty folder and another user's locked record, whatever the client
// checked before.
TEST_F(FileSystemJobsTest, DeletesRefuseANonEmptyFolderAndAnotherUsersLock)
{
    auto &folders = m_client->corvaneFolderPersister;
    EXPECT_THROW(runTask(folders.deleteById(kJobsPorvelt, 1402)), CorvaneException);
    EXPECT_THROW(runTask(m_client->corvaneFilePersister.deleteById(kJobsPorvelt, 819)),
                 CorvaneException);
    // The folder holds bas's locked file 819, so the recursive delete is refused as a whole, and
    // the check below finds that file still stored.
    EXPECT_THROW(
        runTask(folders.deleteRecursiveById(kJobsPorvelt, 402, false, u"a"_qs, u"en_US"_qs)),
        CorvaneException);
    EXPECT_TRUE(m_served->records.record(u"CorvaneFile"_qs, 819));

    // The report counts the tree, the folder itself among its folders; the run empties it.
    const CorvaneDeleteRecursiveResult report =
        runTask(folders.deleteRecursiveById(kJobsPorvelt, 1401, true, QString(), u"en_US"_qs));
    // 1401 itself plus Q1 and Q2.
    EXPECT_EQ(report.folders, 3);
    EXPECT_EQ(report.files, 3);
    EXPECT_EQ(report.bytes, 2400000 + 1250000 + 980000);
    // With the flag true the call only counts, so the folder is still there; the next call passes
    // false and deletes.
    EXPECT_TRUE(m_served->records.record(u"CorvaneFolder"_qs, 1401));
    runTask(folders.deleteRecursiveById(kJobsPorvelt, 1401, false, u"a"_qs, u"en_US"_qs));
    for (const qint64 id : {1401, 1402, 1403})
        EXPECT_FALSE(m_served->records.record(u"CorvaneFolder"_qs, id)) << id;
    EXPECT_FALSE(m_served->records.record(u"CorvaneFile"_qs, 1411));
}

TEST_F(FileSystemJobsTest, StoreLinksAreDescribedAndArchivesNeedFilesOfTheCustomer)
{
    auto &dna = m_client->corvaneDnaUtilities;
    EXPECT_EQ(runTask(dna.getDnaLinkDescription(kJobsPorvelt, 1040)), u"Porvelt Centrum"_qs);
    // A record without a store link to describe gives an empty string, not an exception.
    EXPECT_EQ(runTask(dna.getDnaLinkDescription(kJobsPorvelt, 1410)), QString());
    auto &temp = m_client->corvaneTempFile;
    EXPECT_FALSE(runTask(temp.createFromFileIds(kJobsPorvelt, 702, 1401, {99999}, false, true,
                                                u"en_US"_qs, u"a"_qs)));
    const std::optional<CorvaneStorageDescriptionResult> archive = runTask(temp.createFromFileIds(
        kJobsPorvelt, 702, 1401, {1410, 1411}, false, true, u"en_US"_qs, u"a"_qs));
    ASSERT_TRUE(archive);
    // The archive's content is the chosen files' names, one to a line: 18 bytes for the first and
    // 16 for the second, 34 in all.
    EXPECT_EQ(archive->fileSize, QByteArray("jaarplan-2026.pdf\nactie-maart.pdf\n").size());
}

} // namespace
} // namespace zt
