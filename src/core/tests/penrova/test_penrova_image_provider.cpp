// The client's image provider for the layout editor, over real sockets: pictures, PDF boxes,
// page counts and file choices by an element's image id.
#include "penrova_provider_fixture.h"

#include "pkg_core/logging.h"
#include "test_server/file_images.h"
#include "zt_captured_log.h"

namespace zt {
namespace {

using namespace testing;
using ZTPenrovaImages = PenrovaProviderTest;

constexpr qint64 kTulips = 503;    // a picture of one page
constexpr qint64 kCatalogue = 816; // a PDF of three pages, its boxes in the server state

// An empty optional compares as false, so a load that gave no picture never counts as a match.
// Both sides are brought to one pixel format first: decoders may pick different formats for the
// same pixels, and the comparison is meant for the pixels.
bool samePicture(const std::optional<QImage> &a, const QImage &b)
{
    return a && a->size() == b.size() &&
           a->convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// Text, zero and a negative number all fail to name a record, and each gets a neutral answer
// without a call: the fallback picture, one page, an empty box, not a PDF.
TEST_F(ZTPenrovaImages, AnIdThatIsNoRecordIdAsksNothing)
{
    // Taken as a baseline, so that requests made before this point do not matter; the last line
    // expects the same number.
    const qsizetype before = m_server.requests().size();
    const std::optional<QImage> picture = runTask(m_provider->getImage(u"default"_qs, 0, 1));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(160, 120));
    EXPECT_TRUE(samePicture(picture, ZTPenrovaImageProvider::fallbackPicture()));
    EXPECT_EQ(runTask(m_provider->getPageCount(u"default"_qs)), 1);
    EXPECT_EQ(runTask(m_provider->getTrimbox(u"default"_qs, 0))->toString(), PdfRect().toString());
    EXPECT_EQ(runTask(m_provider->getMediabox(u"0"_qs, 0))->toString(), PdfRect().toString());
    EXPECT_EQ(runTask(m_provider->getImageIsPdf(u"-3"_qs)), false);
    EXPECT_EQ(m_server.requests().size(), before);
}

// A picture of one page is its single preview; a page of a PDF of several is that page's, from
// the persistent storage; each arrives decoded at its own size.
TEST_F(ZTPenrovaImages, APictureIsTheSinglePreviewOrThePageShown)
{
    const JsonMapPtr catalogue = m_served->records.record(u"CorvaneFile"_qs, kCatalogue);
    const JsonMapPtr tulips = m_served->records.record(u"CorvaneFile"_qs, kTulips);
    struct Case
    {
        qint64 fileId;
        int pageIndex;
        int pageCount;
        // The encoded picture, drawn from the same record the server holds; it is decoded before
        // the comparison.
        QByteArray drawn;
    };
    const Case cases[] = {
        {kTulips, 0, 1, FileImages::drawPage(*tulips, 0, 1)},
        {kCatalogue, 2, 3, FileImages::drawPage(*catalogue, 2, 3)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileId);
        // Emptied for each case, because the checks below expect exactly one link call and one
        // file lookup per picture.
        m_server.clearRequests();
        const std::optional<QImage> picture =
            runTask(m_provider->getImage(QString::number(c.fileId), c.pageIndex, c.pageCount));
        EXPECT_TRUE(samePicture(picture, QImage::fromData(c.drawn)));
        const QList<RecordedRequest> links =
            m_server.calls(u"corvaneStorage"_qs, u"getPreviewLink"_qs);
        ASSERT_EQ(links.size(), 1);
        // The index counts from zero on both sides: 2 of 3 is the catalogue's last page and goes
        // to the server unchanged.
        EXPECT_EQ(links[0].argument(u"index").toInt(), c.pageIndex);
        EXPECT_EQ(links[0].argument(u"storageId").toInt(), 0) << "persistent";
        EXPECT_EQ(links[0].argument(u"customerId").toInt(), kPorvelt);
        EXPECT_EQ(m_server.calls(u"corvaneFilePersister"_qs, u"findById"_qs).size(), 1)
            << "the file's version";
    }
}

// The session key goes to the server's own origin only, and neither it nor a link is logged.
TEST_F(ZTPenrovaImages, TheKeyGoesOnlyToTheServersOwnOrigin)
{
    // Only page 2 moves to the storage host. Page 1 of the same file stays on the server's own
    // port, so the two passes differ in nothing but the origin.
    m_served->images.setPageOnStorageHost(kCatalogue, 2);
    // Declared ahead of the downloads so that the messages of both passes are in it when they are
    // searched below.
    const CapturedLog log;
    for (const int page : {1, 2}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(runTask(m_provider->getImage(QString::number(kCatalogue), page, 3)));
        const FileImageDownload last = m_served->images.downloads().constLast();
        EXPECT_EQ(last.fileId, kCatalogue);
        EXPECT_EQ(last.page, page);
        if (page == 2) {
            EXPECT_EQ(last.port, m_server.storageAddress().port());
            EXPECT_TRUE(last.authorization.isEmpty());
        } else {
            EXPECT_EQ(last.port, m_server.port());
            EXPECT_EQ(last.authorization, m_key);
        }
    }
    for (const LogRecord &record : log.records) {
        EXPECT_FALSE(record.message.contains(QString::fromUtf8(m_key)))
            << record.message.toStdString();
        // Wider than the key check: a message holding any full http or https address fails,
        // whichever host it names.
        EXPECT_FALSE(record.message.contains(u"http"_qs)) << record.message.toStdString();
    }
}

// Two outcomes are kept apart. Once the link is known, a bad download still yields a picture, the
// fallback; a failed call for the file record or for the link throws to the caller.
TEST_F(ZTPenrovaImages, AFailedPictureGivesTheFallbackAndAFailedLookupFails)
{
    const QImage fallback = ZTPenrovaImageProvider::fallbackPicture();
    // Its cap of 64 bytes is the only difference from the fixture's provider, so the ordinary
    // preview is enough to exceed it.
    const std::shared_ptr<ZTPenrovaImageProvider> small = makeProvider({.maxBytes = 64});
    struct Case
    {
        const char *what;
        std::optional<HttpReply> reply;
        bool small;
    };
    const Case cases[] = {
        {"not found", HttpReply{404, {}, {}}, false},
        {"no picture", HttpReply{200, QByteArrayLiteral("not a picture"), "image/png"}, false},
        {"beyond the cap", std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply)
            m_served->images.setReply(kTulips, FileImageKind::preview, *c.reply);
        EXPECT_TRUE(samePicture(
            runTask((c.small ? small : m_provider)->getImage(QString::number(kTulips), 0, 1)),
            fallback));
        // The regular pictures must be back before the next case. The cap case sets no reply of
        // its own; with the previous undecodable one still in place it would get the fallback for
        // the wrong reason.
        m_served->images.clear();
        m_served->images.serve();
    }
    // The file record, then the link: a failed call fails the picture.
    for (const char *method : {"findById", "getPreviewLink"}) {
        SCOPED_TRACE(method);
        // One failing answer covers one call, so in the second pass the file lookup succeeds again
        // and the failure comes from the link.
        m_server.setAnswerSequence(QLatin1String(method) == u"findById" ? u"corvaneFilePersister"_qs
                                                                        : u"corvaneStorage"_qs,
                                   QLatin1String(method), {HttpReply{500, {}, {}}});
        EXPECT_ANY_THROW(runTask(m_provider->getImage(QString::number(kTulips), 0, 1)));
    }
}

TEST_F(ZTPenrovaImages, PdfBoxesAreInMillimetresFromPageZero)
{
    struct Case
    {
        const char *what;
        qint64 fileId;
        bool media;
        PdfRect box;
    };
    // Points become millimetres by 25.4 / 72: 595.2756 gives 210.0000033 and 841.8898 gives
    // 297.0000128. Such results are not whole numbers, which is why boxes are compared as text and
    // not as exact doubles.
    const Case cases[] = {
        {"a trim box of 595.2756 by 841.8898 points", kCatalogue, false,
         PdfRect(0, 0, 210.000003, 297.000013)},
        {"a media box of 216 by 303 mm exactly", kCatalogue, true, PdfRect(0, 0, 216, 303)},
        {"a trim box inside its bleed", 822, false, PdfRect(3, 3, 108, 151)},
        {"a media box", 822, true, PdfRect(0, 0, 111, 154)},
        {"a file without boxes", kTulips, false, PdfRect()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_server.clearRequests();
        const QString id = QString::number(c.fileId);
        // Page 2 is asked on purpose, even for files with fewer pages, to show that the caller's
        // index does not reach the server.
        const std::optional<PdfRect> box =
            runTask(c.media ? m_provider->getMediabox(id, 2) : m_provider->getTrimbox(id, 2));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->toString(), c.box.toString());
        const QList<RecordedRequest> calls =
            m_server.calls(u"corvanePdfInfo"_qs, c.media ? u"getMediabox"_qs : u"getTrimbox"_qs);
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].argument(u"pageIndex").toInt(), 0) << "the server reads page 0";
    }
    // The exact point size of 210 by 297 mm, 210 * 72 / 25.4 = 595.27559..., must come back as
    // whole millimetres.
    EXPECT_EQ(
        ZTPenrovaImageProvider::toMillimetres(PdfRect(0, 0, 595.2755905511812, 841.8897637795277))
            .toString(),
        PdfRect(0, 0, 210, 297).toString());
    // A failed call throws, and so stays distinct from the empty box that a file without boxes
    // gives.
    m_server.setAnswerSequence(u"corvanePdfInfo"_qs, u"getTrimbox"_qs, {HttpReply{500, {}, {}}});
    EXPECT_ANY_THROW(runTask(m_provider->getTrimbox(QString::number(kCatalogue), 0)));
}

TEST_F(ZTPenrovaImages, PageCountsAndWhetherAFileIsAPdf)
{
    EXPECT_EQ(runTask(m_provider->getPageCount(QString::number(kCatalogue))), 3);
    EXPECT_EQ(runTask(m_provider->getPageCount(u"822"_qs)), 1);
    // The single page given for an id that names no record is no substitute here: a failed count
    // for a real file throws.
    m_server.setAnswerSequence(u"corvanePdfInfo"_qs, u"getPageCount"_qs, {HttpReply{500, {}, {}}});
    EXPECT_ANY_THROW(runTask(m_provider->getPageCount(QString::number(kCatalogue))));

    EXPECT_EQ(runTask(m_provider->getImageIsPdf(QString::number(kCatalogue))), true);
    EXPECT_EQ(runTask(m_provider->getImageIsPdf(QString::number(kTulips))), false);
    // Works on a copy and writes it back under the same id. Only the name changes, so the answer
    // turning to true shows that the name decides, not the content.
    JsonMapPtr renamed = makeJsonMap(*m_served->records.record(u"CorvaneFile"_qs, kTulips));
    renamed->set(u"name"_qs, u"SCAN.PDF"_qs);
    m_served->records.write(u"CorvaneFile"_qs, renamed);
    EXPECT_EQ(runTask(m_provider->getImageIsPdf(QString::number(kTulips))), true) << "any case";
    EXPECT_EQ(runTask(m_provider->getImageIsPdf(u"999999"_qs)), false) << "no such file";
}

TEST_F(ZTPenrovaImages, BrowsingAsksTheHostsChooser)
{
    m_browser->choice = kTulips;
    EXPECT_EQ(runTask(m_provider->browseImage(QString::number(kCatalogue))), u"503"_qs);
    m_browser->choice.reset();
    EXPECT_EQ(runTask(m_provider->browseImage(u"default"_qs)), std::nullopt);
    // The chooser is handed the current image as a record id, or nothing when the id is not one,
    // as with "default".
    EXPECT_EQ(m_browser->asked, (QList<std::optional<qint64>>{kCatalogue, std::nullopt}));
    // Compared as exact text, so key order and spacing count: the id stays a string, while the
    // page index and count are numbers.
    EXPECT_EQ(m_provider->getImageReference(u"816"_qs, 1, 3),
              uR"({"imageId":"816","pageIndex":1,"pageCount":3})"_qs);
}

} // namespace
} // namespace zt
