/*
 * Runs JSON imports against the demo server and checks what is sent, logged and reported. Uploads
 * go into volatile storage, a browse hands them to the run, and the run sends them to the importer
 * one by one. The importer answers by talkbacks, which the fixture passes from the client to the
 * bus, where listeners pick out their own by address. A test therefore opens a run, browses and
 * imports, in that order. The payload and the status model are also tested alone, without a
 * server.
 */
#include "../../file_system/tests/file_system_world.h"

#include "core/admin/zt_json_import_payload.h"
#include "core/admin/zt_json_import_run.h"
#include "core/admin/zt_json_importer_status_model.h"
#include "core/models/zt_configuration_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/int_extension.h"
#include "pkg_core/zt_detach.h"
#include "protocol/client/client.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

#include <QFile>

#include <any>

namespace zt {

namespace {

// The payloads below write this folder id out as 1223, so the constant and those texts have to
// change together.
constexpr qint64 kProjecten = 1223;

// Without ids the line is mere progress; with them it carries a result, which is what ends an
// import. An empty list still counts as a result, since only the optional is tested.
CorvaneJsonImporterTalkback talkbackTo(const QString &address, qint64 created,
                                       std::optional<QList<qint64>> resultIds = std::nullopt)
{
    CorvaneJsonImporterTalkback line;
    line.talkbackAddress = address;
    line.invalid = 0;
    line.created = created;
    line.saved = 0;
    line.failed = 0;
    line.unhandled = 0;
    if (resultIds) {
        CorvaneJsonImporterResult result;
        result.count = 0;
        result.customerId = 2;
        result.ids = *resultIds;
        result.message = QStringLiteral("done\n");
        result.rows = 0;
        line.result = result;
    }
    return line;
}

// A file that cannot be opened gives empty bytes and no failure here, so a misspelt name shows up
// later, in the counts of the test that uses it.
QByteArray fixture(const QString &name)
{
    QFile file(ServedFixtures::demoFolder() + u"/imports/"_qs + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(JsonImportAppPayload, ReadsTheTargetFolderOrZero)
{
    // Zero stands for "no folder" and is also the answer to text that is no JSON at all. The last
    // row shows that a number in quotes is not converted: "1223" gives 0, not 1223.
    const struct
    {
        QString text;
        qint64 context;
    } cases[] = {
        {u"{\"context\":1223}"_qs, 1223},
        {u"{\"context\":null}"_qs, 0},
        {u"{}"_qs, 0},
        {u""_qs, 0},
        {u"not json"_qs, 0},
        {u"{\"context\":\"1223\"}"_qs, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTJsonImportAppPayload::fromJsonString(c.text).context(), c.context)
            << c.text.toStdString();
    // Written and read back, so that the writer and the reader keep to the same key and number
    // type.
    ZTJsonImportAppPayload payload;
    payload.setContext(42);
    EXPECT_EQ(ZTJsonImportAppPayload::fromJsonString(payload.toJsonText()).context(), 42);
}

TEST(JsonImporterStatusModel, KeepsTheLastTalkbackOfItsOwnAddress)
{
    ZTEventBus bus;
    ZTJsonImporterStatusModel model(bus, u"run-1"_qs);
    int told = 0;
    // Counts the notifications, not the talkbacks: three are fired below, one to another address
    // and one a repeat, so a single change is expected.
    QObject::connect(&model, &ZTChangeNotifier::changed, &model, [&told] { ++told; });
    EXPECT_EQ(model.get().talkbackAddress, QString());
    EXPECT_EQ(model.get().created, 0);

    bus.fire(talkbackTo(u"run-2"_qs, 5)); // another run's
    bus.fire(talkbackTo(u"run-1"_qs, 3));
    bus.fire(talkbackTo(u"run-1"_qs, 3)); // the same again tells nothing
    drainMicrotasks();
    EXPECT_EQ(model.get().created, 3);
    EXPECT_EQ(told, 1);

    // The connection to the counter stays in place, so a model that still listened after this
    // would raise the count to 2 on the next talkback.
    model.dispose();
    bus.fire(talkbackTo(u"run-1"_qs, 7));
    drainMicrotasks();
    EXPECT_EQ(told, 1);
}

// The import over the demo server, signed in as root acting for nobody but reading Porvelt's
// folders; the importer's talkbacks reach the bus as the program's push router puts them there.
class JsonImportTest : public FileSystemWorldTest
{
protected:
    void SetUp() override
    {
        FileSystemWorldTest::SetUp();
        signInAsAnna();
        // The pointer form of any_cast gives null for a record of another type, so other
        // notifications are passed over without an exception.
        m_talkbacks = m_client->corvaneJsonImporter.notifications().listen(
            {.onData = [this](const std::any &record) {
                if (const auto *line = std::any_cast<CorvaneJsonImporterTalkback>(&record))
                    m_bus.fire(*line);
            }});
        m_served->jsonImports.step = std::chrono::milliseconds(1);
        // Talkbacks reach the client by a pushed stream, so no test may start an import before one
        // is open.
        ASSERT_TRUE(waitUntil([this] { return !m_server.sockets().openStreams().isEmpty(); }));
    }
    void TearDown() override
    {
        // The run goes first, as it was given plain pointers to the client, stores and bus of this
        // fixture. The listener is cancelled before the base class takes its own parts down,
        // because its callback uses the fixture.
        m_run.reset();
        m_talkbacks.cancel();
        FileSystemWorldTest::TearDown();
    }

    // The pointers are borrowed, not owned, so the fixture must outlive the run. Passing false
    // leaves the configuration null, which the layouts test uses as the generator flag being off.
    ZTJsonImportServices services(bool withConfiguration = true)
    {
        return {.client = m_client.get(),
                .bus = &m_bus,
                .userInfo = m_model.get(),
                .configuration = withConfiguration ? &m_configurationModel : nullptr,
                .files = m_files.get(),
                .folders = m_folders.get(),
                .uuids = nullptr};
    }
    // Starts a run and returns once the upload limit is known and the search for the target folder
    // has ended, found or not. A second call destroys the run before it, so a reference from an
    // earlier call must not be used any more.
    ZTJsonImportRun &open(const QString &payload, ZTJsonImportServices s,
                          ZTJsonImportPort port = {})
    {
        m_run = std::make_unique<ZTJsonImportRun>(std::move(s), payload, std::move(port));
        m_run->start();
        // EXPECT and not ASSERT, because the method returns a value and ASSERT can only leave a
        // void function. After a timeout the test goes on with an unready run.
        EXPECT_TRUE(waitUntil([this] {
            return m_run->isLimitKnown() && m_run->target() != ZTJsonImportRun::Target::looking;
        }));
        return *m_run;
    }
    ZTJsonImportRun &open(const QString &payload = u"{\"context\":1223}"_qs)
    {
        return open(payload, services());
    }
    // An upload of those bytes into volatile storage, as the browse button reports it.
    UploadResponse uploaded(const QString &name, const QByteArray &bytes)
    {
        // The same path is the key of the stored bytes and the path fragment of the description;
        // if they differed, the description would point to no stored object.
        const QString path = u"volatile/2/0/"_qs + name;
        m_served->uploads.setObject(path, bytes);
        CorvaneStorageDescriptionResult description;
        description.name = name;
        description.customerId = 2;
        description.folderId = 0;
        description.storageId = CorvaneFileStorageEnum::volatile_;
        description.pathFragment = path;
        description.fileSize = bytes.size();
        description.uploadDescriptionData = QString();
        return UploadResponse{.success = true,
                              .name = name,
                              .fileId = 0,
                              .fileSize = bytes.size(),
                              .description = description};
    }
    // An array of one record, with its class under "@class". The name is put in unescaped, so it
    // must hold no quote or backslash.
    static QByteArray oneFile(const QString &name)
    {
        return u"[{\"name\":\"%1\",\"active\":true,\"withHistory\":false,\"@class\":\"CorvaneFile\"}]"_qs
            .arg(name)
            .toUtf8();
    }
    void browse(const QList<UploadResponse> &files)
    {
        // Start, uploads, ready: the run takes no other browse after the start, so the sequence
        // has to be closed by ready here or by cancel.
        m_run->browseStart();
        for (const UploadResponse &file : files)
            m_run->upload(file);
        m_run->browseReady();
    }
    // Imports and waits until the run has ended.
    void importAll()
    {
        // Set by the signal below, which is connected before the import starts so that even a run
        // that ends at once is noticed.
        bool ended = false;
        // Gone with this call: a later run's end must not write to this frame.
        const QMetaObject::Connection connection = QObject::connect(
            m_run.get(), &ZTJsonImportRun::runEnded, m_run.get(), [&ended] { ended = true; });
        // A guard rather than a last line, because a failing ASSERT below leaves the function
        // early and the connection must be cut then too.
        const auto disconnect = qScopeGuard([&connection] { QObject::disconnect(connection); });
        // A failing ASSERT leaves this helper only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(m_run->canImport());
        // The import is started without being awaited, and the wait below lets its calls and
        // talkbacks proceed until the end is signalled.
        detach(m_run->import(), "test import");
        ASSERT_TRUE(waitUntil([&ended] { return ended; }));
        EXPECT_FALSE(m_run->isProcessing());
    }
    // Counts from the last clearRequests() of the server, across runs: a test with several runs
    // either clears in between or expects the sum.
    QList<RecordedRequest> importCalls() const
    {
        return m_server.calls(u"corvaneJsonImporter"_qs, u"import"_qs);
    }

    // Declared before the run, and so destroyed after it, as the run may hold a pointer to it.
    ZTConfigurationModel m_configurationModel{m_bus, ZTCommandLineOptions{}};
    std::unique_ptr<ZTJsonImportRun> m_run;
    ZTSubscription m_talkbacks;
};

TEST_F(JsonImportTest, ImportsTheUploadsInUploadOrderOneAfterTheOther)
{
    ZTJsonImportRun &run = open();
    browse({uploaded(u"a.json"_qs, oneFile(u"a.txt"_qs)),
            uploaded(u"b.json"_qs, oneFile(u"b.txt"_qs)),
            uploaded(u"c.json"_qs, oneFile(u"a.txt"_qs))});
    EXPECT_EQ(run.fileNames(), (QStringList{u"a.json"_qs, u"b.json"_qs, u"c.json"_qs}));
    // At each result the queue holds what is still to send, and no file was sent early.
    QList<qsizetype> queued;
    QList<qsizetype> sent;
    // Samples the queue and the number of calls whenever the log changes. The change to an empty
    // log is left out, as it belongs to no result.
    QObject::connect(&run, &ZTJsonImportRun::logChanged, &run, [&] {
        if (!run.log().isEmpty()) {
            queued.append(run.queue().size());
            sent.append(importCalls().size());
        }
    });
    importAll();
    // After the result of a.json, b and c still wait and one call has gone out; after b's, one
    // waits and two have gone; after c's, none and three. Sending all files at once would give 3
    // in the first sample.
    EXPECT_EQ(queued, (QList<qsizetype>{2, 1, 0}));
    EXPECT_EQ(sent, (QList<qsizetype>{1, 2, 3}));
    EXPECT_EQ(m_served->jsonImports.imported(),
              (QStringList{u"a.json"_qs, u"b.json"_qs, u"c.json"_qs}));
    // The three files of one run share its talkback address, customer and target folder.
    const QList<RecordedRequest> calls = importCalls();
    ASSERT_EQ(calls.size(), 3);
    for (const RecordedRequest &call : calls) {
        EXPECT_EQ(call.argument(u"customerId").toInt(), 2);
        EXPECT_EQ(call.argument(u"targetId").toInt(), kProjecten);
        EXPECT_EQ(call.argument(u"locale").toString(), u"en_US"_qs);
        EXPECT_EQ(call.argument(u"talkbackAddress").toString(), run.talkbackAddress());
    }
    EXPECT_TRUE(run.queue().isEmpty());
    // c saved a.txt again: its id is reported once.
    EXPECT_EQ(run.recordIds().size(), 2);
    EXPECT_EQ(run.log(), u"a.json: 1 created, 0 updated, 0 failed, 0 invalid, 0 unhandled\n"
                         "b.json: 1 created, 0 updated, 0 failed, 0 invalid, 0 unhandled\n"
                         "c.json: 0 created, 1 updated, 0 failed, 0 invalid, 0 unhandled\n"_qs);
    // The files stay for another run, which has an address of its own.
    const QString first = run.talkbackAddress();
    importAll();
    EXPECT_NE(run.talkbackAddress(), first);
    // Three calls of the first run and three of the second, as the requests were not cleared in
    // between.
    EXPECT_EQ(importCalls().size(), 6);
}

TEST_F(JsonImportTest, ProgressTalkbacksOnlyCountAndOtherAddressesChangeNothing)
{
    ZTJsonImportRun &run = open();
    browse({uploaded(u"users.json"_qs, fixture(u"users.json"_qs))});
    QString address;
    std::unique_ptr<ZTJsonImporterStatusModel> status;
    QList<QString> logsOnProgress;
    // The address is known only when the run starts, so the status model is made inside this
    // signal, early enough to hear the first talkback.
    QObject::connect(&run, &ZTJsonImportRun::runStarted, &run, [&](const QString &a) {
        address = a;
        status = std::make_unique<ZTJsonImporterStatusModel>(m_bus, a);
        QObject::connect(status.get(), &ZTChangeNotifier::changed, status.get(), [&] {
            // Talkbacks with a result are left out, because only the log during progress is of
            // interest.
            if (!status->get().result)
                logsOnProgress.append(run.log());
        });
    });
    importAll();
    ASSERT_TRUE(status);
    // Two users created, a class of no import unhandled, an element without a class invalid.
    const CorvaneJsonImporterTalkback last = status->get();
    EXPECT_EQ(last.created, 2);
    EXPECT_EQ(last.unhandled, 1);
    EXPECT_EQ(last.invalid, 1);
    // One progress change for each element of the file: two created, one unhandled and one invalid
    // make four.
    EXPECT_EQ(logsOnProgress.size(), 4);
    for (const QString &log : logsOnProgress)
        EXPECT_EQ(log, QString()); // the log waits for the result
    // The unhandled and the invalid element yield no record, so only the two created users have
    // ids.
    EXPECT_EQ(run.recordIds().size(), 2);

    // A result to another address neither ends nor feeds this one.
    m_bus.fire(talkbackTo(JsonImports::foreignAddress(), 1, QList<qint64>{999}));
    drainMicrotasks();
    EXPECT_FALSE(run.recordIds().contains(999));
}

TEST_F(JsonImportTest, TheLayoutsReportedAreRebuiltOnTheServerInTheFormatterOrCounted)
{
    // The server rebuilds when the flag is on and at least one consumer listens, even if a
    // formatter is there too. Otherwise the formatter gets the ids, and without a formatter the
    // log only states their number. The columns updates and formatted are never both above zero.
    const struct
    {
        const char *name;
        bool configuration; // the flag that the generator runs
        qint64 consumers;
        bool formatter;
        int updates;
        int formatted;
        bool counted;
    } cases[] = {
        {"server", true, 1, true, 2, 0, false},
        {"no consumer: formatter", true, 0, true, 0, 2, false},
        {"flag off: formatter", false, 1, true, 0, 2, false},
        {"no maker", false, 1, false, 0, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The served generators outlast a turn of the loop, so the updates of the row before would
        // be counted again without this.
        m_served->generators.clear();
        m_served->generators.switches.consumers = c.consumers;
        QList<qint64> formatted;
        QStringList snacks;
        ZTJsonImportPort port;
        if (c.formatter)
            port.formatter = [&formatted](QList<qint64> ids) -> QCoro::Task<> {
                // The list is kept to compare its length and to look its files up afterwards;
                // nothing is really formatted.
                formatted = ids;
                co_return;
            };
        port.snackbar = [&snacks](const QString &text) { snacks << text; };
        ZTJsonImportRun &run = open(u"{\"context\":1223}"_qs, services(c.configuration), port);
        browse({uploaded(u"projecten.json"_qs, fixture(u"projecten-layouts.json"_qs))});
        importAll();
        // A folder, two layouts and a text file: only the layouts are rebuilt.
        EXPECT_EQ(run.recordIds().size(), 4);
        // Updates may reach the server after the run has ended, hence the wait. For rows that
        // expect none it holds at once, so it does not rule out a late one.
        ASSERT_TRUE(waitUntil(
            [&] { return m_served->generators.updates().size() == qsizetype(c.updates); }));
        EXPECT_EQ(formatted.size(), c.formatted);
        // The message is shown only when the server does the rebuilding, once for both layouts and
        // not once per file.
        EXPECT_EQ(snacks.size(), c.updates > 0 ? 1 : 0);
        EXPECT_EQ(run.log().contains(u"Layout files to rebuild: 2"_qs), c.counted)
            << run.log().toStdString();
        // The folder and the text file are not among the ids: what was handed over is in the files
        // store, with the layouts' file type.
        for (const qint64 id : formatted) {
            const RecordPtr<CorvaneFile> file = m_files->findById(id);
            ASSERT_TRUE(file);
            EXPECT_EQ(file->fileType.value_or(QString()), u"penrova"_qs);
        }
    }
}

TEST_F(JsonImportTest, AFailedOrSilentImportEndsTheRunNamingTheFilesNotImported)
{
    // An empty error means that this row checks no particular text; the silent row expects the
    // message about a server that did not answer in time.
    const struct
    {
        const char *name;
        bool fail;
        QString error;
    } cases[] = {
        {"failed call", true, QString()},
        {"silent", false, CorvaneText::current().serverDidNotAnswerInTime()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_served->jsonImports.clear();
        ZTJsonImportRun &run = open();
        // Shortens the wait for a talkback to 50 milliseconds, so that the silent row ends by the
        // run's own time limit before the test gives up waiting.
        run.setSilence(std::chrono::milliseconds(50));
        browse({uploaded(u"a.json"_qs, oneFile(u"a.txt"_qs)),
                uploaded(u"b.json"_qs, oneFile(u"b.txt"_qs))});
        // Exactly one of the two is set: either the call itself fails, or it is taken and no
        // talkback follows.
        m_served->jsonImports.fail = c.fail;
        m_served->jsonImports.silent = !c.fail;
        HeardOnBus<SimpleErrorEvent> errors(m_bus);
        importAll();
        // Only a.json was sent, yet both names are reported, since b.json was still in the queue
        // when the run ended.
        EXPECT_EQ(importCalls().size(), 1); // b is not sent after a failed
        EXPECT_TRUE(run.log().endsWith(u"Not imported: a.json, b.json"_qs))
            << run.log().toStdString();
        QStringList messages;
        for (const SimpleErrorEvent &event : errors.events)
            messages << event.message;
        EXPECT_TRUE(messages.contains(u"Not imported: a.json, b.json"_qs))
            << messages.join(u"|"_qs).toStdString();
        if (!c.error.isEmpty())
            EXPECT_TRUE(messages.contains(c.error));
        EXPECT_TRUE(run.canImport()); // the busy state has ended
        // Each row expects a single call, so the one of this row must not be counted in the next.
        m_server.clearRequests();
    }
}

TEST_F(JsonImportTest, APayloadNamingAFolderImportsThereOrNotAtAll)
{
    // A target id of 0 is sent when the payload names no folder; -1 is never sent and marks the
    // row in which no import may take place.
    const struct
    {
        const char *name;
        QString payload;
        ZTJsonImportRun::Target target;
        qint64 sentTargetId;
    } cases[] = {
        {"no context", u"{\"context\":null}"_qs, ZTJsonImportRun::Target::none, 0},
        {"found by the server", u"{\"context\":1223}"_qs, ZTJsonImportRun::Target::found,
         kProjecten},
        {"unknown", u"{\"context\":99999}"_qs, ZTJsonImportRun::Target::missing, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.clearRequests();
        // Listens before the run is opened, because the error about an unknown folder is fired
        // while the target is being looked up.
        HeardOnBus<SimpleErrorEvent> errors(m_bus);
        ZTJsonImportRun &run = open(c.payload);
        EXPECT_EQ(run.target(), c.target);
        browse({uploaded(u"users.json"_qs, fixture(u"users.json"_qs))});
        if (c.sentTargetId < 0) {
            EXPECT_FALSE(run.canImport());
            EXPECT_EQ(run.targetError(), u"Target folder 99999 not found"_qs);
            ASSERT_EQ(errors.events.size(), 1u);
            EXPECT_EQ(errors.events.front().message, run.targetError());
            // Calls the import although it is not allowed, to show that the run itself refuses and
            // does not rely on a disabled button.
            detach(run.import(), "refused import");
            drainMicrotasks();
            EXPECT_TRUE(importCalls().isEmpty());
            continue;
        }
        importAll();
        ASSERT_EQ(importCalls().size(), 1);
        EXPECT_EQ(importCalls().front().argument(u"targetId").toInt(), c.sentTargetId);
    }
    // A cached folder is not asked for again.
    runTask(m_folders->fetchById(kProjecten));
    // Cleared after the fetch above, whose own request would otherwise be counted.
    m_server.clearRequests();
    // Returns only when the target is settled, so no request by then means that the folder came
    // from the store.
    open();
    EXPECT_EQ(m_server.calls(u"corvaneFolderPersister"_qs, u"findById"_qs).size(), 0);
}

TEST_F(JsonImportTest, BrowseWaitsForTheLimitAndFailedUploadsAreReported)
{
    // Set before the run starts, as the run asks the server for this limit.
    m_served->uploads.volatileUploadContentLength = 1000;
    // Built by hand, since open() would wait for the limit and hide the time before it is known,
    // when browsing is refused.
    m_run = std::make_unique<ZTJsonImportRun>(services(), u"{}"_qs, ZTJsonImportPort{});
    EXPECT_FALSE(m_run->canBrowse());
    m_run->start();
    ASSERT_TRUE(waitUntil([this] { return m_run->canBrowse(); }));
    EXPECT_EQ(m_run->maximumContentLength(), 1000);

    HeardOnBus<SimpleErrorEvent> errors(m_bus);
    m_run->browseStart();
    EXPECT_FALSE(m_run->canBrowse());
    // Two failures with different reports: 5000 bytes exceed the limit of 1000 and get the message
    // with both sizes, while 10 bytes fit, so the cause is another and only the file is named,
    // without its folder.
    m_run->upload(UploadResponse::failed(u"/home/x/big.json"_qs, 5000));
    m_run->upload(UploadResponse::failed(u"/home/x/broken.json"_qs, 10));
    m_run->upload(uploaded(u"ok.json"_qs, oneFile(u"x"_qs)));
    m_run->browseReady();
    drainMicrotasks();
    ASSERT_EQ(errors.events.size(), 2u);
    EXPECT_EQ(errors.events.at(0).message,
              CorvaneText::current().uploadFileTooLarge(IntExtension::formatBytes(5000),
                                                        IntExtension::formatBytes(1000)));
    EXPECT_EQ(errors.events.at(1).message, u"Upload failed: broken.json"_qs);
    // The failed uploads are dropped and do not hold up the good one, which can be imported.
    EXPECT_EQ(m_run->fileNames(), QStringList{u"ok.json"_qs});
    EXPECT_TRUE(m_run->canImport());

    // A browse that picks nothing forgets the earlier files.
    m_run->browseStart();
    // The files are already given up by starting a browse that ends without any; cancelling does
    // not bring back ok.json, so there is nothing left to import.
    m_run->browseCancel();
    EXPECT_TRUE(m_run->files().isEmpty());
    EXPECT_EQ(m_run->log(), u"--"_qs);
    EXPECT_FALSE(m_run->canImport());
}

} // namespace zt
