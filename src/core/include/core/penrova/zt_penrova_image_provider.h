#pragma once

#include "core/cells/zt_image_cache.h"
#include "pkg_core/logging.h"
#include "pkg_penrova/providers/penrova_image_provider.h"

#include <QPointer>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace zt {

class Client;
class IFileDownloadService;
class IPenrovaImageBrowser;
class IStoreUserInfo;

struct ZTPenrovaImageProviderOptions
{
    // The largest preview taken: a longer body is aborted and gives the fallback.
    qint64 maxBytes = 32 * 1024 * 1024;
    std::chrono::milliseconds transferTimeout{30'000};
    // What a decode may allocate and the largest side it takes.
    ZTImageCacheOptions limits = {};
};

// The layout editor's pictures and PDF facts from the server, for the image elements of a
// layout: an image id that is a record id names a file of the user's effective customer; any
// other ("default") names no file and asks nothing of the server. Every server call goes
// through the call wrapper, under a description that holds ids only (never a link or the key);
// a failed call fails the operation. Previews are GETs of the link the server gives, with the
// session key only for the server's own origin, capped and timed out, decoded at their own
// size off the UI thread; a failed or refused picture is the fallback picture. A call under
// way holds the services it uses, not the provider.
class ZTPenrovaImageProvider final : public penrova::PenrovaImageProvider
{
public:
    ZT_DECLARE_LOGGER("ZTPenrovaImageProvider")
    using Options = ZTPenrovaImageProviderOptions;

    // The client, the user information and the downloads live as long as the program; the
    // network manager and the browser are shared with the host.
    struct Services
    {
        QPointer<Client> client;
        const IStoreUserInfo *userInfo = nullptr;
        IFileDownloadService *downloads = nullptr;
        std::shared_ptr<QNetworkAccessManager> network;
        std::shared_ptr<IPenrovaImageBrowser> browser;
    };

    explicit ZTPenrovaImageProvider(Services services, Options options = {});
    ~ZTPenrovaImageProvider() override;

    // The file's preview (of the page pageIndex when it has more than one), or the fallback.
    QCoro::Task<std::optional<QImage>> getImage(QString imageId, int pageIndex,
                                                int pageCount) override;
    // The server reads page 0; 1 for an id that is no record id.
    QCoro::Task<std::optional<int>> getPageCount(QString imageId) override;
    // In millimetres, 6 decimals; all zero for an id that is no record id.
    QCoro::Task<std::optional<PdfRect>> getTrimbox(QString imageId, int pageIndex) override;
    QCoro::Task<std::optional<PdfRect>> getMediabox(QString imageId, int pageIndex) override;
    // Whether the file's name ends in ".pdf", in any case; false without a file.
    QCoro::Task<std::optional<bool>> getImageIsPdf(QString imageId) override;
    QCoro::Task<std::optional<QString>> browseImage(QString currentImageId) override;
    // {"imageId", "pageIndex", "pageCount"} with the element's values as they stand.
    QString getImageReference(const QString &imageId, int pageIndex, int pageCount) const override;

    // "assets/images/camera_off.png", the picture of an image without a file.
    static QImage fallbackPicture();
    // A PDF box from the server, in points, as millimetres rounded to 6 decimals.
    static PdfRect toMillimetres(const PdfRect &points);

    struct State;

private:
    std::shared_ptr<const State> m_state;
};

} // namespace zt
