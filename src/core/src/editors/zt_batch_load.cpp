#include "core/editors/zt_batch_load.h"

#include "core/stores/folders_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_server_utils/record_util.h"

#include <QTimer>

#include <vector>

namespace zt {

namespace zt_batch_load {

QCoro::Task<QString> rootNameOf(QPointer<FoldersStore> folders, qint64 id)
{
    if (!folders || !isRecordId(id))
        co_return QString();
    try {
        if (const RecordPtr<CorvaneFolder> root = co_await folders->findRootForId(id))
            co_return root->name;
    } catch (const std::exception &error) {
        ZTBatchLoad::logger().log(Level::WARNING, QStringLiteral("no root folder for %1: %2")
                                                      .arg(id)
                                                      .arg(QString::fromUtf8(error.what())));
    }
    co_return QString();
}

} // namespace zt_batch_load

ZTBatchLoad::ZTBatchLoad(ZTBatchLoadOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{}

std::function<QCoro::Task<QString>(qint64 id)>
ZTBatchLoad::rootNamesOf(QPointer<FoldersStore> folders)
{
    return [folders](qint64 id) { return zt_batch_load::rootNameOf(folders, id); };
}

void ZTBatchLoad::start(QList<qint64> ids)
{
    if (m_started)
        return;
    m_started = true;
    detach(run(this, m_options, std::move(ids)), "fetching the batch's records");
}

QCoro::Task<> ZTBatchLoad::run(QPointer<ZTBatchLoad> self, ZTBatchLoadOptions options,
                               QList<qint64> ids)
{
    const int inFlight = std::max(1, options.inFlight);
    const qint64 first = ids.isEmpty() ? 0 : ids.first();
    for (qsizetype start = 0; start < ids.size(); start += inFlight) {
        std::vector<QCoro::Task<>> fetches;
        for (qsizetype i = start; i < std::min(ids.size(), start + inFlight) && options.fetch; ++i)
            fetches.push_back(options.fetch(ids.at(i)));
        for (QCoro::Task<> &fetch : fetches)
            co_await std::move(fetch);
        if (!self)
            co_return; // gone meanwhile: nothing is applied
        // The first record is in the store now: its root folder is looked up beside the rest.
        self->startRootLookup(first);
    }
    if (!self)
        co_return;
    self->startRootLookup(first);
    logger().log(Level::INFO, QStringLiteral("%1 GenericPersister CALLS READY").arg(ids.size()));
    for (const qint64 id : std::as_const(ids)) {
        if (auto record = options.find ? options.find(id) : nullptr)
            self->m_records.append(std::move(record));
    }
    self->m_loaded = true;
    Q_EMIT self->loaded();
}

void ZTBatchLoad::startRootLookup(qint64 firstId)
{
    if (m_rootAsked)
        return;
    m_rootAsked = true;
    m_rootPending = true;
    Q_EMIT rootLookupChanged();
    // A lookup that does not answer in time leaves the form without a root folder.
    QTimer::singleShot(m_options.rootWait, this, [this] { rootFound(QString()); });
    detach(lookUpRoot(this, m_options, firstId), "finding the batch's root folder");
}

QCoro::Task<> ZTBatchLoad::lookUpRoot(QPointer<ZTBatchLoad> self, ZTBatchLoadOptions options,
                                      qint64 id)
{
    // A file's root is its folder's.
    if (options.inFolders && options.find) {
        if (const auto record = options.find(id))
            id = record->parentId.value_or(0);
    }
    const QString name = options.rootName ? co_await options.rootName(id) : QString();
    if (self)
        self->rootFound(name);
}

void ZTBatchLoad::rootFound(const QString &name)
{
    // The first of the answer and the wait's end counts.
    if (!m_rootPending)
        return;
    m_rootPending = false;
    m_rootName = name;
    Q_EMIT rootLookupChanged();
}

} // namespace zt
