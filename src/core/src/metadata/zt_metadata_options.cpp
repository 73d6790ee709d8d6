/*
 * Reads option lists from metadata settings, decides which options an editor offers and which
 * label a stored value shows, and maps pasted text back to option values. Reading keeps inactive
 * entries, because viewers still need their labels; offering filters them out and may add an empty
 * option. The start functions collect options and initial values for an editor, while the viewer
 * functions return labels with a flag that is set for values naming no active entry. The shared
 * state is the set of broken lists already logged, guarded by a mutex.
 */
#include "core/metadata/zt_metadata_options.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "pkg_server_utils/type_helper.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

const QString kEmptyMarker = u"--"_s;

// Both the empty text and the "--" marker stand for nothing chosen.
bool isNoValue(const QString &text)
{
    return text.isEmpty() || text == kEmptyMarker;
}

// Logs a broken option list once per text of it, so that lists drawn again and again (cells,
// rebuilt viewers) do not fill the log.
void logSkippedOnce(const JsonValue &objects, int skipped, const QString &reason)
{
    static QMutex mutex;
    static QSet<QByteArray> logged;
    // The whole text is the key, so a list that changes but is still broken is logged again. The
    // log line itself shows at most the first 200 bytes.
    const QByteArray text = writeJson(objects);
    {
        // The lock covers the test and the insert together, so two threads cannot both log the
        // same list; it is released before logging.
        const QMutexLocker lock(&mutex);
        if (logged.contains(text))
            return;
        logged.insert(text);
    }
    MetadataOptions::logger().log(Level::WARNING,
                                  u"%1 option entries skipped (%2): %3"_s.arg(skipped).arg(
                                      reason, QString::fromUtf8(text.left(200))));
}

// Accepts a list or a text that parses to one. For null the reason stays empty, which is how the
// caller tells an absent list from a broken one.
JsonListPtr listOf(const JsonValue &objects, QString &reason)
{
    if (objects.isList())
        return objects.toList();
    if (objects.isString()) {
        try {
            const JsonValue parsed = parseJson(QByteArrayView(objects.toString().toUtf8()));
            if (parsed.isList())
                return parsed.toList();
            reason = u"not a list"_s;
        } catch (const std::exception &error) {
            reason = QString::fromUtf8(error.what());
        }
        return nullptr;
    }
    if (!objects.isNull())
        reason = u"not a list"_s;
    return nullptr;
}

// Makes a label comparable with typed text: "-- None --" becomes "none", and a bare "--" becomes
// empty.
QString candidateText(QString text)
{
    return text.remove(kEmptyMarker).trimmed().toLower();
}

// Keeps the first occurrence of each text, so the order is preserved; the comparison is
// case-sensitive.
QStringList uniqueTexts(const QStringList &texts)
{
    QStringList out;
    for (const QString &text : texts) {
        if (!out.contains(text))
            out.append(text);
    }
    return out;
}

} // namespace

QList<DataObject> MetadataOptions::entries(const JsonBlob &settings)
{
    return entries(settings.getField(u"objects"));
}

// Broken entries are skipped one by one, so a single bad entry does not hide the others. The log
// gets the number skipped and the error of the last one.
QList<DataObject> MetadataOptions::entries(const JsonValue &objects)
{
    QString reason;
    const JsonListPtr list = listOf(objects, reason);
    if (!list) {
        if (!reason.isEmpty())
            logSkippedOnce(objects, 1, reason);
        return {};
    }
    QList<DataObject> read;
    int skipped = 0;
    for (const JsonValue &entry : *list) {
        try {
            // Thrown inside the loop's own try, so a wrong type is counted and reported in the
            // same way as a failed conversion.
            if (!entry.isMapLike())
                throw std::invalid_argument("not an object");
            read.append(DataObject::fromJson(JsonObjectV2(entry)));
        } catch (const std::exception &error) {
            ++skipped;
            reason = QString::fromUtf8(error.what());
        }
    }
    if (skipped > 0)
        logSkippedOnce(objects, skipped, reason);
    return read;
}

QList<DataObject> MetadataOptions::activeOf(const QList<DataObject> &entries)
{
    QList<DataObject> active;
    for (const DataObject &entry : entries) {
        if (entry.active)
            active.append(entry);
    }
    return active;
}

DataObject MetadataOptions::emptyOption()
{
    DataObject empty;
    empty.label = JsonObjectV2::fromJsonString(getLabelString(kEmptyMarker));
    return empty;
}

QList<DataObject> MetadataOptions::offered(const JsonBlob &settings)
{
    return offered(settings, entries(settings));
}

// Lets a caller that already has the entries, such as comboStart, avoid parsing the settings a
// second time. The empty option goes first, but a later sort may move it.
QList<DataObject> MetadataOptions::offered(const JsonBlob &settings,
                                           const QList<DataObject> &entries)
{
    QList<DataObject> options;
    if (settings.getField(u"emptyAllowed").toBool())
        options.append(emptyOption());
    options.append(activeOf(entries));
    return options;
}

QString MetadataOptions::labelOf(const DataObject &option, const QString &locale)
{
    return translationFromJsonString(FieldValue(option.label), locale);
}

// Sort key "020" and label "Red" give "*020*Red". sortWithLabels builds the same text itself, so
// the two must be changed together.
QString MetadataOptions::sortText(const DataObject &option, const QString &locale)
{
    return u"*"_s + option.sortKey + u'*' + labelOf(option, locale);
}

namespace {

// Sorts by the ordering text, each option's label made once; the labels in the sorted order.
QStringList sortWithLabels(QList<DataObject> &options, const QString &locale)
{
    struct Keyed
    {
        QString text;
        QString label;
        DataObject option;
    };
    QList<Keyed> keyed;
    keyed.reserve(options.size());
    for (DataObject &option : options) {
        QString label = MetadataOptions::labelOf(option, locale);
        QString text = u"*"_s + option.sortKey + u'*' + label;
        // The option is moved last into the keyed entry, after its sort key and label have been
        // read. The source list then holds moved-from options until it is refilled below.
        keyed.append({std::move(text), std::move(label), std::move(option)});
    }
    // Compares by character code, so with equal sort keys "Zoo" comes before "apple". Options with
    // equal texts keep their earlier order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        return QString::compare(a.text, b.text, Qt::CaseSensitive) < 0;
    });
    options.clear();
    QStringList labels;
    labels.reserve(keyed.size());
    for (Keyed &entry : keyed) {
        options.append(std::move(entry.option));
        labels.append(std::move(entry.label));
    }
    return labels;
}

} // namespace

void MetadataOptions::sort(QList<DataObject> &options, const QString &locale)
{
    sortWithLabels(options, locale);
}

// Compares trimmed lower-case text with each option's value and then with its label in every
// supported language. The first option that fits wins, so an earlier option's label goes before a
// later option's value. Empty text matches nothing.
std::optional<qsizetype> MetadataOptions::match(const QList<DataObject> &options,
                                                const QString &text)
{
    const QString wanted = text.trimmed().toLower();
    if (wanted.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const DataObject &option = options[i];
        if (option.value.trimmed().toLower() == wanted)
            return i;
        for (const QString &locale : supportedLocales()) {
            const QString label = candidateText(labelOf(option, locale));
            // A label made of the marker alone is empty by now and must not count as a match.
            if (!label.isEmpty() && label == wanted)
                return i;
        }
    }
    return std::nullopt;
}

// An option without a value is represented by its label in the first supported language, cleaned
// and in lower case: "Red" gives "red". The empty option's "--" label thus gives an empty text.
QString MetadataOptions::matchedValue(const DataObject &option)
{
    if (!option.value.isEmpty())
        return option.value;
    return candidateText(labelOf(option, supportedLocales().first()));
}

namespace {

// What a value shows, given the entry it names (the first active one, else the first inactive
// one; none when it names none).
MetadataOptionLabel labelOfNamed(const DataObject *entry, const QString &value,
                                 const QString &locale)
{
    // Tested before the entry, so an empty value or "--" shows the marker even if some entry has
    // that value.
    if (isNoValue(value))
        return {kEmptyMarker, false};
    // A value that names no entry is shown as it is, with the flag set.
    if (!entry)
        return {value, true};
    const QString label = MetadataOptions::labelOf(*entry, locale);
    // An empty label falls back differently: an active entry shows "--", while an inactive one
    // shows the stored value so that it stays recognisable.
    if (entry->active)
        return {label.isEmpty() ? kEmptyMarker : label, false};
    return {label.isEmpty() ? value : label, true};
}

} // namespace

MetadataOptionLabel MetadataOptions::shownLabel(const QList<DataObject> &entries,
                                                const QString &value, const QString &locale)
{
    const DataObject *named = nullptr;
    for (const DataObject &entry : entries) {
        if (entry.value != value)
            continue;
        if (entry.active)
            return labelOfNamed(&entry, value, locale);
        // An inactive entry is only remembered, because an active one with the same value may
        // still follow and takes precedence.
        if (!named)
            named = &entry;
    }
    return labelOfNamed(named, value, locale);
}

QList<MetadataOptionLabel> MetadataOptions::shownLabels(const QList<DataObject> &entries,
                                                        const QStringList &values,
                                                        const QString &locale)
{
    // Each value's entry as shownLabel finds it, with one pass over the entries.
    QHash<QString, const DataObject *> named;
    for (const DataObject &entry : entries) {
        // Indexing adds a null pointer for a value not met before, and the reference lets the next
        // lines fill it. The pointers lead into the entries argument, which must stay unchanged
        // until the labels are made.
        const DataObject *&found = named[entry.value];
        if (!found || (entry.active && !found->active))
            found = &entry;
    }
    QList<MetadataOptionLabel> labels;
    labels.reserve(values.size());
    // A value without an entry yields a null pointer, which labelOfNamed shows as an unknown
    // value.
    for (const QString &value : values)
        labels.append(labelOfNamed(named.value(value), value, locale));
    return labels;
}

// No result means that no value is set, while an empty list means a value without texts;
// multiViewerLabels shows the two differently. JSON entries that are not texts are dropped, so
// ["a", 5] gives "a".
std::optional<QStringList> MetadataOptions::textsOf(const FieldValue &value)
{
    if (isNone(value))
        return std::nullopt;
    if (const auto *list = std::get_if<QStringList>(&value))
        return *list;
    const auto textsOfJson = [](const JsonValue &json) {
        QStringList texts;
        if (const JsonListPtr list = json.toList()) {
            for (const JsonValue &entry : *list) {
                if (entry.isString())
                    texts.append(entry.toString());
            }
        }
        return texts;
    };
    if (const auto *json = std::get_if<JsonValue>(&value))
        return textsOfJson(*json);
    if (const auto *text = std::get_if<QString>(&value)) {
        // A text may itself hold a JSON list: ["a","b"] stored as text gives two texts. If it does
        // not parse to a list, as with "[x", the whole text is returned as one value.
        if (text->trimmed().startsWith(u'[')) {
            try {
                const JsonValue parsed = parseJson(QByteArrayView(text->toUtf8()));
                if (parsed.isList())
                    return textsOfJson(parsed);
            } catch (const std::exception &) {
                // Not a list after all: the text is one value.
            }
        }
        return QStringList{*text};
    }
    // Values of any remaining kind, such as a number, contribute no texts.
    return QStringList{};
}

QString MetadataOptions::textOf(const FieldValue &value)
{
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    return ClientTypeHelper::instance().stringify(value).value_or(QString());
}

MetadataOptionLabel MetadataOptions::comboViewerLabel(const JsonBlob &settings,
                                                      const FieldValue &value,
                                                      const QString &locale)
{
    QString shown = textOf(value);
    if (shown.isEmpty())
        shown = kEmptyMarker;
    // Without an option list there is nothing to look up, so the stored text is shown without the
    // flag.
    if (settings.getField(u"objects").isNull())
        return {shown, false};
    const QList<DataObject> all = entries(settings);
    const JsonValue fallback = settings.getField(u"defaultValue");
    // Applies when nothing is stored as well, since an empty text was turned into the marker
    // above.
    if (shown == kEmptyMarker && !fallback.isNull()) {
        // The marker stored over a default: the default's option, active or not.
        const QString wanted = fallback.toDisplayString();
        for (const DataObject &entry : all) {
            if (entry.value == wanted) {
                const QString label = labelOf(entry, locale);
                return {label.isEmpty() ? kEmptyMarker : label, false};
            }
        }
        // A default that names no entry is not shown as text; the marker stands in for it.
        return {kEmptyMarker, false};
    }
    return shownLabel(all, shown, locale);
}

QList<MetadataOptionLabel> MetadataOptions::multiViewerLabels(const JsonBlob &settings,
                                                              const FieldValue &value,
                                                              const QString &locale)
{
    // An unset value becomes one marker, whereas a stored empty list stays empty and gives no
    // labels.
    const QStringList values = textsOf(value).value_or(QStringList{kEmptyMarker});
    const bool withObjects = !settings.getField(u"objects").isNull();
    const QList<DataObject> all = withObjects ? entries(settings) : QList<DataObject>{};
    if (withObjects)
        return shownLabels(all, values, locale);
    // Without an option list the values themselves are not shown: three stored values give three
    // markers.
    return QList<MetadataOptionLabel>(values.size(), MetadataOptionLabel{kEmptyMarker, false});
}

QString MetadataOptions::joined(const QList<MetadataOptionLabel> &labels)
{
    QStringList texts;
    for (const MetadataOptionLabel &label : labels)
        texts.append(label.text);
    // No labels, or a single empty one, join to an empty text and are shown as the marker.
    const QString text = texts.join(u", "_s);
    return text.isEmpty() ? kEmptyMarker : text;
}

// Prepares a combo editor: all entries, the offered options with their labels in the same order,
// and the starting value. A stored "--" is not empty, so it is kept and the default is not
// applied.
MetadataOptions::ComboStart MetadataOptions::comboStart(const JsonBlob &settings,
                                                        const FieldValue &field,
                                                        const QString &locale)
{
    ComboStart start{{}, {}, entries(settings), {}};
    start.options = offered(settings, start.entries);
    const QString stored = textOf(field);
    const JsonValue fallback = settings.getField(u"defaultValue");
    if (!stored.isEmpty() || fallback.isNull()) {
        // Kept as stored, whether or not an active option names it.
        start.value = stored;
    } else {
        // The default is taken only if an offered option has that value, so a default naming an
        // inactive entry is passed over.
        const QString wanted = fallback.toDisplayString();
        const auto named = std::find_if(start.options.cbegin(), start.options.cend(),
                                        [&](const DataObject &o) { return o.value == wanted; });
        if (named != start.options.cend())
            start.value = named->value;
        else if (!settings.getField(u"emptyAllowed").toBool() && !start.options.isEmpty())
            start.value = start.options.first().value;
    }
    // Sorting moves the options, which would make the iterator above point at the wrong option, so
    // it has to come after the value is chosen.
    start.labels = sortWithLabels(start.options, locale);
    return start;
}

// Text that matches no option gives the default, which is not checked against the options. Without
// a default there is no result.
std::optional<QString> MetadataOptions::comboPasted(const QList<DataObject> &options,
                                                    const JsonBlob &settings, const QString &text)
{
    if (const std::optional<qsizetype> found = match(options, text))
        return matchedValue(options[*found]);
    const JsonValue fallback = settings.getField(u"defaultValue");
    if (fallback.isNull())
        return std::nullopt;
    return fallback.toDisplayString();
}

// The text "null" counts as unset only when empty is allowed; otherwise it is returned as ordinary
// text, and an empty value stays an empty text.
FieldValue MetadataOptions::comboValueOf(const QString &value, bool emptyAllowed)
{
    const QString trimmed = value.trimmed();
    if (emptyAllowed && (trimmed.isEmpty() || trimmed == u"null"))
        return {};
    return trimmed;
}

// Stricter than comboValueOf: an empty text and "--" become unset even when empty is not allowed.
FieldValue MetadataOptions::fileTypeValueOf(const std::optional<QString> &value, bool emptyAllowed)
{
    if (!value)
        return {};
    const FieldValue normal = comboValueOf(*value, emptyAllowed);
    const auto *text = std::get_if<QString>(&normal);
    if (!text || isNoValue(*text))
        return {};
    return normal;
}

MetadataOptions::MultiStart MetadataOptions::multiStart(const JsonBlob &settings,
                                                        const FieldValue &field,
                                                        const QString &locale)
{
    MultiStart start{{}, {}, entries(settings)};
    start.options = offered(settings, start.entries);
    const std::optional<QStringList> stored = textsOf(field);
    // A stored empty list is treated like an unset value, so the default selection applies to
    // both.
    if (stored && !stored->isEmpty())
        start.selection = *stored; // kept, whether or not an active option names each
    else
        start.selection =
            textsOf(fieldValueFromJson(settings.getField(u"defaultValue"))).value_or(QStringList{});
    sort(start.options, locale);
    // The selection is sorted by its values, independently of the order of the options; "B" comes
    // before "a".
    std::sort(start.selection.begin(), start.selection.end(),
              [](const QString &a, const QString &b) {
                  return QString::compare(a, b, Qt::CaseSensitive) < 0;
              });
    return start;
}

// The value is appended before duplicates are removed, so ticking twice has no further effect.
// Selection a, b, a with c ticked gives a, b, c; with b unticked it gives a.
QStringList MetadataOptions::ticked(const QStringList &selection, const QString &value,
                                    bool checked)
{
    QStringList next = uniqueTexts(selection + QStringList{value});
    if (!checked)
        next.removeAll(value);
    return next;
}

QStringList MetadataOptions::multiPasted(const QList<DataObject> &options, const FieldValue &pasted)
{
    QStringList pieces;
    const auto *text = std::get_if<QString>(&pasted);
    // Plain text is split at commas, semicolons and line breaks: "red;;blue" gives two pieces.
    // Text beginning with "[" goes through textsOf, as do values that are not texts.
    if (text && !text->trimmed().startsWith(u'[')) {
        static const QRegularExpression separators(u"[,;\\r\\n]+"_s);
        pieces = text->split(separators, Qt::SkipEmptyParts);
    } else {
        pieces = textsOf(pasted).value_or(QStringList{});
    }
    QStringList values;
    QStringList unmatched;
    for (const QString &piece : pieces) {
        if (piece.trimmed().isEmpty())
            continue;
        if (const std::optional<qsizetype> found = match(options, piece))
            values.append(matchedValue(options[*found]));
        else
            unmatched.append(piece.trimmed());
    }
    if (!unmatched.isEmpty())
        logger().log(Level::INFO,
                     u"pasted values that name no option dropped: "_s + unmatched.join(u", "_s));
    // Different pieces can name one option, as "red" and "RED" do, so duplicates are removed after
    // matching.
    return uniqueTexts(values);
}

} // namespace zt
