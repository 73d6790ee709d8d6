#pragma once

#include "core/metadata/i_metadata_type.h"
#include "core/metadata/zt_metadata_container_mode.h"

#include <QHash>

#include <memory>
#include <vector>

namespace zt {

// The registry of the input types users choose for their own metadata definitions, by name,
// iterated in the order of the one type table (alphabetical by name). The process-wide one
// (instance()) holds the 35 types of that table from its first use on and never changes; tests
// make registries of their own types. Used on the UI thread only.
class InputTypes final
{
public:
    using TypePtr = std::shared_ptr<const IMetadataType>;

    static const InputTypes &instance();

    // A name given twice keeps its first descriptor.
    explicit InputTypes(std::vector<TypePtr> types = {});

    // The descriptor of that name, or null.
    const IMetadataType *find(const QString &inputType) const;
    bool contains(const QString &inputType) const { return find(inputType) != nullptr; }
    // Every descriptor in table order.
    const std::vector<TypePtr> &all() const { return m_types; }
    qsizetype size() const { return qsizetype(m_types.size()); }
    bool isEmpty() const { return m_types.empty(); }

    // Whether a form row of a field of that input type lays its label above the control: in
    // edit mode for "BrandList" and "PdflibBlocksFieldMapping", in view mode for "BrandList"
    // only; never for another name, known or not.
    static bool isVerticalFormField(ZTMetadataContainerMode mode, const QString &inputType);

private:
    std::vector<TypePtr> m_types;
    QHash<QString, size_t> m_byName; // name -> position in m_types
};

// The registry of the five types of the fields the system fills itself ("_systemDummy",
// "_fileDrop", "fileType", "_loginTime", "_persistTime"), reached by type name and by field
// name; both lookups give the same descriptor. Built from the same table as InputTypes.
class SystemTypes final
{
public:
    using TypePtr = InputTypes::TypePtr;

    static const SystemTypes &instance();

    // By type name ("FileType"), or null.
    const IMetadataType *find(const QString &type) const;
    // By system field name ("fileType"), or null.
    const IMetadataType *findByField(const QString &fieldName) const;
    // Whether a field name is one of the system fields.
    bool isSystemField(const QString &fieldName) const { return findByField(fieldName); }
    // The descriptors in table order, and the field names in the same order.
    const std::vector<TypePtr> &all() const { return m_types; }
    const QStringList &fieldNames() const { return m_fieldNames; }

private:
    SystemTypes();

    std::vector<TypePtr> m_types;
    QStringList m_fieldNames; // parallel to m_types
};

} // namespace zt
