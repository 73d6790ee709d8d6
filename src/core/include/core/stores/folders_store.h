#pragma once

#include "core/stores/i_metadata_definition_lookup.h"
#include "core/stores/simple_caching.h"
#include "core/stores/zt_record_store.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <limits>

namespace zt {

class Client;
class IMetaParameterSource;

struct FoldersStoreOptions
{
    RecordStoreDelays delays{};
    // The customer configuration's field names; without it the branch name is "filiaalnaam".
    const IMetaParameterSource *metaSource = nullptr;
};

struct FoldersFetchByIdOptions
{
    bool ifNotPresent = true;
    bool silent = true;
};

struct FolderNameQuery
{
    std::optional<qint64> parentId{}; // none: folders without a parent
};

// The store of CorvaneFolder records, the folders of the file tree. Besides the pattern of the
// record stores it keeps which folders lie below a folder whose approval lock is set, writes
// the path text of every branch folder ("#dna:<file id>;") into the shared cache for the list
// filters, and finds a folder's root with the server's folder stack. It is the folders
// provider of the files store's joker walk.
class FoldersStore final : public ZTRecordStore<CorvaneFolder>
{
public:
    ZT_DECLARE_LOGGER("FoldersStore")

    static constexpr QStringView kJokerName = u"*";
    static constexpr QStringView kLockInputType = u"LockedByApprovalCheckBox";
    static constexpr QStringView kPathTextKeyPrefix = u"CorvaneFolder_";

    using Options = FoldersStoreOptions;
    using FetchByIdOptions = FoldersFetchByIdOptions;

    FoldersStore(Client &client, ZTEventBus &bus, SimpleCaching &cache, IStoreUserInfo &userInfo,
                 const IMetadataDefinitionLookup &definitions,
                 std::optional<qint64> fixedCustomerId = std::nullopt, Options options = {});

    // The folders the server lists for the parent (none: the top folders), in its order; each
    // missing one is asked for by itself and stored with a notification.
    QCoro::Task<QList<RecordPtr<CorvaneFolder>>> fetch(std::optional<qint64> parentId = {});
    // Whether a fetch listed the parent in full in this scope. Cached children alone do not
    // tell: a listing under way, or a folder fetched by itself, leaves some out.
    bool isListed(std::optional<qint64> parentId) const
    {
        return m_listed.contains(listingKey(parentId));
    }
    QCoro::Task<RecordPtr<CorvaneFolder>> fetchById(std::optional<qint64> id,
                                                    FetchByIdOptions options = {});

    // The first cached folder of that exact name below the parent.
    RecordPtr<CorvaneFolder> findByName(const QString &name, FolderNameQuery query = {}) const;
    // The names of the folder's cached ancestors and its own, root first.
    QStringList findParentNames(std::optional<qint64> id) const;
    // The nearest folder named "*" at or above the folder.
    RecordPtr<CorvaneFolder> findJokerFolder(std::optional<qint64> id) const;
    // The top folder of the folder's tree, asking the server's folder stack when the folder or
    // one of its ancestors is not cached.
    QCoro::Task<RecordPtr<CorvaneFolder>> findRootForId(qint64 id);

    bool isLockedByApproval(qint64 id) const;
    bool isLockedByApprovalRoot(qint64 id) const { return m_lockedByApproval.contains(id); }
    const QHash<qint64, QSet<qint64>> &lockedByApprovalContext() const
    {
        return m_lockedByApproval;
    }

    static QString pathTextKey(qint64 folderId)
    {
        return kPathTextKeyPrefix.toString() + QString::number(folderId);
    }
    // "DNA/Noord/1234.json, Centrum": the stack's folder names, the file name and the file's
    // branch-name field ("--" when it has none).
    static QString pathText(const CorvaneFileStackResult &stack, const QString &branchField);

protected:
    void onUserInfoModel() override;
    void onCleared() override;
    void onEntityCreated(const CorvaneEntityCreated &message) override;
    void onEntityChanged(const CorvaneEntityChanged &message) override;
    void onEntityDeleted(const CorvaneEntityDeleted &message) override;

private:
    // Stores a folder unless the cached one has the same version: the lock context first, then
    // the record with its listeners and notification, then the path text is asked for (not
    // awaited). True when it was stored.
    bool storeFolder(RecordPtr<CorvaneFolder> folder, bool silent);
    QCoro::Task<RecordPtr<CorvaneFolder>> askFindById(qint64 customerId, qint64 id,
                                                      QString description, bool silent);
    QCoro::Task<> refetch(qint64 customerId, qint64 id, QString description);
    QCoro::Task<> loadPathText(qint64 folderId, qint64 fileId);
    void storePathText(qint64 folderId, const std::optional<CorvaneFileStackResult> &stack);
    QString branchNameField() const;

    void updateLockedByApprovalContext(const CorvaneFolder &folder);
    void addLockedDescendants(qint64 root, qint64 from, QSet<qint64> &visited);

    // The folder stack of the id; none after a failure or for customer 0.
    QCoro::Task<QList<CorvaneFolder>> askFolderStack(qint64 id);
    // Walks up from the folder; its root, or none when it meets an uncached folder.
    RecordPtr<CorvaneFolder> cachedRootOf(qint64 id) const;

    static qint64 listingKey(std::optional<qint64> parentId)
    {
        return parentId ? *parentId : std::numeric_limits<qint64>::min();
    }

    Client &m_client;
    SimpleCaching &m_cache;
    const IMetadataDefinitionLookup &m_definitions;
    const IMetaParameterSource *m_metaSource;
    QHash<qint64, QSet<qint64>> m_lockedByApproval; // lock root -> root and its descendants
    QSet<qint64> m_listed;                          // the parents listed in full, by listingKey
};

} // namespace zt
