/*
 * Checks the row and column previews of stored spreadsheets in two steps: the server makes a
 * temporary copy of a file, then the copy's description is handed back to read from it. The
 * fixture signs in as anna and wraps both steps for customer 2, while the column test signs in
 * again to work with customer 6. The last test needs no server and checks the table generator
 * whose output the large-file preview is compared with.
 */
#include "demo_client_fixture.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/results/results.h"
#include "test_server/spreadsheet_samples.h"

namespace zt {
namespace {

class SpreadsheetSamplesTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(
            signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    }

    CorvaneStorageDescriptionResult copyOf(qint64 fileId)
    {
        const std::optional<CorvaneStorageDescriptionResult> copy =
            runTask(m_client->corvaneTempFile.createFromFileId(2, 1, fileId));
        // An ASSERT cannot be used in a function that returns a value, so a missing copy is
        // recorded as a failure and the test goes on with a default description.
        EXPECT_TRUE(copy) << fileId;
        return copy.value_or(CorvaneStorageDescriptionResult{});
    }

    QList<QList<QString>> samples(const CorvaneStorageDescriptionResult &copy, qint64 rows)
    {
        return runTask(m_client->corvaneSpreadsheetProcessor.getRowSamples(2, copy, rows));
    }
};

// The demo tenant's spreadsheets, as the preview asks for them.
TEST_F(SpreadsheetSamplesTest, TheRowsOfTheCopiedFileComeCutToTheRowsAskedFor)
{
    const QList<QList<QString>> prices = samples(copyOf(505), 4096);
    // Stops the test here on a wrong count, since the lines below index rows up to 17.
    ASSERT_EQ(prices.size(), 41) << "a header and 40 rows";
    EXPECT_EQ(prices[0].value(0), u"Artikelnummer");
    EXPECT_TRUE(prices[3][1].count(u'\n') == 2) << "a three-line cell";
    EXPECT_EQ(prices[12].size(), 2) << "a short row, as the file has it";
    EXPECT_EQ(prices[17].size(), 8) << "a long row";
    // The limit counts the header as a row: 10 gives the header and 9 data rows.
    EXPECT_EQ(samples(copyOf(505), 10), prices.first(10));

    EXPECT_EQ(samples(copyOf(509), 4096), QList<QList<QString>>()) << "leeg.csv";
    EXPECT_EQ(samples(copyOf(510), 4096).size(), 1) << "kop.csv";
    const QList<QList<QString>> large = samples(copyOf(511), 6);
    EXPECT_EQ(large, sampleTable(6, 20)) << "assortiment-groot.xlsx, made when asked";
    EXPECT_EQ(samples(copyOf(504), 4096), QList<QList<QString>>()) << "a file without rows";
}

TEST_F(SpreadsheetSamplesTest, ADescriptionTheServerNeverHandedOutIsAServerError)
{
    CorvaneStorageDescriptionResult forged = copyOf(505);
    // Only the path differs from a description the server did hand out, so the refusal hangs on
    // the path alone.
    forged.pathFragment = QStringLiteral("temp/999/prijslijst.xlsx");
    EXPECT_THROW(samples(forged, 10), CorvaneException);
    const CorvaneStorageDescriptionResult real = copyOf(505);
    EXPECT_THROW(runTask(m_client->corvaneSpreadsheetProcessor.getRowSamples(1, real, 10)),
                 std::exception)
        << "another customer's";
}

// The order processor asks for the header's names of Tovani's order spreadsheet.
TEST_F(SpreadsheetSamplesTest, TheColumnsAreTheCopiedFilesFirstRow)
{
    // Replaces the session from SetUp, as the files below are asked for under customer 6.
    ASSERT_TRUE(signIn(demo_accounts::kTim));
    const auto copy = runTask(m_client->corvaneTempFile.createFromFileId(6, 121, 3580));
    ASSERT_TRUE(copy);
    const QList<QString> names =
        runTask(m_client->corvaneSpreadsheetProcessor.getColumns(6, *copy));
    ASSERT_EQ(names.size(), 11);
    EXPECT_EQ(names.first(), u"Filiaalnummer");
    EXPECT_EQ(names.at(7), u"Poster A3: 1");
    const auto notes = runTask(m_client->corvaneTempFile.createFromFileId(6, 121, 3582));
    ASSERT_TRUE(notes);
    EXPECT_TRUE(runTask(m_client->corvaneSpreadsheetProcessor.getColumns(6, *notes)).isEmpty())
        << "a file without rows";
    EXPECT_THROW(runTask(m_client->corvaneSpreadsheetProcessor.getColumns(2, *copy)),
                 std::exception)
        << "another customer's";
}

TEST(SampleTable, RowsAreTheSameForAnyCutAndHold3To40CharactersSomeOfTwoLines)
{
    const QList<QStringList> table = sampleTable(3000, 20);
    EXPECT_EQ(sampleTable(50, 20), table.first(50));
    EXPECT_EQ(sampleTable(50, 20, 7).value(1), sampleTable(50, 20, 7).value(1));
    EXPECT_NE(sampleTable(50, 20, 7).value(1), table.value(1));
    int twoLines = 0;
    // Starts at 1, so the length and line limits are not checked for row 0.
    for (qsizetype r = 1; r < table.size(); ++r) {
        ASSERT_EQ(table[r].size(), 20);
        for (const QString &text : table[r]) {
            ASSERT_GE(text.size(), 3) << text.toStdString();
            ASSERT_LE(text.size(), 40) << text.toStdString();
            ASSERT_LE(text.count(u'\n'), 1);
            twoLines += text.contains(u'\n') ? 1 : 0;
        }
    }
    EXPECT_GT(twoLines, 100);
    // The product is taken first: 57000 / 10 = 5700, so of the 2999 * 20 = 59980 cells checked,
    // between 101 and 5699 may have two lines.
    EXPECT_LT(twoLines, 3000 * 19 / 10);
}

} // namespace
} // namespace zt
