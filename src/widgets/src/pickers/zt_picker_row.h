#pragma once

#include "pkg_widgets/dropdown/zt_dropdown.h"

#include <QHBoxLayout>

namespace zt {

// A picker that is one drop-down: the drop-down fills its row, vertically centred.
inline ZTDropdown *addPickerDropdown(QWidget *picker, ZTDropdown::Options options = {})
{
    auto *row = new QHBoxLayout(picker);
    row->setContentsMargins(0, 0, 0, 0);
    auto *dropdown = new ZTDropdown(std::move(options), picker);
    // At the start of its row, however wide the row the picker is given.
    row->addWidget(dropdown, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return dropdown;
}

} // namespace zt
