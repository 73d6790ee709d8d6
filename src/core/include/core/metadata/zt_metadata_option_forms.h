#pragma once

#include "core/stores/i_metadata_definition_lookup.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zt {

class IUuidFactory;

// The options of a choice definition: the object elements of its settings' "objects" list,
// edited in place (the settings object is shared with whoever shows the options). Elements that
// are not objects stay where they are and are never shown; a value of "objects" that is no list
// shows no options and makes add and remove do nothing, so the stored value is kept.
class ZTOptionList
{
public:
    // One option and where it stands in the stored list.
    struct Entry
    {
        qsizetype position = 0;
        JsonObjectV2 option;
    };

    // identity: the key the form tells options apart by ("key" for a combo box, "id" for a
    // stock item).
    ZTOptionList(JsonObjectV2 settings, QString identity);

    // "objects" is a list, or absent (the first add makes it).
    bool isEditable() const;
    // The options in stored order.
    QList<Entry> entries() const;
    // Gives each option without an identity a new one, and a second option with an identity
    // met before a new one, so every row can be told apart. Gives how many it changed.
    int fillIdentities(IUuidFactory &uuids);
    // Appends {"active": true, "sortKey": n to 3 digits, "id", "key", "value": ""} with n the
    // number of options; none when the list is not editable.
    std::optional<JsonObjectV2> add(IUuidFactory &uuids);
    // Removes the element at that stored position (that option only); false when there is none.
    bool removeAt(qsizetype position);
    // The options in display order: by the lower-cased "<sortKey>.<label>", the label in that
    // locale with the bilingual fallbacks; equal texts keep their stored order.
    QList<Entry> displayOrder(const QString &locale) const;

    // "000", "001", ... "999", "1000".
    static QString sortKeyFor(qsizetype n);
    // The label of an option in a locale; a label that is not an object or a text is empty.
    static QString labelOf(const JsonObjectV2 &option, const QString &locale);

private:
    JsonListPtr list() const;

    JsonObjectV2 m_settings;
    QString m_identity;
};

// The fragments of the choice forms, keys in the server's order.
namespace ZTOptionFormRules {

// {"type": "string" | ["string","null"], "additionalProperties": false, "default"?}.
JsonObjectV2 comboBoxInputValidation(const JsonObjectV2 &settings);
// {"type": "array" | [...,"null"], "items": {"type":"string"}, "uniqueItems": true,
// "default": value or null, "additionalProperties": false}.
JsonObjectV2 multiComboBoxInputValidation(const JsonObjectV2 &settings);
// {"type": "object" | [...,"null"], "additionalProperties": true, "default"?}.
JsonObjectV2 stockItemInputValidation(const JsonObjectV2 &settings);

// A list of definition references as a form shows it: the ids of the entries that name a
// known definition (a text by name, anything else by id), and the others, kept with their
// stored position so that a save puts them back where they were.
struct DefinitionRefs
{
    QList<qint64> ids;
    QList<std::pair<qsizetype, JsonValue>> kept;
};
DefinitionRefs resolveDefinitionRefs(const JsonValue &stored,
                                     const IMetadataDefinitionLookup *lookup);
// The chosen entries, with the kept ones put back at their stored positions (clamped); a stored
// value that was no list comes back as it was while nothing is chosen.
JsonValue mergeKept(const QList<JsonValue> &chosen,
                    const QList<std::pair<qsizetype, JsonValue>> &kept);
// The ids as a list, with the kept entries back in place.
JsonValue definitionRefsValue(const QList<qint64> &ids,
                              const QList<std::pair<qsizetype, JsonValue>> &kept);

// A group's stored "fields": the names that name a definition, in stored order, each once; the
// rest (unknown names, elements that are not texts) is kept.
DefinitionRefs resolveGroupFields(const JsonValue &stored, const IMetadataDefinitionLookup *lookup);
// The "fields" a group form saves: the chosen names in the chosen order plus the kept entries.
JsonValue groupFieldNames(const QStringList &chosen,
                          const QList<std::pair<qsizetype, JsonValue>> &kept);

// The stock viewer's bound field: the stored value when it names an active StockItem
// definition, else the first active one of them in the given order, else "--".
QString chooseStockViewerValue(const JsonValue &stored,
                               const QList<RecordPtr<CorvaneMetadataDefinition>> &stockItems);

} // namespace ZTOptionFormRules

} // namespace zt
