// The list uploads' state and run as rik on Week 08 over the loopback server: the three
// variants' calls, the log's blocks, the imported items rebuilt once each by the Format, a
// skipped failed upload, a failed call, a silent job, and what the production list answers.
#include "../campaign_world.h"

#include "core/campaign/jobs/zt_campaign_list_import.h"
#include "core/configuration/zt_customer_configuration.h"
#include "protocol/results/results.h"
#include "test_server/answer_sequence.h"

namespace zt::campaign_test {
namespace test_campaign_list_import {

TEST(CampaignListLog, BlocksWriteAbsentValuesAsNullAndEmptyListsAsEmptyLines)
{
    // Every block closes with this line of 80 dashes, which keeps the results of several files
    // apart in one log.
    const QString rule = QString(80, u'-');
    // Nothing is set here, neither the counts nor the two lists. Each of the six values is still
    // written, as null, so a block keeps its lines.
    CorvaneSpreadsheetImportResult absent;
    EXPECT_EQ(campaignListLogBlock(absent),
              u"Ok\nRows read: null\nItems created: null\nItems updated: null\n"
              "Items skipped: null\nnull\nnull\n"_qs +
                  rule + u'\n');
    CorvaneSpreadsheetImportResult empty;
    empty.rows = 2;
    empty.created = 1;
    empty.updated = 0;
    empty.skipped = 1;
    empty.messages = QStringList{};
    empty.errors = QStringList{};
    // The two lists exist but hold nothing, so each leaves an empty line: the newline after
    // "skipped: 1" is followed by two more before the rule.
    EXPECT_EQ(campaignListLogBlock(empty),
              u"Ok\nRows read: 2\nItems created: 1\nItems updated: 0\nItems skipped: 1\n\n\n"_qs +
                  rule + u'\n');
    CorvaneSpreadsheetImportResult lists = empty;
    lists.messages = QStringList{u"a"_qs, u"b"_qs};
    lists.errors = QStringList{u"row 3: no name"_qs};
    // With entries the lists take one line each, the messages before the errors and without a
    // heading between them.
    EXPECT_TRUE(campaignListLogBlock(lists).contains(
        u"Items skipped: 1\na\nb\nrow 3: no name\n"_qs + rule));
}

TEST(CampaignListVariants, EachListNamesItsDefinitionAndThumbnails)
{
    ZTCustomerConfiguration configuration;
    // The variable and production names are set here while the campaign's is left alone, so
    // "Campagne" in the first row is the configuration's default.
    configuration.importDefinitionCampaignVariable = [] { return u"Variabel"_qs; };
    configuration.importDefinitionCampaignProduction = [] { return u"Productie"_qs; };
    using K = ZTCampaignListKind;
    struct Row
    {
        K kind;
        QString definition;
        bool thumbnails;
        // Set for the production list alone. Its result() then tells whether Import was pressed,
        // as the failing runs further down show.
        bool answersImportPressed;
    } rows[] = {
        {K::campaign, u"Campagne"_qs, true, false},
        {K::variable, u"Variabel"_qs, true, false},
        {K::production, u"Productie"_qs, false, true},
    };
    for (const Row &row : rows) {
        const ZTCampaignListVariant variant = ZTCampaignListVariant::of(row.kind, configuration);
        EXPECT_EQ(variant.definitionName, row.definition);
        EXPECT_EQ(variant.withThumbnails, row.thumbnails);
        EXPECT_EQ(variant.answersImportPressed, row.answersImportPressed);
    }
}

// Each test starts as kRik on kWeek08 with an empty request log. The port's two callbacks write
// into the members below, so a test reads there what the run asked of its surroundings.
class CampaignListImport : public CampaignWorldTest
{
protected:
    void SetUp() override
    {
        CampaignWorldTest::SetUp();
        // The name has to be one the server can find: makeImport() waits for canBrowse(), which
        // stays false while the definition is unknown.
        m_configuration.importDefinitionCampaignProduction = [] { return u"Production"_qs; };
        signInAs(kRik);
        ZTCampaignModel &model = openModel();
        runTask(model.setWeekFolder(folder(kWeek08)));
        settle();
        m_server.clearRequests();
    }

    std::unique_ptr<ZTCampaignListImport> makeImport(ZTCampaignListKind kind,
                                                     std::chrono::milliseconds timeout = 60s)
    {
        ZTCampaignListImportPort port;
        // This stands in for the Format. It notes the ids it is given and finishes at once, so a
        // test sees what would be formatted without any layout being built.
        port.formatter = [this](QList<qint64> ids) -> QCoro::Task<> {
            m_formatted.append(ids);
            co_return;
        };
        port.snackbar = [this](const QString &text) { m_snackbars.append(text); };
        auto list = std::make_unique<ZTCampaignListImport>(
            m_model.get(), kind, std::move(port),
            ZTCampaignListImportOptions{.applicationId = u"campaign-upload-list"_qs,
                                        .generatorFlag = false,
                                        .jobTimeout = timeout});
        // start() looks up the definition asynchronously, so browsing is not possible at once and
        // has to be waited for.
        list->start();
        EXPECT_TRUE(waitUntil([&] { return list->canBrowse(); }));
        return list;
    }
    // A failed upload keeps its name but has no description. The name is what lets the log say
    // which file was skipped.
    static UploadResponse sheet(const QString &name, bool stored = true)
    {
        UploadResponse response;
        response.success = stored;
        response.name = name;
        if (stored) {
            CorvaneStorageDescriptionResult description;
            description.name = name;
            response.description = description;
        }
        return response;
    }
    // Follows the order of a real choice of files: started, one call for each file, ended. Import
    // stays disabled in between, so a run cannot begin with half the files.
    void browse(ZTCampaignListImport &list, const QList<UploadResponse> &files)
    {
        list.browseStarted();
        EXPECT_FALSE(list.canImport());
        for (const UploadResponse &file : files)
            list.uploaded(file);
        list.browseEnded();
    }
    QList<RecordedRequest> imports() const
    {
        return m_server.calls(u"corvaneSpreadsheetProcessor"_qs, u"import"_qs);
    }

    // One entry for each call of the formatter, holding that call's ids. The outer size counts
    // calls, the inner one items.
    QList<QList<qint64>> m_formatted;
    QStringList m_snackbars;
};

TEST_F(CampaignListImport, AnImportRebuildsEachImportedItemOnceAndClosesAfterItsLayouts)
{
    // The sheet goes to persistent storage: its limit is that storage's.
    m_served->uploads.maximumUploadContentLength = 12'345'678;
    // The two limits differ so that the test can tell which one the list shows.
    m_served->uploads.volatileUploadContentLength = 1'000;
    auto list = makeImport(ZTCampaignListKind::campaign);
    EXPECT_EQ(list->limit(), 12'345'678);
    EXPECT_TRUE(list->hasFolders());
    EXPECT_EQ(list->definitionId(), 3300);
    browse(*list,
           {sheet(u"lijst.xlsx"_qs), sheet(u"kapot.xlsx"_qs, false), sheet(u"lijst-2.xlsx"_qs)});
    ASSERT_TRUE(list->canImport());
    // The task begins running when it is called, not when it is awaited, so the two flags below
    // can already be checked while the import is under way.
    auto run = list->import();
    EXPECT_FALSE(list->canImport()); // no second press
    EXPECT_FALSE(list->canClose());
    EXPECT_TRUE(runTask(std::move(run))) << list->log().toStdString();
    EXPECT_TRUE(list->canClose());

    const QList<RecordedRequest> sent = imports();
    // Three files were offered and two calls went out: the failed upload is left out without
    // stopping the file after it.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].argument(u"parentId").toInt(), kWeek08);
    EXPECT_EQ(sent[0].argument(u"importDefinitionId").toInt(), list->definitionId());
    EXPECT_TRUE(sent[0].argument(u"withThumbnailsAndPreviews").toBool());
    EXPECT_FALSE(sent[0].argument(u"dryRun").toBool());
    // Both sheets report to the same address, as the address belongs to the run and not to a file.
    EXPECT_EQ(sent[0].argument(u"talkbackAddress").toString(), list->address());
    EXPECT_EQ(sent[1].argument(u"talkbackAddress").toString(), list->address());

    // Two results, the failed upload between them; the second repeats the first's ids.
    EXPECT_EQ(list->log().count(u"Ok\nRows read: 2\n"_qs), 2);
    EXPECT_TRUE(list->log().contains(u"kapot.xlsx: upload failed, skipped"_qs));
    // The ids of both results are gathered without doubles, which is also why the blocks items
    // below are updated once and not once for each sheet.
    EXPECT_EQ(list->recordIds().size(), 5);
    // The two blocks items updated once each, the layout formatted once.
    EXPECT_EQ(m_server.calls(u"corvanePdflibBlocks"_qs, u"update"_qs).size(), 2);
    ASSERT_EQ(m_formatted.size(), 1);
    EXPECT_EQ(m_formatted.first().size(), 1);
    EXPECT_TRUE(list->formatOutcome().isClean());
    // One message for the whole run, not one for each file.
    EXPECT_EQ(m_snackbars.size(), 1);
    EXPECT_TRUE(list->result());
}

TEST_F(CampaignListImport, AFailedCallOrASilentJobEndsTheRunWithItsLog)
{
    // The 503 fails the call itself. The 200 with null is an accepted call after which no record
    // comes, so the job's timeout has to end it. Both ways must leave a line in the log that
    // starts with the file's name.
    struct Row
    {
        const char *what;
        HttpReply answer;
        QString logged;
    } rows[] = {
        {"failed", answers::status(503), u"lijst.xlsx: the import failed"_qs},
        {"silent", HttpReply{200, QByteArrayLiteral("null")},
         u"lijst.xlsx: The server did not answer in time."_qs},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The short timeout serves the silent row. Production is the variant whose result()
        // answers for the press on Import.
        auto list = makeImport(ZTCampaignListKind::production, 50ms);
        EXPECT_FALSE(list->result()); // closed before Import
        m_server.setAnswerSequence(u"corvaneSpreadsheetProcessor"_qs, u"import"_qs, {row.answer});
        browse(*list, {sheet(u"lijst.xlsx"_qs)});
        EXPECT_FALSE(runTask(list->import()));
        EXPECT_TRUE(list->log().contains(row.logged)) << list->log().toStdString();
        EXPECT_FALSE(list->isProcessing());
        EXPECT_TRUE(list->canClose());
        // True although the run failed: the answer is that Import was pressed, not that it
        // succeeded.
        EXPECT_TRUE(list->result()); // Import was pressed
        EXPECT_FALSE(imports().last().argument(u"withThumbnailsAndPreviews").toBool());
        // A run that failed hands nothing to the formatter, and the list is shared by both rows.
        EXPECT_TRUE(m_formatted.isEmpty());
    }
}

TEST_F(CampaignListImport, WithoutADefinitionOrAWeekNothingIsOffered)
{
    m_configuration.importDefinitionCampaignVariable = [] { return u"Onbekend"_qs; };
    // An empty port and default options are enough, because neither list in this test gets as far
    // as an import.
    ZTCampaignListImport unknown(m_model.get(), ZTCampaignListKind::variable, {}, {});
    unknown.start();
    // canBrowse() never turns true here, so it cannot be waited for. The lookup's request is
    // awaited instead, and the drain after it lets the answer arrive.
    ASSERT_TRUE(waitUntil([&] {
        return m_server.calls(u"corvaneImportDefinitionPersister"_qs, u"findByName"_qs).size() == 1;
    }));
    drainMicrotasks();
    EXPECT_EQ(unknown.definitionId(), 0);
    EXPECT_FALSE(unknown.canBrowse());

    // A null folder takes the selection away, so the next list starts without a week. It offers no
    // browsing but can still be closed.
    runTask(m_model->setWeekFolder(nullptr));
    settle();
    ZTCampaignListImport none(m_model.get(), ZTCampaignListKind::campaign, {}, {});
    none.start();
    EXPECT_FALSE(none.hasFolders());
    EXPECT_FALSE(none.canBrowse());
    EXPECT_TRUE(none.canClose());
}

} // namespace test_campaign_list_import
} // namespace zt::campaign_test
