/*
 * Runs the file browser's edit, copy, duplicate, add and JSON export actions as coroutines, each
 * starting from the shared browser state and ending in a launched child, a launched application or
 * an export. Edit and copy take the same path: snapshot the selection, check that it is free, lock
 * it, hand the lock over, then launch. Duplicate stops after the check and locks nothing, while
 * add and export do not check the selection at all. Because the owning object can be destroyed
 * during a wait, the flows that use it afterwards hold a QPointer to it and test that on resuming.
 */
#include "core/file_system/zt_file_system_flows.h"

#include "core/apps/tags/zt_slideout_tags.h"
#include "core/file_system/zt_editor_choice.h"
#include "core/file_system/zt_file_actions.h"
#include "core/file_system/zt_file_selection.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/file_system/zt_json_export.h"
#include "core/file_system/zt_record_payloads.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/icons/zt_control_icons.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace zt {

namespace {

QJsonArray idArray(const QList<qint64> &ids)
{
    // An empty list gives an empty array, and the order of the ids is kept.
    QJsonArray array;
    for (qint64 id : ids)
        array.append(id);
    return array;
}

QString jsonText(const QJsonObject &object)
{
    // Compact output has no line breaks or indentation, and QJsonObject sorts its keys: ids 4 and
    // 9 with mode "x" become {"mode":"x","recordIds":[4,9]}.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The checks before a flow locks or opens: something selected, its first record not locked.
QCoro::Task<bool> selectionIsFree(ZTLockContext lock, ZTSelection chosen)
{
    // The emptiness check runs first and without waiting, so the lock check, which reads the first
    // record, is not reached with nothing selected.
    if (!ZTSelectionLock::checkSelectionNotEmpty(lock, chosen))
        co_return false;
    co_return co_await ZTSelectionLock::checkSelectionNotLocked(lock, chosen);
}

// The stored first record of the selection, by its focus; null when it is not cached.
std::shared_ptr<const IDatabaseObject> storedFirst(const ZTFileSystemServices &services,
                                                   const ZTSelection &chosen)
{
    // The focus comes from the selection passed in, not from the live state, so a focus change
    // during a wait cannot send a folder id to the files store. A missing store gives null, just
    // like a record that is not cached.
    if (focusOf(chosen) == FileSystemFocusMode::folders)
        return services.folders ? services.folders->findById(chosen.firstId()) : nullptr;
    return services.files ? services.files->findById(chosen.firstId()) : nullptr;
}

ZTApplicationInfo modalChild(QString tag, QString payload)
{
    ZTApplicationInfo info;
    info.componentTag = std::move(tag);
    info.payload = std::move(payload);
    info.modal = true;
    return info;
}

} // namespace

ZTFileSystemFlows::ZTFileSystemFlows(ZTFileSystemState &state, IFileSystemFlowPort &port,
                                     ZTFileSystemFlowServices services, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_port(port)
    , m_services(services)
{}

// Builds a fresh context on each call, so the customer, user and language are those of the moment
// the flow starts. Without a user model both ids keep their defaults; with one, an absent customer
// becomes 0.
ZTLockContext ZTFileSystemFlows::lockContext() const
{
    const ZTFileSystemServices &services = m_state.services();
    ZTLockContext context{.client = services.client, .bus = services.bus};
    if (const ZTUserInfoModel *users = services.userInfo) {
        context.customerId = users->customerId().value_or(0);
        context.userId = users->userId();
    }
    context.language = CorvaneText::current().language();
    return context;
}

// Returns a snapshot by value. The flows take it before their first wait and go on using it, so
// later clicks in the browser do not change what is being locked or opened.
ZTSelection ZTFileSystemFlows::selection() const
{
    return fileSystemSelection(m_state.focus(), m_state.selectedRecordIds());
}

// Once this has been called, both lists count as reported, even when empty: listedFileIds then
// returns the empty list instead of falling back to the files store.
void ZTFileSystemFlows::setListedFileIds(QList<qint64> filtered, QList<qint64> unfiltered)
{
    m_filteredFileIds = std::move(filtered);
    m_unfilteredFileIds = std::move(unfiltered);
}

QList<qint64> ZTFileSystemFlows::listedFileIds(bool filtered) const
{
    const std::optional<QList<qint64>> &reported =
        filtered ? m_filteredFileIds : m_unfilteredFileIds;
    // Tests whether a list was reported, not whether it has entries. A filter that matches nothing
    // must yield 0 files here, not the whole folder.
    if (reported)
        return *reported;
    QList<qint64> ids;
    const FilesStore *files = m_state.services().files;
    // The fallback reads the open folder from the store and knows no filter, so both values of the
    // argument give the same ids. Without a store or an open folder the list is empty.
    if (files && m_state.filesFolderId()) {
        for (const RecordPtr<CorvaneFile> &file : files->findByParentId(m_state.filesFolderId()))
            ids << file->id.value_or(0);
    }
    return ids;
}

// The name of the folder whose files are shown, or nullopt when no folder is open or it is not
// cached.
std::optional<QString> ZTFileSystemFlows::currentFolderName() const
{
    const FoldersStore *folders = m_state.services().folders;
    const RecordPtr<CorvaneFolder> folder =
        folders && m_state.filesFolderId() ? folders->findById(m_state.filesFolderId()) : nullptr;
    return folder ? std::optional(folder->name) : std::nullopt;
}

QStringList ZTFileSystemFlows::folderStackNames() const
{
    // The breadcrumb's folders, root first: the folder pane's parent and its ancestors.
    QStringList names;
    const FoldersStore *folders = m_state.services().folders;
    std::optional<qint64> id = m_state.foldersParentId();
    // Remembers the visited folders, so that a parent chain that loops back on itself ends the
    // walk instead of running forever.
    QSet<qint64> seen;
    // Climbs from the folder pane's parent to the root, stopping at a missing or non-positive id.
    // With folder 7 under folder 3 and no parent above 3, it visits 7, then 3, and prepending
    // gives the name of 3 followed by that of 7.
    while (folders && id && *id > 0 && !seen.contains(*id)) {
        seen.insert(*id);
        const RecordPtr<CorvaneFolder> folder = folders->findById(id);
        // A folder that is not cached ends the climb, and the names found below it are still
        // returned.
        if (!folder)
            break;
        names.prepend(folder->name);
        id = folder->parentId;
    }
    return names;
}

// Combines two different positions: the stack comes from the folder pane's parent, the current
// name from the folder whose files are shown. The result can therefore change as the user
// navigates.
QString ZTFileSystemFlows::dependentTag(const QString &tag) const
{
    return folderDependentComponent(tag, folderStackNames(), currentFolderName());
}

// Several records go to the batch editor under one lock call; a single record gets an editor
// chosen by its focus and content. Whatever path is taken, the lock must be handed over before the
// launch, since a lock still held when the callback returns is given back.
QCoro::Task<> ZTFileSystemFlows::edit()
{
    QPointer<ZTFileSystemFlows> self(this);
    const ZTLockContext lock = lockContext();
    const ZTSelection chosen = selection();
    // The order matters: self is tested only after the wait has finished, which is when the object
    // may be gone. No member may be touched before this test passes.
    if (!co_await selectionIsFree(lock, chosen) || !self)
        co_return;
    if (chosen.ids.size() > 1) {
        // Copied out of the state before the lock wait, so the batch editor gets the fields as
        // they were when locking began.
        const QStringList fields = m_state.fields();
        // The co_await belongs to the same expression as the callback, which keeps the lambda and
        // its captures alive until the callback has finished.
        co_await ZTSelectionLock::doLockAllEntities(
            lock, chosen, [self, fields](ZTSelectionLock &held) -> QCoro::Task<> {
                // Locking is another wait, so the owner is tested again here.
                if (!self)
                    co_return;
                // Class name and ids come from the held lock rather than from the selection, so
                // the editor is given exactly what the lock covers.
                const QString parameters =
                    ZTFileActionPayloads::batchRecordEditor(held.className(), held.ids(), fields);
                held.handOverTo(ZTComponentTags::batchRecordEditorSlideout,
                                self->m_services.factory);
                self->m_port.launchChild(
                    modalChild(ZTComponentTags::batchRecordEditorSlideout, parameters));
            });
        co_return;
    }
    co_await ZTSelectionLock::doLockEntity(
        lock, chosen, [self, chosen](ZTSelectionLock &held) -> QCoro::Task<> {
            if (!self)
                co_return;
            const ZTFileSystemServices &services = self->m_state.services();
            const std::shared_ptr<const IDatabaseObject> stored = storedFirst(services, chosen);
            if (!stored)
                co_return; // not cached: nothing opens, the lock goes back when this returns
            // The stored record is shared and const, so the system field definitions are added to
            // a clone. Only the payload carries them; the cached record stays as it was.
            std::unique_ptr<IDatabaseObject> record = stored->cloneObject();
            if (services.definitions)
                ZTRecordPayloads::addSystemFieldDefinitions(*record, *services.definitions);
            const QString payload = record->toString();
            if (focusOf(chosen) == FileSystemFocusMode::folders) {
                // Only a component the registry builds takes the lock over, not a placeholder.
                held.handOverTo(ZTComponentTags::folderRecordEditorSlideout,
                                self->m_services.factory);
                self->m_port.launchChild(
                    modalChild(ZTComponentTags::folderRecordEditorSlideout, payload));
                co_return;
            }
            // The count is 1 because larger selections took the batch path above. The second
            // number is the size of the filtered list: 12 files listed after filtering passes 12.
            const ZTEditorChoice choice =
                chooseEditor(*stored, 1, self->listedFileIds(true).size());
            // Captures by reference, which holds because it is only called inside this callback,
            // whose frame keeps the captured objects across the wait for an answer.
            const auto editWith = [&](const QString &tag, bool fullWidth, bool editNext) {
                ZTApplicationInfo info = modalChild(self->dependentTag(tag), payload);
                info.fullWidth = fullWidth;
                info.requestEditNext = editNext;
                // The handover names the tag after dependentTag has resolved it, so it matches the
                // component that is launched. It must also come before the move on the next line,
                // which empties info.
                held.handOverTo(info.componentTag, self->m_services.factory);
                self->m_port.launchChild(std::move(info));
            };
            const auto external = [&](const QString &tag) {
                auto *uuids = self->m_state.services().uuids;
                auto *bus = self->m_state.services().bus.data();
                // Leaves before the handover: with no id factory or bus nothing can be launched,
                // so the lock stays with the callback and is given back.
                if (!uuids || !bus)
                    return;
                // The same id goes into the launch information and into the launch call, so both
                // refer to one application instance.
                const QString id = uuids->newUuid();
                held.handOverTo(tag, self->m_services.factory);
                ZTFileSystemLaunch::launch(ZTFileSystemLaunch::own(id, tag, payload), id, *bus);
            };
            switch (choice.launch) {
            case ZTEditorLaunch::application:
                external(choice.tag);
                break;
            case ZTEditorLaunch::askThenApplication: {
                const SharedText &texts = CorvaneText::current();
                // Suspends until the user answers. The lock stays held meanwhile, and the lambdas
                // above may be used again only after self has been retested.
                const std::optional<bool> yes =
                    co_await self->m_port.ask({.title = texts.drawerEdit(),
                                               .question = texts.drawerEditAsType(choice.askedType),
                                               .icon = ZTControlIcons::edit});
                if (!self)
                    co_return; // the owner went: nothing opens, the lock goes back
                const std::optional<ZTEditorChoice> answered = answeredChoice(choice, yes);
                if (!answered)
                    co_return; // closed unanswered: nothing opens, the lock goes back
                // The answer decides the route: it can lead to the external application or to a
                // slideout in the browser.
                if (answered->launch == ZTEditorLaunch::application)
                    external(answered->tag);
                else
                    editWith(answered->tag, answered->fullWidth, answered->requestEditNext);
                break;
            }
            default:
                editWith(choice.tag, choice.fullWidth, choice.requestEditNext);
                break;
            }
        });
}

// Locks the whole selection whatever its size, so one record and many records follow the same
// path. The mode is passed on to the slideout unread.
QCoro::Task<> ZTFileSystemFlows::copyTo(QString mode)
{
    QPointer<ZTFileSystemFlows> self(this);
    const ZTLockContext lock = lockContext();
    const ZTSelection chosen = selection();
    if (!co_await selectionIsFree(lock, chosen) || !self)
        co_return;
    // Resolved once, before locking, so that the lock call and the launched child name the same
    // component even if the user navigates during the wait.
    const QString tag = dependentTag(ZTComponentTags::fileCopyToSlideout);
    co_await ZTSelectionLock::doLockAllEntities(
        lock, chosen,
        [self, tag, mode](ZTSelectionLock &held) -> QCoro::Task<> {
            if (!self)
                co_return;
            // The ids come from the held lock, so the slideout receives the records it will have
            // to release.
            const QJsonObject payload{{u"recordIds"_qs, idArray(held.ids())}, {u"mode"_qs, mode}};
            held.handOver(); // the slideout releases them
            self->m_port.launchChild(modalChild(tag, jsonText(payload)));
        },
        {.tag = tag, .factory = m_services.factory});
}

// The source record must be free, but it is not locked: only a copy built from it is opened, and
// the source is just read.
QCoro::Task<> ZTFileSystemFlows::duplicate()
{
    QPointer<ZTFileSystemFlows> self(this);
    const ZTLockContext lock = lockContext();
    const ZTSelection chosen = selection();
    if (!co_await selectionIsFree(lock, chosen) || !self)
        co_return;
    const ZTFileSystemServices &services = m_state.services();
    const bool folders = focusOf(chosen) == FileSystemFocusMode::folders;
    const std::shared_ptr<const IDatabaseObject> stored = storedFirst(services, chosen);
    // Both are needed to build the copy; if either is missing the flow ends with nothing opened.
    if (!stored || !services.definitions)
        co_return;
    const std::unique_ptr<IDatabaseObject> copy =
        ZTRecordPayloads::duplicateOf(*stored, *services.definitions);
    m_port.launchChild(modalChild(dependentTag(folders ? ZTComponentTags::folderRecordEditorSlideout
                                                       : ZTComponentTags::fileRecordEditorSlideout),
                                  copy->toString()));
}

// Contains no wait and so runs straight through on the calling thread; no guard on the owner is
// needed. Without definitions nothing opens.
QCoro::Task<> ZTFileSystemFlows::add()
{
    const ZTFileSystemServices &services = m_state.services();
    if (!services.definitions)
        co_return;
    QPointer<FoldersStore> folders = services.folders;
    QPointer<FilesStore> files = services.files;
    const bool onFolders = m_state.focus() == FileSystemFocusMode::folders;
    // Finds the joker record for a parent: a folder when the folder pane has focus, otherwise a
    // file. The stores are held through QPointer, so a destroyed store gives null instead of a
    // dangling access.
    const ZTRecordPayloads::JokerFinder joker =
        [folders, files,
         onFolders](std::optional<qint64> parentId) -> std::shared_ptr<const IDatabaseObject> {
        // Tested before the focus, because the file search needs the folders store as well.
        if (!folders)
            return nullptr;
        // A missing parent is looked up as 0 for folders, while the file search receives the
        // optional unchanged.
        if (onFolders)
            return folders->findJokerFolder(parentId.value_or(0));
        return files ? files->findJokerFile(*folders, parentId) : nullptr;
    };
    const std::unique_ptr<IDatabaseObject> record =
        ZTRecordPayloads::newRecord({.focus = m_state.focus(),
                                     .selectedFolderIds = m_state.selectedFolderIds(),
                                     .foldersParentId = m_state.foldersParentId(),
                                     .filesFolderId = m_state.filesFolderId(),
                                     .customerId = lockContext().customerId,
                                     .language = CorvaneText::current().language()},
                                    *services.definitions, joker);
    m_port.launchChild(modalChild(onFolders ? ZTComponentTags::folderRecordEditorSlideout
                                            : ZTComponentTags::fileRecordEditorSlideout,
                                  record->toString()));
}

// Gathers everything into a job and then waits once. Nothing of this object is used after that
// wait, which is why there is no guard pointer as in the other flows.
QCoro::Task<> ZTFileSystemFlows::jsonExport()
{
    const ZTFileSystemState &s = m_state;
    const ZTFileSystemServices &services = s.services();
    ZTJsonExport::Job job;
    job.kind = ZTFileActionPayloads::jsonExportKind(s.focus());
    if (job.kind == ZTJsonExportKind::files) {
        QList<std::shared_ptr<const IDatabaseObject>> listed;
        if (services.files && s.filesFolderId()) {
            for (const RecordPtr<CorvaneFile> &file :
                 services.files->findByParentId(s.filesFolderId()))
                listed << file;
        }
        // The selection narrows the listed files, so it works on what the open folder holds in the
        // store; with no open folder the list is empty.
        job.records = ZTJsonExport::selectedOrAll(listed, s.selectedFileIds());
    } else if (services.folders) {
        // Folders are exported as the children of one parent, which is worked out from the
        // selected folders and the pane's parent.
        for (const RecordPtr<CorvaneFolder> &folder : services.folders->findByParentId(
                 ZTJsonExport::foldersParent(s.selectedFolderIds(), s.foldersParentId())))
            job.records << folder;
    }
    if (const ZTUserInfoModel *users = services.userInfo) {
        // An impersonated customer takes precedence over the user's own, so the export carries the
        // name of the customer being worked for.
        const RecordPtr<CorvaneCustomer> &customer =
            users->impersonateFor() ? users->impersonateFor() : users->customer();
        if (customer)
            job.customerName = customer->name;
    }
    // Both stores are optional; without them the job keeps an empty id list or an empty map of
    // group names.
    if (m_services.customers)
        m_services.customers->forEachRecord([&job](const RecordPtr<CorvaneCustomer> &customer) {
            job.definitionCustomerIds << customer->id.value_or(0);
        });
    if (m_services.groups)
        m_services.groups->forEachRecord([&job](const RecordPtr<CorvaneUserGroup> &group) {
            job.userGroupNames.insert(group->id.value_or(0), group->name);
        });
    job.definitions = services.definitions;
    // Built before the job is moved away, so the language and customer belong to the same moment
    // as the gathered records.
    const ZTLockContext lock = lockContext();
    // Everything is read before the first wait: the export outlives its owner.
    co_await ZTJsonExport::run(std::move(job), {.client = lock.client,
                                                .customerId = lock.customerId,
                                                .bus = lock.bus,
                                                .fileIo = m_services.fileIo,
                                                .language = lock.language});
}

} // namespace zt
