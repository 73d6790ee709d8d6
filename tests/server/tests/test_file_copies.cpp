/*
 * Runs the file persister's copy, delete and update calls through the signed-in client, then reads
 * the server's record store to see what really changed. The tests keep three outcomes apart: a
 * typed exception, a plain false or empty answer, and success. The server can also be given a set
 * reply for one file, which stands in for the real delete.
 */
#include "demo_client_fixture.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"
#include "test_server/answer_sequence.h"

namespace zt {
namespace {

// Porvelt (2): poster-a2.pdf (502) of "Voorjaar 2027" (402); "Najaar 2027" (403) holds a
// poster-a2.pdf (1501) of its own.
constexpr qint64 kCopiesCustomer = 2;
const QString kCopiesClass = QStringLiteral("CorvaneFile");

class FileCopiesTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs));
    }
    // True when the task throws a CorvaneException of exactly this kind. A task that finishes, or
    // throws one of another kind, gives false; an exception of another type is not caught here and
    // leaves the function.
    template <class T>
    bool refused(QCoro::Task<T> task, CorvaneExceptionEnum kind)
    {
        try {
            runTask(std::move(task));
        } catch (const CorvaneException &e) {
            return e.errorType == kind;
        }
        return false;
    }
    FileCopies &copies() { return m_served->copies; }
};

TEST_F(FileCopiesTest, CopyStoresANewFileUnderAFreeName)
{
    auto &files = m_client->corvaneFilePersister;
    const std::optional<qint64> id =
        runTask(files.copy(kCopiesCustomer, 502, 403, u"poster-a2 (2).pdf"_qs));
    ASSERT_TRUE(id);
    const JsonMapPtr copy = m_served->records.record(kCopiesClass, *id);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->value(u"parentId").toInt(), 403);
    EXPECT_EQ(copy->value(u"name").toString(), u"poster-a2 (2).pdf"_qs);
    EXPECT_TRUE(m_served->records.record(kCopiesClass, 502)); // the source stays

    // Without a name the copy would be called poster-a2.pdf like its source, and 1501 already has
    // that name in 403.
    EXPECT_TRUE(refused(files.copy(kCopiesCustomer, 502, 403, std::nullopt),
                        CorvaneExceptionEnum::duplicateName));
    EXPECT_TRUE(refused(files.copy(kCopiesCustomer, 502, 999, std::nullopt),
                        CorvaneExceptionEnum::folderNotFound));
    // An unknown source gives an empty answer, while the unknown folder above is an exception.
    EXPECT_FALSE(runTask(files.copy(kCopiesCustomer, 999999, 403, std::nullopt)));
}

TEST_F(FileCopiesTest, DeleteByIdRefusesZeroAndUpdateChecksTheVersion)
{
    auto &files = m_client->corvaneFilePersister;
    EXPECT_TRUE(
        refused(files.deleteById(kCopiesCustomer, 0), CorvaneExceptionEnum::noValidRecordId));
    // The count is kept on the server's side, so the zero id did reach it and was not stopped in
    // the client.
    EXPECT_EQ(copies().zeroDeletes(), 1);

    std::optional<CorvaneFile> file = runTask(files.findById(kCopiesCustomer, 502));
    ASSERT_TRUE(file);
    // Copied before the rename, so it keeps the version that the first update makes out of date.
    CorvaneFile stale = *file;
    file->name = u"poster-a2-voorjaar.pdf"_qs;
    EXPECT_TRUE(runTask(files.update(*file, false)));
    stale.name = u"other.pdf"_qs;
    EXPECT_FALSE(runTask(files.update(stale, false))); // read before the first update
    // Read again for the current version; with an old one the next update would answer false and
    // never show the duplicate name.
    std::optional<CorvaneFile> current = runTask(files.findById(kCopiesCustomer, 502));
    ASSERT_TRUE(current);
    EXPECT_EQ(current->name, u"poster-a2-voorjaar.pdf"_qs);
    current->name = u"folder-voorjaar.pdf"_qs; // another file of its folder has it
    EXPECT_TRUE(refused(files.update(*current, false), CorvaneExceptionEnum::duplicateName));

    // A reply for one file only.
    copies().setFileReply(u"deleteById"_qs, 503, answers::nullResult());
    EXPECT_FALSE(runTask(files.deleteById(kCopiesCustomer, 503)));
    // No reply is set for 1501, so its delete really removes the record.
    EXPECT_TRUE(runTask(files.deleteById(kCopiesCustomer, 1501)));
    EXPECT_FALSE(m_served->records.record(kCopiesClass, 1501));
}

} // namespace
} // namespace zt
