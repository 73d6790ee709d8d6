/*
 * Locates or creates the media folder of one record, addressed by a path built from a root folder
 * name and the record id. Both entry points go through the same two calls: the first turns the
 * path into a folder id, the second loads the folder by that id. A failed call and an absent
 * folder both end as an empty optional, so callers cannot tell them apart from the result.
 */
#include "core/metadata/zt_metadata_media_folder.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "protocol/client/client.h"

namespace zt {

namespace {

QCoro::Task<std::optional<CorvaneFolder>> fetch(Client &client, qint64 customerId,
                                                std::optional<qint64> id)
{
    // Ids of zero or below count as no folder, so the second call is skipped.
    if (!id || *id <= 0)
        co_return std::nullopt;
    CallResult<std::optional<CorvaneFolder>> folder = co_await ZTClientCallMixin::doClientCall(
        [&client, customerId, id] {
            return client.corvaneFolderPersister.findById(customerId, *id);
        },
        QStringLiteral("fetch user media folder"));
    if (!folder)
        co_return std::nullopt;
    co_return std::move(folder).value();
}

// The folder at the path; with create, the missing folders are made first.
QCoro::Task<std::optional<CorvaneFolder>> atPath(Client &client, qint64 customerId,
                                                 QString fragment, bool create)
{
    // The id from either call is all that is used here; a failed call is passed on as an empty id,
    // which fetch answers with nothing.
    const CallResult<std::optional<qint64>> id = co_await ZTClientCallMixin::doClientCall(
        [&client, customerId, fragment, create] {
            return create ? client.corvaneFolderPersister.createByPathFragment(customerId, fragment)
                          : client.corvaneFolderPersister.findByPathFragment(customerId, fragment);
        },
        create ? QStringLiteral("ensure user media folder")
               : QStringLiteral("find user media folder"));
    co_return co_await fetch(client, customerId,
                             id ? std::optional<qint64>(id.value()) : std::nullopt);
}

} // namespace

// Root "Media" and record 42 give "Media/#42;". Finding and creating share this text, so a changed
// format would no longer lead to folders made under the old one.
QString ZTMetadataMediaFolder::pathFragment(const QString &rootFolderName, qint64 recordId)
{
    return rootFolderName + QStringLiteral("/#") + QString::number(recordId) + u';';
}

// The root name is taken by value so that the coroutine owns it across suspension; the client is
// held by reference and must outlive the task.
QCoro::Task<std::optional<CorvaneFolder>> ZTMetadataMediaFolder::find(Client &client,
                                                                      qint64 customerId,
                                                                      QString rootFolderName,
                                                                      qint64 recordId)
{
    co_return co_await atPath(client, customerId, pathFragment(rootFolderName, recordId), false);
}

QCoro::Task<std::optional<CorvaneFolder>> ZTMetadataMediaFolder::ensure(Client &client,
                                                                        qint64 customerId,
                                                                        QString rootFolderName,
                                                                        qint64 recordId)
{
    co_return co_await atPath(client, customerId, pathFragment(rootFolderName, recordId), true);
}

} // namespace zt
