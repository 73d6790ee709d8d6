#pragma once

#include "pkg_core/json_object_v2.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_date_time.h"
#include "pkg_server_utils/json_blob.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zt {

class IDatabaseObject;
class IUuidFactory;

// The field list of an import definition, without a screen: its "fields" metadata value read
// into field objects, repaired, given an identity, changed by add, duplicate and remove, and
// written back in the form the server reads ({"value": "<compact JSON text of the array>"}).
//
// The items are held in their stored order; a field object is a JsonObjectV2 handle that the
// field's card shares, so an edit through the card is an edit of the list. An item that is no
// JSON object stays in its place and is written back as it was read.
class ZTImportFieldList
{
public:
    ZT_DECLARE_LOGGER("ZTImportFieldList")

    ZTImportFieldList() = default;

    // Reads a "fields" object: "value" as the JSON text of an array or as the array itself;
    // no "value" (or a null one) is no fields. A "value" that is neither leaves the list
    // empty and unreadable: it is written back unchanged until the list is changed.
    static ZTImportFieldList fromBlob(const JsonBlob &fields);
    // The record's "fields" metadata value; a record without one has no fields. The record
    // is not changed: the items are copies.
    static ZTImportFieldList read(const IDatabaseObject &record);
    // What an editor or viewer does on opening: read, repairType on every field, then
    // addMissingIdentity.
    static ZTImportFieldList open(const IDatabaseObject &record, IUuidFactory &uuids,
                                  std::optional<qint64> customerId);

    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // Whether "value" read as an array (or was absent).
    bool isReadable() const { return !m_unread.has_value(); }
    // The item as stored or edited: a field object (a JsonObjectV2 value) or anything else.
    JsonValue itemAt(qsizetype index) const { return m_items.at(index); }
    // The field object at the index; none for an item that is no object.
    std::optional<JsonObjectV2> fieldAt(qsizetype index) const;
    // The field objects, in order, without the other items.
    QList<JsonObjectV2> fields() const;
    // The index of that very object, -1 when the list does not hold it.
    qsizetype indexOf(const JsonObjectV2 &field) const;

    // repairType on every field object.
    void repairTypes();
    // Gives every field object what it lacks: "id" 0, "customerId" the user's, a new "uuid",
    // each appended in this order only when missing; a "uuid" that is no text, empty, or that
    // an earlier field holds already is renewed in its place. The parameter objects of the
    // fields' transformations get theirs the same way (ZTTransformation).
    void addMissingIdentity(IUuidFactory &uuids, std::optional<qint64> customerId);

    // Appends the field of the add button: "id", "uuid", "customerId", "createdAt" (local
    // time), "name" "", "active" true, "version" 0. Its card fills in the rest.
    JsonObjectV2 addField(IUuidFactory &uuids, std::optional<qint64> customerId,
                          const ZTDateTime &now);
    // A deep copy of the field at the index, with a new "uuid", inserted at that index, so
    // that it stands before the original; its transformations keep their keys. None (and no
    // change) for an item that is no object.
    std::optional<JsonObjectV2> duplicateAt(qsizetype index, IUuidFactory &uuids);
    // Removes the item at the index; an index outside the list changes nothing.
    void remove(qsizetype index);

    // The compact JSON text of the array.
    QString arrayText() const;
    // The stored "fields" object with "value" set to arrayText(); its other keys are kept.
    JsonBlob toBlob() const;
    // Sets the record's "fields" metadata value to toBlob().
    void writeInto(IDatabaseObject &record) const;

    // The repair of a stored field, in this order: "fieldtype" removed; a missing, null,
    // empty or non-text "type" set to "string"; a text "value" of a "boolean", "integer" or
    // "float" field (exact case) made that type (false, 0 and 0.0 when it does not read); a
    // "string" field's value that is no text made its text. A "date" value is left alone.
    static void repairType(JsonObjectV2 &field);
    // The five types, in the order the type combo box offers them.
    static const QStringList &fieldTypes();
    // A stored type as one of the five: case ignored, "bool" and "int" as "boolean" and
    // "integer", anything else "string".
    static QString transformFieldType(const QString &type);
    // What a field's card does when it starts: "active" true, "type" transformed, "use" and
    // "mandatory" kept when boolean else true, "value" as its text; a key it lacks is
    // appended in this order. Doing it twice gives the same object.
    static void prepareForCard(JsonObjectV2 &field);
    // The text form of a stored value: a text as it is, false as "false", 1 as "1", 0.0 as
    // "0.0", an object or array as its compact JSON, nothing and null as "".
    static QString valueText(const JsonValue &value);
    // What the field name offers for a text: the names that contain it (case counts), in
    // their order; nothing when the one name left is the text itself.
    static QStringList fieldNameSuggestions(const QStringList &names, const QString &text);
    // A text entry of the object, the fallback for a missing entry or one that is no text.
    static QString textOf(const JsonObjectV2 &object, QStringView key,
                          const QString &fallback = {});

private:
    QList<JsonValue> m_items;
    // The stored "fields" object, for its other keys.
    JsonBlob m_stored;
    // A "value" that did not read as an array; written back while nothing changed.
    std::optional<JsonValue> m_unread;
    bool m_changed = false;
};

} // namespace zt
