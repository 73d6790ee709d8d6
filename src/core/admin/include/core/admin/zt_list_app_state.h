#pragma once

// moc cannot parse the coroutine and store headers; the class it reads needs none of them.
#ifndef Q_MOC_RUN
#include "core/admin/zt_list_app_filtering.h"
#include "core/admin/zt_list_app_profile.h"
#include "core/lists/list_filter_object.h"
#include "core/mixins/zt_cookie_settings.h"
#include <qcoro/qcorotask.h>
#endif
#include "core/apps/zt_application_info.h"
#include "l10n/shared_text.h"
#include "pkg_core/logging.h"
#include "pkg_core/shared_enums.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class Client;
class CorvaneMetadataDefinition;
class IApplication;
class IFileIo;
class IRecordProviderBase;
class IUuidFactory;
class IWidgetFactory;
class MetadataDefinitionsStore;
class UserGroupsStore;
class UserSettingsStore;
class UsersStore;
class ZTEventBus;
class ZTUserInfoModel;
struct UserInfoModelEvent;

// What a list application reads above itself, handed in once by its screen. Each may be missing
// (a gallery page, a test); a step that needs one that is missing does nothing.
struct ZTListAppServices
{
    QPointer<Client> client;
    QPointer<ZTEventBus> bus;
    IApplication *application = nullptr;
    QPointer<ZTUserInfoModel> userInfo;
    QPointer<MetadataDefinitionsStore> definitions;
    QPointer<UserGroupsStore> userGroups;
    QPointer<UsersStore> users;
    IUuidFactory *uuids = nullptr;
    IFileIo *fileIo = nullptr;
    // Decides which tags take locks over; without it no child takes them.
    const IWidgetFactory *factory = nullptr;
    // The listed records (the user settings application makes its own store and ignores it).
    IRecordProviderBase *records = nullptr;
    // Asks the listed records' store for the customer's records.
    std::function<QCoro::Task<>()> fetchRecords = {};
    // The fields a viewer of that view type leaves out; none without it.
    std::function<QStringList(ViewType)> excludedFields = {};
};

// The options menu's entries, in menu order.
enum class ZTListAppOption { multipleSelect, showInactive };

struct ZTListAppOptionRow
{
    ZTListAppOption option;
    QString label;
    bool value = false;
};

// One administration list without its window: the per-user view settings kept in the settings
// cookie (read once the tab starts, written only after that read), the list filters, the
// selection, the slideout flag, the drawer's gates and, for the user settings, the chosen user
// and the tab's own settings store. Each change the screen shows is signalled by its aspect.
// The records in the stores are never changed here.
class ZTListAppState final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTListApp")

    ZTListAppState(const ZTListAppProfile &profile, ZTApplicationInfo info,
                   ZTListAppServices services, std::unique_ptr<ZTListAppFiltering> filtering,
                   QObject *parent = nullptr);
    ~ZTListAppState() override;

    // The one attach: the fetch the profile asks for, the settings name and load (then
    // ON_CookieSettings), and for the user settings the chosen user. A language change does
    // not call it again.
    QCoro::Task<> start();
    // Empties the filter slots and, for the user settings, disposes the own store.
    void dispose() override;

    const ZTListAppProfile &profile() const { return m_profile; }
    const ZTApplicationInfo &applicationInfo() const { return m_info; }
    const QString &componentId() const { return m_info.componentId; }
    const ZTListAppServices &services() const { return m_services; }
    ZTListAppFiltering &filtering() { return *m_filtering; }
    // The listed records: the services' store, or the user settings' own.
    IRecordProviderBase *records() const;
    // The working customer: the one acted for, else the own (0 while unknown).
    qint64 workingCustomerId() const;
    QString workingCustomerName() const;

    // ---- view settings
    bool multipleSelect() const { return m_multipleSelect; }
    bool showInactive() const { return m_showInactive; }
    ViewType viewType() const { return m_viewType; }
    const QStringList &fields() const { return m_fields; }
    const QList<ListFilterObject> &filters() const { return m_filters; }
    const QString &cookieSettingsName() const { return m_cookie.name(); }
    const ZTCookieSettings &cookieSettings() const { return m_cookie; }
    bool settingsLoaded() const { return m_cookie.isLoaded(); }

    // Applies a loaded settings object in the order showInactive, multipleSelect, viewtype,
    // fields (less the excluded viewer fields), filters; a key it lacks keeps the value.
    void ON_CookieSettings(const JsonObjectV2 &settings);
    // Writes the five keys into the settings object (other keys kept) and stores it, not
    // awaited; nothing before the settings were loaded.
    void doSaveCookieSettings();

    QList<ZTListAppOptionRow> dropdownOptions(const SharedText &texts) const;
    void ON_OptionToggled(ZTListAppOption option);
    void ON_ViewTypeChanged(ViewType viewType);
    void ON_ListFilter(QList<ListFilterObject> rows);
    // The field selection: a change shows at once; applied, it is stored.
    void setFields(QStringList fields);
    void ON_FieldsApplied();
    // Table and tile.
    QList<ViewType> viewTypeChoices() const;
    // The profile's fields not offered, then the excluded viewer fields of the view type.
    QStringList notOfferedFields() const;
    // The filter button shows green while the first row is valid.
    bool listFilterActive() const;
    // The list's made-up definitions of the profile's extra columns, in its order.
    QList<CorvaneMetadataDefinition> extraColumnDefinitions() const;

    // ---- selection and slideout
    const QList<qint64> &selectedRecordIds() const { return m_selected; }
    // The list's report: a copy, taken in a microtask (at once for the customers).
    void ON_SelectionChanged(const QList<qint64> &ids);
    bool slideoutOpen() const { return m_slideoutOpen; }
    void ON_SlideoutOpened(bool open);

    // ---- drawer gates (they shape what is shown; the server decides)
    bool shouldRenderEdit() const;
    bool shouldRenderAdd() const;
    bool shouldRenderDuplicate() const;
    bool shouldRenderMetadata() const;
    bool shouldRenderExport() const;
    // The user and user-group connectors (the metadata definitions).
    bool shouldRenderUsers() const;
    bool shouldRenderUserGroups() const;
    bool shouldRenderDelete() const;

    // ---- the user settings' chosen user
    // The user whose settings are listed: the signed-in user's record, -1 while impersonating
    // until one is chosen; kept across attaches.
    qint64 selectedUserId() const { return m_selectedUserId; }
    bool hasSelectedUser() const { return m_selectedUserId > 0; }
    // Another user: the own store is pointed at it (a refetch) and the list starts again.
    void ON_UserSelect(qint64 userId);
    // The tab's own store (user settings only), else null.
    UserSettingsStore *ownUserSettings() const { return m_ownSettings.get(); }

Q_SIGNALS:
    // Loaded, options, view type, filters (a load: all of them).
    void settingsChanged();
    // The visible fields, changed alone.
    void fieldsChanged();
    void selectionChanged();
    void slideoutChanged();
    // The user settings' chosen user (the list is keyed by it).
    void selectedUserChanged();

private:
    void notify(void (ZTListAppState::*aspect)());
    bool passes(ZTListAppGate gate) const;
    void doFetchRecords();
    QCoro::Task<> doLoadCookieSettings();
    QCoro::Task<> doChooseUser();
    // Points the own store at the working customer and the chosen user (a same pair: nothing).
    void doPointOwnStore();
    // The store goes back to the signed-in user at every model change; the chosen user stays.
    void EB_UserInfoModel(const UserInfoModelEvent &event);
    void doApplySheetFilter();
    void doApplyUserFilter();

    const ZTListAppProfile &m_profile;
    ZTApplicationInfo m_info;
    ZTListAppServices m_services;
    std::unique_ptr<ZTListAppFiltering> m_filtering;
    std::unique_ptr<UserSettingsStore> m_ownSettings;
    ZTCookieSettings m_cookie;

    bool m_multipleSelect = true;
    bool m_showInactive = true;
    ViewType m_viewType = ViewType::table;
    QStringList m_fields;
    QList<ListFilterObject> m_filters;
    QList<qint64> m_selected;
    quint64 m_selectionReports = 0; // the latest report wins its microtask
    bool m_slideoutOpen = false;
    qint64 m_selectedUserId = -1;
    bool m_started = false;
};

} // namespace zt
