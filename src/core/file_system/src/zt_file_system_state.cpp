/*
 * Holds the state of a folder and file browser: which folders are listed, whose files show, what
 * is selected, and the view settings kept in a cookie. Clicks on folders end in doUpdateFolders,
 * which fetches, moves the state in one step, emits the change signals and then loads the settings
 * again. Each navigation takes a number from m_navigation, and work that finds a later number
 * gives up. Setting changes update a member, signal it and go through doSaveCookieSettings. File
 * rows pass through replaceable filters that hold copies of their inputs, so a filter must be set
 * again when its input changes.
 */
#include "core/file_system/zt_file_system_state.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/configuration/zt_bilingual_labels.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/users_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/enum_names.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/client/client.h"

#include <QScopeGuard>
#include <QSet>
#include <QUuid>

#include <cmath>

namespace zt {

namespace {

const QString kShowInactiveKey = QStringLiteral("showInactive");
const QString kMultipleSelectKey = QStringLiteral("multipleSelect");
const QString kViewTypeKey = QStringLiteral("viewType");
const QString kFieldsKey = QStringLiteral("fields");
const QString kFiltersKey = QStringLiteral("filters");
const QString kDnaRegioKey = QStringLiteral("dnaRegio");
const QString kSplitterWeightKey = QStringLiteral("splitterWeight");
const QString kPerRootFolderKey = QStringLiteral("settingsPerRootFolder");
const QString kNameField = QStringLiteral("name");

// Folds zero and negative ids into "no folder", so later code has a single form for the top level.
// For example 12 stays 12, while 0 and -3 both become nullopt.
std::optional<qint64> asRecordId(std::optional<qint64> id)
{
    return id && *id > 0 ? id : std::nullopt;
}

JsonValue stringList(const QStringList &texts)
{
    JsonListPtr list = makeJsonList();
    for (const QString &text : texts)
        list->push_back(JsonValue(text));
    return JsonValue(std::move(list));
}

// Stores the filter rows as one JSON text instead of a nested list; filtersOf reads this text
// back.
QString filtersText(const QList<ListFilterObject> &filters)
{
    JsonListPtr list = makeJsonList();
    for (const ListFilterObject &filter : filters)
        list->push_back(filter.toJson());
    return QString::fromUtf8(writeJson(JsonValue(std::move(list))));
}

// The rows of a stored list; none when the text is no JSON list (the current rows stay).
std::optional<QList<ListFilterObject>> filtersOf(const JsonValue &stored)
{
    // Both forms are accepted: a JSON text, as filtersText writes it, or a value that is a list
    // already.
    JsonValue list = stored;
    if (stored.isString()) {
        try {
            list = parseJson(stored.toString());
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }
    const JsonList *items = list.listIf();
    if (!items)
        return std::nullopt;
    QList<ListFilterObject> rows;
    // Entries that are not maps are skipped one by one, so one odd entry does not cost the other
    // rows. A list left without rows is still a result and differs from nullopt: ON_CookieSettings
    // turns it into a blank row.
    for (const JsonValue &item : *items) {
        if (item.isMapLike())
            rows.append(ListFilterObject::fromMap(item));
    }
    return rows;
}

} // namespace

ZTFileSystemState::ZTFileSystemState(ZTFileSystemAppParameters payload,
                                     ZTFileSystemServices services, Options options,
                                     QObject *parent)
    : ZTChangeNotifier(parent)
    , m_payload(std::move(payload))
    , m_services(std::move(services))
    , m_options(options)
    , m_fileFiltering(std::make_shared<ZTListFilteringModel<CorvaneFile>>())
    , m_folderFiltering(std::make_shared<ZTListFilteringModel<CorvaneFolder>>())
{
    m_readOnly = m_payload.readOnly();
    // A read-only view starts with single selection; a stored setting can change this later in
    // ON_CookieSettings.
    m_multipleSelect = !m_readOnly;
    m_viewType = fileSystemViewTypeOf(m_payload.viewtype());
    // The name field leads and the payload's own fields follow. Duplicates are not removed here
    // but when the settings are applied.
    m_fields = QStringList{kNameField} + m_payload.fields();
    m_fixedFolder = !m_payload.path().isEmpty();
    const QList<qint64> recordIds = m_payload.recordIds();
    if (!recordIds.isEmpty()) {
        // With record ids in the payload, the list is limited to those files. The set is captured
        // by value, so the filter does not depend on the payload or on this object. Without ids no
        // such filter is set, which means no limit rather than an empty list.
        const QSet<qint64> kept(recordIds.begin(), recordIds.end());
        m_fileFiltering->setListFilterImpl4([kept](const QList<RecordPtr<CorvaneFile>> &records) {
            QList<RecordPtr<CorvaneFile>> passed;
            for (const RecordPtr<CorvaneFile> &record : records) {
                if (kept.contains(record->id.value_or(0)))
                    passed.append(record);
            }
            return passed;
        });
    }
    // Writes the starting values under the plain keys, without a folder prefix, since no root
    // folder is known yet.
    writeSettings(m_cookie.settings(), QString());
}

ZTFileSystemState::~ZTFileSystemState() = default;

// Cancels the delayed splitter save first, so its callback cannot run on a disposed state; a
// weight still waiting then is not stored. Both filter models are disposed before the base class.
void ZTFileSystemState::dispose()
{
    ZTTracerMixin::trace(logger());
    m_splitterSave.cancelAll();
    m_fileFiltering->dispose();
    m_folderFiltering->dispose();
    ZTChangeNotifier::dispose();
}

// Takes the signal as a member pointer so that one place can hold back signals after dispose().
// Coroutines here may resume late, and they can call this without checking for disposal
// themselves.
void ZTFileSystemState::notify(void (ZTFileSystemState::*aspect)())
{
    if (!isDisposed())
        (this->*aspect)();
}

qint64 ZTFileSystemState::customerId() const
{
    return m_services.userInfo ? m_services.userInfo->customerId().value_or(0) : 0;
}

// ---- start

QCoro::Task<> ZTFileSystemState::start()
{
    // The flag is set before the first co_await, so a second call made while the first still waits
    // returns at once.
    if (m_started)
        co_return;
    m_started = true;
    ZTTracerMixin::trace(logger());
    QPointer<ZTFileSystemState> self(this);
    // The user's own region is a starting value only. It must come before doInitFixedRegion, which
    // may overwrite it and lock it.
    doInitRegion();
    // The cookie needs its name before doLoadCookieSettings, started further down, loads it.
    m_cookieSettingsName = ZTCookieSettings::nameFor(kCookiePrefix, m_services.userInfo);
    m_cookie.setName(m_cookieSettingsName);
    // The fixed region is known before the settings apply, so a stored one never replaces it.
    doInitFixedRegion();
    // Both start now; the first waits for the folders, the second for the cookie.
    QCoro::Task<> navigation = doApplyFixedFolder();
    QCoro::Task<> settings = doLoadCookieSettings();
    co_await std::move(navigation);
    co_await std::move(settings);
}

void ZTFileSystemState::doInitRegion()
{
    const ZTUserInfoModel *users = m_services.userInfo;
    RecordPtr<CorvaneUser> own;
    if (users && m_services.users)
        own = m_services.users->findById(users->userId());
    m_dnaRegio = own ? normalizedDnaRegio(regionOf(*own)) : QString();
}

void ZTFileSystemState::doInitFixedRegion()
{
    // The region becomes fixed only if all of this holds: the user is not impersonating, the
    // region definition exists, the user's record carries that definition, and its normalized
    // value is not empty. Otherwise m_fixedRegio is left alone and the region stays open to the
    // cookie and to ON_DnaRegioChanged.
    const ZTUserInfoModel *users = m_services.userInfo;
    if (!users || !users->isNotImpersonating())
        return;
    const RecordPtr<CorvaneMetadataDefinition> definition = dnaRegioDefinition();
    if (!definition)
        return;
    RecordPtr<CorvaneUser> own =
        m_services.users ? m_services.users->findById(users->userId()) : nullptr;
    // Falls back to the record held by the user info when the users store does not have the user.
    if (!own)
        own = users->user();
    if (!own || !own->hasMetadataDefinitionId(*definition))
        return;
    const QString region = normalizedDnaRegio(regionOf(*own));
    if (region.isEmpty())
        return;
    m_fixedRegio = true;
    m_dnaRegio = region;
}

QCoro::Task<> ZTFileSystemState::doApplyFixedFolder()
{
    QPointer<ZTFileSystemState> self(this);
    // The top level is opened first because the fixed folder is looked up by name in the folders
    // store, which this navigation fills. Without a fixed path the work ends here.
    co_await doUpdateFolders(std::nullopt, std::nullopt);
    if (!self || !m_fixedFolder)
        co_return;
    const QPointer<FoldersStore> folders = m_services.folders;
    RecordPtr<CorvaneFolder> folder = folders ? folders->findByName(m_payload.path()) : nullptr;
    if ((!folder || !folder->id) && folders) {
        // The top level's answer is dropped when the store changed scope meanwhile (the
        // sign-in's last steps): ask once more before the folder counts as missing.
        co_await folders->fetch(std::nullopt);
        if (!self)
            co_return;
        folder = folders ? folders->findByName(m_payload.path()) : nullptr;
    }
    // When the folder is not found after the second try, the view stays at the top level that the
    // first navigation opened.
    if (!folder || !folder->id) {
        co_await doFetchFiles();
        co_return;
    }
    const qint64 id = *folder->id;
    // Opens the files of the fixed folder but keeps the folder list at its present parent, so the
    // folder appears selected among its siblings. The selection goes into the callback because
    // doUpdateFolders clears both selections on its way; the callback runs only after it has
    // checked that this object still lives.
    co_await doUpdateFolders(id, m_foldersParentId, [this, id] {
        m_selectedFolderIds.append(id);
        m_focus = FileSystemFocusMode::files;
    });
}

// ---- navigation

QCoro::Task<> ZTFileSystemState::doUpdateFolders(std::optional<qint64> filesFolderId,
                                                 std::optional<qint64> foldersParentId,
                                                 std::function<void()> fn)
{
    // Moves the view to the files of filesFolderId and the folders below foldersParentId; nullopt
    // stands for no files folder and for the top level. The visible position stays unchanged until
    // the fetches are through, then all members change together and fn adds the caller's
    // selection. Only the newest call gets that far.
    ZTTracerMixin::trace(logger());
    QPointer<ZTFileSystemState> self(this);
    // Drawn before any wait, so the order of the calls decides which navigation wins, not the
    // order of the answers. If call 5 is waiting when call 6 starts, 5 finds 6 in m_navigation and
    // leaves the position alone.
    const quint64 number = ++m_navigation;
    filesFolderId = asRecordId(filesFolderId);
    foldersParentId = asRecordId(foldersParentId);
    const QPointer<FoldersStore> folders = m_services.folders;
    const QPointer<FilesStore> files = m_services.files;
    // The file ids are the longest wait: they are asked before anything is redrawn and beside
    // the folders, so the request leaves in this turn.
    std::optional<QCoro::Task<CallResult<QList<qint64>>>> fileIds;
    if (files && filesFolderId)
        fileIds.emplace(files->findIdsByParentId(*filesFolderId));
    // The settings of the root folder being left go under its prefix, taken now and stored
    // once the new folder's first rows are in (or the navigation has ended), so that the
    // exchange stays out of their way.
    ZTCompletion firstRows;
    // Completes on every way out, early returns included. Otherwise the settings save that was
    // handed firstRows could wait forever after an overtaken navigation.
    const auto settingsGo = qScopeGuard([firstRows]() mutable { firstRows.complete(); });
    // Must run before m_rootFolder and m_filesFolderId change, since the key prefix is built from
    // them. Later, the old folder's settings would be stored under the new folder's prefix.
    doSaveCookieSettings(firstRows);
    m_selectedFolderIds.clear();
    m_selectedFileIds.clear();
    // Busy is signalled while the old rows are still in place; the selection is already empty, as
    // its ids belong to the folder being left.
    m_busy = true;
    notify(&ZTFileSystemState::selectionChanged);
    notify(&ZTFileSystemState::busyChanged);

    // A folder that is listed already costs no request. The files folder is checked after this
    // wait, so if both ids are equal, as after a breadcrumb click, the first fetch can serve both.
    if (folders && !folders->isListed(foldersParentId))
        co_await folders->fetch(foldersParentId);
    if (!self)
        co_return;
    if (folders && !folders->isListed(filesFolderId))
        co_await folders->fetch(filesFolderId);
    if (!self)
        co_return;

    // The folder shows once its first chunk is stored; the rest streams in behind, until a
    // later navigation no longer wants it.
    bool idsFailed = false;
    if (fileIds) {
        const CallResult<QList<qint64>> listed = co_await std::move(*fileIds);
        if (!self)
            co_return;
        // A failed id query does not stop the navigation: the folder still opens and the error
        // goes to the bus. The flag only keeps the later doFetchFiles from running.
        if (listed.isFailed()) {
            idsFailed = true;
            if (m_services.bus)
                ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *listed.failure());
        } else if (files) {
            ZTCompletion firstChunk;
            // The task is detached because only the first chunk is awaited here. Its wanted
            // callback ends the streaming once this object is gone or a later navigation has
            // raised m_navigation.
            detach(files->fetchListed(
                       listed.valueOr({}),
                       {.firstChunk = firstChunk,
                        .wanted = [self, number] { return self && number == self->m_navigation; }}),
                   "fetching the files of a folder");
            co_await firstChunk;
            if (!self)
                co_return;
        }
    }

    QString rootName;
    bool isDna = false;
    if (folders) {
        // The root is looked up from the files folder. With no files folder the id is 0, and isDna
        // then stays false.
        const RecordPtr<CorvaneFolder> root =
            co_await folders->findRootForId(filesFolderId.value_or(0));
        if (!self)
            co_return;
        if (root) {
            rootName = root->name;
            // True only when the files folder is itself the root and is named DNA in any letter
            // case. A subfolder of DNA has a different id than its root, so it does not count.
            isDna = filesFolderId && root->id == filesFolderId &&
                    root->name.compare(u"DNA", Qt::CaseInsensitive) == 0;
        }
    }
    // The overtaken call leaves m_busy set, because the later navigation set it as well and clears
    // it when it lands.
    if (number != m_navigation) {
        logger().log(Level::FINE,
                     QStringLiteral("navigation %1 overtaken by %2").arg(number).arg(m_navigation));
        co_return;
    }
    // The differences are taken before the members are overwritten, and the old focus is kept
    // because fn may change it. The signals follow after fn, so a listener sees position,
    // selection and focus that belong together.
    const bool newRoot = m_rootFolder != rootName || m_isDnaRootFolder != isDna;
    const bool newParent = m_foldersParentId != foldersParentId;
    const bool newFilesFolder = m_filesFolderId != filesFolderId;
    const FileSystemFocusMode focus = m_focus;
    m_rootFolder = rootName;
    m_isDnaRootFolder = isDna;
    m_busy = false;
    m_foldersParentId = foldersParentId;
    m_filesFolderId = filesFolderId;
    if (fn)
        fn();
    if (newRoot)
        notify(&ZTFileSystemState::rootFolderChanged);
    if (newParent)
        notify(&ZTFileSystemState::foldersChanged);
    if (newFilesFolder)
        notify(&ZTFileSystemState::filesFolderChanged);
    if (focus != m_focus)
        notify(&ZTFileSystemState::focusChanged);
    notify(&ZTFileSystemState::selectionChanged);
    notify(&ZTFileSystemState::busyChanged);
    // After the paint that shows them.
    scheduleAfterPaint(this, [firstRows]() mutable { firstRows.complete(); });

    // The follow-up steps run with the new position in place, since they read m_foldersParentId,
    // m_filesFolderId and m_isDnaRootFolder. The number is checked after each wait, so a later
    // navigation is not disturbed by this one's remaining steps.
    co_await doFetchFolders();
    if (!self || number != m_navigation)
        co_return;
    // After a failed id query the folder stays as it is: nothing is fetched for it.
    if (!idsFailed)
        co_await doFetchFiles();
    if (!self || number != m_navigation)
        co_return;
    // The settings come last because their prefix depends on the root folder that has just been
    // set.
    co_await doLoadCookieSettings();
}

QCoro::Task<> ZTFileSystemState::doFetchFolders()
{
    QPointer<ZTFileSystemState> self(this);
    const QPointer<FoldersStore> folders = m_services.folders;
    // Asks only if the parent's folders are still not listed after the fetch in doUpdateFolders.
    if (folders && !folders->isListed(m_foldersParentId))
        co_await folders->fetch(m_foldersParentId);
    Q_UNUSED(self);
}

QCoro::Task<> ZTFileSystemState::doFetchFiles()
{
    QPointer<ZTFileSystemState> self(this);
    // The region filter belongs to the DNA root folder alone. It is set or cleared before the
    // early return below, so it follows the folder even when no files need fetching.
    if (m_isDnaRootFolder)
        doInitDnaRegioListFilter();
    else
        doClearDnaRegioListFilter();
    const QPointer<FilesStore> files = m_services.files;
    const std::optional<qint64> folderId = m_filesFolderId;
    if (!files || !folderId || files->hasRecordsWithParent(folderId))
        co_return;
    // Reads the current number without raising it: this fetch belongs to the navigation under way
    // and is not one of its own.
    const quint64 number = m_navigation;
    m_busy = true;
    notify(&ZTFileSystemState::busyChanged);
    co_await files->fetch(folderId);
    if (!self || number != m_navigation)
        co_return; // the later navigation owns busy
    m_busy = false;
    notify(&ZTFileSystemState::busyChanged);
}

QCoro::Task<> ZTFileSystemState::ON_ParentNavigatorClick(qint64 folderId)
{
    ZTTracerMixin::trace(logger());
    doUpdateFocus(FileSystemFocusMode::folders);
    const RecordPtr<CorvaneFolder> folder =
        m_services.folders ? m_services.folders->findById(folderId) : nullptr;
    const RecordPtr<CorvaneFolder> parent =
        folder ? m_services.folders->findById(folder->parentId) : nullptr;
    // Going up shows both the files and the subfolders of the parent. A folder that is unknown or
    // has no known parent leads to the top level.
    if (parent)
        co_await doUpdateFolders(parent->id, parent->id);
    else
        co_await doUpdateFolders(std::nullopt, std::nullopt);
}

QCoro::Task<> ZTFileSystemState::ON_ChildFolderClick(qint64 folderId)
{
    ZTTracerMixin::trace(logger());
    m_selectedFileIds.clear();
    notify(&ZTFileSystemState::selectionChanged);
    doUpdateFocus(FileSystemFocusMode::folders);
    const RecordPtr<CorvaneFolder> folder =
        m_services.folders ? m_services.folders->findById(folderId) : nullptr;
    // Lists the subfolders of the clicked folder but opens no files, as the files folder is
    // nullopt. An unknown id leads to the top level.
    if (folder)
        co_await doUpdateFolders(std::nullopt, folder->id);
    else
        co_await doUpdateFolders(std::nullopt, std::nullopt);
}

QCoro::Task<> ZTFileSystemState::ON_FolderSelectionChanged(QList<qint64> ids)
{
    ZTTracerMixin::trace(logger());
    doUpdateFocus(FileSystemFocusMode::folders);
    m_selectedFileIds.clear();
    notify(&ZTFileSystemState::selectionChanged);
    const RecordPtr<CorvaneFolder> first =
        !ids.isEmpty() && m_services.folders ? m_services.folders->findById(ids.first()) : nullptr;
    // With several folders selected the files of the first one show, but the whole list becomes
    // the selection. It is passed as a callback because doUpdateFolders empties the selection
    // first; set directly, it would be lost.
    const auto select = [this, ids] { m_selectedFolderIds = ids; };
    co_await doUpdateFolders(first ? first->id : std::nullopt, m_foldersParentId, select);
}

QCoro::Task<> ZTFileSystemState::ON_FolderPathClick(qint64 folderId)
{
    ZTTracerMixin::trace(logger());
    doUpdateFocus(FileSystemFocusMode::folders);
    // The breadcrumb's root entry is the empty folder (id 0): the top level.
    co_await doUpdateFolders(folderId, folderId);
}

void ZTFileSystemState::ON_FileSelectionChanged(const QList<qint64> &ids)
{
    ZTTracerMixin::trace(logger());
    doUpdateFocus(FileSystemFocusMode::files);
    m_selectedFileIds = ids;
    notify(&ZTFileSystemState::selectionChanged);
}

void ZTFileSystemState::doUpdateFocus(FileSystemFocusMode mode)
{
    if (mode == m_focus)
        return;
    m_focus = mode;
    notify(&ZTFileSystemState::focusChanged);
}

// Either position can carry the lock: the folder whose children are listed or the folder whose
// files show. An absent position is asked as id 0.
bool ZTFileSystemState::isLockedByApproval() const
{
    const FoldersStore *folders = m_services.folders;
    return folders && (folders->isLockedByApproval(m_foldersParentId.value_or(0)) ||
                       folders->isLockedByApproval(m_filesFolderId.value_or(0)));
}

// With the focus on files, a lock is enough. With the focus on folders, exactly one folder must be
// selected and it must not be the approval root itself; with none or several selected the answer
// is false.
bool ZTFileSystemState::isLockedByApprovalAndNotTheOriginator() const
{
    if (m_focus == FileSystemFocusMode::files)
        return isLockedByApproval();
    return isLockedByApproval() && m_selectedFolderIds.size() == 1 && m_services.folders &&
           !m_services.folders->isLockedByApprovalRoot(m_selectedFolderIds.first());
}

// ---- settings

QString ZTFileSystemState::cookieSettingsPrefix() const
{
    // Builds the key prefix from the current position, so the result changes with each navigation.
    // Root folder "Shop" gives "shop_" and thus the key "shop_viewType". Without a root name the
    // files folder's own name is used, and if that folder is unknown, id 42 gives "_42_". With the
    // option off, or without a files folder and root name, the keys carry no prefix.
    if (!m_settingsPerRootFolder)
        return {};
    if (!m_rootFolder.isEmpty())
        return (m_rootFolder + u'_').toLower();
    if (m_filesFolderId && *m_filesFolderId > 0) {
        const RecordPtr<CorvaneFolder> folder =
            m_services.folders ? m_services.folders->findById(m_filesFolderId) : nullptr;
        if (folder)
            return (folder->name + u'_').toLower();
        return u'_' + QString::number(*m_filesFolderId) + u'_';
    }
    return {};
}

void ZTFileSystemState::writeSettings(JsonObjectV2 &settings, const QString &prefix) const
{
    // These two keys never get a prefix. The per-root switch decides whether there is a prefix at
    // all, so it has to be readable before one is known.
    settings.set(kSplitterWeightKey, JsonValue(m_splitterWeight));
    settings.set(kPerRootFolderKey, JsonValue(m_settingsPerRootFolder));
    const auto key = [&prefix](const QString &name) { return QString(prefix + name); };
    settings.set(key(kShowInactiveKey), JsonValue(m_showInactive));
    settings.set(key(kMultipleSelectKey), JsonValue(m_multipleSelect));
    settings.set(key(kViewTypeKey), JsonValue(enumName(m_viewType)));
    settings.set(key(kFieldsKey), stringList(m_fields));
    settings.set(key(kFiltersKey), JsonValue(filtersText(m_filters)));
    settings.set(key(kDnaRegioKey), JsonValue(m_dnaRegio));
}

QCoro::Task<> ZTFileSystemState::doLoadCookieSettings()
{
    ZTTracerMixin::trace(logger());
    QPointer<ZTFileSystemState> self(this);
    // The current values are put under the current prefix before loading. A root folder visited
    // for the first time thus has the values in use as its starting point.
    writeSettings(m_cookie.settings(), cookieSettingsPrefix());
    if (!m_services.application)
        co_return;
    const JsonObjectV2 settings = co_await m_cookie.load(*m_services.application);
    if (!self)
        co_return;
    ON_CookieSettings(settings);
}

void ZTFileSystemState::ON_CookieSettings(const JsonObjectV2 &settings)
{
    if (isDisposed())
        return;
    ZTTracerMixin::trace(logger());
    // A navigation loads the settings again: only what changed is signalled.
    const bool first = !m_settingsApplied;
    m_settingsApplied = true;
    const bool showInactive = m_showInactive;
    const bool multipleSelect = m_multipleSelect;
    const bool perRootFolder = m_settingsPerRootFolder;
    const ViewType viewType = m_viewType;
    const QStringList shownFields = m_fields;
    const QList<ListFilterObject> filters = m_filters;
    const QString region = m_dnaRegio;
    // The present weight is the default when none is stored. A weight that is not finite or lies
    // outside the limits is replaced by the default weight, not moved to the nearest limit.
    const double weight =
        settings.getNumber(kSplitterWeightKey, JsonValue(m_splitterWeight)).toDouble();
    m_splitterWeight =
        std::isfinite(weight) && weight >= kSplitterLimitLow && weight <= kSplitterLimitHigh
            ? weight
            : kDefaultSplitterWeight;
    // Must be read before the prefix is built, because cookieSettingsPrefix looks at this member.
    // The reads below it depend on that prefix.
    m_settingsPerRootFolder = settings.getBoolean(kPerRootFolderKey, m_settingsPerRootFolder);
    const QString prefix = cookieSettingsPrefix();
    const auto key = [&prefix](const QString &name) { return QString(prefix + name); };
    m_showInactive = settings.getBoolean(key(kShowInactiveKey), m_showInactive);
    m_multipleSelect = settings.getBoolean(key(kMultipleSelectKey), m_multipleSelect);
    // Read before the fields, since excludedFields is asked for this view type.
    m_viewType = fileSystemViewTypeOf(settings.getString(key(kViewTypeKey), enumName(m_viewType)));

    QStringList fields = settings.containsKey(key(kFieldsKey))
                             ? settings.getStrings(key(kFieldsKey), m_fields)
                             : m_fields;
    // The payload's fields are added even when the stored list lacks them. Stored fields a, b and
    // payload fields b, c give a, b, c. The exclusion comes afterwards, so it also removes a field
    // the payload named.
    fields += m_payload.fields();
    fields.removeDuplicates(); // keeps the first of each
    if (m_services.excludedFields) {
        for (const QString &excluded : m_services.excludedFields(m_viewType))
            fields.removeAll(excluded);
    }
    m_fields = fields;

    if (settings.containsKey(key(kFiltersKey))) {
        if (std::optional<QList<ListFilterObject>> rows =
                filtersOf(settings.getField(key(kFiltersKey)))) {
            // An empty stored list becomes one row on the name field with an empty value and a
            // fresh id, so m_filters has a row to show. When the key is absent or the text cannot
            // be read, the current rows stay.
            if (rows->isEmpty()) {
                ListFilterObject row;
                row.field = kNameField;
                row.condition = QStringLiteral("contains");
                row.value = JsonValue(QString());
                row.id = m_services.uuids ? m_services.uuids->newUuid()
                                          : QUuid::createUuid().toString(QUuid::WithoutBraces);
                rows->append(row);
            }
            m_filters = *rows;
        }
    }
    if (!m_fixedRegio)
        m_dnaRegio = settings.getString(key(kDnaRegioKey), m_dnaRegio);
    // The filters hold copies of the rows and the region, so both are renewed here, after the
    // members have their new values and before the signals go out.
    doApplySheetFilter();
    if (m_isDnaRootFolder)
        doInitDnaRegioListFilter();
    else
        doClearDnaRegioListFilter();
    // The first load signals settingsChanged even if nothing differs. fieldsChanged goes out only
    // when settingsChanged does not, so listeners of settingsChanged must take in the fields as
    // well.
    if (first || showInactive != m_showInactive || multipleSelect != m_multipleSelect ||
        perRootFolder != m_settingsPerRootFolder || viewType != m_viewType ||
        filters.size() != m_filters.size() || !(filters == m_filters))
        notify(&ZTFileSystemState::settingsChanged);
    else if (shownFields != m_fields)
        notify(&ZTFileSystemState::fieldsChanged);
    if (region != m_dnaRegio)
        notify(&ZTFileSystemState::regionChanged);
}

void ZTFileSystemState::doSaveCookieSettings(ZTCompletion after)
{
    // Before the first load the members may still hold starting values, and saving them could
    // replace what was stored. A change made that early is therefore not saved here.
    if (!m_cookie.isLoaded() || isDisposed())
        return;
    // Values and prefix are taken at the time of the call; only the storing runs detached, with
    // the completion handed on to it.
    writeSettings(m_cookie.settings(), cookieSettingsPrefix());
    if (m_services.application)
        detach(m_cookie.save(*m_services.application, std::move(after)),
               "saving the Files application's settings");
}

QList<ZTFileSystemOptionRow> ZTFileSystemState::dropdownOptions(const SharedText &texts) const
{
    QList<ZTFileSystemOptionRow> rows;
    // Multiple selection is offered only when the view is neither read-only nor locked by
    // approval. Showing inactive records changes only the view, so that option is there in both
    // cases.
    if (!m_readOnly && isNotLockedByApproval())
        rows.append({ZTFileSystemOption::multipleSelect, texts.fileSystemMultipleSelect(),
                     m_multipleSelect});
    rows.append({ZTFileSystemOption::showInactive, texts.fileSystemShowInactive(), m_showInactive});
    if (!m_readOnly)
        rows.append({ZTFileSystemOption::settingsPerRootFolder,
                     texts.fileSystemSettingsPerRootFolder(), m_settingsPerRootFolder});
    return rows;
}

void ZTFileSystemState::ON_OptionToggled(ZTFileSystemOption option)
{
    ZTTracerMixin::trace(logger());
    switch (option) {
    case ZTFileSystemOption::multipleSelect:
        m_multipleSelect = !m_multipleSelect;
        break;
    case ZTFileSystemOption::showInactive:
        m_showInactive = !m_showInactive;
        break;
    case ZTFileSystemOption::settingsPerRootFolder:
        m_settingsPerRootFolder = !m_settingsPerRootFolder;
        break;
    }
    notify(&ZTFileSystemState::settingsChanged);
    // The save follows the flip. When the per-root option itself is toggled, the values already go
    // under the keys that the new state selects.
    doSaveCookieSettings();
}

void ZTFileSystemState::ON_SplitterChanged(const QList<double> &weights)
{
    // An empty list or a weight that is not finite is ignored, so such a value reaches neither the
    // member nor the cookie.
    if (weights.isEmpty() || isDisposed() || !std::isfinite(weights.first()))
        return;
    m_splitterWeight = weights.first();
    // The member changes at once while the save waits for the configured delay. The job is keyed
    // by this object, and splitterSavePending asks with the same key.
    m_splitterSave.run(this, m_options.splitterSaveDelay, [this] { doSaveCookieSettings(); });
}

bool ZTFileSystemState::splitterSavePending() const
{
    return m_splitterSave.isPending(this);
}

void ZTFileSystemState::ON_ViewTypeChanged(ViewType viewType)
{
    ZTTracerMixin::trace(logger());
    m_viewType = viewType;
    notify(&ZTFileSystemState::settingsChanged);
    doSaveCookieSettings();
}

void ZTFileSystemState::ON_ListFilter(QList<ListFilterObject> rows)
{
    ZTTracerMixin::trace(logger());
    m_filters = std::move(rows);
    doApplySheetFilter();
    notify(&ZTFileSystemState::settingsChanged);
    doSaveCookieSettings();
}

// Changes and signals the fields without storing them; ON_FieldsApplied is the variant that also
// saves.
void ZTFileSystemState::setFields(QStringList fields)
{
    m_fields = std::move(fields);
    notify(&ZTFileSystemState::fieldsChanged);
}

void ZTFileSystemState::ON_FieldsApplied(QStringList fields)
{
    setFields(std::move(fields));
    doSaveCookieSettings();
}

QList<ViewType> ZTFileSystemState::viewTypeChoices() const
{
    QList<ViewType> choices{ViewType::table, ViewType::grid, ViewType::tile};
    const QString shop =
        m_services.configuration ? m_services.configuration->folderShop() : QStringLiteral("Shop");
    // The shop view is offered only in the root folder with exactly the configured shop name,
    // "Shop" without a configuration, and only to users in the admin or dev group.
    if (m_rootFolder == shop && m_services.userInfo &&
        m_services.userInfo->isValidForUserGroups({QStringLiteral("admin"), QStringLiteral("dev")}))
        choices.append(ViewType::shop);
    return choices;
}

QStringList ZTFileSystemState::fileToolbarShape(bool region, const SharedText &texts) const
{
    // Flattens what the toolbar depends on into strings, so two shapes can be compared as plain
    // lists. The root folder enters only when the region part is asked for. A switched-on option
    // ends in ":1", a switched-off one in ":0".
    QStringList shape{QString::number(int(m_viewType)), QString::number(m_multipleSelect),
                      region ? m_rootFolder : QString(), QString::number(listFilterActive())};
    for (const ViewType type : viewTypeChoices())
        shape << QString::number(int(type));
    for (const ZTFileSystemOptionRow &row : dropdownOptions(texts))
        shape << row.label + u':' + QString::number(row.value);
    return shape;
}

void ZTFileSystemState::doApplySheetFilter()
{
    // The filter works on a copy of the rows, so a later change to m_filters has no effect until
    // this method runs again.
    const std::optional<QList<ListFilterObject>> rows = m_filters;
    m_fileFiltering->setListFilterImpl2([rows](const QList<RecordPtr<CorvaneFile>> &records) {
        return doApplyFilter<CorvaneFile>(records, rows);
    });
}

bool ZTFileSystemState::showsInactiveFolders() const
{
    return m_services.userInfo && m_services.userInfo->isRootUser();
}

bool ZTFileSystemState::listFilterActive() const
{
    // Only the first row decides. The blank row that ON_CookieSettings adds therefore makes the
    // filter active only if isValid() accepts it.
    return !m_filters.isEmpty() && m_filters.first().isValid();
}

// ---- the content viewer

QCoro::Task<std::optional<qint64>> ZTFileSystemState::doResolveContentFile(qint64 fileId,
                                                                           QString name)
{
    ZTTracerMixin::trace(logger());
    QPointer<ZTFileSystemState> self(this);
    doUpdateFocus(FileSystemFocusMode::files);
    if (ZTContentViewerRules::viewerKindOfName(name).isEmpty())
        co_return std::nullopt; // no viewer for the kind: nothing is launched
    const QPointer<Client> client = m_services.client;
    const QPointer<ZTEventBus> bus = m_services.bus;
    // Captures the bus and the name by value, so the message can still be sent after a wait,
    // whatever has become of this object.
    const auto missing = [bus, name] {
        if (bus)
            bus->fire(
                SimpleErrorEvent{CorvaneText::current().physicalFileMissing(name), std::nullopt});
    };
    if (!client) {
        missing();
        co_return std::nullopt;
    }
    // Follows the chain of owning files until one has a physical file. If file 10 has none and
    // belongs to file 7, file 7 is fetched and asked next; if it exists, 7 is returned. Should 7
    // belong to 10 again, the visited set ends the search instead of circling.
    QSet<qint64> visited;
    qint64 id = fileId;
    RecordPtr<CorvaneFile> file = m_services.files ? m_services.files->findById(fileId) : nullptr;
    while (true) {
        visited.insert(id);
        const qint64 customer = customerId();
        // A file the store does not know is looked for in the folder whose files are showing.
        const qint64 parent =
            file && file->parentId ? *file->parentId : m_filesFolderId.value_or(0);
        Client *const caller = client.data();
        // The name stays the same for every file in the chain. The pointer stays valid across the
        // wait because the parameter lives in the coroutine's frame.
        const QString *asked = &name;
        const auto ask = [caller, customer, parent, asked] {
            return caller->corvaneFilePersister.existsByName(customer, parent, *asked, true);
        };
        const CallResult<bool> exists =
            co_await ZTClientCallMixin::doClientCall(ask, QStringLiteral("existsByName"));
        // Either object may have gone during the wait, and the next round would need both.
        if (!self || !client)
            co_return std::nullopt;
        if (exists.isAnswered() && *exists)
            co_return id;
        // An owner counts only after an answered call, with a positive id and the class
        // CorvaneFile. A file that belongs to another kind of record ends the search as missing.
        const bool owned = exists.isAnswered() && file && file->belongsToId &&
                           *file->belongsToId > 0 &&
                           file->belongsToClass.value_or(QString()) == u"CorvaneFile";
        if (!owned || visited.contains(*file->belongsToId)) {
            missing();
            co_return std::nullopt;
        }
        // The owner is fetched under the customer id of the file record, while the existence check
        // uses that of the signed-in user.
        const qint64 ownerCustomer = file->customerId;
        const qint64 ownerId = *file->belongsToId;
        const auto fetch = [caller, ownerCustomer, ownerId] {
            return caller->corvaneFilePersister.findById(ownerCustomer, ownerId);
        };
        const CallResult<std::optional<CorvaneFile>> owner =
            co_await ZTClientCallMixin::doClientCall(fetch, QStringLiteral("findById"));
        if (!self)
            co_return std::nullopt;
        // A failed call is reported as the error it is; only an answer without a record is
        // reported as a missing file.
        if (owner.isFailed()) {
            if (bus)
                ZTErrorHandlingMixin::doReportErrorResult(*bus, *owner.failure());
            co_return std::nullopt;
        }
        if (!owner.isAnswered()) {
            missing();
            co_return std::nullopt;
        }
        // The owner as the server gave it: the files store need not hold it.
        file = std::make_shared<const CorvaneFile>(*owner);
        id = ownerId;
    }
}

QList<qint64>
ZTFileSystemState::withSystemFieldDefinitions(const std::optional<QList<qint64>> &ids) const
{
    // Keeps the given ids in their order and appends the missing system ones. Given 5, with active
    // 2, name 5 and sortKey 9, the result is 5, 2, 9. An absent definition is logged and skipped,
    // and nullopt counts as an empty list.
    QList<qint64> completed = ids.value_or(QList<qint64>());
    for (const QString &name : {QStringLiteral("active"), kNameField, QStringLiteral("sortKey")}) {
        const RecordPtr<CorvaneMetadataDefinition> definition =
            m_services.definitions ? m_services.definitions->findByName(name) : nullptr;
        if (!definition) {
            logger().log(Level::WARNING, name + QStringLiteral(" is absent"));
            continue;
        }
        if (definition->id && *definition->id > 0 && !completed.contains(*definition->id))
            completed.append(*definition->id);
    }
    return completed;
}

// ---- shop DNA

QString ZTFileSystemState::normalizedDnaRegio(const QString &value)
{
    // Both placeholder values become the empty string, which the region filter takes as "let all
    // files pass".
    return value == u"--" || value == u"n_v_t" ? QString() : value;
}

QString ZTFileSystemState::pickedDnaRegio(const std::optional<QString> &value)
{
    // No pick is treated like the "n_v_t" choice and so ends as the empty region.
    return normalizedDnaRegio(value.value_or(QStringLiteral("n_v_t")));
}

QString ZTFileSystemState::dnaRegioField() const
{
    return m_services.configuration ? m_services.configuration->metaDnaRegio()
                                    : QStringLiteral("regio");
}

QString ZTFileSystemState::regionOf(const IDatabaseObject &record) const
{
    // Checked first so that a missing value gives an empty region rather than whatever text it
    // would be turned into.
    if (isNone(record.getField(dnaRegioField())))
        return {};
    return ListFilterApply::recordText(record, dnaRegioField());
}

RecordPtr<CorvaneMetadataDefinition> ZTFileSystemState::dnaRegioDefinition() const
{
    return m_services.definitions ? m_services.definitions->findByName(dnaRegioField()) : nullptr;
}

void ZTFileSystemState::doInitDnaRegioListFilter()
{
    // Field and region are copied into the filter, so this must run again after each change of
    // m_dnaRegio. An empty region passes all records; otherwise a record without a region is
    // dropped, just like one with a different region.
    const QString field = dnaRegioField();
    const QString region = m_dnaRegio;
    m_fileFiltering->setListFilterImpl3(
        [field, region](const QList<RecordPtr<CorvaneFile>> &records) {
            if (region.isEmpty())
                return records;
            QList<RecordPtr<CorvaneFile>> passed;
            for (const RecordPtr<CorvaneFile> &record : records) {
                if (!isNone(record->getField(field)) &&
                    ListFilterApply::recordText(*record, field) == region)
                    passed.append(record);
            }
            return passed;
        });
}

void ZTFileSystemState::doClearDnaRegioListFilter()
{
    m_fileFiltering->setListFilterImpl3(nullptr);
}

// Tells whether the region selector is to be offered and brings the filter in line on the way.
// With a fixed region the filter applies but there is nothing to choose. Outside the DNA root, or
// without a region definition, the filter is removed.
bool ZTFileSystemState::doUpdateDnaRegioSelector()
{
    if (!m_isDnaRootFolder) {
        doClearDnaRegioListFilter();
        return false;
    }
    if (m_fixedRegio) {
        doInitDnaRegioListFilter();
        return false;
    }
    if (!dnaRegioDefinition()) {
        doClearDnaRegioListFilter();
        return false;
    }
    doInitDnaRegioListFilter();
    return true;
}

void ZTFileSystemState::ON_DnaRegioChanged(const std::optional<QString> &value)
{
    ZTTracerMixin::trace(logger());
    // A fixed region cannot be changed by a pick, so nothing is signalled or saved.
    if (m_fixedRegio)
        return;
    m_dnaRegio = pickedDnaRegio(value);
    doInitDnaRegioListFilter();
    notify(&ZTFileSystemState::regionChanged);
    doSaveCookieSettings();
}

bool ZTFileSystemState::shouldRenderUsersColumnInShopDnaList()
{
    // Calls made before the DNA root folder is reached return false without storing it, so the
    // decision stays open until then.
    if (m_usersColumn)
        return *m_usersColumn;
    // Decided in the DNA root folder only, then kept for the tab's life.
    if (!m_isDnaRootFolder)
        return false;
    const ZTUserInfoModel *users = m_services.userInfo;
    const auto activeDefinition = [this](const QString &name) {
        const RecordPtr<CorvaneMetadataDefinition> found =
            m_services.definitions ? m_services.definitions->findByName(name) : nullptr;
        return found && found->active;
    };
    const QString link = m_services.configuration ? m_services.configuration->metaUserDnaLink()
                                                  : QStringLiteral("userShopDnaLink");
    const QString links = m_services.configuration ? m_services.configuration->metaUserDnaLinks()
                                                   : QStringLiteral("userShopDnaLinks");
    // Needs a view that is not read-only, a fixed folder, a user who is impersonating or in one of
    // the three groups, and both link definitions active. The result is kept, so later changes to
    // users or definitions do not alter it.
    m_usersColumn = !m_readOnly && m_fixedFolder && users &&
                    (!users->isNotImpersonating() ||
                     users->isValidForUserGroups({QStringLiteral("admin"), QStringLiteral("dev"),
                                                  QStringLiteral("manager")})) &&
                    activeDefinition(link) && activeDefinition(links);
    return *m_usersColumn;
}

QStringList ZTFileSystemState::fileRecordListFields() const
{
    // Works on a copy, so the extra column never enters m_fields or the saved settings. It reads
    // only the stored decision: until shouldRenderUsersColumnInShopDnaList has decided, the column
    // is left out.
    QStringList fields = m_fields;
    // The column shows only where its made-up definition is given.
    if (m_isDnaRootFolder && m_usersColumn.value_or(false))
        fields.append(kUsersColumn);
    return fields;
}

QList<CorvaneMetadataDefinition> ZTFileSystemState::fileRecordListFakeMetadataDefinitions()
{
    // This call can also make the lasting decision that fileRecordListFields reads, so the
    // definitions should be asked for before the fields.
    if (!shouldRenderUsersColumnInShopDnaList())
        return {};
    CorvaneMetadataDefinition definition;
    definition.name = kUsersColumn;
    definition.inputType = QStringLiteral("TextInput");
    definition.valueType = QStringLiteral("String");
    definition.label = JsonBlob::fromString(getLabelObject(QString(), QString()).toString());
    return {definition};
}

QStringList ZTFileSystemState::fileRecordListExcludedFields() const
{
    return m_isDnaRootFolder ? QStringList{QStringLiteral("fileType")} : QStringList{};
}

} // namespace zt
