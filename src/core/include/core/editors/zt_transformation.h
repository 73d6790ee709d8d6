#pragma once

#include "pkg_core/json_object_v2.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_date_time.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace zt {

class IUuidFactory;

// The eight text functions an import definition's field can carry, in the order the
// transform menu offers them.
enum class ZTTransformFunction {
    isEmpty,
    isNotEmpty,
    lowercase,
    padding,
    prefix,
    replace,
    suffix,
    uppercase,
};

// One transformation entry of a field's "transformations" list, without a screen: making
// one, reading its function and its parameters, and the edits its row makes. The client
// stores the entries; the server applies them.
//
// Every edit writes into the entry object itself, which the field object holds, so the field
// list sees it. The edits change only the keys they are about: the other keys of a parameter
// object ("uuid", "id", "customerId") stay as stored.
class ZTTransformation
{
public:
    ZT_DECLARE_LOGGER("ZTTransformation")

    // The eight, in menu order.
    static const QList<ZTTransformFunction> &functions();
    // The stored name: "isempty", "isnotempty", "lowercase", "padding", "prefix", "replace",
    // "suffix", "uppercase".
    static QString name(ZTTransformFunction function);
    // The function a name stands for, case ignored; none for any other text.
    static std::optional<ZTTransformFunction> fromName(const QString &name);
    // The entry's "function", case ignored; none for a missing, non-text or unknown one.
    static std::optional<ZTTransformFunction> functionOf(const JsonObjectV2 &entry);

    // A new entry: "uuid", "customerId", "name", "active" true, "version" 0, "createdAt" (the
    // local time, milliseconds, microseconds only when not zero), "function" and, for the four
    // functions with parameters, "params" with one object: padding {"template": "00000000"},
    // prefix {"text": "Prefix_"}, suffix {"text": ".txt"}, replace {"search": "",
    // "replace": ""}, each with a new "uuid".
    static JsonObjectV2 create(ZTTransformFunction function, IUuidFactory &uuids,
                               std::optional<qint64> customerId, const ZTDateTime &now);

    // The field's entries, in order; items that are no object are left out.
    static QList<JsonObjectV2> entriesOf(const JsonObjectV2 &field);
    // The functions of the eight that no entry of the field holds (case ignored), in menu
    // order; empty when the field holds all eight.
    static QList<ZTTransformFunction> offeredFunctions(const JsonObjectV2 &field);
    // Appends a new entry of the function to the field's "transformations" (made when
    // missing) and returns it.
    static JsonObjectV2 addTo(JsonObjectV2 &field, ZTTransformFunction function,
                              IUuidFactory &uuids, std::optional<qint64> customerId,
                              const ZTDateTime &now);
    // Removes that very entry from the field's list; an emptied list stays an empty list.
    static bool removeFrom(JsonObjectV2 &field, const JsonObjectV2 &entry);

    // Gives every parameter object what it lacks: "id" 0, "customerId" the user's, a new
    // "uuid", appended in this order only when missing; a "uuid" that is no text, empty or
    // held by an earlier parameter object of the entry is renewed in its place.
    static void addMissingParamIdentity(JsonObjectV2 &entry, IUuidFactory &uuids,
                                        std::optional<qint64> customerId);
    // The same for one object ("id", "customerId", "uuid"), seen holding the uuids of the
    // objects before it; the object's uuid joins it.
    static void addMissingIdentity(JsonObjectV2 &object, QSet<QString> &seen, IUuidFactory &uuids,
                                   std::optional<qint64> customerId);
    // The user's effective customer id as stored: null without one.
    static JsonValue customerIdValue(std::optional<qint64> customerId);

    // Whether "params" reads as a list of objects (or is absent); a row shows anything else
    // as a placeholder.
    static bool paramsReadable(const JsonObjectV2 &entry);
    // The parameter key of padding ("template"), prefix and suffix ("text"); none otherwise.
    static std::optional<QString> textParamKey(ZTTransformFunction function);
    // The text parameter of a padding, prefix or suffix entry: its first parameter object's
    // key; the empty text when there is none.
    static QString textParam(const JsonObjectV2 &entry);
    // Sets only that key of the first parameter object; without one, "params" becomes a list
    // of one object holding the key. Nothing for the other functions.
    static void setTextParam(JsonObjectV2 &entry, const QString &value);

    // The replace pairs: the parameter objects, in order.
    static QList<JsonObjectV2> replacePairs(const JsonObjectV2 &entry);
    // Sets "search" (or "replace") of the pair at the index.
    static void setReplaceText(JsonObjectV2 &entry, qsizetype index, bool search,
                               const QString &text);
    // Appends an empty pair with a new "uuid".
    static void addReplacePair(JsonObjectV2 &entry, IUuidFactory &uuids);
    // Removes the pair at the index; when none is left, an empty pair with a new "uuid"
    // takes its place, so "params" of a replace entry is never empty after an edit.
    static void removeReplacePair(JsonObjectV2 &entry, qsizetype index, IUuidFactory &uuids);
};

} // namespace zt
