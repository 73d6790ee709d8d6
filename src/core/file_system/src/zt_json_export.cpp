/*
 * Exports file or folder records as JSON text into the download folder. `run` turns the records
 * into maps, fetches the definition names of the customers concerned, builds the exported objects
 * and replaces link ids in their metadata with readable paths, all before anything is written.
 * `ExportLinkPaths` reads the paths and remembers them for the length of one export. A step that
 * cannot be read ends the export as a `ZTJsonExportStep`, which `reportStop` turns into a log line
 * and a message for the user, so no partly resolved file is written.
 */
#include "core/file_system/zt_json_export.h"

#include "core/lists/zt_record_ids.h"

#include "core/events/app_events.h"
#include "core/services/i_file_io.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/type_helper.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <vector>

namespace zt {

namespace {

// Names the list of metadata entries in a record's map. It is read twice: in the raw maps for the
// input types, and in the exported objects for the links.
const QString kExportMetadata = QStringLiteral("metadata");

// The Files export also leaves out the folder a record lies in: the export is of one folder.
const QStringList kFilesExportRemovedKeys = {
    QStringLiteral("id"),        QStringLiteral("version"),   QStringLiteral("customerId"),
    QStringLiteral("userInfo"),  QStringLiteral("createdBy"), QStringLiteral("updatedBy"),
    QStringLiteral("createdAt"), QStringLiteral("updatedAt"), QStringLiteral("copyOfId"),
    QStringLiteral("parentId")};
// An entry keeps its "key", "value" and "type".
const QStringList kFilesExportRemovedMetadataKeys = {
    QStringLiteral("id"), QStringLiteral("customerId"), QStringLiteral("belongsToId"),
    QStringLiteral("definitionId")};

// A failed stack read inside the link walk; caught by rewriteLinks.
struct ExportStepFailed
{
    ZTJsonExportStep step;
};

// The paths of one export, each id asked once.
class ExportLinkPaths
{
public:
    explicit ExportLinkPaths(ZTJsonExportStacks stacks)
        : m_stacks(std::move(stacks))
    {}

    // Joins the folder names in the order the stack gives them, so `Media` and `2024` become
    // `Media/2024`. `nullopt` means that there is no path, and the entry then keeps its id.
    QCoro::Task<std::optional<QString>> folderPath(qint64 id)
    {
        // Ids of 0 or below are taken as no folder, so they are neither asked for nor remembered.
        if (id <= 0)
            co_return std::nullopt;
        // The remembered value is itself optional: a hit that holds `nullopt` is a full answer, so
        // an id without a path is not asked for again.
        if (const auto found = m_folders.constFind(id); found != m_folders.cend())
            co_return *found;
        const CallResult<QList<CorvaneFolder>> stack = co_await m_stacks.getFolderStack(id);
        // A failed read throws, because `nullopt` already means "no path" and would let the export
        // go on with the bare id.
        if (stack.isFailed())
            throw ExportStepFailed{ZTJsonExportStep::folderStack};
        QStringList names;
        for (const CorvaneFolder &folder : stack.valueOr({}))
            names.append(folder.name);
        // Stays unset for an empty stack. An empty string would count as a path and overwrite the
        // entry's value.
        std::optional<QString> path;
        if (!names.isEmpty())
            path = names.join(u'/');
        m_folders.insert(id, path);
        co_return path;
    }

    // Works like `folderPath`, but the stack also carries the file itself, so a file that lies in
    // no folder still gets its own name as its path.
    QCoro::Task<std::optional<QString>> filePath(qint64 id)
    {
        if (id <= 0)
            co_return std::nullopt;
        if (const auto found = m_files.constFind(id); found != m_files.cend())
            co_return *found;
        const CallResult<std::optional<CorvaneFileStackResult>> stack =
            co_await m_stacks.getFileStack(id);
        if (stack.isFailed())
            throw ExportStepFailed{ZTJsonExportStep::fileStack};
        std::optional<QString> path;
        if (stack.isAnswered()) {
            QStringList names;
            for (const CorvaneFolder &folder : stack->folders)
                names.append(folder.name);
            // The file's name goes last: folders `Media` and `2024` with the file `a.pdf` give
            // `Media/2024/a.pdf`.
            names.append(stack->file.name);
            path = names.join(u'/');
        }
        m_files.insert(id, path);
        co_return path;
    }

private:
    ZTJsonExportStacks m_stacks;
    QHash<qint64, std::optional<QString>> m_folders;
    // Kept apart from the folders, as the same number can be the id of a file and of a folder.
    QHash<qint64, std::optional<QString>> m_files;
};

// These types hold one file id as their value. `DnaLinks` is not among them: its value is a whole
// list in text form, which `rewriteLinks` decodes in a branch of its own.
bool isFileLinkType(const QString &inputType)
{
    return inputType == u"FileLink" || inputType == u"DnaLink" ||
           inputType == u"PdflibBlocksTemplateLink";
}

} // namespace

// The functions keep a plain pointer to `client`, so the client has to outlive them and the calls
// they start.
ZTJsonExportStacks ZTJsonExportStacks::of(Client &client, qint64 customerId)
{
    ZTJsonExportStacks stacks;
    stacks.getFolderStack = [client = &client, customerId](qint64 folderId) {
        return ZTClientCallMixin::doClientCall(
            [client, customerId, folderId] {
                return client->corvaneFolderPersister.getFolderStack(customerId, folderId);
            },
            QStringLiteral("getFolderStack(%1)").arg(folderId));
    };
    stacks.getFileStack = [client = &client, customerId](qint64 fileId) {
        return ZTClientCallMixin::doClientCall(
            [client, customerId, fileId] {
                return client->corvaneFilePersister.getFileStack(customerId, fileId);
            },
            QStringLiteral("getFileStack(%1)").arg(fileId));
    };
    return stacks;
}

// The work is done by the shared record export; what makes this a Files export is the two lists of
// removed keys.
JsonMapPtr ZTJsonExport::exportedRecord(const JsonMap &record, const QString &className,
                                        const ZTJsonExportNames &names)
{
    return ZTRecordJsonExport::exportedRecord(record, className, names, kFilesExportRemovedKeys,
                                              kFilesExportRemovedMetadataKeys);
}

QString ZTJsonExport::fileName(ZTJsonExportKind kind, const QString &customerName,
                               const ZTDateTime &stamp)
{
    return ZTRecordJsonExport::fileName(customerName,
                                        kind == ZTJsonExportKind::files ? QStringLiteral("files")
                                                                        : QStringLiteral("folders"),
                                        stamp);
}

QList<std::shared_ptr<const IDatabaseObject>>
ZTJsonExport::selectedOrAll(const QList<std::shared_ptr<const IDatabaseObject>> &files,
                            const QList<qint64> &selectedFileIds)
{
    return ZTRecordJsonExport::selectedOrAll(files, selectedFileIds);
}

// A selected folder wins over the given parent: selection {12, 15} with parent 3 gives 12, and an
// empty selection gives 3. Without either the result is `nullopt`.
std::optional<qint64> ZTJsonExport::foldersParent(const QList<qint64> &selectedFolderIds,
                                                  std::optional<qint64> foldersParentId)
{
    if (!selectedFolderIds.isEmpty())
        return selectedFolderIds.first();
    return foldersParentId;
}

QString ZTJsonExport::stepText(ZTJsonExportStep step, const SharedText &texts)
{
    // There is no `default`, so a compiler that checks enum switches can point out a new step
    // without a text. The empty return below serves values outside the enum.
    switch (step) {
    case ZTJsonExportStep::definitions:
        return texts.jsonExportDefinitionsUnread();
    case ZTJsonExportStep::folderStack:
        return texts.jsonExportFolderPathUnread();
    case ZTJsonExportStep::fileStack:
        return texts.jsonExportFilePathUnread();
    case ZTJsonExportStep::dnaLinks:
        return texts.jsonExportDnaLinksUnreadable();
    }
    return {};
}

// Merges the definitions of the given customers into one map from id to name. `nullopt` means that
// the client is missing or a stream failed; an empty list of customers gives an empty map, which
// is no failure.
QCoro::Task<std::optional<QHash<qint64, QString>>>
ZTJsonExport::definitionNames(QPointer<Client> client, QList<qint64> customerIds)
{
    if (!client)
        co_return std::nullopt;
    // Every stream is opened before the first is awaited, so they run side by side.
    std::vector<std::shared_ptr<QList<CorvaneMetadataDefinition>>> lists;
    std::vector<QCoro::Task<CallResult<void>>> streams;
    for (const qint64 customerId : std::as_const(customerIds)) {
        // Each stream fills a list of its own. As the lists are merged in the order of
        // `customerIds`, the later customer wins if an id occurs twice, whichever stream ended
        // first.
        auto list = std::make_shared<QList<CorvaneMetadataDefinition>>();
        lists.push_back(list);
        streams.push_back(ZTClientCallMixin::doClientStream(
            [client = client.data(), customerId] {
                return client->corvaneMetadataDefinitionPersister.find(customerId);
            },
            QStringLiteral("find definitions of customer %1").arg(customerId),
            [list](const CorvaneMetadataDefinition &definition) { list->append(definition); }));
    }
    bool failed = false;
    // The `co_await` has to stand left of `||`. With `failed` first, short-circuiting would skip
    // the wait for the remaining streams after one failure.
    for (QCoro::Task<CallResult<void>> &stream : streams)
        failed = (co_await std::move(stream)).isFailed() || failed;
    if (failed)
        co_return std::nullopt;
    QHash<qint64, QString> names;
    for (const auto &list : lists) {
        for (const CorvaneMetadataDefinition &definition : *list) {
            if (definition.id)
                names.insert(*definition.id, definition.name);
        }
    }
    co_return names;
}

// Works in place: `objects` is a copy of the list, but its pointers lead to the caller's maps. The
// result is the step that failed, or `nullopt` on success. After a failure the earlier entries are
// already rewritten, so the objects are not fit for writing, and `run` drops them.
QCoro::Task<std::optional<ZTJsonExportStep>>
ZTJsonExport::rewriteLinks(QList<JsonMapPtr> objects, QHash<QString, QString> inputTypes,
                           ZTJsonExportStacks stacks)
{
    // One instance serves all objects, so two records that link to the same file cost one read.
    ExportLinkPaths paths(std::move(stacks));
    try {
        for (const JsonMapPtr &object : std::as_const(objects)) {
            const JsonListPtr metadata = object->value(kExportMetadata).toList();
            if (!metadata)
                continue;
            for (const JsonValue &entryValue : *metadata) {
                // The entry is writable although the list's values are `const`, so each `set`
                // below changes the exported record itself.
                JsonMap *entry = entryValue.mapIf();
                if (!entry)
                    continue;
                // A key without a known input type gives an empty string, which matches no branch,
                // so the entry keeps its value.
                const QString inputType = inputTypes.value(entry->value(u"key").toString());
                const JsonValue value = entry->value(u"value");
                if (inputType == u"FolderLink") {
                    // A value that is no plain integer, or an id without a path, is left as it
                    // stands. A failed read leaves both loops through the exception.
                    if (const auto id = ZTRecordIds::plainInteger(value))
                        if (const auto path = co_await paths.folderPath(*id))
                            entry->set(QStringLiteral("value"), JsonValue(*path));
                } else if (isFileLinkType(inputType)) {
                    if (const auto id = ZTRecordIds::plainInteger(value))
                        if (const auto path = co_await paths.filePath(*id))
                            entry->set(QStringLiteral("value"), JsonValue(*path));
                } else if (inputType == u"DnaLinks" && !value.isNull()) {
                    // The value is text, and the entry's `type` tells the helper how to turn it
                    // back into ids. A null value never gets here and stays null.
                    FieldValue ids;
                    try {
                        const JsonValue type = entry->value(u"type");
                        ids = ClientTypeHelper::instance().unstringify(
                            type.isNull() ? std::nullopt : std::optional(type.toString()),
                            value.toString());
                    } catch (const std::exception &) {
                        co_return ZTJsonExportStep::dnaLinks;
                    }
                    // Decoding can also succeed with something other than a list of ids. That
                    // counts as unreadable too and stops the export, unlike a single link, which
                    // would just keep its value.
                    const auto *list = std::get_if<QList<qint64>>(&ids);
                    if (!list)
                        co_return ZTJsonExportStep::dnaLinks;
                    JsonValue resolved = JsonValue::newList();
                    // Ids without a path drop out: if 8 has none, {5, 8, 9} becomes a list of two
                    // paths. An empty list stays an empty list.
                    for (const qint64 id : *list) {
                        if (const auto path = co_await paths.filePath(id))
                            resolved.listIf()->push_back(JsonValue(*path));
                    }
                    entry->set(QStringLiteral("value"), resolved);
                }
            }
        }
    } catch (const ExportStepFailed &failure) {
        co_return failure.step;
    }
    co_return std::nullopt;
}

// Holds only keys whose definition was found. Without a lookup the map is empty, and
// `rewriteLinks` then changes nothing.
QHash<QString, QString> ZTJsonExport::inputTypesOf(const QList<JsonMapPtr> &maps,
                                                   const IMetadataDefinitionLookup *definitions)
{
    QHash<QString, QString> inputTypes;
    if (!definitions)
        return inputTypes;
    for (const JsonMapPtr &map : maps) {
        const JsonList *metadata = map ? map->value(kExportMetadata).listIf() : nullptr;
        // A null map, or metadata that is not a list, is read as an empty list.
        for (const JsonValue &entry : metadata ? *metadata : JsonList()) {
            const QString key = entry.mapIf() ? entry.mapIf()->value(u"key").toString() : QString();
            if (key.isEmpty() || inputTypes.contains(key))
                continue;
            if (const auto definition = definitions->findDefinitionByName(key))
                inputTypes.insert(key, definition->inputType);
        }
    }
    return inputTypes;
}

void ZTJsonExport::reportStop(ZTJsonExportStep step, ZTEventBus *bus, SharedText::Language language)
{
    // The log line is in English whatever `language` is, and it is written even when there is no
    // bus to carry the message.
    logger().log(Level::WARNING, QStringLiteral("JSON export stopped: %1")
                                     .arg(stepText(step, CorvaneText::of(ZTTextLanguage::en))));
    const SharedText &texts = CorvaneText::of(language);
    if (bus)
        bus->fire(SimpleErrorEvent{texts.jsonExportFailed(stepText(step, texts)), std::nullopt});
}

// Gives an empty string on each early end, otherwise what the file service returns.
QCoro::Task<QString> ZTJsonExport::run(Job job, Services services)
{
    const QPointer<ZTEventBus> bus = services.bus;
    const SharedText::Language language = services.language;
    const auto stop = [bus, language](ZTJsonExportStep step) { reportStop(step, bus, language); };

    // The records' maps and their entries' input types are taken before the first wait: the
    // caller's records and the definitions store are not read afterwards.
    QList<JsonMapPtr> maps;
    QStringList classes;
    for (const std::shared_ptr<const IDatabaseObject> &record : std::as_const(job.records)) {
        if (!record)
            continue;
        // `maps` and `classes` grow in step, and a null record adds to neither, so the index `i`
        // below pairs each map with its own class.
        maps.append(record->toMap());
        classes.append(record->className());
    }
    QHash<QString, QString> inputTypes = inputTypesOf(maps, job.definitions);
    job.records.clear();

    std::optional<QHash<qint64, QString>> definitions =
        co_await definitionNames(services.client, job.definitionCustomerIds);
    if (!definitions) {
        stop(ZTJsonExportStep::definitions);
        co_return QString();
    }
    const ZTJsonExportNames names{std::move(*definitions), std::move(job.userGroupNames)};
    QList<JsonMapPtr> objects;
    for (qsizetype i = 0; i < maps.size(); ++i)
        objects.append(exportedRecord(*maps.at(i), classes.at(i), names));

    ZTJsonExportStacks stacks;
    // Stacks handed in win over those built from the client. With neither, the functions stay
    // empty.
    if (services.stacks)
        stacks = std::move(*services.stacks);
    else if (services.client)
        stacks = ZTJsonExportStacks::of(*services.client, services.customerId);
    // Tested before any link is looked at, so the export stops here even if no entry holds a link.
    if (!stacks.getFolderStack || !stacks.getFileStack) {
        stop(ZTJsonExportStep::folderStack);
        co_return QString();
    }
    if (const auto failed =
            co_await rewriteLinks(objects, std::move(inputTypes), std::move(stacks))) {
        stop(*failed);
        co_return QString();
    }

    // Without a file service the result is the same empty string as after a stop, but nothing is
    // reported.
    if (!services.fileIo)
        co_return QString();
    co_return co_await services.fileIo->writeStringToDownloadFolderWithNotification(
        QString::fromUtf8(ZTRecordJsonExport::text(objects)),
        fileName(job.kind, job.customerName, job.stamp));
}

} // namespace zt
