#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/file_system/zt_file_previews.h"
#include "core/stores/files_store.h"

namespace zt {
namespace test_file_previews {

constexpr qint64 kBlocks = 2440; // "etalage-blokken.pdf": three pages, the third elsewhere
constexpr qint64 kAffiche = 819; // one page

// The editor's preview pages of demo files over the loopback server.
class FilePreviewsTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        m_previews = std::make_unique<ZTFilePreviews>(m_client.get());
    }
    CorvaneFile file(qint64 id) const
    {
        return CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_qs, id)));
    }
    void update(qint64 id) { runTask(m_previews->update(file(id), nullptr, nullptr)); }
    static HttpReply json(const char *body) { return HttpReply{200, QByteArray(body)}; }

    std::unique_ptr<ZTFilePreviews> m_previews;
};

// The persistent pages first; after the switch to the volatile storage its own pages, each
// update a new revision.
TEST_F(FilePreviewsTest, CountsAndLinksPerStorage)
{
    m_served->images.setVolatilePreviewPages(kBlocks, 2);
    struct Case
    {
        bool toVolatile;
        qint64 count;
        qint64 revision;
    };
    for (const Case c : {Case{false, 3, 1}, Case{true, 2, 2}, Case{false, 2, 3}}) {
        SCOPED_TRACE(c.revision);
        if (c.toVolatile)
            m_previews->setVolatile();
        update(kBlocks);
        EXPECT_EQ(m_previews->count(), c.count);
        ASSERT_EQ(m_previews->links().size(), c.count);
        EXPECT_EQ(m_previews->revision(), c.revision);
        for (const QString &link : m_previews->links())
            EXPECT_EQ(link.contains(u"volatile-"),
                      m_previews->storage() == CorvaneFileStorageEnum::volatile_)
                << link.toStdString();
    }
    EXPECT_EQ(ZTFilePreviews::imageAddress(u"http://h/p?a=1"_qs, 3),
              u"http://h/p?a=1&cacheBuster=3"_qs);
    EXPECT_EQ(ZTFilePreviews::imageAddress(u"http://h/p.png"_qs, 4),
              u"http://h/p.png?cacheBuster=4"_qs);
}

// Of two updates running at once the one started last is shown, whichever answers last.
TEST_F(FilePreviewsTest, TheLatestStartedUpdateWins)
{
    int finished = 0;
    QObject::connect(m_previews.get(), &ZTFilePreviews::finished, [&finished] { ++finished; });
    QCoro::Task<> first = m_previews->update(file(kBlocks), nullptr, nullptr);
    QCoro::Task<> second = m_previews->update(file(kAffiche), nullptr, nullptr);
    ASSERT_TRUE(waitUntil([&] { return finished == 2; }));
    EXPECT_FALSE(m_previews->isUpdating());
    EXPECT_EQ(m_previews->count(), 1);
    EXPECT_EQ(m_previews->revision(), 1);
}

// A page without a link keeps its place as ""; a failed count keeps the pages shown.
TEST_F(FilePreviewsTest, AMissingLinkIsEmptyAndAFailureKeepsThePages)
{
    m_server.setAnswerSequence(u"corvaneStorage"_qs, u"getPreviewLink"_qs, {json("null")});
    update(kBlocks);
    ASSERT_EQ(m_previews->links().size(), 3);
    EXPECT_TRUE(m_previews->links().at(0).isEmpty());
    EXPECT_FALSE(m_previews->links().at(1).isEmpty());

    m_server.setAnswerSequence(RecordFixtures::persisterOf(u"CorvaneFile"_qs),
                               u"getPreviewCountById"_qs,
                               {HttpReply{500, QByteArrayLiteral("broken")}});
    int finished = 0;
    QObject::connect(m_previews.get(), &ZTFilePreviews::finished, [&finished] { ++finished; });
    update(kAffiche);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(m_previews->count(), 3);
    EXPECT_EQ(m_previews->revision(), 1);
}

} // namespace test_file_previews
} // namespace zt
