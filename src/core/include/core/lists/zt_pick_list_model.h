#pragma once

// moc cannot parse the store headers; the class it reads needs none of them.
#ifndef Q_MOC_RUN
#include "core/lists/zt_list_filtering_model.h"
#endif
#include "protocol/generic/i_database_object.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zt {

// The state of a two-list chooser: the records offered (left) and the records chosen (right,
// in the chosen order), the rows selected in each, an optional maximum of chosen records and a
// filter applied to both lists before they are shown. The lists hold the stores' records; the
// model never changes one. It moves records between the lists and orders the chosen ones; the
// owner reads the chosen list after `transferred` or `reordered`.
class ZTPickListModel final : public QObject
{
    Q_OBJECT
public:
    using Item = std::shared_ptr<const IDatabaseObject>;
    using Items = QList<Item>;
    using Filter = ZTListFilter<IDatabaseObject>;

    explicit ZTPickListModel(QObject *parent = nullptr);

    // Takes copies of the two lists, and clears both selections, only when the elements of
    // either differ from the lists given last: an owner that gives the same lists again keeps
    // what the user did. Gives whether they were taken.
    bool setLists(Items available, Items chosen);
    const Items &available() const { return m_left; }
    const Items &chosen() const { return m_right; }

    // 0: no limit.
    void setMaximum(int maximum);
    int maximum() const { return m_maximum; }

    // Applied to both lists before they are shown, and by addAll and removeAll. Selected rows
    // that it hides leave the selection.
    void setFilter(Filter filter);
    const Filter &filter() const { return m_filter; }
    // Made once whenever the lists or the filter change: a filter over thousands of records is
    // not run again for every question about them.
    const Items &shownAvailable() const { return m_shownLeft; }
    const Items &shownChosen() const { return m_shownRight; }

    // The rows selected in each list, in the order of the shown list; records not shown are
    // dropped.
    void setAvailableSelection(const Items &selection);
    void setChosenSelection(const Items &selection);
    const Items &availableSelection() const { return m_leftSelection; }
    const Items &chosenSelection() const { return m_rightSelection; }

    bool canAdd() const;
    bool canAddAll() const;
    bool canRemove() const { return !m_rightSelection.isEmpty(); }
    bool canRemoveAll() const { return !shownChosen().isEmpty(); }
    bool canMoveUp() const;
    bool canMoveDown() const;

    // Each gives whether it did something (an inert action does nothing). A transfer clears
    // the source list's selection and emits `transferred`; a move keeps the chosen selection
    // and emits `reordered`.
    bool add();
    bool addAll();
    bool remove();
    bool removeAll();
    bool moveToTop();
    bool moveUp();
    bool moveDown();
    bool moveToEnd();

    // The counter: the selected offered rows plus the chosen count, against the maximum.
    bool showsCounter() const { return m_maximum > 0; }
    int counterValue() const { return int(m_leftSelection.size() + m_right.size()); }
    bool isOverLimit() const { return m_maximum > 0 && counterValue() > m_maximum; }
    QString counterText() const;

    // Both lists shown by the records' names instead of the owner's labels.
    bool nameMode() const { return m_nameMode; }
    void toggleNameMode();

    // The ids and names of the records in either list: what the chooser can show.
    QSet<qint64> shownIds() const;
    QSet<QString> shownNames() const;

    // An id list rewritten from a chosen column: the column's ids in column order, then the
    // ids of the old list that the chooser does not show (records the store does not hold),
    // each id once.
    static QList<qint64> rewriteIdList(const QList<qint64> &old, const Items &column,
                                       const QSet<qint64> &shown);
    // The same for names (the debug groups, kept by name).
    static QStringList rewriteNames(const QStringList &old, const Items &column,
                                    const QSet<QString> &shown);

Q_SIGNALS:
    // After any change of lists, selections, filter, maximum or name mode.
    void changed();
    // After add, add all, remove or remove all moved records.
    void transferred();
    // After a move within the chosen list.
    void reordered();

private:
    Items filtered(const Items &items) const;
    // The shown lists from the lists and the filter.
    void reshow();
    // The positions in the chosen list of the selected chosen rows, ascending.
    QList<qsizetype> selectedPositions() const;
    // Moves `moved` from `from` to the end of `to`, each record's first occurrence.
    static void transfer(const Items &moved, Items &from, Items &to);
    // The chosen list without the selected rows, with them inserted in order at `index`.
    bool placeSelectionAt(
        const std::function<qsizetype(qsizetype first, qsizetype after, qsizetype rest)> &index);
    void prune();

    Items m_givenLeft;
    Items m_givenRight;
    Items m_left;
    Items m_right;
    Items m_shownLeft;
    Items m_shownRight;
    Items m_leftSelection;
    Items m_rightSelection;
    Filter m_filter;
    int m_maximum = 0;
    bool m_nameMode = false;
};

} // namespace zt
