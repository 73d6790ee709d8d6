#pragma once

#include "core/campaign/jobs/zt_campaign_job_status.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace zt {

class CorvaneMetadataDefinition;
class ZTCampaignModel;

// The copy of the production field from the selected week's media to the files of every store
// order of that week. The field's definition (the configured name) says which fields make it;
// without it, or without their list, nothing can be run. A run (a dry run unless switched off)
// talks back on the dialog's one address until its ready record brings the report; a failed
// call or the silence limit ends it too, so busy always ends.
class ZTCampaignProductionSync final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignSyncMediaProductionTypeDialog")

    // "<name> -> [a, b]" ("null" without a "fields" entry), "--" without a definition.
    static QString descriptionOf(const CorvaneMetadataDefinition *definition);
    // The report's lines: one per line break, an empty one between two breaks.
    static QStringList linesOf(const QString &report) { return report.split(u'\n'); }

    ZTCampaignProductionSync(ZTCampaignModel *model,
                             std::chrono::milliseconds silence = kTalkbackSilenceLimit,
                             QObject *parent = nullptr);
    ~ZTCampaignProductionSync() override;

    const QString &address() const { return m_address; }
    const QString &description() const { return m_description; }
    bool fieldsPresent() const { return m_fieldsPresent; }
    bool dryRun() const { return m_dryRun; }
    bool isBusy() const { return m_busy; }
    int percent() const { return m_percent; }
    // The message of the last ready record; empty until one came.
    const QString &report() const { return m_report; }
    QStringList reportLines() const { return linesOf(m_report); }
    ZTCampaignJobError error() const { return m_error; }
    bool canRun() const { return !m_busy && m_fieldsPresent; }

    // Nothing while busy.
    void toggleDryRun();
    // Starts the run: without the stores' folder it says so (noDnaFolder) and sends nothing.
    void run();

    // The handlers of the records of this address (the bus calls them).
    void takeProgress(const CorvaneGenericProgressTalkback &record);
    void takeWarmup(const CorvaneWarmupFileCacheTalkback &record);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> send();
    void end(ZTTalkbackRunEnd how);

    QPointer<ZTCampaignModel> m_model;
    std::chrono::milliseconds m_silence;
    QString m_address;
    QString m_description;
    bool m_fieldsPresent = false;
    bool m_dryRun = true;
    bool m_busy = false;
    int m_percent = 0;
    QString m_report;
    ZTCampaignJobError m_error = ZTCampaignJobError::none;
    std::unique_ptr<ZTTalkbackRun<CorvaneGenericProgressTalkback>> m_run;
    ZTEventBusSubscription m_warmup;
};

} // namespace zt
