/*
 * Keeps the two columns of a field selection, with the fields still on offer on the left and the
 * chosen ones on the right. Both are derived from the name list `m_fields`: `load` replaces it and
 * rebuilds the columns, whereas `choose` only takes over the names shown and leaves the columns as
 * they are.
 */
#include "core/dialogs/zt_field_select_columns.h"

#include "core/metadata/input_types.h"
#include "core/stores/metadata_definitions_store.h"
#include "protocol/records/entity_records.h"

#include <algorithm>

namespace zt {

// The callbacks hold a reference to the store, so the store must outlive the returned sources.
ZTFieldSelectColumns::Sources ZTFieldSelectColumns::fromStore(const MetadataDefinitionsStore &store,
                                                              const QString &entityClass,
                                                              QStringList excluded)
{
    return {.forClass = [&store, entityClass] { return store.findAllForClass(entityClass); },
            .byName = [&store](const QString &name) { return store.findByName(name); },
            .excluded = std::move(excluded)};
}

ZTFieldSelectColumns::ZTFieldSelectColumns(Sources sources, QStringList fields)
    : m_sources(std::move(sources))
    , m_original(fields)
    , m_fields(std::move(fields))
{
    update();
}

bool ZTFieldSelectColumns::showable(const CorvaneMetadataDefinition &definition) const
{
    const InputTypes &types = m_sources.types ? *m_sources.types : InputTypes::instance();
    const IMetadataType *type = types.find(definition.inputType);
    return type && !type->viewerTagName().isEmpty() && definition.active &&
           !m_sources.excluded.contains(definition.name);
}

void ZTFieldSelectColumns::update()
{
    updateLeft();
    updateRight();
}

// The left column follows the order in which the class's definitions are delivered.
void ZTFieldSelectColumns::updateLeft()
{
    m_left.clear();
    if (!m_sources.forClass)
        return;
    for (const Definition &definition : m_sources.forClass()) {
        if (definition && showable(*definition) && !m_fields.contains(definition->name))
            m_left.append(definition);
    }
}

// The right column follows the order of `m_fields`. A name without a showable definition is left
// out here but remains in `m_fields`.
void ZTFieldSelectColumns::updateRight()
{
    m_right.clear();
    if (!m_sources.byName)
        return;
    for (const QString &name : std::as_const(m_fields)) {
        const Definition definition = m_sources.byName(name);
        if (definition && showable(*definition))
            m_right.append(definition);
    }
}

// Names that were not shown drop out at this point: with fields [a, x, b] and x not showable,
// choosing the shown [a, b] leaves [a, b].
void ZTFieldSelectColumns::choose(const QList<Definition> &shown)
{
    m_fields.clear();
    for (const Definition &definition : shown) {
        if (definition)
            m_fields.append(definition->name);
    }
}

void ZTFieldSelectColumns::load(QStringList fields)
{
    m_fields = std::move(fields);
    update();
}

// The comparison dereferences both entries, so the list must not contain null definitions.
QList<ZTFieldSelectColumns::Definition>
ZTFieldSelectColumns::sortProvider(QList<Definition> definitions)
{
    std::stable_sort(definitions.begin(), definitions.end(),
                     [](const Definition &a, const Definition &b) { return a->name < b->name; });
    return definitions;
}

} // namespace zt
