// The about card as the footer's logo opens it, over its window's barrier. The version text is
// the build's: scripts/screenshots.sh configures fixed stamps for it.
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "widgets/footer/zt_about.h"

namespace about_page {

using namespace zt;

QWidget *buildAbout(QWidget *parent)
{
    return gallery::onBarrier(parent, new ZTAboutDialog);
}

const gallery::PageRegistration aboutRegistration{{.name = QStringLiteral("about"),
                                                   .title = QStringLiteral("About"),
                                                   .build = &buildAbout,
                                                   .size = {1024, 768}}};

} // namespace about_page
