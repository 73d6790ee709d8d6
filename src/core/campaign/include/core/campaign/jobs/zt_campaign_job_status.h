#pragma once

#include "core/jobs/zt_talkback_run.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QObject>
#include <QPointer>
#include <QString>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <memory>
#include <optional>

namespace zt {

class Client;
class ZTCampaignModel;

// Hands out one address made elsewhere: the job a publication started, or the one address of
// a dialog whose every run talks back on it.
class ZTGivenTalkbackAddress final : public IUuidFactory
{
public:
    explicit ZTGivenTalkbackAddress(QString address)
        : m_address(std::move(address))
    {}
    QString newUuid() override { return m_address; }

private:
    QString m_address;
};

// How a followed job ended badly: its call failed, or it fell silent.
enum class ZTCampaignJobError {
    none,
    noDnaFolder,
    failed,
    silent,
};

// The two archives of an approved week the server builds.
enum class ZTCampaignExportKind {
    productionPackage,
    managerReport,
};

// What an export names: the week, its data folder and the stores' folder of one customer.
struct ZTCampaignExportIds
{
    qint64 customerId = 0;
    qint64 dataFolderId = 0;
    qint64 dnaFolderId = 0;
    qint64 weekFolderId = 0;
};

// Starts the export of that kind through the wrapper; the endpoint table sends the metadata
// field names in their order (30 for the package, 26 for the report).
QCoro::Task<bool> exportCall(ZTCampaignExportKind kind, QPointer<Client> client,
                             ZTCampaignExportIds ids, QString locale, QString talkbackAddress);

// The progress of one export as its records report it: the package's records of exactly its
// address, and the file cache's warm-up of that address as the primary progress until the
// archive is there (a warm-up after it changes nothing). The export ends once: with the
// archive, with a failed call, or after the silence limit without a record; every end leaves
// busy, so Cancel or Close are offered again.
class ZTCampaignWeekExportStatusModel final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignWeekExportStatusModel")

    ZTCampaignWeekExportStatusModel(ZTEventBus *bus, IUuidFactory *uuids,
                                    std::chrono::milliseconds silence = kTalkbackSilenceLimit,
                                    QObject *parent = nullptr);
    ~ZTCampaignWeekExportStatusModel() override;

    // Empty until the export started.
    QString address() const;
    bool isBusy() const { return m_busy; }
    // The archive's id is known.
    bool isDone() const { return zipFileId() > 0; }
    qint64 zipFileId() const { return m_current.zipFileId.value_or(0); }
    ZTCampaignJobError error() const { return m_error; }
    // The last record, or an empty one.
    const CorvaneCampaignCreateProductionPackageTalkback &current() const { return m_current; }
    // A view that draws once per burst of records calls this when it reads current(); the
    // next record taken then tells progressDue() again.
    void progressShown() { m_progressDue = false; }

    // Starts the export of the model's selected week, once: false without the week, its data
    // folder or the stores' folder (noDnaFolder), or when the call failed.
    QCoro::Task<bool> start(ZTCampaignModel *model, ZTCampaignExportKind kind);

    // The handlers of the records of this export (the bus calls them).
    void takePackage(const CorvaneCampaignCreateProductionPackageTalkback &record);
    void takeWarmup(const CorvaneWarmupFileCacheTalkback &record);

Q_SIGNALS:
    // Busy, done or the error changed.
    void stateChanged();
    // A record was taken.
    void progressChanged();
    // The first record taken since the last progressShown(): once per burst, not per record.
    void progressDue();

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    void end(ZTTalkbackRunEnd how);
    void setBusy(bool busy);
    void tellProgress();

    QPointer<ZTEventBus> m_bus;
    IUuidFactory *m_uuids;
    std::chrono::milliseconds m_silence;
    std::unique_ptr<ZTTalkbackRun<CorvaneCampaignCreateProductionPackageTalkback>> m_run;
    ZTEventBusSubscription m_warmup;
    CorvaneCampaignCreateProductionPackageTalkback m_current;
    bool m_held = false;        // m_current is a record of the job's own
    bool m_progressDue = false; // progressDue() told, progressShown() not yet called
    // Receivers of progressChanged(): an emission costs even without any, at every record.
    int m_progressReceivers = 0;
    bool m_busy = false;
    bool m_started = false;
    ZTCampaignJobError m_error = ZTCampaignJobError::none;
};

// The preparation of every store's order folder that a publication started under its address:
// the last record of exactly that address; ready ends it, and so does the silence limit without
// a record, which offers Close too.
class ZTCampaignCreateAllUserOrderFoldersStatusModel final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignCreateAllUserOrderFoldersStatusModel")

    ZTCampaignCreateAllUserOrderFoldersStatusModel(
        ZTEventBus *bus, QString address, std::chrono::milliseconds silence = kTalkbackSilenceLimit,
        QObject *parent = nullptr);
    ~ZTCampaignCreateAllUserOrderFoldersStatusModel() override;

    const QString &address() const { return m_address; }
    // A record came and the last is not ready.
    bool isProcessing() const { return m_current.has_value() && !m_current->ready; }
    bool isReady() const { return m_current && m_current->ready; }
    bool isEnded() const;
    ZTCampaignJobError error() const { return m_error; }
    // The last record, or an empty one.
    CorvaneCampaignCreateAllUserOrderFoldersTalkback current() const;

Q_SIGNALS:
    void changed();

private:
    void take(const CorvaneCampaignCreateAllUserOrderFoldersTalkback &record);

    QString m_address;
    std::unique_ptr<ZTTalkbackRun<CorvaneCampaignCreateAllUserOrderFoldersTalkback>> m_run;
    std::optional<CorvaneCampaignCreateAllUserOrderFoldersTalkback> m_current;
    ZTCampaignJobError m_error = ZTCampaignJobError::none;
};

} // namespace zt
