/*
 * Edits the option list under "objects" in a settings object, builds the validation objects for
 * choice inputs, and translates stored definition references into ids and back. The list class
 * reads and changes the settings it holds, and the positions it hands out are places in the stored
 * list. The resolve functions split a stored value into the ids that could be found and the
 * entries that could not, each of those with a position. The merge step puts these entries back on
 * saving, so a reference that cannot be resolved now is not lost.
 */
#include "core/metadata/zt_metadata_option_forms.h"

#include "core/metadata/zt_metadata_forms.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_server_utils/json_blob.h"
#include "protocol/records/entity_records.h"

#include <QSet>

#include <algorithm>

namespace zt {

using namespace Qt::StringLiterals;

namespace zt_metadata_option_forms {

const QString kObjects = u"objects"_s;
// The place of a stored value that is no list: as it came while nothing is chosen, else first.
constexpr qsizetype kNotAList = -1;

// Only null and the empty text are blank; 0, false and a single space still count as a default.
bool isBlank(const JsonValue &value)
{
    return value.isNull() || (value.isString() && value.toString().isEmpty());
}

// {"type", "additionalProperties", and "default" when there is one that is no empty text}.
JsonObjectV2 withDefault(const QString &type, bool additional, const JsonObjectV2 &settings)
{
    JsonObjectV2 out;
    out.set(u"type"_s,
            ZTMetadataFormRules::typeOrNull(type, ZTMetadataFormRules::emptyAllowed(settings)));
    out.set(u"additionalProperties"_s, additional);
    if (settings.containsKey(u"defaultValue") && !isBlank(settings[u"defaultValue"]))
        out.set(u"default"_s, settings[u"defaultValue"]);
    return out;
}

RecordPtr<CorvaneMetadataDefinition> lookUp(const JsonValue &entry,
                                            const IMetadataDefinitionLookup *lookup)
{
    if (!lookup)
        return nullptr;
    if (entry.isString())
        return lookup->findDefinitionByName(entry.toString());
    if (entry.isInt())
        return lookup->findDefinitionById(entry.toInt());
    // A number stored as a double is an id only when it is whole: 12.0 looks up 12, while 12.5
    // finds nothing.
    if (entry.isDouble() && entry.toDouble() == double(qint64(entry.toDouble())))
        return lookup->findDefinitionById(qint64(entry.toDouble()));
    return nullptr;
}

} // namespace zt_metadata_option_forms

ZTOptionList::ZTOptionList(JsonObjectV2 settings, QString identity)
    : m_settings(std::move(settings))
    , m_identity(std::move(identity))
{}

JsonListPtr ZTOptionList::list() const
{
    if (!m_settings.data().isMapLike())
        return nullptr;
    return m_settings[zt_metadata_option_forms::kObjects].toList();
}

// A null "objects" is editable because add can create the list there. Any other value that is not
// a list blocks editing, so add does not overwrite it.
bool ZTOptionList::isEditable() const
{
    if (!m_settings.data().isMapLike())
        return false;
    const JsonValue objects = m_settings[zt_metadata_option_forms::kObjects];
    return objects.isNull() || objects.isList();
}

QList<ZTOptionList::Entry> ZTOptionList::entries() const
{
    QList<Entry> out;
    const JsonListPtr items = list();
    if (!items)
        return out;
    // The index counts every stored item, including those left out of the result: in [text,
    // object] the object has position 1, which is what removeAt expects.
    for (qsizetype i = 0; i < qsizetype(items->size()); ++i) {
        const JsonValue &item = (*items)[size_t(i)];
        if (item.isObject())
            out.append({i, item.toObject()});
        else if (item.isMap())
            // A plain map becomes an object in its place, so edits reach the stored list.
            out.append(
                {i, ((*items)[size_t(i)] = JsonValue(JsonObjectV2::fromMap(item))).toObject()});
    }
    return out;
}

// The first holder of an identity keeps it; later duplicates and entries whose identity is empty
// or not a text get a new one. Identities a, empty, a become a, new, new, and the result is 2.
int ZTOptionList::fillIdentities(IUuidFactory &uuids)
{
    int changed = 0;
    QSet<QString> seen;
    for (Entry &entry : entries()) {
        const JsonValue value = entry.option[m_identity];
        const QString text = value.isString() ? value.toString() : QString();
        if (text.isEmpty() || seen.contains(text)) {
            QString fresh = uuids.newUuid();
            entry.option.set(m_identity, fresh);
            seen.insert(fresh);
            ++changed;
        } else {
            seen.insert(text);
        }
    }
    return changed;
}

std::optional<JsonObjectV2> ZTOptionList::add(IUuidFactory &uuids)
{
    if (!isEditable())
        return std::nullopt;
    // The list has to be stored before it is fetched below, since list() returns null while
    // "objects" holds none.
    if (!list())
        m_settings.set(zt_metadata_option_forms::kObjects, JsonValue::newList());
    const JsonListPtr items = list();
    JsonObjectV2 option;
    option.set(u"active"_s, true);
    // Counted before the new option is added, so the third option gets "002". Items that are
    // neither objects nor maps do not count.
    option.set(u"sortKey"_s, sortKeyFor(entries().size()));
    option.set(u"id"_s, uuids.newUuid());
    option.set(u"key"_s, uuids.newUuid());
    option.set(u"value"_s, QString());
    items->push_back(JsonValue(option));
    return option;
}

// Takes a position in the stored list, not in the display order. Each removal moves later items
// down by one, so positions read earlier must be fetched again.
bool ZTOptionList::removeAt(qsizetype position)
{
    const JsonListPtr items = list();
    if (!items || position < 0 || position >= qsizetype(items->size()))
        return false;
    items->erase(items->begin() + position);
    return true;
}

// Orders by sort key, then label, as lower-case text: key "010" with label "Blue" sorts as
// "010.blue". Equal texts keep their stored order, and each entry still carries its stored
// position. A sort key that is not a text counts as empty.
QList<ZTOptionList::Entry> ZTOptionList::displayOrder(const QString &locale) const
{
    QList<std::pair<QString, Entry>> keyed;
    for (const Entry &entry : entries()) {
        const JsonValue sortKey = entry.option[u"sortKey"];
        const QString key = sortKey.isString() ? sortKey.toString() : QString();
        keyed.append({(key + u'.' + labelOf(entry.option, locale)).toLower(), entry});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<Entry> out;
    for (const auto &k : keyed)
        out.append(k.second);
    return out;
}

// Pads to three digits so that text order follows number order: 7 gives "007". From 1000 on this
// no longer holds, as "1000" sorts before "101".
QString ZTOptionList::sortKeyFor(qsizetype n)
{
    return QString::number(n).rightJustified(3, u'0');
}

// The label must be an object or a map of translations; any other kind, a plain text included,
// gives an empty label.
QString ZTOptionList::labelOf(const JsonObjectV2 &option, const QString &locale)
{
    const JsonValue label = option[u"label"];
    if (label.isObject()) {
        const JsonMapPtr map = label.toObject().toMap();
        return map ? translationFromJsonString(JsonBlob(*map), locale) : QString();
    }
    if (label.isMap())
        return translationFromJsonString(JsonBlob(*label.toMap()), locale);
    return QString();
}

namespace ZTOptionFormRules {

using namespace zt_metadata_option_forms;

JsonObjectV2 comboBoxInputValidation(const JsonObjectV2 &settings)
{
    return withDefault(u"string"_s, false, settings);
}

JsonObjectV2 multiComboBoxInputValidation(const JsonObjectV2 &settings)
{
    JsonObjectV2 out;
    out.set(u"type"_s, ZTMetadataFormRules::typeOrNull(
                           u"array"_s, ZTMetadataFormRules::emptyAllowed(settings)));
    JsonObjectV2 items;
    items.set(u"type"_s, u"string"_s);
    out.set(u"items"_s, items);
    out.set(u"uniqueItems"_s, true);
    // Copied as it stands, even when blank, whereas withDefault leaves a blank default out.
    out.set(u"default"_s, settings[u"defaultValue"]);
    out.set(u"additionalProperties"_s, false);
    return out;
}

JsonObjectV2 stockItemInputValidation(const JsonObjectV2 &settings)
{
    return withDefault(u"object"_s, true, settings);
}

// The stored list; anything else than a list is kept as it came.
JsonListPtr listOrKept(const JsonValue &stored, DefinitionRefs &refs)
{
    const JsonListPtr items = stored.toList();
    // Null means that nothing was stored, so there is nothing to keep. Other values that are not
    // lists are remembered under the marker position for mergeKept.
    if (!items && !stored.isNull())
        refs.kept.append({kNotAList, stored});
    return items;
}

// With 7 and 9 known, the stored list [7, "gone", 9] gives ids 7 and 9 and keeps "gone" at
// position 1. A merge with unchanged ids then restores the order, though entries found by name are
// written back as ids.
DefinitionRefs resolveDefinitionRefs(const JsonValue &stored,
                                     const IMetadataDefinitionLookup *lookup)
{
    DefinitionRefs refs;
    const JsonListPtr items = listOrKept(stored, refs);
    if (!items)
        return refs;
    for (qsizetype i = 0; i < qsizetype(items->size()); ++i) {
        const JsonValue &entry = (*items)[size_t(i)];
        const RecordPtr<CorvaneMetadataDefinition> found = lookUp(entry, lookup);
        // A definition without an id cannot be written back by id, so its entry is kept as stored.
        if (found && found->id)
            refs.ids.append(*found->id);
        else
            refs.kept.append({i, entry});
    }
    return refs;
}

JsonValue mergeKept(const QList<JsonValue> &chosen,
                    const QList<std::pair<qsizetype, JsonValue>> &kept)
{
    // Returns the original value untouched, so saving without a choice does not turn it into a
    // list.
    if (kept.size() == 1 && kept.first().first == kNotAList && chosen.isEmpty())
        return kept.first().second;
    QList<JsonValue> all = chosen;
    // Positions refer to the finished list, so the kept entries must come in ascending order: each
    // insert shifts what follows. Clamping handles a shortened choice, as position 3 with one
    // chosen value goes to the end, and moves the marker position -1 to the front.
    for (const auto &[position, value] : kept)
        all.insert(std::clamp<qsizetype>(position, 0, all.size()), value);
    JsonValue list = JsonValue::newList();
    for (const JsonValue &value : all)
        list.listIf()->push_back(value);
    return list;
}

JsonValue definitionRefsValue(const QList<qint64> &ids,
                              const QList<std::pair<qsizetype, JsonValue>> &kept)
{
    QList<JsonValue> chosen;
    for (const qint64 id : ids)
        chosen.append(id);
    return mergeKept(chosen, kept);
}

// Only texts are looked up here; numbers are kept as they came, even if they match a definition
// id.
DefinitionRefs resolveGroupFields(const JsonValue &stored, const IMetadataDefinitionLookup *lookup)
{
    DefinitionRefs refs;
    const JsonListPtr items = listOrKept(stored, refs);
    if (!items)
        return refs;
    // Positions count the entries kept and the names shown once: a save then writes each kept
    // entry back where it stood among them.
    qsizetype position = 0;
    for (const JsonValue &entry : *items) {
        const RecordPtr<CorvaneMetadataDefinition> found =
            entry.isString() ? lookUp(entry, lookup) : nullptr;
        if (found && found->id) {
            // A repeated name is dropped and takes no position: for ["a", "a", "x"] with "x"
            // unknown, "x" is kept at 1, not 2, and a save writes "a", "x".
            if (!refs.ids.contains(*found->id)) {
                refs.ids.append(*found->id);
                ++position;
            }
        } else {
            refs.kept.append({position++, entry});
        }
    }
    return refs;
}

JsonValue groupFieldNames(const QStringList &chosen,
                          const QList<std::pair<qsizetype, JsonValue>> &kept)
{
    QList<JsonValue> names;
    for (const QString &name : chosen)
        names.append(name);
    return mergeKept(names, kept);
}

// The stored name wins wherever it stands in the list, provided its definition is active.
// Otherwise the first active definition with a name is taken, and "--" when there is none.
QString chooseStockViewerValue(const JsonValue &stored,
                               const QList<RecordPtr<CorvaneMetadataDefinition>> &stockItems)
{
    QString first;
    for (const RecordPtr<CorvaneMetadataDefinition> &d : stockItems) {
        if (!d || !d->active || d->name.isEmpty())
            continue;
        if (stored.isString() && d->name == stored.toString())
            return d->name;
        if (first.isEmpty())
            first = d->name;
    }
    return first.isEmpty() ? u"--"_s : first;
}

} // namespace ZTOptionFormRules

} // namespace zt
