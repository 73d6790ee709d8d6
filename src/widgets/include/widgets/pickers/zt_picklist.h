#pragma once

#include "core/lists/zt_pick_list_model.h"
#include "pkg_core/logging.h"

#include <QAbstractListModel>
#include <QFrame>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListView;

namespace zt {

class ZTIconButton;
class ZTTransformedIconButton;

// A row's text (or tooltip) for a record, read in the current language each time it is drawn.
using ZTPickLabelProvider = std::function<QString(const IDatabaseObject &)>;

class ZTListboxRows;

// A bordered, scrolling list of records in which clicks select one row or several. The rows
// are the items in the sort function's order; the selection is kept in the order of the items
// given, whatever the order of the clicks. One view over a list model, so thousands of rows
// cost what the visible ones cost. Texts are plain text.
class ZTListbox final : public QFrame
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTListbox")
    using Item = ZTPickListModel::Item;
    using Items = ZTPickListModel::Items;

    static constexpr QRgb kSelectedColor = 0xFFCFD8DC;
    // The text on the selection colour, which is light in the dark look too.
    static constexpr QRgb kSelectedTextColor = 0xDE000000;
    static constexpr int kRoleId = Qt::UserRole + 1;

    struct Params
    {
        bool multiSelect = true;
        Items items = {};
        std::function<Items(const Items &)> sortFunction = {};
        ZTPickLabelProvider labelProvider = {};
        ZTPickLabelProvider tooltipProvider = {};
        std::function<void(const Item &)> onItemClick = {};
        std::function<void(const Items &)> onSelection = {};
    };
    explicit ZTListbox(Params params, QWidget *parent = nullptr);
    ~ZTListbox() override;

    // New rows; selected records that remain stay selected, the others leave the selection
    // (which the selection callback then hears).
    void setItems(Items items);
    void setLabelProvider(ZTPickLabelProvider provider);
    // The rows in their shown order.
    const Items &rows() const;
    const Items &selection() const { return m_selection; }
    bool isSelected(const IDatabaseObject &record) const;
    // The row of the record with that id, -1 when none.
    int rowOfId(qint64 id) const;

    // What a click on the record's row does: toggles (multi-select) or selects it alone, then
    // tells the selection callback and the item-click callback.
    void click(const Item &item);
    // Empties the selection and tells the selection callback.
    void clearSelected();
    // Sets the selection without a click (an owner that keeps it elsewhere); not reported.
    void setSelection(const Items &selection);

    QListView *view() const { return m_view; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void sortSelection();
    void showSelection();

    Params m_params;
    Items m_selection;
    ZTListboxRows *m_rows = nullptr;
    QListView *m_view = nullptr;
};

struct ZTPicklistParams
{
    // Unset: the height it is given.
    std::optional<int> height = std::nullopt;
    bool orderable = false;
    int maximum = 0; // 0: no limit
    ZTPickListModel::Filter filter = {};
    ZTPickListModel::Items available = {};
    ZTPickListModel::Items chosen = {};
    // Unset: the record's name (defaultLabelProvider). A left provider of its own also offers
    // the name-mode toggle.
    ZTPickLabelProvider leftLabelProvider = {};
    ZTPickLabelProvider rightLabelProvider = {};
    std::function<ZTPickListModel::Items(const ZTPickListModel::Items &)> leftSortFunction = {};
    // After records moved between the lists; after a move within the chosen list.
    std::function<void()> onChanged = {};
    std::function<void()> onOrdered = {};
};

// Two list boxes side by side, the offered records left and the chosen ones right, with the
// transfer buttons between them (name mode, add, add all, remove, remove all and, with a
// maximum, the counter) and, when orderable, the ordering buttons on the right. Its state is a
// ZTPickListModel; the owner reads chosen() after its callbacks.
class ZTPicklist final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTPicklist")
    using Params = ZTPicklistParams;
    using Items = ZTPickListModel::Items;

    static constexpr int kSpacing = 20;
    static constexpr QRgb kOverLimitColor = 0xFFDC3545;

    explicit ZTPicklist(Params params, QWidget *parent = nullptr);
    ~ZTPicklist() override;

    // The record's name.
    static QString defaultLabelProvider(const IDatabaseObject &record);

    // New lists from the owner: taken only when their elements differ from the last ones.
    void setLists(Items available, Items chosen);
    void setFilter(ZTPickListModel::Filter filter);
    const Items &chosen() const { return m_model.chosen(); }
    ZTPickListModel &model() { return m_model; }
    const ZTPickListModel &model() const { return m_model; }

    ZTListbox *leftList() const { return m_left; }
    ZTListbox *rightList() const { return m_right; }
    // nullptr when not offered.
    ZTIconButton *nameModeButton() const { return m_nameMode; }
    ZTIconButton *addButton() const { return m_add; }
    ZTTransformedIconButton *addAllButton() const { return m_addAll; }
    ZTTransformedIconButton *removeButton() const { return m_remove; }
    ZTTransformedIconButton *removeAllButton() const { return m_removeAll; }
    // nullptr without a maximum.
    QLabel *counter() const { return m_counter; }
    // nullptr when not orderable.
    ZTIconButton *moveToTopButton() const { return m_toTop; }
    ZTTransformedIconButton *moveUpButton() const { return m_up; }
    ZTTransformedIconButton *moveDownButton() const { return m_down; }
    ZTIconButton *moveToEndButton() const { return m_toEnd; }

private:
    QWidget *makeTransferColumn();
    QWidget *makeOrderingColumn();
    // Lists, label providers, buttons and counter as the model has them.
    void sync();
    // The label provider of a side in the current name mode.
    ZTPickLabelProvider labelsOf(const ZTPickLabelProvider &own) const;

    Params m_params;
    ZTPickListModel m_model;
    ZTListbox *m_left = nullptr;
    ZTListbox *m_right = nullptr;
    ZTIconButton *m_nameMode = nullptr;
    ZTIconButton *m_add = nullptr;
    ZTTransformedIconButton *m_addAll = nullptr;
    ZTTransformedIconButton *m_remove = nullptr;
    ZTTransformedIconButton *m_removeAll = nullptr;
    QLabel *m_counter = nullptr;
    ZTIconButton *m_toTop = nullptr;
    ZTTransformedIconButton *m_up = nullptr;
    ZTTransformedIconButton *m_down = nullptr;
    ZTIconButton *m_toEnd = nullptr;
    bool m_nameModeShown = false;
    bool m_syncing = false;
};

} // namespace zt
