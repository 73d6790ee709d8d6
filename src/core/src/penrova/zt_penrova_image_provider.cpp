/*
 * Answers a layout's questions about its pictures: the pixels, the page count, the trim and media
 * boxes, whether a picture is a PDF, and which one the user picks instead. The public methods hand
 * a shared, constant state to free coroutines, so a suspended call keeps that state even when the
 * provider is destroyed. The lookups give an image id that is no record id a local default before
 * any server call. Wrapped calls that fail are thrown on to the awaiting caller, while a picture
 * that cannot be downloaded or decoded is replaced by the fallback picture.
 */
#include "core/penrova/zt_penrova_image_provider.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/penrova/i_penrova_image_browser.h"
#include "core/services/file_download_service.h"
#include "core/stores/i_store_user_info.h"
#include "pkg_core/double_extension.h"
#include "pkg_penrova/conversions/pdflib_primitives.h"
#include "pkg_server_utils/record_util.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QCoro/QCoroFuture>
#include <QNetworkAccessManager>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

namespace zt {

struct ZTPenrovaImageProvider::State
{
    Services services;
    // Bounds of a preview: transferTimeout and maxBytes limit the download, limits is handed to
    // the decoder.
    Options options;
};

namespace {

using State = ZTPenrovaImageProvider::State;
using StatePtr = std::shared_ptr<const State>;

// The answer of a wrapped call; its failure (already logged by the wrapper) is thrown on.
template <class T>
std::optional<typename CallResult<T>::Value> answerOf(CallResult<T> result)
{
    // Comes before the value is touched, so an empty optional from here means that the call gave
    // no value, not that it failed.
    if (const CallFailure *failure = result.failure())
        failure->rethrow();
    return std::move(result).toOptional();
}

// A missing user store and a user without a customer end in the same exception. The callers are
// coroutines, so it surfaces when their task is awaited, not when it is created.
qint64 customerOf(const State &state)
{
    const std::optional<qint64> customer =
        state.services.userInfo ? state.services.userInfo->customerId() : std::nullopt;
    if (!customer)
        throw std::runtime_error("the layout's pictures need a signed-in user with a customer");
    return *customer;
}

// Turns the pointer into a reference before a call is built, so a client that is already gone ends
// in an exception and not in a null access.
Client &clientOf(const State &state)
{
    if (!state.services.client)
        throw std::runtime_error("the server client is gone");
    return *state.services.client;
}

// Runs on a pool thread. QtConcurrent::run copies the arguments, so the worker has its own handle
// on the bytes; a null image tells the caller that decoding failed.
QImage decodePicture(const QByteArray &bytes, ZTImageCacheOptions limits)
{
    return ZTImageCache::decodeNatural(bytes, limits);
}

// The preview at its link: only a web address, the key only for the server's own origin (which
// serves nothing without it), capped; anything that is no picture is none.
QCoro::Task<std::optional<QImage>> loadPreview(StatePtr state, QString link)
{
    // Not null here: image() has already answered a missing download service with the fallback
    // picture.
    IFileDownloadService *downloads = state->services.downloads;
    QNetworkAccessManager *network = state->services.network.get();
    // StrictMode makes a malformed link an invalid URL instead of repairing it, so the check below
    // judges the link as it was given.
    const QUrl url(link, QUrl::StrictMode);
    if (!network || !isDownloadAddress(url))
        co_return std::nullopt;
    const std::optional<QByteArray> key = co_await downloads->authorizationFor(url);
    // An empty key counts as no key, so the own-origin test below catches it and no empty
    // authorization reaches the request.
    const std::optional<QByteArray> authorization =
        key && !key->isEmpty() ? key : std::optional<QByteArray>();
    // A foreign address goes on without a key; one of the own origin stops here, before anything
    // is requested.
    if (!authorization && downloads->isOwnOrigin(url))
        co_return std::nullopt;
    const ZTCappedGet got = co_await cappedGet(
        *network, url, authorization, state->options.transferTimeout, state->options.maxBytes);
    // A picture beyond maxBytes and a failed transfer end alike, as no picture.
    if (got.outcome != ZTCappedGet::Outcome::loaded)
        co_return std::nullopt;
    // Decoding can take long, so it runs on the thread pool while this coroutine is suspended and
    // the event loop goes on.
    QImage image = co_await QtConcurrent::run(decodePicture, got.bytes, state->options.limits);
    if (image.isNull())
        co_return std::nullopt;
    co_return image;
}

// Works in three steps: the file's version, the link for that version, the download. A failed call
// in the first two throws; a missing link or an unusable download gives the fallback picture. The
// optional is therefore filled whenever the coroutine returns normally.
QCoro::Task<std::optional<QImage>> image(StatePtr state, QString imageId, int pageIndex,
                                         int pageCount)
{
    // Tested before customerOf, so such a picture gets the fallback even when nobody is signed in.
    if (!isRecordId(imageId) || !state->services.downloads)
        co_return ZTPenrovaImageProvider::fallbackPicture();
    const qint64 fileId = toRecordId(imageId);
    const qint64 customerId = customerOf(*state);
    IFileDownloadService *downloads = state->services.downloads;
    // An answer without a version is taken as version 0; a failed call never gets that far,
    // because answerOf throws first.
    const qint64 version =
        answerOf(co_await downloads->fileVersion(
                     customerId, fileId,
                     QStringLiteral("Fetch the file record %1 of a layout image").arg(fileId)))
            .value_or(0);
    const std::optional<QString> link = answerOf(co_await ZTClientCallMixin::doClientCall(
        [downloads, customerId, fileId, version, pageIndex, pageCount] {
            // With pageCount 3 and pageIndex 2 the link of page index 2 is asked for; with
            // pageCount 1 the page index is ignored and the file's single preview is used.
            return pageCount > 1 ? downloads->pageLink(customerId, fileId, pageIndex,
                                                       CorvaneFileStorageEnum::persistent, version)
                                 : downloads->previewLink(customerId, fileId, version);
        },
        QStringLiteral("Fetch the preview link of the layout image %1").arg(fileId)));
    if (link) {
        if (std::optional<QImage> loaded = co_await loadPreview(state, *link))
            co_return loaded;
    }
    co_return ZTPenrovaImageProvider::fallbackPicture();
}

using BoxCall = QCoro::Task<PdfRect> (*)(Client &, qint64, qint64);

// Has the same signature as mediaboxOf, so box() can take either one as a plain function pointer.
// The corners are passed on unconverted.
QCoro::Task<PdfRect> trimboxOf(Client &client, qint64 customerId, qint64 fileId)
{
    const CorvanePdfTrimboxResult box =
        co_await client.corvanePdfInfo.getTrimbox(customerId, fileId);
    co_return PdfRect(box.llx, box.lly, box.urx, box.ury);
}

QCoro::Task<PdfRect> mediaboxOf(Client &client, qint64 customerId, qint64 fileId)
{
    const CorvanePdfMediaboxResult box =
        co_await client.corvanePdfInfo.getMediabox(customerId, fileId);
    co_return PdfRect(box.llx, box.lly, box.urx, box.ury);
}

// Does the work for both boxes: call picks the endpoint, what only words the description. An id
// that is no record id gives a default PdfRect, and so does an answer without a value, after
// conversion; a failed call throws.
QCoro::Task<std::optional<PdfRect>> box(StatePtr state, QString imageId, BoxCall call,
                                        const char *what)
{
    if (!isRecordId(imageId))
        co_return PdfRect();
    const qint64 fileId = toRecordId(imageId);
    const qint64 customerId = customerOf(*state);
    Client &client = clientOf(*state);
    // The endpoint reads page 0 of the file, whatever page the element shows.
    const std::optional<PdfRect> points = answerOf(co_await ZTClientCallMixin::doClientCall(
        [&client, call, customerId, fileId] { return call(client, customerId, fileId); },
        QStringLiteral("Fetch the %1 of the layout image %2")
            .arg(QLatin1String(what))
            .arg(fileId)));
    co_return ZTPenrovaImageProvider::toMillimetres(points.value_or(PdfRect()));
}

// A picture that is no file record counts as one page. Empty is kept for a server answer without a
// value.
QCoro::Task<std::optional<int>> pageCount(StatePtr state, QString imageId)
{
    if (!isRecordId(imageId))
        co_return 1;
    const qint64 fileId = toRecordId(imageId);
    const qint64 customerId = customerOf(*state);
    Client &client = clientOf(*state);
    const auto count = answerOf(co_await ZTClientCallMixin::doClientCall(
        [&client, customerId, fileId] {
            return client.corvanePdfInfo.getPageCount(customerId, fileId);
        },
        QStringLiteral("Fetch the page count of the layout image %1").arg(fileId)));
    co_return count ? std::optional<int>(int(*count)) : std::nullopt;
}

// Judges by the name in the file record, not by the contents: "Folder.PDF" is a PDF,
// "folder.pdf.png" is not. A record that is not found gives false, not empty.
QCoro::Task<std::optional<bool>> isPdf(StatePtr state, QString imageId)
{
    if (!isRecordId(imageId))
        co_return false;
    const qint64 fileId = toRecordId(imageId);
    const qint64 customerId = customerOf(*state);
    Client &client = clientOf(*state);
    const std::optional<CorvaneFile> file = answerOf(co_await ZTClientCallMixin::doClientCall(
        [&client, customerId, fileId] {
            return client.corvaneFilePersister.findById(customerId, fileId);
        },
        QStringLiteral("Fetch the file record %1 of a layout image").arg(fileId)));
    co_return file && file->name.endsWith(u".pdf", Qt::CaseInsensitive);
}

// Having no browser and choosing nothing look the same to the caller: both give empty, so the
// current picture can be left as it is.
QCoro::Task<std::optional<QString>> browse(StatePtr state, QString currentImageId)
{
    const std::shared_ptr<IPenrovaImageBrowser> browser = state->services.browser;
    if (!browser)
        co_return std::nullopt;
    // A current picture that is no file record opens the browser without a preselected id.
    const std::optional<qint64> current = isRecordId(currentImageId)
                                              ? std::optional<qint64>(toRecordId(currentImageId))
                                              : std::nullopt;
    const std::optional<qint64> chosen = co_await browser->browse(current);
    if (!chosen)
        co_return std::nullopt;
    // The id goes back as decimal text, the form the other methods take: 42 becomes "42".
    co_return QString::number(*chosen);
}

} // namespace

ZTPenrovaImageProvider::ZTPenrovaImageProvider(Services services, Options options)
    : m_state(std::make_shared<const State>(State{std::move(services), options}))
{}

ZTPenrovaImageProvider::~ZTPenrovaImageProvider() = default;

// The resource is read and converted on the first call and kept for the life of the program.
// QImage shares its data implicitly, so returning it by value copies no pixels.
QImage ZTPenrovaImageProvider::fallbackPicture()
{
    static const QImage picture = QImage(QStringLiteral(":/assets/images/camera_off.png"))
                                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return picture;
}

// Divides by k, so a corner at 10 * k points lands at 10 millimetres. Rounding through toPrecision
// with 6 takes off the tail that the floating-point division leaves.
PdfRect ZTPenrovaImageProvider::toMillimetres(const PdfRect &points)
{
    const auto mm = [](double v) {
        return DoubleExtension::toPrecision(v / penrova::PdflibPrimitives::k, 6);
    };
    return PdfRect(mm(points.llx), mm(points.lly), mm(points.urx), mm(points.ury));
}

QCoro::Task<std::optional<QImage>> ZTPenrovaImageProvider::getImage(QString imageId, int pageIndex,
                                                                    int pageCount)
{
    return image(m_state, std::move(imageId), pageIndex, pageCount);
}

QCoro::Task<std::optional<int>> ZTPenrovaImageProvider::getPageCount(QString imageId)
{
    return pageCount(m_state, std::move(imageId));
}

// The page index is accepted for the interface but not used, so all pages of a file get the same
// trim box.
QCoro::Task<std::optional<PdfRect>> ZTPenrovaImageProvider::getTrimbox(QString imageId, int)
{
    return box(m_state, std::move(imageId), trimboxOf, "trim box");
}

QCoro::Task<std::optional<PdfRect>> ZTPenrovaImageProvider::getMediabox(QString imageId, int)
{
    return box(m_state, std::move(imageId), mediaboxOf, "media box");
}

QCoro::Task<std::optional<bool>> ZTPenrovaImageProvider::getImageIsPdf(QString imageId)
{
    return isPdf(m_state, std::move(imageId));
}

QCoro::Task<std::optional<QString>> ZTPenrovaImageProvider::browseImage(QString currentImageId)
{
    return browse(m_state, std::move(currentImageId));
}

// Unlike its siblings this answers at once, from the id and the page numbers alone, without the
// state or a server call.
QString ZTPenrovaImageProvider::getImageReference(const QString &imageId, int pageIndex,
                                                  int pageCount) const
{
    return penrova::PdflibPrimitives::recordImageReference(imageId, pageIndex, pageCount);
}

} // namespace zt
