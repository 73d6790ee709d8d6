#pragma once

#include "core/apps/zt_application_info.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/stores/i_record_provider.h"
#include "pkg_core/json_value.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace zt {

class Client;
class FilesStore;
class IMetadataDefinitionLookup;

// The largest file a content viewer takes: a longer body is aborted and shown as too large.
inline constexpr qint64 kMaxViewerBytes = 10 * 1024 * 1024;

// What the content viewers and the single-file applications decide without a window.
namespace ZTContentViewerRules {

inline const QString kViewerTagPrefix = QStringLiteral("zt-file-content-viewer");

// The viewer kind of a file name as the file lists pass it: the lower-cased text after the last
// "." (nothing when the name holds none) mapped to one of the eleven kinds, else "".
QString viewerKindOfName(const QString &name);
// "zt-file-content-viewer-<kind>-slideout".
QString viewerTag(const QString &kind);
// "svg", "gif" or "" for a name whose text after the last "." (the whole name without one)
// names neither, compared ignoring case.
QString imageKindOfName(const QString &name);

// The file that launch parameters name: none given, a payload that is no record id and no file
// record's JSON object, or a record id the store does not hold give the empty file record.
CorvaneFile payloadFile(const std::optional<JsonMap> &parameters, const FilesStore *files);
// The launch record of the parameters; the empty one for none or a map of the wrong form.
ZTApplicationInfo applicationInfoOf(const std::optional<JsonMap> &parameters);

// The id of the file the parameters name, also when the store does not hold it yet (the
// viewer asks the server for it then); none when they name none.
std::optional<qint64> payloadId(const std::optional<JsonMap> &parameters);

// The parameters a single-file application hands the viewer it embeds: its own tag, unique
// part and push value, the active application's id (its own when none is active) as the
// component id, the file's id as payload (null without one), no parent, not modal.
JsonMap embedParameters(const ZTApplicationInfo &application,
                        const std::optional<QString> &activeId, const CorvaneFile &file,
                        bool fullWidth);

// A body whose very first character is "[" becomes {"objects":<body>}.
QString wrapTopLevelArray(const QString &body);

// The SVG text without the <image> elements whose link is not a "data:" address, so drawing it
// never reads a file or an address of the document's choosing. Unreadable text gives "".
QByteArray withoutOuterImages(const QByteArray &svg);

// A layout template: its file type is "penrova" or "blocks".
bool isTemplateFile(const CorvaneFile &file);

// The first "FileLink" definition of the file that marks itself as the item's thumbnail
// ("useAsItemThumbnail"); null when none.
RecordPtr<CorvaneMetadataDefinition>
thumbnailDefinitionOf(const CorvaneFile &file, const IMetadataDefinitionLookup &definitions);

} // namespace ZTContentViewerRules

struct ZTViewerResolveOptions
{
    // A layout template with a linked thumbnail file shows its own stored file when the
    // storage holds it (the PDF viewer's choice: the template's own pages).
    bool templateOwnFileFirst = false;
};

// Which stored file a viewer shows for the file the user chose.
enum class ZTViewerSource {
    payload, // the file itself
    linked,  // its linked thumbnail file
    parent,  // the file it belongs to
};

struct ZTViewerResolution
{
    std::optional<CorvaneFile> file; // none: nothing to show
    ZTViewerSource source = ZTViewerSource::payload;
    // A failed lookup of the linked or parent file.
    std::optional<CallFailure> failure;

    // Only what goes wrong for a parent file is told to the user.
    bool reportsFailures() const { return source == ZTViewerSource::parent; }
};

// The GET of a file's content.
struct ZTViewerDownload
{
    enum class Outcome { loaded, failed, tooLarge };
    Outcome outcome = Outcome::failed;
    QByteArray bytes; // the whole body when loaded
    int status = 0;
    QString why; // a failure's reason, never the link or the key

    bool isLoaded() const { return outcome == Outcome::loaded; }
    // The body as text: UTF-8, malformed sequences replaced.
    QString text() const { return QString::fromUtf8(bytes); }
};

struct ZTViewerDownloadOptions
{
    std::chrono::milliseconds timeout{30'000};
    qint64 maxBytes = kMaxViewerBytes;
};

// The server work of the content viewers: which file to show, its link and its bytes, a font's
// facts. Provided in the root scope. Everything runs through the call wrapper; nothing here
// reports to the user.
class IContentViewerService
{
public:
    virtual ~IContentViewerService() = default;

    // The file to show for the file of that id: the stored record (asked for when the store
    // lacks it); its linked thumbnail file when a "FileLink" definition of the record marks
    // itself "useAsItemThumbnail" and the record holds a value for it (asked under the user's
    // customer); without such a definition the file it belongs to (asked under its own
    // customer); else the record itself. A record neither stored nor found is logged at SEVERE
    // as "ICorvaneRecord <id> not in store" and gives nothing.
    virtual QCoro::Task<ZTViewerResolution> resolve(FilesStore &files,
                                                    const IMetadataDefinitionLookup &definitions,
                                                    std::optional<qint64> userCustomerId,
                                                    std::optional<qint64> payloadId,
                                                    ZTViewerResolveOptions options = {}) = 0;
    // The preview pages the server holds of the file's stored content, under the file's own
    // customer and the persistent storage: their number, their generation and one page's link.
    virtual QCoro::Task<CallResult<qint64>> previewCount(CorvaneFile file) = 0;
    virtual QCoro::Task<CallResult<void>> generatePreviews(CorvaneFile file) = 0;
    virtual QCoro::Task<CallResult<std::optional<QString>>> previewLink(CorvaneFile file,
                                                                        qint64 index) = 0;
    // The download link of that version of the file; none without a customer or a file id.
    virtual QCoro::Task<CallResult<std::optional<QString>>> link(std::optional<qint64> customerId,
                                                                 const CorvaneFile &file) = 0;
    // The body of the link: status 200 only, no redirect, the Authorization header only where
    // Client::authorizationFor gives it (never another origin, never empty), aborted one byte
    // past the limit and after the time-out.
    virtual QCoro::Task<ZTViewerDownload> download(QString link,
                                                   ZTViewerDownloadOptions options = {}) = 0;
    // The link, then the body: what the text viewers load.
    virtual QCoro::Task<ZTViewerDownload> downloadFile(std::optional<qint64> customerId,
                                                       CorvaneFile file,
                                                       ZTViewerDownloadOptions options = {}) = 0;
    // Whether the stored file exists by its name, under the customer; none is asked for a file
    // without a parent folder.
    virtual QCoro::Task<CallResult<bool>> existsByName(qint64 customerId, CorvaneFile file) = 0;
    // The server's facts of a stored font; none without a parent folder or an id.
    virtual QCoro::Task<CallResult<std::optional<CorvaneFontInfoResult>>>
    fontInfo(CorvaneFile file) = 0;
};

// Over the program's client, which outlives it; each call takes the client as it starts, so
// a call goes on when the service is gone.
class ContentViewerService final : public IContentViewerService
{
public:
    ZT_DECLARE_LOGGER("ContentViewerService")

    explicit ContentViewerService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<ZTViewerResolution> resolve(FilesStore &files,
                                            const IMetadataDefinitionLookup &definitions,
                                            std::optional<qint64> userCustomerId,
                                            std::optional<qint64> payloadId,
                                            ZTViewerResolveOptions options = {}) override;
    QCoro::Task<CallResult<qint64>> previewCount(CorvaneFile file) override;
    QCoro::Task<CallResult<void>> generatePreviews(CorvaneFile file) override;
    QCoro::Task<CallResult<std::optional<QString>>> previewLink(CorvaneFile file,
                                                                qint64 index) override;
    QCoro::Task<ZTViewerDownload> downloadFile(std::optional<qint64> customerId, CorvaneFile file,
                                               ZTViewerDownloadOptions options = {}) override;
    QCoro::Task<CallResult<bool>> existsByName(qint64 customerId, CorvaneFile file) override;
    QCoro::Task<CallResult<std::optional<CorvaneFontInfoResult>>>
    fontInfo(CorvaneFile file) override;
    QCoro::Task<CallResult<std::optional<QString>>> link(std::optional<qint64> customerId,
                                                         const CorvaneFile &file) override;
    QCoro::Task<ZTViewerDownload> download(QString link,
                                           ZTViewerDownloadOptions options = {}) override;

private:
    Client &m_client;
};

} // namespace zt
