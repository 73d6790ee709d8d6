// The desktop's fixed background of coloured blocks, as it fills the body behind the tabs.
#include "gallery/gallery_page.h"

#include "widgets/desktop/zt_desktop_background.h"

namespace desktop_background_page {

const zt::gallery::PageRegistration backgroundPatternPage{
    {.name = QStringLiteral("background-pattern"),
     .title = QStringLiteral("The desktop's fixed background"),
     .build =
         [](QWidget *parent) {
             return static_cast<QWidget *>(new zt::ZTDesktopBackground(parent));
         },
     .size = {800, 500}}};

} // namespace desktop_background_page
