#pragma once

#include <QStringList>

namespace zt::ProgramLook {

// What the program and the gallery set up before their first window, so that both draw alike on
// every platform and machine: the Fusion style, and Roboto, which travels inside the program, as
// the application font at 14 pixels instead of whatever the platform offers (the monospace face
// that travels with it is registered where it is first used: ZTMonospaceFont::family()). Needs
// the application object; gives the font files that did not load.
QStringList install();

} // namespace zt::ProgramLook
