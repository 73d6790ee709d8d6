#include "core/metadata/input_types.h"

#include "core/apps/tags/zt_metadata_tags.h"

#include <QStringList>

namespace zt {

namespace {

// One row of the type table: the descriptor's five properties, and for a system type the name
// of the field it types.
struct TypeRow
{
    QString inputType;
    QString valueType;
    QStringList classes; // empty: every class
    QString editorTag;   // empty when the type has no editor
    QString viewerTag;   // empty when the type has no viewer
    QString systemField = {};
};

// A descriptor answers the constants of its row; the registries make one of each row.
class TableType final : public IMetadataType
{
public:
    explicit TableType(const TypeRow &row)
        : m_row(row)
    {}
    QString inputType() const override { return m_row.inputType; }
    QString inputTagName() const override { return m_row.editorTag; }
    QString viewerTagName() const override { return m_row.viewerTag; }
    QString valueType() const override { return m_row.valueType; }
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

QStringList classesOf(std::initializer_list<const char16_t *> names)
{
    QStringList classes;
    for (const char16_t *name : names)
        classes.append(QString::fromUtf16(name));
    return classes;
}

// The rows of the type table, the input types or the system types.
std::vector<TypeRow> rowsOf(bool system)
{
    using namespace ZTComponentTags;
    const QString noTag;
    std::vector<TypeRow> rows;
#define ZT_NO_TAG noTag
#define ZT_CLASSES(...) classesOf({__VA_ARGS__})
#define ZT_METADATA_TAG(constant, tag)
#define ZT_METADATA_TYPE(type, value, classes, editor, viewer)                                     \
    if (!system)                                                                                   \
        rows.push_back({QStringLiteral(#type), QStringLiteral(value), classes, editor, viewer});
#define ZT_SYSTEM_TYPE(type, value, classes, editor, viewer, field)                                \
    if (system)                                                                                    \
        rows.push_back({QStringLiteral(#type), QStringLiteral(value), classes, editor, viewer,     \
                        QStringLiteral(field)});
#include "core/metadata/zt_metadata_types.inc"
#undef ZT_NO_TAG
#undef ZT_CLASSES
#undef ZT_METADATA_TAG
#undef ZT_METADATA_TYPE
#undef ZT_SYSTEM_TYPE
    return rows;
}

// The 35 input types in name order, then the 5 system types.
const std::vector<TypeRow> &inputRows()
{
    static const std::vector<TypeRow> rows = rowsOf(false);
    return rows;
}

const std::vector<TypeRow> &systemRows()
{
    static const std::vector<TypeRow> rows = rowsOf(true);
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
        m_fieldNames.append(row.systemField);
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
