#pragma once

#include "core/admin/zt_json_import_payload.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "core/services/upload_service.h"

#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <functional>
#include <memory>

namespace zt {

class Client;
class CorvaneFolder;
class FilesStore;
class FoldersStore;
class IUuidFactory;
class ZTConfigurationModel;
class ZTEventBus;
class ZTUserInfoModel;

// What the scopes above the tab provide, read once when the tab is made.
struct ZTJsonImportServices
{
    QPointer<Client> client;
    QPointer<ZTEventBus> bus;
    QPointer<ZTUserInfoModel> userInfo;
    QPointer<ZTConfigurationModel> configuration;
    QPointer<FilesStore> files;
    QPointer<FoldersStore> folders;
    IUuidFactory *uuids = nullptr; // none: a random version-4 UUID
};

// What only the screen can do.
struct ZTJsonImportPort
{
    // Opens the formatter dialog for those layouts and waits until it closes; none when the
    // program has no formatter.
    std::function<QCoro::Task<>(QList<qint64> layoutIds)> formatter{};
    // Shows the snackbar with that text, while the tab is shown.
    std::function<void(const QString &text)> snackbar{};
};

// The JSON import of one tab: the upload limit and the target folder (read once), the files of
// the last browse, and the run that Import starts. A run has an address of its own, made when
// it starts; it imports the uploads one at a time in upload order, popping each from its queue,
// the next one only after the previous one's result talkback (exactly this address; any other,
// and talkbacks without a result, change nothing here). Each result adds its ids (once) and
// appends its message to the log. A failed `import`, or a file silent for `silence()` (no
// talkback to the address), ends the run with an error naming the files not imported. Then the
// layouts ("penrova" files) among the reported ids are rebuilt: on the server when the
// configuration and the generator queue say it runs (the updates started together), else in
// the formatter, else the log counts them. A target named by the payload is imported into or
// nothing is: while it is looked for or when it is not found, Import stays off.
class ZTJsonImportRun final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTJsonImportApp")
    static constexpr std::chrono::milliseconds kSilence{60'000};
    static inline const QString kGeneratorQueue = QStringLiteral("penrovaGenerator");

    enum class Target { none, looking, found, missing };

    ZTJsonImportRun(ZTJsonImportServices services, const QString &payloadText,
                    ZTJsonImportPort port, QObject *parent = nullptr);
    ~ZTJsonImportRun() override;

    // Asks the upload limit and looks up the target; only the first call does anything.
    void start();
    // Ends a run under way (nothing more is imported or rebuilt) and disconnects; the screen
    // calls it when the tab closes.
    void dispose();

    void setSilence(std::chrono::milliseconds silence);
    std::chrono::milliseconds silence() const;

    const ZTJsonImportAppPayload &payload() const;
    bool isLimitKnown() const;
    bool isLimitFailed() const;
    qint64 maximumContentLength() const;
    Target target() const;
    // The found folder's id, else 0: what `import` sends as "targetId".
    qint64 targetId() const;
    std::shared_ptr<const CorvaneFolder> targetFolder() const;
    // "Target folder <id> not found" while the target is missing, else empty.
    QString targetError() const;

    const QList<UploadResponse> &files() const;
    QStringList fileNames() const;
    // The uploads still to import in this run, the next one last.
    const QList<UploadResponse> &queue() const;
    const QList<qint64> &recordIds() const;
    // "--" at start and after each browse, empty while a run starts.
    const QString &log() const;
    bool isProcessing() const;
    bool isBrowsing() const;
    // The address of the run under way or the last one; empty before any.
    const QString &talkbackAddress() const;

    bool canBrowse() const;
    bool canImport() const;

    // The browse-and-upload button's callbacks.
    void browseStart();
    void upload(const UploadResponse &response);
    void browseReady();
    void browseCancel();
    // Import: the whole run, to its end. Does nothing while it may not start.
    QCoro::Task<> import();

    // The name the upload is listed and reported by.
    static QString shownName(const UploadResponse &file);

Q_SIGNALS:
    void limitChanged();
    void targetChanged();
    void filesChanged();
    void logChanged();
    // Processing or browsing changed.
    void busyChanged();
    // A run starts with that address (the status table follows it) or has ended.
    void runStarted(const QString &address);
    void runEnded();

private:
    struct State;
    static QCoro::Task<> askLimit(std::shared_ptr<State> state);
    static QCoro::Task<> findTarget(std::shared_ptr<State> state, qint64 id);
    static QCoro::Task<> runOver(std::shared_ptr<State> state);
    static QCoro::Task<bool> importFile(std::shared_ptr<State> state, UploadResponse file);
    static QCoro::Task<> rebuildLayouts(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
};

} // namespace zt
