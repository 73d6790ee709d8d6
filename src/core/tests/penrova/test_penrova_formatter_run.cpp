// The formatter's run over a canvas that records what it is asked, against the demo tenant on
// the loopback server: the order of its calls, the counts, the failures it counts and goes past,
// the watchdog and Cancel.
#include "penrova_provider_fixture.h"

#include "core/events/app_events.h"
#include "core/models/zt_database_object_model.h"
#include "core/models/zt_font_availability_model.h"
#include "core/penrova/i_penrova_canvas_port.h"
#include "core/penrova/zt_penrova_formatter_run.h"
#include "core/stores/files_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/records/entity_records.h"
#include "test_server/answer_sequence.h"

#include <QLocale>
#include <QSignalSpy>

namespace zt {
namespace {

using namespace std::chrono_literals;

constexpr qint64 kWobbler = 3881;  // "Wobbler rond.pdf", layout 3884
constexpr qint64 kEmpty = 3882;    // "Leeg ontwerp.pdf", no layout
constexpr qint64 kShelfCard = 821; // "schapkaart.json", layout 2650
constexpr qint64 kMissing = 999991;
constexpr qint64 kActies = 3880;

const QByteArray kTokens = R"({"type":"Pdflib","children":[]})";

// A canvas that keeps what it was given, lays out by marking the document, and answers its
// token tree at once; a load or a reformat may be refused or held.
class RecordingCanvas final : public IPenrovaCanvasPort
{
public:
    QCoro::Task<bool> loadAndWait(JsonMapPtr document) override
    {
        loads.append(document->value(u"id").toString());
        if (loads.size() == refuseLoad)
            co_return false;
        m_document = std::make_shared<JsonMap>(*document);
        co_return true;
    }
    QCoro::Task<> reformat() override
    {
        ++reformats;
        if (reformats == holdReformat)
            co_await release;
        m_document->set(u"reformatted"_qs, true);
    }
    JsonMapPtr documentMap() const override { return m_document; }
    QCoro::Task<QByteArray> tokenJson(QStringList fontFiles) override
    {
        fonts = fontFiles;
        co_return kTokens;
    }

    QStringList loads;
    int reformats = 0;
    int refuseLoad = 0;   // the n-th load is refused (from 1; 0: none)
    int holdReformat = 0; // the n-th reformat waits for release
    ZTCompletion release;
    QStringList fonts;

private:
    JsonMapPtr m_document = std::make_shared<JsonMap>();
};

class PenrovaFormatterRunTest : public testing::PenrovaProviderTest
{
protected:
    void SetUp() override
    {
        PenrovaProviderTest::SetUp();
        m_files = std::make_unique<FilesStore>(*m_client, m_bus, m_user, kPorvelt);
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        m_fonts.markAvailable(u"Roboto-Regular.ttf"_qs);
        m_errors = m_bus.listen<SimpleErrorEvent>(
            &m_context, [this](const SimpleErrorEvent &event) { errors.append(event.message); });
        m_fatals = m_bus.listen<FatalErrorEvent>(
            &m_context, [this](const FatalErrorEvent &event) { errors.append(event.message); });
    }
    void TearDown() override
    {
        m_canvas.release.complete();
        m_run.reset();
        QLocale::setDefault(m_locale);
        PenrovaProviderTest::TearDown();
    }

    ZTPenrovaFormatterRun &start(QList<qint64> records, std::chrono::milliseconds watchdog = 60s)
    {
        m_run = std::make_unique<ZTPenrovaFormatterRun>(
            m_canvas,
            ZTPenrovaFormatterRun::Services{.client = m_client.get(),
                                            .files = m_files.get(),
                                            .bus = &m_bus,
                                            .fonts = &m_fonts,
                                            .record = &m_record},
            std::move(records),
            ZTPenrovaFormatterRun::Timings{.start = 1ms, .pause = 1ms, .watchdog = watchdog});
        m_finished = std::make_unique<QSignalSpy>(m_run.get(), &ZTPenrovaFormatterRun::finished);
        m_run->schedule();
        return *m_run;
    }
    bool ended()
    {
        return waitUntil([&] { return m_finished->count() > 0; });
    }

    QList<qint64> rendered() const
    {
        QList<qint64> ids;
        for (const LayoutRenders::Render &render : m_served->renders.renders())
            ids.append(render.fileId);
        return ids;
    }
    qsizetype calls(const char *endpoint, const char *method) const
    {
        return m_server.calls(QString::fromLatin1(endpoint), QString::fromLatin1(method)).size();
    }
    // The layout the server was last sent for the file, as stored.
    JsonMapPtr storedLayout(qint64 fileId) const
    {
        for (const JsonMapPtr &definition :
             m_served->records.recordsOf(u"CorvanePenrovaDefinition"_qs)) {
            if (definition->value(u"belongsToId").toInt() == fileId)
                return definition->value(u"definition").toMap();
        }
        return nullptr;
    }

    const QLocale m_locale;
    ZTEventBus m_bus;
    std::unique_ptr<FilesStore> m_files;
    ZTFontAvailabilityModel m_fonts;
    ZTDatabaseObjectModel m_record;
    RecordingCanvas m_canvas;
    std::unique_ptr<ZTPenrovaFormatterRun> m_run;
    std::unique_ptr<QSignalSpy> m_finished;
    QObject m_context;
    ZTEventBusSubscription m_errors;
    ZTEventBusSubscription m_fatals;
    QStringList errors;
};

// Each file found is counted before it is saved; a file without a layout is loaded empty,
// laid out and neither stored nor rendered; the stored layout is the canvas's laid-out
// document; the PDF comes from its token tree with the available fonts.
TEST_F(PenrovaFormatterRunTest, FormatsEachFileInTurnAndCountsItFoundBeforeItIsSaved)
{
    ZTPenrovaFormatterRun &run = start({kWobbler, kEmpty, kShelfCard});
    EXPECT_EQ(run.recordCount(), 3);
    // What the run had done each time it said it changed.
    QList<std::pair<int, qsizetype>> seen;
    QObject::connect(&run, &ZTPenrovaFormatterRun::changed, &run, [&] {
        seen.append({run.loadedCount(), m_served->renders.renders().size()});
    });
    ASSERT_TRUE(ended());
    EXPECT_EQ(m_finished->count(), 1);
    EXPECT_EQ(run.stateName(), u"finished"_qs);
    EXPECT_TRUE(run.failureText().isEmpty()) << run.failureText().toStdString();
    EXPECT_TRUE(run.queue().isEmpty());
    EXPECT_EQ(run.loadedCount(), 3);
    EXPECT_EQ(m_canvas.loads, (QStringList{u"penrova"_qs, QString(), u"penrova"_qs}))
        << "the file without a layout loads an empty document";
    EXPECT_EQ(m_canvas.reformats, 3);
    EXPECT_EQ(rendered(), (QList<qint64>{kWobbler, kShelfCard}));
    EXPECT_EQ(calls("corvanePenrovaDefinitionPersister", "update"), 2);
    EXPECT_EQ(calls("corvaneFilePersister", "update"), 2);
    for (qint64 id : {kWobbler, kShelfCard}) {
        const JsonMapPtr layout = storedLayout(id);
        ASSERT_TRUE(layout);
        EXPECT_TRUE(layout->value(u"reformatted").toBool()) << id;
    }
    EXPECT_EQ(m_served->renders.renders().constFirst().parentId, kActies);
    EXPECT_EQ(m_served->renders.renders().constFirst().pdflibTokens, kTokens);
    EXPECT_EQ(m_canvas.fonts, QStringList{u"Roboto-Regular.ttf"_qs});
    const auto *file = dynamic_cast<const CorvaneFile *>(&m_record.record());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->id, kShelfCard) << "the canvas's placeholders read the current file";
    // Found 1, saved 1 (the queue shrinks), found 2, ... : counted before each save.
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.constFirst(), (std::pair<int, qsizetype>{1, 0}));
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), std::pair<int, qsizetype>{3, 1}) != seen.end());
}

// Every failure counts the file, names it at the end and the run goes on with the next file,
// which is formatted; a refused layout update sends nothing after it.
TEST_F(PenrovaFormatterRunTest, AFailureNamesTheFileAndTheRunGoesOn)
{
    using namespace answers;
    struct Case
    {
        const char *what;
        std::function<void()> arrange;
        QList<qint64> records;
        QStringList failed;
        QList<qint64> rendered;
        qsizetype layoutUpdates;
        qsizetype fileUpdates;
        bool reported; // a failed call is reported on the application's bus
    };
    const auto once = [this](const char *endpoint, const char *method, HttpReply reply) {
        return [=, this] {
            m_server.setAnswerSequence(QString::fromLatin1(endpoint), QString::fromLatin1(method),
                                       {reply});
        };
    };
    const HttpReply falseAnswer{200, "false"};
    const Case cases[] = {
        {"a missing file", {}, {kMissing, kWobbler}, {u"999991"_qs}, {kWobbler}, 1, 1, false},
        {"a failed lookup",
         once("corvanePenrovaDefinitionPersister", "findById", status(500)),
         {kWobbler, kShelfCard},
         {u"Wobbler rond.pdf"_qs},
         {kShelfCard},
         1,
         1,
         true},
        {"an unreadable layout",
         [this] { m_canvas.refuseLoad = 1; },
         {kWobbler, kShelfCard},
         {u"Wobbler rond.pdf"_qs},
         {kShelfCard},
         1,
         1,
         false},
        {"a refused layout update",
         once("corvanePenrovaDefinitionPersister", "update", falseAnswer),
         {kWobbler, kShelfCard},
         {u"Wobbler rond.pdf"_qs},
         {kShelfCard},
         2,
         1,
         false},
        {"a failed layout update",
         once("corvanePenrovaDefinitionPersister", "update", status(500)),
         {kWobbler, kShelfCard},
         {u"Wobbler rond.pdf"_qs},
         {kShelfCard},
         2,
         1,
         true},
        {"a refused file update: the PDF is still asked",
         once("corvaneFilePersister", "update", falseAnswer),
         {kWobbler, kShelfCard},
         {u"Wobbler rond.pdf"_qs},
         {kWobbler, kShelfCard},
         2,
         2,
         false},
        {"a refused render",
         once("corvanePenrova", "toPDF", falseAnswer),
         {kWobbler, kShelfCard},
         {u"Wobbler rond.pdf"_qs},
         {kShelfCard},
         2,
         2,
         false},
        {"a failed render",
         once("corvanePenrova", "toPDF", status(500)),
         {kWobbler, kShelfCard},
         {u"Wobbler rond.pdf"_qs},
         {kShelfCard},
         2,
         2,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The same files each case: the run reads each file and layout anew, so their
        // version-checked updates go through again.
        m_served->renders.clear();
        m_server.clearRequests();
        m_canvas = {};
        errors.clear();
        if (c.arrange)
            c.arrange();
        ZTPenrovaFormatterRun &run = start(c.records);
        ASSERT_TRUE(ended());
        EXPECT_EQ(run.failedNames(), c.failed);
        EXPECT_EQ(run.failureText(), u"Not formatted: "_qs + c.failed.join(u", "));
        EXPECT_TRUE(run.queue().isEmpty());
        EXPECT_EQ(rendered(), c.rendered);
        EXPECT_EQ(calls("corvanePenrovaDefinitionPersister", "update"), c.layoutUpdates);
        EXPECT_EQ(calls("corvaneFilePersister", "update"), c.fileUpdates);
        if (c.reported)
            EXPECT_TRUE(waitUntil([&] { return !errors.isEmpty(); }));
        else
            EXPECT_TRUE(errors.isEmpty()) << errors.join(u"; ").toStdString();
    }
}

// A step that outlasts the watchdog fails its file; the late answer changes nothing and the
// next file is formatted.
TEST_F(PenrovaFormatterRunTest, AStepPastTheWatchdogFailsItsFileAndTheRunGoesOn)
{
    m_canvas.holdReformat = 1;
    ZTPenrovaFormatterRun &run = start({kWobbler, kShelfCard}, 200ms);
    ASSERT_TRUE(ended());
    EXPECT_EQ(run.failedNames(), QStringList{u"Wobbler rond.pdf"_qs});
    EXPECT_EQ(rendered(), QList<qint64>{kShelfCard});
    m_canvas.release.complete();
    runEventsFor(50);
    EXPECT_EQ(rendered(), QList<qint64>{kShelfCard}) << "the held step does not come back";
    EXPECT_EQ(calls("corvanePenrovaDefinitionPersister", "update"), 1);
}

// Cancel empties the queue: before the start nothing is loaded; during a file that file is
// still saved and rendered, and nothing after it.
TEST_F(PenrovaFormatterRunTest, CancelEndsTheRunAfterTheFileUnderWay)
{
    {
        ZTPenrovaFormatterRun &run = start({kWobbler, kShelfCard});
        run.cancel();
        EXPECT_TRUE(run.queue().isEmpty());
        ASSERT_TRUE(ended());
        EXPECT_TRUE(m_canvas.loads.isEmpty());
        EXPECT_EQ(run.loadedCount(), 0);
    }
    {
        m_canvas = {};
        m_canvas.holdReformat = 1;
        ZTPenrovaFormatterRun &run = start({kWobbler, kShelfCard});
        ASSERT_TRUE(waitUntil([&] { return m_canvas.reformats == 1; }));
        run.cancel();
        EXPECT_TRUE(run.queue().isEmpty());
        m_canvas.release.complete();
        ASSERT_TRUE(ended());
        EXPECT_TRUE(run.failedNames().isEmpty());
        EXPECT_EQ(rendered(), QList<qint64>{kWobbler});
        EXPECT_EQ(m_canvas.loads.size(), 1);
    }
}

// No records: the machine never starts and the run ends; an id listed twice is formatted
// twice, each time from the file as the server has it then.
TEST_F(PenrovaFormatterRunTest, NoRecordsEndAtOnceAndARepeatedIdIsFormattedTwice)
{
    {
        ZTPenrovaFormatterRun &run = start({});
        ASSERT_TRUE(ended());
        EXPECT_EQ(run.stateName(), QString());
        EXPECT_TRUE(m_canvas.loads.isEmpty());
    }
    {
        ZTPenrovaFormatterRun &run = start({kWobbler, kWobbler});
        ASSERT_TRUE(ended());
        EXPECT_TRUE(run.failedNames().isEmpty());
        EXPECT_EQ(rendered(), (QList<qint64>{kWobbler, kWobbler}));
        EXPECT_EQ(run.loadedCount(), 2);
    }
}

// The failure text in both languages.
TEST_F(PenrovaFormatterRunTest, TheFailureTextNamesTheFilesInEitherLanguage)
{
    ZTPenrovaFormatterRun &run = start({kMissing, 999992});
    ASSERT_TRUE(ended());
    EXPECT_EQ(run.failureText(), u"Not formatted: 999991, 999992"_qs);
    EXPECT_EQ(
        CorvaneText::of(SharedText::Language::nl).penrovaFormatterNotFormatted(u"a.pdf, b.pdf"_qs),
        u"Niet opgemaakt: a.pdf, b.pdf"_qs);
}

} // namespace
} // namespace zt
