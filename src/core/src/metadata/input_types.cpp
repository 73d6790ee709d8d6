/*
 * Keeps one process-wide registry of metadata types, stored in a list with an index from name to
 * position.
 */
#include "core/metadata/input_types.h"

namespace zt {

InputTypes &InputTypes::instance()
{
    static InputTypes registry;
    return registry;
}

void InputTypes::add(TypePtr type)
{
    if (!type)
        return;
    const QString name = type->inputType();
    const auto found = m_byName.constFind(name);
    if (found != m_byName.cend()) {
        // The new type takes over the slot, so the index stays right. Pointers from find() should
        // not be kept across such a replacement.
        m_types[*found] = std::move(type);
        return;
    }
    m_byName.insert(name, m_types.size());
    m_types.push_back(std::move(type));
}

const IMetadataType *InputTypes::find(const QString &inputType) const
{
    const auto found = m_byName.constFind(inputType);
    return found == m_byName.cend() ? nullptr : m_types[*found].get();
}

} // namespace zt
