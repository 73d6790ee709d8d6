/*
 * Builds two pages of sample dropdowns: one with five menu modes and the closed faces, the other
 * with two lists of 1,000 options. Both builders add their samples to a gallery layout, collect
 * the dropdowns whose menus are to be seen, finish the layout and then pass the collection on to
 * be opened. The menus open by themselves in screenshot mode alone; otherwise they wait for a
 * click. The options' callbacks are empty or left out, so a choice changes nothing else on the
 * page.
 */
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"

#include <QTimer>

#include <QVBoxLayout>
#include <utility>

using namespace zt;

namespace dropdown_page {

// The provider keeps the pointer, not a copy of the characters, and converts them from UTF-8 at
// each call. The argument therefore has to outlive the provider, as the string literals used here
// do.
ZTTextProvider text(const char *s)
{
    return [s] { return QString::fromUtf8(s); };
}

// A sample with room below it for its open menu.
QWidget *withRoom(ZTDropdown *dropdown, int height)
{
    // The fixed height reserves the space under the button, so that the next sample is not laid
    // out where the menu opens. The caller picks the height to suit its menu: 180 for the short
    // ones, 420 for the long lists.
    auto *box = new QWidget;
    box->setFixedSize(220, height);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // Aligned to the top left, the dropdown keeps its own size and leaves the reserved room below
    // it.
    column->addWidget(dropdown, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addStretch();
    return box;
}

// The current choice as the face, as the selectors of the client show it.
ZTDropdownSelectedItem *face(const char *label)
{
    // Makes a new widget at each call, since a widget can have one parent and so cannot serve two
    // dropdowns. Its text is fixed and does not follow the option that is chosen.
    return new ZTDropdownSelectedItem({.label = text(label)});
}

// The picture shows the menus: open them once the page is laid out.
void openInScreenshots(QWidget *page, const QList<ZTDropdown *> &open)
{
    if (!ZTAnimations::screenshotMode())
        return;
    // A timer of 0 ms fires once control is back in the event loop, after the builder has
    // returned. The list is captured by value because the caller's own is gone by then, and the
    // page as context object drops the call if the page is destroyed first.
    QTimer::singleShot(0, page, [open] {
        for (ZTDropdown *dropdown : open)
            dropdown->openMenu();
    });
}

// Adds one sample for each of five modes and returns the dropdowns in that order for build() to
// open. It leaves finish() to build(), which still has a section to add.
QList<ZTDropdown *> modes(gallery::GalleryLayout *page)
{
    const auto none = [](const QVariant &) {};
    QList<ZTDropdown *> open;
    // Adds the sample and notes it for opening in one step, so that no mode is shown with its menu
    // left closed. It captures by reference, which holds because it is used within this function
    // alone.
    const auto add = [&](const char *caption, ZTDropdown *dropdown) {
        page->addSample(QString::fromUtf8(caption), withRoom(dropdown, 180));
        open.append(dropdown);
    };
    page->addSection(QStringLiteral("Modes, menu open (the last entry of each is disabled)"), 3);
    add("label",
        new ZTDropdown({.options = {{.value = 10, .label = text("10 per page"), .onSelect = none},
                                    {.value = 25, .label = text("25 per page"), .onSelect = none},
                                    {.value = 100,
                                     .label = text("100 per page"),
                                     .onSelect = none,
                                     .disabled = true}},
                        .mode = ZTDropdownMode::label,
                        .child = face("25 per page")}));
    // In this mode the value is the tick: Editors and Administrators are ticked, Readers is not.
    // The last one shows a tick that is also disabled. There is no child here, so the face is the
    // icon.
    add("checkbox",
        new ZTDropdown({.options = {{.value = true, .label = text("Editors"), .onSelect = none},
                                    {.value = false, .label = text("Readers"), .onSelect = none},
                                    {.value = true,
                                     .label = text("Administrators"),
                                     .onSelect = none,
                                     .disabled = true}},
                        .mode = ZTDropdownMode::checkbox,
                        .icon = ZTAppIcons::userGroup}));
    // The third option leaves out its icon on purpose, to show what the mode puts in its place.
    add("icon (no icon: close)",
        new ZTDropdown({.options = {{.value = 0,
                                     .label = text("List"),
                                     .onSelect = none,
                                     .icon = ZTControlIcons::viewList},
                                    {.value = 1,
                                     .label = text("Tiles"),
                                     .onSelect = none,
                                     .icon = ZTControlIcons::viewTile},
                                    {.value = 2, .label = text("No icon"), .onSelect = none},
                                    {.value = 3,
                                     .label = text("Table"),
                                     .onSelect = none,
                                     .icon = ZTControlIcons::viewTable,
                                     .disabled = true}},
                        .mode = ZTDropdownMode::icon,
                        .child = face("Tiles")}));
    // The values are colours as six hex digits in a string, without a leading "#".
    add("color",
        new ZTDropdown(
            {.options =
                 {{.value = QStringLiteral("DC3545"), .label = text("Red"), .onSelect = none},
                  {.value = QStringLiteral("198754"), .label = text("Green"), .onSelect = none},
                  {.value = QStringLiteral("2196F3"),
                   .label = text("Blue"),
                   .onSelect = none,
                   .disabled = true}},
             .mode = ZTDropdownMode::color,
             .icon = ZTLayoutIcons::formatColorForeground}));
    // The content is a function that makes the widget, so nothing is built until the dropdown asks
    // for it. The second option has neither content nor label and shows how the mode copes with an
    // empty entry.
    add("widget",
        new ZTDropdown({.options = {{.value = 1,
                                     .onSelect = none,
                                     .content =
                                         [] {
                                             // The tags are there to show that the label prints
                                             // them as typed instead of reading them as markup.
                                             return new ZTLabel(text("<b>markup</b> as typed"),
                                                                ViewType::form);
                                         }},
                                    {.value = 2, .onSelect = none},
                                    {.value = 3,
                                     .onSelect = none,
                                     .content =
                                         [] {
                                             // A control with a press handler of its own inside a
                                             // disabled option.
                                             return new ZTOutlinedButton(
                                                 {.onPressed = [] {}, .label = text("A button")});
                                         },
                                     .disabled = true}},
                        .mode = ZTDropdownMode::widget,
                        .icon = ZTControlIcons::more}));

    return open;
}

QWidget *build(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    const QList<ZTDropdown *> open = modes(page);

    // One list serves three of the faces below; each dropdown gets its own copy. These dropdowns
    // are not added to the open list, so their menus stay closed in the pictures.
    const QList<ZTDropdownOption> options = {{.value = 1, .label = text("One")}};
    page->addSection(QStringLiteral("Faces"), 3);
    page->addSample(QStringLiteral("icon face, tooltip"),
                    new ZTDropdown({.options = options, .tooltip = text("Choose one")}));
    // Empty parameters: without options there is no menu to open.
    page->addSample(QStringLiteral("no options: grey, inert"), new ZTDropdown({}));
    // Here the dropdown itself is disabled, not one of its options as in the modes above.
    page->addSample(
        QStringLiteral("disabled: dimmed, inert"),
        new ZTDropdown({.options = options, .child = face("25 per page"), .disabled = true}));
    page->addSample(
        QStringLiteral("selected item, max width 120"),
        new ZTDropdown({.options = options,
                        .child = new ZTDropdownSelectedItem(
                            {.label = text("A name that is too long to fit"), .maxWidth = 120})}));
    // Comes after the last sample and before the menus are scheduled to open.
    page->finish();

    openInScreenshots(page, open);
    return page;
}

// Long lists open as one scrolling list; a page of their own, so that their menus fit below
// their buttons on the screen.
QWidget *buildLong(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    const auto none = [](const QVariant &) {};
    QList<ZTDropdown *> open;
    page->addSection(QStringLiteral("Long lists (1,000 options): one scrolling list"), 3);
    // Makes the options 1 to 1,000 for one mode. As ticks, i % 3 == 1 gives 1, 4, 7 and so on up
    // to 1,000, which is 334 ticked entries; in the other mode the value is the number itself.
    // Option 3 is disabled in both, near enough to the top to be seen without scrolling. The label
    // captures i by value, because it is called after the loop has ended.
    const auto numbered = [&](ZTDropdownMode mode) {
        QList<ZTDropdownOption> options;
        for (int i = 1; i <= 1000; ++i)
            options.append(
                {.value = mode == ZTDropdownMode::checkbox ? QVariant(i % 3 == 1) : QVariant(i),
                 .label = [i] { return QStringLiteral("Filiaal %1").arg(i); },
                 .onSelect = none,
                 .disabled = i == 3});
        return options;
    };
    for (const auto &[caption, mode] : {std::pair{"label", ZTDropdownMode::label},
                                        std::pair{"checkbox", ZTDropdownMode::checkbox}}) {
        // The label list gets a face with its first entry; the checkbox list gets a null child and
        // so shows its icon.
        auto *dropdown =
            new ZTDropdown({.options = numbered(mode),
                            .mode = mode,
                            .icon = ZTAppIcons::userGroup,
                            .child = mode == ZTDropdownMode::label ? face("Filiaal 1") : nullptr});
        page->addSample(QString::fromUtf8(caption), withRoom(dropdown, 420));
        open.append(dropdown);
    }
    page->finish();
    openInScreenshots(page, open);
    return page;
}

const gallery::PageRegistration registration{{.name = QStringLiteral("dropdown"),
                                              .title = QStringLiteral("Dropdown"),
                                              .build = &build,
                                              .size = {800, 720}}};
// A registration with a name and a build function of its own, so this page is pictured apart from
// the modes.
const gallery::PageRegistration longRegistration{{.name = QStringLiteral("dropdown-long"),
                                                  .title = QStringLiteral("Dropdown, long lists"),
                                                  .build = &buildLong,
                                                  .size = {800, 560}}};

} // namespace dropdown_page
