#include "widgets/metadata/metadata_type_registrations.h"

#include "core/apps/tags/zt_metadata_tags.h"
#include "core/metadata/input_types.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "widgets/metadata/zt_metadata_brand_list.h"
#include "widgets/metadata/zt_metadata_choices.h"
#include "widgets/metadata/zt_metadata_editors.h"
#include "widgets/metadata/zt_metadata_link_editors.h"
#include "widgets/metadata/zt_metadata_links.h"
#include "widgets/metadata/zt_metadata_shop_orders.h"
#include "widgets/metadata/zt_metadata_stock_items.h"
#include "widgets/metadata/zt_metadata_text_fields.h"
#include "widgets/metadata/zt_metadata_viewers.h"
#include "widgets/metadata/zt_metadata_workflows.h"

#include <QSet>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

const IMetadataType *descriptorOf(const QString &inputType)
{
    if (const IMetadataType *type = InputTypes::instance().find(inputType))
        return type;
    return SystemTypes::instance().find(inputType);
}

// The types and by-tag components that have their viewer or editor, one row each.
QList<ZTMetadataTypeRegistration> builtRows()
{
    namespace Tags = ZTComponentTags;
    return {
        {.inputType = u"CheckBox"_s,
         .viewer = &ZTMetadataViewerCheckBox::create,
         .editor = &createMetadataEditor<ZTMetadataEditorCheckBox>,
         .cell = &ZTMetadataViewerCheckBox::cell},
        {.inputType = u"CurrencyInput"_s,
         .viewer = &ZTMetadataViewerCurrencyInput::create,
         .editor = &createMetadataEditor<ZTMetadataEditorCurrencyInput>,
         .cell = &ZTMetadataViewerCurrencyInput::cell},
        {.inputType = u"DateInput"_s,
         .viewer = &ZTMetadataViewerDateInput::create,
         .editor = &createMetadataEditor<ZTMetadataEditorDateInput>,
         .cell = &ZTMetadataViewerDateInput::cell},
        {.inputType = u"DateTimeInput"_s,
         .viewer = &ZTMetadataViewerDateTimeInput::create,
         .editor = &createMetadataEditor<ZTMetadataEditorDateTimeInput>,
         .cell = &ZTMetadataViewerDateTimeInput::cell},
        {.inputType = u"Dummy"_s,
         .viewer = &ZTMetadataViewerDummy::create,
         .editor = &createMetadataEditor<ZTMetadataEditorDummy>,
         .cell = &ZTMetadataViewerDummy::cell},
        {.inputType = u"EMailInput"_s,
         .viewer = &ZTMetadataViewerEMailInput::create,
         .editor = &createMetadataEditor<ZTMetadataEditorEMailInput>,
         .cell = &ZTMetadataViewerEMailInput::cell},
        {.inputType = u"FloatInput"_s,
         .viewer = &ZTMetadataViewerFloatInput::create,
         .editor = &createMetadataEditor<ZTMetadataEditorFloatInput>,
         .cell = &ZTMetadataViewerFloatInput::cell},
        {.inputType = u"IntegerCheckBox"_s,
         .viewer = &ZTMetadataViewerIntegerCheckBox::create,
         .editor = &createMetadataEditor<ZTMetadataEditorIntegerCheckBox>,
         .cell = &ZTMetadataViewerIntegerCheckBox::cell},
        {.inputType = u"IntegerInput"_s,
         .viewer = &ZTMetadataViewerIntegerInput::create,
         .editor = &createMetadataEditor<ZTMetadataEditorIntegerInput>,
         .cell = &ZTMetadataViewerIntegerInput::cell},
        {.inputType = u"LocaleTextAreaInput"_s,
         .viewer = &ZTMetadataViewerLocaleTextAreaInput::create,
         .editor = &createMetadataEditor<ZTMetadataEditorLocaleTextAreaInput>,
         .cell = &ZTMetadataViewerLocaleTextAreaInput::cell},
        {.inputType = u"LocaleTextInput"_s,
         .viewer = &ZTMetadataViewerLocaleTextInput::create,
         .editor = &createMetadataEditor<ZTMetadataEditorLocaleTextInput>,
         .cell = &ZTMetadataViewerLocaleTextInput::cell},
        {.inputType = u"LockedByApprovalCheckBox"_s,
         .viewer = &ZTMetadataViewerLockedByApprovalCheckBox::create,
         .editor = &createMetadataEditor<ZTMetadataEditorLockedByApprovalCheckBox>,
         .cell = &ZTMetadataViewerLockedByApprovalCheckBox::cell},
        {.inputType = u"TextArea"_s,
         .viewer = &ZTMetadataViewerTextArea::create,
         .editor = &createMetadataEditor<ZTMetadataEditorTextArea>,
         .cell = &ZTMetadataViewerTextArea::cell},
        {.inputType = u"TextInput"_s,
         .viewer = &ZTMetadataViewerTextInput::create,
         .editor = &createMetadataEditor<ZTMetadataEditorTextInput>,
         .cell = &ZTMetadataViewerTextInput::cell},
        {.viewer = &ZTMetadataViewerUserLink::create,
         .cell = &ZTMetadataViewerUserLink::cell,
         .viewerTag = Tags::metadataViewerUserLink},
        {.editor = &createMetadataEditor<ZTMetadataEditorDummyError>,
         .editorTag = Tags::metadataEditorDummyError},
        {.inputType = u"WorkflowSelect"_s,
         .viewer = &ZTMetadataViewerWorkflowSelect::create,
         .editor = &createMetadataEditor<ZTMetadataEditorWorkflowSelect>,
         .cell = &ZTMetadataViewerWorkflowSelect::cell},
        {.inputType = u"ProductionTypeGroup"_s,
         .viewer = &ZTMetadataViewerProductionTypeGroup::create,
         .cell = &ZTMetadataViewerProductionTypeGroup::cell},
        {.inputType = u"FieldSyncGroup"_s,
         .viewer = &ZTMetadataViewerFieldSyncGroup::create,
         .editor = &createMetadataEditor<ZTMetadataEditorFieldSyncGroup>,
         .cell = &ZTMetadataViewerFieldSyncGroup::cell},
        {.inputType = u"JsonProperty"_s,
         .viewer = &ZTMetadataViewerJsonProperty::create,
         .editor = &createMetadataEditor<ZTMetadataEditorJsonProperty>,
         .cell = &ZTMetadataViewerJsonProperty::cell},
        {.inputType = u"ReadOnlyJsonProperty"_s,
         .viewer = &ZTMetadataViewerReadOnlyJsonProperty::create,
         .editor = &createMetadataEditor<ZTMetadataEditorReadOnlyJsonProperty>,
         .cell = &ZTMetadataViewerReadOnlyJsonProperty::cell},
        {.inputType = u"SystemDummy"_s,
         .viewer = &ZTMetadataViewerSystemDummy::create,
         .cell = &ZTMetadataViewerSystemDummy::cell},
        {.inputType = u"FileDrop"_s,
         .viewer = &ZTMetadataViewerFileDrop::create,
         .cell = &ZTMetadataViewerFileDrop::cell},
        {.inputType = u"LoginTime"_s,
         .viewer = &ZTMetadataViewerLoginTime::create,
         .cell = &ZTMetadataViewerLoginTime::cell},
        {.inputType = u"PersistTime"_s,
         .viewer = &ZTMetadataViewerPersistTime::create,
         .cell = &ZTMetadataViewerPersistTime::cell},
        {.inputType = u"DnaLink"_s,
         .viewer = &ZTMetadataViewerDnaLink::create,
         .editor = &createMetadataEditor<ZTMetadataEditorDnaLink>,
         .cell = &ZTMetadataViewerDnaLink::cell},
        {.inputType = u"DnaLinks"_s,
         .viewer = &ZTMetadataViewerDnaLinks::create,
         .editor = &createMetadataEditor<ZTMetadataEditorDnaLinks>,
         .cell = &ZTMetadataViewerDnaLinks::cell},
        {.inputType = u"FileLink"_s,
         .viewer = &ZTMetadataViewerFileLink::create,
         .editor = &createMetadataEditor<ZTMetadataEditorFileLink>,
         .cell = &ZTMetadataViewerFileLink::cell},
        {.inputType = u"FolderLink"_s,
         .viewer = &ZTMetadataViewerFolderLink::create,
         .editor = &createMetadataEditor<ZTMetadataEditorFolderLink>,
         .cell = &ZTMetadataViewerFolderLink::cell},
        {.inputType = u"PdflibBlocksTemplateLink"_s,
         .viewer = &ZTMetadataViewerPdflibBlocksTemplateLink::create,
         .editor = &createMetadataEditor<ZTMetadataEditorPdflibBlocksTemplateLink>,
         .cell = &ZTMetadataViewerPdflibBlocksTemplateLink::cell},
        {.inputType = u"ComboBox"_s,
         .viewer = &ZTMetadataViewerComboBox::create,
         .editor = &createMetadataEditor<ZTMetadataEditorComboBox>,
         .cell = &ZTMetadataViewerComboBox::cell},
        {.inputType = u"MultiComboBox"_s,
         .viewer = &ZTMetadataViewerMultiComboBox::create,
         .editor = &createMetadataEditor<ZTMetadataEditorMultiComboBox>,
         .cell = &ZTMetadataViewerMultiComboBox::cell},
        {.inputType = u"ShopItemOrderButton"_s,
         .viewer = &ZTMetadataViewerShopItemOrderButton::create,
         .cell = &ZTMetadataViewerShopItemOrderButton::cell},
        {.inputType = u"ShopUserItemOrderButton"_s,
         .viewer = &ZTMetadataViewerShopUserItemOrderButton::create,
         .editor = &createMetadataEditor<ZTMetadataEditorShopUserItemOrderButton>,
         .cell = &ZTMetadataViewerShopUserItemOrderButton::cell},
        {.inputType = u"ShopTrunkOrderButton"_s,
         .viewer = &ZTMetadataViewerShopTrunkOrderButton::create,
         .editor = &createMetadataEditor<ZTMetadataEditorShopTrunkOrderButton>,
         .cell = &ZTMetadataViewerShopTrunkOrderButton::cell},
        {.inputType = u"FileType"_s,
         .viewer = &ZTMetadataViewerFileType::create,
         .editor = &createMetadataEditor<ZTMetadataEditorFileType>,
         .cell = &ZTMetadataViewerFileType::cell},
        {.inputType = u"StockItem"_s,
         .viewer = &ZTMetadataViewerDummy::create,
         .editor = &createMetadataEditor<ZTMetadataEditorStockItem>,
         .cell = &ZTMetadataViewerDummy::cell},
        {.inputType = u"StockItemViewer"_s,
         .viewer = &ZTMetadataViewerStockItemViewer::create,
         .cell = &ZTMetadataViewerStockItemViewer::cell},
        {.editor = &createMetadataEditor<ZTMetadataEditorStockItemViewer>,
         .editorTag = Tags::metadataEditorStockItemViewer},
        {.viewer = &ZTMetadataViewerStockItem::create,
         .cell = &ZTMetadataViewerStockItem::cell,
         .viewerTag = Tags::metadataViewerStockItem},
        {.inputType = u"BrandList"_s,
         .viewer = &ZTMetadataViewerBrandList::create,
         .editor = &createMetadataEditor<ZTMetadataEditorBrandList>,
         .cell = &ZTMetadataViewerBrandList::cell},
    };
}

// One row per type of the type table, then the components that no descriptor names: the built
// row where there is one, else a pending row.
QList<ZTMetadataTypeRegistration> clientRows()
{
    namespace Tags = ZTComponentTags;
    const QList<ZTMetadataTypeRegistration> built = builtRows();
    const auto rowOf = [&built](ZTMetadataTypeRegistration pending) {
        for (const ZTMetadataTypeRegistration &row : built) {
            const bool same = pending.inputType.isEmpty() ? row.viewerTag == pending.viewerTag &&
                                                                row.editorTag == pending.editorTag
                                                          : row.inputType == pending.inputType;
            if (same)
                return row;
        }
        return pending;
    };
    QList<ZTMetadataTypeRegistration> rows;
    for (const InputTypes::TypePtr &type : InputTypes::instance().all())
        rows.append(rowOf({.inputType = type->inputType()}));
    for (const SystemTypes::TypePtr &type : SystemTypes::instance().all())
        rows.append(rowOf({.inputType = type->inputType()}));
    rows.append(rowOf({.editorTag = Tags::metadataEditorStockItemViewer}));
    rows.append(rowOf({.viewerTag = Tags::metadataViewerStockItem}));
    rows.append(rowOf({.viewerTag = Tags::metadataViewerUserLink}));
    rows.append(rowOf({.editorTag = Tags::metadataEditorDummyError}));
    return rows;
}

} // namespace

const ZTMetadataTypeRegistrations &ZTMetadataTypeRegistrations::instance()
{
    static const ZTMetadataTypeRegistrations registrations(clientRows());
    return registrations;
}

ZTMetadataTypeRegistrations::ZTMetadataTypeRegistrations(QList<ZTMetadataTypeRegistration> rows)
    : m_rows(std::move(rows))
{}

QString ZTMetadataTypeRegistrations::viewerTagOf(const ZTMetadataTypeRegistration &row)
{
    if (!row.viewerTag.isEmpty() || row.inputType.isEmpty())
        return row.viewerTag;
    const IMetadataType *type = descriptorOf(row.inputType);
    return type ? type->viewerTagName() : QString();
}

QString ZTMetadataTypeRegistrations::editorTagOf(const ZTMetadataTypeRegistration &row)
{
    if (!row.editorTag.isEmpty() || row.inputType.isEmpty())
        return row.editorTag;
    const IMetadataType *type = descriptorOf(row.inputType);
    return type ? type->inputTagName() : QString();
}

void ZTMetadataTypeRegistrations::registerComponents(ZTComponentRegistrar &registrar) const
{
    QSet<QString> added;
    const auto add = [&](const QString &tag, const IWidgetFactory::Constructor &constructor) {
        if (tag.isEmpty() || !constructor || added.contains(tag))
            return;
        added.insert(tag);
        registrar.add(tag, constructor);
    };
    for (const ZTMetadataTypeRegistration &row : m_rows) {
        add(viewerTagOf(row), row.viewer);
        add(editorTagOf(row), row.editor);
    }
}

const ZTMetadataTypeRegistration *
ZTMetadataTypeRegistrations::faceRow(const QString &viewerTag) const
{
    if (viewerTag.isEmpty())
        return nullptr;
    for (const ZTMetadataTypeRegistration &row : m_rows) {
        if (row.cell && viewerTagOf(row) == viewerTag)
            return &row;
    }
    return nullptr;
}

ZTMetadataCell ZTMetadataTypeRegistrations::cell(const QString &viewerTag,
                                                 const MetadataViewerParameters &parameters,
                                                 ZTMetadataCellContext context) const
{
    if (const ZTMetadataTypeRegistration *row = faceRow(viewerTag)) {
        context.registrations = this;
        return row->cell(parameters, context);
    }
    return ZTMetadataCell::plain(parameters);
}

bool ZTMetadataTypeRegistrations::hasCell(const QString &viewerTag) const
{
    return faceRow(viewerTag) != nullptr;
}

void registerMetadataComponents(ZTComponentRegistrar &registrar)
{
    ZTMetadataTypeRegistrations::instance().registerComponents(registrar);
}

bool ZTMetadataTypeRegistrations::hasEditor(const QString &inputType) const
{
    for (const ZTMetadataTypeRegistration &row : m_rows) {
        if (row.inputType == inputType)
            return static_cast<bool>(row.editor);
    }
    return false;
}

} // namespace zt
