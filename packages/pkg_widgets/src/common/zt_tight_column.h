#pragma once

#include <QVBoxLayout>

namespace zt::detail {

// The layout of a wrapper control: its children one below the other, edge to edge.
inline QVBoxLayout *tightColumn(QWidget *owner)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace zt::detail
