// The layout record editor's flow against the demo tenant on the loopback test server, with a
// fake canvas: the opening, Validate and Save's chain (its order, what it stores, where it
// stops, a second press, Cancel), as anna edits "Wobbler rond.pdf" (3881, layout 3884).
#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../heard_on_bus.h"

#include "core/events/app_events.h"
#include "core/penrova/i_penrova_canvas_port.h"
#include "core/penrova/zt_penrova_editor_flow.h"
#include "core/penrova/zt_penrova_reformat_queue.h"
#include "core/stores/i_store_user_info.h"
#include "l10n/corvane_text.h"
#include "pkg_core/not_implemented_exception.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/records/entity_records.h"
#include "protocol/serialization/wire_encoding.h"
#include "test_server/answer_sequence.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zt {
namespace test_penrova_editor_flow {

using namespace Qt::StringLiterals;
constexpr qint64 kPorvelt = 2;
constexpr qint64 kWobbler = 3881;
constexpr qint64 kWobblerFolder = 3880;
constexpr qint64 kWobblerLayout = 3884;
const QString kFile = u"CorvaneFile"_s;
const QString kDefinition = u"CorvanePenrovaDefinition"_s;
const QString kFiles = u"corvaneFilePersister"_s;
const QString kDefinitions = u"corvanePenrovaDefinitionPersister"_s;
const ZTEditLocale kEnglish{u"en_US"_s, SharedText::Language::en};

class Anna final : public IStoreUserInfo
{
public:
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return kPorvelt; }
};

// A minimal document told apart by its id, so a stored layout shows which document was taken.
JsonMapPtr documentWithId(const QString &id)
{
    JsonMapPtr map = makeJsonMap();
    map->set(u"type"_s, JsonValue(u"penrova"_s));
    map->set(u"id"_s, JsonValue(id));
    return map;
}

// A file that cannot be opened gives an empty array, not an error at this point. Trimming removes
// a trailing newline.
QByteArray goldenTokens()
{
    QFile file(QStringLiteral(ZT_PENROVA_GOLDEN_DIR "/schapkaart.tokens.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// A successful HTTP reply whose result is false: the server refuses, as opposed to the failed
// request of answers::status(500).
HttpReply answeredFalse()
{
    return HttpReply{200, writeJson(toWireValue(JsonValue(false))), {}};
}

// The canvas as the flow sees it: what it was asked to load, the document and tokens it gives.
class FakeCanvas final : public IPenrovaCanvasPort
{
public:
    // The document is recorded even when the load is refused.
    QCoro::Task<bool> loadAndWait(JsonMapPtr document) override
    {
        loaded.append(document);
        co_return acceptsLoad;
    }
    QCoro::Task<> reformat() override
    {
        if (holdReformat) {
            // A copy: the canvas may be replaced while the answer is held.
            const ZTCompletion hold = *holdReformat;
            co_await hold;
        }
        // Counted after the hold, so a reformat that is still held does not show up as answered.
        ++reformatsAnswered;
    }
    // Hands out the current pointer, not a copy. Tests therefore swap in another map instead of
    // altering this one, and an earlier document stays intact for comparison.
    JsonMapPtr documentMap() const override { return document; }
    // Everything is recorded before the hold, so a test can see that tokens were asked for while
    // the answer is still pending.
    QCoro::Task<QByteArray> tokenJson(QStringList fontFiles) override
    {
        fontsAsked = fontFiles;
        ++tokenCalls;
        // Keeps how many reformats had answered at this moment, which is how a test proves the
        // order of the two.
        reformatsAtTokens = reformatsAnswered;
        if (holdTokens)
            co_await *holdTokens;
        if (tokensFail)
            throw NotImplementedException(u"no picture reference"_s);
        // A copy: the member itself would be moved out by the return.
        co_return QByteArray(tokens);
    }

    QList<JsonMapPtr> loaded;
    bool acceptsLoad = true;
    JsonMapPtr document = documentWithId(u"penrova"_s);
    // A real tree, as the server reads it.
    QByteArray tokens = goldenTokens();
    // Empty means the answer comes at once; otherwise it waits until the test completes its own
    // copy of the completion.
    std::optional<ZTCompletion> holdTokens;
    bool tokensFail = false;
    QStringList fontsAsked;
    int tokenCalls = 0;
    std::optional<ZTCompletion> holdReformat;
    int reformatsAnswered = 0;
    // -1 means tokens were not asked for, which 0, asked before any reformat answered, could not
    // express.
    int reformatsAtTokens = -1;
};

class PenrovaEditorFlowTest : public DemoClientTest
{
protected:
    // Creates the flow but does not open it, so each test decides when the layout is loaded.
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s));
        startOn(kWobbler);
    }

    // Reads the server's records directly instead of through the client, so it adds nothing to the
    // recorded requests. Null when there is no such record.
    std::shared_ptr<const CorvaneFile> serverFile(qint64 id) const
    {
        const JsonMapPtr map = m_served->records.record(kFile, id);
        return map ? std::make_shared<const CorvaneFile>(CorvaneFile::fromJson(JsonValue(map)))
                   : nullptr;
    }
    void startOn(qint64 id, ZTPenrovaReformatQueue *reformats = nullptr)
    {
        // The flow refers to the session, so it has to go before the session is replaced.
        m_flow.reset();
        m_session = std::make_unique<ZTRecordEditSession>(serverFile(id));
        m_flow = std::make_unique<ZTPenrovaEditorFlow>(
            *m_session, m_canvas,
            ZTPenrovaEditorServices{
                .client = m_client.get(),
                .bus = &m_bus,
                .userInfo = &m_anna,
                .definitions = nullptr,
                .validation = {},
                .fontFiles = [] { return QStringList{u"Roboto-Regular.ttf"_s}; },
                .reformats = reformats});
        // Counts over every flow the test starts; a test that starts several resets m_finished
        // itself.
        QObject::connect(m_flow.get(), &ZTPenrovaEditorFlow::finished, [this] { ++m_finished; });
    }
    ZTPenrovaEditorFlow::Load open() { return runTask(m_flow->open()); }
    // The outcome once the messages it sent were delivered.
    ZTEditOutcome save()
    {
        // Events reach the bus listeners through microtasks, so errors and confirmations can be
        // checked only after the drain.
        const ZTEditOutcome outcome = runTask(m_flow->save(kEnglish));
        drainMicrotasks();
        return outcome;
    }
    // A stored layout as the canvas was given it (the wire carries the blob as its text).
    static QByteArray layoutText(const JsonValue &value)
    {
        // Parses and rewrites a blob that arrives as text, so that both forms end up in the same
        // notation and can be compared.
        if (value.isString())
            return writeJson(parseJson(value.toString()));
        return writeJson(value);
    }
    // The methods called, in order, among the chain's.
    QStringList chainCalls() const
    {
        // A call of update on "corvaneFilePersister" is listed as "FilePersister.update". Requests
        // to other endpoints are left out, so they cannot disturb the expected order.
        QStringList out;
        const QStringList chain = {u"corvaneFilePersister"_s,
                                   u"corvanePenrovaDefinitionPersister"_s, u"corvanePenrova"_s};
        for (const RecordedRequest &r : m_server.requests()) {
            if (chain.contains(r.endpoint))
                out.append(QString(r.endpoint).remove(u"corvane"_s) + u'.' + r.method);
        }
        return out;
    }
    QStringList errorTexts() const
    {
        QStringList out;
        for (const SimpleErrorEvent &e : m_errors.events)
            out.append(e.message);
        return out;
    }

    // Declared ahead of the listeners and the flow, which all refer to it, and so destroyed after
    // them.
    ZTEventBus m_bus;
    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    HeardOnBus<SimpleOkEvent> m_oks{m_bus};
    HeardOnBus<FatalErrorEvent> m_fatals{m_bus};
    Anna m_anna;
    FakeCanvas m_canvas;
    std::unique_ptr<ZTRecordEditSession> m_session;
    std::unique_ptr<ZTPenrovaEditorFlow> m_flow;
    int m_finished = 0;
};

TEST_F(PenrovaEditorFlowTest, OpeningLoadsTheStoredLayoutAndSaveWaitsForIt)
{
    EXPECT_FALSE(m_flow->maySave()) << "nothing loaded yet";
    EXPECT_EQ(open(), ZTPenrovaEditorFlow::Load::loaded);
    ASSERT_EQ(m_canvas.loaded.size(), 1);
    // Both sides go through layoutText, because the record may hold the layout as text while the
    // canvas received a map.
    EXPECT_EQ(
        layoutText(JsonValue(m_canvas.loaded.first())),
        layoutText(m_served->records.record(kDefinition, kWobblerLayout)->value(u"definition"_s)));
    EXPECT_TRUE(m_flow->maySave());
}

// Both ways an opening can fail must leave Save unusable, and opening again on the same flow must
// repair it.
TEST_F(PenrovaEditorFlowTest, OpeningFailuresKeepSaveOffUntilARetryLoads)
{
    struct Case
    {
        const char *what;
        bool lookupFails; // else the canvas refuses the stored layout
    };
    for (const Case &c :
         {Case{"a failed lookup", true}, Case{"a layout the canvas refuses", false}}) {
        SCOPED_TRACE(c.what);
        // A new canvas clears the refusal and the loaded documents of the previous case.
        m_canvas = FakeCanvas();
        startOn(kWobbler);
        // One 500 only: the second open gets the server's ordinary answer.
        if (c.lookupFails)
            m_server.setAnswerSequence(kDefinitions, u"findById"_s, {answers::status(500)});
        else
            m_canvas.acceptsLoad = false;
        EXPECT_EQ(open(), ZTPenrovaEditorFlow::Load::failed);
        EXPECT_FALSE(m_flow->maySave());
        // Save is also pressed outright, not just reported as unavailable: it must be ignored and
        // leave the file untouched.
        EXPECT_TRUE(save().kind == ZTEditOutcome::Kind::ignored);
        EXPECT_TRUE(m_server.calls(kFiles, u"update"_s).isEmpty());

        m_canvas.acceptsLoad = true;
        EXPECT_EQ(open(), ZTPenrovaEditorFlow::Load::loaded) << "Retry";
        EXPECT_TRUE(m_flow->maySave());
    }
}

TEST_F(PenrovaEditorFlowTest, FileWithoutLayoutOpensEmptyAndItsSavesInsertThenUpdateOneDefinition)
{
    // "Kapot ontwerp.pdf" has a layout; a plain PDF of the tenant has none.
    constexpr qint64 kPlain = 816;
    // Makes sure the file exists, so the empty canvas below means a missing layout and not a
    // missing file.
    ASSERT_TRUE(serverFile(kPlain));
    startOn(kPlain);
    ASSERT_EQ(open(), ZTPenrovaEditorFlow::Load::loaded);
    ASSERT_EQ(m_canvas.loaded.size(), 1);
    EXPECT_TRUE(m_canvas.loaded.first()->isEmpty());

    EXPECT_TRUE(save().isSaved());
    ASSERT_EQ(m_server.calls(kDefinitions, u"insert"_s).size(), 1);
    const JsonMapPtr sent =
        m_server.calls(kDefinitions, u"insert"_s).first().argument(u"penrovaDefinition"_s).toMap();
    // A new definition has to carry its customer and the file it belongs to; without the latter
    // the second opening could not find it.
    EXPECT_EQ(sent->value(u"customerId"_s).toInt(), kPorvelt);
    EXPECT_EQ(sent->value(u"belongsToId"_s).toInt(), kPlain);
    EXPECT_EQ(layoutText(sent->value(u"definition"_s)), layoutText(JsonValue(m_canvas.document)));

    // A new session and flow remember nothing of the insert, so the update proves that the
    // definition was looked up on the server.
    startOn(kPlain);
    ASSERT_EQ(open(), ZTPenrovaEditorFlow::Load::loaded);
    EXPECT_TRUE(save().isSaved());
    EXPECT_EQ(m_server.calls(kDefinitions, u"insert"_s).size(), 1) << "the second save updates";
    ASSERT_EQ(m_server.calls(kDefinitions, u"update"_s).size(), 1);
    EXPECT_EQ(m_server.calls(kDefinitions, u"update"_s)
                  .first()
                  .argument(u"penrovaDefinition"_s)
                  .toMap()
                  ->value(u"belongsToId"_s)
                  .toInt(),
              kPlain);
}

TEST_F(PenrovaEditorFlowTest, SaveRunsTheChainInOrderAndSendsWhatThePressTook)
{
    ASSERT_EQ(open(), ZTPenrovaEditorFlow::Load::loaded);
    m_session->setValue(u"name"_s, FieldValue(u"Wobbler rond nieuw.pdf"_s));
    // Removes the requests of the opening, whose definition lookup would otherwise appear in the
    // chain.
    m_server.clearRequests();
    m_served->renders.clear();

    const ZTEditOutcome outcome = save();
    EXPECT_TRUE(outcome.isSaved())
        << int(outcome.kind) << " " << errorTexts().join(u", "_s).toStdString() << " "
        << (outcome.failure ? outcome.failure->text.toStdString() : "");
    // Validation comes before anything is stored, the layout before the file, and the render last.
    // The file is updated, read again and updated once more before the PDF is made.
    EXPECT_EQ(
        chainCalls(),
        (QStringList{u"FilePersister.validate"_s, u"PenrovaDefinitionPersister.findById"_s,
                     u"PenrovaDefinitionPersister.update"_s, u"FilePersister.update"_s,
                     u"FilePersister.findById"_s, u"FilePersister.update"_s, u"Penrova.toPDF"_s}));
    EXPECT_EQ(m_finished, 1);
    EXPECT_TRUE(m_errors.events.isEmpty()) << errorTexts().join(u", "_s).toStdString();
    EXPECT_TRUE(m_oks.events.isEmpty()) << "a save says no \"All fields are valid\"";
    EXPECT_EQ(m_canvas.fontsAsked, QStringList{u"Roboto-Regular.ttf"_s});

    EXPECT_EQ(
        layoutText(m_served->records.record(kDefinition, kWobblerLayout)->value(u"definition"_s)),
        layoutText(JsonValue(m_canvas.document)));
    const std::shared_ptr<const CorvaneFile> stored = serverFile(kWobbler);
    EXPECT_EQ(stored->name, u"Wobbler rond nieuw.pdf"_s);
    // Both updates, the one before the second read and the one after it, have to ask for
    // thumbnails and previews.
    const QList<RecordedRequest> updates = m_server.calls(kFiles, u"update"_s);
    ASSERT_EQ(updates.size(), 2);
    for (const RecordedRequest &update : updates)
        EXPECT_EQ(update.argument(u"withThumbnailsAndPreviews"_s).toBool(), true);
    // One save makes one PDF, filed under the folder and id of the edited file.
    ASSERT_EQ(m_served->renders.renders().size(), 1);
    const LayoutRenders::Render &render = m_served->renders.renders().first();
    EXPECT_EQ(render.customerId, kPorvelt);
    EXPECT_EQ(render.parentId, kWobblerFolder);
    EXPECT_EQ(render.fileId, kWobbler);
    EXPECT_EQ(render.pdflibTokens, m_canvas.tokens) << "the body is the canvas's token JSON";
}

// What is stored must be the document as it was at the press, even if the canvas changes while the
// tokens are still being written.
TEST_F(PenrovaEditorFlowTest, ChangesAfterThePressAreNotSent)
{
    ASSERT_EQ(open(), ZTPenrovaEditorFlow::Load::loaded);
    ZTCompletion tokensWritten;
    // The completion and its copy in the canvas share their state, so complete() on the local one
    // releases the save.
    m_canvas.holdTokens = tokensWritten;
    // Keeps the document of the press for the comparison at the end.
    const JsonMapPtr pressed = m_canvas.document;
    std::optional<ZTEditOutcome> outcome;
    // Flow and result are passed as arguments, not captured: the lambda object is gone after this
    // statement, while the coroutine is still suspended and needs them.
    detach(
        [](ZTPenrovaEditorFlow *f, std::optional<ZTEditOutcome> *out) -> QCoro::Task<> {
            *out = co_await f->save(kEnglish);
        }(m_flow.get(), &outcome),
        "save");
    // The first save is now held in tokenJson. Had it not taken the document yet, it would store
    // "later".
    m_canvas.document = documentWithId(u"later"_s);
    EXPECT_TRUE(runTask(m_flow->save(kEnglish)).kind == ZTEditOutcome::Kind::ignored)
        << "a second press while the first runs";
    tokensWritten.complete();
    // The rest of the chain consists of requests to the server, so the outcome arrives only after
    // the event loop has run.
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->isSaved());
    // The ignored press reached neither the canvas nor the validation.
    EXPECT_EQ(m_canvas.tokenCalls, 1);
    EXPECT_EQ(m_server.calls(kFiles, u"validate"_s).size(), 1);
    EXPECT_EQ(
        layoutText(m_served->records.record(kDefinition, kWobblerLayout)->value(u"definition"_s)),
        layoutText(JsonValue(pressed)));
}

// A value typed just before Save: the press waits for the reformat it set off and the one queued
// behind it, so the stored layout and the PDF show it. One that never answers holds Save only
// until the queue's watchdog; Cancel while waiting sends nothing.
TEST_F(PenrovaEditorFlowTest, SaveWaitsForTheReformatsOfTheLastEdits)
{
    // The three rows differ in whether the held reformat is released and whether Cancel comes
    // first; the cancelled one is released as well, so that its save can settle.
    struct Case
    {
        const char *what;
        bool answers;
        bool cancels;
    };
    for (const Case &c :
         {Case{"the reformats answer", true, false}, Case{"a reformat never answers", false, false},
          Case{"Cancel while waiting", true, true}}) {
        SCOPED_TRACE(c.what);
        m_canvas = FakeCanvas();
        // The 50 ms limit is what ends the wait in the case that never answers.
        ZTPenrovaReformatQueue reformats(ZTPenrovaReformatQueue::overPort(&m_canvas),
                                         {.timeout = std::chrono::milliseconds(50)});
        startOn(kWobbler, &reformats);
        ASSERT_EQ(open(), ZTPenrovaEditorFlow::Load::loaded);
        m_server.clearRequests();
        m_finished = 0;
        const JsonMapPtr before = m_canvas.document;
        ZTCompletion laidOut;
        m_canvas.holdReformat = laidOut;
        // The first request starts and is held by the canvas.
        reformats.request();
        reformats.request(); // the next keystroke, queued behind it

        std::optional<ZTEditOutcome> outcome;
        detach(
            [](ZTPenrovaEditorFlow *f, std::optional<ZTEditOutcome> *out) -> QCoro::Task<> {
                *out = co_await f->save(kEnglish);
            }(m_flow.get(), &outcome),
            "save");
        // Lets the detached save run as far as it can, so the zero below shows that it is waiting
        // and not that it has yet to start.
        drainMicrotasks();
        EXPECT_EQ(m_canvas.tokenCalls, 0) << "nothing is taken while the texts are laid out";
        EXPECT_TRUE(m_flow->isBusy());
        if (c.cancels)
            m_flow->cancel();
        // The new document appears together with the answer, as if the reformat had produced it. A
        // save that did not wait would have stored the earlier one.
        const JsonMapPtr typed = documentWithId(u"typed"_s);
        if (c.answers) {
            m_canvas.document = typed;
            laidOut.complete();
        }
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        // The queued reformat is started in every case, also after a timeout or a Cancel, and the
        // queue ends empty.
        EXPECT_EQ(reformats.started(), 2);
        EXPECT_FALSE(reformats.inFlight() || reformats.isQueued());
        if (c.cancels) {
            EXPECT_TRUE(outcome->kind == ZTEditOutcome::Kind::ignored);
            EXPECT_TRUE(m_server.calls(kFiles, u"validate"_s).isEmpty());
            EXPECT_EQ(m_finished, 1);
            continue;
        }
        EXPECT_TRUE(outcome->isSaved());
        EXPECT_EQ(m_canvas.tokenCalls, 1);
        // When the reformats answer, both are counted before the tokens are taken, hence 2. After
        // the watchdog gave up none has answered, hence 0.
        EXPECT_EQ(m_canvas.reformatsAtTokens, c.answers ? 2 : 0);
        EXPECT_EQ(
            layoutText(
                m_served->records.record(kDefinition, kWobblerLayout)->value(u"definition"_s)),
            layoutText(JsonValue(c.answers ? typed : before)));
        EXPECT_FALSE(m_flow->isBusy());
        // Late answers change nothing.
        laidOut.complete();
        drainMicrotasks();
        EXPECT_EQ(reformats.started(), 2);
    }
}

TEST_F(PenrovaEditorFlowTest, FindingsStopBeforeAnythingIsStoredAndKeepSaveOff)
{
    ASSERT_EQ(open(), ZTPenrovaEditorFlow::Load::loaded);
    // An empty name is the single finding that the message below counts.
    m_session->setValue(u"name"_s, FieldValue(QString()));
    const ZTEditOutcome outcome = save();
    EXPECT_EQ(int(outcome.kind), int(ZTEditOutcome::Kind::findings));
    EXPECT_EQ(errorTexts(), QStringList{u"1 invalid field"_s});
    // Neither definition nor file is updated, because validation is the first call of the chain.
    EXPECT_TRUE(m_server.calls(kDefinitions, u"update"_s).isEmpty());
    EXPECT_TRUE(m_server.calls(kFiles, u"update"_s).isEmpty());
    EXPECT_EQ(m_finished, 0);
    EXPECT_FALSE(m_flow->maySave()) << "until a Validate comes back clean";

    m_session->setValue(u"name"_s, FieldValue(u"Wobbler rond.pdf"_s));
    // Correcting the value is followed by a Validate that succeeds, and this is what makes Save
    // available again. Unlike a save, it also reports success to the user.
    EXPECT_TRUE(runTask(m_flow->validate(kEnglish)).kind == ZTEditOutcome::Kind::valid);
    drainMicrotasks();
    ASSERT_EQ(m_oks.events.size(), 1);
    EXPECT_EQ(m_oks.events.first().message, u"All fields are valid"_s);
    EXPECT_TRUE(m_flow->maySave());
    EXPECT_TRUE(m_server.calls(kFiles, u"update"_s).isEmpty()) << "Validate stores nothing";
}

TEST_F(PenrovaEditorFlowTest, EachStopSaysWhyAndSendsNothingAfterIt)
{
    // One row for each point where the chain can stop: the call that is answered differently, the
    // single message the user gets, the last call that may go out, and whether the editor closes.
    struct Case
    {
        const char *what;
        QString endpoint;
        QString method;
        HttpReply reply;
        QString said;
        QString lastCall;
        // True for the render rows: by then layout and file are stored and only the PDF is
        // missing, so there is nothing left to keep the editor open for.
        bool closes;
    };
    const CorvaneText &texts = CorvaneText::of(SharedText::Language::en);
    const HttpReply no = answeredFalse();
    // The rows follow the order of the chain, from the definition to the render.
    for (const Case &c : {
             Case{"definition refused", kDefinitions, u"update"_s, no, texts.layoutNotSaved(),
                  u"PenrovaDefinitionPersister.update"_s, false},
             // A refused update is asked again, to tell a version changed elsewhere.
             Case{"file refused", kFiles, u"update"_s, no, texts.recordNotSaved(),
                  u"FilePersister.findById"_s, false},
             Case{"file gone before the defaults", kFiles, u"findById"_s, answers::nullResult(),
                  texts.fileNotFoundForId(u"3881"_s), u"FilePersister.findById"_s, false},
             Case{"render refused", u"corvanePenrova"_s, u"toPDF"_s, no,
                  texts.layoutPdfNotRendered(), u"Penrova.toPDF"_s, true},
             Case{"render failed", u"corvanePenrova"_s, u"toPDF"_s, answers::status(500),
                  texts.layoutPdfNotRendered(), u"Penrova.toPDF"_s, true},
         }) {
        SCOPED_TRACE(c.what);
        startOn(kWobbler);
        ASSERT_EQ(open(), ZTPenrovaEditorFlow::Load::loaded);
        // Without this the opening's own definition lookup would count as part of the chain.
        m_server.clearRequests();
        m_errors.events.clear();
        m_finished = 0;
        // Set after the opening, so the prepared reply meets the save.
        m_server.setAnswerSequence(c.endpoint, c.method, {c.reply});
        const ZTEditOutcome outcome = save();
        SCOPED_TRACE(chainCalls().join(u", "_s).toStdString());
        // Exactly one message is expected; a fatal error, if there was one, is printed to explain
        // a mismatch.
        EXPECT_EQ(errorTexts(), QStringList{c.said})
            << (m_fatals.events.isEmpty() ? std::string()
                                          : m_fatals.events.last().message.toStdString());
        ASSERT_FALSE(chainCalls().isEmpty());
        EXPECT_EQ(chainCalls().last(), c.lastCall);
        EXPECT_EQ(m_finished, c.closes ? 1 : 0);
        EXPECT_FALSE(m_flow->isBusy());
        // Takes the prepared answers away, so a row that did not use its reply cannot spoil the
        // next one.
        m_server.setAnswerSequence(c.endpoint, c.method, {});
    }
}

// Tokens that cannot be written do not undo the save: layout and file are stored, the render is
// skipped, and the user is told that there is no PDF.
TEST_F(PenrovaEditorFlowTest, UnconvertibleTokensStoreTheLayoutAndSayThePdfWasNotMade)
{
    ASSERT_EQ(open(), ZTPenrovaEditorFlow::Load::loaded);
    m_canvas.tokensFail = true;
    EXPECT_TRUE(save().isSaved());
    EXPECT_TRUE(m_server.calls(u"corvanePenrova"_s, u"toPDF"_s).isEmpty());
    ASSERT_EQ(m_errors.events.size(), 1);
    EXPECT_EQ(m_errors.events.first().message,
              CorvaneText::of(SharedText::Language::en).layoutPdfNotRendered());
    // The editor closes here as well, just as when the server refuses the render.
    EXPECT_EQ(m_finished, 1);
}

// Validation is the dividing line: a Cancel before it leaves the server untouched, a Cancel after
// it only closes the editor while the started chain runs to its end.
TEST_F(PenrovaEditorFlowTest, CancelBeforeValidationSendsNothingAndAfterItTheChainFinishes)
{
    ASSERT_EQ(open(), ZTPenrovaEditorFlow::Load::loaded);
    // Cancel while the tokens are written: nothing goes out.
    ZTCompletion tokensWritten;
    m_canvas.holdTokens = tokensWritten;
    bool settled = false;
    detach(
        [](ZTPenrovaEditorFlow *f, bool *done) -> QCoro::Task<> {
            co_await f->save(kEnglish);
            *done = true;
        }(m_flow.get(), &settled),
        "save");
    m_flow->cancel();
    EXPECT_EQ(m_finished, 1) << "Cancel closes at once";
    tokensWritten.complete();
    // The save has to finish before startOn destroys the flow it runs on.
    ASSERT_TRUE(waitUntil([&] { return settled; }));
    EXPECT_TRUE(m_server.calls(kFiles, u"validate"_s).isEmpty());

    // Cancel, and the editor gone, once validation has answered: the chain still renders, and
    // the release waits for it.
    m_canvas.holdTokens.reset();
    startOn(kWobbler);
    ASSERT_EQ(open(), ZTPenrovaEditorFlow::Load::loaded);
    // Leaves just the render of the second save to be counted.
    m_served->renders.clear();
    // No pointer to a local is passed this time; the end of the chain is observed through the
    // session's release instead.
    detach(
        [](ZTPenrovaEditorFlow *f) -> QCoro::Task<> { co_await f->save(kEnglish); }(m_flow.get()),
        "save");
    // The definition update follows validation in the chain, so seeing it means the Cancel below
    // comes after that point.
    ASSERT_TRUE(waitUntil([&] { return !m_server.calls(kDefinitions, u"update"_s).isEmpty(); }));
    bool released = false;
    m_flow->cancel();
    // Registered while the session still exists; the callback arrives after both objects have been
    // destroyed.
    m_session->whenSettled([&released] { released = true; });
    // Flow before session, as in startOn, because the flow refers to the session.
    m_flow.reset();
    m_session.reset();
    ASSERT_TRUE(waitUntil([&] { return released; }));
    // The render is the last call of the chain, so finding it at release shows that the release
    // waited for the whole chain.
    EXPECT_EQ(m_served->renders.renders().size(), 1) << chainCalls().join(u", "_s).toStdString();
}

} // namespace test_penrova_editor_flow
} // namespace zt
