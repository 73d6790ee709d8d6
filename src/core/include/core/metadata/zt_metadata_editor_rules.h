#pragma once

#include "pkg_core/json_object_v2.h"
#include "pkg_server_utils/field_value.h"

#include <QString>

#include <optional>

// How the scalar metadata editors read texts into values and values into texts, apart from any
// widget, so that the rules are tested without a screen.
namespace zt::ZTMetadataEditorRules {

// The text form of a stored value; the empty text for none or a value without one.
QString textOf(const FieldValue &value);

// An integer field's text: trimmed, cut at the first "." (12.7 is 12), empty as 0, then read
// as a decimal whole number; a text that is none comes back as itself.
FieldValue integerOfText(const QString &text);
// A float or currency field's text: trimmed, empty as 0, "," read as "." and "&nbsp;" removed,
// then read as a real number (to the nearest half with roundToHalves); a text that is none
// comes back after those replacements.
FieldValue realOfText(const QString &text, bool roundToHalves = false);
// Twice the number rounded half away from zero, halved: 0.25 is 0.5, 0.74 is 0.5, -0.25 -0.5.
double roundedToHalves(double value);
// The currency field's first text: the stored value (none as 0.0, an unreadable text as 0) with
// two decimals, a point, no grouping and no symbol (1234.5 is "1234.50").
QString currencyStartText(const FieldValue &stored);

// A limit setting's raw value by its text: an integer field's decimal digits or "0x" and
// hexadecimal digits, a float field's real number; a missing or unreadable one is 0.
qint64 integerLimitOf(const JsonValue &setting);
double realLimitOf(const JsonValue &setting);

// A whole number of a stored value: the number itself (a real truncated), a text by the core's
// text-to-integer rule, anything else 0. The start of the date editors and the integer check
// box.
qint64 wholeNumberOf(const FieldValue &stored);
// What a date editor's setValue makes of a value: 0 for none (cleared), milliseconds as a
// number or its text, "yyyy-MM-dd" as that day's local midnight, "yyyy-MM-dd - HH:mm:ss" in
// local time; none for anything else, which keeps the value shown.
std::optional<qint64> timestampOf(const FieldValue &value);

// A yes/no field's value: a bool itself, a text by the loose yes-words, anything else false.
bool checkedOf(const FieldValue &value);
// What the integer check box's setValue makes of a value: false for none, the number 0 and a
// text that, trimmed, reads as the whole number 0; true for every other value.
bool integerCheckedOf(const FieldValue &value);

// The text area's value of its text: trimmed, "--" as the empty text, and with emptyAllowed
// the empty text and "null" as none.
FieldValue textAreaValueOf(const QString &text, bool emptyAllowed);
// What the text area shows of a stored text: a JSON text laid out with 2 spaces, any other
// unchanged.
QString textAreaShownText(const QString &stored);

// The e-mail editor's value of its text: trimmed, "--" for the empty text.
QString emailValueOf(const QString &text);
// Whether the e-mail editor shows its text as a valid address: the value it gives, so blanks
// around an address do not count and the empty text ("--") is none.
bool emailLooksValid(const QString &text);

// The bilingual value a locale text editor opens with: a stored object or JSON text as it is,
// a plain text as the label of that text in both languages, none as the label of "--".
JsonObjectV2 localeTextOpened(const FieldValue &stored);
// The value the editor returns: what it opened with (other languages' keys kept), with the
// "nl_NL" and "en_US" texts of the input's JSON text.
JsonBlob localeTextMerged(const JsonObjectV2 &opened, const QString &inputJson);

} // namespace zt::ZTMetadataEditorRules
