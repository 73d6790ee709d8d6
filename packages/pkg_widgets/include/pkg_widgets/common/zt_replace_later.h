#pragma once

#include <QLayout>
#include <QWidget>

namespace zt {

// Puts fresh in old's place in the layout and ends old once the event loop is back: the press
// or tap that asked for the change may still be running in old.
inline void replaceLater(QLayout &layout, QWidget *old, QWidget *fresh)
{
    delete layout.replaceWidget(old, fresh);
    old->hide();
    old->deleteLater();
}

} // namespace zt
