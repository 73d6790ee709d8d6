/*
 * Uploads small real files through a batch to the demo server and checks the callbacks, the
 * responses and the objects stored there. A test builds files in a temporary folder, takes a
 * target and recording callbacks from the fixture, starts the batch and lets the event loop run
 * until it stops. The callbacks write to two shared lists, one of event words and one of
 * responses, and these grow over all batches of a test unless it clears them. A batch must have
 * ended before the same object accepts another.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/configuration/zt_customer_callback_providers.h"
#include "core/services/upload_batch.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace zt {
namespace {

constexpr qint64 kBatchFolder = 402; // Porvelt's "Campagnes/Voorjaar 2027"
const QString kBatchFolderPath = QStringLiteral("2/Campagnes/Voorjaar 2027/");

// A batch over real files into the demo server; every callback is written down in order.
class UploadBatchTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        // The base must be set up first, because the sign-in needs the server and client it
        // prepares.
        DemoClientTest::SetUp();
        ASSERT_TRUE(m_files.isValid());
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
    }

    QString file(const QString &name, const QByteArray &bytes = "bytes")
    {
        // A name may hold folders, as in "folder/inside.txt". QFile does not create them, so they
        // are made first. The file is closed when this method returns, so its bytes are on disk
        // before a batch reads them.
        const QString path = m_files.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // Over the signed-in client, made with the first target.
    IUploadService &uploads()
    {
        // Made on first use, after SetUp, and then kept, because targets hold its address.
        if (!m_uploads)
            m_uploads.emplace(*m_client);
        return *m_uploads;
    }

    // The limit is 10 bytes, so an 11-byte file is too large. An empty extension list lets every
    // name through. The target points into the fixture and must not outlive it.
    ZTUploadTarget target(QStringList allowed = {})
    {
        return ZTUploadTarget{.uploads = &uploads(),
                              .providers = &m_providers,
                              .customerId = 2,
                              .folderId = kBatchFolder,
                              .maximumContentLength = 10,
                              .allowedExtensions = std::move(allowed)};
    }

    // The event for a response is the bare word "upload" whether it succeeded or failed; a test
    // that cares reads m_responses. The two empty callbacks show that a batch runs without them.
    ZTUploadCallbacks recording()
    {
        return ZTUploadCallbacks{
            .onFilename = [this](const QString &name) { m_events.append(u"name "_qs + name); },
            .onUpload =
                [this](const UploadResponse &r) {
                    m_responses.append(r);
                    m_events.append(u"upload"_qs);
                },
            .onBrowseStart = [this] { m_events.append(u"start"_qs); },
            .onBrowseReady = [this] { m_events.append(u"ready"_qs); },
            .onProgress =
                [this](int current, int total) {
                    m_events.append(QStringLiteral("%1/%2").arg(current).arg(total));
                },
            .onFileProgress = {},
            .isCancelled = {},
        };
    }

    // Runs one batch to its end.
    bool run(const QStringList &entries, ZTUploadTarget t, ZTUploadCallbacks callbacks,
             bool single = false)
    {
        // A refused start returns at once, without waiting for a batch that may already be
        // running.
        if (!m_batch.start(entries, std::move(t), std::move(callbacks), single))
            return false;
        // A timeout is noted as a test failure, yet the method still returns true, so the caller
        // goes on to its own checks.
        EXPECT_TRUE(waitUntil([this] { return !m_batch.isRunning(); }));
        return true;
    }

    QTemporaryDir m_files;
    ZTCustomerCallbackProviders m_providers;
    std::optional<UploadService> m_uploads;
    // Declared after m_providers and m_uploads, which its targets point at, so it is destroyed
    // before them.
    ZTUploadBatch m_batch{ZTUploadPace{.pause = std::chrono::milliseconds(1)}};
    QStringList m_events;
    QList<UploadResponse> m_responses;
};

// The total counts accepted files only: of three names with one .txt among them, progress reads
// "1/2" and "2/2". A skipped file gives no event at all, and a batch with nothing to send still
// reports its start and its end.
TEST_F(UploadBatchTest, ReportsEachAcceptedFileInOrderAndFiltersByTheNamesExtension)
{
    struct Case
    {
        const char *what;
        QStringList names;
        QStringList events;
    };
    const Case cases[] = {
        {"allowed in any case",
         {u"REPORT.PDF"_qs, u"notes.txt"_qs, u"flyer.pdf"_qs},
         {u"start"_qs, u"name REPORT.PDF"_qs, u"1/2"_qs, u"upload"_qs, u"name flyer.pdf"_qs,
          u"2/2"_qs, u"upload"_qs, u"ready"_qs}},
        {"only disallowed", {u"notes.txt"_qs, u"photo.jpg"_qs}, {u"start"_qs, u"ready"_qs}},
        // The extension is the name's: a dotted folder gives a file without one none.
        {"a dotted folder",
         {u"pdf.v2/README"_qs, u"drafts.pdf/plan"_qs},
         {u"start"_qs, u"ready"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture lives through all cases, so events of the case before would otherwise be
        // compared too.
        m_events.clear();
        QStringList paths;
        for (const QString &name : c.names)
            paths.append(file(name));
        ASSERT_TRUE(run(paths, target({u"pdf"_qs}), recording()));
        EXPECT_EQ(m_events, c.events);
    }
    // Stored by the first case. The filter ignores case, but the stored name keeps its capitals.
    EXPECT_EQ(m_served->uploads.object(kBatchFolderPath + u"REPORT.PDF"_qs),
              QByteArrayLiteral("bytes"));
}

// A file URL is decoded to its path, a plain path is taken literally, and an https entry fails
// without ending the batch.
TEST_F(UploadBatchTest, DecodesFileUrlsOnlyAndFailsOtherSchemes)
{
    const QString spaced = file(u"My File.pdf"_qs, "spaced");
    const QString literal = file(u"100%20.pdf"_qs, "literal");
    const QString url = QUrl::fromLocalFile(spaced).toString(QUrl::FullyEncoded);
    // Makes sure the URL really is encoded; with a bare space in it the test would not show any
    // decoding.
    ASSERT_TRUE(url.contains(u"My%20File.pdf"));
    ASSERT_TRUE(run({url, literal, u"https://example.com/a.pdf"_qs}, target(), recording()));
    // A failed entry gets a response too, so the responses line up with the entries by index.
    ASSERT_EQ(m_responses.size(), 3);
    EXPECT_TRUE(m_responses[0].success);
    EXPECT_EQ(m_served->uploads.object(kBatchFolderPath + u"My File.pdf"_qs),
              QByteArrayLiteral("spaced"));
    // A local name that holds "%20" keeps it.
    EXPECT_TRUE(m_responses[1].success);
    EXPECT_EQ(m_served->uploads.object(kBatchFolderPath + u"100%20.pdf"_qs),
              QByteArrayLiteral("literal"));
    EXPECT_FALSE(m_responses[2].success);
    EXPECT_EQ(m_responses[2].name, u"https://example.com/a.pdf"_qs);
    EXPECT_EQ(m_responses[2].fileSize, 0);
}

// With the limit of 10, sizes 0 and 4 pass and 11 fails. The last file comes after three failures
// and shows that the batch went on.
TEST_F(UploadBatchTest, AnEmptyFileIsUploadedAndAnOversizedOneFailsWithoutStoppingTheBatch)
{
    const QString empty = file(u"empty.txt"_qs, "");
    const QString big = file(u"big.txt"_qs, QByteArray(11, 'x'));
    // Writing a file inside creates the folder; the entry is then the folder itself.
    const QString folder = QFileInfo(file(u"folder/inside.txt"_qs)).path();
    const QString next = file(u"next.txt"_qs, "next");
    ASSERT_TRUE(run({empty, big, folder, m_files.filePath(u"missing.txt"_qs), next}, target(),
                    recording()));
    ASSERT_EQ(m_responses.size(), 5);
    EXPECT_TRUE(m_responses[0].success);
    EXPECT_EQ(m_served->uploads.object(kBatchFolderPath + u"empty.txt"_qs), QByteArray());
    EXPECT_FALSE(m_responses[1].success);
    // An entry that fails here is named by its whole path, and its real size is still reported.
    EXPECT_EQ(m_responses[1].name, big);
    EXPECT_EQ(m_responses[1].fileSize, 11);
    EXPECT_FALSE(m_responses[2].success); // a folder
    EXPECT_FALSE(m_responses[3].success); // gone
    EXPECT_EQ(m_responses[3].fileSize, 0);
    EXPECT_TRUE(m_responses[4].success);
    // Only the files within the limit were offered an address.
    EXPECT_EQ(m_server.calls(u"corvaneStorage"_qs, u"getUploadDescription"_qs).size(), 2);
}

TEST_F(UploadBatchTest, ACancelDuringTheSecondOfFiveLetsItFinishAndEndsTheBatch)
{
    QStringList paths;
    for (int i = 1; i <= 5; ++i)
        paths.append(file(QStringLiteral("f%1.txt").arg(i)));
    ZTUploadCallbacks callbacks = recording();
    // Turns true as soon as the second name is heard, while that file has yet to be sent.
    callbacks.isCancelled = [this] { return m_events.contains(u"name f2.txt"_qs); };
    ASSERT_TRUE(run(paths, target(), callbacks));
    // The second file still gets its progress and response, the total stays 5, and no third name
    // appears.
    EXPECT_EQ(m_events, (QStringList{u"start"_qs, u"name f1.txt"_qs, u"1/5"_qs, u"upload"_qs,
                                     u"name f2.txt"_qs, u"2/5"_qs, u"upload"_qs, u"ready"_qs}));
    EXPECT_TRUE(m_responses.at(1).success);
}

TEST_F(UploadBatchTest, RefusesABatchWithoutTargetOrWhileOneRuns)
{
    const QString path = file(u"a.txt"_qs);
    ZTUploadTarget none = target();
    // The target's default storage needs a folder id. The user's record id does not stand in for
    // it, and 0 is refused like no value.
    none.folderId = std::nullopt;
    none.userRecordId = 102;
    EXPECT_FALSE(m_batch.start({path}, none, recording()));
    none.folderId = 0;
    EXPECT_FALSE(m_batch.start({path}, none, recording()));
    // A refused start makes no callback, not even the one for the start.
    EXPECT_TRUE(m_events.isEmpty());

    // Volatile storage takes the user's record as the parent.
    none.storage = CorvaneFileStorageEnum::volatile_;
    // Started directly instead of through run(), so that the batch is still under way on the next
    // line.
    ASSERT_TRUE(m_batch.start({path}, none, recording()));
    EXPECT_FALSE(m_batch.start({path}, target(), recording()));
    EXPECT_TRUE(waitUntil([this] { return !m_batch.isRunning(); }));
    // One response in total: the refused second start added nothing and did not disturb the first
    // batch.
    ASSERT_EQ(m_responses.size(), 1);
    EXPECT_TRUE(m_responses[0].success);
    EXPECT_EQ(m_responses[0].description->folderId, 102);

    // A single pick uploads one file at most.
    m_events.clear();
    // Two files are given, but the total is already cut to one, hence "1/1".
    ASSERT_TRUE(run({path, file(u"b.txt"_qs)}, target(), recording(), true));
    EXPECT_TRUE(m_events.contains(u"1/1"_qs));
}

TEST_F(UploadBatchTest, ABatchWhoseRunnerIsGoneCallsNobody)
{
    // On the heap, because the batch is deleted in the middle of its run; the QPointer turns null
    // when that happens.
    auto *batch = new ZTUploadBatch(ZTUploadPace{.pause = std::chrono::milliseconds(1)});
    const QPointer<ZTUploadBatch> alive(batch);
    ZTUploadCallbacks callbacks = recording();
    // Replaces the recording callback, so no "name" event is expected below. deleteLater() waits
    // for the event loop, which is why "1/2" is still heard before the batch is gone.
    callbacks.onFilename = [batch](const QString &) { batch->deleteLater(); };
    ASSERT_TRUE(batch->start({file(u"a.txt"_qs), file(u"b.txt"_qs)}, target(), callbacks));
    // The upload under way finishes; nothing of it reaches the owner.
    EXPECT_TRUE(waitUntil(
        [this] { return !m_server.calls(u"corvaneFilePersister"_qs, u"update"_qs).isEmpty(); }));
    // Leaves time for a late callback to show up before the events are compared.
    runEventsFor(100);
    EXPECT_FALSE(alive);
    EXPECT_EQ(m_events, (QStringList{u"start"_qs, u"1/2"_qs}));
}

} // namespace
} // namespace zt
