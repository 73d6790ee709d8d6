#include "core/metadata/zt_metadata_blocks_archive.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/events/app_events.h"
#include "core/models/zt_busy_model.h"
#include "core/services/file_io.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"

namespace zt {

namespace {

// Releases the busy model when the download ends, whichever way it ends.
class ZTBusyRelease final
{
public:
    explicit ZTBusyRelease(QPointer<ZTBusyModel> busy)
        : m_busy(std::move(busy))
    {
        if (m_busy)
            m_busy->increment();
    }
    ~ZTBusyRelease()
    {
        if (m_busy)
            m_busy->decrement();
    }
    ZTBusyRelease(const ZTBusyRelease &) = delete;
    ZTBusyRelease &operator=(const ZTBusyRelease &) = delete;

private:
    QPointer<ZTBusyModel> m_busy;
};

void fireNotice(const QPointer<ZTEventBus> &bus, QString message, QString detail,
                NotificationSeverity severity)
{
    if (bus)
        bus->fire(PopupNotificationEvent{std::move(message), std::move(detail), severity});
}

} // namespace

QString ZTMetadataBlocksArchive::archiveName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return (dot < 0 ? fileName : fileName.left(dot)) + QStringLiteral(".zip");
}

bool ZTMetadataBlocksArchive::isOffered(const QString &value, bool administrator,
                                        bool actingForAnother, bool busy)
{
    return value == QStringLiteral("blocks") && !busy && (administrator || actingForAnother);
}

std::function<QCoro::Task<QByteArray>(qint64, qint64, qint64)>
ZTMetadataBlocksArchive::serverCall(Client &client)
{
    QPointer<Client> guarded(&client);
    return [guarded](qint64 customerId, qint64 parentId, qint64 fileId) -> QCoro::Task<QByteArray> {
        if (!guarded)
            throw std::runtime_error("the server client is gone");
        co_return co_await guarded->corvanePdflibBlocks.toArchive(customerId, parentId, fileId);
    };
}

QCoro::Task<> ZTMetadataBlocksArchive::download(Services services, File file)
{
    const ZTBusyRelease release(services.busy);
    const QString name = archiveName(file.name);
    const CorvaneText &text = CorvaneText::current();
    fireNotice(services.bus, text.blocksArchiveCreating(), name, NotificationSeverity::info);
    if (!services.toArchive)
        co_return;
    CallResult<QByteArray> bytes = co_await ZTClientCallMixin::doClientCall(
        [&] { return services.toArchive(file.customerId, file.parentId, file.id); },
        QStringLiteral("blocks archive"));
    if (const CallFailure *failure = bytes.failure()) {
        fireNotice(services.bus, text.blocksArchiveFailed(), failure->text,
                   NotificationSeverity::error);
        co_return;
    }
    if (!bytes || bytes->isEmpty() || !services.files) {
        logger().log(Level::INFO, QStringLiteral("no blocks archive of ") + file.name);
        co_return;
    }
    co_await services.files->writeBinaryToDownloadFolderWithNotification(std::move(bytes).value(),
                                                                         name);
}

} // namespace zt
