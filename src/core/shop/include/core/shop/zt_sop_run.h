#pragma once

#include "core/jobs/zt_talkback_run.h"
#include "pkg_core/logging.h"
#include "protocol/payloads/payloads.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <memory>

namespace zt {

class Client;
class IUuidFactory;
class ZTEventBus;

struct ZTSopRunServices
{
    QPointer<Client> client;
    ZTEventBus *bus = nullptr;
    IUuidFactory *uuids = nullptr;
};

// One press of Process after another: each run talks back on a fresh address of its own, and
// only its own lines reach the log. The run is busy from the press until it ends, however it
// ends: ready (then the output folder below the media folder is looked up), a failed call or a
// status other than ok ("Processing did not start: <status>"), or the server silent for the
// limit ("No progress from the server"). The bar follows the percentages from the first line
// that says "Creating output files"; before it the footer spins.
class ZTSopRun final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTSimpleOrderProcessorApp")

    ZTSopRun(ZTSopRunServices services,
             std::chrono::milliseconds silenceLimit = kTalkbackSilenceLimit,
             QObject *parent = nullptr);
    ~ZTSopRun() override;

    // Sends the parameters with this run's address; ignored while a run is under way.
    QCoro::Task<> process(CorvaneSimpleOrderProcessorParameters parameters, qint64 mediaFolderId);

    // Busy is a count: a spreadsheet check holds it as a run does.
    int busyCount() const { return m_busy; }
    bool isBusy() const { return m_busy > 0; }
    void beginBusy();
    void endBusy();

    bool isRunning() const { return m_run != nullptr; }
    // The address of the run under way or of the last one; empty before the first.
    const QString &address() const { return m_address; }
    bool progressFollowing() const { return m_following; }
    // -1 while there is no percentage to show.
    int progress() const { return m_progress; }
    bool outputReady() const { return m_outputReady; }
    qint64 outputFolderId() const { return m_outputFolderId; }
    const QStringList &log() const { return m_log; }
    void clearLog();
    // A form change hides the Download of the last run.
    void clearOutputReady();

Q_SIGNALS:
    void busyChanged();
    void progressChanged();
    void outputChanged();
    void logChanged();
    // The run ended (ready, refused, failed or silent).
    void ended();

private:
    void onRecord(const CorvaneGenericProgressTalkback &record);
    void onEnd(ZTTalkbackRunEnd how);
    void addLine(const QString &line);
    QCoro::Task<> lookUpOutput(qint64 customerId, qint64 mediaFolderId);
    void stop(const QString &error);

    ZTSopRunServices m_services;
    std::chrono::milliseconds m_silenceLimit;
    std::unique_ptr<ZTTalkbackRun<CorvaneGenericProgressTalkback>> m_run;
    QString m_address;
    qint64 m_customerId = 0;
    qint64 m_mediaFolderId = 0;
    int m_busy = 0;
    bool m_following = false;
    int m_progress = -1;
    bool m_outputReady = false;
    qint64 m_outputFolderId = 0;
    QStringList m_log;
};

} // namespace zt
