/*
 * Loads a small JSON file into the fixture records of a loopback server, then reads, rewrites and
 * removes records. The log of pushes grows with each write and successful removal, so the later
 * checks depend on how many came before.
 */
#include "test_server/record_fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(RecordFixtures, AFileGivesRecordsAccountsAndTheRootCustomer)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("files.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Records 5 and "b" share customer 3 and parent 9; "b" has no id, and record 6 has the same
    // parent under customer 4.
    file.write(R"({"rootCustomerId": 1, "accounts": {"10": 1, "11": 3},
                   "CorvaneFile": [{"id": 5, "customerId": 3, "parentId": 9, "name": "a"},
                                   {"customerId": 3, "parentId": 9, "name": "b", "version": 4},
                                   {"id": 6, "customerId": 4, "parentId": 9, "name": "c"}]})");
    // Closing flushes the text, so loadFile() reads the whole file.
    file.close();

    LoopbackServer server;
    RecordFixtures records(server);
    ASSERT_TRUE(records.loadFile(file.fileName()));
    const QList<qint64> ids = records.idsOf(QStringLiteral("CorvaneFile"), 3, 9);
    // "b" is found as well, so it was given an id while loading; ids.last() is that id.
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ids.first(), 5);
    // A record without a version starts at 1, while the 4 given for "b" is kept.
    EXPECT_EQ(records.record(QStringLiteral("CorvaneFile"), 5)->value(u"version").toInt(), 1);
    EXPECT_EQ(records.record(QStringLiteral("CorvaneFile"), ids.last())->value(u"version").toInt(),
              4);
    // The same parent number under another customer is a separate folder.
    EXPECT_EQ(records.idsOf(QStringLiteral("CorvaneFile"), 4, 9), QList<qint64>{6});
    EXPECT_EQ(records.pushes().size(), 3) << "each write pushes, even with nobody listening";

    // A later write bumps the version and pushes "changed"; a removal pushes "deleted".
    auto again = JsonMap::create({{QStringLiteral("id"), qint64(5)},
                                  {QStringLiteral("customerId"), qint64(3)},
                                  {QStringLiteral("parentId"), qint64(9)},
                                  {QStringLiteral("name"), QStringLiteral("a2")}});
    records.write(QStringLiteral("CorvaneFile"), again);
    EXPECT_EQ(records.record(QStringLiteral("CorvaneFile"), 5)->value(u"version").toInt(), 2);
    EXPECT_TRUE(records.remove(QStringLiteral("CorvaneFile"), 5));
    // The second removal finds nothing and returns false, and it must not push either.
    EXPECT_FALSE(records.remove(QStringLiteral("CorvaneFile"), 5));
    QStringList kinds;
    for (const JsonValue &push : records.pushes())
        kinds << push.toMap()->value(u"className").toString();
    // mid(3) skips the three pushes of the load, leaving one for the rewrite and one for the
    // removal that succeeded.
    EXPECT_EQ(kinds.mid(3), (QStringList{QStringLiteral("CorvaneEntityChanged"),
                                         QStringLiteral("CorvaneEntityDeleted")}));
    EXPECT_EQ(RecordFixtures::persisterOf(QStringLiteral("CorvaneFile")),
              QStringLiteral("corvaneFilePersister"));
    EXPECT_FALSE(records.loadFile(folder.filePath(QStringLiteral("missing.json"))));
}

} // namespace
} // namespace zt
