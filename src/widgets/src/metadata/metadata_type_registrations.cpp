/*
 * Ties each metadata input type to the functions that create its viewer, make its cell face and
 * create its editor, and answers lookups on that table. The rows with classes come first, followed
 * by an empty row for each type of the input and system tables that has none; the list is built
 * once, on first use. Most rows carry no tag, so the tag is read from the type's descriptor when a
 * lookup needs it. Registration hands the constructors to the registrar by tag, while the cell and
 * editor questions walk the rows in order and take the first match.
 */
#include "widgets/metadata/metadata_type_registrations.h"

#include "core/apps/tags/zt_metadata_tags.h"
#include "core/metadata/input_types.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "widgets/metadata/zt_metadata_brand_list.h"
#include "widgets/metadata/zt_metadata_choices.h"
#include "widgets/metadata/zt_metadata_editors.h"
#include "widgets/metadata/zt_metadata_field_mapping.h"
#include "widgets/metadata/zt_metadata_link_editors.h"
#include "widgets/metadata/zt_metadata_links.h"
#include "widgets/metadata/zt_metadata_shop_orders.h"
#include "widgets/metadata/zt_metadata_stock_items.h"
#include "widgets/metadata/zt_metadata_text_fields.h"
#include "widgets/metadata/zt_metadata_viewers.h"
#include "widgets/metadata/zt_metadata_workflows.h"

#include <QSet>

#include <algorithm>
#include <type_traits>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

// Input types are asked first, so a name known to both tables resolves to the input type. Null
// when neither knows it, which the two tag lookups turn into an empty tag.
const IMetadataType *descriptorOf(const QString &inputType)
{
    if (const IMetadataType *type = InputTypes::instance().find(inputType))
        return type;
    return SystemTypes::instance().find(inputType);
}

// The row of a type: its viewer class (whose cell face it takes) and its editor class; void for
// none (a type whose viewer tag is another type's leaves it to that type's row). The tags come
// from the type's descriptor.
template <class Viewer, class Editor = void>
ZTMetadataTypeRegistration typeRow(QString inputType)
{
    // Both tags stay empty here, which is what sends viewerTagOf and editorTagOf to the
    // descriptor.
    ZTMetadataTypeRegistration row{.inputType = std::move(inputType)};
    // Viewer and cell are set together or not at all. With void the branch is not compiled, and
    // faceRow later passes over the row because its cell is empty.
    if constexpr (!std::is_void_v<Viewer>) {
        row.viewer = &Viewer::create;
        row.cell = &Viewer::cell;
    }
    // With void the editor stays empty and hasEditor answers false, as for ShopItemOrderButton.
    if constexpr (!std::is_void_v<Editor>)
        row.editor = &createMetadataEditor<Editor>;
    return row;
}

// The rows of the components no descriptor names, by their tags.
template <class Viewer>
ZTMetadataTypeRegistration viewerRow(const QString &tag)
{
    // The input type stays empty, so viewerTagOf returns this tag without looking for a
    // descriptor, and editorTagOf returns an empty one, which registration skips.
    return {.viewer = &Viewer::create, .cell = &Viewer::cell, .viewerTag = tag};
}

// The editor's counterpart of viewerRow. It sets no cell, so the row can be registered but is not
// found as a face.
template <class Editor>
ZTMetadataTypeRegistration editorRow(const QString &tag)
{
    return {.editor = &createMetadataEditor<Editor>, .editorTag = tag};
}

// The types and by-tag components that have their viewer or editor, one row each.
QList<ZTMetadataTypeRegistration> builtRows()
{
    namespace Tags = ZTComponentTags;
    // The order counts where two rows share a tag or a type: the lookups and the registration take
    // the earlier one.
    return {
        typeRow<ZTMetadataViewerBrandList, ZTMetadataEditorBrandList>(u"BrandList"_s),
        typeRow<ZTMetadataViewerCheckBox, ZTMetadataEditorCheckBox>(u"CheckBox"_s),
        typeRow<ZTMetadataViewerComboBox, ZTMetadataEditorComboBox>(u"ComboBox"_s),
        typeRow<ZTMetadataViewerCurrencyInput, ZTMetadataEditorCurrencyInput>(u"CurrencyInput"_s),
        typeRow<ZTMetadataViewerDateInput, ZTMetadataEditorDateInput>(u"DateInput"_s),
        typeRow<ZTMetadataViewerDateTimeInput, ZTMetadataEditorDateTimeInput>(u"DateTimeInput"_s),
        typeRow<ZTMetadataViewerDnaLink, ZTMetadataEditorDnaLink>(u"DnaLink"_s),
        typeRow<ZTMetadataViewerDnaLinks, ZTMetadataEditorDnaLinks>(u"DnaLinks"_s),
        typeRow<ZTMetadataViewerDummy, ZTMetadataEditorDummy>(u"Dummy"_s),
        typeRow<ZTMetadataViewerEMailInput, ZTMetadataEditorEMailInput>(u"EMailInput"_s),
        typeRow<ZTMetadataViewerFieldSyncGroup, ZTMetadataEditorFieldSyncGroup>(
            u"FieldSyncGroup"_s),
        typeRow<ZTMetadataViewerFileLink, ZTMetadataEditorFileLink>(u"FileLink"_s),
        typeRow<ZTMetadataViewerFloatInput, ZTMetadataEditorFloatInput>(u"FloatInput"_s),
        typeRow<ZTMetadataViewerFolderLink, ZTMetadataEditorFolderLink>(u"FolderLink"_s),
        typeRow<ZTMetadataViewerIntegerCheckBox, ZTMetadataEditorIntegerCheckBox>(
            u"IntegerCheckBox"_s),
        typeRow<ZTMetadataViewerIntegerInput, ZTMetadataEditorIntegerInput>(u"IntegerInput"_s),
        typeRow<ZTMetadataViewerJsonProperty, ZTMetadataEditorJsonProperty>(u"JsonProperty"_s),
        typeRow<ZTMetadataViewerLocaleTextAreaInput, ZTMetadataEditorLocaleTextAreaInput>(
            u"LocaleTextAreaInput"_s),
        typeRow<ZTMetadataViewerLocaleTextInput, ZTMetadataEditorLocaleTextInput>(
            u"LocaleTextInput"_s),
        typeRow<ZTMetadataViewerLockedByApprovalCheckBox, ZTMetadataEditorLockedByApprovalCheckBox>(
            u"LockedByApprovalCheckBox"_s),
        typeRow<ZTMetadataViewerMultiComboBox, ZTMetadataEditorMultiComboBox>(u"MultiComboBox"_s),
        typeRow<ZTMetadataViewerPdflibBlocksTemplateLink, ZTMetadataEditorPdflibBlocksTemplateLink>(
            u"PdflibBlocksTemplateLink"_s),
        typeRow<ZTMetadataViewerPdflibBlocksFieldMapping, ZTMetadataEditorPdflibBlocksFieldMapping>(
            u"PdflibBlocksFieldMapping"_s),
        typeRow<ZTMetadataViewerProductionTypeGroup>(u"ProductionTypeGroup"_s),
        typeRow<ZTMetadataViewerReadOnlyJsonProperty, ZTMetadataEditorReadOnlyJsonProperty>(
            u"ReadOnlyJsonProperty"_s),
        typeRow<ZTMetadataViewerShopItemOrderButton>(u"ShopItemOrderButton"_s),
        typeRow<ZTMetadataViewerShopTrunkOrderButton, ZTMetadataEditorShopTrunkOrderButton>(
            u"ShopTrunkOrderButton"_s),
        typeRow<ZTMetadataViewerShopUserItemOrderButton, ZTMetadataEditorShopUserItemOrderButton>(
            u"ShopUserItemOrderButton"_s),
        // Its viewer is the dummy's.
        typeRow<void, ZTMetadataEditorStockItem>(u"StockItem"_s),
        typeRow<ZTMetadataViewerStockItemViewer>(u"StockItemViewer"_s),
        typeRow<ZTMetadataViewerTextArea, ZTMetadataEditorTextArea>(u"TextArea"_s),
        typeRow<ZTMetadataViewerTextInput, ZTMetadataEditorTextInput>(u"TextInput"_s),
        typeRow<ZTMetadataViewerWorkflowSelect, ZTMetadataEditorWorkflowSelect>(
            u"WorkflowSelect"_s),
        typeRow<ZTMetadataViewerSystemDummy>(u"SystemDummy"_s),
        typeRow<ZTMetadataViewerFileDrop>(u"FileDrop"_s),
        typeRow<ZTMetadataViewerFileType, ZTMetadataEditorFileType>(u"FileType"_s),
        typeRow<ZTMetadataViewerLoginTime>(u"LoginTime"_s),
        typeRow<ZTMetadataViewerPersistTime>(u"PersistTime"_s),
        // The components no type names.
        viewerRow<ZTMetadataViewerUserLink>(Tags::metadataViewerUserLink),
        editorRow<ZTMetadataEditorDummyError>(Tags::metadataEditorDummyError),
        editorRow<ZTMetadataEditorStockItemViewer>(Tags::metadataEditorStockItemViewer),
        viewerRow<ZTMetadataViewerStockItem>(Tags::metadataViewerStockItem),
    };
}

// The built rows, then a pending row for each type of the type table that has none. A type
// or tag given two rows keeps both, so the registry's test finds it.
QList<ZTMetadataTypeRegistration> clientRows()
{
    QList<ZTMetadataTypeRegistration> rows = builtRows();
    // Looks through the list as it grows, so a type present in both type tables gets one pending
    // row. Such a row has a type and no functions: it registers nothing, and hasEditor answers
    // false for it.
    const auto addPending = [&rows](const IMetadataType &type) {
        const bool built = std::any_of(rows.begin(), rows.end(), [&type](const auto &row) {
            return row.inputType == type.inputType();
        });
        if (!built)
            rows.append({.inputType = type.inputType()});
    };
    for (const InputTypes::TypePtr &type : InputTypes::instance().all())
        addPending(*type);
    for (const SystemTypes::TypePtr &type : SystemTypes::instance().all())
        addPending(*type);
    return rows;
}

} // namespace

// Built on the first call, which C++ runs once even with several threads. The two type tables have
// to be complete by then, as a type added later would get no pending row.
const ZTMetadataTypeRegistrations &ZTMetadataTypeRegistrations::instance()
{
    static const ZTMetadataTypeRegistrations registrations(clientRows());
    return registrations;
}

// Takes the rows as given: order and duplicates stay, and no tag is looked up yet.
ZTMetadataTypeRegistrations::ZTMetadataTypeRegistrations(QList<ZTMetadataTypeRegistration> rows)
    : m_rows(std::move(rows))
{}

// A tag set on the row wins over the descriptor's. The tag comes back even when the row has no
// viewer, as with StockItem, so callers check the viewer or the cell themselves.
QString ZTMetadataTypeRegistrations::viewerTagOf(const ZTMetadataTypeRegistration &row)
{
    if (!row.viewerTag.isEmpty() || row.inputType.isEmpty())
        return row.viewerTag;
    const IMetadataType *type = descriptorOf(row.inputType);
    return type ? type->viewerTagName() : QString();
}

// Works as viewerTagOf does, except that the descriptor calls the editor's tag its input tag.
QString ZTMetadataTypeRegistrations::editorTagOf(const ZTMetadataTypeRegistration &row)
{
    if (!row.editorTag.isEmpty() || row.inputType.isEmpty())
        return row.editorTag;
    const IMetadataType *type = descriptorOf(row.inputType);
    return type ? type->inputTagName() : QString();
}

void ZTMetadataTypeRegistrations::registerComponents(ZTComponentRegistrar &registrar) const
{
    // Covers one call only: a second call hands all tags to the registrar again.
    QSet<QString> added;
    const auto add = [&](const QString &tag, const IWidgetFactory::Constructor &constructor) {
        // A tag counts as added only together with a constructor. A row without a viewer, such as
        // StockItem's, therefore does not block its viewer tag for the row that has one.
        if (tag.isEmpty() || !constructor || added.contains(tag))
            return;
        added.insert(tag);
        registrar.add(tag, constructor);
    };
    for (const ZTMetadataTypeRegistration &row : m_rows) {
        // Viewers and editors share the one set of tags, so a tag used for both would go to
        // whichever comes first, the viewer within a row.
        add(viewerTagOf(row), row.viewer);
        add(editorTagOf(row), row.editor);
    }
}

// The result points into m_rows, so it holds only as long as this table does.
const ZTMetadataTypeRegistration *
ZTMetadataTypeRegistrations::faceRow(const QString &viewerTag) const
{
    // A row with a cell whose type has no descriptor resolves to an empty tag, and an empty
    // question would match it.
    if (viewerTag.isEmpty())
        return nullptr;
    for (const ZTMetadataTypeRegistration &row : m_rows) {
        // Testing the cell first spares the descriptor lookup and passes over rows whose tag
        // belongs to another row's viewer.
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
        // The context came by value, so this changes no caller's copy. It gives the cell function
        // the table it was found in.
        context.registrations = this;
        return row->cell(parameters, context);
    }
    // Reached for a tag no row has and for types that are still pending.
    return ZTMetadataCell::plain(parameters);
}

// Tells a face of its own from the plain fallback. A class whose cell function returns an empty
// cell, as the brand list's does, still counts as having one.
bool ZTMetadataTypeRegistrations::hasCell(const QString &viewerTag) const
{
    return faceRow(viewerTag) != nullptr;
}

void registerMetadataComponents(ZTComponentRegistrar &registrar)
{
    ZTMetadataTypeRegistrations::instance().registerComponents(registrar);
}

// Asks by input type, not by tag, and the first row of the type decides. Editors registered by tag
// alone are not found this way.
bool ZTMetadataTypeRegistrations::hasEditor(const QString &inputType) const
{
    for (const ZTMetadataTypeRegistration &row : m_rows) {
        if (row.inputType == inputType)
            return static_cast<bool>(row.editor);
    }
    return false;
}

} // namespace zt
