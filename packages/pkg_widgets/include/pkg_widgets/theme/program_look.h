#pragma once

#include <QStringList>

namespace zt::ProgramLook {

// Which of Roboto's faces install() registers: all four, or only the regular and italic faces
// that the sign-in page's first picture draws with (every face registered before the first
// window is a fontconfig query of its file on the way to the first paint).
enum class Faces { all, firstPicture };

// What the program and the gallery set up before their first window, so that both draw alike on
// every platform and machine: the Fusion style (with the theme's tooltip box), and Roboto, which
// travels inside the program, as the application font at 14 pixels instead of whatever the platform
// offers (the monospace face that travels with it is registered where it is first used:
// ZTMonospaceFont::family()). Needs the application object; gives the font files that did not load.
QStringList install(Faces faces = Faces::all);

// Registers the faces that install(Faces::firstPicture) left out (medium and bold), once;
// nothing when it left none. Gives the font files that did not load.
QStringList installPendingFaces();

} // namespace zt::ProgramLook
