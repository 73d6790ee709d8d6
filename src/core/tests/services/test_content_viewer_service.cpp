/*
 * Checks which stored file a viewer shows for a chosen one, how that file's content is downloaded,
 * and the static rules for payloads, names, embed maps and SVG pictures. The fixture signs in at
 * the demo server and builds a files store, which learns its customer from an event on the shared
 * bus. Tests then write records or prepared replies straight into the server, run the service's
 * coroutine to its end with runTask, and compare the result with the table row and with the
 * requests the server recorded. The two tests at the end need no server and call the rules
 * directly.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/events/app_events.h"
#include "core/services/content_viewer_service.h"
#include "core/services/storage_usage_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "core/stores/simple_caching.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/serialization/wire_encoding.h"
#include "test_server/answer_sequence.h"
#include "zt_captured_log.h"

namespace zt {
namespace {

using namespace std::chrono_literals;

// Ids in the demo data. Tests compare the names given beside them, so both the id and the name of
// 1010 have to stay as they are.
constexpr qint64 kViewerCustomer = 2;
constexpr qint64 kViewerFolder = 1001;
constexpr qint64 kViewerText = 1010;    // "leesmij.txt"
constexpr qint64 kViewerPicture = 1020; // "etalage.png"
// The lookup below answers this id and the next one, 9002, which is the definition without the
// thumbnail mark.
constexpr qint64 kThumbDefinition = 9001;
const QString kViewerFileClass = QStringLiteral("CorvaneFile");

// A user who is signed in from the start and stays with customer 2, the same customer that
// resolve() passes and that addFile writes by default.
struct ViewerUser final : IStoreUserInfo
{
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return kViewerCustomer; }
};

// One "FileLink" definition that marks itself as the item's thumbnail, and one that does not.
struct ViewerDefinitions final : IMetadataDefinitionLookup
{
    // Definitions can be reached by id alone here; a search by input type finds none.
    QList<RecordPtr<CorvaneMetadataDefinition>> findAllByInputType(const QString &) const override
    {
        return {};
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64 id) const override
    {
        // An id other than 9001 or 9002 gives null, the answer for a definition that does not
        // exist.
        if (id != kThumbDefinition && id != kThumbDefinition + 1)
            return nullptr;
        // Built anew for each call, so a change to one returned record does not show up in the
        // next.
        auto definition =
            std::make_shared<CorvaneMetadataDefinition>(CorvaneMetadataDefinition::empty());
        definition->id = id;
        // "thumb" is also the field under which addFile stores the linked id, so the two strings
        // must stay equal.
        definition->name =
            id == kThumbDefinition ? QStringLiteral("thumb") : QStringLiteral("other");
        definition->inputType = QStringLiteral("FileLink");
        // The mark is written for both ids, true for 9001 and false for 9002, so the second case
        // tests a mark that is off, not one that is absent.
        definition->settings.setField(QStringLiteral("useAsItemThumbnail"),
                                      JsonValue(id == kThumbDefinition));
        return definition;
    }
};

// Holds one bus, one user and one files store per test. Records that addFile writes go to the
// server only, so the store first hears of them when something fetches them.
class ContentViewerServiceTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        // The base class comes first because the client and the server used below are its own. The
        // store must exist before announceUser fires, or the event would pass it by and leave it
        // without a customer.
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        m_files = std::make_unique<FilesStore>(*m_client, m_bus, m_user);
        announceUser();
    }

    // The stores take their customer from the user-info model's event.
    void announceUser()
    {
        // A store built later in a test has missed this event, so the test has to call
        // announceUser again after building it.
        m_bus.fire(UserInfoModelEvent{});
        // Runs the work that the event left queued, so that a test starts with the customer
        // already taken over.
        drainMicrotasks();
    }

    // A text file of Documenten with those definitions, thumbnail link and owner.
    qint64 addFile(QList<qint64> definitions, std::optional<qint64> thumb,
                   std::optional<qint64> belongsTo, qint64 customerId = kViewerCustomer)
    {
        // Starts from the empty record and sets no id; the id the server gives on writing is what
        // the caller gets back.
        CorvaneFile file = CorvaneFile::empty();
        file.customerId = customerId;
        file.parentId = kViewerFolder;
        file.name = QStringLiteral("gekozen.txt");
        file.metadataDefinitionIds = definitions;
        // Without a thumb the field is left out altogether. Together with definition 9001 that
        // makes the "empty link" file: marked for a thumbnail, but naming none.
        if (thumb)
            file.setField(QStringLiteral("thumb"), FieldValue(*thumb), QStringLiteral("int"));
        // The owner's id and class go together: a file with an owner gets both, a file without one
        // gets no class.
        file.belongsToId = belongsTo;
        if (belongsTo)
            file.belongsToClass = kViewerFileClass;
        return m_served->records.write(kViewerFileClass, toWireValue(file.toJson()).toMap());
    }

    // The service is a temporary that lives until the end of the whole expression, so runTask has
    // to finish the coroutine inside it. The files store is shared by all calls of one test.
    ZTViewerResolution resolve(std::optional<qint64> id)
    {
        return runTask(
            ContentViewerService(*m_client).resolve(*m_files, m_definitions, kViewerCustomer, id));
    }

    // Members are destroyed in reverse order, so the store goes before the bus, the user and the
    // definitions. Keep m_files last.
    ZTEventBus m_bus;
    ViewerUser m_user;
    ViewerDefinitions m_definitions;
    std::unique_ptr<FilesStore> m_files;
};

// Which stored file a viewer shows for the file chosen, and which failures are the user's.
TEST_F(ContentViewerServiceTest, TheResolutionTable)
{
    const qint64 linked = addFile({kThumbDefinition}, kViewerPicture, std::nullopt);
    // Has both an empty thumbnail link and an owner, to show which of the two decides: the marked
    // definition alone keeps the viewer from turning to the owner.
    const qint64 emptyLink = addFile({kThumbDefinition}, std::nullopt, kViewerText);
    const qint64 otherLink = addFile({kThumbDefinition + 1}, kViewerPicture, std::nullopt);
    const qint64 child = addFile({}, std::nullopt, kViewerText);
    const qint64 plain = addFile({}, std::nullopt, std::nullopt);
    struct Case
    {
        const char *what;
        std::optional<qint64> id;
        std::optional<qint64> shown; // none: nothing to show
        // Checked for the rows that show nothing as well; there it stays payload.
        ZTViewerSource source;
    };
    // The first row is about a file the store does not hold yet. It has to run before the row of
    // the child, which shows 1010 too.
    const Case cases[] = {
        {"a store miss asks the server", kViewerText, kViewerText, ZTViewerSource::payload},
        {"the linked thumbnail file", linked, kViewerPicture, ZTViewerSource::linked},
        {"an empty link shows the file, not its owner", emptyLink, emptyLink,
         ZTViewerSource::payload},
        {"a link not marked as thumbnail", otherLink, otherLink, ZTViewerSource::payload},
        {"the file it belongs to", child, kViewerText, ZTViewerSource::parent},
        {"a plain file", plain, plain, ZTViewerSource::payload},
        {"an id nobody has", 999999, std::nullopt, ZTViewerSource::payload},
        {"the empty record", std::nullopt, std::nullopt, ZTViewerSource::payload},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ZTViewerResolution resolution = resolve(c.id);
        // Both sides are optionals, so a resolution without a file equals a row whose shown is
        // empty.
        EXPECT_EQ(resolution.file ? resolution.file->id : std::nullopt, c.shown);
        EXPECT_EQ(resolution.source, c.source);
        EXPECT_FALSE(resolution.failure);
        // Whether failures are reported follows from the source alone: it is already true for a
        // parent row in which nothing went wrong.
        EXPECT_EQ(resolution.reportsFailures(), c.source == ZTViewerSource::parent);
    }

    // A failed lookup of the linked or of the parent file gives nothing and the failure; only
    // the parent's is told to the user.
    for (const auto &[id, source] :
         {std::pair{linked, ZTViewerSource::linked}, std::pair{child, ZTViewerSource::parent}}) {
        // One 500 is prepared per round, so the linked and the parent lookup each meet a failure
        // of their own. Both ids have been through the table above by then.
        m_server.setAnswerSequence(QStringLiteral("corvaneFilePersister"),
                                   QStringLiteral("findById"), {answers::status(500)});
        const ZTViewerResolution failed = resolve(id);
        EXPECT_FALSE(failed.file);
        EXPECT_TRUE(failed.failure);
        EXPECT_EQ(failed.reportsFailures(), source == ZTViewerSource::parent);
    }
}

TEST_F(ContentViewerServiceTest, AFileNoStoreHoldsIsLoggedAndShowsNothing)
{
    // The capture has to stand before the call whose message it is to hold.
    testing::CapturedLog log(QStringLiteral("ContentViewerService"));
    EXPECT_FALSE(resolve(999999).file);
    // The list is searched for a whole message, so the wording and the id must both match.
    EXPECT_TRUE(log.messages(QStringLiteral("ContentViewerService"), Level::SEVERE)
                    .contains(u"ICorvaneRecord 999999 not in store"_qs));
}

// A JSON payload names its file by id only: the store's record is the one shown.
TEST_F(ContentViewerServiceTest, AJsonPayloadContributesOnlyItsId)
{
    // Carries the id of "leesmij.txt" under another name, so the name tells whether a file came
    // from the payload or from the store.
    CorvaneFile copy = CorvaneFile::empty();
    copy.id = kViewerText;
    copy.name = QStringLiteral("anders.txt");
    JsonMap parameters;
    parameters.set(QStringLiteral("payload"), JsonValue(copy.toString()));
    const CorvaneFile payload = ZTContentViewerRules::payloadFile(parameters, m_files.get());
    EXPECT_EQ(payload.name, u"anders.txt");
    // Besides comparing the name, this call brings 1010 into the store. The bare number tested
    // next is answered from there, so the order matters.
    EXPECT_EQ(resolve(payload.id).file->name, u"leesmij.txt");

    // "17" names the cached record or, uncached, the empty one; the JSON its own file.
    parameters.set(QStringLiteral("payload"), JsonValue(QString::number(kViewerText)));
    EXPECT_EQ(ZTContentViewerRules::payloadFile(parameters, m_files.get()).name, u"leesmij.txt");
    // Nothing in this test has fetched 1011, and payloadFile does not wait for the server, so the
    // empty record is the answer.
    parameters.set(QStringLiteral("payload"), JsonValue(QStringLiteral("1011")));
    EXPECT_TRUE(ZTContentViewerRules::payloadFile(parameters, m_files.get()).isEmpty());
    // Empty text, an array, text that is no JSON and the number 0 all end as the empty record, not
    // as an exception.
    for (const char *odd : {"", "[1]", "not json", "0"}) {
        parameters.set(QStringLiteral("payload"), JsonValue(QString::fromLatin1(odd)));
        EXPECT_TRUE(ZTContentViewerRules::payloadFile(parameters, m_files.get()).isEmpty()) << odd;
    }
    EXPECT_TRUE(ZTContentViewerRules::payloadFile(std::nullopt, m_files.get()).isEmpty());
}

// The GET of a file's content: status 200 only, UTF-8 with replacement, capped, timed out, and
// the session key only to the server's own origin.
TEST_F(ContentViewerServiceTest, TheGetRules)
{
    CorvaneFile leesmij = CorvaneFile::empty();
    leesmij.id = kViewerText;
    leesmij.version = 1;
    // The key for the server's own address, asked for up front so that it can be compared with the
    // header each download carried. value() throws if there is none, which ends the test here.
    const QByteArray key = runTask(m_client->authorizationFor(m_server.address())).value();
    struct Case
    {
        const char *what;
        HttpReply reply;
        bool onStorageHost;
        ZTViewerDownload::Outcome outcome;
        QString text;
    };
    // Fixes the content type, so that the rows differ only in status, bytes, host and stalling.
    const auto body = [](int status, QByteArray bytes) {
        return HttpReply{status, std::move(bytes), QByteArrayLiteral("text/plain")};
    };
    HttpReply stall = body(200, "late");
    // The reply has status 200 and a body, yet its row expects failed: what counts is that it did
    // not finish in time.
    stall.stall = true;
    // With maxBytes at 100, a body of 100 bytes still loads and one of 101 is tooLarge. The byte
    // FF is never valid in UTF-8 and becomes U+FFFD, so "a", FF, "b" reads as three characters.
    // That literal is split in two because the compiler would otherwise take the "b" as one more
    // hex digit of the escape.
    const Case cases[] = {
        {"a text", body(200, "Hallo"), false, ZTViewerDownload::Outcome::loaded, u"Hallo"_qs},
        {"an empty 200", body(200, ""), false, ZTViewerDownload::Outcome::loaded, {}},
        {"bad UTF-8 is replaced",
         body(200, "a\xFF"
                   "b"),
         false, ZTViewerDownload::Outcome::loaded, u"a\uFFFDb"_qs},
        {"204", body(204, ""), false, ZTViewerDownload::Outcome::failed, {}},
        {"404", body(404, "gone"), false, ZTViewerDownload::Outcome::failed, {}},
        {"the cap",
         body(200, QByteArray(101, 'x')),
         false,
         ZTViewerDownload::Outcome::tooLarge,
         {}},
        {"just within the cap", body(200, QByteArray(100, 'x')), false,
         ZTViewerDownload::Outcome::loaded, QString(100, u'x')},
        {"a stall times out", stall, false, ZTViewerDownload::Outcome::failed, {}},
        {"another origin", body(200, "elders"), true, ZTViewerDownload::Outcome::loaded,
         u"elders"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the content of 1010 for each row, so a row does not see the reply of the one
        // before.
        m_served->fileLinks.setContent(kViewerText, c.reply, c.onStorageHost);
        // Only the stall provokes the time-out; a loaded machine may take long for the rest.
        const auto timeout = c.reply.stall ? 500ms : 10'000ms;
        const ZTViewerDownload download = runTask(ContentViewerService(*m_client).downloadFile(
            kViewerCustomer, leesmij, {.timeout = timeout, .maxBytes = 100}));
        EXPECT_EQ(download.outcome, c.outcome);
        // The text is read only after a successful load; the other rows compare an empty string
        // with their empty text.
        EXPECT_EQ(download.isLoaded() ? download.text() : QString(), c.text);
        const QList<FileLinkDownload> gets = m_served->fileLinks.downloads();
        // The list grows from row to row and its last entry is this row's. constLast() on an empty
        // list is undefined, hence the ASSERT.
        ASSERT_FALSE(gets.isEmpty());
        EXPECT_EQ(gets.constLast().authorization, c.onStorageHost ? QByteArray() : key);
        EXPECT_FALSE(download.why.contains(u"http")) << "a reason never holds the link";
    }
    // No link, or one that is no web address, fetches nothing.
    EXPECT_EQ(runTask(ContentViewerService(*m_client).download(QStringLiteral("file:///etc/hosts")))
                  .outcome,
              ZTViewerDownload::Outcome::failed);
    // The server has no file with this id, so the download ends without a link to follow.
    CorvaneFile missing = CorvaneFile::empty();
    missing.id = 999999;
    EXPECT_FALSE(
        runTask(ContentViewerService(*m_client).downloadFile(kViewerCustomer, missing)).isLoaded());
}

// A store-data file's path comes from the stores when they hold it and every folder above it.
TEST_F(ContentViewerServiceTest, TheLocalFileStackNeedsEveryFolderCached)
{
    SimpleCaching cache(m_bus);
    FoldersStore folders(*m_client, m_bus, cache, m_user, m_definitions);
    // The folders store was built after SetUp fired the event, so the event is fired once more for
    // it.
    announceUser();
    runTask(m_files->fetchById(1040)); // "1234.json" in DNA/Noord (1004/1005)
    EXPECT_FALSE(FileStackService::localFileStack(*m_files, folders, 1040)) << "no folder yet";
    // File 1040 lies in folder 1005, which lies in 1004. The folders are fetched from the bottom
    // up, and each incomplete chain must give no stack at all, not a shortened path.
    runTask(folders.fetchById(1005));
    EXPECT_FALSE(FileStackService::localFileStack(*m_files, folders, 1040)) << "DNA missing";
    runTask(folders.fetchById(1004));
    const std::optional<CorvaneFileStackResult> stack =
        FileStackService::localFileStack(*m_files, folders, 1040);
    ASSERT_TRUE(stack);
    // The text runs from the top folder down to the file; what the given key adds follows after a
    // comma.
    EXPECT_EQ(FoldersStore::pathText(*stack, QStringLiteral("filiaalnaam")),
              u"DNA/Noord/1234.json, Porvelt Centrum");
    EXPECT_FALSE(FileStackService::localFileStack(*m_files, folders, 999999));
    // A file in the root has no local stack: its stack is asked for.
    CorvaneFile root = CorvaneFile::empty();
    // No parentId is set, which is what puts the file in the root.
    root.customerId = kViewerCustomer;
    root.name = QStringLiteral("wortel.json");
    const qint64 rootId =
        m_served->records.write(kViewerFileClass, toWireValue(root.toJson()).toMap());
    // Fetched first, so that the missing stack comes from the file's place in the root and not
    // from a file the store lacks.
    runTask(m_files->fetchById(rootId));
    EXPECT_FALSE(FileStackService::localFileStack(*m_files, folders, rootId));
}

// Names map to kinds as the file lists pass them; the image kind takes the whole name without a
// dot; a top-level array becomes the one key "objects"; the embed map of a single-file
// application.
TEST(ContentViewerRules, KindsWrapAndEmbedMap)
{
    // An empty kind or image means that the name belongs to none.
    struct Kind
    {
        const char *name, *kind, *image;
    };
    // The last extension decides, whatever its case: "Report.PDF" is a pdf, and "a.tar.gz" is
    // judged by "gz" and gets no kind. "gif" without a dot shows the two rules apart: no viewer
    // kind, but image kind "gif".
    for (const Kind &k :
         {Kind{"Report.PDF", "pdf", ""}, Kind{"notes", "", ""}, Kind{"a.tar.gz", "", ""},
          Kind{"LEESMIJ.TXT", "txt", ""}, Kind{"x.Svg", "image", "svg"}, Kind{"gif", "", "gif"},
          Kind{"a.GIF", "image", "gif"}, Kind{"b.dart", "code", ""}, Kind{"c.java", "code", ""},
          Kind{"d.xlsx", "spreadsheet", ""}}) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(ZTContentViewerRules::viewerKindOfName(QString::fromLatin1(k.name)),
                  QString::fromLatin1(k.kind));
        EXPECT_EQ(ZTContentViewerRules::imageKindOfName(QString::fromLatin1(k.name)),
                  QString::fromLatin1(k.image));
    }
    EXPECT_EQ(ZTContentViewerRules::viewerTag(u"txt"_qs), u"zt-file-content-viewer-txt-slideout");

    // Only a bracket as the very first character leads to wrapping: "[1,2]" is wrapped, while "
    // [1]" with its leading space stays as it is, and so does empty text.
    for (const auto &[body, wrapped] :
         {std::pair{"[1,2]", "{\"objects\":[1,2]}"}, std::pair{" [1]", " [1]"},
          std::pair{"{}", "{}"}, std::pair{"", ""}})
        EXPECT_EQ(ZTContentViewerRules::wrapTopLevelArray(QString::fromUtf8(body)),
                  QString::fromUtf8(wrapped));

    ZTApplicationInfo app;
    app.componentId = QStringLiteral("app-1");
    app.componentTag = QStringLiteral("zt-file-content-viewer-app");
    app.componentUnique = QStringLiteral("u");
    app.pushValue = QStringLiteral("{\"readOnly\":true}");
    CorvaneFile file = CorvaneFile::empty();
    file.id = 17;
    const JsonMap map =
        ZTContentViewerRules::embedParameters(app, QStringLiteral("active-9"), file, true);
    // Compares the order of the keys as well as their names, so adding or moving one fails here.
    EXPECT_EQ(map.keys(),
              (QStringList{u"parentId"_qs, u"componentRef"_qs, u"componentId"_qs,
                           u"componentTag"_qs, u"componentUnique"_qs, u"payload"_qs,
                           u"pushValue"_qs, u"modal"_qs, u"fullWidth"_qs, u"ignorePayload"_qs,
                           u"childApp"_qs, u"withAnimation"_qs, u"withApplicationTheme"_qs}));
    // The id of the active application takes the place of the application's own "app-1".
    EXPECT_EQ(map.value(u"componentId").toString(), u"active-9");
    // The payload is the file's id as text, a form that payloadFile reads back.
    EXPECT_EQ(map.value(u"payload").toString(), u"17");
    EXPECT_TRUE(map.value(u"fullWidth").toBool());
    // parentId is among the keys although it has no value.
    EXPECT_TRUE(map.value(u"parentId").isNull());
    EXPECT_EQ(ZTApplicationInfo::fromMap(map).pushValue, app.pushValue);
    // Without an active application its own id; without a file id a null payload.
    const JsonMap own =
        ZTContentViewerRules::embedParameters(app, std::nullopt, CorvaneFile::empty(), false);
    EXPECT_EQ(own.value(u"componentId").toString(), u"app-1");
    EXPECT_TRUE(own.value(u"payload").isNull());
    EXPECT_FALSE(own.value(u"fullWidth").toBool());
}

// An SVG keeps its drawing and its inline pictures; a picture from a file or an address is
// dropped before anything draws it.
TEST(ContentViewerRules, AnSvgLosesItsOuterPictures)
{
    // Holds one outer picture under xlink:href, one under plain href with a child element, and one
    // inline picture, so both spellings of the attribute are covered.
    const QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
        "<rect width=\"4\" height=\"4\"/>"
        "<image xlink:href=\"file:///etc/hosts\"/>"
        "<image href=\"http://127.0.0.1:9/x.png\"><title>t</title></image>"
        "<image href=\"data:image/png;base64,AAAA\"/></svg>";
    const QByteArray kept = ZTContentViewerRules::withoutOuterImages(svg);
    EXPECT_TRUE(kept.contains("<rect"));
    EXPECT_FALSE(kept.contains("file:"));
    EXPECT_FALSE(kept.contains("127.0.0.1"));
    // The title was a child of a dropped picture: the whole element goes, not just its opening
    // tag.
    EXPECT_FALSE(kept.contains("<title>"));
    EXPECT_TRUE(kept.contains("data:image/png"));
    // Text that is not well-formed XML gives nothing at all, not the part read so far.
    EXPECT_TRUE(ZTContentViewerRules::withoutOuterImages("<svg><unclosed").isEmpty());
}

} // namespace
} // namespace zt
