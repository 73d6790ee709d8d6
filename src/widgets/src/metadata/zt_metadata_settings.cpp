/*
 * Holds the record that metadata widgets show or edit, lends out a blank one when none is set, and
 * remembers whether its parent folders include a system folder.
 */
#include "widgets/metadata/zt_metadata_settings.h"

#include "core/stores/folders_store.h"

namespace zt {

void ZTMetadataSettings::setEntity(std::shared_ptr<IDatabaseObject> clone)
{
    // Both pointers share one object, so edits made through editedEntity show in entity too.
    entity = clone;
    editedEntity = std::move(clone);
}

void ZTMetadataSettings::setEntity(std::shared_ptr<const IDatabaseObject> stored)
{
    entity = std::move(stored);
    editedEntity.reset();
}

const IDatabaseObject &ZTMetadataSettings::record() const
{
    if (entity)
        return *entity;
    if (!m_blank)
        m_blank = IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    return *m_blank;
}

ZTMetadataSettings::ParentFolderNames
ZTMetadataSettings::fromFoldersStore(const FoldersStore &store)
{
    // The store is captured by reference and must outlive the returned function.
    return [&store](std::optional<qint64> id) { return store.findParentNames(id); };
}

bool ZTMetadataSettings::isInSomeSystemFolder() const
{
    // Worked out on the first call and then kept. One parent name starting with an underscore is
    // enough; without a name source the answer is false.
    if (!m_inSystemFolder) {
        bool found = false;
        if (parentFolderNames) {
            for (const QString &name : parentFolderNames(record().parentId))
                found = found || name.startsWith(u'_');
        }
        m_inSystemFolder = found;
    }
    return *m_inSystemFolder;
}

} // namespace zt
