#pragma once

#include "pkg_core/json_value.h"
#include "protocol/records/entity_records.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zt {

class IMetadataDefinitionLookup;

// What changed between two versions of a record, as the history navigation and its legend show
// it: a report of JSON Patch operations and its groups.
namespace ZTHistoryReport {

// The changes from one version of a record to the next: the JSON Patch between their flat
// JSON forms (each metadata value a key of its own, so a path names a field), every "replace"
// carrying the earlier value under "previous". Equal versions give an empty list.
JsonList historyReport(const IDatabaseObject &previous, const IDatabaseObject &next);

// The field an operation of a report is about: the first step of its path.
QString reportField(const JsonValue &operation);

// The operations of a report by kind, in report order.
struct ZTLegendGroups
{
    JsonList added;
    JsonList removed;
    JsonList replaced;
    JsonList others;
};
ZTLegendGroups legendGroups(const JsonList &report);

// The lines naming the fields of one group: each operation's field by the label the lookup
// gives (operations whose field has no definition are left out), with the value part of the
// report's first operation on that field: " (<previous> -> <value>)" for a replace,
// " (<value>)" for an add or remove whose value is not null. Sorted as texts.
QStringList
legendFieldLines(const JsonList &group, const JsonList &report,
                 const IMetadataDefinitionLookup &definitions,
                 const std::function<QString(const CorvaneMetadataDefinition &)> &label);

} // namespace ZTHistoryReport

} // namespace zt
