/*
 * Offers a list of boolean operations in a drop-down and reports the chosen one through a
 * callback. The widget does not change its own current operation on a choice: the owner passes new
 * parameters, and the entries are then built afresh from them.
 */
#include "widgets/pickers/zt_boolean_operation_selector.h"

#include "zt_picker_row.h"

#include "pkg_core/enum_names.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "widgets/l10n/widgets_text.h"

namespace zt {

ZTBooleanOperationSelector::ZTBooleanOperationSelector(ZTBooleanOperationSelectorParams params,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    m_dropdown = addPickerDropdown(this);
    build();
}

void ZTBooleanOperationSelector::setParams(ZTBooleanOperationSelectorParams params)
{
    m_params = std::move(params);
    build();
}

void ZTBooleanOperationSelector::build()
{
    ZTDropdown::Options options{
        .mode = ZTDropdownMode::label,
        .tooltip = [] { return WidgetsText::current().booleanOperationTooltip(); },
    };
    // The callback is copied into each entry: a choice may rebuild or delete the selector.
    const std::function<void(BooleanOperation)> onChanged = m_params.onChanged;
    // Entries keep the order of the given list. The current operation is listed but disabled, so
    // it cannot be picked again.
    for (const BooleanOperation operation : std::as_const(m_params.operations)) {
        options.options.append(ZTDropdownOption{
            .value = int(operation),
            .label = fixedText(enumName(operation)),
            .onSelect =
                [onChanged, operation](const QVariant &) {
                    if (onChanged)
                        onChanged(operation);
                },
            .disabled = operation == m_params.operation,
        });
    }
    // Shows the current operation even if the list does not contain it; no entry is disabled then.
    options.child = new ZTText(enumName(m_params.operation));
    m_dropdown->setOptions(std::move(options));
}

} // namespace zt
