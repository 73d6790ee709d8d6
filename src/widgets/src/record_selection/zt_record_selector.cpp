/*
 * Puts an icon dropdown over a list's selection, with entries to select all, select none and
 * invert. A pick calls one of three methods, which look up the selection, and where needed the
 * paging model, from this widget's place in the tree at that moment. The list's models are not
 * stored here, so the selector can be built before it is put into the list.
 */
#include "widgets/record_selection/zt_record_selector.h"
#include "widgets/lists/zt_list_scope.h"

#include "core/models/zt_paging_model.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "widgets/l10n/widgets_text.h"

#include <QHBoxLayout>
#include <QPointer>

namespace zt {

ZTRecordSelectorCore::ZTRecordSelectorCore(FindSelection findSelection, QWidget *parent)
    : QWidget(parent)
    , m_findSelection(std::move(findSelection))
{
    auto *layout = tightRow(this);
    // The callbacks live in the dropdown's options; the guarded pointer turns them into no-ops
    // once the selector is gone.
    QPointer<ZTRecordSelectorCore> self(this);
    const auto option = [self](WidgetsText::Member label, ZTIcons icon,
                               void (ZTRecordSelectorCore::*action)()) {
        // The value stays empty because the action is bound in onSelect, which ignores its
        // argument.
        return ZTDropdownOption{.value = {},
                                .label = currentText(label),
                                .onSelect =
                                    [self, action](const QVariant &) {
                                        if (self)
                                            (self->*action)();
                                    },
                                .icon = icon};
    };
    m_dropdown = new ZTDropdown(
        {.options = {option(&WidgetsText::recordSelectorAll, ZTControlIcons::checkboxChecked,
                            &ZTRecordSelectorCore::selectAll),
                     option(&WidgetsText::recordSelectorNone, ZTControlIcons::checkboxUnchecked,
                            &ZTRecordSelectorCore::selectNone),
                     option(&WidgetsText::recordSelectorToggle, ZTControlIcons::toggle,
                            &ZTRecordSelectorCore::toggleSelection)},
         .mode = ZTDropdownMode::icon,
         .icon = ZTControlIcons::check,
         .tooltip = currentText(&WidgetsText::recordSelectorTooltip)},
        this);
    layout->addWidget(m_dropdown);
}

void ZTRecordSelectorCore::selectAll()
{
    ZTTracerMixin::trace(logger());
    const ZTPagingModel *paging = listPagingAbove(this);
    // Both lookups must succeed, otherwise the pick does nothing. m_findSelection is called
    // untested, so the constructor needs a callable one.
    if (ZTSelectedItemsModelCore *selection = m_findSelection(this); selection && paging)
        selection->doSelectAll(paging->filteredIds());
}

void ZTRecordSelectorCore::selectNone()
{
    ZTTracerMixin::trace(logger());
    // Clearing takes no ids, so unlike the other two actions this one works without a paging model
    // above.
    if (ZTSelectedItemsModelCore *selection = m_findSelection(this))
        selection->doSelectNone();
}

void ZTRecordSelectorCore::toggleSelection()
{
    ZTTracerMixin::trace(logger());
    const ZTPagingModel *paging = listPagingAbove(this);
    if (ZTSelectedItemsModelCore *selection = m_findSelection(this); selection && paging)
        selection->doSelectInverted(paging->filteredIds());
}

} // namespace zt
