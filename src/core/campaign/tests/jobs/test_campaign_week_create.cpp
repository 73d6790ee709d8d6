// The package create dialog's state without a window: ISO weeks and the weeks offered, the
// path of a week or a period, refused periods, and over the loopback server the existence
// check (the latest wins, a period once it rests), the creation and its failures.
#include "../campaign_world.h"

#include "core/campaign/jobs/zt_campaign_week_create.h"
#include "test_server/answer_sequence.h"

#include <QSignalSpy>

namespace zt::campaign_test {
namespace test_campaign_week_create {

using Names = ZTCampaignWeekNames;

TEST(CampaignWeekNames, IsoWeeksAndTheWeeksOffered)
{
    // An ISO week belongs to the year that holds its Thursday. Tuesday 30 December 2025 has its
    // Thursday on 1 January 2026 and so is week 1 of 2026, while Saturday 2 January 2027 looks
    // back to 31 December and is week 53 of 2026.
    struct Row
    {
        QDate day;
        ZTIsoWeek week;
    } rows[] = {
        {QDate(2025, 12, 30), {2026, 1}},
        {QDate(2027, 1, 2), {2026, 53}},
        {QDate(2026, 7, 15), {2026, 29}},
        {QDate(2027, 1, 4), {2027, 1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(Names::isoWeekOf(row.day), row.week);
    }
    // A year that begins on a Thursday, as 2026 does, has 53 weeks. 2027 begins on a Friday and
    // has 52.
    EXPECT_EQ(Names::weeksInYear(2026), 53);
    EXPECT_EQ(Names::weeksInYear(2027), 52);
    // Early January still in the year before's week 53: that year, and only its last week.
    const QDate lateWeek(2027, 1, 2);
    // Five years, counted from the ISO year of the day and not from its calendar year.
    EXPECT_EQ(Names::offeredYears(lateWeek), (QList<int>{2026, 2027, 2028, 2029, 2030}));
    // In the current ISO year the weeks that have passed are left out. A later year is offered
    // whole, hence the 52 of 2027.
    EXPECT_EQ(Names::offeredWeeks(2026, lateWeek), QList<int>{53});
    EXPECT_EQ(Names::offeredWeeks(2027, lateWeek).size(), 52);
    // Late December already in the next year's week 1: every week of that year.
    const QList<int> next = Names::offeredWeeks(2026, QDate(2025, 12, 30));
    EXPECT_EQ(next.size(), 53);
    EXPECT_EQ(next.first(), 1);
    // The running week itself is still offered, so the list begins with 29 and not with 30.
    EXPECT_EQ(Names::offeredWeeks(2026, QDate(2026, 7, 15)).first(), 29);
}

TEST(CampaignWeekNames, PathsOfWeeksAndPeriods)
{
    // The week number is padded to two digits, 7 becoming "07", and a suffix follows after a
    // space. The existence check and the creation both go by such a path.
    EXPECT_EQ(Names::pathFragment(2026, Names::weekName(7, {})), u"Campagnes/2026/Week 07"_qs);
    EXPECT_EQ(Names::pathFragment(2026, Names::weekName(7, u"S"_qs)),
              u"Campagnes/2026/Week 07 S"_qs);
    EXPECT_EQ(Names::weekName(12, {}), u"Week 12"_qs);
    // A period becomes one folder name. Spaces around it are accepted and dots inside it too, but
    // not an empty text, a slash of either kind, a dot at the beginning or end, or a control
    // character such as the tab.
    struct Row
    {
        const char *text;
        bool valid;
    } rows[] = {
        {"Voorjaar", true}, {"  Zomer 2 ", true}, {"", false},      {"   ", false},
        {"a/b", false},     {"a\\b", false},      {"..", false},    {".verborgen", false},
        {"eind.", false},   {"tab\there", false}, {"v1.2 x", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Names::isValidPeriod(QString::fromUtf8(row.text)), row.valid);
    }
    EXPECT_FALSE(Names::isValidPeriod(QString(QChar(0x1b)) + u"x"_qs));
}

// Only the sign-in happens here. The model is opened in makeDialog(), so that a test can change
// the configuration first, as the one for periods does.
class CampaignWeekCreate : public CampaignWorldTest
{
protected:
    void SetUp() override
    {
        CampaignWorldTest::SetUp();
        signInAs(kRik);
    }

    // Rik's dialog on a day of 2027's week 4, so that Week 08 is offered.
    std::unique_ptr<ZTCampaignWeekCreate> makeDialog()
    {
        // The model is opened before the dialog's state is made from it. The fixed day makes 2027
        // and week 4 the starting choice whatever the real date is, and 20 ms of rest are enough
        // before a period is checked.
        openModel();
        auto create = std::make_unique<ZTCampaignWeekCreate>(
            m_model.get(), ZTCampaignWeekCreate::Options{.today = [] { return QDate(2027, 1, 27); },
                                                         .periodQuiet = 20ms});
        m_server.clearRequests();
        return create;
    }
    // isChecking() also covers the rest before a period's check, so waiting for this spans both
    // the pause and the request.
    static bool settled(const ZTCampaignWeekCreate &create) { return !create.isChecking(); }
    qsizetype pathChecks() const { return calls("corvaneFolderPersister", "findByPathFragment"); }
};

TEST_F(CampaignWeekCreate, AnExistingWeekDisablesCreateAndAnOvertakenCheckIsDropped)
{
    auto create = makeDialog();
    EXPECT_EQ(create->year(), 2027);
    EXPECT_EQ(create->week(), 4);
    create->start();
    // Create stays disabled while the answer is unknown, so an existing week cannot be created in
    // the moment before the check ends.
    EXPECT_FALSE(create->canCreate()); // until the check settled
    ASSERT_TRUE(waitUntil([&] { return settled(*create); }));
    EXPECT_TRUE(create->canCreate());

    create->setWeek(8);
    ASSERT_TRUE(waitUntil([&] { return settled(*create); }));
    EXPECT_TRUE(create->exists());
    EXPECT_FALSE(create->canCreate());

    // Week 08's answer is held; Week 09's comes first and stays.
    auto held = std::make_shared<std::function<void()>>();
    // The next check gets this answer, but the hook stores the sending instead of doing it. The
    // shared pointer keeps the stored function within reach of both the hook and the test.
    m_server.setAnswerSequence(
        u"corvaneFolderPersister"_qs, u"findByPathFragment"_qs,
        {HttpReply{.status = 200,
                   .body = QByteArrayLiteral("2866"),
                   .hold = [held](std::function<void()> send) { *held = std::move(send); }}});
    create->setWeek(7);
    // Chosen while the check before it is still unanswered. The state settles on this week's
    // answer and does not wait for the held one.
    create->setWeek(9);
    ASSERT_TRUE(waitUntil([&] { return settled(*create); }));
    // The hook may run later than the newer answer, and calling a std::function that is still
    // empty would throw.
    ASSERT_TRUE(waitUntil([&] { return bool(*held); }));
    (*held)();
    drainMicrotasks();
    // The late answer carries a folder id, 2866. Had it been applied, the week would now count as
    // existing and Create would be disabled.
    EXPECT_FALSE(create->exists());
    EXPECT_TRUE(create->canCreate());

    // A new year empties the week: nothing to check or create.
    create->setYear(2028);
    EXPECT_FALSE(create->week());
    EXPECT_FALSE(create->canCreate());
}

TEST_F(CampaignWeekCreate, APeriodIsCheckedOnceItRestsAndRefusedWhenItCannotBeAFolder)
{
    // Set before makeDialog(), so that the dialog starts out with a period instead of a week.
    m_configuration.campaignModeProvider = [] { return CampaignMode::period; };
    auto create = makeDialog();
    create->start();
    EXPECT_FALSE(create->pathFragment()); // no text yet
    // Three texts follow each other within the 20 ms of rest, so each starts the pause anew and
    // just the last one is asked for.
    for (const char *typed : {"V", "Vo", "Voorjaar"})
        create->setPeriod(QString::fromUtf8(typed));
    EXPECT_FALSE(create->canCreate());
    ASSERT_TRUE(waitUntil([&] { return settled(*create); }));
    EXPECT_EQ(pathChecks(), 1);
    EXPECT_EQ(create->pathFragment(), u"Campagnes/2027/Voorjaar"_qs);
    EXPECT_TRUE(create->canCreate());

    create->setPeriod(u"../Voorjaar"_qs);
    ASSERT_TRUE(waitUntil([&] { return settled(*create); }));
    EXPECT_TRUE(create->isPeriodRefused());
    EXPECT_FALSE(create->canCreate());
    // create() refuses by itself too and does not rely on a disabled button, so no folder outside
    // the campaign's path can be asked for.
    EXPECT_FALSE(runTask(create->create()));
    EXPECT_EQ(calls("corvaneFolderPersister", "createByPathFragment"), 0);
}

TEST_F(CampaignWeekCreate, CreateMakesTheWeekActiveWithItsDefinitionsAndSelectsIt)
{
    auto create = makeDialog();
    // Choosing a week starts the check on its own; start() is not needed for it.
    create->setWeek(9);
    ASSERT_TRUE(waitUntil([&] { return settled(*create); }));
    // The creation is under way from this call on. The second call therefore finds it busy and
    // answers false at once, and a single request goes out for both.
    auto first = create->create();
    EXPECT_TRUE(create->isCreating());
    EXPECT_FALSE(runTask(create->create())); // the second press
    EXPECT_TRUE(runTask(std::move(first)));
    settle();
    EXPECT_FALSE(create->hasFailed());
    EXPECT_EQ(calls("corvaneFolderPersister", "createByPathFragment"), 1);

    ASSERT_TRUE(m_model->weekFolder());
    EXPECT_EQ(m_model->weekFolder()->name, u"Week 09"_qs);
    // The new week hangs under the year folder that already exists; no second one is made for
    // 2027.
    EXPECT_EQ(idOf(m_model->yearFolder()), kYear2027);
    // Read from the server's record, because the selected folder in the model could show values
    // that were never saved.
    const JsonMapPtr stored =
        m_served->records.record(u"CorvaneFolder"_qs, idOf(m_model->weekFolder()));
    const CorvaneFolder week = CorvaneFolder::fromJson(JsonValue(stored));
    EXPECT_TRUE(week.active);
    QStringList names;
    for (const qint64 id : week.metadataDefinitionIds.value_or(QList<qint64>{}))
        if (const auto definition = m_definitions->findById(id))
            names.append(definition->name);
    // The lists are compared whole, so the definitions must also come in the order of the
    // mandatory fields.
    EXPECT_EQ(names, m_configuration.metaCampaignWeekFolderMandatoryFields());
}

TEST_F(CampaignWeekCreate, ACreationTheServerDidNotCarryOutKeepsTheSelection)
{
    // Each row breaks another step: the creation answers no id, the new folder cannot be read, its
    // update is refused with a false, or the call itself fails. Every row has its own week, since
    // a folder that an earlier row did create would disable Create.
    struct Row
    {
        const char *what;
        int week;
        const char *method;
        QList<HttpReply> answers;
    } rows[] = {
        {"no id", 10, "createByPathFragment", {answers::nullResult()}},
        // The folders store asks for the pushed folder too.
        {"no folder",
         11,
         "findById",
         {answers::nullResult(), answers::nullResult(), answers::nullResult()}},
        {"update false", 12, "update", {HttpReply{200, QByteArrayLiteral("false")}}},
        {"create failed", 13, "createByPathFragment", {answers::status(503)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        signInAs(kRik);
        auto create = makeDialog();
        // This is the selection that a failed creation must leave in place.
        runTask(m_model->setWeekFolder(folder(kWeek07)));
        settle();
        create->setWeek(row.week);
        ASSERT_TRUE(waitUntil([&] { return settled(*create); }));
        ASSERT_TRUE(create->canCreate());
        // Set after the check has settled, because the answers go to the next calls of that method
        // and opening the dialog could use them up.
        m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, QString::fromUtf8(row.method),
                                   row.answers);
        EXPECT_FALSE(runTask(create->create()));
        EXPECT_TRUE(create->hasFailed());
        EXPECT_FALSE(create->isCreating());
        EXPECT_EQ(idOf(m_model->weekFolder()), kWeek07);
        // Takes back the answers that were not used, which would otherwise reach the next row's
        // calls.
        m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, QString::fromUtf8(row.method), {});
    }
}

} // namespace test_campaign_week_create
} // namespace zt::campaign_test
