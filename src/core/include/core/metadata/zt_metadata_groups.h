#pragma once

#include "pkg_server_utils/field_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zt {

class CorvaneMetadataDefinition;
class IDatabaseObject;
class IMetadataDefinitionLookup;

// The value rules of the fields that name other things: a workflow choice, a key composed of
// other fields, and a group identifier. Windowless, so they are tested without a screen; no
// rule throws.
namespace ZTMetadataGroups {

// A workflow field's stored text is "<name>" or "<name>,<script>". The text of a value: its
// text form, "--" for none or the empty text.
QString workflowStoredText(const FieldValue &value);
// The part before the first ",", and the part after the last "," (the whole text without a
// ",").
QString workflowName(const QString &stored);
QString workflowTitle(const QString &stored);
// The names offered: the server's, with "--" first when the field may be empty.
QStringList workflowOptions(const QStringList &answered, bool emptyAllowed);
// The value of a chosen name: trimmed, "null" as the empty text; with emptyAllowed the empty
// text is none; a non-empty name gets ",<script>" when the definition names a script.
FieldValue workflowValueOf(const QString &name, const QString &script, bool emptyAllowed);

// A key composed of the values of the fields a definition lists in its setting "fields", and
// what kept a listed field from giving its part, one text per field: first those without a
// definition ("missing: ") or with an inactive one ("not active: "), then those the record
// does not carry ("not attached: ") or carries without a text ("no value: "), each in the
// setting's order.
struct ProductionTypeKey
{
    QString key;
    QStringList problems;
    bool operator==(const ProductionTypeKey &) const = default;
};
// A listed field's value is the record's, else its definition's "defaultValue"; a value that is
// not a text gives its text form. The parts joined by "_" and made safe for a file name; no
// part gives the empty key. Without a lookup every listed field is missing.
ProductionTypeKey productionTypeKey(const IDatabaseObject &record,
                                    const CorvaneMetadataDefinition &definition,
                                    const IMetadataDefinitionLookup *definitions);

// When a production-type key is worked out again: on the first look at a record and when the
// shown record's id or version differ from the ones it was worked out for (a record without
// id counts as id 0).
class ProductionTypeKeyCache
{
public:
    // True when the key must be worked out again for that record; remembers it.
    bool changed(const IDatabaseObject &record);
    // The next look works the key out again (the viewer was built anew).
    void reset() { m_seen.reset(); }

private:
    struct Seen
    {
        qint64 id = 0;
        qint64 version = 0;
    };
    std::optional<Seen> m_seen;
};

// A group identifier typed into its field: trimmed, "--" as the empty text, and with
// emptyAllowed the empty text and "null" as none.
FieldValue fieldSyncValueOf(const QString &text, bool emptyAllowed);

} // namespace ZTMetadataGroups

} // namespace zt
