#pragma once

#include "core/metadata/i_metadata_type.h"

#include <QHash>

#include <memory>
#include <vector>

namespace zt {

// A registry of input-type descriptors by name, iterated in registration order. The
// process-wide one (instance()) is filled once at start-up by the metadata controls; until then
// it is empty. Used on the UI thread only.
class InputTypes final
{
public:
    using TypePtr = std::shared_ptr<const IMetadataType>;

    static InputTypes &instance();

    // Registers a descriptor under its inputType(); one of a name already registered replaces
    // it in its place.
    void add(TypePtr type);
    // The descriptor of that name, or null.
    const IMetadataType *find(const QString &inputType) const;
    // Every descriptor in registration order.
    const std::vector<TypePtr> &all() const { return m_types; }
    qsizetype size() const { return qsizetype(m_types.size()); }
    bool isEmpty() const { return m_types.empty(); }

private:
    std::vector<TypePtr> m_types;
    QHash<QString, size_t> m_byName; // name -> position in m_types
};

} // namespace zt
