#pragma once

#include "pkg_widgets/icons/zt_icons.h"

class QWidget;

namespace zt {

// Every icon of the table as a tester or the gallery looks them over.
namespace ZTIconWall {

inline constexpr double kIconSize = 24;
inline constexpr int kSpacing = 5;

// One icon: drawn in that size under the help cursor, its tooltip "ZTIcons.<name>".
QWidget *tile(ZTIcons icon, double size = kIconSize, QWidget *parent = nullptr);
// Every icon's tile in the table's order, flowing in rows of that width, kSpacing apart.
QWidget *make(int width, double size = kIconSize, QWidget *parent = nullptr);

} // namespace ZTIconWall

} // namespace zt
