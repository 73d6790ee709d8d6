/*
 * Builds a fixed-width widget that lays out one tile per icon in a flow, each an icon wrapped in a
 * tooltip with its name.
 */
#include "widgets/common/zt_icon_wall.h"

#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_icon.h"

namespace zt::ZTIconWall {

QWidget *tile(ZTIcons icon, double size, QWidget *parent)
{
    return new ZTTooltip(fixedText(ZTIconTable::toString(icon)),
                         new ZTIcon(icon, std::nullopt, size), parent);
}

QWidget *make(int width, double size, QWidget *parent)
{
    auto *wall = new QWidget(parent);
    wall->setObjectName(QStringLiteral("icon-wall"));
    wall->setFixedWidth(width);
    auto *flow = new ZTFlowLayout(wall, kSpacing);
    // Counts through the enum by value, which relies on the icons being numbered from 0 without
    // gaps.
    for (int i = 0; i < ZTIconTable::count(); ++i)
        flow->addWidget(tile(static_cast<ZTIcons>(i), size));
    return wall;
}

} // namespace zt::ZTIconWall
