/*
 * Lays out the basic button classes on one gallery page, in a section per class: filled, outlined,
 * icon and rotating icon. build adds the samples to a GalleryLayout in reading order and calls
 * finish after the last one. The samples share one empty press handler, and their labels come from
 * the text helper as callbacks. The registration at the end makes the page known under the name
 * "buttons".
 */
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"

using namespace zt;

namespace buttons_page {

// Keeps the pointer and decodes it anew at each call, so the argument must live as long as the
// button that holds the provider; the string literals used here do.
ZTTextProvider text(const char *s)
{
    return [s] { return QString::fromUtf8(s); };
}

QWidget *build(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    // Given to every button, the disabled ones too, so a disabled sample owes its look to the
    // disabled flag and not to a lacking handler.
    const auto nothing = [] {};

    page->addSection(QStringLiteral("Filled buttons"));
    page->addSample(QStringLiteral("icon and label"),
                    new ZTFilledButton(
                        {.onPressed = nothing, .icon = ZTControlIcons::add, .label = text("Add")}));
    page->addSample(QStringLiteral("label"),
                    new ZTFilledButton({.onPressed = nothing, .label = text("Save")}));
    page->addSample(QStringLiteral("icon"),
                    new ZTFilledButton({.onPressed = nothing, .icon = ZTControlIcons::refresh}));
    page->addSample(QStringLiteral("disabled"), new ZTFilledButton({.onPressed = nothing,
                                                                    .icon = ZTControlIcons::close,
                                                                    .label = text("Cancel"),
                                                                    .disabled = true}));
    // The colour is written as 0xAARRGGBB: FF is opaque, then red 0x19, green 0x87 and blue 0x54.
    page->addSample(QStringLiteral("accent colour"),
                    new ZTFilledButton({.onPressed = nothing,
                                        .icon = ZTControlIcons::check,
                                        .label = text("Approve"),
                                        .color = QColor(0xFF198754)}));
    // The label must appear with its angle brackets instead of as a bold x. toUpperCase is off
    // because capitals would no longer be the text as typed.
    page->addSample(QStringLiteral("markup shows as typed"),
                    new ZTFilledButton(
                        {.onPressed = nothing, .label = text("<b>x</b>"), .toUpperCase = false}));

    // Repeats the first four filled samples with the same icons and labels, so the two looks can
    // be compared one to one. A change to one of those samples belongs in both sections.
    page->addSection(QStringLiteral("Outlined buttons"));
    page->addSample(QStringLiteral("icon and label"),
                    new ZTOutlinedButton(
                        {.onPressed = nothing, .icon = ZTControlIcons::add, .label = text("Add")}));
    page->addSample(QStringLiteral("label"),
                    new ZTOutlinedButton({.onPressed = nothing, .label = text("Save")}));
    page->addSample(QStringLiteral("icon"),
                    new ZTOutlinedButton({.onPressed = nothing, .icon = ZTControlIcons::refresh}));
    page->addSample(QStringLiteral("disabled"), new ZTOutlinedButton({.onPressed = nothing,
                                                                      .icon = ZTControlIcons::close,
                                                                      .label = text("Cancel"),
                                                                      .disabled = true}));

    page->addSection(QStringLiteral("Icon buttons"));
    // With no label to read, the meaning of the icon is given by a tooltip.
    page->addSample(QStringLiteral("icon"), new ZTIconButton({.onPressed = nothing,
                                                              .icon = ZTAppIcons::settings,
                                                              .tooltip = text("Settings")}));
    page->addSample(
        QStringLiteral("icon and label"),
        new ZTIconButton(
            {.onPressed = nothing, .icon = ZTControlIcons::search, .label = text("Search")}));
    // Sets colour and size on the button itself; the other icon samples leave both unset.
    page->addSample(QStringLiteral("coloured, 18"), new ZTIconButton({.onPressed = nothing,
                                                                      .icon = ZTControlIcons::close,
                                                                      .color = QColor(0xFFDC3545),
                                                                      .iconSize = 18}));
    page->addSample(QStringLiteral("disabled"), new ZTIconButton({.onPressed = nothing,
                                                                  .icon = ZTControlIcons::search,
                                                                  .label = text("Search"),
                                                                  .disabled = true}));

    // Shows the button at rest and disabled; no sample here is turning.
    page->addSection(QStringLiteral("Rotating icon buttons"));
    page->addSample(
        QStringLiteral("at rest"),
        new ZTRotatingIconButton({.onPressed = nothing, .icon = ZTControlIcons::refresh}));
    page->addSample(QStringLiteral("disabled"),
                    new ZTRotatingIconButton(
                        {.onPressed = nothing, .icon = ZTControlIcons::refresh, .disabled = true}));

    page->finish();
    return page;
}

// Designated initialisers must follow the order in which the members are declared, so a new one
// cannot be put just anywhere.
const gallery::PageRegistration registration{{.name = QStringLiteral("buttons"),
                                              .title = QStringLiteral("Buttons"),
                                              .build = &build,
                                              .size = {1024, 768}}};

} // namespace buttons_page
