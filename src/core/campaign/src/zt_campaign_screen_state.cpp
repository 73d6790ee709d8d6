/*
 * Runs one campaign screen: start() builds the campaign model around four distribution filters,
 * hooks up the folders store and the event bus, and then selects either the pushed value or the
 * default root. The stored view settings load alongside and reach the members through
 * ON_CookieSettings(); user changes go back the same way through doSaveCookieSettings(). Bus
 * events and folder changes are matched against this screen's launch data, talkback address or
 * selection and then passed to the model. Work here suspends, so code after a co_await goes
 * through a QPointer and tests the screen's state again. dispose() undoes the hooks and also runs
 * from the destructor.
 */
#include "core/campaign/zt_campaign_screen_state.h"

#include "core/apps/zt_application_events.h"
#include "core/campaign/zt_campaign_filters.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/events/app_events.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "pkg_core/enum_names.h"
#include "pkg_core/json_value.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/dashboard/dashboard_records.h"
#include "protocol/records/entity_records.h"
#include "protocol/talkbacks/talkbacks.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_campaign_screen_state {

const QString kViewTypeKey = u"viewtype"_s;
const QString kFieldsKey = u"fields"_s;

// Indexes count from 0 but stored keys from 1, so index 0 gives "filter1" and index 3 gives
// "filter4". Changing this would orphan settings already stored.
QString filterKey(int index)
{
    return u"filter%1"_s.arg(index + 1);
}

// Counterpart of the getStrings() call in ON_CookieSettings(): order is kept, and no texts give an
// empty JSON list, not a null.
JsonValue fieldsValue(const QStringList &texts)
{
    JsonListPtr list = makeJsonList();
    list->reserve(size_t(texts.size()));
    for (const QString &text : texts)
        list->push_back(JsonValue(text));
    return JsonValue(std::move(list));
}

// The screen offers table and tile; a stored grid, or any other name, opens as a table.
ViewType shownViewTypeOf(const QString &name)
{
    return enumFromName<ViewType>(name) == ViewType::tile ? ViewType::tile : ViewType::table;
}

// Keeps the first of equal names and their order: a, b, a becomes a, b. The comparison is
// case-sensitive, so "Name" and "name" both stay.
QStringList withoutDoubles(const QStringList &names)
{
    QStringList kept;
    for (const QString &name : names) {
        if (!kept.contains(name))
            kept.append(name);
    }
    return kept;
}

// 0 stands for both no folder and a folder without an id. ON_FoldersStoreChanged() rejects id 0
// first, so an empty level cannot match a change.
qint64 folderIdOf(const RecordPtr<CorvaneFolder> &folder)
{
    return folder && folder->id ? *folder->id : 0;
}

} // namespace zt_campaign_screen_state

using namespace zt_campaign_screen_state;

// Filters and their values exist from construction on, so filterModel() and filterValue() work
// before start(). The model itself is built in start().
ZTCampaignScreenState::ZTCampaignScreenState(ZTCampaignServices services, IApplication *application,
                                             ZTCampaignScreenLaunch launch,
                                             ZTCampaignModelOptions options, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_application(application)
    , m_launch(std::move(launch))
    , m_options(options)
{
    for (int i = 0; i < 4; ++i) {
        m_filterModels[size_t(i)] =
            std::make_unique<ZTCampaignDistributionFilterModel>(filterKey(i));
        m_filterValues[size_t(i)] = std::make_unique<ZTCampaignFilterValue>();
    }
}

ZTCampaignScreenState::~ZTCampaignScreenState()
{
    dispose();
}

// Gives nullptr outside 0 to 3. The pointer is borrowed; this object keeps ownership.
ZTCampaignDistributionFilterModel *ZTCampaignScreenState::filterModel(int index) const
{
    return index >= 0 && index < 4 ? m_filterModels[size_t(index)].get() : nullptr;
}

ZTCampaignFilterValue *ZTCampaignScreenState::filterValue(int index) const
{
    return index >= 0 && index < 4 ? m_filterValues[size_t(index)].get() : nullptr;
}

QCoro::Task<> ZTCampaignScreenState::start()
{
    if (m_started || m_disposed)
        co_return;
    // Set before the first suspension, so a second call made while the first still waits returns
    // at once.
    m_started = true;
    ZTTracerMixin::trace(logger());
    m_busy = std::make_unique<ZTBusyModel>();
    // A copy of the services gets this screen's own busy model, while m_services keeps what the
    // caller passed.
    ZTCampaignServices services = m_services;
    services.busy = m_busy.get();
    ZTCampaignFilters filters;
    // The model receives bare pointers to filters owned here, so they have to stay alive as long
    // as the model uses them.
    for (size_t i = 0; i < 4; ++i) {
        filters.models[i] = m_filterModels[i].get();
        filters.values[i] = m_filterValues[i].get();
    }
    m_model = std::make_unique<ZTCampaignModel>(services, filters, m_options);

    // The listener captures a bare this. The subscription kept in m_folderChanges is reset in
    // dispose(), which ends it before the object goes.
    if (FoldersStore *folders = m_services.folders) {
        m_folderChanges = folders->addChangedListener(
            [this](qint64 id, qint64 parentId) { ON_FoldersStoreChanged(id, parentId); });
    }
    if (ZTEventBus *bus = m_services.bus) {
        // Each handler registered here has its unregisterHandler() call in dispose(); a new one
        // needs both.
        EventBusExtension::registerHandler(*bus, this, &ZTCampaignScreenState::EB_ApplicationPush);
        EventBusExtension::registerHandler(*bus, this,
                                           &ZTCampaignScreenState::EB_ApplicationDeactivated);
        EventBusExtension::registerHandler(*bus, this,
                                           &ZTCampaignScreenState::EB_GenericProgressTalkback);
        EventBusExtension::registerHandler(*bus, this,
                                           &ZTCampaignScreenState::EB_WarmupFileCacheTalkback);
    }
    // The cookie's name depends on the user info and must be set before loadSettings() uses the
    // cookie.
    m_cookie.setName(ZTCookieSettings::nameFor(kSettingsPrefix, m_services.userInfo));
    // The settings arrive in either order with the selection.
    detach(loadSettings(), "loading the campaign screen's view settings");

    QPointer<ZTCampaignScreenState> self(this);
    // A value of blanks counts as none. With a real one doInitCampaignRoot(false) fetches the
    // folders but selects no root, so the push makes the first selection instead of replacing a
    // default one.
    const bool pushed = !m_launch.pushValue.trimmed().isEmpty();
    co_await m_model->doInitCampaignRoot(!pushed);
    if (self && self->isLive() && pushed)
        co_await self->handlePushValue(self->m_launch.pushValue);
}

QCoro::Task<> ZTCampaignScreenState::loadSettings()
{
    if (!m_application)
        co_return;
    // The load may outlast the screen, so both its existence and m_disposed are tested before the
    // settings are applied.
    QPointer<ZTCampaignScreenState> self(this);
    const JsonObjectV2 settings = co_await m_cookie.load(*m_application);
    if (self && !self->m_disposed)
        self->ON_CookieSettings(settings);
}

void ZTCampaignScreenState::dispose()
{
    if (m_disposed)
        return;
    // Set before the teardown, so a repeated call, such as the one from the destructor, does
    // nothing. The model and filters are disposed but not deleted here, so pointers handed out
    // earlier stay valid until destruction.
    m_disposed = true;
    ZTTracerMixin::trace(logger());
    m_folderChanges = {};
    EventBusExtension::unregisterHandler(this, &ZTCampaignScreenState::EB_ApplicationPush);
    EventBusExtension::unregisterHandler(this, &ZTCampaignScreenState::EB_ApplicationDeactivated);
    EventBusExtension::unregisterHandler(this, &ZTCampaignScreenState::EB_GenericProgressTalkback);
    EventBusExtension::unregisterHandler(this, &ZTCampaignScreenState::EB_WarmupFileCacheTalkback);
    if (m_model)
        m_model->dispose();
    for (auto &model : m_filterModels)
        model->dispose();
}

// ---- view settings

void ZTCampaignScreenState::ON_CookieSettings(const JsonObjectV2 &settings)
{
    if (m_disposed)
        return;
    ZTTracerMixin::trace(logger());
    // Without a stored view type the present one stays.
    if (settings.containsKey(kViewTypeKey))
        m_viewType = shownViewTypeOf(settings.getString(kViewTypeKey));
    const ZTCustomerConfiguration *configuration = m_services.configuration;
    const bool field1 =
        configuration && !configuration->metaCampaignDistributionFilterField1().isEmpty();
    const bool field2 =
        configuration && !configuration->metaCampaignDistributionFilterField2().isEmpty();
    for (int i = 0; i < 4; ++i) {
        ZTCampaignFilterValue &value = *m_filterValues[size_t(i)];
        // The list offers two distribution filters, each only with its configured field.
        const bool offered = (i == 0 && field1) || (i == 1 && field2);
        // An offered filter without a stored value keeps its present one; the others are emptied.
        // With field 1 configured and field 2 empty, "filter1" is restored and "filter2" to
        // "filter4" become empty, which the next save then stores.
        value.setValue(offered ? settings.getString(filterKey(i), value.value()) : QString());
    }
    m_fields = withoutDoubles(settings.getStrings(kFieldsKey, m_fields));
    Q_EMIT viewSettingsChanged();
}

void ZTCampaignScreenState::doSaveCookieSettings()
{
    // Before the load ends a save would write the defaults over the stored settings.
    if (!m_cookie.isLoaded() || m_disposed || !m_application)
        return;
    // The loaded object is changed in place, so other keys it holds are left as they were.
    JsonObjectV2 &settings = m_cookie.settings();
    settings.set(kViewTypeKey, JsonValue(enumName(m_viewType)));
    for (int i = 0; i < 4; ++i)
        settings.set(filterKey(i), JsonValue(m_filterValues[size_t(i)]->value()));
    settings.set(kFieldsKey, fieldsValue(m_fields));
    detach(m_cookie.save(*m_application), "saving the campaign screen's view settings");
}

void ZTCampaignScreenState::ON_ViewTypeChanged(ViewType viewType)
{
    ZTTracerMixin::trace(logger());
    m_viewType = viewType;
    // Listeners hear of the change before the save, which runs detached, so the display does not
    // wait for storage.
    Q_EMIT viewSettingsChanged();
    doSaveCookieSettings();
}

// The filter number counts from 1: number 2 reaches index 1. Number 0 becomes index -1 and finds
// no value, and 3 and 4 are refused although their slots exist, since the list offers two filters.
void ZTCampaignScreenState::ON_DistributionFilter(int filter, const QString &value)
{
    ZTCampaignFilterValue *chosen = filterValue(filter - 1);
    if (!chosen || filter > 2)
        return;
    ZTTracerMixin::trace(logger());
    chosen->setValue(value);
    Q_EMIT viewSettingsChanged();
    doSaveCookieSettings();
}

// Changes the fields in memory and tells the listeners, but stores nothing. The save follows in
// ON_FieldsApplied(), so a caller that wants the choice kept has to call both.
void ZTCampaignScreenState::setFields(QStringList fields)
{
    m_fields = withoutDoubles(fields);
    Q_EMIT viewSettingsChanged();
}

void ZTCampaignScreenState::ON_FieldsApplied()
{
    ZTTracerMixin::trace(logger());
    doSaveCookieSettings();
}

void ZTCampaignScreenState::setEmptyListProgress(double progress)
{
    // The exact comparison of doubles works because the talkbacks pass whole percents divided by
    // 100: the same percent gives the same double and no second signal.
    if (progress == m_emptyListProgress)
        return;
    m_emptyListProgress = progress;
    Q_EMIT emptyListProgressChanged();
}

// ---- pushes and talkbacks

QCoro::Task<> ZTCampaignScreenState::handlePushValue(QString value)
{
    // The value is taken by copy because this coroutine can outlive the caller's string, for
    // example when started from an event. The user's role picks the record to read, with uploader
    // tested first; a user with neither role leaves applied false and ends at the default root.
    ZTTracerMixin::trace(logger());
    if (!isLive() || value.trimmed().isEmpty())
        co_return;
    const ZTUserInfoModel *user = m_services.userInfo;
    QPointer<ZTCampaignScreenState> self(this);
    // Separates two kinds of failure. Until it is true, an exception means the value could not be
    // read: it is logged and the default root may follow. Afterwards the exception comes from the
    // model and is thrown on, not logged as an unreadable value.
    bool applied = false;
    try {
        const JsonValue parsed = parseJson(value);
        // Thrown to share the catch below with parse errors, so a list or a plain number is
        // handled like broken JSON.
        if (!parsed.isMap())
            throw std::runtime_error("the pushed value is no JSON map");
        if (user && user->isUploader()) {
            const auto result = CorvaneCampaignUploaderInfoResult::fromJson(parsed);
            applied = true;
            co_await m_model->doPushUploaderOrder(result);
        } else if (user && user->isCampaign()) {
            const auto result = CorvaneCampaignUserOrderInfoResult::fromJson(parsed);
            applied = true;
            co_await m_model->doPushUserOrder(result);
        }
    } catch (const std::exception &error) {
        if (applied)
            throw;
        logger().log(Level::SEVERE,
                     u"an unreadable pushed value: %1"_s.arg(QString::fromUtf8(error.what())));
    }
    // A screen opened with a value it ignores would stay without any selection.
    if (!applied && self && self->isLive() && !self->m_model->campaignRoot())
        co_await self->m_model->doInitCampaignRoot(true);
}

void ZTCampaignScreenState::EB_ApplicationPush(const ZTApplicationPushEvent &event)
{
    // A push for another component is ignored; the launch data says which component this screen
    // belongs to.
    if (!isLive() || event.componentId != m_launch.componentId)
        return;
    logger().log(Level::INFO, u"Pushed data: %1"_s.arg(event.pushValue));
    detach(handlePushValue(event.pushValue), "applying a pushed campaign value");
}

void ZTCampaignScreenState::EB_ApplicationDeactivated(const ZTApplicationDeactivateEvent &event)
{
    // The tag tells this screen's own deactivation from that of other applications on the same
    // bus.
    if (!isLive() || event.info.uniqueTag() != m_launch.uniqueTag || !m_services.bus)
        return;
    m_services.bus->fire(ZTHideCampaignThumbnailPreviewsEvent{});
}

void ZTCampaignScreenState::EB_GenericProgressTalkback(
    const CorvaneGenericProgressTalkback &talkback)
{
    // The address ties a talkback to calls this model made, since others can arrive on the bus.
    // m_model is used right after isLive(), so isLive() must stay false while there is no model.
    if (!isLive() || talkback.talkbackAddress != m_model->genericTalkbackAddress())
        return;
    const int percent = talkback.percentShown();
    ZTTracerMixin::finest(logger(), u"%1%"_s.arg(percent));
    if (m_services.bus)
        m_services.bus->fire(
            PopupProgressEvent{talkback.talkbackAddress, talkback.message, qint64(percent)});
    // The popup takes whole percents, the empty list a fraction: 40 percent becomes 0.4.
    setEmptyListProgress(percent / 100.0);
}

void ZTCampaignScreenState::EB_WarmupFileCacheTalkback(
    const CorvaneWarmupFileCacheTalkback &talkback)
{
    if (!isLive() || talkback.talkbackAddress != m_model->genericTalkbackAddress())
        return;
    // This talkback brings counts, so the percent is worked out here and the popup gets no message
    // text.
    const int percent = progressPercent(talkback.progressCurrent, talkback.progressMaximum);
    ZTTracerMixin::finest(logger(), u"%1%"_s.arg(percent));
    if (m_services.bus)
        m_services.bus->fire(
            PopupProgressEvent{talkback.talkbackAddress, QString(), qint64(percent)});
    setEmptyListProgress(percent / 100.0);
}

// ---- the folders store

void ZTCampaignScreenState::ON_FoldersStoreChanged(qint64 folderId, qint64 parentId)
{
    Q_UNUSED(parentId);
    if (!isLive() || !m_services.folders || folderId == 0)
        return;
    enum class SelectionLevel { root, year, week, order };
    const ZTCampaignModel &model = *m_model;
    std::optional<SelectionLevel> level;
    // Compared from the root downwards; the first match wins. A folder outside the selection
    // leaves level empty and is ignored.
    if (folderId == folderIdOf(model.campaignRoot()))
        level = SelectionLevel::root;
    else if (folderId == folderIdOf(model.yearFolder()))
        level = SelectionLevel::year;
    else if (folderId == folderIdOf(model.weekFolder()))
        level = SelectionLevel::week;
    else if (folderId == folderIdOf(model.userOrderFolder()))
        level = SelectionLevel::order;
    if (!level)
        return;
    ZTTracerMixin::finest(logger(), u"folder %1 of the selection changed"_s.arg(folderId));
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
    // the coroutine's frame, whereas captures would vanish with the temporary lambda at the first
    // suspension.
    detach(
        [](QPointer<ZTCampaignScreenState> self, QPointer<FoldersStore> folders, qint64 id,
           SelectionLevel level) -> QCoro::Task<> {
            // A removed folder comes back as none, which clears its level and those below.
            RecordPtr<CorvaneFolder> folder = folders->findById(id);
            if (!folder)
                folder = co_await folders->fetchById(id);
            if (!self || !self->isLive())
                co_return;
            ZTCampaignModel &model = *self->m_model;
            switch (level) {
            // Each setter clears the levels below it and returns early when the folder is the same
            // as the selected one, so a change that makes no difference does not reload the
            // selection.
            case SelectionLevel::root:
                co_await model.setCampaignRoot(folder);
                break;
            case SelectionLevel::year:
                co_await model.setYearFolder(folder);
                break;
            case SelectionLevel::week:
                // An archived week is not selected again.
                if (!folder || folder->active)
                    co_await model.setWeekFolder(folder);
                break;
            case SelectionLevel::order:
                co_await model.setUserOrderFolder(folder);
                break;
            }
        }(this, m_services.folders, folderId, *level),
        "following a changed folder of the campaign selection");
}

} // namespace zt
