/*
 * Keeps metadata definitions in one in-memory list and answers each lookup by scanning it in the
 * order of adding. Tests fill the list with add, alter an entry through replace, and can pass the
 * object wherever the lookup interface is taken. Stored records are shared and const, so a change
 * swaps the pointer and does not edit the record.
 */
#pragma once

#include "core/stores/i_metadata_definition_lookup.h"
#include "protocol/records/entity_records.h"

namespace zt::metadata_test {

// The definitions of the tests by id and by name.
class FakeDefinitions final : public IMetadataDefinitionLookup
{
public:
    QList<RecordPtr<CorvaneMetadataDefinition>>
    findAllByInputType(const QString &type) const override
    {
        QList<RecordPtr<CorvaneMetadataDefinition>> found;
        for (const auto &d : m_definitions) {
            if (d->inputType == type)
                found.append(d);
        }
        return found;
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64 id) const override
    {
        for (const auto &d : m_definitions) {
            if (d->id == id)
                return d;
        }
        return nullptr;
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionByName(const QString &name) const override
    {
        for (const auto &d : m_definitions) {
            if (d->name == name)
                return d;
        }
        return nullptr;
    }
    // Adds a definition with the next id and returns it.
    CorvaneMetadataDefinition add(const QString &name, const QString &inputType,
                                  const QString &sortKey = {}, bool active = true)
    {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        // Ids follow the list size: the first definition gets 100, the third 102. Entries are only
        // appended or replaced, so no id comes twice.
        d.id = 100 + m_definitions.size();
        d.name = name;
        d.inputType = inputType;
        d.active = active;
        // Without a sort key the value from empty() stays.
        if (!sortKey.isEmpty())
            d.sortKey = sortKey;
        d.label = JsonBlob::fromString(QStringLiteral("{\"en_US\":\"%1 label\",\"nl_NL\":\"%1 "
                                                      "label nl\"}")
                                           .arg(name));
        m_definitions.append(std::make_shared<const CorvaneMetadataDefinition>(d));
        return d;
    }
    // Matches on the id, so d must carry the id that add returned; an unknown id changes nothing.
    // Pointers handed out earlier keep showing the old record.
    void replace(const CorvaneMetadataDefinition &d)
    {
        for (auto &stored : m_definitions) {
            if (stored->id == d.id)
                stored = std::make_shared<const CorvaneMetadataDefinition>(d);
        }
    }

private:
    QList<RecordPtr<CorvaneMetadataDefinition>> m_definitions;
};

} // namespace zt::metadata_test
