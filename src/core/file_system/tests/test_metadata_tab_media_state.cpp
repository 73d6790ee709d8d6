/*
 * Drives the state object behind a media tab against a test server, with fakes for the screen, the
 * UUID source and the creation of a folder. SetUp() signs in, points FileIo at a temporary
 * directory and loads folder 402. A test then gets its state from make(), starts an action and
 * reads the outcome from the recorded requests, the bus events, the fake screen and the saved
 * files. choose() returns while its work may still be running, so tests that use it wait before
 * they check the result.
 */
#include "file_system_world.h"

#include "core/apps/zt_application_events.h"
#include "core/client_call/zt_server_calls.h"
#include "core/file_system/zt_metadata_tab_media_state.h"
#include "core/services/file_io.h"
#include "pkg_core/i_uuid_factory.h"
#include "test_server/answer_sequence.h"
#include "zt_until.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace zt {
namespace {

// Porvelt's "Voorjaar 2027" (402) holds folder-voorjaar.pdf (501), poster-a2.pdf (502),
// hero-tulpen.jpg (503) and affiche-voorjaar.pdf (819), which bas has locked.
constexpr qint64 kMediaFolder = 402;
const QString kFileClass = u"CorvaneFile"_qs;

// Numbered UUIDs, so a test can tell which call took which.
class CountingUuids final : public IUuidFactory
{
public:
    // Pads the count with zeros to 12 decimal digits: the first call gives a text ending in
    // 000000000001. The increment comes before formatting, so count is the number inside the UUID
    // handed out last.
    QString newUuid() override
    {
        return u"00000000-0000-4000-8000-%1"_qs.arg(++count, 12, 10, QLatin1Char('0'));
    }
    int count = 0;
};

// The screen: answers every question as the test says and records what it was asked.
class FakeMediaPort final : public IMetadataTabMediaPort
{
public:
    QCoro::Task<bool> ask(ZTFlowQuestion question) override
    {
        asked.append(question.title + u": "_qs + question.question);
        co_return answer;
    }
    QCoro::Task<std::optional<bool>> openUpload(qint64 folderId) override
    {
        uploads.append(folderId);
        co_return true;
    }
    bool answer = true;
    QStringList asked;
    QList<qint64> uploads;
};

class MediaTabStateTest : public FileSystemWorldTest
{
protected:
    void SetUp() override
    {
        FileSystemWorldTest::SetUp();
        signInAsAnna();
        ASSERT_TRUE(m_downloads.isValid());
        FileIo::Options options;
        options.downloadsFolder = [this] { return m_downloads.path(); };
        m_fileIo = std::make_unique<FileIo>(m_bus, options);
        m_folder = runTask(m_client->corvaneFolderPersister.findById(kPorvelt, kMediaFolder));
        ASSERT_TRUE(m_folder);
        m_server.clearRequests();
    }
    void TearDown() override
    {
        // The state goes first, because it was handed raw pointers to m_calls and m_fileIo.
        // Microtasks still queued then run while those two exist. The base class tears down last,
        // since m_calls was built on its client and m_fileIo on its bus.
        m_media.reset();
        drainMicrotasks();
        m_calls.reset();
        m_fileIo.reset();
        FileSystemWorldTest::TearDown();
    }

    // Replaces the state of an earlier make(), so a reference from that call must not be used
    // again. Without a folder, upload() has to go through ensureFolder. The port, the UUID counter
    // and m_ensured are shared by the states of one test and keep their contents.
    ZTMetadataTabMediaState &make(bool readOnly, bool withFolder = true)
    {
        m_calls = std::make_unique<ZTServerCalls>(*m_client);
        ZTMetadataTabMediaServices services{.server = m_calls.get(),
                                            .userInfo = m_model.get(),
                                            .files = m_files.get(),
                                            .bus = &m_bus,
                                            .fileIo = m_fileIo.get(),
                                            .uuids = &m_uuids};
        services.ensureFolder = [this]() -> QCoro::Task<std::optional<CorvaneFolder>> {
            // Counted before the wait, so a creation that is still held up already shows in
            // m_ensured. m_madeFolder is read after the wait: a test sets it first and then
            // completes m_folderMade, and an empty one plays a creation that failed.
            ++m_ensured;
            co_await m_folderMade;
            co_return m_madeFolder;
        };
        m_media = std::make_unique<ZTMetadataTabMediaState>(
            services, m_port, withFolder ? m_folder : std::nullopt, readOnly);
        return *m_media;
    }
    void runUntilIdle(ZTMetadataTabMediaState &media, QCoro::Task<> task)
    {
        runTask(std::move(task));
        drainMicrotasks();
        EXPECT_FALSE(media.busy());
    }
    // Drains first, so that messages still queued are heard. The list keeps growing until a test
    // clears m_errors.events, which is why some checks look at last().
    QStringList errors()
    {
        drainMicrotasks();
        QStringList out;
        for (const SimpleErrorEvent &e : m_errors.events)
            out.append(e.message);
        return out;
    }
    QList<RecordedRequest> calls(const char *endpoint, const char *method) const
    {
        return m_server.calls(QString::fromLatin1(endpoint), QString::fromLatin1(method));
    }
    static QList<qint64> idsOf(const JsonValue &list)
    {
        QList<qint64> out;
        for (const JsonValue &id : *list.toList())
            out.append(id.toInt());
        return out;
    }
    QStringList saved() const { return QDir(m_downloads.path()).entryList(QDir::Files); }
    bool has(qint64 id) const { return m_served->records.record(kFileClass, id) != nullptr; }

    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    FakeMediaPort m_port;
    CountingUuids m_uuids;
    QTemporaryDir m_downloads;
    std::unique_ptr<FileIo> m_fileIo;
    std::optional<CorvaneFolder> m_folder;
    std::unique_ptr<ZTServerCalls> m_calls;
    std::unique_ptr<ZTMetadataTabMediaState> m_media;
    int m_ensured = 0;
    ZTCompletion m_folderMade;
    std::optional<CorvaneFolder> m_madeFolder;
};

TEST_F(MediaTabStateTest, TheMenuFollowsReadOnlyAndTheSelection)
{
    using M = ZTMetadataTabMediaState;
    struct Case
    {
        const char *what;
        bool readOnly;
        QList<qint64> selected;
        QList<int> values;
    };
    // Upload needs an editable tab, Download a selection, and Delete both. The lists are compared
    // in order, so the order of the entries is fixed too. In the third case no entry is left, yet
    // menuEnabled() must still be true: an empty menu is not a shut one.
    const Case cases[] = {
        {"editable, nothing selected", false, {}, {M::menuUpload}},
        {"editable, a file selected",
         false,
         {501},
         {M::menuUpload, M::menuDownload, M::menuDelete}},
        {"read-only, nothing selected", true, {}, {}},
        {"read-only, files selected", true, {501, 502}, {M::menuDownload}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZTMetadataTabMediaState &media = make(c.readOnly);
        media.ON_SelectionChanged(c.selected);
        EXPECT_EQ(media.selectedIds(), c.selected);
        QList<int> values;
        for (const M::MenuOption &option : media.options())
            values.append(option.value);
        EXPECT_EQ(values, c.values);
        EXPECT_TRUE(media.menuEnabled());
    }
    ZTMetadataTabMediaState &media = make(false);
    media.ON_SelectionChanged({501});
    const QList<M::MenuOption> options = media.options();
    ASSERT_EQ(options.size(), 3);
    // The label is a pointer to a member function of SharedText, so the language is picked when
    // the text is read. Index 2 is Delete, the last of the three entries.
    EXPECT_EQ((SharedText::of(ZTTextLanguage::nl).*options[2].label)(), u"Verwijderen"_qs);
    EXPECT_EQ(options[2].icon, ZTFileIcons::trash);
}

// One file is a copy, several one archive of the media folder with a fresh talkback address;
// while one runs the menu is shut, so a second choice sends nothing.
TEST_F(MediaTabStateTest, DownloadsOneFileOrOneArchiveAndNeverTwiceAtOnce)
{
    ZTMetadataTabMediaState &media = make(true);
    media.ON_SelectionChanged({501});
    media.choose(ZTMetadataTabMediaState::menuDownload);
    EXPECT_TRUE(media.busy());
    EXPECT_FALSE(media.menuEnabled());
    media.choose(ZTMetadataTabMediaState::menuDownload);
    ASSERT_TRUE(waitUntil([&] { return !media.busy(); }, 10000));
    drainMicrotasks();
    EXPECT_EQ(calls("corvaneTempFile", "createFromFileId").size(), 1);
    EXPECT_EQ(saved(), QStringList{u"folder-voorjaar.pdf"_qs});

    media.ON_SelectionChanged({503, 501, 502});
    // Taken here so that UUIDs drawn by the first download do not matter: the archive must add
    // exactly one. As newUuid() puts the count into its text, the talkback address can be matched
    // with the last UUID drawn.
    const int uuidsBefore = m_uuids.count;
    runUntilIdle(media, media.download());
    const QList<RecordedRequest> archives = calls("corvaneTempFile", "createFromFileIds");
    ASSERT_EQ(archives.size(), 1);
    EXPECT_EQ(archives[0].argument(u"parentId").toInt(), kMediaFolder);
    EXPECT_EQ(idsOf(archives[0].argument(u"fileIds")), (QList<qint64>{503, 501, 502}));
    EXPECT_EQ(archives[0].argument(u"locale").toString(), u"en_US"_qs);
    EXPECT_FALSE(archives[0].argument(u"withTruvello").toBool());
    EXPECT_EQ(m_uuids.count, uuidsBefore + 1);
    EXPECT_EQ(archives[0].argument(u"talkbackAddress").toString(),
              u"00000000-0000-4000-8000-%1"_qs.arg(m_uuids.count, 12, 10, QLatin1Char('0')));
    EXPECT_TRUE(m_port.asked.isEmpty());
    EXPECT_EQ(saved().size(), 2);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(MediaTabStateTest, NothingSelectedOrNothingAnsweredWritesNothing)
{
    ZTMetadataTabMediaState &media = make(false);
    // The menu has no Download without a selection, so this calls download() directly and tests
    // the guard inside it.
    runUntilIdle(media, media.download());
    EXPECT_EQ(errors(), QStringList{u"Select something first"_qs});

    // A null result is a successful call without a file: it gets a message of its own and must
    // leave no empty file behind.
    m_server.setAnswerSequence(u"corvaneTempFile"_qs, u"createFromFileId"_qs,
                               {answers::nullResult()});
    media.ON_SelectionChanged({501});
    runUntilIdle(media, media.download());
    EXPECT_EQ(errors().last(), u"Nothing to download"_qs);
    EXPECT_TRUE(saved().isEmpty());
}

// Delete asks about the first selected file only and deletes that one; a first file another
// user holds is said to be locked and stays.
TEST_F(MediaTabStateTest, DeleteTakesTheFirstSelectedFileUnlessItIsLocked)
{
    struct Case
    {
        const char *what;
        QList<qint64> selected;
        QStringList asked;
        QStringList errors;
        QList<qint64> gone;
        QList<qint64> kept;
    };
    // The first selection starts with 502, not the lowest id, so taking the first is told apart
    // from taking the smallest. In the locked case no question is asked and 501 is not tried in
    // place of 819. The cases share the server's records, so a later one cannot count on 502.
    const Case cases[] = {
        {"three selected",
         {502, 501, 503},
         {u"Delete: Delete file 'poster-a2.pdf'"_qs},
         {},
         {502},
         {501, 503}},
        {"the first is locked", {819, 501}, {}, {u"Item is locked"_qs}, {}, {819, 501}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_port.asked.clear();
        m_errors.events.clear();
        ZTMetadataTabMediaState &media = make(false);
        media.ON_SelectionChanged(c.selected);
        runUntilIdle(media, media.deleteFirst());
        EXPECT_EQ(m_port.asked, c.asked);
        EXPECT_EQ(errors(), c.errors);
        for (const qint64 id : c.gone)
            EXPECT_FALSE(has(id)) << id;
        for (const qint64 id : c.kept)
            EXPECT_TRUE(has(id)) << id;
    }
    // "no" deletes nothing.
    m_port.answer = false;
    ZTMetadataTabMediaState &media = make(false);
    media.ON_SelectionChanged({501});
    runUntilIdle(media, media.deleteFirst());
    EXPECT_TRUE(has(501));
}

// Info and content launch the file's viewer application with the stored record; a file the
// store does not hold opens nothing.
TEST_F(MediaTabStateTest, InfoAndContentLaunchTheViewersOfAStoredFile)
{
    QList<ZTApplicationInfo> requested;
    QObject context;
    ZTEventBusSubscription heard = m_bus.listen<ZTApplicationInfoRequestEvent>(
        &context, [&requested](const ZTApplicationInfoRequestEvent &e) {
            if (e.info)
                requested.append(*e.info);
        });
    runTask(m_files->fetchById(501));
    ZTMetadataTabMediaState &media = make(true);
    struct Case
    {
        const char *what;
        void (ZTMetadataTabMediaState::*open)(qint64);
        QString tag;
    };
    const Case cases[] = {
        {"info", &ZTMetadataTabMediaState::openInfo, u"zt-file-record-viewer-app"_qs},
        {"content", &ZTMetadataTabMediaState::openContent, u"zt-file-content-viewer-app"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        requested.clear();
        (media.*c.open)(502); // not in the store
        (media.*c.open)(501);
        // 502 was opened first and is not stored, so a request for it would either push the size
        // past one or show up in the payload check.
        ASSERT_TRUE(waitUntil([&] { return requested.size() == 1; }, 10000));
        const ZTApplicationInfo &info = requested[0];
        EXPECT_EQ(info.componentTag, c.tag);
        EXPECT_EQ(info.componentId.size(), 36);
        EXPECT_EQ(info.componentUnique, QString());
        // The viewer gets the stored record as JSON text, while readOnly travels apart from it in
        // pushValue and comes from make(true).
        EXPECT_EQ(info.payload, QString::fromUtf8(m_files->findById(501)->toJsonText()));
        EXPECT_EQ(info.pushValue, u"{\"readOnly\":true}"_qs);
        EXPECT_FALSE(info.modal || info.fullWidth || info.ignorePayload || info.requestEditNext);
    }
}

// Without a media folder the first Upload has it created, once for a double click, and then
// opens the dialog for it; a folder that could not be made is said and opens nothing.
TEST_F(MediaTabStateTest, UploadCreatesTheMissingFolderOnceThenOpensTheDialog)
{
    ZTMetadataTabMediaState &media = make(false, false);
    media.choose(ZTMetadataTabMediaState::menuUpload);
    // The first call is now waiting on m_folderMade, so this one arrives during a running creation
    // and must not start another.
    media.choose(ZTMetadataTabMediaState::menuUpload);
    drainMicrotasks();
    EXPECT_EQ(m_ensured, 1);
    EXPECT_TRUE(m_port.uploads.isEmpty());
    m_madeFolder = m_folder;
    m_folderMade.complete();
    ASSERT_TRUE(waitUntil([&] { return m_port.uploads.size() == 1; }, 10000));
    EXPECT_EQ(m_port.uploads, QList<qint64>{kMediaFolder});
    EXPECT_EQ(media.folderId(), kMediaFolder);

    // With the folder now, Upload opens at once.
    runTask(media.upload());
    EXPECT_EQ(m_ensured, 1);
    EXPECT_EQ(m_port.uploads.size(), 2);

    m_port.uploads.clear();
    m_madeFolder.reset();
    // m_folderMade stays completed, so this creation ends without a wait and gives back the empty
    // m_madeFolder. m_ensured rises to 2 because a new state does not know the folder the old one
    // was given.
    ZTMetadataTabMediaState &failing = make(false, false);
    runTask(failing.upload());
    EXPECT_EQ(m_ensured, 2);
    EXPECT_TRUE(m_port.uploads.isEmpty());
    EXPECT_EQ(errors(), QStringList{u"The media folder could not be created"_qs});

    ZTMetadataTabMediaState &readOnly = make(true, false);
    // A read-only state gives up before ensureFolder even when upload() is called without the
    // menu, so m_ensured stays at 2.
    runTask(readOnly.upload());
    EXPECT_EQ(m_ensured, 2);
}

} // namespace
} // namespace zt
