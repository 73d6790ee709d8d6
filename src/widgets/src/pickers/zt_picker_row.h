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
    row->addWidget(dropdown, 0, Qt::AlignVCenter);
    return dropdown;
}

} // namespace zt
