#pragma once

#include "pkg_core/json_value.h"

#include <QList>
#include <QString>

namespace zt {

// One operation of a JSON Patch (RFC 6902): "add", "remove" or "replace" at a JSON pointer
// (RFC 6901: "/a/0/b", "~0" for "~" and "~1" for "/"); value is null for "remove".
struct JsonPatchOperation
{
    QString op;
    QString path;
    JsonValue value;

    // {"op": ..., "path": ..., "value": ...}, the value left out for "remove".
    JsonMap toMap() const;
    friend bool operator==(const JsonPatchOperation &a, const JsonPatchOperation &b);
};

// The patch that turns `from` into `to`, compared by content (maps by key, lists by position,
// numbers by value, so 1 and 1.0 are equal). Maps and lists are walked into; any other change
// is a "replace" of the whole value. Surplus list items are removed from the end backwards, so
// each path is valid when the operations are applied in order. Equal values give no operation.
QList<JsonPatchOperation> jsonDiff(const JsonValue &from, const JsonValue &to);

// Deep equality by content, as jsonDiff compares.
bool jsonDeepEquals(const JsonValue &a, const JsonValue &b);

} // namespace zt
