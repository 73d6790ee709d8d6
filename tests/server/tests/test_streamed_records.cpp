#include "demo_client_fixture.h"

#include "protocol/records/entity_records.h"

namespace zt {
namespace {

// Porvelt (2) and its poster-a2.pdf (502); anna reads Porvelt's records.
constexpr qint64 kCustomer = 2;
constexpr qint64 kDemoFile = 502;
const QString kFileClass = QStringLiteral("CorvaneFile");

class StreamedRecordsTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs));
    }
    RecordFixtures &records() { return m_served->records; }
    // A new map with the stored record's keys and values.
    JsonMapPtr copyOf(qint64 id)
    {
        JsonMapPtr copy = JsonMap::create();
        for (const auto &[key, value] : *records().record(kFileClass, id))
            copy->append(key, value);
        return copy;
    }
    // The streamed answer for one id, as "<name>@<version>"; empty without one.
    QString streamed(qint64 id)
    {
        const QList<CorvaneFile> files =
            collect(m_client->corvaneFilePersister.findByIds(kCustomer, {id}));
        if (files.size() != 1)
            return {};
        return files.first().name + u'@' + QString::number(files.first().version);
    }
};

// The server keeps each record's streamed text; every kind of change shows in the next answer.
TEST_F(StreamedRecordsTest, EachChangeOfARecordShowsInTheNextStreamedAnswer)
{
    // A copy of a demo file under a name of its own.
    const auto file = [this](const QString &name) {
        JsonMapPtr copy = copyOf(kDemoFile);
        copy->set(QStringLiteral("name"), name);
        copy->set(QStringLiteral("id"), JsonValue());
        copy->set(QStringLiteral("version"), JsonValue());
        return copy;
    };
    const qint64 id = records().write(kFileClass, file(u"a.pdf"_qs));
    EXPECT_EQ(streamed(id), u"a.pdf@1"_qs);
    EXPECT_EQ(streamed(id), u"a.pdf@1"_qs) << "the kept text answers again";

    struct Change
    {
        const char *what;
        std::function<void()> apply;
        QString expected;
    };
    const std::vector<Change> changes{
        {"a write with a new version",
         [&] {
             auto again = file(u"b.pdf"_qs);
             again->set(QStringLiteral("id"), id);
             records().write(kFileClass, again);
         },
         u"b.pdf@2"_qs},
        {"a quiet write that keeps the version",
         [&] {
             auto again = file(u"c.pdf"_qs);
             again->set(QStringLiteral("id"), id);
             records().write(kFileClass, again, {.newVersion = false, .push = false});
         },
         u"c.pdf@2"_qs},
        {"the stored map's version changed in place",
         [&] { records().record(kFileClass, id)->set(QStringLiteral("version"), qint64(7)); },
         u"c.pdf@7"_qs},
        {"removed", [&] { records().removeQuietly(kFileClass, {id}); }, QString()},
    };
    for (const Change &change : changes) {
        change.apply();
        EXPECT_EQ(streamed(id), change.expected) << change.what;
    }
}

// The server keeps each folder's ids; a new file, a move and a removal show in the next answer.
TEST_F(StreamedRecordsTest, EachChangeOfAFolderShowsInItsNextIds)
{
    const qint64 folder = records().record(kFileClass, kDemoFile)->value(u"parentId").toInt();
    const auto idsOf = [this](qint64 parent) {
        return runTask(m_client->corvaneFilePersister.findIdsByParentId(kCustomer, parent));
    };
    const QList<qint64> before = idsOf(folder);
    ASSERT_TRUE(before.contains(kDemoFile));
    JsonMapPtr added = copyOf(kDemoFile);
    added->set(QStringLiteral("id"), JsonValue());
    const qint64 id = records().write(kFileClass, added);
    EXPECT_EQ(idsOf(folder), before + QList<qint64>{id}) << "added last";

    JsonMapPtr moved = copyOf(kDemoFile);
    moved->set(QStringLiteral("parentId"), qint64(9'999));
    records().write(kFileClass, moved);
    QList<qint64> without = before;
    without.removeOne(kDemoFile);
    EXPECT_EQ(idsOf(folder), without + QList<qint64>{id}) << "moved out";
    EXPECT_EQ(idsOf(9'999), QList<qint64>{kDemoFile}) << "moved in";

    records().removeQuietly(kFileClass, {id});
    EXPECT_EQ(idsOf(folder), without) << "removed";
}

} // namespace
} // namespace zt
