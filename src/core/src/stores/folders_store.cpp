/*
 * Keeps a customer's folders in a cache and fills it from the server, on request or when an entity
 * message arrives on the bus. Fetched folders pass through askFindById() to storeFolder(), which
 * skips a version it already holds, refreshes the locked-by-approval sets, updates the cache and
 * may start loading a path text. findRootForId() goes round that path and writes server stacks
 * straight into the cache. Coroutines that write after a wait first note the store's generation or
 * the cache's clear count, and drop the answer if it has moved on. Lookups by name, joker or
 * parent read the cache alone.
 */
#include "core/stores/folders_store.h"

#include "pkg_core/zt_detach.h"
#include "pkg_server_utils/record_util.h"
#include "protocol/client/client.h"
#include "protocol/endpoints/meta_parameter_source.h"

namespace zt {

namespace {

QString idText(std::optional<qint64> id)
{
    return id ? QString::number(*id) : QStringLiteral("null");
}

} // namespace

FoldersStore::FoldersStore(Client &client, ZTEventBus &bus, SimpleCaching &cache,
                           IStoreUserInfo &userInfo, const IMetadataDefinitionLookup &definitions,
                           std::optional<qint64> fixedCustomerId, Options options)
    : ZTRecordStore(logger(), bus, userInfo, EntityClass::CorvaneFolder, fixedCustomerId,
                    options.delays)
    , m_client(client)
    , m_cache(cache)
    , m_definitions(definitions)
    , m_metaSource(options.metaSource)
{}

QCoro::Task<QList<RecordPtr<CorvaneFolder>>> FoldersStore::fetch(std::optional<qint64> parentId)
{
    // The ids under the parent are listed first and the folders are then asked for one by one, so
    // each passes through storeFolder(). If the store goes away or its generation moves on
    // meanwhile, the caller gets an empty list.
    QList<RecordPtr<CorvaneFolder>> result;
    const qint64 customerId = effectiveCustomerId();
    if (customerId == 0)
        co_return result;
    const quint64 generation = this->generation();
    QPointer<FoldersStore> self(this);
    const std::optional<qint64> parent = parentId;
    // The lambda gets a pointer into this coroutine's frame, which stays alive until the call has
    // been answered.
    const std::optional<qint64> *parentArg = &parent;
    const CallResult<QList<qint64>> listed = co_await doClientCall(
        [this, customerId, parentArg] {
            return m_client.corvaneFolderPersister.findIdsByParentId(customerId, *parentArg);
        },
        QStringLiteral("fetching folder ids for parentId ") + idText(parentId));
    // A failed listing gives no ids, so the loop is skipped and the parent is not marked as listed
    // below. A listing that was answered but is empty does mark it.
    const QList<qint64> ids = listed.valueOr({});
    for (const qint64 id : ids) {
        // self has to be tested first, because generation() cannot be read once the store is gone.
        if (!self || generation != this->generation())
            co_return result;
        co_await fetchById(id, {.silent = false});
    }
    if (!self || generation != this->generation())
        co_return result;
    if (!listed.isFailed())
        m_listed.insert(listingKey(parentId));
    co_return findCached(ids);
}

QCoro::Task<RecordPtr<CorvaneFolder>> FoldersStore::fetchById(std::optional<qint64> id,
                                                              FetchByIdOptions options)
{
    if (!isRecordId(id) || effectiveCustomerId() == 0)
        co_return RecordPtr<CorvaneFolder>();
    // With ifNotPresent a cached folder is returned without a call. Otherwise the server is asked
    // even when the folder is cached.
    if (options.ifNotPresent) {
        if (auto cached = findById(id))
            co_return cached;
    }
    co_return co_await askFindById(effectiveCustomerId(), *id,
                                   QStringLiteral("fetching folder by id %1").arg(*id),
                                   options.silent);
}

QCoro::Task<RecordPtr<CorvaneFolder>> FoldersStore::askFindById(qint64 customerId, qint64 id,
                                                                QString description, bool silent)
{
    const quint64 generation = this->generation();
    QPointer<FoldersStore> self(this);
    CallResult<std::optional<CorvaneFolder>> answer = co_await doClientCall(
        [this, customerId, id] { return m_client.corvaneFolderPersister.findById(customerId, id); },
        std::move(description));
    if (!self || !answer || generation != this->generation())
        co_return RecordPtr<CorvaneFolder>();
    auto folder = std::make_shared<const CorvaneFolder>(std::move(answer).value());
    // The caller gets the folder as the server sent it, even when storeFolder() turns it down
    // because that version is already cached.
    storeFolder(folder, silent);
    co_return folder;
}

QCoro::Task<> FoldersStore::refetch(qint64 customerId, qint64 id, QString description)
{
    // The customer comes from the bus message here, not from effectiveCustomerId(), and the update
    // is not silent.
    co_await askFindById(customerId, id, std::move(description), false);
}

bool FoldersStore::storeFolder(RecordPtr<CorvaneFolder> folder, bool silent)
{
    if (!folder || !folder->id)
        return false;
    // Equal versions count as the same folder: with version 5 cached, an answer of version 5
    // changes nothing and gives false, while version 6 goes on to the update.
    if (const auto cached = findById(folder->id); cached && cached->version == folder->version)
        return false;
    // The lock context is brought up to date before the change listeners hear of the folder.
    updateLockedByApprovalContext(*folder);
    // Id and name are copied now because the pointer is moved into doUpdate() and may not be read
    // afterwards.
    const qint64 id = *folder->id;
    const QString name = folder->name;
    doUpdate(std::move(folder), {.silent = silent});
    // The text is loaded on the side, so storing does not wait for another server call. Folders
    // without a positive id get no path text.
    if (id > 0 && isDnaLink(name))
        detach(loadPathText(id, recordIdFromDnaLink(name)), "loading a folder path text");
    return true;
}

// --- path texts of branch folders ---------------------------------------------------------

QCoro::Task<> FoldersStore::loadPathText(qint64 folderId, qint64 fileId)
{
    // A private store of a fixed customer asks for that customer's file.
    const qint64 customerId = effectiveCustomerId();
    if (customerId == 0)
        co_return;
    // Has to be read before the wait: a count of 3 here and 4 afterwards shows that the cache was
    // cleared in between.
    const quint64 cacheClears = m_cache.clearCount();
    QPointer<FoldersStore> self(this);
    const CallResult<std::optional<CorvaneFileStackResult>> stack = co_await doClientCall(
        [this, customerId, fileId] {
            return m_client.corvaneFilePersister.getFileStack(customerId, fileId);
        },
        QStringLiteral("fetching file stack for proactive caching of folder id %1").arg(folderId));
    // An answer that comes after a sign-out or a change of customer is not written.
    if (!self || cacheClears != m_cache.clearCount())
        co_return;
    storePathText(folderId, stack.toOptional());
}

void FoldersStore::storePathText(qint64 folderId,
                                 const std::optional<CorvaneFileStackResult> &stack)
{
    trace(logger(), QString::number(folderId));
    // Without a stack nothing is written, so a text cached earlier for this folder stays.
    if (!stack)
        return;
    // Answers may overtake each other; the last one for a folder wins.
    m_cache.insert(pathTextKey(folderId), pathText(*stack, branchNameField()));
}

QString FoldersStore::pathText(const CorvaneFileStackResult &stack, const QString &branchField)
{
    // Folders "A", "" and "B" with a file "Doc" and no branch give "A/B/Doc, --"; with the branch
    // "North" the end becomes "Doc, North". Without any named folder the text starts at the file
    // name, with no leading slash.
    QString text;
    for (const CorvaneFolder &folder : stack.folders) {
        // An empty name adds nothing, not even a separator.
        if (folder.name.isEmpty())
            continue;
        if (!text.isEmpty())
            text += u'/';
        text += folder.name;
    }
    if (!text.isEmpty())
        text += u'/';
    QString branch;
    try {
        branch = stack.file.getString(branchField);
    } catch (const std::exception &) {
        branch.clear(); // a value that is no text counts as none
    }
    text +=
        stack.file.name + QStringLiteral(", ") + (branch.isEmpty() ? QStringLiteral("--") : branch);
    return text;
}

QString FoldersStore::branchNameField() const
{
    // The meta source is optional; a missing source and an empty meta value both lead to the
    // default field name.
    const QString name =
        m_metaSource ? m_metaSource->metaValue(QStringLiteral("metaDnaFiliaalnaam")) : QString();
    return name.isEmpty() ? QStringLiteral("filiaalnaam") : name;
}

// --- locked by approval ---------------------------------------------------------------------

void FoldersStore::updateLockedByApprovalContext(const CorvaneFolder &folder)
{
    // m_lockedByApproval maps a locked folder to a set holding itself and the cached folders below
    // it. A folder with a lock definition of its own is handled as the root of such a set; one
    // without can only join the set of its parent.
    const qint64 id = folder.id.value_or(0);
    QSet<qint64> lockDefinitions;
    for (const auto &definition : m_definitions.findAllByInputType(kLockInputType.toString())) {
        // Inactive definitions are left out, so a value a folder still has for one of them does
        // not lock it here.
        if (definition->active && definition->id)
            lockDefinitions.insert(*definition->id);
    }
    std::optional<qint64> lockDefinitionId;
    if (folder.metadataDefinitionIds) {
        // The first match in the folder's own order decides; further lock definitions on the same
        // folder are not looked at.
        for (const qint64 definitionId : *folder.metadataDefinitionIds) {
            if (lockDefinitions.contains(definitionId)) {
                lockDefinitionId = definitionId;
                break;
            }
        }
    }
    if (lockDefinitionId) {
        const auto definition = m_definitions.findDefinitionById(*lockDefinitionId);
        // When the lookup does not know the id, the sets stay as they were.
        if (!definition)
            return;
        bool locked = false;
        try {
            locked = folder.getBoolean(definition->name, false);
        } catch (const std::exception &) {
            locked = false; // a value that is no boolean counts as unset
        }
        warning(logger(), QStringLiteral("%1/%2 has a 'locked by approval' definition '%3' with "
                                         "value '%4'")
                              .arg(id)
                              .arg(folder.name, definition->name,
                                   locked ? QStringLiteral("true") : QStringLiteral("false")));
        if (locked) {
            m_lockedByApproval[id].insert(id);
            // The root counts as visited from the start, so a cycle in the cached parents that
            // leads back to it ends there.
            QSet<qint64> visited{id};
            addLockedDescendants(id, id, visited);
        } else {
            // Drops this root's whole set at once. A descendant that is also in another root's set
            // stays locked through that one.
            m_lockedByApproval.remove(id);
        }
        return;
    }
    const qint64 parent = storeParentKey(folder.parentId);
    // The folder joins its parent's set when the parent is itself a locked root and still cached,
    // and it brings its own cached descendants along.
    if (parent != 0 && m_lockedByApproval.contains(parent) && findById(parent)) {
        QSet<qint64> visited{parent, id};
        m_lockedByApproval[parent].insert(id);
        addLockedDescendants(parent, id, visited);
    }
}

void FoldersStore::addLockedDescendants(qint64 root, qint64 from, QSet<qint64> &visited)
{
    // Walks depth first through the cached children, adding each to the set of root while from
    // moves down. Children that are not cached are not reached.
    FindIdsQuery<CorvaneFolder> children;
    children.parentId = from;
    for (const qint64 child : findIds(children)) {
        // A cycle in the cached parents must not walk for ever.
        if (visited.contains(child))
            continue;
        visited.insert(child);
        m_lockedByApproval[root].insert(child);
        addLockedDescendants(root, child, visited);
    }
}

bool FoldersStore::isLockedByApproval(qint64 id) const
{
    // A folder may be in several sets, so membership of one is enough. The key of a set does not
    // matter here, as a root is also a member of its own set.
    for (const QSet<qint64> &tree : m_lockedByApproval) {
        if (tree.contains(id))
            return true;
    }
    return false;
}

// --- roots and walks ------------------------------------------------------------------------

QCoro::Task<QList<CorvaneFolder>> FoldersStore::askFolderStack(qint64 id)
{
    // No customer, a failed call and an empty stack all look the same to the caller: an empty
    // list.
    const qint64 customerId = effectiveCustomerId();
    if (customerId == 0)
        co_return QList<CorvaneFolder>{};
    const CallResult<QList<CorvaneFolder>> stack = co_await doClientCall(
        [this, customerId, id] {
            return m_client.corvaneFolderPersister.getFolderStack(customerId, id);
        },
        QStringLiteral("fetching folder stack for id %1").arg(id));
    co_return stack.valueOr({});
}

RecordPtr<CorvaneFolder> FoldersStore::cachedRootOf(qint64 id) const
{
    auto folder = findById(id);
    // Bounded by the number of folders, so a cycle in the cached parents ends the walk.
    for (qsizetype steps = length() + 1; folder && steps > 0; --steps) {
        // A parent id that is no record id marks the root. An ancestor missing from the cache
        // turns folder into null and ends the walk with nullptr, which tells findRootForId() to
        // ask for the stack.
        if (!isRecordId(folder->parentId))
            return folder;
        folder = findById(folder->parentId);
    }
    return nullptr;
}

QCoro::Task<RecordPtr<CorvaneFolder>> FoldersStore::findRootForId(qint64 id)
{
    QPointer<FoldersStore> self(this);
    // Noted once for both waits below, so a generation that moves during either one gives a null
    // result.
    const quint64 generation = this->generation();
    if (!findById(id)) {
        // The stack replaces what is cached, quietly: no listeners, lock context or path text.
        const QList<CorvaneFolder> stack = co_await askFolderStack(id);
        if (!self || generation != this->generation())
            co_return RecordPtr<CorvaneFolder>();
        for (const CorvaneFolder &folder : stack)
            doUpdate(std::make_shared<const CorvaneFolder>(folder),
                     {.force = true, .silent = true, .listeners = false});
    }
    // The stack may have been empty or without this id; then there is no folder to start the walk
    // from.
    if (!findById(id))
        co_return RecordPtr<CorvaneFolder>();
    if (auto root = cachedRootOf(id))
        co_return root;
    // An ancestor is missing: the stack fills in what is not cached and keeps what is.
    const QList<CorvaneFolder> stack = co_await askFolderStack(id);
    if (!self || generation != this->generation())
        co_return RecordPtr<CorvaneFolder>();
    for (const CorvaneFolder &folder : stack) {
        if (!findById(folder.id))
            doUpdate(std::make_shared<const CorvaneFolder>(folder),
                     {.silent = true, .listeners = false});
    }
    if (auto root = cachedRootOf(id))
        co_return root;
    // Even with the stack there is a gap in the parents, so the folder itself is returned in place
    // of its root.
    co_return findById(id);
}

QStringList FoldersStore::findParentNames(std::optional<qint64> id) const
{
    // The names run from the top down and end with the folder's own: for "C" in "B" in "A" the
    // result is A, B, C. A missing ancestor cuts off the front, and the step limit ends a cycle.
    QStringList names;
    auto folder = findById(id);
    for (qsizetype steps = length(); folder && steps > 0; --steps) {
        names.prepend(folder->name);
        folder = findById(folder->parentId);
    }
    return names;
}

RecordPtr<CorvaneFolder> FoldersStore::findJokerFolder(std::optional<qint64> id) const
{
    auto folder = findById(id);
    for (qsizetype steps = length(); folder && steps > 0; --steps) {
        // The folder itself is tested before its ancestors, so the nearest match wins.
        if (folder->name == kJokerName)
            return folder;
        folder = findById(folder->parentId);
    }
    return nullptr;
}

RecordPtr<CorvaneFolder> FoldersStore::findByName(const QString &name, FolderNameQuery query) const
{
    // Searches only the cached folders directly under the query's parent. The comparison is
    // case-sensitive and the first match is returned.
    for (const RecordPtr<CorvaneFolder> &folder : findByParentId(query.parentId)) {
        if (folder->name == name)
            return folder;
    }
    return nullptr;
}

// --- bus handlers ---------------------------------------------------------------------------

void FoldersStore::onUserInfoModel()
{
    // Read before the base handler and compared after it, so user info that leaves the customer as
    // it was starts no fetch.
    const qint64 before = customerId();
    ZTRecordStore::onUserInfoModel();
    if (customerId() != before)
        detach(fetch(), "fetching the folders");
}

void FoldersStore::onCleared()
{
    // Listings must go along with the folders, or a parent listed before the clear would still
    // count as listed.
    m_listed.clear();
}

void FoldersStore::onEntityCreated(const CorvaneEntityCreated &message)
{
    if (!isOwnMessage(message))
        return;
    traceMessage(message);
    // A new folder is asked for without looking at its parent, unlike a change to a folder that is
    // not cached.
    detach(refetch(message.customerId, message.id,
                   QStringLiteral("fetching folder by id %1 for creation event").arg(message.id)),
           "refetching a folder");
}

void FoldersStore::onEntityChanged(const CorvaneEntityChanged &message)
{
    if (!isOwnMessage(message))
        return;
    // With version 4 cached, a message of version 4 or 0 asks for nothing and one of version 5
    // refetches.
    if (const auto cached = findById(message.id)) {
        // The message's force is not used: an unchanged version asks for nothing.
        if (message.version == cached->version || message.version <= 0)
            return;
        traceMessage(message);
        detach(refetch(message.customerId, message.id,
                       QStringLiteral("fetching folder by id %1 for update").arg(message.id)),
               "refetching a folder");
        return;
    }
    // A folder that is not cached is fetched only when there are records under the message's
    // parent, so changes in parts of the tree that were not loaded cost no call.
    if (!hasRecordsWithParent(message.parentId))
        return;
    traceMessage(message);
    detach(refetch(message.customerId, message.id,
                   QStringLiteral("fetching folder by id %1 for update (orElse)").arg(message.id)),
           "refetching a folder");
}

void FoldersStore::onEntityDeleted(const CorvaneEntityDeleted &message)
{
    if (!isOwnMessage(message))
        return;
    traceMessage(message);
    doRemoveById(message.id, false);
}

} // namespace zt
