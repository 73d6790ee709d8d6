/*
 * Collects the links of a file's preview pages from the server and publishes them as one set. An
 * update first settles which file supplies the pages, the record itself or a file it links to,
 * then asks for the page count and then for each link in turn. Several updates can overlap: each
 * takes a number from m_started, and one that is no longer the newest stops without touching the
 * published pages. Whatever the outcome, finished is emitted at the end, after updated if there
 * were new pages.
 */
#include "core/file_system/zt_file_previews.h"

#include "core/file_system/zt_file_record_rules.h"
#include "core/services/file_download_service.h"
#include "core/stores/files_store.h"
#include "protocol/client/client.h"

#include <QUrl>
#include <QUrlQuery>

namespace zt {

ZTFilePreviews::ZTFilePreviews(QPointer<Client> client, QObject *parent)
    : QObject(parent)
    , m_client(std::move(client))
{}

QString ZTFilePreviews::imageAddress(const QString &link, qint64 revision)
{
    // Added to the link's own query, or as its query when it has none.
    QUrl address(link);
    QUrlQuery query(address);
    // With revision 3, a query of a=1 becomes a=1&cacheBuster=3, so the address differs from that
    // of revision 2 and a cached image is not reused.
    query.addQueryItem(QStringLiteral("cacheBuster"), QString::number(revision));
    address.setQuery(query);
    return address.toString();
}

QCoro::Task<CorvaneFile> ZTFilePreviews::sourceOf(CorvaneFile record, QPointer<FilesStore> files,
                                                  std::optional<qint64> linkedId,
                                                  bool onlyWithoutOwnContent)
{
    if (!linkedId || !files)
        co_return record;
    const RecordPtr<CorvaneFile> linked = co_await files->fetchById(*linkedId);
    if (!linked || !m_client)
        co_return record;
    bool ownContent = false;
    // Only a record that prefers its own pages needs this question; otherwise the linked file is
    // used without asking.
    if (onlyWithoutOwnContent) {
        const StorageId storage = storageIdOf(m_storage);
        const qint64 customerId = record.customerId;
        const qint64 fileId = record.id.value_or(0);
        QPointer<Client> client = m_client;
        const CallResult<bool> exists = co_await ZTClientCallMixin::doClientCall(
            [&client, storage, customerId, fileId] {
                return client->corvaneStorage.existsById(storage, customerId, fileId);
            },
            QStringLiteral("Check if the stored template file %1 exists").arg(fileId));
        // Unknown counts as stored: the template's own pages are the safer guess.
        ownContent = !exists.isAnswered() || exists.value();
    }
    co_return ZTFileRecordRules::previewFile(
        record, {.linkedId = linkedId, .onlyWithoutOwnContent = onlyWithoutOwnContent},
        linked.get(), ownContent);
}

// definitions is a plain pointer and is read before the first co_await, so it is not needed once
// the task has suspended.
QCoro::Task<> ZTFilePreviews::update(CorvaneFile record, QPointer<FilesStore> files,
                                     const IMetadataDefinitionLookup *definitions)
{
    const QPointer<ZTFilePreviews> self(this);
    const quint64 number = ++m_started;
    ++m_running;
    // Whatever happens below, the update ends (and with it any wait on it).
    struct Ending
    {
        QPointer<ZTFilePreviews> self;
        ~Ending()
        {
            if (self) {
                // The count drops before the signal, so a listener no longer finds this update
                // among the running ones.
                --self->m_running;
                Q_EMIT self->finished();
            }
        }
    } ending{self};

    ZTFileRecordRules::ZTPreviewSource source;
    if (definitions)
        source = ZTFileRecordRules::previewSource(record, *definitions);
    const CorvaneFile file =
        co_await sourceOf(std::move(record), files, source.linkedId, source.onlyWithoutOwnContent);
    if (!self || !m_client)
        co_return;
    // Both values are read once, so the count and all links ask the same storage even if m_storage
    // changes during a wait.
    const StorageId storage = storageIdOf(m_storage);
    const CorvaneFileStorageEnum storageKind = m_storage;
    const qint64 customerId = file.customerId;
    const qint64 fileId = file.id.value_or(0);
    const qint64 version = file.version;
    QPointer<Client> client = m_client;
    const CallResult<qint64> count = co_await ZTClientCallMixin::doClientCall(
        [&client, storage, customerId, fileId] {
            return client->corvaneFilePersister.getPreviewCountById(customerId, fileId, storage);
        },
        QStringLiteral("Count the preview pages of file %1").arg(fileId));
    // self is tested first because m_started belongs to it. If update 5 began while update 4
    // waited, 4 stops here and leaves the pages to 5.
    if (!self || !count.isAnswered() || number != m_started)
        co_return;
    // One after the other, never in parallel.
    QStringList links;
    for (qint64 index = 0; index < count.value(); ++index) {
        if (!client)
            co_return;
        const CallResult<std::optional<QString>> link = co_await ZTClientCallMixin::doClientCall(
            [&client, customerId, fileId, index, storageKind, version] {
                return FileDownloadService(*client).pageLink(customerId, fileId, index, storageKind,
                                                             version);
            },
            QStringLiteral("Fetch the link of page %1 of file %2").arg(index + 1).arg(fileId));
        if (!self || number != m_started)
            co_return;
        // One failed page gives up the whole update, so the earlier set of pages stays rather than
        // a partial one.
        if (link.isFailed())
            co_return;
        // A page without a link gets an empty entry, which keeps entry 0 for the first page, entry
        // 1 for the second and so on.
        links << link.toOptional().value_or(QString());
    }
    m_count = count.value();
    m_links = std::move(links);
    ++m_revision;
    Q_EMIT updated();
}

} // namespace zt
