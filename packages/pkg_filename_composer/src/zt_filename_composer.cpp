/*
 * Builds, edits and reads the ordered part list that getFilename turns into a name. The list
 * m_data is the real state; m_selected and m_unselected are derived from it, so a method that
 * changes m_data must end in updateSelection, directly or through another method. A part has no
 * setters, hence an edit puts a changed copy into the list. The methods merge and clear are built
 * from the single-item operations, and reorderItem ends in swapItem. After fromJson a type may be
 * missing or repeated, which is why lookups go through firstOf.
 */
#include "pkg_filename_composer/zt_filename_composer.h"

#include "pkg_core/list_extension.h"
#include "pkg_core/string_extension.h"

#include <QStringList>

#include <algorithm>

namespace zt {

namespace {

using Type = ZTFilenameComposerPartType;
using Part = ZTFilenameComposerPartData;

const QString kDataPlaceholder = u"{data}"_qs;

// A part's text in the name: its template with the value for "{data}" (a blank template, or
// one without "{data}", leaves the value), upper case for the sides, two-digit groups for a
// time ("9:5" gives "0905").
QString formatValue(const Part &part, const QString &value)
{
    QString text = value;
    // The replacement works in place, so it runs on a copy of the const part's template. Each
    // placeholder is filled: "{data}-x" with the value "ez" gives "ez-x".
    if (StringExtension::isNotBlank(part.template_()) &&
        part.template_().contains(kDataPlaceholder))
        text = QString(part.template_()).replace(kDataPlaceholder, value);
    if (part.partType() == Type::sides)
        return text.toUpper();
    if (part.partType() == Type::time) {
        // The split sees the text after the template was applied: "t{data}" with "9:5" gives the
        // pieces "t9" and "05", joined as "t905". Pieces longer than two characters are kept
        // whole.
        QString joined;
        for (const QString &piece : text.split(u':'))
            joined += piece.rightJustified(2, u'0');
        return joined;
    }
    return text;
}

qsizetype firstOf(const QList<Part> &parts, Type type)
{
    const auto it = std::find_if(parts.cbegin(), parts.cend(),
                                 [type](const Part &p) { return p.partType() == type; });
    return it == parts.cend() ? -1 : it - parts.cbegin();
}

} // namespace

ZTFilenameComposer::ZTFilenameComposer(const QList<ZTFilenameComposerPartType> &selection,
                                       const std::optional<ZTFilenameComposerSeed> &seed)
{
    m_data.reserve(ZTFilenameComposerPartTypes::kCount);
    for (const Type type : ZTFilenameComposerPartTypes::all())
        m_data.append(
            Part(type, seed ? seed->value(type) : QString(), QString(), selection.contains(type)));
    updateSelection();
}

ZTFilenameComposer ZTFilenameComposer::fromJson(const JsonMapPtr &map,
                                                const std::optional<ZTFilenameComposerSeed> &seed)
{
    const JsonListPtr list = map ? map->value(u"data").toList() : nullptr;
    if (!list)
        return ZTFilenameComposer(ZTFilenameComposerPartTypes::defaultSelection(), seed);
    // The constructor fills in a part for each type, so the list is emptied before reading. Until
    // updateSelection runs below, the type lists still describe the discarded parts.
    ZTFilenameComposer composer({}, seed);
    composer.m_data.clear();
    composer.m_data.reserve(qsizetype(list->size()));
    for (const JsonValue &element : *list) {
        Part part = Part::fromJson(element);
        // Only the value is replaced; the stored template and active flag stay.
        if (seed)
            part = part.copyWith({.data = seed->value(part.partType())});
        composer.m_data.append(std::move(part));
    }
    composer.updateSelection();
    return composer;
}

ZTFilenameComposer ZTFilenameComposer::fromJsonObject(const JsonObjectV2 &object)
{
    return fromJson(object.toMap());
}

JsonMapPtr ZTFilenameComposer::toJson() const
{
    JsonListPtr list = makeJsonList();
    list->reserve(size_t(m_data.size()));
    for (const Part &part : m_data)
        list->emplace_back(part.toJson());
    return JsonMap::create({{QStringLiteral("data"), JsonValue(list)}});
}

QString ZTFilenameComposer::getFilename(const ZTFilenameOptions &options) const
{
    QStringList texts;
    for (const Part &part : m_data) {
        if (!part.active())
            continue;
        const auto given = options.values.find(part.partType());
        const QString &value = given != options.values.end() ? given->second : part.data();
        // Trimming after formatting also removes blanks that came from the template. Skipping
        // empty texts avoids doubled separators: "a", " " and "b" give "a_b".
        const QString text = formatValue(part, value).trimmed();
        if (!text.isEmpty())
            texts.append(text);
    }
    const QString joined = texts.join(u'_');
    // The default value is returned as it is, without the extension. The dot is added here, so the
    // extension is given without one.
    return joined.isEmpty() ? options.defaultValue : joined % u'.' % options.extension;
}

const ZTFilenameComposerPartData &
ZTFilenameComposer::getItemData(ZTFilenameComposerPartType type) const
{
    // The returned reference points into m_data, so copy the part if it must outlive a change to
    // the composition.
    const qsizetype i = firstOf(m_data, type);
    if (i < 0)
        throw ZTFilenameComposerMissingPart(type);
    return m_data.at(i);
}

bool ZTFilenameComposer::holds(ZTFilenameComposerPartType type) const
{
    return firstOf(m_data, type) >= 0;
}

void ZTFilenameComposer::addItem(ZTFilenameComposerPartType type)
{
    // This lookup throws before anything is modified. The loop then skips the type's parts, so
    // repeated ones collapse into this single copy. With sides and date active, adding sides again
    // gives date, sides.
    const Part activated = getItemData(type).copyWith({.active = true});
    QList<Part> active;
    QList<Part> inactive;
    for (const Part &part : std::as_const(m_data)) {
        if (part.partType() == type)
            continue;
        (part.active() ? active : inactive).append(part);
    }
    m_data = active + QList<Part>{activated} + inactive;
    updateSelection();
}

void ZTFilenameComposer::removeItem(ZTFilenameComposerPartType type)
{
    if (const qsizetype i = firstOf(m_data, type); i >= 0)
        m_data[i] = m_data.at(i).copyWith({.active = false});
    partitionActiveFirst();
    updateSelection();
}

void ZTFilenameComposer::swapItem(const ZTFilenameComposerPartData &part, qsizetype dropIndex)
{
    // Partitioning comes first because dropIndex refers to positions in the partitioned list.
    partitionActiveFirst();
    ListExtension::swapElement(m_data, part, dropIndex);
    updateSelection();
}

void ZTFilenameComposer::reorderItem(qsizetype oldIndex, qsizetype dropIndex)
{
    // The size of m_selected serves as the number of active parts, which holds only while
    // updateSelection follows each change.
    if (oldIndex < 0 || oldIndex >= m_selected.size())
        throw std::out_of_range("reorderItem: no active part at that index");
    qsizetype seen = -1;
    for (const Part &part : std::as_const(m_data)) {
        // The counter advances on active parts only: with the flags true, false, true, old index 1
        // picks the third part.
        if (part.active() && ++seen == oldIndex) {
            // A copy is needed because swapItem rearranges the list that this reference points
            // into; the loop must end right after for the same reason.
            const Part moved = part;
            swapItem(moved, dropIndex);
            return;
        }
    }
}

void ZTFilenameComposer::clear()
{
    // Iterates over a copy, since each removeItem call replaces m_selected.
    const QList<Type> selected = m_selected;
    for (const Type type : selected)
        removeItem(type);
}

void ZTFilenameComposer::setItemData(const ZTFilenameComposerPartData &part)
{
    if (const qsizetype i = firstOf(m_data, part.partType()); i >= 0)
        m_data[i] = part;
    updateSelection();
}

void ZTFilenameComposer::merge(const ZTFilenameComposer &other)
{
    // Copies: merging a composition into itself reads what it had.
    const QList<Type> selected = other.m_selected;
    const QList<Type> unselected = other.m_unselected;
    const QList<Part> theirs = other.m_data;
    const auto theirPart = [&theirs](Type type) { return theirs.at(firstOf(theirs, type)); };
    // Each addItem puts its part last among the active ones, so going through the types in order
    // reproduces the other's order. With prefix and sides active here and sides and date there,
    // the result is prefix, sides, date.
    for (const Type type : selected)
        addItem(type);
    // Values follow only after the adding, because addItem reactivates the part already held here
    // and setItemData then overwrites it in place, template included.
    for (const Type type : selected)
        setItemData(theirPart(type));
    // Types not held here are passed over by both removeItem and setItemData, so only a missing
    // active type throws.
    for (const Type type : unselected)
        removeItem(type);
    for (const Type type : unselected)
        setItemData(theirPart(type));
}

ZTFilenameComposerSeed ZTFilenameComposer::toSeed() const
{
    // Inactive parts contribute their values too; templates, active flags and list order are not
    // carried over.
    return ZTFilenameComposerSeed::fromPartData(m_data);
}

void ZTFilenameComposer::partitionActiveFirst()
{
    // The partition must be stable, as the order of the active parts is the order of the texts in
    // the name.
    std::stable_partition(m_data.begin(), m_data.end(), [](const Part &p) { return p.active(); });
}

void ZTFilenameComposer::updateSelection()
{
    QList<Type> selected;
    QList<Type> unselected;
    for (const Part &part : std::as_const(m_data))
        (part.active() ? selected : unselected).append(part.partType());
    m_selected = std::move(selected);
    m_unselected = std::move(unselected);
}

} // namespace zt
