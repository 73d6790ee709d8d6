/*
 * Creates, reads and edits the transformation entries that an import field stores as JSON under
 * "transformations", each with its parameters under "params". Edits take one of two paths. Changes
 * inside an item go through the shared handles that objectItems returns and reach the stored JSON
 * directly, while adding or removing an item copies the list with itemsOf and writes a new one
 * back with setList. The function of an entry is always read from its "function" text through the
 * kNames table.
 */
#include "core/editors/zt_transformation.h"

#include "core/editors/zt_import_field_list.h"
#include "pkg_core/i_uuid_factory.h"

#include <algorithm>

namespace zt {

using namespace Qt::StringLiterals;

namespace zt_transformation {

// The stored names, in menu order.
constexpr std::pair<ZTTransformFunction, const char *> kNames[] = {
    {ZTTransformFunction::isEmpty, "isempty"},     {ZTTransformFunction::isNotEmpty, "isnotempty"},
    {ZTTransformFunction::lowercase, "lowercase"}, {ZTTransformFunction::padding, "padding"},
    {ZTTransformFunction::prefix, "prefix"},       {ZTTransformFunction::replace, "replace"},
    {ZTTransformFunction::suffix, "suffix"},       {ZTTransformFunction::uppercase, "uppercase"},
};

// The list under the key, items as stored; none when it is no list.
const JsonList *listOf(const JsonObjectV2 &object, QStringView key)
{
    // The returned pointer reaches into the object's own list, so use it before setList replaces
    // that list.
    if (!object.data().isMap())
        return nullptr;
    const JsonValue *value = object.data().mapIf()->find(key);
    return value ? value->listIf() : nullptr;
}

// The object items of a list, sharing them; a plain map is wrapped in the list first, so
// that the same item always answers the same handle.
QList<JsonObjectV2> objectItems(const JsonObjectV2 &object, QStringView key)
{
    QList<JsonObjectV2> out;
    JsonValue *value = object.data().isMap() ? object.data().mapIf()->find(key) : nullptr;
    JsonList *items = value ? value->listIf() : nullptr;
    if (!items)
        return out;
    for (JsonValue &item : *items) {
        // Writes the wrapped item back into the stored list, although the object is const. Items
        // that are neither map nor object are left out of the result, so its positions match the
        // stored ones only when the list holds nothing else.
        if (item.isMap())
            item = JsonValue(JsonObjectV2::fromMap(item, true));
        if (item.isObject())
            out.append(item.toObject());
    }
    return out;
}

void setList(JsonObjectV2 &object, const QString &key, const QList<JsonValue> &items)
{
    auto list = makeJsonList();
    list->reserve(size_t(items.size()));
    for (const JsonValue &item : items)
        list->push_back(item);
    object.set(key, JsonValue(list));
}

// The returned list is a copy: appending to it or erasing from it changes the object only once
// setList writes it back.
QList<JsonValue> itemsOf(const JsonObjectV2 &object, QStringView key)
{
    QList<JsonValue> out;
    if (const JsonList *items = listOf(object, key))
        out = QList<JsonValue>(items->begin(), items->end());
    return out;
}

JsonObjectV2 emptyPair(IUuidFactory &uuids)
{
    JsonObjectV2 pair;
    pair.set(u"search"_s, JsonValue(QString()));
    pair.set(u"replace"_s, JsonValue(QString()));
    pair.set(u"uuid"_s, JsonValue(uuids.newUuid()));
    return pair;
}

} // namespace zt_transformation

const QList<ZTTransformFunction> &ZTTransformation::functions()
{
    // Built once from kNames, so a function added to that table also appears here, in the same
    // place.
    static const QList<ZTTransformFunction> all = [] {
        QList<ZTTransformFunction> out;
        for (const auto &[function, name] : zt_transformation::kNames)
            out.append(function);
        return out;
    }();
    return all;
}

QString ZTTransformation::name(ZTTransformFunction function)
{
    for (const auto &[each, name] : zt_transformation::kNames) {
        if (each == function)
            return QString::fromLatin1(name);
    }
    // A function without a row in the table has an empty name.
    return {};
}

std::optional<ZTTransformFunction> ZTTransformation::fromName(const QString &name)
{
    // The stored names are all lower case, so "IsEmpty" finds isempty. A name that matches no row
    // gives no function.
    const QString lower = name.toLower();
    for (const ZTTransformFunction function : functions()) {
        if (ZTTransformation::name(function) == lower)
            return function;
    }
    return std::nullopt;
}

std::optional<ZTTransformFunction> ZTTransformation::functionOf(const JsonObjectV2 &entry)
{
    return fromName(ZTImportFieldList::textOf(entry, u"function"));
}

JsonObjectV2 ZTTransformation::create(ZTTransformFunction function, IUuidFactory &uuids,
                                      std::optional<qint64> customerId, const ZTDateTime &now)
{
    // The same text goes into "name" and "function", but functionOf reads only "function", so
    // changing "name" later leaves the behaviour alone.
    const QString functionName = name(function);
    JsonObjectV2 entry;
    entry.set(u"uuid"_s, JsonValue(uuids.newUuid()));
    entry.set(u"customerId"_s, customerIdValue(customerId));
    entry.set(u"name"_s, JsonValue(functionName));
    entry.set(u"active"_s, JsonValue(true));
    entry.set(u"version"_s, JsonValue(qint64{0}));
    entry.set(u"createdAt"_s, JsonValue(now.toLocal().toIso8601String()));
    entry.set(u"function"_s, JsonValue(functionName));
    JsonObjectV2 param;
    switch (function) {
    case ZTTransformFunction::padding:
        param.set(u"template"_s, JsonValue(u"00000000"_s));
        break;
    case ZTTransformFunction::prefix:
        param.set(u"text"_s, JsonValue(u"Prefix_"_s));
        break;
    case ZTTransformFunction::suffix:
        param.set(u"text"_s, JsonValue(u".txt"_s));
        break;
    case ZTTransformFunction::replace:
        // emptyPair already brings its own uuid, so this case returns before the uuid step that
        // padding, prefix and suffix share below.
        param = zt_transformation::emptyPair(uuids);
        zt_transformation::setList(entry, u"params"_s, {JsonValue(param)});
        return entry;
    default:
        // The remaining functions take no parameter, and their entries get no "params" at all.
        return entry;
    }
    param.set(u"uuid"_s, JsonValue(uuids.newUuid()));
    zt_transformation::setList(entry, u"params"_s, {JsonValue(param)});
    return entry;
}

QList<JsonObjectV2> ZTTransformation::entriesOf(const JsonObjectV2 &field)
{
    return zt_transformation::objectItems(field, u"transformations");
}

QList<ZTTransformFunction> ZTTransformation::offeredFunctions(const JsonObjectV2 &field)
{
    QList<ZTTransformFunction> offered = functions();
    for (const JsonObjectV2 &entry : entriesOf(field)) {
        // Entries whose function is not recognised take nothing off the menu. A field holding
        // prefix and uppercase is offered the other six of the eight functions.
        if (const std::optional<ZTTransformFunction> held = functionOf(entry))
            offered.removeOne(*held);
    }
    return offered;
}

JsonObjectV2 ZTTransformation::addTo(JsonObjectV2 &field, ZTTransformFunction function,
                                     IUuidFactory &uuids, std::optional<qint64> customerId,
                                     const ZTDateTime &now)
{
    // A function the field already holds is appended all the same; offeredFunctions is what leaves
    // held ones out of the choice.
    const JsonObjectV2 entry = create(function, uuids, customerId, now);
    QList<JsonValue> items = zt_transformation::itemsOf(field, u"transformations");
    items.append(JsonValue(entry));
    zt_transformation::setList(field, u"transformations"_s, items);
    return entry;
}

bool ZTTransformation::removeFrom(JsonObjectV2 &field, const JsonObjectV2 &entry)
{
    QList<JsonValue> items = zt_transformation::itemsOf(field, u"transformations");
    // Compares identity, not content, so two entries with equal values stay distinct. Only items
    // already wrapped as objects can match, which entriesOf sees to for plain maps; pass an entry
    // obtained from there or from addTo.
    const auto found = std::find_if(items.begin(), items.end(), [&entry](const JsonValue &item) {
        return item.isObject() && item.toObject().isSameObject(entry);
    });
    if (found == items.end())
        return false;
    items.erase(found);
    zt_transformation::setList(field, u"transformations"_s, items);
    return true;
}

void ZTTransformation::addMissingParamIdentity(JsonObjectV2 &entry, IUuidFactory &uuids,
                                               std::optional<qint64> customerId)
{
    // Starts empty on each call, so uuids are made unique among the parameters of this entry, not
    // across entries.
    QSet<QString> seen;
    for (JsonObjectV2 &param : zt_transformation::objectItems(entry, u"params"))
        addMissingIdentity(param, seen, uuids, customerId);
}

void ZTTransformation::addMissingIdentity(JsonObjectV2 &object, QSet<QString> &seen,
                                          IUuidFactory &uuids, std::optional<qint64> customerId)
{
    // Only a missing key is filled in; a value that is present stays, whatever it is.
    if (!object.containsKey(u"id"))
        object.set(u"id"_s, JsonValue(qint64{0}));
    if (!object.containsKey(u"customerId"))
        object.set(u"customerId"_s, customerIdValue(customerId));
    QString uuid = ZTImportFieldList::textOf(object, u"uuid");
    // The first holder of a uuid keeps it and later ones get a new one: of "a", "a" and an empty
    // uuid, the second and third are replaced.
    if (uuid.isEmpty() || seen.contains(uuid)) {
        uuid = uuids.newUuid();
        object.set(u"uuid"_s, JsonValue(uuid));
    }
    seen.insert(uuid);
}

JsonValue ZTTransformation::customerIdValue(std::optional<qint64> customerId)
{
    // Without a customer the key is written with a null value, so it counts as present when
    // addMissingIdentity looks for it.
    return customerId ? JsonValue(*customerId) : JsonValue();
}

bool ZTTransformation::paramsReadable(const JsonObjectV2 &entry)
{
    if (!entry.data().isMap())
        return false;
    const JsonValue params = entry.getField(u"params");
    // Null parameters count as readable, and so does an empty list, for which all_of is true. A
    // value that is no list, or a list with one plain text in it, does not.
    if (params.isNull())
        return true;
    const JsonList *items = params.listIf();
    return items && std::all_of(items->begin(), items->end(),
                                [](const JsonValue &item) { return item.isMapLike(); });
}

std::optional<QString> ZTTransformation::textParamKey(ZTTransformFunction function)
{
    // Only these three functions have a single text to edit. Replace keeps search and replace
    // pairs instead, which replacePairs and setReplaceText handle.
    switch (function) {
    case ZTTransformFunction::padding:
        return u"template"_s;
    case ZTTransformFunction::prefix:
    case ZTTransformFunction::suffix:
        return u"text"_s;
    default:
        return std::nullopt;
    }
}

QString ZTTransformation::textParam(const JsonObjectV2 &entry)
{
    const std::optional<ZTTransformFunction> function = functionOf(entry);
    const std::optional<QString> key = function ? textParamKey(*function) : std::nullopt;
    const QList<JsonObjectV2> params = zt_transformation::objectItems(entry, u"params");
    // An unknown function, one without a text parameter and an empty list all give an empty text,
    // which the caller cannot tell from a stored empty one.
    if (!key || params.isEmpty())
        return {};
    return ZTImportFieldList::textOf(params.first(), *key);
}

void ZTTransformation::setTextParam(JsonObjectV2 &entry, const QString &value)
{
    const std::optional<ZTTransformFunction> function = functionOf(entry);
    const std::optional<QString> key = function ? textParamKey(*function) : std::nullopt;
    if (!key)
        return;
    QList<JsonObjectV2> params = zt_transformation::objectItems(entry, u"params");
    if (!params.isEmpty()) {
        // The handle is shared with the stored list, so this write needs no setList.
        params.first().set(*key, JsonValue(value));
        return;
    }
    // The new parameter carries only its text; addMissingParamIdentity supplies its id, customerId
    // and uuid when called.
    JsonObjectV2 param;
    param.set(*key, JsonValue(value));
    zt_transformation::setList(entry, u"params"_s, {JsonValue(param)});
}

QList<JsonObjectV2> ZTTransformation::replacePairs(const JsonObjectV2 &entry)
{
    return zt_transformation::objectItems(entry, u"params");
}

void ZTTransformation::setReplaceText(JsonObjectV2 &entry, qsizetype index, bool search,
                                      const QString &text)
{
    QList<JsonObjectV2> pairs = replacePairs(entry);
    if (index < 0 || index >= pairs.size())
        return;
    // Writes through the shared handle into the stored pair. An index out of range was ignored
    // above.
    pairs[index].set(search ? u"search"_s : u"replace"_s, JsonValue(text));
}

void ZTTransformation::addReplacePair(JsonObjectV2 &entry, IUuidFactory &uuids)
{
    QList<JsonValue> items = zt_transformation::itemsOf(entry, u"params");
    items.append(JsonValue(zt_transformation::emptyPair(uuids)));
    zt_transformation::setList(entry, u"params"_s, items);
}

void ZTTransformation::removeReplacePair(JsonObjectV2 &entry, qsizetype index, IUuidFactory &uuids)
{
    QList<JsonValue> items = zt_transformation::itemsOf(entry, u"params");
    if (index < 0 || index >= items.size())
        return;
    items.removeAt(index);
    // Removing the last pair puts an empty one in its place, so the list still has a pair to edit;
    // this is why a uuid factory is needed here.
    if (items.isEmpty())
        items.append(JsonValue(zt_transformation::emptyPair(uuids)));
    zt_transformation::setList(entry, u"params"_s, items);
}

} // namespace zt
