#pragma once

#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_value.h"
#include "pkg_server_utils/field_value.h"
#include "pkg_server_utils/json_blob.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zt {

// What the text input editor edits its field as.
enum class ZTMetadataInputtypesEditorsTextInputMode { text, password, uuid, json };

// "ZTMetadataInputtypesEditorsTextInputMode." followed by the mode's name.
QString toString(ZTMetadataInputtypesEditorsTextInputMode mode);

} // namespace zt

// How the text input, JSON property and system fields read and write their values, apart from
// any widget. No rule throws.
namespace zt::ZTMetadataTextRules {

using Mode = ZTMetadataInputtypesEditorsTextInputMode;

// The mode given, else json when the field as held (none written as "null") looks like JSON,
// else text: password and identifier come only from the parameter.
Mode textInputMode(std::optional<Mode> given, const FieldValue &held);
// The text an editor starts from: the value (record, else "defaultValue") as text, "--" when
// there is none; the empty text in password mode.
QString textInputShownText(const FieldValue &stored, Mode mode);
// A typed text's value: trimmed, "--" as the empty text; with emptyAllowed the empty text and
// "null" as none.
FieldValue textInputValueOf(const QString &text, bool emptyAllowed);
// The JSON editor's edit in the field's value type: the compact JSON text for "String" (and an
// unknown type), else the object or list itself.
FieldValue jsonEditValue(const JsonValue &edit, const QString &valueType);

// The JSON property editor's value of its text: normalised as a text input's, then a text that
// looks like JSON and parses as an object of it (a list too), any other text as the text.
FieldValue jsonPropertyValueOf(const QString &text, bool emptyAllowed);
// The text it shows of a value: a JSON text laid out with 2 spaces, any other text unchanged,
// none as "null", an object as its laid-out JSON.
QString jsonPropertyTextOf(const FieldValue &value);

// The paths of a query list: split at every "," and ";", pieces kept as they are (empty and
// blank ones too).
QStringList queryPaths(const QString &list);
// The texts found at the paths, in order, joined by ", "; a path that finds nothing, or a value
// whose text is empty, adds nothing.
QString queriedText(const JsonObjectV2 &object, const QString &list);
// The query list of a JSON property field: none without settings, else "query" (else, with
// orDefault, "defaultValue"), as text; empty when absent.
QString queryListOf(const JsonBlob &settings, bool orDefault);

// The object text a read-only JSON property stands for: a map's JSON text, a text starting with
// "{" unchanged, "{}" for anything else.
QString readOnlyObjectText(const FieldValue &value);
// The key list of a read-only field: the setting when it is a text, else its JSON text ("null"
// when absent).
QString keyListOf(const JsonValue &setting);
// The compact JSON text of the object with only the keys of the list (split as queryPaths, so
// "a, b" names "a" and " b"); the empty text for an empty list.
QString selectedKeysText(const QString &keyList, const FieldValue &object);

// A number of milliseconds as "h:mm:ss.uuuuuu" (90000 is "0:01:30.000000").
QString durationText(qint64 ms);
// The milliseconds a time field holds: a date-time's (its microseconds divided by 1000, rounded
// down), a number's, a text's by the core text-to-integer rule; none for none.
std::optional<qint64> timeMsOf(const FieldValue &value);
// The last login: "--" for none and below 1, else "yyyy-MM-dd - HH:mm:ss" in local time.
QString loginTimeText(const FieldValue &value);
// The persistence time: as the login time; a time only as "HH:mm:ss" (or, as a duration, by
// durationText).
QString persistTimeText(const FieldValue &value, bool timeOnly, bool isDuration);

} // namespace zt::ZTMetadataTextRules
