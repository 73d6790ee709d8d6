#pragma once

#include "core/enums/zt_enums.h"
#include "core/file_system/zt_file_system_drawer.h"
#include "core/file_system/zt_file_system_parameters.h"
#include "core/lists/list_filter_object.h"
#include "core/lists/zt_list_filtering_model.h"
#include "core/mixins/zt_cookie_settings.h"
#include "l10n/shared_text.h"
#include "pkg_core/logging.h"
#include "pkg_core/shared_enums.h"
#include "pkg_rate_limit/zt_keyed_debounce.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class Client;
class FilesStore;
class FoldersStore;
class IApplication;
class IUuidFactory;
class MetadataDefinitionsStore;
class UsersStore;
class ZTCustomerConfiguration;
class ZTEventBus;
class ZTUserInfoModel;

// What the Files application reads above itself. Each may be missing (a gallery page, a test);
// a step that needs one that is missing does nothing.
struct ZTFileSystemServices
{
    QPointer<Client> client;
    QPointer<ZTEventBus> bus;
    IApplication *application = nullptr;
    QPointer<ZTUserInfoModel> userInfo;
    QPointer<FoldersStore> folders;
    QPointer<FilesStore> files;
    QPointer<UsersStore> users;
    QPointer<MetadataDefinitionsStore> definitions;
    const ZTCustomerConfiguration *configuration = nullptr;
    IUuidFactory *uuids = nullptr;
    // The fields a viewer of that view type leaves out; none without it.
    std::function<QStringList(ViewType)> excludedFields = {};
};

struct ZTFileSystemStateOptions
{
    // The quiet time after the last splitter move before the weight is stored.
    std::chrono::milliseconds splitterSaveDelay{300};
};

// The options menu's entries, in menu order.
enum class ZTFileSystemOption { multipleSelect, showInactive, settingsPerRootFolder };

struct ZTFileSystemOptionRow
{
    ZTFileSystemOption option;
    QString label;
    bool value = false;
};

// The Files application without its window: which folder each pane lists, the selections, the
// focus, the busy flag, the role flags, the per-root-folder view settings kept in the user's
// settings cookie, the four filter slots of the file list and the shop DNA region. The screen
// draws what it holds and calls its handlers; each change the screen shows is signalled (at
// once) by its aspect, so that each pane redraws only what it shows.
//
// Navigations are numbered: a navigation that a later one overtook while it waited for the
// server sets nothing, so the ids, busy and the settings always belong to the latest.
class ZTFileSystemState final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")
    using Options = ZTFileSystemStateOptions;

    static constexpr double kDefaultSplitterWeight = 0.3;
    static constexpr double kSplitterLimitLow = 0.1;
    static constexpr double kSplitterLimitHigh = 0.9;
    static inline const QString kCookiePrefix = QStringLiteral("zt-file-system-app-");
    static inline const QString kUsersColumn = QStringLiteral("dna-linked-users-icon");

    ZTFileSystemState(ZTFileSystemAppParameters payload, ZTFileSystemServices services,
                      Options options = {}, QObject *parent = nullptr);
    ~ZTFileSystemState() override;

    // The one-time start: the user's region, the first navigation (then the fixed folder) and
    // the settings, side by side. Completes when all three have.
    QCoro::Task<> start();
    // Ends a pending splitter save and the filter slots; later answers change fields only.
    void dispose() override;

    // ---- navigation
    // The one way to change the listed folders; fn runs after the ids are set, before the lists
    // are loaded.
    QCoro::Task<> doUpdateFolders(std::optional<qint64> filesFolderId,
                                  std::optional<qint64> foldersParentId,
                                  std::function<void()> fn = {});
    QCoro::Task<> ON_ParentNavigatorClick(qint64 folderId);
    QCoro::Task<> ON_ChildFolderClick(qint64 folderId);
    QCoro::Task<> ON_FolderSelectionChanged(QList<qint64> ids);
    QCoro::Task<> ON_FolderPathClick(qint64 folderId);
    void ON_FileSelectionChanged(const QList<qint64> &ids);
    void doUpdateFocus(FileSystemFocusMode mode);

    const ZTFileSystemAppParameters &payload() const { return m_payload; }
    const ZTFileSystemServices &services() const { return m_services; }
    bool readOnly() const { return m_readOnly; }
    bool fixedFolder() const { return m_fixedFolder; }
    FileSystemFocusMode focus() const { return m_focus; }
    std::optional<qint64> filesFolderId() const { return m_filesFolderId; }
    std::optional<qint64> foldersParentId() const { return m_foldersParentId; }
    const QList<qint64> &selectedFolderIds() const { return m_selectedFolderIds; }
    const QList<qint64> &selectedFileIds() const { return m_selectedFileIds; }
    const QList<qint64> &selectedRecordIds() const
    {
        return m_focus == FileSystemFocusMode::folders ? m_selectedFolderIds : m_selectedFileIds;
    }
    bool busy() const { return m_busy; }
    const QString &rootFolder() const { return m_rootFolder; }
    bool isDnaRootFolder() const { return m_isDnaRootFolder; }
    // How many navigations were started; the latest is the one that counts.
    quint64 navigations() const { return m_navigation; }
    // The drawer's entry table, handlers and role caches, for the life of this state.
    ZTFileSystemDrawer &drawer() { return m_drawer; }

    // The approval-lock rules, read from the folders store at every use.
    bool isLockedByApproval() const;
    bool isNotLockedByApproval() const { return !isLockedByApproval(); }
    bool isLockedByApprovalAndNotTheOriginator() const;
    bool isNotLockedByApprovalAndNotTheOriginator() const
    {
        return !isLockedByApprovalAndNotTheOriginator();
    }

    // ---- view settings
    bool multipleSelect() const { return m_multipleSelect; }
    bool showInactive() const { return m_showInactive; }
    bool settingsPerRootFolder() const { return m_settingsPerRootFolder; }
    ViewType viewType() const { return m_viewType; }
    const QStringList &fields() const { return m_fields; }
    const QList<ListFilterObject> &filters() const { return m_filters; }
    double splitterWeight() const { return m_splitterWeight; }
    const QString &cookieSettingsName() const { return m_cookieSettingsName; }
    const ZTCookieSettings &cookieSettings() const { return m_cookie; }
    bool settingsLoaded() const { return m_cookie.isLoaded(); }

    // The key prefix of the list settings: none when they are shared, else the root folder's
    // name (or the listed folder's, or its id) with "_", in lower case.
    QString cookieSettingsPrefix() const;
    // Writes the current values as the defaults, loads the cookie and applies it.
    QCoro::Task<> doLoadCookieSettings();
    // Applies a settings object; every key it lacks keeps the current value.
    void ON_CookieSettings(const JsonObjectV2 &settings);
    // Writes the current values under the prefix and stores the cookie once `after` has
    // completed (not awaited); nothing before the settings were loaded once, or while a load
    // runs.
    void doSaveCookieSettings(ZTCompletion after = ZTCompletion::completed());

    // The options menu for the language; an entry is left out where it does not apply.
    QList<ZTFileSystemOptionRow> dropdownOptions(const SharedText &texts) const;
    void ON_OptionToggled(ZTFileSystemOption option);
    // A new splitter position; stored once the splitter has been still for the save delay.
    void ON_SplitterChanged(const QList<double> &weights);
    bool splitterSavePending() const;
    void ON_ViewTypeChanged(ViewType viewType);
    void ON_ListFilter(QList<ListFilterObject> rows);
    // The field selection: a change shows at once; applied, it is stored.
    void setFields(QStringList fields);
    void ON_FieldsApplied(QStringList fields);
    // The view types the file list offers: the shop view only under the shop folder and to
    // administrators and developers.
    QList<ViewType> viewTypeChoices() const;
    // What the file toolbar shows of the state, in the language: an equal shape keeps the bar.
    // The region field counts by its root folder only; its value is the field's own.
    QStringList fileToolbarShape(bool region, const SharedText &texts) const;

    // ---- the lists' filters
    ZTListFilteringModel<CorvaneFile> &fileFiltering() { return *m_fileFiltering; }
    ZTListFilteringModel<CorvaneFolder> &folderFiltering() { return *m_folderFiltering; }
    // Inactive folders are listed for root users only, whatever the options menu says.
    bool showsInactiveFolders() const;
    // The list filter button shows green while the first row is complete.
    bool listFilterActive() const;

    // ---- the content viewer
    // The file whose content the viewer of that name opens: the file when its physical file
    // exists, else the file it belongs to (followed once per file: a chain that comes back
    // ends), asked under the first file's name. None after "Physical file '<name>' does not
    // exist" or a reported failure; none, and nothing said, for a name of no viewer kind.
    QCoro::Task<std::optional<qint64>> doResolveContentFile(qint64 fileId, QString name);

    // A record's definition list with "active", "name" and "sortKey" appended where the
    // customer defines them and the list lacks them, for the record viewers; the caller works
    // on a copy of the stored record.
    QList<qint64> withSystemFieldDefinitions(const std::optional<QList<qint64>> &ids) const;

    // ---- shop DNA
    // "--" and "n_v_t" mean no region.
    static QString normalizedDnaRegio(const QString &value);
    // The region a pick in the region field sets: no value is no region.
    static QString pickedDnaRegio(const std::optional<QString> &value);
    const QString &dnaRegio() const { return m_dnaRegio; }
    bool fixedRegio() const { return m_fixedRegio; }
    // The region definition (the configuration's region field), when the customer has it.
    RecordPtr<CorvaneMetadataDefinition> dnaRegioDefinition() const;
    // Whether the file toolbar shows a region selector now; also brings the region slot in
    // line with the folder shown.
    bool doUpdateDnaRegioSelector();
    // The selector's new value; none clears the region.
    void ON_DnaRegioChanged(const std::optional<QString> &value);
    // The users column of the DNA list, decided at the first asking in the DNA root folder
    // and kept for the life of the state.
    bool shouldRenderUsersColumnInShopDnaList();
    // The signed-in user's effective customer, 0 without one.
    qint64 customerId() const;
    // The file list's columns: the fields, and the users column where it applies.
    QStringList fileRecordListFields() const;
    // The made-up definition of the users column, or none.
    QList<CorvaneMetadataDefinition> fileRecordListFakeMetadataDefinitions();
    // The file list's excluded columns.
    QStringList fileRecordListExcludedFields() const;

Q_SIGNALS:
    // The folder pane's parent folder.
    void foldersChanged();
    // The file pane's folder.
    void filesFolderChanged();
    // The root folder's name or whether it is the shop DNA root (the file list's columns and
    // toolbar follow it).
    void rootFolderChanged();
    // Either selection.
    void selectionChanged();
    void focusChanged();
    void busyChanged();
    // The view settings: loaded, options, view type, filters (a load: all of them).
    void settingsChanged();
    // The file list's fields, changed alone.
    void fieldsChanged();
    // The shop DNA region, changed alone (the region filter follows it in the state).
    void regionChanged();

private:
    QCoro::Task<> doFetchFolders();
    QCoro::Task<> doFetchFiles();
    QCoro::Task<> doApplyFixedFolder();
    void doInitRegion();
    void doInitFixedRegion();
    void writeSettings(JsonObjectV2 &settings, const QString &prefix) const;
    void doInitDnaRegioListFilter();
    void doClearDnaRegioListFilter();
    void doApplySheetFilter();
    void doSaveSplitterWeight();
    QString regionOf(const IDatabaseObject &record) const;
    QString dnaRegioField() const;
    void notify(void (ZTFileSystemState::*aspect)());

    ZTFileSystemAppParameters m_payload;
    ZTFileSystemServices m_services;
    Options m_options;
    std::shared_ptr<ZTListFilteringModel<CorvaneFile>> m_fileFiltering;
    std::shared_ptr<ZTListFilteringModel<CorvaneFolder>> m_folderFiltering;
    ZTCookieSettings m_cookie;
    ZTKeyedDebounce m_splitterSave;

    bool m_readOnly = false;
    bool m_fixedFolder = false;
    FileSystemFocusMode m_focus = FileSystemFocusMode::folders;
    std::optional<qint64> m_filesFolderId;
    std::optional<qint64> m_foldersParentId;
    QList<qint64> m_selectedFolderIds;
    QList<qint64> m_selectedFileIds;
    bool m_busy = false;
    QString m_rootFolder;
    bool m_isDnaRootFolder = false;
    quint64 m_navigation = 0;
    bool m_started = false;

    bool m_multipleSelect = true;
    bool m_showInactive = false;
    bool m_settingsPerRootFolder = true;
    ViewType m_viewType = ViewType::table;
    QStringList m_fields;
    QList<ListFilterObject> m_filters;
    double m_splitterWeight = kDefaultSplitterWeight;
    QString m_cookieSettingsName;
    bool m_settingsApplied = false;

    QString m_dnaRegio;
    bool m_fixedRegio = false;
    std::optional<bool> m_usersColumn;
    ZTFileSystemDrawer m_drawer;
};

} // namespace zt
