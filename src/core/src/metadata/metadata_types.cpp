#include "core/metadata/input_types.h"

#include <QStringList>

namespace zt {

namespace {

// One row of the type table: the descriptor's five properties, and for a system type the name
// of the field it types.
struct TypeRow
{
    const char *inputType;
    const char *editorTag; // "" when the type has no editor
    const char *viewerTag; // "" when the type has no viewer
    const char *valueType;
    QStringList classes; // empty: every class
    const char *systemField = nullptr;
};

// A descriptor answers the constants of its row; the registries make one of each row.
class TableType final : public IMetadataType
{
public:
    explicit TableType(const TypeRow &row)
        : m_row(row)
    {}
    QString inputType() const override { return QString::fromLatin1(m_row.inputType); }
    QString inputTagName() const override { return QString::fromLatin1(m_row.editorTag); }
    QString viewerTagName() const override { return QString::fromLatin1(m_row.viewerTag); }
    QString valueType() const override { return QString::fromLatin1(m_row.valueType); }
    // A new list on every read, so a caller's change never reaches the next one.
    QStringList onlyAllowedOnTheseClasses() const override
    {
        QStringList copy = m_row.classes;
        copy.detach();
        return copy;
    }

private:
    const TypeRow &m_row;
};

const QString file = QStringLiteral("CorvaneFile");
const QString folder = QStringLiteral("CorvaneFolder");

// The 35 input types in name order, then the 5 system types.
const std::vector<TypeRow> &inputRows()
{
    static const std::vector<TypeRow> rows{
        {"BrandList",
         "zt-metadata-editor-brand-list",
         "zt-metadata-viewer-brand-list",
         "JsonBlob",
         {file}},
        {"CheckBox", "zt-metadata-editor-check-box", "zt-metadata-viewer-check-box", "bool", {}},
        {"ComboBox", "zt-metadata-editor-combo-box", "zt-metadata-viewer-combo-box", "String", {}},
        {"CurrencyInput",
         "zt-metadata-editor-currency-input",
         "zt-metadata-viewer-currency-input",
         "double",
         {}},
        {"DateInput", "zt-metadata-editor-date-input", "zt-metadata-viewer-date-input", "int", {}},
        {"DateTimeInput",
         "zt-metadata-editor-date-time-input",
         "zt-metadata-viewer-date-time-input",
         "int",
         {}},
        {"DnaLink", "zt-metadata-editor-dna-link", "zt-metadata-viewer-dna-link", "int", {}},
        {"DnaLinks",
         "zt-metadata-editor-dna-links",
         "zt-metadata-viewer-dna-links",
         "List<int>",
         {}},
        {"Dummy", "zt-metadata-editor-dummy", "zt-metadata-viewer-dummy", "String", {file}},
        {"EMailInput",
         "zt-metadata-editor-e-mail-input",
         "zt-metadata-viewer-e-mail-input",
         "String",
         {}},
        {"FieldSyncGroup",
         "zt-metadata-editor-field-sync-group",
         "zt-metadata-viewer-field-sync-group",
         "String",
         {file}},
        {"FileLink", "zt-metadata-editor-file-link", "zt-metadata-viewer-file-link", "int", {}},
        {"FloatInput",
         "zt-metadata-editor-float-input",
         "zt-metadata-viewer-float-input",
         "double",
         {}},
        {"FolderLink",
         "zt-metadata-editor-folder-link",
         "zt-metadata-viewer-folder-link",
         "int",
         {}},
        {"IntegerCheckBox",
         "zt-metadata-editor-integer-check-box",
         "zt-metadata-viewer-integer-check-box",
         "int",
         {}},
        {"IntegerInput",
         "zt-metadata-editor-integer-input",
         "zt-metadata-viewer-integer-input",
         "int",
         {}},
        {"JsonProperty",
         "zt-metadata-editor-json-property",
         "zt-metadata-viewer-json-property",
         "JsonBlob",
         {}},
        {"LocaleTextAreaInput",
         "zt-metadata-editor-locale-text-area-input",
         "zt-metadata-viewer-locale-text-area-input",
         "String",
         {}},
        {"LocaleTextInput",
         "zt-metadata-editor-locale-text-input",
         "zt-metadata-viewer-locale-text-input",
         "String",
         {}},
        {"LockedByApprovalCheckBox",
         "zt-metadata-editor-locked-by-approval-check-box",
         "zt-metadata-viewer-locked-by-approval-check-box",
         "bool",
         {folder}},
        {"MultiComboBox",
         "zt-metadata-editor-multi-combo-box",
         "zt-metadata-viewer-multi-combo-box",
         "List<String>",
         {}},
        {"PdflibBlocksFieldMapping",
         "zt-metadata-editor-pdflib-blocks-field-mapping",
         "zt-metadata-viewer-pdflib-blocks-field-mapping",
         "JsonBlob",
         {file}},
        {"PdflibBlocksTemplateLink",
         "zt-metadata-editor-pdflib-blocks-template-link",
         "zt-metadata-viewer-pdflib-blocks-template-link",
         "int",
         {file}},
        {"ProductionTypeGroup", "", "zt-metadata-viewer-production-type-group", "String", {file}},
        {"ReadOnlyJsonProperty",
         "zt-metadata-editor-read-only-json-property",
         "zt-metadata-viewer-read-only-json-property",
         "JsonBlob",
         {}},
        {"ShopItemOrderButton", "", "zt-metadata-viewer-shop-item-order-button", "int", {file}},
        {"ShopMetadataFieldComboBox", "", "", "String", {}},
        {"ShopOrderAmountLimitInput", "", "", "int", {file, folder}},
        {"ShopTrunkOrderButton",
         "zt-metadata-editor-shop-trunk-order-button",
         "zt-metadata-viewer-shop-trunk-order-button",
         "String",
         {file}},
        {"ShopUserItemOrderButton",
         "zt-metadata-editor-shop-user-item-order-button",
         "zt-metadata-viewer-shop-user-item-order-button",
         "int",
         {file}},
        {"StockItem",
         "zt-metadata-editor-stock-item",
         "zt-metadata-viewer-dummy",
         "JsonBlob",
         {file}},
        {"StockItemViewer", "", "zt-metadata-viewer-stock-item-viewer", "JsonBlob", {file}},
        {"TextArea", "zt-metadata-editor-text-area", "zt-metadata-viewer-text-area", "String", {}},
        {"TextInput",
         "zt-metadata-editor-text-input",
         "zt-metadata-viewer-text-input",
         "String",
         {}},
        {"WorkflowSelect",
         "zt-metadata-editor-workflow-select",
         "zt-metadata-viewer-workflow-select",
         "String",
         {}},
    };
    return rows;
}

const std::vector<TypeRow> &systemRows()
{
    static const std::vector<TypeRow> rows{
        {"SystemDummy", "", "zt-metadata-viewer-system-dummy", "String", {file}, "_systemDummy"},
        {"FileDrop",
         "zt-metadata-editor-file-drop",
         "zt-metadata-viewer-file-drop",
         "JsonBlob",
         {file},
         "_fileDrop"},
        {"FileType",
         "zt-metadata-editor-file-type",
         "zt-metadata-viewer-file-type",
         "String",
         {file},
         "fileType"},
        {"LoginTime",
         "",
         "zt-metadata-viewer-login-time",
         "int",
         {QStringLiteral("CorvaneUser")},
         "_loginTime"},
        {"PersistTime",
         "",
         "zt-metadata-viewer-persist-time",
         "int",
         {QStringLiteral("CorvaneCustomer"), file, folder,
          QStringLiteral("CorvaneMetadataDefinition"), QStringLiteral("CorvaneShopCartItem"),
          QStringLiteral("CorvaneUserGroup"), QStringLiteral("CorvaneUser")},
         "_persistTime"},
    };
    return rows;
}

std::vector<InputTypes::TypePtr> descriptorsOf(const std::vector<TypeRow> &rows)
{
    std::vector<InputTypes::TypePtr> types;
    types.reserve(rows.size());
    for (const TypeRow &row : rows)
        types.push_back(std::make_shared<const TableType>(row));
    return types;
}

} // namespace

const InputTypes &InputTypes::instance()
{
    static const InputTypes registry(descriptorsOf(inputRows()));
    return registry;
}

InputTypes::InputTypes(std::vector<TypePtr> types)
{
    for (TypePtr &type : types) {
        if (!type || m_byName.contains(type->inputType()))
            continue;
        m_byName.insert(type->inputType(), m_types.size());
        m_types.push_back(std::move(type));
    }
}

const IMetadataType *InputTypes::find(const QString &inputType) const
{
    const auto found = m_byName.constFind(inputType);
    return found == m_byName.cend() ? nullptr : m_types[*found].get();
}

bool InputTypes::isVerticalFormField(ZTMetadataContainerMode mode, const QString &inputType)
{
    if (inputType == u"BrandList")
        return true;
    return mode == ZTMetadataContainerMode::edit && inputType == u"PdflibBlocksFieldMapping";
}

const SystemTypes &SystemTypes::instance()
{
    static const SystemTypes registry;
    return registry;
}

SystemTypes::SystemTypes()
    : m_types(descriptorsOf(systemRows()))
{
    for (const TypeRow &row : systemRows())
        m_fieldNames.append(QString::fromLatin1(row.systemField));
}

const IMetadataType *SystemTypes::find(const QString &type) const
{
    for (const TypePtr &descriptor : m_types) {
        if (descriptor->inputType() == type)
            return descriptor.get();
    }
    return nullptr;
}

const IMetadataType *SystemTypes::findByField(const QString &fieldName) const
{
    const qsizetype index = m_fieldNames.indexOf(fieldName);
    return index < 0 ? nullptr : m_types[size_t(index)].get();
}

} // namespace zt
