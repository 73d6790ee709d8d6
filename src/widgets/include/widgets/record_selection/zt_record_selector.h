#pragma once

#include "core/models/zt_selected_items_model.h"
#include "pkg_core/logging.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/lists/zt_list_scope.h"

#include <QWidget>

#include <functional>

namespace zt {

class ZTDropdown;

// The selection drop-down of a list's toolbar: select all, none, or toggle. "Select all" and
// "Toggle selection" take the filtered ids of every page, never a record the filters hide,
// whatever the selection's mode. The paging and selection models are looked up above it when
// an entry is chosen; without them the choice does nothing.
class ZTRecordSelectorCore : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTRecordSelector")

    ZTDropdown *dropdown() const { return m_dropdown; }
    void selectAll();
    void selectNone();
    void toggleSelection();

protected:
    using FindSelection = std::function<ZTSelectedItemsModelCore *(const QWidget *)>;
    ZTRecordSelectorCore(FindSelection findSelection, QWidget *parent);

private:
    FindSelection m_findSelection;
    ZTDropdown *m_dropdown = nullptr;
};

// The selector of a list of records of type R.
template <class R>
class ZTRecordSelector final : public ZTRecordSelectorCore
{
public:
    explicit ZTRecordSelector(QWidget *parent = nullptr)
        : ZTRecordSelectorCore(
              [](const QWidget *self) -> ZTSelectedItemsModelCore * {
                  return listSelectionAbove<R>(self);
              },
              parent)
    {}
};

} // namespace zt
