/*
 * Keeps one style per position, stored as runs of small indexes into a table of distinct styles.
 * The methods that add or replace entries first pass the style through intern(), which finds or
 * creates its index, and the readers turn indexes back into styles through the same table. The
 * table and its lookup grow together and are emptied only by clear(), so an index held by an entry
 * stays valid after other entries are replaced or removed. Styles holding a NaN are the special
 * case, since they equal nothing, themselves included.
 */
#include "pkg_rich_text_editor/models/spannable_list.h"

#include "pkg_core/json_value.h"

#include <cmath>

namespace zt {

namespace {

// Height and font size are the floating-point fields in a style's comparison, so only a NaN there
// can make a style differ from itself.
bool equalsItself(const SpannableStyle &style)
{
    return !std::isnan(style.height) && !std::isnan(style.fontSize);
}

} // namespace

QString SpannableStyleGroup::toString() const
{
    return QStringLiteral("SpannableStyleGroup(style: ") %
           (style ? style->toString() : QStringLiteral("null")) % QStringLiteral(", start: ") %
           QString::number(start) % QStringLiteral(", length: ") % QString::number(length) % u')';
}

SpannableList SpannableList::generate(qsizetype n)
{
    SpannableList list;
    list.append(SpannableStyle{}, n);
    return list;
}

quint32 SpannableList::intern(const SpannableStyle &style)
{
    // Styles come in runs: the one interned last is most often the one asked for again, and
    // comparing it costs less than hashing.
    if (m_last < quint32(m_styles.size()) && m_styles.at(m_last) == style)
        return m_last;
    const auto found = m_lookup.constFind(style);
    if (found != m_lookup.cend())
        return m_last = *found;
    // Taken before the append, so it is the position the new style is about to get.
    const auto index = static_cast<quint32>(m_styles.size());
    m_styles.append(style);
    // A style with a NaN equals no key, itself included: each one gets an entry of its own.
    if (equalsItself(style))
        m_lookup.insert(style, index);
    return m_last = index;
}

void SpannableList::append(const SpannableStyle &style, qsizetype count)
{
    // Checked before interning, so a call that adds no entries leaves no unused style in the
    // table.
    if (count <= 0)
        return;
    const quint32 index = intern(style);
    m_entries.insert(m_entries.size(), count, index);
}

void SpannableList::insert(qsizetype i, const SpannableStyle &style, qsizetype count)
{
    if (count <= 0)
        return;
    const quint32 index = intern(style);
    m_entries.insert(i, count, index);
}

void SpannableList::set(qsizetype i, const SpannableStyle &style)
{
    m_entries[i] = intern(style);
}

void SpannableList::remove(qsizetype i, qsizetype count)
{
    m_entries.remove(i, count);
}

void SpannableList::clear()
{
    // With the table empty, index 0 fails the bounds check in intern(), so the next style is added
    // afresh.
    m_last = 0;
    m_entries.clear();
    m_styles.clear();
    m_lookup.clear();
}

// Merges neighbours with equal styles: entries A, A, B give A at 0 with length 2, then B at 2 with
// length 1.
QList<SpannableStyleGroup> SpannableList::runs() const
{
    QList<SpannableStyleGroup> groups;
    if (m_entries.isEmpty()) {
        // An empty list still yields one group, without a style and with length 0, so callers can
        // rely on a first element.
        groups.append({std::nullopt, 0, 0});
        return groups;
    }
    quint32 runIndex = m_entries.first();
    qsizetype start = 0;
    for (qsizetype i = 1; i < m_entries.size(); ++i) {
        const quint32 index = m_entries.at(i);
        const SpannableStyle &runStyle = m_styles.at(runIndex);
        // A shared index is not enough to merge when the style holds a NaN: three such entries
        // appended together share one index yet come out as three runs of length 1.
        const bool same =
            index == runIndex ? equalsItself(runStyle) : m_styles.at(index) == runStyle;
        if (same)
            continue;
        groups.append({runStyle, start, i - start});
        runIndex = index;
        start = i;
    }
    // A run is closed when the next one begins, so the last is closed here.
    groups.append({m_styles.at(runIndex), start, m_entries.size() - start});
    return groups;
}

QString SpannableList::toJson(bool sparse) const
{
    Q_UNUSED(sparse)
    JsonListPtr list = makeJsonList();
    list->reserve(m_entries.size());
    // One map per distinct style, shared by the entries that hold it: the text is the same.
    QList<JsonMapPtr> maps(m_styles.size());
    for (const quint32 index : m_entries) {
        if (!maps[index])
            maps[index] = m_styles.at(index).toMap();
        list->emplace_back(maps[index]);
    }
    return QString::fromUtf8(writeJson(JsonValue(list)));
}

QString SpannableList::toString() const
{
    QString out = QStringLiteral("SpannableList(_list: [");
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (i > 0)
            out += QLatin1StringView(", ");
        out += at(i).toString();
    }
    out += QLatin1StringView("])");
    return out;
}

// Compares styles rather than indexes, because two lists may number the same styles differently. A
// list with a NaN style does not equal even itself.
bool SpannableList::operator==(const SpannableList &other) const
{
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        if (!(at(i) == other.at(i)))
            return false;
    }
    return true;
}

} // namespace zt
