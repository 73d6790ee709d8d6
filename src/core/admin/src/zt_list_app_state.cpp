#include "core/admin/zt_list_app_state.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/user_settings_store.h"
#include "core/stores/users_store.h"
#include "pkg_core/enum_names.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/client/client.h"

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_list_app_state {

const QString kShowInactiveKey = u"showInactive"_s;
const QString kMultipleSelectKey = u"multipleSelect"_s;
const QString kViewTypeKey = u"viewtype"_s;
const QString kFieldsKey = u"fields"_s;
const QString kFiltersKey = u"filters"_s;

JsonValue stringListValue(const QStringList &texts)
{
    JsonListPtr list = makeJsonList();
    list->reserve(size_t(texts.size()));
    for (const QString &text : texts)
        list->push_back(JsonValue(text));
    return JsonValue(std::move(list));
}

// The lists offer table and tile; any other stored name, known or not, reads as table.
ViewType offeredViewTypeOf(const QString &name)
{
    const std::optional<ViewType> named = enumFromName<ViewType>(name);
    return named == ViewType::tile ? ViewType::tile : ViewType::table;
}

} // namespace zt_list_app_state

using namespace zt_list_app_state;

ZTListAppState::ZTListAppState(const ZTListAppProfile &profile, ZTApplicationInfo info,
                               ZTListAppServices services,
                               std::unique_ptr<ZTListAppFiltering> filtering, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_profile(profile)
    , m_info(std::move(info))
    , m_services(std::move(services))
    , m_filtering(std::move(filtering))
    , m_fields(profile.defaultFields)
{
    m_cookie.settings().set(kShowInactiveKey, JsonValue(m_showInactive));
    m_cookie.settings().set(kMultipleSelectKey, JsonValue(m_multipleSelect));
    if (m_profile.kind == ZTListAppKind::userSettings)
        doApplyUserFilter();
}

ZTListAppState::~ZTListAppState() = default;

void ZTListAppState::dispose()
{
    if (isDisposed())
        return;
    ZTTracerMixin::trace(logger());
    EventBusExtension::unregisterHandler(this, &ZTListAppState::EB_UserInfoModel);
    m_filtering->clear();
    // Disposed, not destroyed: a list that still holds the store reads an empty one.
    if (m_ownSettings)
        m_ownSettings->dispose();
    ZTChangeNotifier::dispose();
}

void ZTListAppState::notify(void (ZTListAppState::*aspect)())
{
    if (!isDisposed())
        (this->*aspect)();
}

IRecordProviderBase *ZTListAppState::records() const
{
    if (m_profile.kind == ZTListAppKind::userSettings)
        return m_ownSettings.get();
    return m_services.records;
}

qint64 ZTListAppState::workingCustomerId() const
{
    return m_services.userInfo ? m_services.userInfo->customerId().value_or(0) : 0;
}

QString ZTListAppState::workingCustomerName() const
{
    return ZTCookieSettings::workingCustomerName(m_services.userInfo);
}

// ---- start

QCoro::Task<> ZTListAppState::start()
{
    if (m_started)
        co_return;
    m_started = true;
    ZTTracerMixin::trace(logger());
    doFetchRecords();
    m_cookie.setName(ZTCookieSettings::nameFor(m_profile.tag + u'-', m_services.userInfo));
    // Side by side, as both wait for the server.
    QCoro::Task<> user = doChooseUser();
    QCoro::Task<> settings = doLoadCookieSettings();
    co_await std::move(user);
    co_await std::move(settings);
}

void ZTListAppState::doFetchRecords()
{
    if (!m_profile.fetchWhenFewerThanTwo || !m_services.records || !m_services.fetchRecords)
        return;
    const qsizetype held = m_services.records->length();
    const ZTUserInfoModel *user = m_services.userInfo;
    const bool mayFetchOne = !m_profile.fetchOneOnlyForAdminsAndManagers ||
                             (user && (user->isAdministrator() || user->isManager()));
    if (held == 0 || (held == 1 && mayFetchOne))
        detach(m_services.fetchRecords(), "fetching the listed records");
}

QCoro::Task<> ZTListAppState::doLoadCookieSettings()
{
    if (!m_services.application)
        co_return;
    QPointer<ZTListAppState> self(this);
    const JsonObjectV2 settings = co_await m_cookie.load(*m_services.application);
    if (self)
        ON_CookieSettings(settings);
}

QCoro::Task<> ZTListAppState::doChooseUser()
{
    ZTUserInfoModel *user = m_services.userInfo;
    if (m_profile.kind != ZTListAppKind::userSettings || !user)
        co_return;
    if (!m_ownSettings && m_services.client && m_services.bus) {
        m_ownSettings =
            std::make_unique<UserSettingsStore>(*m_services.client, *m_services.bus, *user);
        // Registered after the store's own handler, so it runs after the store went back.
        EventBusExtension::registerHandler(*m_services.bus, this,
                                           &ZTListAppState::EB_UserInfoModel);
    }
    if (user->isNotImpersonating()) {
        ON_UserSelect(user->userId().value_or(-1));
        co_return;
    }
    QPointer<ZTListAppState> self(this);
    QPointer<UsersStore> users = m_services.users;
    if (users && users->length() <= 1)
        co_await users->fetch();
    if (!self || isDisposed() || hasSelectedUser() || !users || users->isEmpty())
        co_return;
    ON_UserSelect(users->find().first()->id.value_or(-1));
}

void ZTListAppState::doPointOwnStore()
{
    if (m_ownSettings && hasSelectedUser() && !isDisposed())
        m_ownSettings->setCustomerUserId(workingCustomerId(), m_selectedUserId);
}

void ZTListAppState::EB_UserInfoModel(const UserInfoModelEvent &)
{
    doPointOwnStore();
}

// ---- settings

void ZTListAppState::ON_CookieSettings(const JsonObjectV2 &settings)
{
    if (isDisposed())
        return;
    ZTTracerMixin::trace(logger());
    m_showInactive = settings.getBoolean(kShowInactiveKey, m_showInactive);
    m_multipleSelect = settings.getBoolean(kMultipleSelectKey, m_multipleSelect);
    if (settings.containsKey(kViewTypeKey))
        m_viewType = offeredViewTypeOf(settings.getString(kViewTypeKey));
    if (settings.containsKey(kFieldsKey))
        m_fields = settings.getStrings(kFieldsKey, m_fields);
    if (m_services.excludedFields) {
        for (const QString &excluded : m_services.excludedFields(m_viewType))
            m_fields.removeAll(excluded);
    }
    if (settings.containsKey(kFiltersKey)) {
        const JsonValue stored = settings.getField(kFiltersKey);
        try {
            QList<ListFilterObject> rows = ListFilterObject::listFromJsonText(
                stored.isString() ? stored.toString() : QString::fromUtf8(writeJson(stored)));
            if (rows.isEmpty()) {
                IUuidFactory &uuids =
                    m_services.uuids ? *m_services.uuids : ZTUuidFactory::instance();
                rows.append(ListFilterObject::defaultRow(uuids));
            }
            m_filters = std::move(rows);
        } catch (const std::exception &error) {
            // The rows shown stay; the next save writes them over the unreadable text.
            logger().log(Level::WARNING, u"the stored filters are unreadable: %1"_s.arg(
                                             QString::fromUtf8(error.what())));
        }
    }
    doApplySheetFilter();
    notify(&ZTListAppState::settingsChanged);
}

void ZTListAppState::doSaveCookieSettings()
{
    if (!m_cookie.isLoaded() || isDisposed())
        return;
    JsonObjectV2 &settings = m_cookie.settings();
    settings.set(kShowInactiveKey, JsonValue(m_showInactive));
    settings.set(kMultipleSelectKey, JsonValue(m_multipleSelect));
    settings.set(kViewTypeKey, JsonValue(enumName(m_viewType)));
    settings.set(kFieldsKey, stringListValue(m_fields));
    settings.set(kFiltersKey, JsonValue(ListFilterObject::listToJsonText(m_filters)));
    if (m_services.application)
        detach(m_cookie.save(*m_services.application), "saving a list's view settings");
}

QList<ZTListAppOptionRow> ZTListAppState::dropdownOptions(const SharedText &texts) const
{
    return {{ZTListAppOption::multipleSelect, texts.fileSystemMultipleSelect(), m_multipleSelect},
            {ZTListAppOption::showInactive, texts.fileSystemShowInactive(), m_showInactive}};
}

void ZTListAppState::ON_OptionToggled(ZTListAppOption option)
{
    ZTTracerMixin::trace(logger());
    bool &value = option == ZTListAppOption::multipleSelect ? m_multipleSelect : m_showInactive;
    value = !value;
    notify(&ZTListAppState::settingsChanged);
    doSaveCookieSettings();
}

void ZTListAppState::ON_ViewTypeChanged(ViewType viewType)
{
    ZTTracerMixin::trace(logger());
    m_viewType = viewType;
    notify(&ZTListAppState::settingsChanged);
    doSaveCookieSettings();
}

void ZTListAppState::ON_ListFilter(QList<ListFilterObject> rows)
{
    ZTTracerMixin::trace(logger());
    m_filters = std::move(rows);
    doApplySheetFilter();
    notify(&ZTListAppState::settingsChanged);
    doSaveCookieSettings();
}

void ZTListAppState::setFields(QStringList fields)
{
    m_fields = std::move(fields);
    notify(&ZTListAppState::fieldsChanged);
}

void ZTListAppState::ON_FieldsApplied()
{
    ZTTracerMixin::trace(logger());
    doSaveCookieSettings();
}

QList<ViewType> ZTListAppState::viewTypeChoices() const
{
    return {ViewType::table, ViewType::tile};
}

QStringList ZTListAppState::notOfferedFields() const
{
    QStringList fields = m_profile.notOffered;
    if (m_services.excludedFields)
        fields += m_services.excludedFields(m_viewType);
    return fields;
}

bool ZTListAppState::listFilterActive() const
{
    return !m_filters.isEmpty() && m_filters.first().isValid();
}

QList<CorvaneMetadataDefinition> ZTListAppState::extraColumnDefinitions() const
{
    QList<CorvaneMetadataDefinition> definitions;
    for (const ZTListAppExtraColumn &column : m_profile.extraColumns) {
        CorvaneMetadataDefinition definition;
        definition.name = column.name;
        definition.inputType = column.inputType;
        definition.valueType = column.valueType;
        definition.label =
            JsonBlob::fromString(getLabelObject(column.labelEn, column.labelNl).toString());
        definitions.append(definition);
    }
    return definitions;
}

void ZTListAppState::doApplySheetFilter()
{
    // Read when the filter runs, which may be after the state went.
    QPointer<ZTListAppState> self(this);
    m_filtering->setRows([self] { return self ? self->m_filters : QList<ListFilterObject>(); });
}

void ZTListAppState::doApplyUserFilter()
{
    QPointer<ZTListAppState> self(this);
    m_filtering->setOwnFilter([self](const IDatabaseObject &record) {
        const auto *setting = dynamic_cast<const CorvaneUserSetting *>(&record);
        return self && setting && setting->userId == self->m_selectedUserId;
    });
}

// ---- selection and slideout

void ZTListAppState::ON_SelectionChanged(const QList<qint64> &ids)
{
    const quint64 report = ++m_selectionReports;
    const QList<qint64> copy(ids.begin(), ids.end());
    const auto apply = [this, report, copy] {
        if (report != m_selectionReports || isDisposed())
            return;
        m_selected = copy;
        notify(&ZTListAppState::selectionChanged);
    };
    if (m_profile.selectionAtOnce) {
        apply();
        return;
    }
    QPointer<ZTListAppState> self(this);
    scheduleMicrotask([self, apply] {
        if (self)
            apply();
    });
}

void ZTListAppState::ON_SlideoutOpened(bool open)
{
    if (open == m_slideoutOpen)
        return;
    m_slideoutOpen = open;
    notify(&ZTListAppState::slideoutChanged);
}

// ---- drawer gates

bool ZTListAppState::passes(ZTListAppGate gate) const
{
    switch (gate) {
    case ZTListAppGate::never:
        return false;
    case ZTListAppGate::always:
        return true;
    case ZTListAppGate::atLeastOne:
        return !m_selected.isEmpty();
    case ZTListAppGate::exactlyOne:
        return m_selected.size() == 1;
    case ZTListAppGate::providerStaff:
        return m_services.userInfo && m_services.userInfo->isOnRootScaffold();
    }
    return false;
}

bool ZTListAppState::shouldRenderEdit() const
{
    return passes(ZTListAppGate::atLeastOne);
}

bool ZTListAppState::shouldRenderAdd() const
{
    return passes(m_profile.addGate) && (!m_profile.addNeedsUser || hasSelectedUser());
}

bool ZTListAppState::shouldRenderDuplicate() const
{
    return passes(ZTListAppGate::exactlyOne) && (!m_profile.duplicateNeedsAdd || shouldRenderAdd());
}

bool ZTListAppState::shouldRenderMetadata() const
{
    return passes(m_profile.metadataGate);
}

bool ZTListAppState::shouldRenderExport() const
{
    return passes(ZTListAppGate::atLeastOne);
}

bool ZTListAppState::shouldRenderUsers() const
{
    return passes(m_profile.usersGate);
}

bool ZTListAppState::shouldRenderUserGroups() const
{
    return passes(m_profile.userGroupsGate);
}

bool ZTListAppState::shouldRenderDelete() const
{
    return m_profile.hasDelete && passes(ZTListAppGate::atLeastOne);
}

// ---- the chosen user

void ZTListAppState::ON_UserSelect(qint64 userId)
{
    ZTTracerMixin::trace(logger());
    if (userId == m_selectedUserId || isDisposed())
        return;
    m_selectedUserId = userId;
    doPointOwnStore();
    // The list of another user starts afresh: the ids chosen in the former one go.
    ++m_selectionReports;
    const bool hadSelection = !m_selected.isEmpty();
    m_selected.clear();
    doApplyUserFilter();
    notify(&ZTListAppState::selectedUserChanged);
    if (hadSelection)
        notify(&ZTListAppState::selectionChanged);
}

} // namespace zt
