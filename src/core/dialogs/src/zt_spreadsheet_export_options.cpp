/*
 * Turns the choices made for a spreadsheet export of files or users into the parameters of the
 * export call, and builds the endpoint name, file name and counts text that go with it. request()
 * pulls the parts together: the ids from idsToSend, three header rows from exportHeaders and the
 * field names from fieldsToRender. countsText uses the same idsToSend, so the row count shown
 * matches the ids sent. Results depend on the Inputs and Choice passed in; a lookup function left
 * empty there counts as one that finds nothing.
 */
#include "core/dialogs/zt_spreadsheet_export_options.h"

#include "pkg_core/date_time_extension.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/records/entity_records.h"

#include <QSet>

namespace zt {

namespace spreadsheet_export_options {

// The child node under key, or null when there is none (or it is no map).
JsonMapPtr childOf(const JsonMapPtr &node, const QString &key)
{
    if (!node)
        return nullptr;
    const JsonValue child = node->value(key);
    if (JsonMapPtr map = child.toMap())
        return map;
    if (child.isObject())
        return child.toObject().toMap();
    return nullptr;
}

JsonValue textList(const QStringList &texts)
{
    JsonListPtr list = makeJsonList();
    for (const QString &text : texts)
        list->push_back(JsonValue(text));
    return JsonValue(list);
}

JsonValue idList(const QList<qint64> &ids)
{
    JsonListPtr list = makeJsonList();
    for (const qint64 id : ids)
        list->push_back(JsonValue(id));
    return JsonValue(list);
}

} // namespace spreadsheet_export_options

QList<qint64> ZTSpreadsheetExportOptions::idsToSend(const Inputs &inputs, const Choice &choice)
{
    return choice.filtered ? inputs.filteredIds : inputs.allIds;
}

// Without a selection, counts the distinct active definitions over all records together, not those
// of the widest record: records with ids {1, 2} and {2, 3}, where 3 is inactive, give 2.
int ZTSpreadsheetExportOptions::maximumColumnCount(const Inputs &inputs, const Choice &choice)
{
    if (choice.selected)
        return int(inputs.listFields.size());
    const std::optional<QList<Record>> records =
        inputs.records ? inputs.records() : std::optional<QList<Record>>();
    // A missing records function and one that returns no list both end here as 0 columns.
    if (!records)
        return 0;
    QSet<qint64> ids;
    for (const Record &record : *records) {
        if (record && record->metadataDefinitionIds) {
            for (const qint64 id : *record->metadataDefinitionIds)
                ids.insert(id);
        }
    }
    int count = 0;
    for (const qint64 id : std::as_const(ids)) {
        const Definition definition = inputs.byId ? inputs.byId(id) : nullptr;
        count += definition && definition->active ? 1 : 0;
    }
    return count;
}

bool ZTSpreadsheetExportOptions::activeByName(const Inputs &inputs, const QString &name)
{
    const Definition definition = inputs.byName ? inputs.byName(name) : nullptr;
    return definition && definition->active;
}

QStringList ZTSpreadsheetExportOptions::fieldsToRender(const Inputs &inputs)
{
    QStringList fields{QStringLiteral("name"), inputs.branchField, inputs.regionField};
    // Taken before the loop appends, so the check below is against the three leading fields only
    // and they keep their place: listFields of phone and name add just phone.
    const QStringList leading = fields;
    for (const QString &field : inputs.listFields) {
        if (!leading.contains(field))
            fields.append(field);
    }
    // Runs last so that the leading three are dropped too when their definition is unknown or
    // inactive.
    fields.removeIf([&](const QString &name) { return !activeByName(inputs, name); });
    return fields;
}

// Each row holds the labels of one tree level, keyed by the full definition name. A name such as
// S_a_b_c_d has five parts: S must be one of labelSets, then a, b and c lead down labelTree, and
// their labels go to rows 0, 1 and 2. The fifth part is not looked up.
QList<JsonMapPtr> ZTSpreadsheetExportOptions::exportHeaders(const Inputs &inputs)
{
    QList<JsonMapPtr> rows{JsonMap::create(), JsonMap::create(), JsonMap::create()};
    // Per set, the active names that start with it; a name under two sets comes twice.
    QStringList candidates;
    const QList<Definition> all = inputs.all ? inputs.all() : QList<Definition>();
    for (const QString &set : inputs.labelSets) {
        for (const Definition &definition : all) {
            if (definition && definition->active && definition->name.startsWith(set))
                candidates.append(definition->name);
        }
    }
    if (!inputs.labelTree || inputs.labelTree->isEmpty())
        return rows;
    for (const QString &name : std::as_const(candidates)) {
        const QStringList parts = name.split(QLatin1Char('_'));
        // startsWith above also lets longer prefixes through: set AB collects ABC_a_b_c_d, which
        // is dropped here unless ABC is a set as well.
        if (parts.size() != 5 || !inputs.labelSets.contains(parts[0]))
            continue;
        JsonMapPtr cursor = inputs.labelTree;
        QStringList found;
        for (int level = 1; level <= 3; ++level) {
            // After a miss the cursor is null or empty, so deeper levels are skipped and only the
            // level that failed is traced.
            if (!cursor || cursor->isEmpty())
                continue;
            JsonMapPtr child = spreadsheet_export_options::childOf(cursor, parts[level]);
            // A set's own first level may be named after the key and the set.
            if (level == 1 && (!child || child->isEmpty()))
                child = spreadsheet_export_options::childOf(inputs.labelTree, parts[1] + parts[0]);
            cursor = child;
            if (cursor && !cursor->isEmpty())
                found.append(cursor->value(u"_text").toDisplayString());
            else
                ZTTracerMixin::trace(logger(),
                                     QStringLiteral("cursor does not contain key %1 for %2")
                                         .arg(parts[level], name));
        }
        // found has no gaps, because a miss ends the walk, so index i is level i + 1. A miss at
        // level 2 leaves one label, and only row 0 gets the name.
        for (qsizetype i = 0; i < found.size(); ++i)
            rows[i]->set(name, JsonValue(found[i]));
    }
    return rows;
}

QString ZTSpreadsheetExportOptions::endpointOf(Kind kind)
{
    return kind == Kind::files ? QStringLiteral("corvaneFilePersister")
                               : QStringLiteral("corvaneUserPersister");
}

JsonMapPtr ZTSpreadsheetExportOptions::request(const Inputs &inputs, const Choice &choice,
                                               qint64 customerId, const QString &locale)
{
    JsonMapPtr parameters = JsonMap::create();
    parameters->set(QStringLiteral("customerId"), JsonValue(customerId));
    parameters->set(inputs.kind == Kind::files ? QStringLiteral("fileIds")
                                               : QStringLiteral("userIds"),
                    spreadsheet_export_options::idList(idsToSend(inputs, choice)));
    parameters->set(QStringLiteral("fileExtension"), JsonValue(choice.fileExtension));
    JsonListPtr headers = makeJsonList();
    for (const JsonMapPtr &row : exportHeaders(inputs))
        headers->push_back(JsonValue(row));
    parameters->set(QStringLiteral("headers"), JsonValue(headers));
    // The key is sent in either case; without a selection its list is empty.
    parameters->set(QStringLiteral("withSelectedFields"),
                    spreadsheet_export_options::textList(choice.selected ? fieldsToRender(inputs)
                                                                         : QStringList()));
    parameters->set(QStringLiteral("locale"), JsonValue(locale));
    return parameters;
}

QString ZTSpreadsheetExportOptions::fileName(Kind kind, const QString &customer,
                                             const QString &folder, const QDateTime &now,
                                             const QString &extension)
{
    const QString time = DateTimeExtension::toPathSuitableString(now);
    if (kind == Kind::files)
        return customer + QStringLiteral("_files_") + folder + QLatin1Char('_') + time +
               QLatin1Char('.') + extension;
    return customer + QStringLiteral("_users_") + time + QLatin1Char('.') + extension;
}

QString ZTSpreadsheetExportOptions::countsText(const CorvaneText &texts, const Inputs &inputs,
                                               const Choice &choice)
{
    return texts.exportRowCount(int(idsToSend(inputs, choice).size())) + QStringLiteral(", ") +
           texts.exportFieldCount(maximumColumnCount(inputs, choice));
}

} // namespace zt
