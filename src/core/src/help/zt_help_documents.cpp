#include "core/help/zt_help_documents.h"

#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_applications_store.h"
#include "core/events/app_events.h"
#include "core/mixins/zt_filter_mixin.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"

#include <algorithm>

namespace zt {

namespace ZTHelpRules {

QString labelOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QList<ZTHelpDocument> documentsOf(const QList<RecordPtr<CorvaneFile>> &files, qint64 folderId,
                                  const std::function<bool(const CorvaneFile &)> &mayView)
{
    QList<RecordPtr<CorvaneFile>> kept;
    for (const RecordPtr<CorvaneFile> &file : files) {
        if (file && file->parentId == std::optional<qint64>(folderId) && file->active &&
            mayView(*file))
            kept.append(file);
    }
    // Each sort string made once, not at every comparison.
    QList<std::pair<QString, RecordPtr<CorvaneFile>>> keyed;
    keyed.reserve(kept.size());
    for (const RecordPtr<CorvaneFile> &file : std::as_const(kept))
        keyed.append({file->sortString(), file});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<ZTHelpDocument> documents;
    documents.reserve(keyed.size());
    for (const auto &[key, file] : std::as_const(keyed))
        documents.append(
            {.id = file->id.value_or(0), .name = file->name, .label = labelOf(file->name)});
    return documents;
}

} // namespace ZTHelpRules

namespace {

QCoro::Task<> fetchedFolders(QCoro::Task<QList<RecordPtr<CorvaneFolder>>> fetch)
{
    co_await std::move(fetch);
}

} // namespace

ZTHelpStoreSource::ZTHelpStoreSource(Client &client, FoldersStore &folders, FilesStore &files,
                                     const ZTUserInfoModel &userInfo)
    : m_client(client)
    , m_folders(folders)
    , m_files(files)
    , m_userInfo(userInfo)
{}

std::shared_ptr<ZTHelpStoreSource> ZTHelpStoreSource::of(const ZTComponentContext &context)
{
    Client *client = context.client();
    FoldersStore *folders = context.stores.folders;
    FilesStore *files = context.stores.files;
    const ZTUserInfoModel *userInfo = context.userInfo;
    if (!client || !folders || !files || !userInfo)
        return nullptr;
    return std::make_shared<ZTHelpStoreSource>(*client, *folders, *files, *userInfo);
}

ZTHelpOpenServices ZTHelpOpenServices::of(const ZTComponentContext &context)
{
    return {.bus = context.bus, .applications = context.applications, .uuids = context.uuids};
}

RecordPtr<CorvaneFolder> ZTHelpStoreSource::cachedFolder(std::optional<qint64> parentId,
                                                         const QString &name) const
{
    return m_folders.findByName(name, {.parentId = parentId});
}

QCoro::Task<> ZTHelpStoreSource::fetchFolders(qint64 parentId)
{
    return fetchedFolders(m_folders.fetch(parentId));
}

QCoro::Task<QList<RecordPtr<CorvaneFile>>> ZTHelpStoreSource::fetchFiles(qint64 folderId)
{
    return m_files.fetch(folderId);
}

RecordPtr<CorvaneFile> ZTHelpStoreSource::cachedFile(qint64 id) const
{
    return m_files.findById(id);
}

bool ZTHelpStoreSource::mayView(const CorvaneFile &file) const
{
    return ZTFilterMixin::isVisibleForUser(m_userInfo, file);
}

QCoro::Task<CallResult<bool>> ZTHelpStoreSource::hasStoredContent(qint64 folderId, qint64 fileId)
{
    const qint64 customerId = m_userInfo.customerId().value_or(0);
    Client *const client = &m_client;
    return ZTClientCallMixin::doClientCall(
        [client, customerId, folderId, fileId] {
            return client->corvaneFilePersister.existsById(customerId, folderId, fileId);
        },
        QStringLiteral("existsById"));
}

ZTHelpDocuments::ZTHelpDocuments(std::shared_ptr<IHelpDocumentSource> source,
                                 ZTHelpOpenServices services, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_services(std::move(services))
    , m_load(this, "loading the help documents")
{}

ZTHelpDocuments::~ZTHelpDocuments() = default;

void ZTHelpDocuments::load(const QString &rootFolder)
{
    ZTLatestLoad::Ticket ticket = m_load.start();
    m_helpFolderId = 0;
    setDocuments({});
    if (m_source)
        detach(run(std::move(ticket), rootFolder), "loading the help documents");
}

QCoro::Task<> ZTHelpDocuments::run(ZTLatestLoad::Ticket ticket, QString rootFolder)
{
    // The source outlives this load's steps even when the list goes meanwhile.
    const std::shared_ptr<IHelpDocumentSource> source = m_source;
    if (rootFolder.isEmpty() || !source->cachedFolder(std::nullopt, rootFolder))
        co_return;
    const RecordPtr<CorvaneFolder> help =
        source->cachedFolder(std::nullopt, ZTHelpRules::kHelpFolderName);
    if (!help || !help->id)
        co_return;
    if (!co_await ticket.step(source->fetchFolders(*help->id)))
        co_return;
    const RecordPtr<CorvaneFolder> folder = source->cachedFolder(*help->id, rootFolder);
    if (!folder || !folder->id)
        co_return;
    m_helpFolderId = *folder->id;
    const std::optional<QList<RecordPtr<CorvaneFile>>> files =
        co_await ticket.step(source->fetchFiles(*folder->id));
    if (!files)
        co_return;
    setDocuments(ZTHelpRules::documentsOf(
        *files, *folder->id, [&source](const CorvaneFile &file) { return source->mayView(file); }));
}

void ZTHelpDocuments::setDocuments(QList<ZTHelpDocument> documents)
{
    if (documents == m_documents)
        return;
    m_documents = std::move(documents);
    Q_EMIT documentsChanged();
}

QCoro::Task<> ZTHelpDocuments::open(qint64 fileId, QString tagPrefix)
{
    QPointer<ZTHelpDocuments> self(this);
    const std::shared_ptr<IHelpDocumentSource> source = m_source;
    const ZTHelpOpenServices services = m_services;
    const RecordPtr<CorvaneFile> file = source ? source->cachedFile(fileId) : nullptr;
    const std::optional<QString> active =
        services.applications ? services.applications->activeId() : std::nullopt;
    if (!file || !active || active->isEmpty() || !services.bus || !services.uuids)
        co_return;
    const ZTTabbedApplicationPtr tab = services.applications->findById(*active);
    if (!tab)
        co_return;
    const QString kind = ZTContentViewerRules::viewerKindOfName(file->name);
    if (kind.isEmpty()) {
        logger().log(Level::WARNING,
                     QStringLiteral("no viewer for the help document ") + QString::number(fileId));
        co_return;
    }
    const QString parentId = tab->info.componentId;
    const CallResult<bool> stored = co_await source->hasStoredContent(m_helpFolderId, fileId);
    if (!self || !services.bus)
        co_return;
    if (!stored.isAnswered() || !*stored) {
        services.bus->fire(
            SimpleErrorEvent{CorvaneText::current().physicalFileMissing(file->name), std::nullopt});
        co_return;
    }
    ZTApplicationInfo info;
    info.componentId = services.uuids->newUuid();
    info.componentTag = tagPrefix + u'-' + kind + QStringLiteral("-slideout");
    info.parentId = parentId;
    info.payload = QString::number(fileId);
    // The service ends itself when its exchange is over; the bus is its parent.
    (new ZTApplicationLauncherService(std::move(info), parentId, *services.bus))->doLaunch();
}

} // namespace zt
