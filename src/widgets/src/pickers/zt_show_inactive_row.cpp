/*
 * Lays out a spinner, a drop-down and a check box in one row and switches between the spinner
 * alone and the other two together. The picker calls showSpinner() or showEntries() whenever its
 * state changes. A text signature of the last entries, kept in m_shown, decides whether the
 * drop-down needs new options.
 */
#include "zt_show_inactive_row.h"

#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "widgets/l10n/widgets_text.h"

#include <QHBoxLayout>

namespace zt {

ZTShowInactiveRow::ZTShowInactiveRow(QWidget *picker, int spacing,
                                     std::function<void(bool)> onShowInactive)
{
    auto *row = tightRow(picker, spacing);
    m_spinner = new ZTCircularProgressIndicator({}, picker);
    m_dropdown = new ZTDropdown({}, picker);
    m_box = new ZTCheckBox({.value = false, .onChanged = std::move(onShowInactive)});
    m_tooltip = new ZTTooltip([] { return WidgetsText::current().customerPickerShowInactive(); },
                              m_box, picker);
    row->addWidget(m_spinner, 0, Qt::AlignVCenter);
    row->addWidget(m_dropdown, 0, Qt::AlignVCenter);
    row->addWidget(m_tooltip, 0, Qt::AlignVCenter);
    // Nothing shows until the picker makes its first showSpinner() or showEntries() call.
    m_spinner->hide();
    m_dropdown->hide();
    m_tooltip->hide();
}

void ZTShowInactiveRow::showSpinner()
{
    m_dropdown->hide();
    m_tooltip->hide();
    m_spinner->show();
    // An empty signature never equals a new one, which holds at least the chosen id, so the
    // drop-down is refilled after a spinner.
    m_shown.clear();
}

void ZTShowInactiveRow::showEntries(qint64 chosenId, const QList<ZTPickerEntry> &entries,
                                    bool inactiveInert, bool showInactive,
                                    const std::function<void(qint64)> &choose)
{
    m_spinner->hide();
    // For chosen id 7, an active 7 "Ann" and an inactive 9 "Bob", this gives "7", "7:+Ann",
    // "9:-Bob". Since inactiveInert and choose are not in it, a change in those alone does not
    // refill the drop-down.
    QStringList shown{QString::number(chosenId)};
    for (const ZTPickerEntry &entry : entries)
        shown << QString::number(entry.id) + u':' + (entry.active ? u'+' : u'-') + entry.name;
    if (shown != m_shown) {
        m_shown = shown;
        ZTDropdown::Options options;
        const ZTPickerEntry *chosen = nullptr;
        for (const ZTPickerEntry &entry : entries) {
            if (entry.id == chosenId)
                chosen = &entry;
            options.options.append(ZTDropdownOption{
                .value = entry.id,
                .label = fixedText(entry.name),
                .onSelect = [choose, id = entry.id](const QVariant &) { choose(id); },
                .disabled = inactiveInert && !entry.active,
            });
        }
        auto *label = new ZTLabel(
            fixedText(chosen ? chosen->name : QStringLiteral("--")), ViewType::form,
            {.textAlign = Qt::AlignLeft | Qt::AlignVCenter, .disabled = chosen && !chosen->active});
        label->setCursor(Qt::PointingHandCursor);
        options.child = new ZTDropdownSelectedItem({.content = label});
        m_dropdown->setOptions(std::move(options));
    }
    // Outside the comparison, because the box can change while the entries stay the same.
    m_box->setValue(showInactive);
    m_dropdown->show();
    m_tooltip->show();
}

ZTDropdown *ZTShowInactiveRow::dropdown() const
{
    // isHidden() reports an explicit hide(), so this also works before the picker's window is on
    // screen.
    return m_dropdown->isHidden() ? nullptr : m_dropdown;
}
ZTCheckBox *ZTShowInactiveRow::box() const
{
    // The box sits inside the tooltip widget, which is the one shown and hidden.
    return m_tooltip->isHidden() ? nullptr : m_box;
}
ZTTooltip *ZTShowInactiveRow::tooltip() const
{
    return m_tooltip->isHidden() ? nullptr : m_tooltip;
}
ZTCircularProgressIndicator *ZTShowInactiveRow::spinner() const
{
    return m_spinner->isHidden() ? nullptr : m_spinner;
}

} // namespace zt
