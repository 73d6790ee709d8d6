#pragma once

#include "core/stores/i_metadata_definition_lookup.h"
#include "protocol/records/entity_records.h"

#include <initializer_list>

namespace zt {

// Metadata definitions as the definitions store finds them: by id and by name.
class FakeDefinitions final : public IMetadataDefinitionLookup
{
public:
    struct Row
    {
        qint64 id;
        const char *name;
        // The default lets a test write a row as just {id, name}.
        const char *inputType = "TextInput";
    };

    FakeDefinitions(std::initializer_list<Row> rows)
    {
        for (const Row &row : rows) {
            auto definition = std::make_shared<CorvaneMetadataDefinition>();
            definition->id = row.id;
            definition->name = QString::fromLatin1(row.name);
            definition->inputType = QString::fromLatin1(row.inputType);
            m_rows.append(definition);
        }
    }
    QList<RecordPtr<CorvaneMetadataDefinition>> findAllByInputType(const QString &) const override
    {
        // Empty even when rows carry the asked input type, so code under test that searches by
        // type finds nothing here.
        return {};
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64 id) const override
    {
        for (const auto &row : m_rows) {
            if (row->id == id)
                return row;
        }
        return nullptr;
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionByName(const QString &name) const override
    {
        for (const auto &row : m_rows) {
            if (row->name == name)
                return row;
        }
        return nullptr;
    }

private:
    QList<RecordPtr<CorvaneMetadataDefinition>> m_rows;
};

} // namespace zt
