#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/shop/zt_shop_tree.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <deque>

namespace zt {

class Client;
class FilesStore;
class FoldersStore;
class IStoreUserInfo;
class ZTCustomerConfiguration;
class ZTEventBus;

struct ZTShopCatalogueServices
{
    Client *client = nullptr;
    ZTEventBus *bus = nullptr;
    IStoreUserInfo *userInfo = nullptr; // the effective customer and the signed-in user
    const ZTCustomerConfiguration *configuration = nullptr;
    FilesStore *files = nullptr;
    FoldersStore *folders = nullptr;
};

// The shop's folder tree and the navigation made of it, loaded once for the life of the
// catalogue tab: the top folder named by `folderShop`, its tree from the server, the entries
// and blocks (one pure step, so the drawer shows as soon as the tree arrives), then each
// entry's sub-folders and files fetched into the stores one at a time in the entries' order.
// A folder asked for before its turn (`prefetch`) is fetched at once. A missing shop folder or
// a failed tree is reported and ends the load as failed, never as "not ready" for ever.
class ZTShopFoldersModel final : public ZTChangeNotifier,
                                 public ZTTracerMixin,
                                 public ZTClientCallMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopApp")

    explicit ZTShopFoldersModel(ZTShopCatalogueServices services, QObject *parent = nullptr);
    ~ZTShopFoldersModel() override;

    // Starts the load; later calls do nothing.
    void load();

    const QList<ZTShopTreeNode> &objects() const { return m_objects; }
    const QList<ZTShopFolderItem> &items() const { return m_items; }
    const QList<QList<ZTShopFolderItem>> &blocks() const { return m_blocks; }
    // The tree has not arrived, and the load has not failed.
    bool isNotReady() const { return m_objects.isEmpty() && !m_failed; }
    bool isFailed() const { return m_failed; }
    // No tree, or the shop folder alone.
    bool isEmpty() const;
    bool isNotEmpty() const { return !isEmpty(); }
    int columns() const { return ZTShopTree::columnsFor(m_blocks.size()); }
    int drawerWidth() const { return ZTShopTree::drawerWidthFor(m_blocks.size()); }

    // Whether the folder's sub-folders and files are in the stores.
    bool isPrefetched(qint64 folderId) const { return m_prefetched.contains(folderId); }
    // Every entry's folder is in the stores.
    bool isPrefetchDone() const { return m_loaded && m_queue.empty() && !m_prefetching; }
    // Fetches the folder now when its turn has not come yet; ends once it is in.
    QCoro::Task<> prefetch(qint64 folderId);

    void dispose() override;

Q_SIGNALS:
    // An entry's folder came into the stores.
    void prefetched(qint64 folderId);

private:
    QCoro::Task<> run();
    QCoro::Task<> drainQueue();
    QCoro::Task<> fetchFolder(qint64 folderId);
    void failWith(std::exception_ptr error);

    ZTShopCatalogueServices m_services;
    QList<ZTShopTreeNode> m_objects;
    QList<ZTShopFolderItem> m_items;
    QList<QList<ZTShopFolderItem>> m_blocks;
    std::deque<qint64> m_queue;
    QSet<qint64> m_prefetched;
    QHash<qint64, ZTCompletion> m_fetching; // completed when the folder is in
    bool m_started = false;
    bool m_loaded = false;
    bool m_failed = false;
    bool m_prefetching = false;
};

} // namespace zt
