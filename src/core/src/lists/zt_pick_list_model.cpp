/*
 * Keeps two columns of records and moves records between them, under an optional filter, a limit
 * on the right column and one selection per column. The full columns, the filtered lists and the
 * selections are separate state: reshow() derives the filtered lists from the columns, and
 * selections are cut to those lists when they are set or the filter changes. A step that moves
 * records first tests whether it may, then changes the full columns, refreshes the filtered lists
 * and emits its signals last, so that listeners read a settled state.
 */
#include "core/lists/zt_pick_list_model.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace zt {

namespace {

// Whether two lists hold the same records in the same order.
bool sameRecords(const ZTPickListModel::Items &a, const ZTPickListModel::Items &b)
{
    // The sizes are tested first because this form of std::equal reads as many elements from b as
    // a holds.
    return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin());
}

// The selection without the records the shown list lacks, in the shown list's order.
ZTPickListModel::Items inShownOrder(const ZTPickListModel::Items &selection,
                                    const ZTPickListModel::Items &shown)
{
    if (selection.isEmpty())
        return {};
    QSet<const IDatabaseObject *> picked;
    for (const ZTPickListModel::Item &item : selection)
        picked.insert(item.get());
    ZTPickListModel::Items ordered;
    for (const ZTPickListModel::Item &item : shown) {
        // Taking the record out of the set on its first match keeps the result free of repeats:
        // selection C, A against shown A, B, C, A gives A, C.
        if (picked.remove(item.get()))
            ordered.append(item);
    }
    return ordered;
}

} // namespace

ZTPickListModel::ZTPickListModel(QObject *parent)
    : QObject(parent)
{}

bool ZTPickListModel::setLists(Items available, Items chosen)
{
    // Compared with the lists as last given, not with the current columns. Giving the same lists
    // again after records were moved therefore returns false and keeps those moves.
    if (sameRecords(available, m_givenLeft) && sameRecords(chosen, m_givenRight))
        return false;
    // These copies have to be taken before the moves below empty the arguments.
    m_givenLeft = available;
    m_givenRight = chosen;
    m_left = std::move(available);
    m_right = std::move(chosen);
    reshow();
    m_leftSelection.clear();
    m_rightSelection.clear();
    Q_EMIT changed();
    return true;
}

void ZTPickListModel::setMaximum(int maximum)
{
    // A negative maximum becomes 0, which canAdd() and canAddAll() read as no limit. A maximum
    // below the current size of the right column takes nothing out of it.
    m_maximum = std::max(0, maximum);
    Q_EMIT changed();
}

void ZTPickListModel::setFilter(Filter filter)
{
    m_filter = std::move(filter);
    // Has to come before prune(), which cuts the selections down to the filtered lists.
    reshow();
    prune();
    Q_EMIT changed();
}

ZTPickListModel::Items ZTPickListModel::filtered(const Items &items) const
{
    // Without a filter the whole list is shown. The filter receives the list as a whole, not
    // record by record.
    return m_filter ? m_filter(items) : items;
}

void ZTPickListModel::reshow()
{
    m_shownLeft = filtered(m_left);
    m_shownRight = filtered(m_right);
}

void ZTPickListModel::prune()
{
    m_leftSelection = inShownOrder(m_leftSelection, shownAvailable());
    m_rightSelection = inShownOrder(m_rightSelection, shownChosen());
}

void ZTPickListModel::setAvailableSelection(const Items &selection)
{
    Items ordered = inShownOrder(selection, shownAvailable());
    // Compared after ordering, so the same records picked in another order count as no change. A
    // view that answers changed() by setting its selection again ends here instead of looping.
    if (sameRecords(ordered, m_leftSelection))
        return;
    m_leftSelection = std::move(ordered);
    Q_EMIT changed();
}

void ZTPickListModel::setChosenSelection(const Items &selection)
{
    Items ordered = inShownOrder(selection, shownChosen());
    if (sameRecords(ordered, m_rightSelection))
        return;
    m_rightSelection = std::move(ordered);
    Q_EMIT changed();
}

bool ZTPickListModel::canAdd() const
{
    if (m_leftSelection.isEmpty())
        return false;
    // The limit counts the full right column, records hidden by the filter included. With a
    // maximum of 5 and 3 records there, a selection of 2 passes and one of 3 does not.
    return m_maximum <= 0 || m_leftSelection.size() + m_right.size() <= m_maximum;
}

bool ZTPickListModel::canAddAll() const
{
    // The records add all would move are the shown ones: the limit is tested on them, so that
    // add all never chooses more than the maximum.
    const qsizetype shown = shownAvailable().size();
    if (shown == 0)
        return false;
    return m_maximum <= 0 || shown + m_right.size() <= m_maximum;
}

// Gives positions in the full right column, not in the filtered one, because reordering works on
// the full column. They come out ascending and without repeats, which placeSelectionAt() relies
// on.
QList<qsizetype> ZTPickListModel::selectedPositions() const
{
    QHash<const IDatabaseObject *, qsizetype> first;
    // Walked backwards, so that each record keeps its first position.
    for (qsizetype i = m_right.size() - 1; i >= 0; --i)
        first[m_right[i].get()] = i;
    QList<qsizetype> positions;
    for (const Item &item : m_rightSelection) {
        const auto found = first.constFind(item.get());
        // A selected record that the column does not hold is skipped.
        if (found != first.cend())
            positions.append(*found);
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

bool ZTPickListModel::canMoveUp() const
{
    const QList<qsizetype> positions = selectedPositions();
    // The topmost selected record decides: with positions 0 and 3 selected, nothing moves up,
    // although 3 has room above it.
    return !positions.isEmpty() && positions.first() > 0;
}

bool ZTPickListModel::canMoveDown() const
{
    const QList<qsizetype> positions = selectedPositions();
    return !positions.isEmpty() && positions.last() < m_right.size() - 1;
}

// Moves records by pointer identity and appends them to the target in the order of moved. The
// counts matter when a record occurs twice: taking one A from A, B, A leaves B, A. The argument
// moved must not be the list passed as from, since from is replaced before moved is read again.
void ZTPickListModel::transfer(const Items &moved, Items &from, Items &to)
{
    // One pass over the source: each moved record leaves it once (its first occurrence).
    QHash<const IDatabaseObject *, int> leaving;
    for (const Item &item : moved)
        ++leaving[item.get()];
    Items kept;
    kept.reserve(from.size());
    for (const Item &item : from) {
        const auto found = leaving.find(item.get());
        if (found != leaving.end() && *found > 0) {
            --*found;
            continue;
        }
        kept.append(item);
    }
    from = std::move(kept);
    to.append(moved);
}

bool ZTPickListModel::add()
{
    if (!canAdd())
        return false;
    // The exchange empties the selection and hands over its old content in one step, so changed()
    // is emitted with no selection left on records that have gone.
    transfer(std::exchange(m_leftSelection, {}), m_left, m_right);
    reshow();
    Q_EMIT changed();
    Q_EMIT transferred();
    return true;
}

bool ZTPickListModel::addAll()
{
    if (!canAddAll())
        return false;
    // Takes the filtered list, so records the filter hides stay in the left column.
    transfer(m_shownLeft, m_left, m_right);
    reshow();
    m_leftSelection.clear();
    Q_EMIT changed();
    Q_EMIT transferred();
    return true;
}

bool ZTPickListModel::remove()
{
    if (!canRemove())
        return false;
    transfer(std::exchange(m_rightSelection, {}), m_right, m_left);
    reshow();
    Q_EMIT changed();
    Q_EMIT transferred();
    return true;
}

bool ZTPickListModel::removeAll()
{
    if (!canRemoveAll())
        return false;
    transfer(m_shownRight, m_right, m_left);
    reshow();
    m_rightSelection.clear();
    Q_EMIT changed();
    Q_EMIT transferred();
    return true;
}

// Gathers the selected records into one block, closing gaps between them, and inserts it among the
// unselected ones. The callback gets the first selected position, the number of records behind the
// last selected one and the number of unselected records; it returns an index into the unselected
// list.
bool ZTPickListModel::placeSelectionAt(
    const std::function<qsizetype(qsizetype first, qsizetype after, qsizetype rest)> &index)
{
    const QList<qsizetype> positions = selectedPositions();
    if (positions.isEmpty())
        return false;
    Items moved;
    Items rest;
    qsizetype next = 0;
    for (qsizetype i = 0; i < m_right.size(); ++i) {
        // Since positions is ascending, a single cursor is enough to split the column in one pass.
        if (next < positions.size() && positions[next] == i) {
            moved.append(m_right[i]);
            ++next;
        } else {
            rest.append(m_right[i]);
        }
    }
    const qsizetype after = m_right.size() - 1 - positions.last();
    const qsizetype at =
        std::clamp<qsizetype>(index(positions.first(), after, rest.size()), 0, rest.size());
    // The growing offset keeps the block in its former order.
    for (qsizetype i = 0; i < moved.size(); ++i)
        rest.insert(at + i, moved[i]);
    m_right = std::move(rest);
    reshow();
    Q_EMIT changed();
    Q_EMIT reordered();
    return true;
}

bool ZTPickListModel::moveToTop()
{
    return canMoveUp() && placeSelectionAt([](qsizetype, qsizetype, qsizetype) { return 0; });
}

bool ZTPickListModel::moveUp()
{
    return canMoveUp() &&
           placeSelectionAt([](qsizetype first, qsizetype, qsizetype) { return first - 1; });
}

bool ZTPickListModel::moveDown()
{
    // q records followed the selection; q - 1 (0 at least) follow it afterwards.
    return canMoveDown() && placeSelectionAt([](qsizetype, qsizetype after, qsizetype rest) {
               // With A, B, C, D, E and B, D selected, after is 1 and rest is 3, so the index is 3
               // and the result is A, C, E, B, D.
               return rest - std::max<qsizetype>(after - 1, 0);
           });
}

bool ZTPickListModel::moveToEnd()
{
    return canMoveDown() &&
           placeSelectionAt([](qsizetype, qsizetype, qsizetype rest) { return rest; });
}

QString ZTPickListModel::counterText() const
{
    return QString::number(counterValue()) + u'/' + QString::number(m_maximum);
}

void ZTPickListModel::toggleNameMode()
{
    m_nameMode = !m_nameMode;
    Q_EMIT changed();
}

QSet<qint64> ZTPickListModel::shownIds() const
{
    QSet<qint64> ids;
    // Reads the full columns, so records the filter hides are included too.
    for (const Items *list : {&m_left, &m_right}) {
        for (const Item &item : *list) {
            if (item && item->id)
                ids.insert(*item->id);
        }
    }
    return ids;
}

QSet<QString> ZTPickListModel::shownNames() const
{
    QSet<QString> names;
    for (const Items *list : {&m_left, &m_right}) {
        for (const Item &item : *list) {
            if (item)
                names.insert(item->name);
        }
    }
    return names;
}

// Puts the ids of the column first, in its order, then those old ids that are not in shown, so
// that ids the lists could not display survive. For old 7, 1, 2, column 2, 3 and shown 1, 2, 3 the
// result is 2, 3, 7: 1 was on show and is no longer in the column, so it goes.
QList<qint64> ZTPickListModel::rewriteIdList(const QList<qint64> &old, const Items &column,
                                             const QSet<qint64> &shown)
{
    QList<qint64> ids;
    QSet<qint64> seen;
    for (const Item &item : column) {
        if (item && item->id && !seen.contains(*item->id)) {
            seen.insert(*item->id);
            ids.append(*item->id);
        }
    }
    for (const qint64 id : old) {
        if (!shown.contains(id) && !seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    return ids;
}

// Works as rewriteIdList() does, but by name: two records of the same name make one entry.
QStringList ZTPickListModel::rewriteNames(const QStringList &old, const Items &column,
                                          const QSet<QString> &shown)
{
    QStringList names;
    QSet<QString> seen;
    for (const Item &item : column) {
        if (item && !seen.contains(item->name)) {
            seen.insert(item->name);
            names.append(item->name);
        }
    }
    for (const QString &name : old) {
        if (!shown.contains(name) && !seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

} // namespace zt
