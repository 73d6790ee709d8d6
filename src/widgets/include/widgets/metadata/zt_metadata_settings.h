#pragma once

#include "core/metadata/metadata_parameters.h"
#include "core/metadata/zt_metadata_container_mode.h"
#include "pkg_core/json_value.h"
#include "pkg_core/shared_enums.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class FoldersStore;
class ZTRecordEditSession;
class IMetadataDefinitionLookup;

// A control shown ahead of or after the fields of a metadata layout; `editor` tells whether it
// edits something.
struct ZTMetadataItem
{
    bool editor = false;
    QString key;
    QPointer<QWidget> widget;
};

// What a metadata container or a record list's row shows of one record and how. Callers make a
// new one for every build of theirs and hand it over as a shared pointer: a new object is a new
// configuration even when every field is equal. The renderer and the layouts only read it.
struct ZTMetadataSettings
{
    using ParentFolderNames = std::function<QStringList(std::optional<qint64> folderId)>;

    bool disabled = false;
    QStringList disabledFields{};
    // The record shown: in edit mode the host's clone (editors never write into it: their
    // values go into the session), in view mode the stored record. Set it with setEntity.
    std::shared_ptr<const IDatabaseObject> entity{};
    std::shared_ptr<IDatabaseObject> editedEntity{};
    // Where the fields' values live while they are edited (a record editor's, which saves
    // through it); none in edit mode: the container makes one over a copy of editedEntity.
    std::shared_ptr<ZTRecordEditSession> session{};
    QStringList hiddenFields{};
    QList<CorvaneMetadataDefinition> extraDefinitions{};
    // What the editor of a named field is given besides the renderer's own parameters (a text
    // field's "suggestionsCallback").
    QHash<QString, JsonMap> editorParameters{};
    QStringList fields{};
    bool showFileType = true;
    std::optional<JsonList> historyDiff{};
    std::optional<JsonMap> labels{};
    // Where definitions are looked up by id and by name.
    const IMetadataDefinitionLookup *metadataDefinitionsStore = nullptr;
    // The names of a folder and its ancestors, root first (fromFoldersStore builds it).
    ParentFolderNames parentFolderNames{};
    ZTMetadataContainerMode mode = ZTMetadataContainerMode::view;
    std::function<void(bool selected)> onSelectChanged{};
    MetadataValueChanged valueChangedCallback{};
    std::function<void(qint64 id)> onDelete{};
    std::function<void(qint64 id)> onTap{};
    std::function<void(qint64 id, qint64 amount)> onAmountChanged{};
    QList<ZTMetadataItem> prefixItems{};
    bool readOnly = false;
    QString rootFolderName{};
    bool selected = false;
    bool showInactive = true;
    bool showSystemFields = true;
    QList<ZTMetadataItem> suffixItems{};
    std::optional<CorvaneValidationResult> validationResult{};
    ViewType viewType = ViewType::form;
    bool withDividers = true;
    bool withTopBorder = true;
    bool showDeleteButton = true;
    bool withTabs = false;
    bool useVisibilityProvider = true;

    void setEntity(std::shared_ptr<IDatabaseObject> clone);
    void setEntity(std::shared_ptr<const IDatabaseObject> stored);
    // The shown record; a blank dummy record when none was set.
    const IDatabaseObject &record() const;

    // The parent-folder lookup of a folders store; the store must outlive the settings.
    static ParentFolderNames fromFoldersStore(const FoldersStore &store);

    // Whether the record's parent folder or one above it has a name beginning with "_". Asked
    // once per settings object: later calls answer from the kept value.
    bool isInSomeSystemFolder() const;
    bool isNotInSomeSystemFolder() const { return !isInSomeSystemFolder(); }

private:
    mutable std::optional<bool> m_inSystemFolder;
    mutable std::shared_ptr<const IDatabaseObject> m_blank;
};

using ZTMetadataSettingsPtr = std::shared_ptr<const ZTMetadataSettings>;

} // namespace zt
