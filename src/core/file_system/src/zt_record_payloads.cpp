/*
 * Builds records for the caller to own: a new file or folder, or a duplicate of a given record.
 * Both ways set the plain fields first and then pass the record to addSystemFieldDefinitions. A
 * new record may also take fields from a joker, which is looked up by the parent and merged last,
 * over what was set before.
 */
#include "core/file_system/zt_record_payloads.h"

#include "core/edit/zt_definition_ids.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "l10n/corvane_text.h"
#include "protocol/records/entity_records.h"

namespace zt {

void ZTRecordPayloads::addSystemFieldDefinitions(IDatabaseObject &record,
                                                 const IMetadataDefinitionLookup &definitions)
{
    ZTDefinitionIds::append(
        record, definitions,
        {QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("sortKey")}, &logger());
}

std::unique_ptr<IDatabaseObject>
ZTRecordPayloads::duplicateOf(const IDatabaseObject &source,
                              const IMetadataDefinitionLookup &definitions)
{
    std::unique_ptr<IDatabaseObject> copy = source.cloneObject();
    copy->name = QString();
    // The duplicate gives up the source's id and version; only copyOfId still leads back to the
    // source.
    copy->id = 0;
    copy->version = 0;
    copy->copyOfId = source.id;
    addSystemFieldDefinitions(*copy, definitions);
    return copy;
}

std::unique_ptr<IDatabaseObject>
ZTRecordPayloads::newRecord(const NewRecord &request, const IMetadataDefinitionLookup &definitions,
                            const JokerFinder &findJoker)
{
    const bool folder = request.focus == FileSystemFocusMode::folders;
    std::unique_ptr<IDatabaseObject> record =
        IDatabaseObject::forClass(folder ? EntityClass::CorvaneFolder : EntityClass::CorvaneFile);
    const SharedText &texts = CorvaneText::of(request.language);
    record->name = folder ? texts.folder(1) : texts.file(1);
    record->customerId = request.customerId;
    addSystemFieldDefinitions(*record, definitions);
    if (folder) {
        // Several folders may be selected, but only the first becomes the parent; with none
        // selected the folder goes below foldersParentId.
        record->parentId = request.selectedFolderIds.isEmpty()
                               ? request.foldersParentId
                               : std::optional<qint64>(request.selectedFolderIds.first());
    } else {
        record->parentId = request.filesFolderId;
    }
    // The finder is asked with the parent just set, so this must stay below the choice of the
    // parent.
    const std::shared_ptr<const IDatabaseObject> joker =
        findJoker ? findJoker(record->parentId) : nullptr;
    mergeJokerFields(*record, joker.get(), definitions);
    return record;
}

void ZTRecordPayloads::mergeJokerFields(IDatabaseObject &record, const IDatabaseObject *joker,
                                        const IMetadataDefinitionLookup &definitions)
{
    if (!joker)
        return;
    const QList<qint64> listed = joker->metadataDefinitionIds.value_or(QList<qint64>{});
    // A field is copied only when its name has a definition whose id the joker lists; a joker
    // without a list passes on no field here.
    for (const QString &field : joker->keys()) {
        const RecordPtr<CorvaneMetadataDefinition> definition =
            definitions.findDefinitionByName(field);
        if (definition && definition->id && listed.contains(*definition->id))
            record.setField(field, joker->getField(field));
    }
    record.userGroupIds = joker->userGroupIds;
    // Replaces the list newRecord has filled by now; the default name is dropped too, so a record
    // made from a joker starts nameless.
    record.metadataDefinitionIds = joker->metadataDefinitionIds;
    record.name = QString();
    record.active = true;
}

} // namespace zt
