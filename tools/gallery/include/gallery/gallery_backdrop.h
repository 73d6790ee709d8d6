#pragma once

#include <QWidget>

namespace zt::gallery {

// A dialog shown as it opens over its window: centred on the modal barrier's dark layer, a
// child of parent.
QWidget *onBarrier(QWidget *parent, QWidget *dialog);

// Makes the program's log buffer, as start-up does, so that a page's records from then on are
// kept for "Program log".
void keepProgramLog();

// Once `window` shows: opens the card of its footer logo and over it "Program log", as a
// user's two clicks do.
void openProgramLog(QWidget *window);

} // namespace zt::gallery
