// The form's number inputs and list input, the floating and circular action buttons, the
// expandable button, the expansion panels and the small layout controls.
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"

#include "pkg_widgets/fab/zt_expandable_fab.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/inputs/zt_locale_text.h"
#include "widgets/inputs/zt_numeric_inputs.h"
#include "widgets/inputs/zt_type_ahead_input.h"
#include "widgets/layout/zt_layout_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace zt;

namespace form_controls_page {

// Returns the pointer it was given, so a control can be built, sized and passed to addSample in
// one expression. The result is typed as plain QWidget, so a builder that needs the concrete type
// afterwards keeps its own pointer, as buildTypeAhead does.
QWidget *fixedWidth(QWidget *w, int width)
{
    w->setFixedWidth(width);
    return w;
}

// Converts the UTF-8 text once and captures the QString by value, so the provider does not depend
// on the caller's buffer and gives the same text on every call.
ZTTextProvider fixed(const char *text)
{
    return [t = QString::fromUtf8(text)] { return t; };
}

// Samples join the section added last, so the order of calls is the order of the page. As in the
// other builders, finish comes after the last sample; put new samples above it.
QWidget *buildTypedNumbers(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(QStringLiteral("Whole and decimal inputs"), 4);
    // The one number input on this page with a hint and no starting text, so it is the place to
    // check how an empty field looks.
    page->addSample(QStringLiteral("whole 1 to 100, empty"),
                    fixedWidth(new ZTIntegerInput({.label = fixed("Copies"),
                                                   .hint = fixed("Number"),
                                                   .withBorder = true,
                                                   .minimum = 1,
                                                   .maximum = 100}),
                               215));
    // The starting text lies outside the range on purpose: 500 against a maximum of 100. The field
    // is thus given a bad value from outside instead of through typing.
    page->addSample(QStringLiteral("whole 1 to 100, 500"),
                    fixedWidth(new ZTIntegerInput({.text = QStringLiteral("500"),
                                                   .label = fixed("Copies"),
                                                   .withBorder = true,
                                                   .minimum = 1,
                                                   .maximum = 100}),
                               215));
    // A lone minus sign begins every negative number from -90 to -1 but is not a number itself, so
    // this covers text that cannot be parsed yet may still become valid.
    page->addSample(QStringLiteral("whole -90 to 90, \"-\""),
                    fixedWidth(new ZTIntegerInput({.text = QStringLiteral("-"),
                                                   .label = fixed("Rotation"),
                                                   .withBorder = true,
                                                   .minimum = -90,
                                                   .maximum = 90}),
                               215));
    // The decimal counterpart of the 500 sample: 7.5 is above the maximum of 5.0.
    page->addSample(QStringLiteral("decimal 0.1 to 5.0, 7.5"),
                    fixedWidth(new ZTFloatInput({.text = QStringLiteral("7.5"),
                                                 .label = fixed("Bleed"),
                                                 .withBorder = true,
                                                 .minimum = 0.1,
                                                 .maximum = 5.0}),
                               215));
    page->addSection(QStringLiteral("Spin mode"), 4);
    // Only the minimum is set, and the starting text equals it, so the field begins at its lower
    // edge: one step down from 5 would leave the range.
    page->addSample(
        QStringLiteral("whole 5, no maximum (5..133)"),
        fixedWidth(
            new ZTIntegerInput({.text = QStringLiteral("5"), .withSteppers = true, .minimum = 5}),
            160));
    // The 2 is the starting text, not a bound. Only the maximum of 10 is passed; the minimum keeps
    // the default of the parameters.
    page->addSample(
        QStringLiteral("decimal from 2"),
        fixedWidth(
            new ZTFloatInput({.text = QStringLiteral("2"), .withSteppers = true, .maximum = 10}),
            160));
    page->addSample(QStringLiteral("whole, disabled"),
                    fixedWidth(new ZTIntegerInput({.text = QStringLiteral("12"),
                                                   .withSteppers = true,
                                                   .disabled = true,
                                                   .maximum = 20}),
                               160));
    page->addSection(QStringLiteral("List of decimals"), 1);
    // The values are unsorted and hold 2 twice, a zero and a fraction. A change that sorts the
    // list, drops duplicates or takes zero for empty shows up at once against the caption.
    page->addSample(
        QStringLiteral("cutting lines [2, 1, 2, 0, 12.5]"),
        fixedWidth(new ZTFloatArrayInput({.maximum = 1000, .values = {2, 1, 2, 0, 12.5}}), 420));
    page->finish();
    return page;
}

// The buttons get empty callbacks, so pressing one on this page has no effect of its own. The edit
// and folder buttons get a selection count instead of a callback.
QWidget *buildFabs(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(QStringLiteral("Floating action buttons"), 5);
    page->addSample(QStringLiteral("add"), new ZTAddFab([] {}));
    page->addSample(QStringLiteral("edit, 1 selected"), new ZTEditFab({.count = 1}));
    // Differs from the sample before it in two ways, the count of 3 and multipleSelect, which the
    // single selection leaves at its default.
    page->addSample(QStringLiteral("edit, 3 of many"),
                    new ZTEditFab({.count = 3, .multipleSelect = true}));
    page->addSample(QStringLiteral("folder, 2 selected"), new ZTFolderFab({.count = 2}));
    page->addSample(QStringLiteral("inline add"), new ZTInlineFab([] {}));
    // With a count of 0 the caption expects no button, so a cell with nothing but its caption is
    // the intended result here.
    page->addSample(QStringLiteral("edit, none selected (hidden)"), new ZTEditFab({.count = 0}));
    page->addSection(QStringLiteral("Circular buttons"), 3);
    page->addSample(QStringLiteral("add"), new ZTCircularAddButton([] {}, fixed("Add a field")));
    page->addSample(QStringLiteral("remove"),
                    new ZTCircularRemoveButton([] {}, fixed("Remove the field")));
    // The tooltip provider is still passed but returns a null QString, so this covers an empty
    // tooltip text, not an absent provider.
    page->addSample(QStringLiteral("transform, no tooltip"),
                    new ZTCircularTransformButton([] {}, [] { return QString(); }));
    page->finish();
    return page;
}

// Gives every sample the same 300 by 260 space, open or closed, and opens it on request. Opening
// goes through toggle, which flips the state, so it must run once on a button that is still
// closed.
QWidget *area(ZTExpandableFab *fab, bool open)
{
    fab->setFixedSize(300, 260);
    if (open) {
        // A zero delay runs the callback when control is back in the event loop, after the page
        // builder has returned. Passing fab as the context drops the call if the button is
        // destroyed first, so the captured pointer is not used after that.
        QTimer::singleShot(0, fab, [fab] {
            fab->toggle();
            // Called in the same callback as toggle, so no turn of the event loop lies between the
            // start of the opening and its end, and the sample does not depend on when the page is
            // looked at.
            fab->finishAnimation();
        });
    }
    return fab;
}

// The colour is written as 0xAARRGGBB, and fromRgba keeps the alpha byte: 0xFF2196F3 is opaque
// with red 33, green 150 and blue 243. Written as 0x2196F3 it would have alpha 0 and be fully
// transparent. Each call makes a new button, since a widget can sit in one place only.
ZTExpandableFabActionButton *action(ZTIcons icon, QRgb color)
{
    return new ZTExpandableFabActionButton(
        {.onPressed = [] {}, .icon = icon, .color = QColor::fromRgba(color)});
}

// The children are a list of rows, each a list of buttons, hence the double braces even around a
// single button. One row of three is {{a, b, c}}; rows of three and two are {{a, b, c}, {d, e}}.
QWidget *buildExpandableFab(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(QStringLiteral("Expandable action button"), 3);
    // No mode is passed, so this sample relies on the default being the vertical one its caption
    // names.
    page->addSample(
        QStringLiteral("vertical, open, first turned"),
        area(new ZTExpandableFab({.children = {{action(ZTControlIcons::edit, 0xFF2196F3),
                                                action(ZTFileIcons::copy, 0xFF198754),
                                                action(ZTFileIcons::folder, 0xFFFFC107)}},
                                  .icon = ZTControlIcons::add,
                                  .color = QColor::fromRgba(0xFF6A1B9A),
                                  .rotateFirst = true}),
             true));
    page->addSample(
        QStringLiteral("horizontal rows of 3 and 2, open"),
        area(new ZTExpandableFab({.children = {{action(ZTControlIcons::edit, 0xFF2196F3),
                                                action(ZTFileIcons::copy, 0xFF2196F3),
                                                action(ZTFileIcons::folder, 0xFF2196F3)},
                                               {action(ZTControlIcons::add, 0xFF198754),
                                                action(ZTControlIcons::close, 0xFFDC3545)}},
                                  .color = QColor::fromRgba(0xFF00796B),
                                  .mode = ZTExpandableFabMode::horizontal}),
             true));
    // An expandable button can itself be a child, next to plain action buttons. Only the outer one
    // goes through area, so only that one gets the fixed size and the toggle; the inner one is
    // left as constructed.
    page->addSample(
        QStringLiteral("circular, nested first, open"),
        area(new ZTExpandableFab(
                 {.children = {{new ZTExpandableFab(
                                    {.children = {{action(ZTControlIcons::edit, 0xFF2196F3)}},
                                     .icon = ZTLayoutIcons::transform,
                                     .color = QColor::fromRgba(0xFFEF6C00),
                                     .mode = ZTExpandableFabMode::horizontal}),
                                action(ZTFileIcons::copy, 0xFF198754),
                                action(ZTFileIcons::folder, 0xFFFFC107)}},
                  .color = QColor::fromRgba(0xFF6A1B9A),
                  .mode = ZTExpandableFabMode::circular}),
             true));
    // Passing false means no timer is started, so this shows the state the constructor leaves.
    page->addSample(
        QStringLiteral("closed"),
        area(new ZTExpandableFab({.children = {{action(ZTControlIcons::edit, 0xFF2196F3)}},
                                  .color = QColor::fromRgba(0xFF6A1B9A)}),
             false));
    page->addSample(
        QStringLiteral("disabled"),
        area(new ZTExpandableFab(
                 {.children = {{action(ZTControlIcons::edit, 0xFF2196F3)}}, .disabled = true}),
             false));
    page->finish();
    return page;
}

QWidget *buildExpansionPanels(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(QStringLiteral("Expansion panels: the second and third open"), 1);
    // Flags and names are paired by index: false, true, true, false opens Size and Colour. A fifth
    // name needs a fifth flag, because at(i) requires a valid index.
    auto flags = std::make_shared<QList<bool>>(QList<bool>{false, true, true, false});
    auto *list = new ZTExpansionPanelList({.headerMinHeight = 24});
    const QStringList names{QStringLiteral("Position"), QStringLiteral("Size"),
                            QStringLiteral("Colour"), QStringLiteral("Text")};
    QList<ZTExpansionPanel> panels;
    for (int i = 0; i < names.size(); ++i) {
        auto *body = new QLabel(QStringLiteral("The %1 properties of the element.").arg(names[i]));
        // The left margin of 16 equals the one on the header label, so the body text lines up
        // under its title.
        body->setContentsMargins(16, 8, 16, 12);
        // The builder captures the name by value because it can be called after this function has
        // returned, when the names list is gone. It makes a new label on each call and ignores its
        // bool, so the header text is the same whatever is passed.
        panels.append({.headerBuilder =
                           [name = names[i]](bool) {
                               auto *l = new QLabel(name);
                               l->setContentsMargins(16, 0, 0, 0);
                               return l;
                           },
                       .body = body,
                       .expanded = flags->at(i)});
    }
    // The panels are handed over together once the loop has filled the list; changing the local
    // list after this line is not a way to update the widget.
    list->setPanels(panels);
    list->setFixedWidth(420);
    page->addSample(QStringLiteral("header minimum 24"), list);
    page->finish();
    return page;
}

QWidget *buildLayoutControls(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(QStringLiteral("Turned and mirrored icons"), 5);
    // The turn of 0 is the reference for the other three. The number is formatted without trailing
    // zeros, so 90.0 gives the caption "arrow turned 90".
    for (double degrees : {0.0, 90.0, 180.0, 270.0})
        page->addSample(QStringLiteral("arrow turned %1").arg(degrees),
                        new ZTRotated({.icon = ZTControlIcons::arrowRight}, degrees));
    // A mirrored right arrow points left, as the one turned by 180 does. The two differ only where
    // the icon is not the same above and below its middle line.
    page->addSample(QStringLiteral("arrow mirrored"),
                    new ZTFlippedHorizontal({.icon = ZTControlIcons::arrowRight}));
    page->addSection(QStringLiteral("Cards, split view, debug box"), 3);
    auto *card = new ZTCard({.child = new QLabel(QStringLiteral("A card"))});
    card->setFixedSize(200, 80);
    page->addSample(QStringLiteral("card"), card);
    // Has the same fixed size as the plain card, so a difference between the two comes from the
    // selected state and the text, not from the layout.
    auto *selected =
        new ZTCard({.child = new QLabel(QStringLiteral("A selected card")), .selected = true});
    selected->setFixedSize(200, 80);
    page->addSample(QStringLiteral("selected card"), selected);
    page->addSample(QStringLiteral("debug container"),
                    new ZTDebugContainer(QStringLiteral("7c1e93")));
    // Weights belong to the children by position, so both lists need the same length and order. Of
    // the fixed width of 420, 0.3 is 126 for the folders and 0.7 is 294 for the files, before any
    // room a divider takes.
    auto *split = new ZTSplitView(
        {.children = {new QLabel(QStringLiteral("folders")), new QLabel(QStringLiteral("files"))},
         .weights = {0.3, 0.7}});
    split->setFixedSize(420, 120);
    page->addSample(QStringLiteral("split view 30 / 70"), split);
    // The builder returns a new label for the hover state it is given, so the label itself cannot
    // carry anything over from one state to the other.
    page->addSample(QStringLiteral("hover builder"), new ZTHoverHandleBuilder([](bool hovering) {
                        return new QLabel(hovering ? QStringLiteral("under the pointer")
                                                   : QStringLiteral("point at me"));
                    }));
    page->finish();
    return page;
}

// The inputs take their translations as JSON text keyed by locale, while the labels take an object
// already parsed from such text.
QWidget *buildLocaleText(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    const QString value = QStringLiteral(R"({"nl_NL":"Zomeractie","en_US":"Summer offer"})");
    page->addSection(QStringLiteral("Locale text input"), 2);
    page->addSample(QStringLiteral("one line"),
                    fixedWidth(new ZTLocaleTextInput({.value = value, .withBorder = true}), 320));
    // In this raw string \n stays a backslash and an n, which is the JSON escape for a line break.
    // In an ordinary literal it would be a real line break inside a JSON string, which is not
    // valid JSON. The text has two lines and no Dutch entry.
    page->addSample(
        QStringLiteral("text area, five lines"),
        fixedWidth(new ZTLocaleTextInput(
                       {.value = QStringLiteral(
                            R"({"en_US":"Printed on recycled paper.\nDeliver before Friday."})"),
                        .withBorder = true,
                        .maxLines = 5}),
                   320));
    page->addSection(QStringLiteral("Locale label"), 2);
    // The keys stand in the opposite order to the value used for the one-line input above, so this
    // shows what the label does with the order of the object.
    page->addSample(
        QStringLiteral("form view, English before Dutch"),
        fixedWidth(new ZTLocaleLabel(JsonObjectV2::fromJsonString(
                                         u"{\"en_US\":\"Summer offer\",\"nl_NL\":\"Zomeractie\"}"),
                                     ViewType::form),
                   460));
    // The Dutch entry is present but holds only "--", which is a different case from a missing
    // key. Unlike the form views, this label gets no fixed width.
    page->addSample(QStringLiteral("tile view, Dutch \"--\""),
                    new ZTLocaleLabel(JsonObjectV2::fromJsonString(
                                          u"{\"nl_NL\":\"--\",\"en_US\":\"Summer offer\"}"),
                                      ViewType::tile));
    // The object holds a single key, de_DE, so neither of the two locales used in the other
    // samples is there to be found.
    page->addSample(
        QStringLiteral("form view, an unknown key"),
        fixedWidth(new ZTLocaleLabel(JsonObjectV2::fromJsonString(u"{\"de_DE\":\"Sommerangebot\"}"),
                                     ViewType::form),
                   460));
    page->finish();
    return page;
}

// Suggests the names that begin with the text, ignoring case and keeping list order: "art" gives
// articleNumber, artwork and articleGroup, "zz" gives an empty list, and empty text matches all
// five. The text is taken by value, so the coroutine holds its own copy and does not depend on the
// caller's string.
QCoro::Task<QStringList> definitionNames(QString text)
{
    // Built on the first call and shared by later ones; being const, it cannot be changed by a
    // call.
    static const QStringList names{QStringLiteral("articleNumber"), QStringLiteral("artwork"),
                                   QStringLiteral("articleGroup"), QStringLiteral("brand"),
                                   QStringLiteral("campaign")};
    QStringList out;
    for (const QString &name : names) {
        if (name.startsWith(text, Qt::CaseInsensitive))
            out << name;
    }
    co_return out;
}

QWidget *buildTypeAhead(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(QStringLiteral("Plain text input"), 1);
    // Suggestions are passed here too, yet the caption expects a plain input: the case is a field
    // with several lines. The \n here are real line breaks, so the text fills three of the five
    // lines.
    page->addSample(
        QStringLiteral("JSON text, five lines: plain"),
        fixedWidth(new ZTTextInputWithTypeAhead({.text = QStringLiteral("{\n  \"a\": 1\n}"),
                                                 .label = fixed("JSON"),
                                                 .withBorder = true,
                                                 .maxLines = 5,
                                                 .suggestions = &definitionNames}),
                   320));
    page->addSection(QStringLiteral("Type-ahead text input"), 2);
    // Kept as a typed pointer because the timer below types into it. The debounce of 0 asks for no
    // waiting time between the typing and the lookup.
    auto *field = new ZTTextInputWithTypeAhead({.label = fixed("Definition"),
                                                .hint = fixed("Name"),
                                                .withBorder = true,
                                                .suggestions = &definitionNames,
                                                .debounce = std::chrono::milliseconds(0)});
    field->setFixedWidth(320);
    page->addSample(QStringLiteral("suggestions for \"art\""), field);
    auto *empty = new ZTTextInputWithTypeAhead({.label = fixed("Definition"),
                                                .withBorder = true,
                                                .suggestions = &definitionNames,
                                                .debounce = std::chrono::milliseconds(0)});
    empty->setFixedWidth(320);
    page->addSample(QStringLiteral("nothing for \"zz\""), empty);
    page->finish();
    // Typed once the page shows, so the lists open as a user's typing opens them.
    QTimer::singleShot(0, field, [field, empty] {
        // std::pair turns both literals into const char pointers, so the two pairs have one type
        // although "art" and "zz" differ in length; the braced list needs that to compile.
        for (auto [input, typed] : {std::pair{field, "art"}, std::pair{empty, "zz"}}) {
            QLineEdit *line = input->input()->lineEdit();
            // Runs for each input in turn, so the focus ends on the second one, the field with
            // "zz".
            line->setFocus();
            line->insert(QString::fromUtf8(typed));
            // The signal carries the whole text of the line, not just the piece inserted. Both
            // fields start empty, so here the two are the same.
            Q_EMIT line->textEdited(line->text());
        }
    });
    return page;
}

// The registrations are objects at namespace scope, constructed during static initialisation from
// top to bottom. They store the address of a builder, so no widget is created at that point, when
// there may be no QApplication yet.
const gallery::PageRegistration localeText{{.name = QStringLiteral("locale-text"),
                                            .title = QStringLiteral("Locale text"),
                                            .build = &buildLocaleText,
                                            .size = {1024, 520}}};
// The only registration here with a settleMs. The suggestion lists depend on the timer and on a
// coroutine, so the page is not in its final state when its builder returns.
const gallery::PageRegistration typeAhead{{.name = QStringLiteral("type-ahead"),
                                           .title = QStringLiteral("Type-ahead input"),
                                           .build = &buildTypeAhead,
                                           .size = {1024, 520},
                                           .settleMs = 300}};
const gallery::PageRegistration typedNumbers{{.name = QStringLiteral("typed-numbers"),
                                              .title = QStringLiteral("Form number inputs"),
                                              .build = &buildTypedNumbers,
                                              .size = {1024, 560}}};
const gallery::PageRegistration fabs{{.name = QStringLiteral("fabs"),
                                      .title = QStringLiteral("Action buttons"),
                                      .build = &buildFabs,
                                      .size = {1024, 360}}};
const gallery::PageRegistration expandable{{.name = QStringLiteral("expandable-fab"),
                                            .title = QStringLiteral("Expandable action button"),
                                            .build = &buildExpandableFab,
                                            .size = {1024, 700}}};
// The width of 640 must stay above the 420 that buildExpansionPanels fixes for the list.
const gallery::PageRegistration panels{{.name = QStringLiteral("expansion-panels"),
                                        .title = QStringLiteral("Expansion panels"),
                                        .build = &buildExpansionPanels,
                                        .size = {640, 420}}};
const gallery::PageRegistration layoutControls{{.name = QStringLiteral("layout-controls"),
                                                .title = QStringLiteral("Layout controls"),
                                                .build = &buildLayoutControls,
                                                .size = {1024, 480}}};

} // namespace form_controls_page
