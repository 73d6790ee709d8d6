#include "core/history/zt_history_report.h"

#include "core/stores/i_metadata_definition_lookup.h"
#include "pkg_core/json_diff.h"

#include <algorithm>

namespace zt {

namespace zt_history_report {

// The value a JSON pointer names in a document; null when it names nothing.
JsonValue valueAt(const JsonValue &document, const QString &pointer)
{
    JsonValue at = document;
    const QStringList steps = pointer.split(u'/');
    for (qsizetype i = 1; i < steps.size(); ++i) {
        QString step = steps.at(i);
        step.replace(QStringLiteral("~1"), QStringLiteral("/"));
        step.replace(QStringLiteral("~0"), QStringLiteral("~"));
        if (const JsonMap *map = at.mapIf()) {
            at = map->value(step);
        } else if (const JsonList *list = at.listIf()) {
            bool ok = false;
            const qsizetype index = step.toLongLong(&ok);
            if (!ok || index < 0 || index >= qsizetype(list->size()))
                return {};
            at = list->at(size_t(index));
        } else {
            return {};
        }
    }
    return at;
}

QString fieldOfPath(const QString &path)
{
    QString field = path.section(u'/', 1, 1);
    field.replace(QStringLiteral("~1"), QStringLiteral("/"));
    field.replace(QStringLiteral("~0"), QStringLiteral("~"));
    return field;
}

JsonValue entry(const JsonValue &operation, QStringView key)
{
    const JsonMap *map = operation.mapIf();
    return map ? map->value(key) : JsonValue();
}

} // namespace zt_history_report

namespace ZTHistoryReport {

using namespace zt_history_report;

JsonList historyReport(const IDatabaseObject &previous, const IDatabaseObject &next)
{
    const JsonValue from(previous.toFlatJson());
    const JsonValue to(next.toFlatJson());
    JsonList report;
    for (const JsonPatchOperation &operation : jsonDiff(from, to)) {
        JsonMapPtr map = JsonMap::create({{QStringLiteral("op"), JsonValue(operation.op)},
                                          {QStringLiteral("path"), JsonValue(operation.path)},
                                          {QStringLiteral("value"), operation.value}});
        if (operation.op == u"replace")
            map->set(QStringLiteral("previous"), valueAt(from, operation.path));
        report.emplace_back(map);
    }
    return report;
}

QString reportField(const JsonValue &operation)
{
    return fieldOfPath(entry(operation, u"path").toString());
}

ZTLegendGroups legendGroups(const JsonList &report)
{
    ZTLegendGroups groups;
    for (const JsonValue &operation : report) {
        const QString op = entry(operation, u"op").toString();
        JsonList &group = op == u"add"       ? groups.added
                          : op == u"remove"  ? groups.removed
                          : op == u"replace" ? groups.replaced
                                             : groups.others;
        group.push_back(operation);
    }
    return groups;
}

QStringList legendFieldLines(const JsonList &group, const JsonList &report,
                             const IMetadataDefinitionLookup &definitions,
                             const std::function<QString(const CorvaneMetadataDefinition &)> &label)
{
    QStringList lines;
    for (const JsonValue &operation : group) {
        const RecordPtr<CorvaneMetadataDefinition> definition =
            definitions.findDefinitionByName(reportField(operation));
        if (!definition)
            continue;
        QString line = label(*definition);
        const auto first = std::find_if(report.begin(), report.end(), [&](const JsonValue &o) {
            return reportField(o) == definition->name;
        });
        if (first != report.end()) {
            const QString value = entry(*first, u"value").toDisplayString();
            if (entry(*first, u"op").toString() == u"replace")
                line += QStringLiteral(" (") + entry(*first, u"previous").toDisplayString() +
                        QStringLiteral(" -> ") + value + u')';
            else if (value != u"null")
                line += QStringLiteral(" (") + value + u')';
        }
        lines.append(line);
    }
    lines.sort();
    return lines;
}

} // namespace ZTHistoryReport

} // namespace zt
