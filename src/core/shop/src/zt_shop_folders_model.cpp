/*
 * Loads the shop's folder tree once and then fetches the contents of its folders in the
 * background, one folder after another. load starts run, which finds the shop folder by its
 * configured name, reads the tree, builds the items and blocks, and notifies the listeners before
 * it drains the queue of folder ids. A caller that needs one folder sooner awaits prefetch, which
 * joins a fetch under way or starts its own. m_fetching holds the folders under way and
 * m_prefetched the finished ones.
 */
#include "core/shop/zt_shop_folders_model.h"

#include "core/configuration/zt_customer_configuration.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/i_store_user_info.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "protocol/client/client.h"

#include <QPointer>

#include <stdexcept>

namespace zt {

ZTShopFoldersModel::ZTShopFoldersModel(ZTShopCatalogueServices services, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_services(services)
{}

ZTShopFoldersModel::~ZTShopFoldersModel() = default;

void ZTShopFoldersModel::load()
{
    // The flag stays set after a failure too, so a second call does not load again.
    if (m_started)
        return;
    m_started = true;
    detach(run(), "loading the shop tree");
}

bool ZTShopFoldersModel::isEmpty() const
{
    // A single root without children counts as empty as well: the shop folder exists but has
    // nothing below it.
    return m_objects.isEmpty() || (m_objects.size() == 1 && m_objects.first().children.isEmpty());
}

void ZTShopFoldersModel::failWith(std::exception_ptr error)
{
    m_failed = true;
    if (m_services.bus)
        ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, error);
    notifyListeners();
}

QCoro::Task<> ZTShopFoldersModel::run()
{
    if (!m_services.client || !m_services.userInfo || !m_services.configuration ||
        !m_services.bus) {
        warning(logger(), QStringLiteral("the shop tree has no services"));
        co_return;
    }
    // QPointer turns null when the model is deleted. After each wait it is tested before
    // isDisposed, which would otherwise be called on a deleted object.
    QPointer<ZTShopFoldersModel> self(this);
    Client &client = *m_services.client;
    const qint64 customerId = m_services.userInfo->customerId().value_or(0);
    const qint64 userId = m_services.userInfo->userId().value_or(0);
    const QString shopName = m_services.configuration->folderShop();
    auto shop = co_await doClientCall(
        [&] {
            return client.corvaneFolderPersister.findByName(customerId, std::nullopt, shopName);
        },
        QStringLiteral("find the shop folder"));
    if (!self || isDisposed())
        co_return;
    if (shop.isFailed()) {
        failWith(shop.failure()->error);
        co_return;
    }
    // The call itself went well here, but there is no folder or it has no id, so the failure gets
    // its own text.
    if (!shop.isAnswered() || !shop->id) {
        failWith(std::make_exception_ptr(
            std::runtime_error(CorvaneText::current().shopFolderNotFound().toStdString())));
        co_return;
    }
    const qint64 shopId = *shop->id;
    auto tree = co_await doClientCall(
        [&] { return client.corvaneFolderPersister.getFolderTree(customerId, userId, shopId); },
        QStringLiteral("read the shop tree"));
    if (!self || isDisposed())
        co_return;
    if (tree.isFailed()) {
        failWith(tree.failure()->error);
        co_return;
    }
    m_objects = ZTShopTreeNode::listOf(tree.valueOr({}));
    m_items = ZTShopTree::itemsOf(m_objects);
    m_blocks = ZTShopTree::blocksOf(m_items);
    // An answered but empty tree is a failure too, and m_loaded stays unset.
    if (m_objects.isEmpty()) {
        failWith(std::make_exception_ptr(
            std::runtime_error(CorvaneText::current().shopFolderNotFound().toStdString())));
        co_return;
    }
    m_loaded = true;
    // A node whose "@rid" was no integer has id 0 and is not queued.
    for (const ZTShopFolderItem &item : std::as_const(m_items))
        if (item.folderId > 0)
            m_queue.push_back(item.folderId);
    // Listeners can show the tree now; the prefetch that follows may take long.
    notifyListeners();
    co_await drainQueue();
}

QCoro::Task<> ZTShopFoldersModel::drainQueue()
{
    if (m_prefetching)
        co_return;
    m_prefetching = true;
    QPointer<ZTShopFoldersModel> self(this);
    while (self && !isDisposed() && !m_queue.empty()) {
        const qint64 id = m_queue.front();
        m_queue.pop_front();
        // prefetch may have fetched this folder, or be fetching it, since it was queued.
        if (m_prefetched.contains(id) || m_fetching.contains(id))
            continue;
        co_await fetchFolder(id);
    }
    if (self)
        m_prefetching = false;
}

QCoro::Task<> ZTShopFoldersModel::fetchFolder(qint64 folderId)
{
    if (!m_services.files || !m_services.folders)
        co_return;
    QPointer<ZTShopFoldersModel> self(this);
    // Whoever waits for this folder goes on however the fetch ends.
    ZTCompletion done;
    m_fetching.insert(folderId, done);
    // Its destructor runs on each way out of the coroutine, the early returns included.
    struct Release
    {
        ZTCompletion done;
        ~Release() { done.complete(); }
    } release{done};
    // The stores outlive the tab; the model is checked after each wait.
    FoldersStore *folders = m_services.folders;
    FilesStore *files = m_services.files;
    co_await folders->fetch(folderId);
    if (!self || isDisposed())
        co_return;
    co_await files->fetch(folderId);
    if (!self || isDisposed())
        co_return;
    // The books are updated before the signal, so a slot that calls prefetch for this folder
    // returns at once.
    m_fetching.remove(folderId);
    m_prefetched.insert(folderId);
    Q_EMIT prefetched(folderId);
}

QCoro::Task<> ZTShopFoldersModel::prefetch(qint64 folderId)
{
    if (folderId <= 0 || m_prefetched.contains(folderId))
        co_return;
    QPointer<ZTShopFoldersModel> self(this);
    if (m_fetching.contains(folderId)) {
        // The queue is on it: wait for the same fetch.
        const ZTCompletion done = m_fetching.value(folderId);
        // A local copy is awaited because fetchFolder takes the entry out of m_fetching while this
        // coroutine is suspended.
        co_await done;
        co_return;
    }
    co_await fetchFolder(folderId);
}

void ZTShopFoldersModel::dispose()
{
    // With the queue empty, the drain stops after the fetch it is waiting for.
    m_queue.clear();
    ZTChangeNotifier::dispose();
}

} // namespace zt
