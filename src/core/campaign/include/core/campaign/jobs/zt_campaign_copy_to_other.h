#pragma once

#include "core/campaign/jobs/zt_campaign_job_status.h"
#include "core/mixins/zt_cookie_settings.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <memory>

namespace zt {

class IApplication;
class ZTCampaignModel;

// The copy of a store's order settings (of the items chosen in the list) into the orders of the
// user's other stores in the selected week. The source and the targets are the user record's
// store links; each target's order folder and name are looked up one target after the other
// (a target is shown once both answered; a failed lookup makes only that target unavailable).
// The chosen targets are kept per source store in the user's settings, written only once they
// were loaded; a restored choice stays only for an available, open order. Apply starts one job
// per chosen target on the dialog's one address: busy holds until every job ended (a ready
// record or a failed call each ends one), or until the silence limit passed without a record.
class ZTCampaignCopyToOther final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignCopyToOtherOrderDialog")

    struct Target
    {
        qint64 id = 0;
        bool selected = false;
        // The store's order folder exists in the week.
        bool available = false;
        bool closed = false;
        // Both lookups answered: the target has a row.
        bool described = false;
        QString description;

        bool selectable() const { return available && !closed; }
    };

    static QString settingsPrefix() { return QStringLiteral("zt-campaign-copy-to-other-dialog-"); }
    // The settings' key of the choices of that source store.
    static QString selectedKey(qint64 source)
    {
        return QStringLiteral("selected.") + QString::number(source);
    }

    ZTCampaignCopyToOther(ZTCampaignModel *model, IApplication *application,
                          QList<qint64> sourceFileIds,
                          std::chrono::milliseconds silence = kTalkbackSilenceLimit,
                          QObject *parent = nullptr);
    ~ZTCampaignCopyToOther() override;

    // Once: makes the address, reads the links, loads the settings and looks the targets up
    // (both at once; each answer lands as it comes). Completes when both ended.
    QCoro::Task<> open();

    const QString &address() const { return m_address; }
    qint64 source() const { return m_source; }
    // The source store's name, once looked up.
    const QString &sourceDescription() const { return m_sourceDescription; }
    // In the order of the user's links.
    const QList<Target> &targets() const { return m_targets; }
    // The targets with a row, by description.
    QList<Target> shownTargets() const;
    QList<qint64> chosen() const;
    bool settingsLoaded() const { return m_settings.isLoaded(); }

    bool isBusy() const { return m_busy; }
    bool canApply() const { return !m_busy && !chosen().isEmpty(); }
    int startedJobs() const { return m_started; }
    int endedJobs() const { return m_ended; }
    int percent() const { return m_percent; }
    const QString &message() const { return m_message; }
    const QStringList &finishedMessages() const { return m_finished; }
    // How the last Apply ended badly, if it did.
    ZTCampaignJobError error() const { return m_error; }

    // Only a selectable target can be chosen; nothing changes while busy.
    void setSelected(qint64 target, bool selected);
    // Saves the choices (once loaded) and starts the jobs; nothing while busy or none chosen.
    void apply();
    // The dashboard's tiles count the copied orders: fires their refresh.
    void close();

    // The handlers of the records of the dialog's address (the bus calls them).
    void takeProgress(const CorvaneGenericProgressTalkback &record);
    void takeWarmup(const CorvaneWarmupFileCacheTalkback &record);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> loadSettings();
    QCoro::Task<> lookUp();
    QCoro::Task<> copyTo(qint64 target);
    Target *targetOf(qint64 id);
    void jobEnded();
    void end(ZTTalkbackRunEnd how);

    QPointer<ZTCampaignModel> m_model;
    IApplication *m_application;
    QList<qint64> m_sourceFileIds;
    std::chrono::milliseconds m_silence;
    ZTCookieSettings m_settings;
    QString m_address;
    qint64 m_source = 0;
    QString m_sourceDescription;
    qint64 m_closedDefinition = 0;
    QList<Target> m_targets;
    QSet<qint64> m_restored;
    bool m_opened = false;
    std::unique_ptr<ZTTalkbackRun<CorvaneGenericProgressTalkback>> m_run;
    ZTEventBusSubscription m_warmup;
    bool m_busy = false;
    int m_started = 0;
    int m_ended = 0;
    int m_failed = 0;
    int m_percent = 0;
    QString m_message;
    QStringList m_finished;
    ZTCampaignJobError m_error = ZTCampaignJobError::none;
};

} // namespace zt
