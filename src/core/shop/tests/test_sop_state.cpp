#include "sop_world.h"

#include "core/shop/zt_sop_state.h"
#include "pkg_core/zt_uuid_factory.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

using namespace zt;
using namespace zt::shop_test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace test_sop_state {

namespace F = ZTSopFields;

const QString kProcessor = u"corvaneSimpleOrderProcessor"_s;
const QString kSheets = u"corvaneSpreadsheetProcessor"_s;

// One field as a form's fetch gives it.
std::shared_ptr<const IDatabaseObject>
fetchedWith(std::initializer_list<std::pair<QString, FieldValue>> values)
{
    std::unique_ptr<IDatabaseObject> record =
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    for (const auto &[name, value] : values)
        record->setField(name, value);
    return record;
}

// tim's processor over his stores, holding Tovani's top folders only: a check lists the
// spreadsheet's folder itself.
class SopStateTest : public SopWorldTest
{
protected:
    void SetUp() override
    {
        SopWorldTest::SetUp();
        runTask(m_folders->fetch());
        m_server.clearRequests();
    }
    void TearDown() override
    {
        m_state.reset();
        SopWorldTest::TearDown();
    }
    ZTSopState &makeState()
    {
        m_state = std::make_unique<ZTSopState>(ZTSopServices{.client = m_client.get(),
                                                             .bus = &m_bus,
                                                             .uuids = &m_uuids,
                                                             .userInfo = m_user.get(),
                                                             .files = m_files.get(),
                                                             .folders = m_folders.get()},
                                               2s);
        return *m_state;
    }
    ZTSopState &loaded()
    {
        ZTSopState &state = makeState();
        runTask(state.loadTemplates());
        return state;
    }
    // A change of the choices' form, and the spreadsheet check it starts, to their end.
    void choose(ZTSopState &state, const QString &field, FieldValue value)
    {
        runTask(state.changeForm(ZTSopForm::choices, field, fetchedWith({{field, value}})));
        ASSERT_TRUE(waitUntil([&] { return !state.isBusy(); }));
    }
    QString text(const ZTSopState &state, const QString &field) const
    {
        const FieldValue value = state.record().getField(field);
        const QString *shown = std::get_if<QString>(&value);
        return shown ? *shown : QString();
    }
    qint64 number(const ZTSopState &state, const QString &field) const
    {
        const FieldValue value = state.record().getField(field);
        const qint64 *shown = std::get_if<qint64>(&value);
        return shown ? *shown : 0;
    }
    static QStringList templateNames(const ZTSopState &state)
    {
        QStringList names;
        for (const auto &entry : state.templates())
            names << entry.first;
        return names;
    }

    ZTUuidFactory m_uuids;
    std::unique_ptr<ZTSopState> m_state;
};

} // namespace test_sop_state

using namespace test_sop_state;

// The server's templates in its order, the text that is no JSON skipped; a failed or empty
// list leaves "none" (never an endless spinner) and Refresh loads again.
TEST_F(SopStateTest, TemplatesLoadInOrderAndAFailedOrEmptyListIsNone)
{
    ZTSopState &state = loaded();
    EXPECT_EQ(state.templatesState(), ZTSopState::Templates::loaded);
    EXPECT_EQ(templateNames(state), (QStringList{u"1-up A3"_s, u"2-up A4"_s, u"4-up A5"_s}));
    EXPECT_TRUE(m_files->findById(kOwnOneUp)) << "the imposition folder's files are loaded first";
    EXPECT_EQ(state.templateOptions().size(), 4) << "\"--\" first";

    struct Case
    {
        const char *what;
        HttpReply reply;
        bool reported;
    };
    const QList<Case> cases{
        {"a failure", answers::status(500), true},
        {"an empty list", HttpReply{200, QByteArrayLiteral("{}")}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_simple.events.clear();
        m_fatal.events.clear();
        m_server.setAnswerSequence(kProcessor, u"getImpositionTemplates"_s, {c.reply});
        runTask(state.loadTemplates());
        EXPECT_EQ(state.templatesState(), ZTSopState::Templates::none);
        EXPECT_EQ(errors().isEmpty(), !c.reported);
    }
    runTask(state.loadTemplates());
    EXPECT_EQ(state.templatesState(), ZTSopState::Templates::loaded);
}

// Week 12's order spreadsheet: busy while checked, then the columns guessed from its header,
// the media folder its one sub-folder, the order number its folder's name, the emergency
// packages' picker starting beside it, and its preview.
TEST_F(SopStateTest, ASpreadsheetFillsTheColumnsMediaFolderAndOrderNumber)
{
    ZTSopState &state = loaded();
    QList<bool> busy;
    QObject::connect(&state.run(), &ZTSopRun::busyChanged, &state, [&] { busy << state.isBusy(); });
    ASSERT_NO_FATAL_FAILURE(choose(state, F::spreadsheetId, kWeek12Sheet));
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    EXPECT_EQ(state.columnOptions().size(), 12) << "an empty option and the 11 names";
    const QList<std::pair<QString, QString>> guessed{
        {F::filiaalNummerColumn, u"Filiaalnummer"_s},
        {F::filiaalNaamColumn, u"Filiaalnaam"_s},
        {F::ritColumn, u"Rit"_s},
        {F::volgnummerColumn, u"Volgnummer"_s},
        {F::plaatsnaamColumn, u"Plaats"_s},
        {F::straatColumn, u"Straat"_s},
        {F::postcodeColumn, u"Postcode"_s},
        {F::firstMediaColumn, u"Poster A3: 1"_s},
        {F::lastMediaColumn, u"Raamsticker: 3"_s},
        {F::ordernummer, u"2027-12"_s},
    };
    for (const auto &[field, name] : guessed)
        EXPECT_EQ(text(state, field), name) << field.toStdString();
    EXPECT_EQ(number(state, F::mediaFolder), kMedia);
    EXPECT_EQ(number(state, F::noodpakkettenFolder), kWeek12);
    EXPECT_EQ(state.spreadsheetPreviewId(), kWeek12Sheet);
    EXPECT_TRUE(state.isInvalid()) << "no template yet";
    ASSERT_NO_FATAL_FAILURE(choose(state, F::templateName, u"2-up A4"_s));
    EXPECT_FALSE(state.isInvalid());
    EXPECT_TRUE(errors().isEmpty());
}

// Where the order lies: two sub-folders make the media folder the spreadsheet's own; a typed
// order number and a chosen media folder stay; an emergency-package sheet alone sets the start
// folder of the shop-specific picker.
TEST_F(SopStateTest, DerivedValuesFollowTheSpreadsheetsFolder)
{
    ZTSopState &state = loaded();
    runTask(state.changeForm(ZTSopForm::columns, F::ordernummer,
                             fetchedWith({{F::ordernummer, u"Week dertien"_s}})));
    ASSERT_NO_FATAL_FAILURE(choose(state, F::spreadsheetId, kWeek13Sheet));
    EXPECT_EQ(number(state, F::mediaFolder), kWeek13);
    EXPECT_EQ(text(state, F::ordernummer), u"Week dertien");
    EXPECT_EQ(text(state, F::firstMediaColumn), u"Poster.pdf") << "no media column: the .pdf names";
    EXPECT_EQ(text(state, F::lastMediaColumn), u"Flyer.pdf");

    state.clear();
    ASSERT_NO_FATAL_FAILURE(choose(state, F::mediaFolder, kWeek12));
    ASSERT_NO_FATAL_FAILURE(choose(state, F::noodpakkettenId, kWeek12Nood));
    EXPECT_EQ(number(state, F::mediaFolder), kWeek12) << "chosen by the user";
    EXPECT_EQ(number(state, F::spreadsheetFolder), kWeek12);
    EXPECT_EQ(text(state, F::ordernummer), u"2027-12");
    EXPECT_EQ(state.noodpakkettenPreviewId(), kWeek12Nood);
    EXPECT_TRUE(state.columnOptions().isEmpty()) << "only the shop-specific sheet has columns";
}

// A PDF chosen as either spreadsheet is refused at its field: no preview, no columns.
TEST_F(SopStateTest, AFileThatIsNoSpreadsheetIsRefusedAtItsField)
{
    for (const QString &field : {F::spreadsheetId, F::noodpakkettenId}) {
        SCOPED_TRACE(field.toStdString());
        ZTSopState &state = loaded();
        ASSERT_NO_FATAL_FAILURE(choose(state, field, kNotes));
        ASSERT_EQ(state.validation().report.size(), 1);
        EXPECT_EQ(state.validation().report.first().instancePath, u"/"_s + field);
        EXPECT_EQ(state.validation().report.first().message, u"This is not a spreadsheet");
        EXPECT_EQ(state.spreadsheetPreviewId() + state.noodpakkettenPreviewId(), 0);
        EXPECT_TRUE(state.columnOptions().isEmpty());
        EXPECT_EQ(calls(kSheets, "getColumns"), 0);
    }
}

// A second spreadsheet chosen while the first one's columns are on their way: only the second
// one's columns arrive, and busy ends once.
TEST_F(SopStateTest, TheLatestChosenSpreadsheetWins)
{
    ZTSopState &state = loaded();
    std::function<void()> release;
    HttpReply held{200, QByteArrayLiteral("[\"Oud naam\", \"Oud filiaal\"]")};
    held.hold = [&](std::function<void()> send) { release = std::move(send); };
    m_server.setAnswerSequence(kSheets, u"getColumns"_s, {held});
    runTask(state.changeForm(ZTSopForm::choices, F::spreadsheetId,
                             fetchedWith({{F::spreadsheetId, kWeek12Sheet}})));
    ASSERT_TRUE(waitUntil([&] { return bool(release); }));
    ASSERT_NO_FATAL_FAILURE(choose(state, F::spreadsheetId, kWeek13Sheet));
    EXPECT_EQ(text(state, F::filiaalNaamColumn), u"Naam");
    release();
    // A call after the released one: its late answer has come in by then.
    runTask(m_client->corvaneSimpleOrderProcessor.getImpositionTemplates(kTovani));
    drainMicrotasks();
    EXPECT_EQ(text(state, F::filiaalNaamColumn), u"Naam");
    EXPECT_EQ(state.columnOptions().size(), 10);
    EXPECT_EQ(state.spreadsheetPreviewId(), kWeek13Sheet);
    EXPECT_EQ(state.run().busyCount(), 0);
}

// The switches' rules and the one-up test: a server template by its rows and columns, the
// template file by its own definition (added under its name).
TEST_F(SopStateTest, OneUpTemplatesAndTheSwitchesRules)
{
    ZTSopState &state = loaded();
    EXPECT_FALSE(state.isOneUp()) << "no template";
    struct Case
    {
        QString field;
        FieldValue value;
        bool oneUp;
    };
    const QList<Case> cases{
        {F::templateName, u"2-up A4"_s, false},
        {F::templateName, u"1-up A3"_s, true},
        {F::templateName, u"4-up A5"_s, false},
        {F::templateLink, kOwnOneUp, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        ASSERT_NO_FATAL_FAILURE(choose(state, c.field, c.value));
        EXPECT_EQ(state.isOneUp(), c.oneUp);
    }
    EXPECT_TRUE(templateNames(state).contains(u"Eigen 1-up.json"_s));

    runTask(state.changeForm(ZTSopForm::choices, F::doNotSort,
                             fetchedWith({{F::doNotSort, true},
                                          {F::sortByStackHeight, true},
                                          {F::filialenSeparate, true},
                                          {F::noodpakkettenSeparate, false}})));
    EXPECT_FALSE(std::get<bool>(state.record().getField(F::sortByStackHeight)));
    EXPECT_TRUE(std::get<bool>(state.record().getField(F::noodpakkettenSeparate)));
}

// Process sends the form with the template's text and a fresh address and moves to the Output
// tab; Clear empties the form, log and columns, invalid again, and keeps the Download.
TEST_F(SopStateTest, ProcessSendsTheFormAndClearEmptiesItKeepingTheDownload)
{
    ZTSopState &state = loaded();
    QList<int> tabs;
    QObject::connect(&state, &ZTSopState::tabRequested, &state, [&](int tab) { tabs << tab; });
    ASSERT_NO_FATAL_FAILURE(choose(state, F::spreadsheetId, kWeek12Sheet));
    ASSERT_NO_FATAL_FAILURE(choose(state, F::templateName, u"2-up A4"_s));
    runTask(state.process());
    ASSERT_TRUE(waitUntil([&] { return state.run().outputReady() && !state.isBusy(); }));
    EXPECT_EQ(tabs, QList<int>{3});
    const QList<RecordedRequest> sent = m_server.calls(kProcessor, u"doProcess"_s);
    ASSERT_EQ(sent.size(), 1);
    const JsonMapPtr parameters = sent.first().argument(u"parameters").toMap();
    ASSERT_TRUE(parameters);
    EXPECT_EQ(parameters->value(u"impositionTemplate").toString(),
              u"{\"rows\":2,\"columns\":1,\"sheet\":\"A4\"}");
    EXPECT_EQ(parameters->value(u"spreadsheetFileId").toInt(), kWeek12Sheet);
    EXPECT_EQ(parameters->value(u"mediaFolderId").toInt(), kMedia);
    EXPECT_EQ(parameters->value(u"firstMediaColumn").toString(), u"Poster A3: 1");
    EXPECT_EQ(parameters->value(u"talkbackAddress").toString(), state.run().address());
    EXPECT_EQ(state.run().outputFolderId(), kOutput);

    state.clear();
    drainMicrotasks();
    EXPECT_EQ(state.record().metadataCount(), 0);
    EXPECT_TRUE(state.run().log().isEmpty());
    EXPECT_TRUE(state.columnOptions().isEmpty());
    EXPECT_TRUE(state.isInvalid());
    EXPECT_EQ(state.spreadsheetPreviewId(), 0);
    EXPECT_EQ(tabs, (QList<int>{3, 0}));
    EXPECT_TRUE(state.run().outputReady()) << "a finished job's Download stays";
    runTask(state.process());
    EXPECT_EQ(m_server.calls(kProcessor, u"doProcess"_s).size(), 1) << "invalid: nothing sent";
}
