/*
 * Drives the spreadsheet import slideout from end to end against a test server, with the file
 * dialog replaced by a scripted answer. SetUp lends the slideout its stores and opens the push
 * stream; a test then goes through open(), prepare() and importAndSettle(), in that order, since
 * Import needs uploaded files and Browse needs a chosen definition. What happened is read from
 * three sides: the requests and records on the server, the slideout's own log, and the stop,
 * status and error events gathered from the bus. Static test settings and the installed dialog
 * outlive a fixture, so TearDown puts the dialog and the job time-out back.
 */
#include "../applications/file_system_app_window.h"

#include "application/registry/zt_widget_factory.h"
#include "application/root/zt_push_router.h"
#include "application/slideouts/imports/zt_spreadsheet_import_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/file_system/zt_file_actions.h"
#include "core/file_system/zt_spreadsheet_import_run.h"
#include "core/lists/zt_picker_choices.h"
#include "core/models/zt_configuration_model.h"
#include "core/stores/import_definitions_store.h"
#include "pkg_core/int_extension.h"
#include "pkg_core_ui/zt_file_picker.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/pickers/zt_import_definition_picker.h"
#include "widgets/platform/zt_file_upload_controls.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace zt {
namespace test_spreadsheet_import_slideout {

using Ids = QList<qint64>;
constexpr qint64 kVoorjaar = 402;
constexpr qint64 kSjablonen =
    801;                        // holds the layouts schapkaart.json (821), winkelkaart.json (1600)
constexpr qint64 kFilialen = 1; // an import definition for files (needs a parent)
// Goes into the launch payload as the opener; the status lines come back with it as their parent
// id.
const QString kOpener = QStringLiteral("files-1");
const QString kSlideoutId = QStringLiteral("import-1");
// Serves twice: as the service name of the recorded import calls, and as the text SetUp looks for
// among the open streams.
const QString kProcessor = QStringLiteral("corvaneSpreadsheetProcessor");
// Closes a file's block in the log. The log is compared as a whole, so the length of 80 matters.
const QString kRule = QString(80, u'-');

// The picker as a test answers it.
class PickedFiles final : public IZTFileDialog
{
public:
    // Ignores the request and returns a copy of answer as it is at that moment, so answer must be
    // set before Browse is pressed. Until then it is nullopt, not an empty list.
    QCoro::Task<std::optional<QStringList>> open(ZTFileDialogRequest) override { co_return answer; }
    std::optional<QStringList> answer;
};

// The import as the container opens it over the signed-in demo world, in a window of its own;
// its stop events, the status lines and the errors heard.
class SpreadsheetImportTest : public FileSystemAppWindowTest
{
protected:
    void SetUp() override
    {
        FileSystemAppWindowTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // The test keeps its own shared pointer to the dialog, so that prepare() can change the
        // answer after it is installed.
        ZTPlatformFiles::setDialog(m_picked);
        ZTSpreadsheetImportSlideout::setBrowsePauseForTests(std::chrono::milliseconds(1));
        signInAsAnna();
        provideWindowWorld();
        m_importDefinitions = std::make_unique<ImportDefinitionsStore>(*m_client, m_bus, *m_model);
        m_bus.fire(UserInfoModelEvent{}); // the new store takes the signed-in customer
        drainMicrotasks();
        // The scope gets bare pointers to objects the fixture owns, so the window has to be gone
        // before any of them is reset.
        m_root.provideExternal<ImportDefinitionsStore>(m_importDefinitions.get());
        m_root.provideExternal<ZTCustomerCallbackProviders>(&m_providers);
        m_root.provideExternal<ZTConfigurationModel>(&m_configurationModel);
        m_root.provideExternal<ZTDialogFactories>(&m_factories);
        // The server's lines reach the bus as the program's push router forwards them.
        m_router = std::make_unique<ZTPushRouter>(*m_client, m_bus);
        m_router->open();
        // The stream opens asynchronously. Without this wait a test could start an import before
        // there is a stream for the server's lines to arrive on.
        ASSERT_TRUE(waitUntil(
            [this] { return m_server.sockets().openStreams().join(u' ').contains(kProcessor); }));
        m_stops = m_bus.listen<ZTApplicationStopEvent>(
            &m_context, [this](const ZTApplicationStopEvent &e) { stops << e.componentId; });
        m_status =
            m_bus.listen<StatusMessageEvent>(&m_context, [this](const StatusMessageEvent &e) {
                // Joined as parent|name|message, so one string comparison checks all three. An
                // empty message leaves a trailing bar, as in
                // "files-1|spreadsheet-import-changes|", which is how a cleared status line looks
                // here.
                lines << e.parentId + u'|' + e.name + u'|' + e.message;
            });
    }
    void TearDown() override
    {
        // The window goes first, while the store and the router its widgets may still use are
        // alive; the base class tears down its client and bus world last.
        dispose();
        ZTPlatformFiles::setDialog(nullptr);
        // The time-out is static: the 200 ms of the failure test would otherwise hold for the
        // tests that run after it.
        ZTSpreadsheetImportSlideout::setJobTimeoutForTests(std::chrono::milliseconds(60'000));
        m_importDefinitions.reset();
        m_router.reset();
        FileSystemAppWindowTest::TearDown();
    }

    // A target of 0 stands for no folder. The result is null if the component built is not this
    // slideout, so callers assert it before use.
    ZTSpreadsheetImportSlideout *open(qint64 targetId)
    {
        ZTApplicationInfo info;
        info.componentId = kSlideoutId;
        info.componentTag = ZTComponentTags::spreadsheetImportSlideout;
        info.payload = ZTFileActionPayloads::spreadsheetImport(targetId, kOpener);
        return qobject_cast<ZTSpreadsheetImportSlideout *>(
            showComponent(m_registry, info, {1000, 760}));
    }
    // Destroys the window with the slideout in it, then lets the work queued by that run. Calling
    // it twice is harmless, which matters because tests call it themselves and TearDown calls it
    // again.
    void dispose()
    {
        m_window.reset();
        drainMicrotasks();
    }
    // Picks the definition and uploads the files (name and bytes) through Browse.
    bool prepare(ZTSpreadsheetImportSlideout &slideout, qint64 definition,
                 const QList<std::pair<QString, QByteArray>> &files)
    {
        // The definitions and the upload limit arrive separately, and both must be there before a
        // definition is chosen.
        if (!waitUntil([&] { return !slideout.picker()->isLoading() && slideout.isLimitKnown(); }))
            return false;
        slideout.picker()->choose(definition);
        QStringList paths;
        // Each QFile is destroyed at the end of its pass, which flushes and closes it before
        // browse() hands out the paths. WriteOnly truncates, so a later case can write a.csv again
        // in the same directory.
        for (const auto &[name, bytes] : files) {
            QFile out(m_dir.filePath(name));
            if (!out.open(QIODevice::WriteOnly))
                return false;
            out.write(bytes);
            paths << out.fileName();
        }
        m_picked->answer = paths;
        // Choosing the definition is what opens Browse, so this wait also proves that the choice
        // was taken.
        if (!waitUntil([&] { return !slideout.browseButton()->desktop()->isDisabled(); }))
            return false;
        slideout.browseButton()->desktop()->browse();
        // Counts the files listed, not the uploads that succeeded: with a limit of 8 bytes a.csv
        // fails and the size is still 2.
        return waitUntil(
            [&] { return !slideout.isProcessing() && slideout.files().size() == files.size(); });
    }
    // Clicks Import and waits for either ending: the settled signal when the slideout stays open,
    // or a stop event when it closes. A stop left from an earlier run would end the wait at once,
    // so stops must be empty on entry.
    bool importAndSettle(ZTSpreadsheetImportSlideout &slideout)
    {
        bool settled = false;
        // Connected before the click, so a signal sent during the click is heard too. The lambda
        // writes to a local variable, hence the disconnect before returning.
        const QMetaObject::Connection heard = QObject::connect(
            &slideout, &ZTSpreadsheetImportSlideout::settled, [&settled] { settled = true; });
        QTest::mouseClick(slideout.importButton(), Qt::LeftButton);
        const bool ended = waitUntil([&] { return settled || !stops.isEmpty(); });
        QObject::disconnect(heard);
        return ended;
    }
    // Names in the order the calls were recorded. A call without an upload result adds an empty
    // string, so the list keeps one entry per call and a missing upload shows up in a comparison.
    QStringList importedNames() const
    {
        QStringList names;
        for (const RecordedRequest &call : m_server.calls(kProcessor, u"import"_qs)) {
            const JsonMapPtr upload = call.argument(u"uploadResult").toMap();
            names << (upload ? upload->value(u"name").toString() : QString());
        }
        return names;
    }
    static QStringList names(const QList<ZTPickerEntry> &entries)
    {
        QStringList out;
        for (const ZTPickerEntry &entry : entries)
            out << entry.name;
        return out;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<PickedFiles> m_picked = std::make_shared<PickedFiles>();
    std::unique_ptr<ImportDefinitionsStore> m_importDefinitions;
    std::unique_ptr<ZTPushRouter> m_router;
    ZTDialogFactories m_factories;
    ZTCustomerCallbackProviders m_providers;
    // Can be built in place because m_bus belongs to the base class and so exists before this
    // member.
    ZTConfigurationModel m_configurationModel{m_bus, ZTCommandLineOptions{}};
    ZTWidgetFactory m_registry;
    ZTEventBusSubscription m_stops;
    ZTEventBusSubscription m_status;
    QStringList stops;
    QStringList lines;
};

// A folder offers the definitions that need a parent and shows its path, no folder the others
// and "--"; both open with dry run and rebuild on and Browse and Import shut until a definition
// is chosen. Only a folder's lock goes back, once, when the slideout goes.
TEST_F(SpreadsheetImportTest, TheTargetDecidesTheDefinitionsAndTheLock)
{
    struct Case
    {
        const char *what;
        qint64 target;
        QStringList offered;
        Ids unlocked;
    };
    const Case cases[] = {
        // The first two are the administration lists' demo definitions (admin.json).
        {"a folder",
         kVoorjaar,
         {u"--"_qs, u"Zonder instellingen"_qs, u"Winkelvoorraad"_qs, u"Filialen"_qs,
          u"Filialen import"_qs, u"Artikelen"_qs},
         {kVoorjaar}},
        {"no folder", 0, {u"--"_qs, u"Prijslijst"_qs}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The lock record is shared by the cases; clearing it makes unlocked() tell of this case
        // alone.
        m_served->locks.clear();
        auto *slideout = open(c.target);
        ASSERT_NE(slideout, nullptr);
        EXPECT_EQ(slideout->caption(slideout)(), u"Import spreadsheet"_qs);
        EXPECT_TRUE(slideout->dryRun());
        EXPECT_TRUE(slideout->rebuildThumbnails());
        ASSERT_TRUE(waitUntil([&] { return !slideout->picker()->isLoading(); }));
        EXPECT_EQ(names(slideout->picker()->entries()), c.offered);
        // The text field exists only for target 0, where it reads "--"; with a folder the pointer
        // is null.
        EXPECT_EQ(slideout->targetText() != nullptr, c.target == 0);
        if (slideout->targetText())
            EXPECT_EQ(slideout->targetText()->text(), u"--"_qs);
        ASSERT_TRUE(waitUntil([&] { return slideout->isLimitKnown(); }));
        EXPECT_EQ(slideout->sizeText()->text(), u"Maximum upload size is %1 per file"_qs.arg(
                                                    IntExtension::formatBytes(100'000'000)));
        EXPECT_TRUE(slideout->browseButton()->desktop()->isDisabled());
        EXPECT_FALSE(slideout->importButton()->isEnabled());
        dispose();
        // The unlock is a call to the server set off by the slideout's end, so it is waited for
        // before the ids are compared.
        ASSERT_TRUE(
            waitUntil([&] { return m_served->locks.unlocked().size() == c.unlocked.size(); }));
        Ids unlocked;
        for (const EntityLocks::Lock &lock : m_served->locks.unlocked())
            unlocked << lock.recordId;
        EXPECT_EQ(unlocked, c.unlocked);
    }
}

// Two files are imported one after the other on one address: a log block each, the other
// import's line changing neither the counts, the log nor the status line. A dry run writes
// nothing and rebuilds nothing; the slideout stays open, and closing clears the status line.
TEST_F(SpreadsheetImportTest, TwoFilesImportInOrderAndAnotherAddressChangesNothing)
{
    auto *slideout = open(kVoorjaar);
    ASSERT_NE(slideout, nullptr);
    ASSERT_TRUE(
        prepare(*slideout, kFilialen, {{u"a.csv"_qs, "x;y\n1;2\n"}, {u"b.tsv"_qs, "x\ty\n"}}));
    EXPECT_EQ(slideout->fileNames(), (QStringList{u"a.csv"_qs, u"b.tsv"_qs}));
    EXPECT_TRUE(slideout->importButton()->isEnabled());
    ASSERT_TRUE(importAndSettle(*slideout));

    EXPECT_EQ(importedNames(), (QStringList{u"a.csv"_qs, u"b.tsv"_qs}));
    // Both calls must carry the address of the one run object, which is still readable after the
    // run has ended.
    for (const RecordedRequest &call : m_server.calls(kProcessor, u"import"_qs)) {
        EXPECT_EQ(call.argument(u"talkbackAddress").toString(), slideout->run()->address());
        EXPECT_TRUE(call.argument(u"dryRun").toBool());
        EXPECT_EQ(call.argument(u"parentId").toInt(), kVoorjaar);
    }
    // Holds a single %1, so arg() turns it into one file's block, ending for a.csv in "a.csv: 2
    // rows read" and the rule. Both files expect 2 rows although b.tsv has one line: the figures
    // come from the server's answer, not from the bytes.
    const QString block = u"Ok\nRows read: 2\nItems created: 2\nItems updated: 0\n"
                          u"Items skipped: 0\n%1: 2 rows read\n"_qs +
                          kRule + u'\n';
    EXPECT_EQ(slideout->logText(), block.arg(u"a.csv"_qs) + block.arg(u"b.tsv"_qs));
    EXPECT_FALSE(slideout->copyButton()->isHidden());
    QStringList alerts;
    const ZTEventBusSubscription copied = m_bus.listen<AlertEvent>(
        &m_context, [&alerts](const AlertEvent &e) { alerts << e.message; });
    QTest::mouseClick(slideout->copyButton(), Qt::LeftButton);
    // Compared right after the click, so the copy has to be done within the click; only the alert
    // may come later.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), slideout->logText());
    ASSERT_TRUE(waitUntil([&] { return !alerts.isEmpty(); }));
    EXPECT_EQ(alerts, QStringList{u"Copied"_qs});
    EXPECT_TRUE(m_served->imports.imported().isEmpty()) << "a dry run writes nothing";
    // A rebuild depends on the number of generator consumers; that nobody asked for it shows the
    // rebuild was not begun.
    EXPECT_TRUE(m_server.calls(u"corvaneRabbitMq"_qs, u"getConsumerCount"_qs).isEmpty());
    EXPECT_TRUE(stops.isEmpty());
    EXPECT_TRUE(slideout->files().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(u"another import"_qs)) << line.toStdString();

    // Drops the lines of the run, so that what follows is the closing's own line and nothing else.
    lines.clear();
    dispose();
    EXPECT_EQ(lines, QStringList{kOpener + u"|spreadsheet-import-changes|"_qs});
}

// A real run whose results name layouts of the target rebuilds exactly those (not a blocks
// file, not a file elsewhere, once each): on the server while its generator runs, else in the
// formatter, else named in an error; then the slideout closes.
TEST_F(SpreadsheetImportTest, ARealRunRebuildsTheImportedLayoutsAndCloses)
{
    m_served->imports.outcome = [](const RecordedRequest &) {
        CorvaneSpreadsheetImportResult result;
        // Of these five, 822 and 602 must drop out and the second 821 must not count again. That
        // leaves 821 and 1600; 1600 is locked by another user, so 821 alone is rebuilt and 1600 is
        // named in the error.
        result.ids = QList<qint64>{821, 822, 602, 1600, 821};
        result.rows = 5;
        return result;
    };
    struct Case
    {
        const char *what;
        qint64 consumers;
        bool formatter;
        QList<TemplateGenerators::Update> updates;
        Ids formatted;
        QString error; // the layouts left out
    };
    // Another user holds winkelkaart.json: the server and the formatter get schapkaart.json.
    const Case cases[] = {
        {"on the server",
         1,
         true,
         {{u"corvanePenrova"_qs, 821}},
         {},
         u"Not formatted, locked by another user: winkelkaart.json"_qs},
        {"in the formatter",
         0,
         true,
         {},
         {821},
         u"Not formatted, locked by another user: winkelkaart.json"_qs},
        {"no formatter", 0, false, {}, {}, u"schapkaart.json, winkelkaart.json"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // importAndSettle() returns at once on a stop from the case before, and the error count
        // below expects exactly one.
        stops.clear();
        errors.clear();
        m_served->generators.clear();
        m_served->generators.switches.consumers = c.consumers;
        Ids formatted;
        // The scope holds a pointer to m_factories, so a change made here reaches the slideout
        // opened next. Emptying it first also drops the lambda of the previous case, whose
        // captured list is gone by now.
        m_factories.penrovaFormatter = {};
        if (c.formatter)
            m_factories.penrovaFormatter = [&formatted](const QString &caller, const Ids &ids,
                                                        bool withCloseButton) {
                EXPECT_EQ(caller, kSlideoutId);
                EXPECT_FALSE(withCloseButton) << "the import closes after the formatter";
                formatted = ids;
                return ZTMadeDialog{};
            };
        auto *slideout = open(kSjablonen);
        ASSERT_NE(slideout, nullptr);
        ASSERT_TRUE(prepare(*slideout, kFilialen, {{u"kaarten.xlsx"_qs, "sheet"}}));
        // Dry run is on when the slideout opens; one click turns it off, and the assertion stops
        // the test before anything is imported under the wrong mode.
        QTest::mouseClick(slideout->dryRunBox()->button(), Qt::LeftButton);
        ASSERT_FALSE(slideout->dryRun());
        ASSERT_TRUE(importAndSettle(*slideout));
        ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kSlideoutId}; }));
        EXPECT_EQ(m_served->imports.imported(), QStringList{u"kaarten.xlsx"_qs});
        ASSERT_TRUE(
            waitUntil([&] { return m_served->generators.updates().size() == c.updates.size(); }));
        EXPECT_EQ(m_served->generators.updates(), c.updates);
        EXPECT_EQ(formatted, c.formatted);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().contains(c.error)) << errors.first().toStdString();
        m_served->imports.clear();
        dispose();
    }
}

// A failed upload is skipped with a line and the next file still imported; a failed call and a
// job silent past the time-out each end the run with a line and an error, and send no further
// file. Every run ends, with Import back for the next files.
TEST_F(SpreadsheetImportTest, FailuresEndTheRunWithALineAndAnError)
{
    ZTSpreadsheetImportSlideout::setJobTimeoutForTests(std::chrono::milliseconds(200));
    struct Case
    {
        const char *what;
        std::function<void()> script;
        QStringList sent;
        QString line;
        bool error;
    };
    const Case cases[] = {
        {"an upload over the limit",
         [this] { m_served->uploads.volatileUploadContentLength = 8; },
         {u"b.csv"_qs},
         u"a.csv: upload failed, skipped"_qs,
         false},
        {"a failed call",
         [this] {
             m_server.setReply(kProcessor, u"import"_qs,
                               answers::serverException(CorvaneException(
                                   CorvaneExceptionEnum::unknown, u"Import refused"_qs)));
         },
         {u"a.csv"_qs},
         u"a.csv: the import failed"_qs,
         true},
        {"a silent job",
         [this] { m_server.setResult(kProcessor, u"import"_qs, JsonValue()); },
         {u"a.csv"_qs},
         u"a.csv: The server did not answer in time."_qs,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a serving import and the full limit; its script then changes one
        // of them before the slideout opens.
        m_served->imports.serve();
        m_served->uploads.volatileUploadContentLength = 100'000'000;
        errors.clear();
        c.script();
        auto *slideout = open(kVoorjaar);
        ASSERT_NE(slideout, nullptr);
        ASSERT_TRUE(
            prepare(*slideout, kFilialen, {{u"a.csv"_qs, "1;2;3;4;5;6"}, {u"b.csv"_qs, "1"}}));
        // Forgets the import calls of earlier cases, so importedNames() lists this run's files
        // alone.
        m_server.clearRequests();
        ASSERT_TRUE(importAndSettle(*slideout));
        EXPECT_EQ(importedNames(), c.sent);
        // Only the start is compared, because after a skipped a.csv the block of b.csv still
        // follows.
        EXPECT_TRUE(slideout->logText().startsWith(c.line + u'\n'))
            << slideout->logText().toStdString();
        ASSERT_TRUE(waitUntil([&] { return errors.size() == (c.error ? 1 : 0); }));
        EXPECT_FALSE(slideout->isProcessing());
        EXPECT_TRUE(stops.isEmpty());
        dispose();
    }
}

} // namespace test_spreadsheet_import_slideout
} // namespace zt
