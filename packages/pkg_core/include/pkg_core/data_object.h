#pragma once

#include "pkg_core/json_object_v2.h"

#include <QString>

namespace zt {

// One selectable option of a choice field, read from JSON, sorted by sort key then label and
// shown by its label in the user's language.
class DataObject final
{
public:
    // Active, not selected, empty texts and a label with both locales empty.
    DataObject();

    // "active" must be a boolean and "key", "value" and "sortKey" texts (JsonTypeError
    // otherwise); "selected" is true only for the boolean true. "label" may be missing,
    // a text or a map; anything else throws NotImplementedException with the message
    // "Unhandled string '<value>' in DataObject.fromJson".
    static DataObject fromJson(const JsonObjectV2 &map);

    // A text that looks like a JSON object unchanged, any other text as the compact JSON of
    // {"en_US": text, "nl_NL": text}.
    static QString getLabelString(const QString &text);

    // "active", "key", "value", "label", "sortKey", "selected", as a new map.
    JsonMapPtr toMap() const;
    JsonObjectV2 toJson() const;
    // "*<sortKey>*<label for the locale>", "null" for a locale the label lacks.
    QString sortString(const QString &locale) const;
    // Plain code-unit order of sortString.
    int compareTo(const DataObject &other, const QString &locale = QStringLiteral("nl_NL")) const;
    // "{active: true, key: k, ..., label: {en_US: x, nl_NL: y}, ...}", texts without quotes.
    QString toString() const;

    bool active = true;
    bool selected = false;
    QString key;
    QString value;
    JsonObjectV2 label;
    QString sortKey;
};

} // namespace zt
