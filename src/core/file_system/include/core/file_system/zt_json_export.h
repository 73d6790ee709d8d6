#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/lists/zt_record_json_export.h"
#include "l10n/shared_text.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_date_time.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class Client;
class CorvaneFileStackResult;
class CorvaneFolder;
class IDatabaseObject;
class IFileIo;
class IMetadataDefinitionLookup;
class ZTEventBus;

// What an export of the Files application holds: the files of a folder or the folders below one.
enum class ZTJsonExportKind { files, folders };

// The names the export writes for ids: metadata definitions and user groups.
using ZTJsonExportNames = ZTRecordExportNames;

// The server's two stack reads, through the call wrapper. A folder stack is the chain from
// the root to the folder; a file stack the file with its folders, or nothing.
struct ZTJsonExportStacks
{
    std::function<QCoro::Task<CallResult<QList<CorvaneFolder>>>(qint64 folderId)> getFolderStack;
    std::function<QCoro::Task<CallResult<std::optional<CorvaneFileStackResult>>>(qint64 fileId)>
        getFileStack;

    // Both asked of the client for the customer; the client must outlive the export.
    static ZTJsonExportStacks of(Client &client, qint64 customerId);
};

// Why an export stopped; nothing was written.
enum class ZTJsonExportStep { definitions, folderStack, fileStack, dnaLinks };

// The JSON export of the Files application: records become a JSON array of readable objects
// (ids of definitions and user groups become names, links become paths, bookkeeping members
// are left out) saved into the downloads folder.
class ZTJsonExport final
{
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    // One record's exported object, from its JSON map: the bookkeeping members ("id",
    // "version", "customerId", "userInfo", "createdBy", "updatedBy", "createdAt",
    // "updatedAt", "copyOfId", "parentId") left out, the rest in its order, then "@class";
    // "metadata", "metadataDefinitionIds" and "userGroupIds" behind it when the map lacks
    // them; metadata entries reduced to "key", "value", "type"; definition and group ids
    // replaced by their names, unknown ones dropped ("userIds" stays as it is).
    static JsonMapPtr exportedRecord(const JsonMap &record, const QString &className,
                                     const ZTJsonExportNames &names);

    // "<customer>_files_<stamp>.json" or "<customer>_folders_<stamp>.json", the stamp the
    // local time in path form; the customer name cleaned to one visible file name part.
    static QString fileName(ZTJsonExportKind kind, const QString &customerName,
                            const ZTDateTime &stamp);

    // The records the export holds: files, the cached files of the listed folder, only the
    // selected ones when files are selected (in the store's order); folders, the children of
    // the first selected folder, else of the listed parent.
    static QList<std::shared_ptr<const IDatabaseObject>>
    selectedOrAll(const QList<std::shared_ptr<const IDatabaseObject>> &files,
                  const QList<qint64> &selectedFileIds);
    static std::optional<qint64> foldersParent(const QList<qint64> &selectedFolderIds,
                                               std::optional<qint64> foldersParentId);

    struct Job
    {
        ZTJsonExportKind kind = ZTJsonExportKind::files;
        QList<std::shared_ptr<const IDatabaseObject>> records; // in export order
        QString customerName;                                  // the effective customer's
        ZTDateTime stamp = ZTDateTime::now();
        // The customers whose definitions name the ids (those of the customers store).
        QList<qint64> definitionCustomerIds;
        QHash<qint64, QString> userGroupNames;
        // The definitions store: the input type of a metadata entry by its key; read before
        // the first call.
        const IMetadataDefinitionLookup *definitions = nullptr;
    };
    struct Services
    {
        QPointer<Client> client;
        qint64 customerId = 0; // the effective customer, for the stack reads
        QPointer<ZTEventBus> bus;
        IFileIo *fileIo = nullptr; // lives as long as the program
        SharedText::Language language = SharedText::current().language();
        // The stack reads; by default the client's.
        std::optional<ZTJsonExportStacks> stacks{};
    };

    // Gathers the definitions (every customer's stream side by side), builds the objects,
    // turns the links into paths (each id asked once), then saves the text (two-space indent)
    // with FileIo's notification. A failing step stops it with "JSON export failed: <step>"
    // and writes nothing. Answers the saved path, empty when nothing was saved.
    static QCoro::Task<QString> run(Job job, Services services);

    // The definitions' names of those customers, or none when a stream failed.
    static QCoro::Task<std::optional<QHash<qint64, QString>>>
    definitionNames(QPointer<Client> client, QList<qint64> customerIds);

    // Rewrites the link values of exported objects in place, in order, by the input type of
    // each entry's key (inputTypes: key -> input type): "FolderLink" to the folder path,
    // "FileLink", "DnaLink", "PdflibBlocksTemplateLink" to the file path, "DnaLinks" to the
    // list of the paths of its ids that resolve. A link that resolves to nothing keeps its
    // value. Answers the step that failed, none when all went well.
    static QCoro::Task<std::optional<ZTJsonExportStep>>
    rewriteLinks(QList<JsonMapPtr> objects, QHash<QString, QString> inputTypes,
                 ZTJsonExportStacks stacks);

    static QString stepText(ZTJsonExportStep step, const SharedText &texts);
    // The input type of each metadata key of the maps that a definition of that name has.
    static QHash<QString, QString> inputTypesOf(const QList<JsonMapPtr> &maps,
                                                const IMetadataDefinitionLookup *definitions);
    // "JSON export failed: <step>" on the bus (logged in English).
    static void reportStop(ZTJsonExportStep step, ZTEventBus *bus, SharedText::Language language);
};

} // namespace zt
