// The imposition forms' rules without widgets: cycles, orientation, device limits and
// findings, the handlers over the model, every header text in both languages, the composer's
// sample values.
#include "core/imposition/zt_imposition_form_rules.h"

#include "imposition_stored_model.h"

#include "pkg_widgets/icons/zt_layout_icons.h"

#include <gtest/gtest.h>

using namespace zt;
using zt::imposition_test::readStored;
namespace Rules = ZTImpositionFormRules;
using Key = imposition::ParameterKey;
using Model = ZTImpositionParametersModel;
using Rect = ZTImpositionRect;
using Axis = ZTImpositionAxis;
using N = ZTImpositionNumber;

namespace {

constexpr ZTTextLanguage en = ZTTextLanguage::en;
constexpr ZTTextLanguage nl = ZTTextLanguage::nl;

// Joins path and message with a space, so one list comparison checks both and their order. A
// finding without a path keeps the leading space.
QStringList messages(const Model::Report &report)
{
    QStringList out;
    for (const CorvaneValidationError &e : report)
        out << e.instancePath.value_or(QString()) + u' ' + e.message;
    return out;
}

} // namespace

// Clicks each key once round its cycle, then clicks stored texts that are in no cycle. The clicks
// start from a fresh model, so the first entry of an order must also be that key's default.
TEST(ImpositionFormRules, FourClicksComeBackAndAnUnknownValueMovesToTheFirst)
{
    struct Cycle
    {
        Key key;
        QStringList order;
    };
    const Cycle cycles[] = {
        {Key::flow_start, {"top-left", "top-right", "bottom-right", "bottom-left"}},
        {Key::fitbox_orientation, {"north", "east", "south", "west"}},
        {Key::fitbox_facing, {"head-to-foot", "head-to-head", "side-by-side"}},
        {Key::imposition_type, {"single-sided", "double-sided"}},
        {Key::vertical_anchor, {"center", "bottom"}},
        {Key::sluglines_location, {"top-bottom", "left-right"}},
        {Key::flow_direction, {"horizontal", "vertical"}},
    };
    for (const Cycle &c : cycles) {
        Model model;
        QStringList seen{model.text(c.key)};
        // One click per value, not one fewer, so the last click is the step from the end back to
        // the start. Four values give five texts, top-left at both ends.
        for (qsizetype i = 0; i < c.order.size(); ++i) {
            Rules::clickNext(model, c.key);
            seen << model.text(c.key);
        }
        EXPECT_EQ(seen, c.order + QStringList{c.order.first()}) << c.order.join(u',').toStdString();
    }
    // None of the three texts is in its key's cycle: "top" is no vertical anchor here, where the
    // cycle is center and bottom. A click then starts at the first value instead of failing or
    // keeping the text.
    const auto stored = readStored(R"({"flow-start":"middle","vertical-anchor":"top",
        "fitbox-orientation":"<b>"})");
    Rules::clickNext(*stored, Key::flow_start);
    Rules::clickNext(*stored, Key::vertical_anchor);
    Rules::clickNext(*stored, Key::fitbox_orientation);
    EXPECT_EQ(stored->flowStart(), u"top-left");
    EXPECT_EQ(stored->verticalAnchor(), u"center");
    EXPECT_EQ(stored->fitboxOrientation(), u"north");
    Rules::clickNext(*stored, Key::bleed);
    EXPECT_EQ(stored->bleed().text(), u"3") << "no cycle, no change";
}

// Typing and clicking work in opposite directions: a typed size sets the orientation from the two
// sizes, and a click turns the orientation and swaps the sizes to match it.
TEST(ImpositionFormRules, OrientationFollowsTheSizesAndAClickSwapsThem)
{
    // Ricoh, width 500 typed: landscape, and the finding stays through the click.
    const auto sheet = readStored(R"({"output-device":"ricoh"})");
    // The height is not in the JSON and so has its default of 297. A sheet of 500x297 is wider
    // than high, hence landscape.
    Rules::storeTypedSize(*sheet, Rect::sheet, Axis::width, u"500"_qs, en);
    EXPECT_EQ(sheet->sheetWidth().text(), u"500");
    EXPECT_EQ(sheet->sheetPosition(), u"landscape");
    const QStringList tooWide{"/sheet-width Sheet width too large (<= 350)"};
    EXPECT_EQ(messages(sheet->sheetWidthValidationReport()), tooWide);
    // The swap does not check the limits again. The width is now 297, below 350, yet the finding
    // made for 500 stays in the width's report.
    Rules::clickPosition(*sheet, Rect::sheet);
    EXPECT_EQ(sheet->sheetPosition(), u"portrait");
    EXPECT_EQ(sheet->sheetWidth().text() + u'x' + sheet->sheetHeight().text(), u"297x500");
    EXPECT_EQ(messages(sheet->sheetWidthValidationReport()), tooWide)
        << "until the width is edited";
    // The limit itself is allowed, and typing the width replaces the old report with an empty one.
    Rules::storeTypedSize(*sheet, Rect::sheet, Axis::width, u"350"_qs, en);
    EXPECT_TRUE(sheet->sheetWidthValidationReport().isEmpty());
    // The height holds the swapped 500, above this device's 460, but no height was typed, so its
    // report is still empty.
    EXPECT_EQ(messages(sheet->sheetHeightValidationReport()), QStringList());

    // A square keeps its orientation when typed, and a click turns only the orientation.
    const auto square = readStored(R"({"sheet-width":297,"sheet-height":297})");
    // Equal sizes favour neither orientation, so typing leaves the default portrait. A click still
    // turns it, though swapping 297 with 297 changes nothing to see.
    Rules::storeTypedSize(*square, Rect::sheet, Axis::height, u"297"_qs, en);
    EXPECT_EQ(square->sheetPosition(), u"portrait");
    Rules::clickPosition(*square, Rect::sheet);
    EXPECT_EQ(square->sheetPosition(), u"landscape");
    EXPECT_EQ(square->sheetWidth().text() + u'x' + square->sheetHeight().text(), u"297x297");

    // The page's click: decimals stay decimals, and the name follows.
    Model page;
    // The default page is 105.0x148.0, so the click gives 148.0x105.0. The sizes keep their ".0"
    // while the name drops it, and the file spec carries that same name.
    Rules::clickPosition(page, Rect::page);
    EXPECT_EQ(page.pagePosition(), u"landscape");
    EXPECT_EQ(page.pageWidth().text() + u'x' + page.pageHeight().text(), u"148.0x105.0");
    EXPECT_EQ(page.name(), u"148x105");
    EXPECT_EQ(page.fileSpec(), u"template_148x105.pdf");

    // A page height below the width turns the page; the page has no findings.
    Model lower;
    // The default width of 105.0 is more than 100.5, so typing the height alone is enough to turn
    // the page to landscape.
    Rules::storeTypedSize(lower, Rect::page, Axis::height, u"100.5"_qs, en);
    EXPECT_EQ(lower.pagePosition(), u"landscape");
    EXPECT_EQ(Rules::pageHeader(lower, en).items[1].tooltip, u"Page height: 100.5mm");
    // A sheet this wide would break the default device's limit of 350, but a page size adds
    // nothing to the sheet's reports.
    Rules::storeTypedSize(lower, Rect::page, Axis::width, u"9000"_qs, en);
    EXPECT_TRUE(lower.sheetWidthValidationReport().isEmpty());

    // Text that is no number keeps the stored size; "" counts as portrait; an unknown
    // orientation is left as it is by typing and becomes portrait by a click.
    Model kept;
    // Empty text is not read as 0: the default 210 stays.
    Rules::storeTypedSize(kept, Rect::sheet, Axis::width, QString(), en);
    EXPECT_EQ(kept.sheetWidth().text(), u"210");
    const auto blank = readStored(R"({"page-position":"","page-width":200})");
    // The width of 200 exceeds the default height of 148.0, so the page becomes landscape. An
    // empty orientation thus follows the sizes, unlike the unknown word further down.
    Rules::storeTypedSize(*blank, Rect::page, Axis::width, u"200"_qs, en);
    EXPECT_EQ(blank->pagePosition(), u"landscape");
    const auto empty = readStored(R"({"page-position":""})");
    Rules::clickPosition(*empty, Rect::page);
    EXPECT_EQ(empty->pagePosition(), u"landscape") << "\"\" is portrait: its click turns it";
    const auto odd = readStored(R"({"sheet-position":"sideways","sheet-width":400})");
    // At 400x297 the sizes say landscape, but typing turns only an orientation it knows, so
    // "sideways" stays.
    Rules::storeTypedSize(*odd, Rect::sheet, Axis::width, u"400"_qs, en);
    EXPECT_EQ(odd->sheetPosition(), u"sideways");
    // The click settles on portrait, which 400x297 does not fit, so the sizes are swapped to
    // 297x400.
    Rules::clickPosition(*odd, Rect::sheet);
    EXPECT_EQ(odd->sheetPosition(), u"portrait");
    EXPECT_EQ(odd->sheetWidth().text(), u"297") << "and swapped to fit it";
}

// sheetFindings compares one size with the device's limit for that axis and returns at most one
// finding here. The language changes its words but not its path.
TEST(ImpositionFormRules, TheDevicesLimitTheSheet)
{
    struct Case
    {
        Axis axis;
        double value;
        const char *device;
        ZTTextLanguage language;
        QStringList findings;
    };
    // The rows sit on both sides of a limit: 350 passes and 351 does not. A limit of 0 is a real
    // limit, so a width of 1 is too large and 0 passes. A device that is not in the list has no
    // limit, so even 99999 passes.
    const Case cases[] = {
        {Axis::width, 350, "nexpress", en, {}},
        {Axis::width, 351, "nexpress", en, {"/sheet-width Sheet width too large (<= 350)"}},
        {Axis::height, 1000, "nexpress", en, {}},
        {Axis::height, 1001, "nexpress", nl, {"/sheet-height Drukvel hoogte te groot (<= 1000)"}},
        {Axis::height, 461, "ricoh", en, {"/sheet-height Sheet height too large (<= 460)"}},
        {Axis::width, 2500, "grootformaat", en, {}},
        {Axis::width, 1, "jetpress", nl, {"/sheet-width Drukvel breedte te groot (<= 0)"}},
        {Axis::width, 0, "jetpress", en, {}},
        {Axis::width, 99999, "xerox", en, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(messages(Rules::sheetFindings(c.axis, c.value, QString::fromLatin1(c.device),
                                                c.language)),
                  c.findings)
            << c.device << " " << c.value;
    }
    // Positions count from 0, so 2 is the third device. An unknown name gives no position instead
    // of falling back to the first.
    EXPECT_EQ(Rules::devicePosition(u"ricoh"_qs), 2);
    EXPECT_FALSE(Rules::devicePosition(u"xerox"_qs).has_value());
    EXPECT_TRUE(Rules::locksTheDeviceList(u"jetpress"_qs));
    EXPECT_FALSE(Rules::locksTheDeviceList(u"xerox"_qs)) << "an unknown device stays choosable";
    Model model;
    Rules::chooseDevice(model, 3);
    EXPECT_EQ(model.outputDevice(), u"grootformaat");
    // Position 3 is the last device, so 4 names none and the choice made just before stays.
    Rules::chooseDevice(model, 4);
    EXPECT_EQ(model.outputDevice(), u"grootformaat");
}

// Reads the headers of a fresh model, so the expected texts are also its defaults. Titles and
// labels are translated, but stored values are not: the Dutch rows keep "top-left", "north" and
// "center - center".
TEST(ImpositionFormRules, HeaderTextsInBothLanguages)
{
    const Model model;
    using Header = ZTImpositionHeaderContent (*)(const Model &, ZTTextLanguage);
    struct Case
    {
        Header header;
        ZTTextLanguage language;
        // Index into the header's items, so adding or moving an item in a header shifts the rows
        // that follow it.
        int item;
        const char *title;
        const char *text;
        const char *tooltip;
    };
    // Numbers are shown in their stored form: the sheet's 210 is an integer, the page's 105.0 a
    // decimal. The crop marks join two values in one text, length 3 and width 0.2.
    const Case cases[] = {
        {Rules::sheetHeader, nl, 0, "Drukvel", "210", "Drukvel breedte: 210mm"},
        {Rules::sheetHeader, en, 2, "Sheet", "", "Sheet orientation: portrait"},
        {Rules::pageHeader, en, 0, "Page", "105.0", "Page width: 105.0mm"},
        {Rules::pageHeader, nl, 1, "Pagina", "148.0", "Pagina hoogte: 148.0mm"},
        {Rules::distributionHeader, en, 0, "Layout", "", "Type: single-sided"},
        {Rules::distributionHeader, nl, 1, "Indeling", "", "Anker: center - center"},
        {Rules::distributionHeader, en, 2, "Layout", "1x1", "Grid (x/y): 1x1"},
        {Rules::distributionHeader, nl, 3, "Indeling", "3", "Afloop: 3mm"},
        {Rules::distributionHeader, en, 4, "Layout", "0", "Gutters H: 0mm"},
        {Rules::distributionHeader, nl, 5, "Indeling", "0", "Tussenwit V: 0mm"},
        {Rules::fitboxHeader, en, 0, "Page positioning", "", "Facing: head-to-foot"},
        {Rules::fitboxHeader, nl, 1, "Pagina positionering", "", "Orientatie: north"},
        {Rules::fitboxHeader, en, 2, "Page positioning", "0.0°", "Rotation: 0.0°"},
        {Rules::marksHeader, en, 0, "Marks", "3⨉0.2", "Crop marks, Length: 3mm, Width: 0.2mm"},
        {Rules::marksHeader, nl, 0, "Markeringen", "3⨉0.2",
         "Snijlijnen, Lengte: 3mm, Breedte: 0.2mm"},
        {Rules::marksHeader, en, 1, "Marks", "", "Slug lines: top-bottom"},
        {Rules::flowHeader, nl, 0, "Pagina flow", "", "Start: top-left"},
        {Rules::flowHeader, en, 1, "Page flow", "", "Direction: horizontal"},
        {Rules::outputDeviceHeader, nl, 0, "Uitvoer apparaat", "nexpress", ""},
        {Rules::otherHeader, en, 2, "Other", "", "All PDF page boxes as media box"},
        {Rules::otherHeader, nl, 2, "Overig", "", "Alle PDF pagina boxen als media box"},
    };
    for (const Case &c : cases) {
        const ZTImpositionHeaderContent content = c.header(model, c.language);
        EXPECT_EQ(content.title, QString::fromUtf8(c.title));
        // Fatal, because the next lines index the list and a missing item would be read past its
        // end. It ends the whole test, not just this row.
        ASSERT_GT(content.items.size(), c.item) << c.title;
        // Read as UTF-8 because some rows hold characters beyond ASCII, such as the degree sign
        // and the cross between the crop mark sizes.
        EXPECT_EQ(content.items[c.item].text, QString::fromUtf8(c.text)) << c.tooltip;
        EXPECT_EQ(content.items[c.item].tooltip, QString::fromUtf8(c.tooltip));
    }
    namespace I = ZTLayoutIcons;
    // The icon follows the stored values as the text does: both anchors are center by default,
    // which selects the centre icon.
    EXPECT_EQ(Rules::distributionHeader(model, en).items[1].icon, I::impositionCenterCenter);
    EXPECT_EQ(Rules::marksHeader(model, en).items[0].icon, I::cropmarksOn);
    // The offsets show only when they are not 0 (0.0 counts as 0).
    const ZTImpositionHeaderContent other = Rules::otherHeader(model, en);
    // Hidden offsets stay in the list with shown set to false, so the page box item keeps index 2
    // whether they show or not.
    EXPECT_FALSE(other.items[0].shown);
    EXPECT_FALSE(other.items[1].shown);
    EXPECT_EQ(other.items[2].icon, I::pageboxesNo);
}

// Turns the flags away from their defaults, then gives texts outside the known values. The first
// choose another icon and tooltip, the second fall back to the neutral icon.
TEST(ImpositionFormRules, FlagsAndUnknownTextsChangeTheHeaders)
{
    namespace I = ZTLayoutIcons;
    const auto off = readStored(R"({"cropmarks-add":false,"sluglines-add":false,"offset-x":-5,
        "offset-y":0.0,"proper-pageboxes":true})");
    const ZTImpositionHeaderContent marks = Rules::marksHeader(*off, en);
    // Compares whole items, so the text must be empty and the remaining fields at their defaults,
    // not just the icon and tooltip right.
    EXPECT_EQ(marks.items[0],
              (ZTImpositionHeaderItem{.icon = I::cropmarksOff, .tooltip = u"No crop marks"_qs}));
    EXPECT_EQ(marks.items[1], (ZTImpositionHeaderItem{.icon = I::locationLightNone,
                                                      .tooltip = u"No slug lines"_qs}));
    EXPECT_EQ(Rules::marksHeader(*off, nl).items[1].tooltip, u"Geen slug lines");
    const ZTImpositionHeaderContent other = Rules::otherHeader(*off, nl);
    // An offset shows for any value other than 0, a negative one too: -5 is shown while the 0.0
    // beside it is not.
    EXPECT_TRUE(other.items[0].shown);
    EXPECT_EQ(other.items[0].tooltip, u"Inhoudsoffset X: -5");
    EXPECT_FALSE(other.items[1].shown);
    EXPECT_EQ(other.items[2].icon, I::pageboxes);
    EXPECT_EQ(other.items[2].tooltip, u"Normale PDF pagina boxes");

    // A text that names no value: the neutral icon beside the text as stored.
    const auto odd = readStored(R"({"flow-start":"<b>","horizontal-anchor":"top",
        "imposition-type":"triple"})");
    // The stored text is carried through unchanged into both the text and the tooltip, so whatever
    // displays an item receives the characters as they are.
    const ZTImpositionHeaderItem start = Rules::flowHeader(*odd, en).items[0];
    EXPECT_EQ(start.icon, Rules::neutralIcon());
    EXPECT_EQ(start.text, u"<b>");
    EXPECT_EQ(start.tooltip, u"Start: <b>");
    const ZTImpositionHeaderContent layout = Rules::distributionHeader(*odd, en);
    EXPECT_EQ(layout.items[0].text, u"triple");
    // The horizontal anchor comes first, so the unknown "top" and the default vertical "center"
    // give "top-center". One unknown half is enough for the neutral icon.
    EXPECT_EQ(layout.items[1].text, u"top-center");
    EXPECT_EQ(layout.items[1].icon, Rules::neutralIcon());
}

TEST(ImpositionFormRules, NumbersShownAndLabels)
{
    EXPECT_EQ(Rules::spinText(N::decimal(3.5)), u"4") << "half away from zero";
    // The negative half tells the rounding apart: rounding half to even would give -2, while 3.5
    // becomes 4 either way.
    EXPECT_EQ(Rules::spinText(N::decimal(-2.5)), u"-3");
    EXPECT_EQ(Rules::spinText(N::integer(255)), u"255");
    // Text is parsed first and rounded the same way, so 2.5 gives 3. Text that is no number is
    // shown as 0, though typing such text keeps the stored number.
    EXPECT_EQ(Rules::spinText(u"2.5"_qs), u"3");
    EXPECT_EQ(Rules::spinText(u"wide"_qs), u"0");
    // The label gets a bullet and an em space in front.
    EXPECT_EQ(Rules::dependentLabel(u"Length (mm)"_qs), u"\u2022\u2003Length (mm)");

    Model model;
    // The 0.5 is stored with its decimal: the rounding above is for display and does not touch the
    // model.
    Rules::storeTypedNumber(model, Key::cropmarks_width, u"0.5"_qs);
    EXPECT_EQ(model.cropmarksWidth().text(), u"0.5");
    Rules::storeTypedNumber(model, Key::cropmarks_length, QString());
    EXPECT_EQ(model.cropmarksLength().text(), u"3") << "no number keeps the stored one";
    // Typed "4" is stored as an integer, so its text is "4" and not "4.0".
    Rules::storeTypedNumber(model, Key::columns, u"4"_qs);
    EXPECT_EQ(model.columns().text(), u"4");
}

// composerSeed lays sample values over the composition's own seed. A part with a sample takes the
// sample even if the composition set it, and a part without one keeps its own value.
TEST(ImpositionFormRules, TheComposerSeedHasEighteenSamples)
{
    // Two of these values have a sample and two do not. Country "be" becomes "nl" and sequence
    // "12" becomes "0000", while the prefix and sheet size remain.
    ZTFilenameComposerSeed own(
        {.prefix = u"VB"_qs, .sheet_size = u"SRA3"_qs, .country = u"be"_qs, .sequence = u"12"_qs});
    // A fixed moment makes the date and time samples predictable, and the single-digit month and
    // hour show that both are padded to two digits.
    const QDateTime now(QDate(2026, 5, 15), QTime(3, 11, 41));
    const ZTFilenameComposerSeed seed = Rules::composerSeed(own, now, 0);
    using T = ZTFilenameComposerPartType;
    const std::pair<T, const char *> samples[] = {
        {T::date, "2026-05-15"},
        {T::time, "03:11:41"},
        {T::sequence, "0000"},
        {T::common_marker, "Algemeen pakket"},
        {T::duplication, "1x printen"},
        {T::page_count, "0"},
        {T::country, "nl"},
        {T::language, "nl"},
        {T::directory, "parent"},
        {T::directory1, "parent1"},
        {T::directory2, "parent2"},
        {T::directory3, "parent3"},
        {T::directory4, "parent4"},
        {T::directory5, "parent5"},
        {T::directory6, "parent6"},
        {T::document_count, "999"},
        {T::document_subject, "subject"},
        {T::document_title, "title"},
    };
    int replaced = 0;
    for (const auto &[type, value] : samples) {
        EXPECT_EQ(seed.value(type), QLatin1String(value));
        ++replaced;
    }
    // Ties the number in the test's name to the table, so a row added or dropped has to be counted
    // here as well.
    EXPECT_EQ(replaced, 18);
    EXPECT_EQ(seed.value(T::prefix), u"VB") << "the composition's own values stay";
    EXPECT_EQ(seed.value(T::sheet_size), u"SRA3");
    EXPECT_EQ(seed.value(T::user_name), QString());
    // The last argument becomes the sequence, padded with zeros to at least four digits: 1 gives
    // "0001", and the longer 12345 is not cut.
    EXPECT_EQ(Rules::composerSeed(own, now, 1).value(T::sequence), u"0001");
    EXPECT_EQ(Rules::composerSeed(own, now, 12345).value(T::sequence), u"12345");
}
