/*
 * Shows the whole icon table as labelled tiles on one gallery page, registered as "icons" during
 * static initialization.
 */
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "pkg_widgets/icons/zt_icons.h"
#include "widgets/common/zt_icon_wall.h"

namespace icons_page {

using namespace zt;

QWidget *build(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(QStringLiteral("Every named icon (%1)").arg(ZTIconTable::count()), 8);
    // Each index is cast straight to an enumerator, so the icons must run without gaps from 0 to
    // count() - 1.
    for (int i = 0; i < ZTIconTable::count(); ++i) {
        const auto icon = static_cast<ZTIcons>(i);
        page->addSample(ZTIconTable::name(icon), ZTIconWall::tile(icon));
    }
    page->finish();
    return page;
}

const gallery::PageRegistration registration{{.name = QStringLiteral("icons"),
                                              .title = QStringLiteral("Icons"),
                                              .build = &build,
                                              .size = {1400, 1900}}};

} // namespace icons_page
