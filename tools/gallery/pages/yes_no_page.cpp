/*
 * Adds a sample yes/no question to the gallery. A namespace-scope object registers the page during
 * static initialisation, and main later calls its builder, which hands the dialog to onBarrier, so
 * the question is a child widget on a painted barrier rather than a modal opened over a page.
 */
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"

namespace yes_no_page {

using namespace zt;

QWidget *build(QWidget *parent)
{
    // The dialog is made without a parent; the backdrop's layout gives it one, and with it an
    // owner.
    return gallery::onBarrier(
        parent,
        new ZTYesNoDialog({
            .title = [] { return QStringLiteral("Delete files"); },
            .question =
                [] { return QStringLiteral("Delete the 3 selected files from 'Spring 2026'"); },
            .details =
                [] {
                    return QStringLiteral(
                        "The files are removed from every folder and campaign "
                        "week that shows them. Their history stays on the server.");
                },
            .warning = [] { return QStringLiteral("This cannot be undone."); },
            .icon = ZTFileIcons::trash,
            .iconColor = QColor(0xFFDC3545),
            .exportData = QStringLiteral("id;name\n1;a.pdf\n2;b.pdf\n3;c.pdf"),
            .width = 640,
        }));
}

// The name is the key for --page, and the size applies when --size is absent or unreadable.
const gallery::PageRegistration registration{{.name = QStringLiteral("yes-no"),
                                              .title = QStringLiteral("Yes/no question"),
                                              .build = &build,
                                              .size = {1024, 600}}};

} // namespace yes_no_page
