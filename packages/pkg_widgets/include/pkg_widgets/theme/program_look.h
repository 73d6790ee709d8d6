#pragma once

#include <QStringList>

namespace zt::ProgramLook {

// What the program and the gallery set up before their first window, so that both draw alike on
// every platform and machine: the Fusion style, and the fonts that travel inside the program
// (Roboto as the application font at 14 pixels, and the monospace font) instead of whatever the
// platform offers. Needs the application object; gives the font files that did not load.
QStringList install();

} // namespace zt::ProgramLook
