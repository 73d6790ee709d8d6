#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "pkg_widgets/dialog/zt_picker_dialogs.h"

namespace date_picker_page {

using namespace zt;

QWidget *build(QWidget *parent)
{
    // A fixed day, so that every picture shows the same month.
    return gallery::onBarrier(parent, new ZTDatePickerDialog({.initial = QDate(2026, 5, 15)}));
}

const gallery::PageRegistration registration{{.name = QStringLiteral("date-picker"),
                                              .title = QStringLiteral("Date picker"),
                                              .build = &build,
                                              .size = {800, 600}}};

} // namespace date_picker_page
