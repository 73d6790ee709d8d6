#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif
#include "core/campaign/zt_campaign_services.h"
#include "core/mixins/zt_cookie_settings.h"
#include "pkg_core/logging.h"
#include "pkg_core/shared_enums.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace zt {

class CorvaneGenericProgressTalkback;
class CorvaneWarmupFileCacheTalkback;
class IApplication;
class ZTBusyModel;
class ZTCampaignDistributionFilterModel;
class ZTCampaignFilterValue;
class ZTCampaignModel;
struct ZTApplicationDeactivateEvent;
struct ZTApplicationPushEvent;

// Every open item preview of a campaign list closes but the sender, a preview that opens; the
// screen's has none.
struct ZTHideCampaignThumbnailPreviewsEvent
{
    const void *sender = nullptr;
};

// Who the screen is: its launch's component id and unique tag, and the value it was pushed.
struct ZTCampaignScreenLaunch
{
    QString componentId;
    QString uniqueTag;
    QString pushValue;
};

// The campaign screen without a window: it owns the campaign model, its busy model and the four
// distribution filters for the screen's life; loads and saves the view settings; follows pushes,
// the model's talkbacks and the folders store. The screen draws what it holds and hands the
// user's choices back.
class ZTCampaignScreenState final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignApp")

    static inline const QString kSettingsPrefix = QStringLiteral("zt-campaign-app-");

    // The model's services but the busy model, which the state makes; the application object
    // keeps the view settings.
    ZTCampaignScreenState(ZTCampaignServices services, IApplication *application,
                          ZTCampaignScreenLaunch launch, ZTCampaignModelOptions options = {},
                          QObject *parent = nullptr);
    ~ZTCampaignScreenState() override;

    // Once: the root search (then the pushed value), the handlers on the bus, the settings
    // load. Ends when the root search and the push have been applied.
    QCoro::Task<> start();
    void dispose();

    ZTCampaignModel *model() const { return m_model.get(); }
    ZTBusyModel *busy() const { return m_busy.get(); }
    ZTCampaignDistributionFilterModel *filterModel(int index) const;
    ZTCampaignFilterValue *filterValue(int index) const;
    const ZTCampaignScreenLaunch &launch() const { return m_launch; }

    // ---- the view settings
    ViewType viewType() const { return m_viewType; }
    const QStringList &fields() const { return m_fields; }
    bool settingsLoaded() const { return m_cookie.isLoaded(); }
    const QString &settingsName() const { return m_cookie.name(); }
    void ON_CookieSettings(const JsonObjectV2 &settings);
    void ON_ViewTypeChanged(ViewType viewType);
    // Filter 1 or 2 chose a value ("" for everything).
    void ON_DistributionFilter(int filter, const QString &value);
    // The field selection changed (each change, and the cancel's own list); not saved.
    void setFields(QStringList fields);
    // The field selection was applied: saved.
    void ON_FieldsApplied();

    // The empty list's progress, 0 to 1.
    double emptyListProgress() const { return m_emptyListProgress; }

    // ---- handlers, public for tests
    QCoro::Task<> handlePushValue(QString value);
    void EB_ApplicationPush(const ZTApplicationPushEvent &event);
    void EB_ApplicationDeactivated(const ZTApplicationDeactivateEvent &event);
    void EB_GenericProgressTalkback(const CorvaneGenericProgressTalkback &talkback);
    void EB_WarmupFileCacheTalkback(const CorvaneWarmupFileCacheTalkback &talkback);
    void ON_FoldersStoreChanged(qint64 folderId, qint64 parentId);

Q_SIGNALS:
    // The view type, a filter value or the field list changed.
    void viewSettingsChanged();
    void emptyListProgressChanged();

private:
    QCoro::Task<> loadSettings();
    void doSaveCookieSettings();
    void setEmptyListProgress(double progress);
    bool isLive() const { return !m_disposed && m_model; }

    ZTCampaignServices m_services;
    IApplication *m_application = nullptr;
    ZTCampaignScreenLaunch m_launch;
    ZTCampaignModelOptions m_options;
    std::unique_ptr<ZTBusyModel> m_busy;
    std::array<std::unique_ptr<ZTCampaignDistributionFilterModel>, 4> m_filterModels;
    std::array<std::unique_ptr<ZTCampaignFilterValue>, 4> m_filterValues;
    std::unique_ptr<ZTCampaignModel> m_model;
    ZTCookieSettings m_cookie;
    ViewType m_viewType = ViewType::table;
    QStringList m_fields{QStringLiteral("name")};
    double m_emptyListProgress = 0;
    bool m_started = false;
    bool m_disposed = false;
    ZTSubscription m_folderChanges;
};

} // namespace zt
