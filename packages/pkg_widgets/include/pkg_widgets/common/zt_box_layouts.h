#pragma once

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt {

// The row and the column of a widget whose children lie edge to edge: no margins, `spacing`
// between them (none by default). Most rows and columns of the program are these; a layout
// with margins of its own is still written out.
inline QVBoxLayout *tightColumn(QWidget *owner, int spacing = 0)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

inline QHBoxLayout *tightRow(QWidget *owner, int spacing = 0)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace zt
