#pragma once

#include "pkg_core/shared_enums.h"
#include "pkg_server_utils/field_value.h"

#include <QString>

#include <optional>

namespace zt::ZTMetadataValueRules {

// How the metadata viewers turn a field's value (the record's, else the definition's
// "defaultValue", else none) into what they show. No rule throws.

// The value's text; the fallback when there is none.
QString rawText(const FieldValue &value, const QString &fallback);
// In the shop and order-line views a field "name" whose extension names a previewed file type
// shows without it ("Report.final.PDF" as "Report.final").
QString shopFileName(const QString &text, ViewType viewType, const QString &fieldName);

// The text input's value: the raw text (else "--") after the shop file-name rule, "--" when
// empty; its label shows "//" for a field named "password".
QString textInputValue(const FieldValue &value, ViewType viewType, const QString &fieldName);
QString textInputLabel(const FieldValue &value, ViewType viewType, const QString &fieldName);
// The text area's: the raw text without the PDF text-flow annotations, "--" when empty.
QString textAreaText(const FieldValue &value);
// The e-mail field's and the dummy's: the raw text, "--" when empty.
QString plainText(const FieldValue &value);
// Whether the e-mail field's text is a valid address.
bool isValidEmail(const QString &text);

// A base-10 whole number in decimal digits; anything else shows 0.
QString integerText(const FieldValue &value);
// The value read as a real (0 when unreadable, never a non-finite one); none gives 0.
double realValue(const FieldValue &value);
// The shortest text that reads back as the same real, ".0" after a whole number, the exponent
// form from 1e21 and below 1e-6 in size.
QString floatText(const FieldValue &value);

// The value's text by the core text-to-integer rule, 0 for none: the milliseconds of the date
// fields and the integer check box's number.
qint64 wholeNumber(const FieldValue &value);
// "yyyy-MM-dd" and "yyyy-MM-dd - HH:mm:ss" in local time; "--" below 1 or beyond any date.
QString dateText(const FieldValue &value);
QString dateTimeText(const FieldValue &value);

// A check box: the loose yes-words; an integer check box: a whole number above 0.
bool checkBoxChecked(const FieldValue &value);
bool integerCheckBoxChecked(const FieldValue &value);

// A locale text field's JSON text: the raw text (else "--") after the shop file-name rule,
// "--" when empty, made a bilingual label unless it is JSON.
QString localeTextValue(const FieldValue &value, ViewType viewType, const QString &fieldName);

// The user a user-link text ("#user:<id>;") or a bare record id names; none for any other
// text.
std::optional<qint64> linkedUserId(const QString &text);

} // namespace zt::ZTMetadataValueRules
