#pragma once

#include "core/enums/zt_enums.h"
#include "l10n/shared_text.h"
#include "pkg_core/logging.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class IDatabaseObject;
class IMetadataDefinitionLookup;

// The records the Files application hands to its editors, each made on a copy: a stored
// record is never changed.
class ZTRecordPayloads final
{
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    // The nearest joker ("*") for a new record under that parent (none: the top level), or
    // null: the folders store's findJokerFolder or the files store's findJokerFile.
    using JokerFinder =
        std::function<std::shared_ptr<const IDatabaseObject>(std::optional<qint64> parentId)>;

    // Adds the ids of the definitions named "active", "name" and "sortKey" to the record's
    // definition list (made when absent), each once, in that order, so that the viewers show
    // those fields; a name without a definition is logged ("<name> is absent").
    static void addSystemFieldDefinitions(IDatabaseObject &record,
                                          const IMetadataDefinitionLookup &definitions);

    // A copy of the record as a new one: name "", id 0, version 0, copyOfId the source's id,
    // with the system field definitions.
    static std::unique_ptr<IDatabaseObject>
    duplicateOf(const IDatabaseObject &source, const IMetadataDefinitionLookup &definitions);

    struct NewRecord
    {
        FileSystemFocusMode focus = FileSystemFocusMode::folders;
        QList<qint64> selectedFolderIds;
        std::optional<qint64> foldersParentId;
        std::optional<qint64> filesFolderId;
        qint64 customerId = 0; // the effective customer
        SharedText::Language language = SharedText::current().language();
    };
    // A new folder (folder focus) or file named "Folder" / "File" in the language, of the
    // customer, with the system field definitions, below the first selected folder or the
    // listed parent (folders) or the listed folder (files), then filled from its joker.
    static std::unique_ptr<IDatabaseObject> newRecord(const NewRecord &request,
                                                      const IMetadataDefinitionLookup &definitions,
                                                      const JokerFinder &findJoker);

    // Fills a new record from its joker: every field of the class whose name is a definition
    // that the joker lists takes the joker's value; the user groups and definition list become
    // the joker's; the name becomes "" and active true. Without a joker nothing changes.
    static void mergeJokerFields(IDatabaseObject &record, const IDatabaseObject *joker,
                                 const IMetadataDefinitionLookup &definitions);
};

} // namespace zt
