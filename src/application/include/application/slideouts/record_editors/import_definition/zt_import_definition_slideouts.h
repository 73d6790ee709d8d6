#pragma once

#include "application/slideouts/record_editors/zt_record_editor_slideout.h"
#include "core/composition/zt_component_context.h"
#include "core/editors/zt_import_field_list.h"
#include "core/metadata/zt_metadata_container_mode.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "pkg_widgets/common/zt_small_controls.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace zt {

class IUuidFactory;
class ZTAddFab;
class ZTComponentRegistrar;
class ZTDisabled;

// The rows of an import definition's field list, one per item, each built 100 ms after it
// first shows (the first shows a green progress ring until then). Rows are keyed by their
// field's "uuid": a change of the list keeps the rows whose field stays and makes only the new
// ones. In edit mode the column is dimmed and takes no pointer input while the definition is
// inactive, and ends with the add button.
class ZTImportDefinitionFieldRows final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTImportDefinitionFieldRows")
    // The row of a field object; the row of an item that is no object is made here.
    using MakeRow = std::function<QWidget *(JsonObjectV2 field)>;

    struct Params
    {
        ZTMetadataContainerMode mode = ZTMetadataContainerMode::view;
        MakeRow makeRow;
        std::function<void()> onAdd; // edit mode only
    };
    explicit ZTImportDefinitionFieldRows(Params params, QWidget *parent = nullptr);

    // Shows the list's items in their order.
    void showList(const ZTImportFieldList &list);
    void setDimmed(bool dimmed);
    bool isDimmed() const;

    // The row builders in list order, and the add button's (edit mode).
    QList<ZTDelayedBuilder *> rows() const;
    ZTDelayedBuilder *addRow() const { return m_addRow; }
    // Whether every row and the add button are built.
    bool isBuilt() const;

Q_SIGNALS:
    // A row or the add button has been built.
    void rowBuilt();

private:
    // The field: the list's own object (its card writes into it); none for another item.
    ZTDelayedBuilder *makeBuilder(const QString &key, const JsonValue &item,
                                  std::optional<JsonObjectV2> field, bool first);

    Params m_params;
    ZTDisabled *m_disabled = nullptr;
    QVBoxLayout *m_column = nullptr;
    QList<QPointer<ZTDelayedBuilder>> m_rows;
    QHash<QString, QPointer<ZTDelayedBuilder>> m_byKey;
    QPointer<ZTDelayedBuilder> m_addRow;
    // The rows made first in the list: they start at their show, the others after the row
    // before them.
    QSet<const ZTDelayedBuilder *> m_waitsForShow;
};

// The import definition editor: the sheet settings in the frame's form beside the field list.
// The field list is read once from the editor's copy of the launched record (identities made
// only where missing, types repaired) and written into the record sent by every Validate and
// Save; the store's record is never changed.
class ZTImportDefinitionRecordEditorSlideout final : public ZTRecordEditorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTImportDefinitionRecordEditorSlideout")
    static const ZTRecordSlideoutTraits &importDefinitionTraits();
    static ZTComponentConstructor create;

    const ZTImportFieldList &fieldList() const { return m_fields; }
    ZTImportDefinitionFieldRows *fieldRows() const { return m_rows; }

    void onAdd();
    void onDuplicate(const JsonObjectV2 &field);
    void onRemove(const JsonObjectV2 &field);

protected:
    void adjustSettings(ZTMetadataSettings &settings) const override;
    void shapeSend(IDatabaseObject &record, ZTSendStep step) const override;
    void dependenciesRead() override;

private:
    ZTImportDefinitionRecordEditorSlideout(const ZTComponentContext &context,
                                           std::optional<JsonMap> parameters, QWidget *parent);
    IUuidFactory &uuids() const;
    std::optional<qint64> customerId() const;
    QWidget *makeRow(JsonObjectV2 field);

    bool m_opened = false;
    ZTImportFieldList m_fields;
    ZTImportDefinitionFieldRows *m_rows = nullptr;
};

// The import definition viewer: the sheet settings read-only beside the field list in view
// mode; a newer version of the record in the store shows with its own field list.
class ZTImportDefinitionRecordViewerSlideout final : public ZTRecordViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTImportDefinitionRecordViewerSlideout")
    static ZTComponentConstructor create;

    const ZTImportFieldList &fieldList() const { return m_fields; }
    ZTImportDefinitionFieldRows *fieldRows() const { return m_rows; }

protected:
    QList<CorvaneMetadataDefinition> extraDefinitions() const override;
    QList<ZTMetadataItem> extraControls() override;

private:
    ZTImportDefinitionRecordViewerSlideout(const ZTComponentContext &context,
                                           std::optional<JsonMap> parameters, QWidget *parent);

    ZTImportFieldList m_fields;
    // The record the field list was read from (its version and id).
    std::optional<std::pair<std::optional<qint64>, qint64>> m_readFrom;
    ZTImportDefinitionFieldRows *m_rows = nullptr;
};

// The two import definition tags.
void registerImportDefinitionSlideouts(ZTComponentRegistrar &registrar);

} // namespace zt
