/*
 * Fills the record fixtures with one folder of as many generated files as the "large-folder"
 * control call asks for. That call drops the present set, takes the new count and stores again.
 * serve() also stores the current count afresh. m_files is the wanted number and m_stored the
 * number written, which drop() relies on.
 */
#include "test_server/large_folder.h"

#include "../../../bench/common/bench_file_records.h"
#include "test_server/http_exchange.h"
#include "test_server/loopback_server.h"
#include "test_server/record_fixtures.h"

namespace zt {

namespace {

const QString kLargeFolderClass = QStringLiteral("CorvaneFolder");
const QString kLargeFileClass = QStringLiteral("CorvaneFile");
constexpr int kLargeFolderMost = 1'000'000;

} // namespace

LargeFolder::LargeFolder(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

void LargeFolder::serve()
{
    m_server.setControlHandler(
        QStringLiteral("large-folder"), [this](const RecordedRequest &request) {
            const JsonMapPtr body = request.bodyMap();
            const JsonValue count = body ? body->value(u"files") : JsonValue();
            // The range is tested on the wide integer, before the cast to int below could cut a
            // large number short.
            if (!count.isInt() || count.toInt() < 0 || count.toInt() > kLargeFolderMost)
                return HttpReply{400, QByteArrayLiteral("{\"files\": 0 to 1000000} expected"),
                                 QByteArrayLiteral("text/plain")};
            // The order matters: drop() works from the count of the old set, and store() then
            // overwrites it with the new one.
            drop();
            setFiles(int(count.toInt()));
            store();
            return HttpReply{200,
                             QByteArrayLiteral("{\"files\": ") + QByteArray::number(m_files) +
                                 QByteArrayLiteral("}"),
                             QByteArrayLiteral("application/json")};
        });
    // A reset has cleared the records: the folder's are stored anew.
    m_stored = 0;
    store();
}

void LargeFolder::store()
{
    // A count of zero leaves out the folder as well, not just its files.
    if (m_files <= 0)
        return;
    const FixtureWriteOptions quiet{.newVersion = false, .force = false, .push = false};
    JsonMapPtr folder = JsonMap::create();
    folder->set(QStringLiteral("id"), kFolderId);
    folder->set(QStringLiteral("customerId"), kCustomerId);
    folder->set(QStringLiteral("name"), QStringLiteral("Groot archief"));
    folder->set(QStringLiteral("active"), true);
    folder->set(QStringLiteral("version"), qint64(1));
    folder->set(QStringLiteral("createdAt"), QStringLiteral("2026-01-02T03:04:05.000Z"));
    folder->set(QStringLiteral("updatedAt"), QStringLiteral("2026-01-02T03:04:05.000Z"));
    folder->set(QStringLiteral("sortKey"), QStringLiteral("groot archief"));
    folder->set(QStringLiteral("metadataDefinitionIds"), makeJsonList());
    folder->set(QStringLiteral("metadata"), makeJsonList());
    folder->set(QStringLiteral("userGroupIds"), makeJsonList());
    m_records.write(kLargeFolderClass, folder, quiet);
    for (int i = 0; i < m_files; ++i) {
        CorvaneFile file = benchFileRecord(i);
        // Ids run on without gaps from kFirstFileId, since drop() rebuilds them from the count
        // alone.
        file.id = kFirstFileId + i;
        file.customerId = kCustomerId;
        file.parentId = kFolderId;
        file.version = 1;
        // Porvelt's own: no other tenant's groups or definitions.
        file.userGroupIds = QList<qint64>{};
        file.metadataDefinitionIds = QList<qint64>{};
        m_records.write(kLargeFileClass, file.toMap(), quiet);
    }
    m_stored = m_files;
}

// With 3 files stored it removes kFirstFileId up to kFirstFileId + 2, then the folder. With none
// stored the folder is left alone. Afterwards m_stored is 0, so a second call removes nothing.
void LargeFolder::drop()
{
    QSet<qint64> ids;
    ids.reserve(m_stored);
    for (int i = 0; i < m_stored; ++i)
        ids.insert(kFirstFileId + i);
    m_records.removeQuietly(kLargeFileClass, ids);
    if (m_stored > 0)
        m_records.removeQuietly(kLargeFolderClass, {kFolderId});
    m_stored = 0;
}

} // namespace zt
