/*
 * Lays out dialog frames as ordinary samples on one page, instead of opening them over a window.
 * Each sample is a dialog 300 wide that varies one thing: which parts it has, a fixed height, the
 * processing state, the footer's corners or text that looks like markup. Two helpers make the body
 * and footer anew on each call, since a widget can have only one parent. The finished page is
 * registered under a name and built only when its build function is called.
 */
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/theme/theme_qt.h"

namespace dialogs_page {

using namespace zt;

// The text may wrap, so a long one can fit the dialog's width. The flex stays 0 except in the
// fixed-height sample, which passes 1 so that the body takes up the spare height.
ZTDialogBody *textBody(const QString &text, int flex = 0)
{
    return new ZTDialogBody({.children = {new ZTText(text, {.softWrap = true})}, .flex = flex});
}

// The button does nothing when pressed; it is there for its looks. The radius is a parameter for
// the sample with square corners, which passes 0.
ZTDialogFooter *okFooter(double radius = 10)
{
    return new ZTDialogFooter({.children = {new ZTIconButton(
                                   {.onPressed = [] {},
                                    .icon = ZTControlIcons::check,
                                    .label = [] { return QStringLiteral("OK"); },
                                    .color = QColor(0xFF198754),
                                    .labelColor = ZTDialogLook::of(ThemeQt::current()).onFooter})},
                               .cornerRadius = radius});
}

QWidget *build(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(QStringLiteral("Dialog frame"), 3);
    page->addSample(
        QStringLiteral("header, body, footer"),
        new ZTDialog({.width = 300,
                      .header = new ZTDialogHeader([] { return QStringLiteral("Title"); }),
                      .body = textBody(QStringLiteral("The content of the dialog.")),
                      .footer = okFooter()}));
    // Without a footer, the only part that can fill the fixed height is the body, hence its flex
    // of 1.
    page->addSample(
        QStringLiteral("height 160: box 182, body fills"),
        new ZTDialog({.width = 300,
                      .height = 160,
                      .header = new ZTDialogHeader([] { return QStringLiteral("Fixed height"); }),
                      .body = textBody(QStringLiteral("A flexible body."), 1)}));
    // Has header, body and footer like the first sample, so the two can be compared to see what
    // the processing state changes.
    page->addSample(
        QStringLiteral("processing"),
        new ZTDialog({.width = 300,
                      .header = new ZTDialogHeader([] { return QStringLiteral("Busy"); }),
                      .body = textBody(QStringLiteral("Dimmed under the spinner.")),
                      .footer = okFooter(),
                      .processing = true}));
    page->addSample(QStringLiteral("square footer"),
                    new ZTDialog({.width = 300,
                                  .body = textBody(QStringLiteral("No header; radius 0.")),
                                  .footer = okFooter(0)}));
    // No header, body or footer: the frame has to cope with all three left out and show just its
    // box.
    page->addSample(QStringLiteral("empty box, height 60"),
                    new ZTDialog({.width = 300, .height = 60}));
    // Tags in both the title and the body have to appear as typed, which shows that neither is
    // read as rich text.
    page->addSample(
        QStringLiteral("title as plain text"),
        new ZTDialog({.width = 300,
                      .header = new ZTDialogHeader([] { return QStringLiteral("<b>x</b>"); }),
                      .body = textBody(QStringLiteral("<i>not markup</i>"))}));
    page->finish();
    return page;
}

const gallery::PageRegistration registration{{.name = QStringLiteral("dialogs"),
                                              .title = QStringLiteral("Dialog frame"),
                                              .build = &build,
                                              .size = {1200, 620}}};

} // namespace dialogs_page
