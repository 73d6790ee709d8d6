/*
 * Converts between stored metadata values and the texts used for workflows, production types and
 * field sync. A workflow is stored as one text whose ends are separated by a comma, so the name is
 * read from the front, the title from the back, and the value is rebuilt from name and script. The
 * production type key is gathered in two passes over the field names a definition lists, with
 * problems reported beside whatever key could still be built. The key cache remembers the last
 * record it was asked about, so asking it also changes its state.
 */
#include "core/metadata/zt_metadata_groups.h"

#include "core/metadata/zt_metadata_editor_rules.h"
#include "core/metadata/zt_metadata_value_rules.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "l10n/corvane_text.h"
#include "pkg_core/string_extension.h"
#include "pkg_core/zt_formatters_mixin.h"
#include "protocol/records/entity_records.h"

namespace zt::ZTMetadataGroups {

QString workflowStoredText(const FieldValue &value)
{
    return ZTFormattersMixin::formatEmpty(
        ZTMetadataValueRules::rawText(value, ZTFormattersMixin::emptyMarker));
}

QString workflowName(const QString &stored)
{
    return stored.section(QLatin1Char(','), 0, 0);
}

// Takes the text after the last comma: "a,b,c" gives "c". Without a comma the whole text comes
// back, the same as from workflowName.
QString workflowTitle(const QString &stored)
{
    return stored.section(QLatin1Char(','), -1);
}

QStringList workflowOptions(const QStringList &answered, bool emptyAllowed)
{
    QStringList options = answered;
    if (emptyAllowed)
        options.prepend(ZTFormattersMixin::emptyMarker);
    return options;
}

// Name "Print" with script "run" gives "Print,run". An empty name drops the script and gives an
// unset value or, when empty is not allowed, an empty text; the word "null" counts as an empty
// name.
FieldValue workflowValueOf(const QString &name, const QString &script, bool emptyAllowed)
{
    QString chosen = name.trimmed();
    if (chosen == u"null")
        chosen.clear();
    if (emptyAllowed && chosen.isEmpty())
        return {};
    if (!chosen.isEmpty() && !script.isEmpty())
        return chosen + QLatin1Char(',') + script;
    return chosen;
}

namespace {

QString textSetting(const CorvaneMetadataDefinition &definition, const QString &key)
{
    return ZTMetadataValueRules::rawText(fieldValueFromJson(definition.settings.getField(key)),
                                         QString());
}

QStringList listedFieldNames(const CorvaneMetadataDefinition &definition)
{
    QStringList names;
    const JsonListPtr fields = definition.settings.getField(u"fields").toList();
    if (!fields)
        return names;
    // Entries that are not texts are passed over without a problem being reported.
    for (const JsonValue &item : *fields) {
        if (item.type() == JsonValue::Type::String)
            names.append(item.toString());
    }
    return names;
}

} // namespace

ProductionTypeKey productionTypeKey(const IDatabaseObject &record,
                                    const CorvaneMetadataDefinition &definition,
                                    const IMetadataDefinitionLookup *definitions)
{
    const CorvaneText &texts = CorvaneText::current();
    ProductionTypeKey result;
    QList<RecordPtr<CorvaneMetadataDefinition>> kept;
    for (const QString &name : listedFieldNames(definition)) {
        // With no lookup, each listed name is reported as missing instead of failing.
        RecordPtr<CorvaneMetadataDefinition> listed =
            definitions ? definitions->findDefinitionByName(name) : nullptr;
        if (!listed)
            result.problems.append(texts.productionTypeMissing(name));
        else if (!listed->active)
            result.problems.append(texts.productionTypeNotActive(name));
        else
            kept.append(std::move(listed));
    }
    const QList<qint64> carried = record.metadataDefinitionIds.value_or(QList<qint64>());
    QStringList parts;
    for (const RecordPtr<CorvaneMetadataDefinition> &listed : kept) {
        // Being active is not enough: the record must also carry the definition's id. A record
        // without an id list counts as carrying none.
        if (!listed->id || !carried.contains(*listed->id)) {
            result.problems.append(texts.productionTypeNotAttached(listed->name));
            continue;
        }
        const QString part = ZTMetadataValueRules::rawText(
            record.getField(listed->name, textSetting(*listed, QStringLiteral("defaultValue"))),
            QString());
        if (part.isEmpty())
            result.problems.append(texts.productionTypeNoValue(listed->name));
        else
            parts.append(part);
    }
    // Problems do not stop the key: values "A" and "B" beside a missing third field still join to
    // "A_B" before the filename conversion.
    if (!parts.isEmpty())
        result.key = StringExtension::toSafeFilename(parts.join(QLatin1Char('_')));
    return result;
}

// The first call returns true because nothing has been seen yet; a repeat with the same id and
// version returns false. Records without an id are compared as id 0.
bool ProductionTypeKeyCache::changed(const IDatabaseObject &record)
{
    const Seen now{.id = record.id.value_or(0), .version = record.version};
    if (m_seen && m_seen->id == now.id && m_seen->version == now.version)
        return false;
    m_seen = now;
    return true;
}

FieldValue fieldSyncValueOf(const QString &text, bool emptyAllowed)
{
    // The same rule as a text area's value.
    return ZTMetadataEditorRules::textAreaValueOf(text, emptyAllowed);
}

} // namespace zt::ZTMetadataGroups
