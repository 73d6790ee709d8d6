/*
 * Keeps named sets of field names or filter rows as JSON in one setting per kind and list. `load`
 * turns the setting into entries that hold the stored JSON beside the set read from it, and `list`
 * sorts them and rebuilds the `m_sets` that `find` searches. `save` writes a changed copy of the
 * entries, asks the application what it holds now, and takes the copy over only if the two agree.
 * An entry that cannot be read keeps its JSON and is written back with the rest.
 */
#include "core/dialogs/zt_named_set_store.h"

#include "core/lists/list_filter_object.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/records/entity_records.h"

#include <algorithm>

namespace zt {

namespace named_set_store {

const QString kDefinitions = QStringLiteral("definitions");

// The list a set's field gave back, whichever form the record read it in.
JsonValue listOf(const FieldValue &field)
{
    // A value that is no list comes out as null. `read` turns that into an empty list, so the set
    // keeps its name and stays usable.
    if (const auto *json = std::get_if<JsonValue>(&field))
        return json->isList() ? *json : JsonValue();
    if (const auto *object = std::get_if<JsonObjectV2>(&field))
        return object->data().isList() ? object->data() : JsonValue();
    if (const auto *names = std::get_if<QStringList>(&field))
        return ZTNamedSetStore::valueOf(*names);
    if (const auto *text = std::get_if<QString>(&field)) {
        // Malformed text makes the parser throw. It is caught here so that one bad field does not
        // make the whole set unreadable.
        try {
            const JsonValue parsed = parseJson(*text);
            return parsed.isList() ? parsed : JsonValue();
        } catch (const std::exception &) {
            return {};
        }
    }
    return {};
}

} // namespace named_set_store

ZTNamedSetStore::ZTNamedSetStore(Kind kind, const QString &listName)
    : m_kind(kind)
{
    m_settings.setName(prefixOf(kind) + listName);
    m_settings.settings().set(named_set_store::kDefinitions, JsonValue(makeJsonList()));
}

// The prefix keeps the two kinds apart when they are saved for a list of the same name.
QString ZTNamedSetStore::prefixOf(Kind kind)
{
    return kind == Kind::fieldNames ? QStringLiteral("zt-list-field-select-saved-")
                                    : QStringLiteral("zt-list-filter-edit-saved-");
}

QString ZTNamedSetStore::fieldKey() const
{
    return m_kind == Kind::fieldNames ? QStringLiteral("names") : QStringLiteral("filters");
}

QString ZTNamedSetStore::fieldType() const
{
    return m_kind == Kind::fieldNames ? QStringLiteral("List<String>")
                                      : QStringLiteral("JsonObject");
}

bool ZTNamedSetStore::isUsableName(const QString &name)
{
    return !name.trimmed().isEmpty();
}

// The comparison is exact, including case and surrounding spaces.
std::optional<ZTNamedSetStore::Set> ZTNamedSetStore::find(const QString &name) const
{
    for (const Set &set : m_sets) {
        if (set.name == name)
            return set;
    }
    return std::nullopt;
}

// Gives no value for anything that is not map-like or that throws while being decoded. The caller
// still keeps the stored JSON in its entry.
std::optional<ZTNamedSetStore::Set> ZTNamedSetStore::read(const JsonValue &stored) const
{
    if (!stored.isMapLike())
        return std::nullopt;
    try {
        const CorvaneDummyRecord record = CorvaneDummyRecord::fromJson(stored);
        JsonValue value = named_set_store::listOf(record.getField(fieldKey()));
        if (value.isNull())
            value = JsonValue(makeJsonList());
        return Set{.name = record.name, .value = value};
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, QStringLiteral("a stored set cannot be read: ") +
                                         QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

void ZTNamedSetStore::list()
{
    // Readable sets by name, code unit by code unit (upper case first); the rest after them.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
        // Once this check has passed, both entries have a set or both lack one. That makes the
        // name access below valid, and unreadable entries compare as equal and keep their stored
        // order.
        if (a.set.has_value() != b.set.has_value())
            return a.set.has_value();
        return a.set && a.set->name < b.set->name;
    });
    m_sets.clear();
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.set)
            m_sets.append(*entry.set);
    }
}

QCoro::Task<> ZTNamedSetStore::load(IApplication &application)
{
    ZTTracerMixin::trace(logger());
    const JsonObjectV2 loaded = co_await m_settings.load(application);
    // The old entries are cleared after the wait, so a load that throws leaves the previous sets
    // in place.
    m_entries.clear();
    const JsonValue definitions = loaded.getField(named_set_store::kDefinitions);
    if (const JsonListPtr stored = definitions.toList()) {
        for (const JsonValue &entry : *stored)
            m_entries.append({.stored = entry, .set = read(entry)});
    }
    list();
    m_loaded = true;
}

JsonValue ZTNamedSetStore::make(const QString &name, const JsonValue &value) const
{
    CorvaneDummyRecord record =
        IDatabaseObject::forClassAs<CorvaneDummyRecord>(EntityClass::CorvaneDummyRecord);
    record.name = name;
    // Field names are stored as a list of strings, so `namesOf` drops anything in the value that
    // is not a string.
    if (m_kind == Kind::fieldNames)
        record.setField(fieldKey(), namesOf(value), fieldType());
    else
        record.setField(fieldKey(), value, fieldType());
    return record.toJson();
}

QCoro::Task<> ZTNamedSetStore::save(IApplication &application, QString name,
                                    std::optional<QString> clicked, JsonValue value)
{
    ZTTracerMixin::trace(logger(), QStringLiteral("save as ") + name);
    // The work is done on a copy, so a write that fails leaves `m_entries` and the visible sets
    // untouched.
    QList<Entry> kept = m_entries;
    // Saving the clicked set "A" as "B" removes both "A" and an existing "B", which makes it a
    // rename that overwrites. With nothing clicked, only "B" is replaced. Unreadable entries have
    // no set and are kept.
    kept.removeIf([&](const Entry &entry) {
        return entry.set && (entry.set->name == name || (clicked && entry.set->name == *clicked));
    });
    const JsonValue made = make(name, value);
    // The new entry is decoded from its own JSON, so it shows the same content as it would after a
    // later load.
    kept.append({.stored = made, .set = read(made)});
    JsonListPtr written = makeJsonList();
    for (const Entry &entry : std::as_const(kept))
        written->push_back(entry.stored);
    m_settings.settings().set(named_set_store::kDefinitions, JsonValue(written));
    co_await m_settings.save(application);
    // The settings service reports a refused write itself and keeps what it held before:
    // what it holds now tells whether this one was stored.
    const QString held = co_await application.getCookie(m_settings.settingName());
    // This check has to come before the entries are replaced: when it throws, `find` goes on
    // answering with the sets from before the save.
    if (held != m_settings.settings().toString())
        throw NotStored();
    m_entries = std::move(kept);
    list();
}

QStringList ZTNamedSetStore::namesOf(const JsonValue &value)
{
    // Entries that are not strings are skipped: ["a", 3, "b"] gives [a, b]. A value that is no
    // list gives an empty one.
    QStringList names;
    if (const JsonListPtr list = value.toList()) {
        for (const JsonValue &name : *list) {
            if (name.isString())
                names.append(name.toString());
        }
    }
    return names;
}

QList<ListFilterObject> ZTNamedSetStore::rowsOf(const JsonValue &value)
{
    QList<ListFilterObject> rows;
    if (const JsonListPtr list = value.toList()) {
        for (const JsonValue &row : *list) {
            // A record's JSON value holds its maps as objects.
            if (row.isObject())
                rows.append(ListFilterObject::fromMap(JsonValue(row.toObject().toMap())));
            else if (row.isMap())
                rows.append(ListFilterObject::fromMap(row));
        }
    }
    return rows;
}

JsonValue ZTNamedSetStore::valueOf(const QStringList &names)
{
    JsonListPtr list = makeJsonList();
    for (const QString &name : names)
        list->push_back(JsonValue(name));
    return JsonValue(list);
}

JsonValue ZTNamedSetStore::valueOf(const QList<ListFilterObject> &rows)
{
    JsonListPtr list = makeJsonList();
    for (const ListFilterObject &row : rows)
        list->push_back(row.toJson());
    return JsonValue(list);
}

} // namespace zt
