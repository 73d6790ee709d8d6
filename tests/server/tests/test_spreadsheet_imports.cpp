/*
 * Runs spreadsheet imports through the client and checks two outcomes: the talkbacks heard on the
 * notification stream and the list of imported names kept on the server side. The fixture signs in
 * first and builds each call around a file description it fills in by hand, without an upload. A
 * test has to be listening, with its stream open, before it starts a run.
 */
#include "demo_client_fixture.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/results/results.h"
#include "protocol/talkbacks/talkbacks.h"

namespace zt {
namespace test_spreadsheet_imports {

// Porvelt (2) as anna; its import definition "Filialen" (1), "Voorjaar 2027" (402).
constexpr qint64 kImportsPorvelt = 2;
constexpr qint64 kImportsFilialen = 1;
constexpr qint64 kImportsVoorjaar = 402;

class SpreadsheetImportsTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs));
    }
    static CorvaneStorageDescriptionResult upload(const QString &name)
    {
        CorvaneStorageDescriptionResult description;
        description.name = name;
        description.customerId = kImportsPorvelt;
        description.folderId = kImportsVoorjaar;
        description.storageId = CorvaneFileStorageEnum::volatile_;
        // The path repeats the customer and folder ids as text, e.g.
        // "volatile/2/402/filialen.xlsx", so it must change together with the two constants.
        description.pathFragment = u"volatile/2/402/"_qs + name;
        description.fileSize = 10;
        description.uploadDescriptionData = QString();
        return description;
    }
    QCoro::Task<void> import(bool dryRun, const QString &name, qint64 definition)
    {
        return m_client->corvaneSpreadsheetProcessor.import(kImportsPorvelt, kImportsVoorjaar,
                                                            dryRun, definition, upload(name), false,
                                                            u"en_US"_qs, u"job-1"_qs);
    }
};

// One line to somebody else, then the counts and the result on the job's own address; only a
// real run is kept.
TEST_F(SpreadsheetImportsTest, ARunTalksBackItsCountsAndResultAndOnlyARealRunWrites)
{
    QList<CorvaneSpreadsheetImportTalkback> heard;
    // Declared after `heard`, which the handler captures by reference, so it is destroyed before
    // that list.
    const ZTStreamSubscription listening =
        m_client->corvaneSpreadsheetProcessor.notifications().listen(
            ZTStreamHandlers<std::any>{.onData = [&heard](const std::any &item) {
                // The pointer form of any_cast gives null for another type, so other notifications
                // are skipped instead of throwing.
                if (const auto *t = std::any_cast<CorvaneSpreadsheetImportTalkback>(&item))
                    heard.append(*t);
            }});
    ASSERT_TRUE(waitUntil([&] { return !m_server.sockets().openStreams().isEmpty(); }));

    const struct
    {
        bool dryRun;
        QStringList imported;
    } cases[] = {{true, {}}, {false, {u"filialen.xlsx"_qs}}};
    // The dry run goes first because the whole list is compared: after the real run it already
    // holds one name.
    for (const auto &c : cases) {
        heard.clear();
        runTask(import(c.dryRun, u"filialen.xlsx"_qs, kImportsFilialen));
        ASSERT_TRUE(waitUntil([&] { return heard.size() == 3; })) << c.dryRun;
        EXPECT_EQ(heard.at(0).talkbackAddress, SpreadsheetImports::foreignAddress());
        EXPECT_EQ(heard.at(1).talkbackAddress, u"job-1"_qs);
        EXPECT_EQ(heard.at(1).created, 2);
        EXPECT_FALSE(heard.at(1).isEnded());
        ASSERT_TRUE(heard.at(2).isEnded());
        EXPECT_EQ(heard.at(2).result->rows, 2);
        EXPECT_EQ(heard.at(2).result->messages, QStringList{u"filialen.xlsx: 2 rows read"_qs});
        EXPECT_EQ(m_served->imports.imported(), c.imported) << c.dryRun;
    }
    EXPECT_THROW(runTask(import(false, u"x.csv"_qs, 99999)), CorvaneException);
    // The refused run was a real one too, yet the list still holds just the earlier name.
    EXPECT_EQ(m_served->imports.imported().size(), 1);
}

} // namespace test_spreadsheet_imports
} // namespace zt
