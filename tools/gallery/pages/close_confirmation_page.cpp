/*
 * Registers a gallery page that lays the yes/no dialog over the gallery's barrier, taking its
 * parameters from ZTCloseConfirmation::params() so that no dialog text is kept here; it has no
 * prepare step.
 */
#include "application/dialogs/zt_close_confirmation.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"

namespace close_confirmation_page {

QWidget *build(QWidget *parent)
{
    return zt::gallery::onBarrier(parent, new zt::ZTYesNoDialog(zt::ZTCloseConfirmation::params()));
}

const zt::gallery::PageRegistration registration{{.name = QStringLiteral("close-confirmation"),
                                                  .title = QStringLiteral("Close confirmation"),
                                                  .build = &build,
                                                  .size = {1024, 600}}};

} // namespace close_confirmation_page
