#pragma once

#include "core/lists/zt_picker_choices.h"

#include <QList>
#include <QStringList>

#include <functional>

class QWidget;

namespace zt {

class ZTCheckBox;
class ZTCircularProgressIndicator;
class ZTDropdown;
class ZTTooltip;

// The row of a picker that may list inactive entries: the spinner that stands in while the
// chosen entry is not listed, or the drop-down of the entries beside the "Show inactive items"
// box. Its widgets are the picker's children, all hidden at first.
class ZTShowInactiveRow final
{
public:
    ZTShowInactiveRow(QWidget *picker, int spacing, std::function<void(bool)> onShowInactive);

    // The spinner alone.
    void showSpinner();
    // The drop-down with the chosen entry on its face ("--" for none; dimmed when inactive),
    // each entry choosing its id; inactive entries are greyed out when inactiveInert. The
    // drop-down is given new options only when what they show changed, so an open menu and
    // its face survive notifications that change nothing.
    void showEntries(qint64 chosenId, const QList<ZTPickerEntry> &entries, bool inactiveInert,
                     bool showInactive, const std::function<void(qint64)> &choose);

    // The parts while shown, else nullptr.
    ZTDropdown *dropdown() const;
    ZTCheckBox *box() const;
    ZTTooltip *tooltip() const;
    ZTCircularProgressIndicator *spinner() const;

private:
    ZTCircularProgressIndicator *m_spinner = nullptr;
    ZTDropdown *m_dropdown = nullptr;
    ZTCheckBox *m_box = nullptr;
    ZTTooltip *m_tooltip = nullptr;
    QStringList m_shown; // what the drop-down was last given
};

} // namespace zt
