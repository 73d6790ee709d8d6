#include "widgets/dialogs/zt_selection_models.h"

#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/enum_names.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_interfaces.h"

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <exception>

namespace zt {

namespace {

const QString kSelectionWeightKey = QStringLiteral("splitterWeight");
const QString kSelectionViewTypeKey = QStringLiteral("viewtype");
const QString kSelectionShowInactiveKey = QStringLiteral("showInactive");

// The view a stored name gives among table and tile; the current one otherwise.
ViewType selectionViewTypeOf(const JsonObjectV2 &settings, ViewType current)
{
    const std::optional<ViewType> named =
        enumFromName<ViewType>(settings.getString(kSelectionViewTypeKey));
    return named && (*named == ViewType::table || *named == ViewType::tile) ? *named : current;
}

std::optional<qint64> recordIdOrNone(std::optional<qint64> id)
{
    return id && isRecordId(*id) ? id : std::nullopt;
}

// A store's server calls run through its wrapper, which logs a failure and answers nothing;
// anything that still escapes is logged here, so that the step after it runs all the same.
template <class T>
QCoro::Task<std::optional<T>> guarded(const Logger &log, QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &e) {
        log.log(Level::WARNING,
                QStringLiteral("selection look-up failed: %1").arg(QString::fromUtf8(e.what())));
    }
    co_return std::nullopt;
}

QCoro::Task<> waitFor(std::chrono::milliseconds wait)
{
    if (wait.count() > 0)
        co_await QCoro::sleepFor(wait);
}

// Takes a view the dialogs offer (table or tile); true when it is another one.
bool takeSelectionViewType(ViewType &held, ViewType type)
{
    if ((type != ViewType::table && type != ViewType::tile) || held == type)
        return false;
    held = type;
    return true;
}

void setSelectionTextFilter(const Logger &log, ZTListFilteringModel<CorvaneFile> &filtering,
                            ZTListFilter<CorvaneFile> filter)
{
    log.log(Level::FINEST, QStringLiteral("filter on: ") +
                               (filter ? QStringLiteral("text") : QStringLiteral("none")));
    filtering.setListFilterImpl2(std::move(filter));
}

// Writes the view type and one more entry and stores the settings, once they have been read:
// before, a save would overwrite what the user stored.
void saveSelectionSettings(ZTCookieSettings &cookie, IApplication *application, const QString &key,
                           const JsonValue &value, ViewType viewType)
{
    if (!cookie.isLoaded() || !application)
        return;
    cookie.settings().set(key, value);
    cookie.settings().set(kSelectionViewTypeKey, JsonValue(enumName(viewType)));
    detach(cookie.save(*application), "selection dialog settings");
}

} // namespace

// ---- ZTFileSelectModel ----

ZTFileSelectModel::ZTFileSelectModel(Params params, ZTSelectionServices services, QObject *parent)
    : QObject(parent)
    , m_params(std::move(params))
    , m_services(std::move(services))
{
    m_cookie.setName(ZTCookieSettings::nameFor(kSettingsPrefix.toString(), m_services.userInfo));
    m_cookie.settings().set(kSelectionWeightKey, JsonValue(kDefaultWeight));
}

ZTFileSelectModel::~ZTFileSelectModel()
{
    m_splitterSave.cancelAll();
    m_filtering.dispose();
}

void ZTFileSelectModel::start()
{
    if (m_started)
        return;
    m_started = true;
    detach(run(), "file selection start");
}

QCoro::Task<> ZTFileSelectModel::run()
{
    ZTTracerMixin::trace(logger());
    const QPointer<ZTFileSelectModel> self(this);
    if (m_services.application) {
        const JsonObjectV2 loaded = co_await m_cookie.load(*m_services.application);
        if (!self)
            co_return;
        const JsonValue weight = loaded.getNumber(kSelectionWeightKey, JsonValue(m_weight));
        m_weight = std::clamp(weight.toDouble(), kMinimumWeight, kMaximumWeight);
        m_viewType = selectionViewTypeOf(loaded, m_viewType);
    }
    Q_EMIT settingsChanged();
    Q_EMIT viewTypeChanged();
    Q_EMIT busyChanged();
    co_await waitFor(m_params.waits.settle);
    if (self)
        co_await initStateDelayed();
}

QCoro::Task<> ZTFileSelectModel::initStateDelayed()
{
    ZTTracerMixin::trace(logger());
    const QPointer<ZTFileSelectModel> self(this);
    co_await doUpdateFolders(m_current, m_parent);
    if (!self)
        co_return;
    if (!isRecordId(m_params.fileRecordId)) {
        setReady(true);
        scheduleMicrotask([self] {
            if (self) {
                detach(self->doFetchFolders(), "file selection folders");
                detach(self->doFetchFiles(), "file selection files");
            }
        });
        co_return;
    }
    co_await waitFor(m_params.waits.lookup);
    const QPointer<FilesStore> files = m_services.files;
    const QPointer<FoldersStore> folders = m_services.folders;
    if (!self || !files || !folders) {
        if (self)
            showTopLevel();
        co_return;
    }
    const quint64 generation = ++m_generation;
    const std::optional<RecordPtr<CorvaneFile>> file = co_await guarded(
        logger(), files->fetchById(m_params.fileRecordId, {.ifNotPresent = false}));
    if (!self || generation != m_generation)
        co_return;
    if (!file || !*file || !folders) {
        showTopLevel();
        co_return;
    }
    const std::optional<RecordPtr<CorvaneFolder>> folder =
        co_await guarded(logger(), folders->fetchById((*file)->parentId));
    if (!self || generation != m_generation)
        co_return;
    if (!folder || !*folder) {
        showTopLevel();
        co_return;
    }
    const qint64 folderId = (*folder)->id.value_or(0);
    const std::optional<qint64> parent = recordIdOrNone((*folder)->parentId);
    const qint64 fileId = m_params.fileRecordId;
    co_await doUpdateFolders(folderId, parent, [self, folderId, fileId] {
        if (!self)
            return;
        self->setSelections({folderId}, {fileId});
        self->setReady(true);
    });
}

void ZTFileSelectModel::showTopLevel()
{
    // A preselection that cannot be found is no choice: the top level, nothing chosen.
    ++m_generation;
    setLevel(std::nullopt, std::nullopt);
    setSelections({}, {});
    setReady(true);
    detach(doFetchFolders(), "file selection folders");
}

QCoro::Task<> ZTFileSelectModel::doUpdateFolders(std::optional<qint64> folderId,
                                                 std::optional<qint64> parentId,
                                                 std::function<void()> after)
{
    const QPointer<ZTFileSelectModel> self(this);
    const quint64 generation = ++m_generation;
    doSaveCookieSettings();
    setSelections({}, {});
    const QPointer<FoldersStore> folders = m_services.folders;
    const QPointer<FilesStore> files = m_services.files;
    folderId = recordIdOrNone(folderId);
    parentId = recordIdOrNone(parentId);
    if (m_firstUpdate && isRecordId(m_params.rootFolderRecordId) && !folderId && !parentId) {
        m_firstUpdate = false;
        if (!folders)
            co_return;
        co_await guarded(logger(), folders->fetch(m_params.rootFolderRecordId));
        if (!self || !folders || generation != m_generation)
            co_return;
        const RecordPtr<CorvaneFolder> root = folders->findById(m_params.rootFolderRecordId);
        if (!root)
            co_return;
        setLevel(recordIdOrNone(root->parentId), root->id);
        if (after)
            after();
        detach(doFetchFolders(), "file selection folders");
        detach(doFetchFiles(), "file selection files");
        co_return;
    }
    if (folders && !folders->isListed(parentId))
        co_await guarded(logger(), folders->fetch(parentId));
    if (!self)
        co_return;
    if (folders && folderId && !folders->isListed(folderId))
        co_await guarded(logger(), folders->fetch(folderId));
    if (!self)
        co_return;
    if (files && folderId && !files->hasRecordsWithParent(folderId))
        co_await guarded(logger(), files->fetch(folderId));
    if (!self || generation != m_generation)
        co_return;
    scheduleMicrotask([self, generation, folderId, parentId, after = std::move(after)] {
        // A later navigation wins over this one.
        if (!self || generation != self->m_generation)
            return;
        self->setLevel(parentId, folderId);
        if (after)
            after();
        detach(self->doFetchFolders(), "file selection folders");
        detach(self->doFetchFiles(), "file selection files");
    });
}

QCoro::Task<> ZTFileSelectModel::doFetchFolders()
{
    const QPointer<FoldersStore> folders = m_services.folders;
    if (folders && !folders->isListed(m_parent))
        co_await guarded(logger(), folders->fetch(m_parent));
}

QCoro::Task<> ZTFileSelectModel::doFetchFiles()
{
    const QPointer<ZTFileSelectModel> self(this);
    const QPointer<FilesStore> files = m_services.files;
    if (!files || !m_current || files->hasRecordsWithParent(m_current))
        co_return;
    setLoadingFiles(true);
    co_await guarded(logger(), files->fetch(m_current));
    if (self)
        setLoadingFiles(false);
}

void ZTFileSelectModel::setReady(bool ready)
{
    if (m_ready == ready)
        return;
    m_ready = ready;
    Q_EMIT busyChanged();
}

void ZTFileSelectModel::setLoadingFiles(bool loading)
{
    if (m_loadingFiles == loading)
        return;
    m_loadingFiles = loading;
    Q_EMIT busyChanged();
}

void ZTFileSelectModel::setLevel(std::optional<qint64> parent, std::optional<qint64> current)
{
    if (m_parent == parent && m_current == current)
        return;
    m_parent = parent;
    m_current = current;
    Q_EMIT levelChanged();
}

void ZTFileSelectModel::setSelections(QList<qint64> folders, QList<qint64> files)
{
    if (m_selectedFolders == folders && m_selectedFiles == files)
        return;
    m_selectedFolders = std::move(folders);
    m_selectedFiles = std::move(files);
    Q_EMIT selectionChanged();
}

bool ZTFileSelectModel::applyDisabled() const
{
    return !m_ready || m_loadingFiles || m_selectedFiles.isEmpty();
}

std::optional<qint64> ZTFileSelectModel::answer() const
{
    return applyDisabled() ? std::nullopt : std::optional(m_selectedFiles.first());
}

void ZTFileSelectModel::ON_FolderListTap()
{
    ZTTracerMixin::trace(logger());
    doUpdateFocus(FileSystemFocusMode::folders);
}

void ZTFileSelectModel::ON_FileListTap()
{
    ZTTracerMixin::trace(logger());
    doUpdateFocus(FileSystemFocusMode::files);
}

void ZTFileSelectModel::doUpdateFocus(FileSystemFocusMode mode)
{
    if (m_focus == mode)
        return;
    m_focus = mode;
    Q_EMIT focusChanged();
}

QCoro::Task<> ZTFileSelectModel::ON_FolderSelectionChanged(QList<qint64> ids)
{
    ZTTracerMixin::trace(logger());
    doUpdateFocus(FileSystemFocusMode::folders);
    const QPointer<FoldersStore> folders = m_services.folders;
    const RecordPtr<CorvaneFolder> folder =
        !ids.isEmpty() && folders ? folders->findById(ids.first()) : nullptr;
    const std::optional<qint64> chosen = folder ? folder->id : std::nullopt;
    const QPointer<ZTFileSelectModel> self(this);
    co_await doUpdateFolders(chosen, m_parent, [self, chosen] {
        if (self && chosen)
            self->setSelections({*chosen}, {});
    });
}

void ZTFileSelectModel::ON_FileSelectionChanged(const QList<qint64> &ids)
{
    ZTTracerMixin::trace(logger());
    doUpdateFocus(FileSystemFocusMode::files);
    setSelections(m_selectedFolders, ids);
}

QCoro::Task<> ZTFileSelectModel::ON_ChildFolderClick(qint64 folderId)
{
    ZTTracerMixin::trace(logger());
    doUpdateFocus(FileSystemFocusMode::folders);
    const QPointer<FoldersStore> folders = m_services.folders;
    const RecordPtr<CorvaneFolder> folder = folders ? folders->findById(folderId) : nullptr;
    co_await doUpdateFolders(std::nullopt, folder ? folder->id : std::nullopt);
}

QCoro::Task<> ZTFileSelectModel::ON_ParentNavigatorClick(CorvaneFolder folder)
{
    ZTTracerMixin::trace(logger());
    const QPointer<ZTFileSelectModel> self(this);
    const quint64 generation = ++m_generation;
    setSelections({}, {});
    doUpdateFocus(FileSystemFocusMode::folders);
    const QPointer<FoldersStore> folders = m_services.folders;
    const std::optional<qint64> parentId = recordIdOrNone(folder.parentId);
    RecordPtr<CorvaneFolder> parent;
    if (folders && parentId) {
        const std::optional<RecordPtr<CorvaneFolder>> found =
            co_await guarded(logger(), folders->fetchById(parentId));
        if (found)
            parent = *found;
    }
    if (!self || generation != m_generation)
        co_return;
    // The level above, with its own files listed.
    const std::optional<qint64> to = parent ? parent->id : std::nullopt;
    co_await doUpdateFolders(to, to);
}

void ZTFileSelectModel::ON_SplitterChanged(const QList<double> &weights)
{
    if (weights.isEmpty())
        return;
    m_weight = std::clamp(weights.first(), kMinimumWeight, kMaximumWeight);
    const QPointer<ZTFileSelectModel> self(this);
    m_splitterSave.run(this, m_params.waits.splitterSave, [self] {
        if (self)
            self->doSaveCookieSettings();
    });
}

void ZTFileSelectModel::ON_ViewTypeChanged(ViewType type)
{
    ZTTracerMixin::trace(logger());
    if (takeSelectionViewType(m_viewType, type))
        Q_EMIT viewTypeChanged();
    doSaveCookieSettings();
}

void ZTFileSelectModel::ON_ListFilterSimple(ZTListFilter<CorvaneFile> filter)
{
    setSelectionTextFilter(logger(), m_filtering, std::move(filter));
}

void ZTFileSelectModel::doSaveCookieSettings()
{
    saveSelectionSettings(m_cookie, m_services.application, kSelectionWeightKey,
                          JsonValue(m_weight), m_viewType);
}

void ZTFileSelectModel::cancelPendingSave()
{
    m_splitterSave.cancelAll();
}

bool ZTFileSelectModel::hasPendingSave() const
{
    return m_splitterSave.isPending(this);
}

// ---- ZTFolderSelectModel ----

ZTFolderSelectModel::ZTFolderSelectModel(Params params, ZTSelectionServices services,
                                         QObject *parent)
    : QObject(parent)
    , m_params(std::move(params))
    , m_services(std::move(services))
{}

ZTFolderSelectModel::~ZTFolderSelectModel() = default;

void ZTFolderSelectModel::start()
{
    if (m_started)
        return;
    m_started = true;
    detach(run(), "folder selection start");
}

std::optional<qint64> ZTFolderSelectModel::level() const
{
    return isRecordId(m_parent) ? std::optional(m_parent) : std::nullopt;
}

QCoro::Task<> ZTFolderSelectModel::run()
{
    ZTTracerMixin::trace(logger());
    const QPointer<ZTFolderSelectModel> self(this);
    co_await waitFor(m_params.waits.settle);
    if (!self)
        co_return;
    const qint64 given = m_params.folderRecordId;
    if (!isRecordId(given)) {
        co_await doFetchFolders();
        co_return;
    }
    co_await waitFor(m_params.waits.lookup);
    const QPointer<FoldersStore> folders = m_services.folders;
    if (!self)
        co_return;
    const quint64 generation = ++m_generation;
    std::optional<RecordPtr<CorvaneFolder>> folder;
    if (folders)
        folder = co_await guarded(logger(), folders->fetchById(given, {.ifNotPresent = false}));
    if (!self || generation != m_generation)
        co_return;
    if (!folder || !*folder) {
        // Not found, or the look-up failed: the top level, nothing chosen.
        setSelection({});
        co_await doFetchFolders();
        co_return;
    }
    if (m_params.openFolder) {
        setSelection({});
        setLevel(given);
        co_await doFetchFolders();
        co_return;
    }
    const std::optional<qint64> parentId = recordIdOrNone((*folder)->parentId);
    std::optional<RecordPtr<CorvaneFolder>> parent;
    if (parentId && folders)
        parent = co_await guarded(logger(), folders->fetchById(parentId));
    if (!self || generation != m_generation)
        co_return;
    // Without its parent the folder stays chosen, over the top level.
    setLevel(parent && *parent ? (*parent)->id.value_or(0) : 0);
    setSelection({given});
    co_await doFetchFolders();
}

QCoro::Task<> ZTFolderSelectModel::doFetchFolders()
{
    const QPointer<ZTFolderSelectModel> self(this);
    const QPointer<FoldersStore> folders = m_services.folders;
    if (folders)
        co_await guarded(logger(), folders->fetch(level()));
    if (self && !m_loaded) {
        m_loaded = true;
        Q_EMIT loadedChanged();
    }
}

QCoro::Task<> ZTFolderSelectModel::goTo(qint64 level)
{
    ++m_generation;
    setLevel(level);
    const QPointer<FoldersStore> folders = m_services.folders;
    if (folders && !folders->isListed(this->level()))
        co_await doFetchFolders();
}

void ZTFolderSelectModel::setLevel(qint64 level)
{
    if (m_parent == level)
        return;
    m_parent = level;
    Q_EMIT levelChanged();
}

void ZTFolderSelectModel::setSelection(QList<qint64> ids)
{
    if (m_selected == ids)
        return;
    m_selected = std::move(ids);
    Q_EMIT selectionChanged();
}

std::optional<QString> ZTFolderSelectModel::selectedFolderName() const
{
    if (m_selected.isEmpty() || m_selected.first() == m_parent || !m_services.folders)
        return std::nullopt;
    const RecordPtr<CorvaneFolder> folder = m_services.folders->findById(m_selected.first());
    return folder ? std::optional(folder->name) : std::nullopt;
}

bool ZTFolderSelectModel::applyDisabled() const
{
    return !m_loaded || m_selected.isEmpty();
}

std::optional<qint64> ZTFolderSelectModel::answer() const
{
    return applyDisabled() ? std::nullopt : std::optional(m_selected.first());
}

void ZTFolderSelectModel::ON_FolderSelectionChanged(const QList<qint64> &ids)
{
    ZTTracerMixin::trace(logger());
    setSelection(ids);
}

QCoro::Task<> ZTFolderSelectModel::ON_ChildFolderClick(qint64 folderId)
{
    ZTTracerMixin::trace(logger());
    const QPointer<FoldersStore> folders = m_services.folders;
    const bool known = folders && folders->findById(folderId);
    // The choice stays: a folder chosen before is still the answer one level down.
    ++m_generation;
    setLevel(known ? folderId : -1);
    co_await doFetchFolders();
}

QCoro::Task<> ZTFolderSelectModel::ON_ParentNavigatorClick(CorvaneFolder folder)
{
    ZTTracerMixin::trace(logger());
    const QPointer<FoldersStore> folders = m_services.folders;
    const RecordPtr<CorvaneFolder> parent = folders && isRecordId(folder.parentId.value_or(0))
                                                ? folders->findById(folder.parentId)
                                                : nullptr;
    setSelection({});
    co_await goTo(parent ? parent->id.value_or(-1) : -1);
}

QCoro::Task<> ZTFolderSelectModel::ON_FolderPathClick(CorvaneFolder folder)
{
    ZTTracerMixin::trace(logger());
    setSelection({});
    co_await goTo(folder.id.value_or(0));
}

// ---- ZTFixedFolderSelectModel ----

ZTFixedFolderSelectModel::ZTFixedFolderSelectModel(Params params, ZTSelectionServices services,
                                                   QObject *parent)
    : QObject(parent)
    , m_params(std::move(params))
    , m_services(std::move(services))
{
    m_cookie.setName(ZTCookieSettings::nameFor(kSettingsPrefix.toString(), m_services.userInfo));
    m_cookie.settings().set(kSelectionShowInactiveKey, JsonValue(false));
    for (const qint64 id : m_params.fileRecordIds) {
        if (isRecordId(id) && !m_preselection.contains(id))
            m_preselection.append(id);
        if (!m_params.multiple)
            break;
    }
    m_selected = m_preselection;
    if (m_params.listFilter)
        m_filtering.setListFilterImpl3(m_params.listFilter);
}

ZTFixedFolderSelectModel::~ZTFixedFolderSelectModel()
{
    m_filtering.dispose();
}

void ZTFixedFolderSelectModel::start()
{
    if (m_started)
        return;
    m_started = true;
    detach(run(), "fixed folder selection start");
}

std::optional<qint64> ZTFixedFolderSelectModel::folder() const
{
    return isRecordId(m_params.folderRecordId) ? std::optional(m_params.folderRecordId)
                                               : std::nullopt;
}

QCoro::Task<> ZTFixedFolderSelectModel::run()
{
    ZTTracerMixin::trace(log());
    const QPointer<ZTFixedFolderSelectModel> self(this);
    if (m_services.application) {
        const JsonObjectV2 loaded = co_await m_cookie.load(*m_services.application);
        if (!self)
            co_return;
        m_viewType = selectionViewTypeOf(loaded, m_viewType);
    }
    Q_EMIT settingsChanged();
    Q_EMIT viewTypeChanged();
    Q_EMIT busyChanged();
    co_await waitFor(m_params.waits.settle);
    if (self)
        co_await doFetchFiles();
}

QCoro::Task<> ZTFixedFolderSelectModel::doFetchFiles()
{
    const QPointer<ZTFixedFolderSelectModel> self(this);
    const QPointer<FilesStore> files = m_services.files;
    if (!files || !folder())
        co_return;
    setLoadingFiles(true);
    co_await guarded(log(), files->fetch(folder()));
    if (self)
        setLoadingFiles(false);
}

void ZTFixedFolderSelectModel::setLoadingFiles(bool loading)
{
    if (m_loadingFiles == loading)
        return;
    m_loadingFiles = loading;
    Q_EMIT busyChanged();
}

bool ZTFixedFolderSelectModel::applyDisabled() const
{
    if (m_loadingFiles || !folder())
        return true;
    if (!m_params.multiple)
        return m_selected.isEmpty() || m_preselection.value(0, -1) == m_selected.first();
    // Any other set, the empty one too; order and repetitions do not count.
    const QSet<qint64> chosen(m_selected.begin(), m_selected.end());
    const QSet<qint64> given(m_preselection.begin(), m_preselection.end());
    return chosen == given;
}

std::optional<QList<qint64>> ZTFixedFolderSelectModel::answer() const
{
    if (applyDisabled())
        return std::nullopt;
    return m_params.multiple ? m_selected : QList<qint64>{m_selected.first()};
}

void ZTFixedFolderSelectModel::ON_FileSelectionChanged(const QList<qint64> &ids)
{
    ZTTracerMixin::trace(log());
    if (m_selected == ids)
        return;
    m_selected = ids;
    Q_EMIT selectionChanged();
}

void ZTFixedFolderSelectModel::ON_ViewTypeChanged(ViewType type)
{
    ZTTracerMixin::trace(log());
    if (takeSelectionViewType(m_viewType, type))
        Q_EMIT viewTypeChanged();
    doSaveCookieSettings();
}

void ZTFixedFolderSelectModel::ON_ListFilterSimple(ZTListFilter<CorvaneFile> filter)
{
    setSelectionTextFilter(log(), m_filtering, std::move(filter));
}

void ZTFixedFolderSelectModel::doSaveCookieSettings()
{
    saveSelectionSettings(m_cookie, m_services.application, kSelectionShowInactiveKey,
                          JsonValue(false), m_viewType);
}

} // namespace zt
