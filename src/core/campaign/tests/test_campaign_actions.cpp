// The drawer's and button row's flows as rik, Rq's manager, on the loopback server: the week
// questions and what an answer does, the publication's status slot, the downloads of an existing
// archive and their fall-backs, and the list uploads' refresh.
#include "campaign_world.h"

#include "core/campaign/zt_campaign_actions.h"
#include "core/services/file_io.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace zt::campaign_test {
namespace test_campaign_actions {

// Runs ZTCampaignActions::run with the fixture playing the screen. A test selects a week through
// onWeek, sets m_answer or m_dialogAnswer, and calls run, which builds a fresh environment whose
// callbacks record what was asked and return those answers. The outcome is read from the recorded
// questions, dialogs and addresses, from the records and requests on the server, and from the
// files in a temporary downloads folder. Recordings and served records carry over from row to row
// in a table test, so rows clear the lists they compare and their order can matter.
class CampaignActions : public CampaignWorldTest
{
protected:
    // The base comes first because FileIo needs its bus and signing in needs its server. FileIo
    // asks for the downloads folder through a callback, which sends the files to the temporary
    // folder, so m_downloads has to live as long as m_fileIo.
    void SetUp() override
    {
        CampaignWorldTest::SetUp();
        ASSERT_TRUE(m_downloads.isValid());
        m_fileIo = std::make_unique<FileIo>(
            m_bus, FileIo::Options{.downloadsFolder = [this] { return m_downloads.path(); }});
        signInAs(kRik);
    }
    void TearDown() override
    {
        m_fileIo.reset();
        CampaignWorldTest::TearDown();
    }

    // Week 0 stands for no selected folder. The clearing comes after settle, so that calls() and
    // fatalErrors() count what the action does and not what opening the model and selecting the
    // week caused. m_questions, m_dialogs and the other recordings are left as they were.
    ZTCampaignModel &onWeek(qint64 week)
    {
        ZTCampaignModel &model = openModel();
        runTask(model.setWeekFolder(week ? folder(week) : nullptr));
        settle();
        m_server.clearRequests();
        m_fatal.events.clear();
        return model;
    }
    // The screen's side: it records what it was asked and answers as told.
    ZTCampaignActionEnv env()
    {
        ZTCampaignActionEnv e;
        e.model = m_model.get();
        e.client = m_client.get();
        e.fileIo = m_fileIo.get();
        e.ask = [this](ZTFlowQuestion question) -> QCoro::Task<bool> {
            m_questions.append(question);
            co_return m_answer;
        };
        e.openDialog = [this](ZTCampaignDialog dialog) -> QCoro::Task<bool> {
            m_dialogs.append(dialog);
            co_return m_dialogAnswer;
        };
        e.openCreateAllStatus = [this](QString address) -> QCoro::Task<bool> {
            m_statusAddresses.append(address);
            co_return true;
        };
        e.remindSync = [this]() -> QCoro::Task<> {
            ++m_reminders;
            co_return;
        };
        e.statusOwner = u"campaign-tab-1"_s;
        return e;
    }
    void run(ZTCampaignAction action, bool withSyncReminder = false)
    {
        // The environment is a temporary that lasts until this statement ends. Its callbacks are
        // coroutine lambdas, whose captured this lives in the closure and not in the coroutine
        // frame, so runTask has to finish the action here.
        runTask(ZTCampaignActions::run(action, env(), withSyncReminder));
        settle();
    }
    bool weekFlag(qint64 week, const QString &field) const
    {
        // Reads the record the server holds and not the model's copy, so a true flag proves that
        // the change was sent and stored.
        const JsonMapPtr stored = m_served->records.record(u"CorvaneFolder"_s, week);
        return CorvaneFolder::fromJson(JsonValue(stored)).getBoolean(field);
    }
    QStringList downloaded() const { return QDir(m_downloads.path()).entryList(QDir::Files); }

    QTemporaryDir m_downloads;
    std::unique_ptr<FileIo> m_fileIo;
    bool m_answer = false;
    bool m_dialogAnswer = false;
    QList<ZTFlowQuestion> m_questions;
    QList<ZTCampaignDialog> m_dialogs;
    QStringList m_statusAddresses;
    int m_reminders = 0;
};

TEST_F(CampaignActions, PublishAsksWithItsWarningsAndActsOnYesOnly)
{
    // Rows one and two share Week 05, and its record is not reset between them: the refusal has to
    // come first, because the second row leaves the week published.
    struct Row
    {
        const char *what;
        qint64 week;
        bool answer;
        bool prepareAll;
        bool warned;
        bool published;
        bool statusShown;
    } rows[] = {
        {"no changes nothing", kWeek05, false, true, false, false, false},
        {"yes without preparing", kWeek05, true, false, false, true, false},
        {"yes with warnings, preparing every order", kWeek06, true, true, true, true, true},
    };
    for (const Row &row : rows) {
        m_configuration.campaignPrepareAllUserOrderFoldersAfterPublish = [p = row.prepareAll] {
            return p;
        };
        onWeek(row.week);
        m_questions.clear();
        m_statusAddresses.clear();
        m_answer = row.answer;
        run(ZTCampaignAction::publish);
        ASSERT_EQ(m_questions.size(), 1) << row.what;
        const ZTFlowQuestion &q = m_questions.first();
        EXPECT_EQ(q.title, u"Publish package"_s);
        EXPECT_EQ(q.warningLine.isEmpty(), !row.warned) << row.what;
        EXPECT_EQ(q.iconColor,
                  row.warned ? std::optional<std::uint32_t>(0xFFDC3545u) : std::nullopt)
            << row.what;
        EXPECT_EQ(weekFlag(row.week, u"campaignWeekPublished"_s), row.published) << row.what;
        EXPECT_EQ(m_statusAddresses.size(), row.statusShown ? 1 : 0) << row.what;
        if (row.statusShown)
            EXPECT_FALSE(m_statusAddresses.first().isEmpty());
    }
    // The list is cleared for each row, so the first question here is that of the last row.
    EXPECT_EQ(m_questions.first().question, u"Publish '2027, Week 06' so users can order media"_s);
}

TEST_F(CampaignActions, WithoutADnaFolderThePublicationEndsReported)
{
    // With this name the DNA folder is not found. The answer is still yes and preparing is on, so
    // the unset flag and the empty address list show that the missing folder stops the action
    // before the week is published or the status is opened.
    m_configuration.folderDna = [] { return u"Winkels"_s; };
    m_configuration.campaignPrepareAllUserOrderFoldersAfterPublish = [] { return true; };
    onWeek(kWeek06);
    m_answer = true;
    run(ZTCampaignAction::publish);
    EXPECT_EQ(fatalErrors(), QStringList{u"No DNA folder present"_s});
    EXPECT_TRUE(m_statusAddresses.isEmpty());
    EXPECT_FALSE(weekFlag(kWeek06, u"campaignWeekPublished"_s));
}

TEST_F(CampaignActions, ApproveAsksItsQuestionAndApprovesOnYes)
{
    onWeek(kWeek08);
    m_answer = true;
    run(ZTCampaignAction::approve);
    ASSERT_EQ(m_questions.size(), 1);
    EXPECT_EQ(m_questions.first().question,
              u"Approve '2027, Week 08' so production can start and users cannot order media "
              "anymore"_s);
    EXPECT_EQ(m_questions.first().iconColor, std::optional<std::uint32_t>(0xFF198754u));
    EXPECT_TRUE(weekFlag(kWeek08, u"campaignWeekApproved"_s));
}

TEST_F(CampaignActions, DownloadsOfAnExistingArchive)
{
    // The server's name reaches the downloads folder by its last part only.
    JsonMapPtr archive = JsonMap::create();
    for (const auto &[key, value] : *m_served->records.record(u"CorvaneFile"_s, kProductionArchive))
        archive->append(key, value.deepCopy());
    // If the '../' were kept, the file would land beside the temporary folder and downloaded()
    // would not list it.
    archive->set(u"name"_s, JsonValue(u"../productie-week07.zip"_s));
    m_served->records.write(u"CorvaneFile"_s, archive);

    struct Row
    {
        const char *what;
        qint64 week;
        ZTCampaignAction action;
        bool answer;
        int questions;
        QStringList saved;
        QList<ZTCampaignDialog> dialogs;
    } rows[] = {
        {"yes saves under a safe name",
         kWeek07,
         ZTCampaignAction::exportProductionPackage,
         true,
         1,
         {u"productie-week07.zip"_s},
         {}},
        {"no opens the build dialog",
         kWeek07,
         ZTCampaignAction::exportManagerInfo,
         false,
         1,
         {},
         {ZTCampaignDialog::exportManagerProductionReport}},
        {"no archive: the build dialog without a question",
         kWeek08,
         ZTCampaignAction::exportProductionPackage,
         true,
         0,
         {},
         {ZTCampaignDialog::exportProductionPackage}},
    };
    for (const Row &row : rows) {
        onWeek(row.week);
        for (const QString &name : downloaded())
            QFile::remove(m_downloads.filePath(name));
        m_questions.clear();
        m_dialogs.clear();
        m_answer = row.answer;
        run(row.action);
        EXPECT_EQ(m_questions.size(), row.questions) << row.what;
        // The file may appear after run has returned, hence the wait; where nothing is to be
        // saved, the empty listing matches at once.
        EXPECT_TRUE(waitUntil([&] { return downloaded() == row.saved; })) << row.what;
        EXPECT_EQ(m_dialogs, row.dialogs) << row.what;
    }
}

TEST_F(CampaignActions, ADownloadWithoutItsIdsOrAnswerOpensNothing)
{
    // A failed call: the wrapper reports it, and no dialog opens.
    onWeek(kWeek07);
    // m_answer is still false here, and in the downloads table that answer opened the build
    // dialog, so an empty m_dialogs shows that the failed call ended the action before its
    // question.
    m_server.setAnswerSequence(u"corvaneCampaign"_s, u"getProductionArchiveId"_s,
                               {HttpReply{403, {}, {}}});
    run(ZTCampaignAction::exportProductionPackage);
    EXPECT_TRUE(m_dialogs.isEmpty());
    EXPECT_TRUE(m_questions.isEmpty());

    // No week selected, and no DNA folder: said, and nothing asked.
    struct Row
    {
        const char *what;
        qint64 week;
        QString dna;
        QString report;
    } rows[] = {{"no week", 0, u"DNA"_s, u"Week folder not found"_s},
                {"no DNA folder", kWeek07, u"Winkels"_s, u"No DNA folder present"_s}};
    // Each row breaks one condition and keeps the other good. The count of getSheetsZipId shows
    // that both are checked before the server is asked for an archive.
    for (const Row &row : rows) {
        m_configuration.folderDna = [d = row.dna] { return d; };
        onWeek(row.week);
        run(ZTCampaignAction::exportManagerInfo);
        EXPECT_EQ(fatalErrors(), QStringList{row.report}) << row.what;
        EXPECT_TRUE(m_dialogs.isEmpty()) << row.what;
        EXPECT_EQ(calls("getSheetsZipId"), 0) << row.what;
    }
}

TEST_F(CampaignActions, ListUploadsRefreshTheDistributionWhateverTheyAnswer)
{
    // Refreshing follows from the kind of action, and reminding from the outcome: a list upload
    // answered with false still reloads the distribution, while the reminder needs both a true
    // answer and withSyncReminder. uploadMedia with true reloads nothing.
    struct Row
    {
        ZTCampaignAction action;
        bool done;
        bool withReminder;
        bool refreshed;
        int reminders;
    } rows[] = {
        {ZTCampaignAction::uploadList, false, false, true, 0},
        {ZTCampaignAction::uploadListProduction, true, true, true, 1},
        {ZTCampaignAction::uploadListProduction, false, true, true, 0},
        {ZTCampaignAction::uploadMedia, true, false, false, 0},
    };
    for (const Row &row : rows) {
        onWeek(kWeek08);
        m_reminders = 0;
        m_dialogAnswer = row.done;
        run(row.action, row.withReminder);
        EXPECT_EQ(calls("getMediaDistribution") > 0, row.refreshed) << int(row.action);
        EXPECT_EQ(m_reminders, row.reminders) << int(row.action);
    }
}

} // namespace test_campaign_actions
} // namespace zt::campaign_test
