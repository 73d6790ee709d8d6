/*
 * Offers a set of view types in an icon dropdown and passes the pick to onChanged. The button's
 * icon and the disabled entry are fixed when the dropdown is made, so a change of view builds a
 * new one. A pick does not change the stored view itself; that happens when setViewType is called.
 */
#include "widgets/record_selection/zt_view_type_selector.h"

#include "core/enums/zt_enum_extensions.h"
#include "pkg_core/enum_names.h"
#include "pkg_widgets/animations/zt_placeholders.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "widgets/l10n/widgets_text.h"

#include <QHBoxLayout>
#include <QPointer>

namespace zt {

ZTViewTypeSelector::ZTViewTypeSelector(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    // build() adds the dropdown to layout(), so the layout has to exist first.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
}

ZTIcons ZTViewTypeSelector::iconOf(ViewType viewType)
{
    // The same icon the empty list shows for its view.
    return ZTEmptyListAnimation::iconFor(viewType);
}

void ZTViewTypeSelector::setViewType(ViewType viewType)
{
    if (viewType == m_params.viewType)
        return;
    m_params.viewType = viewType;
    build();
}

void ZTViewTypeSelector::build()
{
    QList<ZTDropdownOption> options;
    QPointer<ZTViewTypeSelector> self(this);
    for (const ViewType viewType : std::as_const(m_params.viewTypes)) {
        // A trial call whose result is dropped: label() throws for a view without a text. Such a
        // view is logged and left out, and the others are still offered. The label callback below
        // runs later, outside this try.
        try {
            label(viewType);
        } catch (const std::exception &) {
            logger().log(
                Level::WARNING,
                QStringLiteral("no label for the view %1; not offered").arg(enumName(viewType)));
            continue;
        }
        options.append(ZTDropdownOption{.value = int(viewType),
                                        .label = [viewType] { return label(viewType); },
                                        .onSelect =
                                            [self, viewType](const QVariant &) {
                                                if (self && self->m_params.onChanged)
                                                    self->m_params.onChanged(viewType);
                                            },
                                        .icon = iconOf(viewType),
                                        .disabled = viewType == m_params.viewType});
    }
    auto *dropdown = new ZTDropdown({.options = options,
                                     .mode = ZTDropdownMode::icon,
                                     .icon = iconOf(m_params.viewType),
                                     .tooltip = currentText(&WidgetsText::viewTypeSelectorTooltip)},
                                    this);
    // A pick can lead here through onChanged and setViewType while the old dropdown is still
    // running its handler, so it is handed to replaceLater instead of being deleted on the spot.
    if (m_dropdown) {
        replaceLater(*layout(), m_dropdown, dropdown);
    } else {
        layout()->addWidget(dropdown);
    }
    m_dropdown = dropdown;
}

} // namespace zt
