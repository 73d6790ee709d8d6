// The property panel's decision table, accordion, value conversions and numeric members.
#include "penrova_fixture.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_core/zt_text_table.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova/panel/penrova_number_members.h"
#include "pkg_penrova/panel/penrova_panel_rules.h"
#include "pkg_penrova/panel/penrova_property_values.h"

#include <gtest/gtest.h>

namespace zt::penrova::testing {
namespace {

using namespace Qt::StringLiterals;
using PE = PanelEditor;
using penrova_l10n::PenrovaText;
using Editors = QList<PanelEditor>;

// The change runs last, so a case can override any default, as the text off any page does with
// pageChildren = -1. The check before the call is needed because calling an empty std::function
// throws.
PanelFacts factsOf(ElementType type, std::function<void(PanelFacts &)> change = {})
{
    // As the canvas gives them for a selected element with the record's defaults.
    PanelFacts facts{.type = type, .withMove = true, .withSize = true, .withRotate = true};
    facts.pageChildren = 3;
    if (change)
        change(facts);
    return facts;
}

// One row of the decision table: the facts of a selection and the editors each section must then
// show. The lists are compared element by element, so their order counts as well as their
// contents.
struct ShapeCase
{
    const char *what;
    PanelFacts facts;
    Editors common;
    Editors decorations;
    Editors stroke;
    Editors fill;
    Editors locks;
    // The objects section has no editors, only a number of rows. It follows pageChildren: 3
    // children give 3 rows, and -1 gives 0 rather than a negative count.
    int objectRows;
};

// Shared by the cases and by the full section lists further down, so a change in the order of the
// switches is made here once.
const Editors kLocks{PE::lockSizing, PE::lockMovementX, PE::lockMovementY, PE::lockRotation,
                     PE::lockScaling};
const Editors kStroke4{PE::strokeWidth, PE::strokeColor, PE::strokeTint, PE::strokeAlpha};
const Editors kFill{PE::fillColor, PE::fillTint, PE::fillAlpha};
// The common editors of an element that may move and size. Cases that lose one of them spell out
// the rest instead.
const Editors kGeometry{PE::name, PE::offsetLeft, PE::offsetTop, PE::sizeWidth, PE::sizeHeight};

TEST(PanelRules, DecisionTableOverTheKindsLocksAndFlags)
{
    // Three things remove editors here. The locked flag empties nearly everything, the with flags
    // take away what the element cannot do, and the single lock switches hide the editors they
    // block while staying visible themselves, so that they can be turned off again.
    const ShapeCase cases[] = {
        {"a page: its size and fill, no name",
         factsOf(ElementType::page),
         {PE::sizeWidth, PE::sizeHeight},
         {},
         {},
         kFill,
         {},
         3},
        {"a locked page keeps its size, loses its fill",
         factsOf(ElementType::page, [](PanelFacts &f) { f.locked = true; }),
         {PE::sizeWidth, PE::sizeHeight},
         {},
         {},
         {},
         {},
         3},
        {"a rectangle",
         factsOf(ElementType::rectangle),
         kGeometry,
         {PE::radius, PE::angle, PE::scale},
         kStroke4,
         kFill,
         kLocks,
         3},
        {"a locked rectangle: the radius only",
         factsOf(ElementType::rectangle, [](PanelFacts &f) { f.locked = true; }),
         {},
         {PE::radius},
         {},
         {},
         {},
         3},
        {"a container moves, sizes and turns; no scale, locks, stroke or fill",
         factsOf(ElementType::container),
         kGeometry,
         {PE::angle},
         {},
         {},
         {},
         3},
        {"a container that may not move or turn",
         factsOf(ElementType::container,
                 [](PanelFacts &f) {
                     // Without moving both offset editors go, and without turning the angle goes.
                     // For a container that angle was the only decoration, so the whole section
                     // becomes empty.
                     f.withMove = false;
                     f.withRotate = false;
                 }),
         {PE::name, PE::sizeWidth, PE::sizeHeight},
         {},
         {},
         {},
         {},
         3},
        {"a group never sizes, scales and locks",
         factsOf(ElementType::group),
         {PE::name, PE::offsetLeft, PE::offsetTop},
         {PE::angle, PE::scale},
         {},
         {},
         kLocks,
         3},
        {"a group without sizing: no sizing switch",
         factsOf(ElementType::group, [](PanelFacts &f) { f.withSize = false; }),
         {PE::name, PE::offsetLeft, PE::offsetTop},
         {PE::angle, PE::scale},
         {},
         {},
         {PE::lockMovementX, PE::lockMovementY, PE::lockRotation, PE::lockScaling},
         3},
        {"the sizing switch on: no width and height, the switch stays",
         factsOf(ElementType::rectangle, [](PanelFacts &f) { f.lockSizing = true; }),
         {PE::name, PE::offsetLeft, PE::offsetTop},
         {PE::radius, PE::angle, PE::scale},
         kStroke4,
         kFill,
         kLocks,
         3},
        {"x locked, rotation locked",
         factsOf(ElementType::ellipse,
                 [](PanelFacts &f) {
                     // Locking x hides only the left offset, and top stays. The locked rotation
                     // hides the angle, but all five switches are still listed.
                     f.lockMovementX = true;
                     f.lockRotation = true;
                 }),
         {PE::name, PE::offsetTop, PE::sizeWidth, PE::sizeHeight},
         {PE::scale},
         kStroke4,
         kFill,
         kLocks,
         3},
        {"an image fitted contain",
         factsOf(ElementType::image),
         kGeometry,
         {PE::radius, PE::angle, PE::scale, PE::spacing, PE::imageAlpha, PE::imageFit,
          PE::imageClipMode},
         kStroke4,
         kFill,
         kLocks,
         3},
        {"an image fitted none: its offsets and scale",
         factsOf(ElementType::image, [](PanelFacts &f) { f.imageFit = ElementImageFit::none; }),
         kGeometry,
         {PE::radius, PE::angle, PE::scale, PE::spacing, PE::imageAlpha, PE::imageFit,
          PE::imageOffsetLeft, PE::imageOffsetTop, PE::imageScale, PE::imageClipMode},
         kStroke4,
         kFill,
         kLocks,
         3},
        {"an image of three pages with a trim box, not selected",
         factsOf(ElementType::image,
                 [](PanelFacts &f) {
                     // More than one page brings the page index editor, and the trim box brings
                     // its own switch. The plain image cases above have neither.
                     f.pageCount = 3;
                     f.trimbox = PdfRect(0, 0, 0, 1);
                     // With all three off only the name is left of the geometry, and the angle
                     // goes too. The sizing switch disappears with withSize, while the movement,
                     // rotation and scaling switches do not depend on these flags.
                     f.withMove = f.withSize = f.withRotate = false;
                 }),
         {PE::name},
         {PE::radius, PE::scale, PE::spacing, PE::imageAlpha, PE::imageFit, PE::imageClipMode,
          PE::imageUseTrimbox, PE::imagePageIndex},
         kStroke4,
         kFill,
         {PE::lockMovementX, PE::lockMovementY, PE::lockRotation, PE::lockScaling},
         3},
        {"a line: its direction and cap",
         factsOf(ElementType::line),
         kGeometry,
         {PE::angle, PE::scale},
         (kStroke4 + Editors{PE::lineMode, PE::strokeCap}),
         {},
         kLocks,
         3},
        {"a locked line keeps its direction only",
         factsOf(ElementType::line, [](PanelFacts &f) { f.locked = true; }),
         {},
         {},
         {PE::lineMode},
         {},
         {},
         3},
        {"a circle: radius and arc, no width",
         factsOf(ElementType::circle),
         {PE::name, PE::offsetLeft, PE::offsetTop},
         {PE::radius, PE::startAngle, PE::endAngle, PE::angle, PE::scale},
         kStroke4 + Editors{PE::strokeCap},
         kFill,
         kLocks,
         3},
        {"a text off any page",
         factsOf(ElementType::text, [](PanelFacts &f) { f.pageChildren = -1; }),
         {PE::name, PE::staticText, PE::offsetLeft, PE::offsetTop, PE::sizeWidth, PE::sizeHeight},
         {PE::radius, PE::angle, PE::scale, PE::spacing, PE::verticalAlignment},
         kStroke4,
         kFill,
         kLocks,
         0},
    };
    for (const ShapeCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The shape is computed from the facts alone, without a canvas or widgets, which is why
        // the whole table can run as plain data.
        const PanelShape shape = PanelRules::shapeOf(c.facts);
        EXPECT_EQ(shape.shown(PanelSection::common), c.common);
        EXPECT_EQ(shape.shown(PanelSection::decorations), c.decorations);
        EXPECT_EQ(shape.shown(PanelSection::stroke), c.stroke);
        EXPECT_EQ(shape.shown(PanelSection::fill), c.fill);
        EXPECT_EQ(shape.shown(PanelSection::locks), c.locks);
        EXPECT_EQ(shape.objectRows, c.objectRows);
        // A header is greyed exactly when its section shows nothing.
        const std::array<bool, kPanelSectionCount> enabled{
            !c.common.isEmpty(), !c.decorations.isEmpty(), !c.stroke.isEmpty(),
            !c.fill.isEmpty(),   !c.locks.isEmpty(),       c.objectRows > 0};
        // The array is in section order with the objects last. A locked rectangle shows only its
        // radius and has 3 object rows, which gives false, true, false, false, false, true.
        EXPECT_EQ(shape.enabled, enabled);
    }
    // Two separately computed shapes are compared, so equality has to go by value and not by
    // identity.
    EXPECT_EQ(PanelRules::shapeOf(factsOf(ElementType::image)),
              PanelRules::shapeOf(factsOf(ElementType::image)))
        << "equal shapes: rows refreshed, not made anew";
    EXPECT_NE(PanelRules::shapeOf(factsOf(ElementType::image)),
              PanelRules::shapeOf(factsOf(ElementType::rectangle)));
}

// editorsOf() takes no facts and gives all editors a section can ever have. The lists in the
// decision table are selections from these in the same order.
TEST(PanelRules, EverySectionListsItsEditorsInOrder)
{
    EXPECT_EQ(PanelRules::editorsOf(PanelSection::common),
              (Editors{PE::name, PE::staticText, PE::offsetLeft, PE::offsetTop, PE::sizeWidth,
                       PE::sizeHeight}));
    // Only the number is checked here. The fifteen are the editors found in the decorations column
    // of the decision table, from radius to verticalAlignment, and their order is covered there.
    EXPECT_EQ(PanelRules::editorsOf(PanelSection::decorations).size(), 15);
    EXPECT_EQ(PanelRules::editorsOf(PanelSection::stroke),
              (kStroke4 + Editors{PE::lineMode, PE::strokeCap}));
    EXPECT_EQ(PanelRules::editorsOf(PanelSection::fill), kFill);
    EXPECT_EQ(PanelRules::editorsOf(PanelSection::locks), kLocks);
    EXPECT_TRUE(PanelRules::editorsOf(PanelSection::objects).isEmpty());
}

// The third argument tells whether the tapped section was open before the tap. Each call returns a
// new state, which is fed into the next one.
TEST(PanelRules, AccordionKeepsAtMostOneSectionOpen)
{
    using Open = std::array<bool, kPanelSectionCount>;
    // The braces set every entry to false, so the panel starts with all sections closed. Without
    // them the array would hold indeterminate values.
    Open open{};
    open = PanelRules::tapped(open, 2, false);
    EXPECT_EQ(open, (Open{false, false, true, false, false, false}));
    // Section 2 is still open at this point. Setting entry 0 alone would leave two sections open,
    // so the result has to clear the others.
    open = PanelRules::tapped(open, 0, false);
    EXPECT_EQ(open, (Open{true, false, false, false, false, false})) << "another closes the open";
    open = PanelRules::tapped(open, 0, true);
    EXPECT_EQ(open, Open{}) << "the open one closes, all closed";
}

TEST(PanelRules, TitlesAndKindsInBothLanguages)
{
    const PenrovaText &en = PenrovaText::of(ZTTextLanguage::en);
    const PenrovaText &nl = PenrovaText::of(ZTTextLanguage::nl);
    const char *titles[][2] = {{"Common", "Algemeen"},       {"Decorations", "Decoraties"},
                               {"Stroke", "Lijn"},           {"Fill", "Vulling"},
                               {"Locks", "Vergrendelingen"}, {"Objects", "Objecten"}};
    // The index is cast to a PanelSection, so the rows of the titles table must keep the order of
    // that enum.
    for (int i = 0; i < kPanelSectionCount; ++i) {
        EXPECT_EQ(PanelRules::title(PanelSection(i), en), QString::fromUtf8(titles[i][0]));
        EXPECT_EQ(PanelRules::title(PanelSection(i), nl), QString::fromUtf8(titles[i][1]));
    }
    EXPECT_EQ(translate(ElementType::rectangle, nl), u"Rechthoek");
    // The kind's name stays the same in every language, unlike the translated word above, which is
    // Rechthoek in Dutch.
    EXPECT_EQ(PanelRules::kindName(ElementType::rectangle), u"rectangle");
    EXPECT_EQ(PanelRules::kindIcon(ElementType::penrova), ZTLayoutIcons::shapeBlank);
    EXPECT_EQ(PanelRules::kindIcon(ElementType::triangle), ZTLayoutIcons::shapeTriangle);
    // The same word for different entries.
    EXPECT_EQ(nl.scale(), nl.lockScaling());
    // English keeps the two entries apart while Dutch does not, so a displayed text cannot be used
    // to find out which editor it belongs to.
    EXPECT_NE(en.scale(), en.lockScaling());
    // Only the language of the locale decides. The country is ignored, so Canada gets the English
    // table and Belgium the Dutch one.
    EXPECT_EQ(
        penrova_l10n::lookupPenrovaText(QLocale(QLocale::English, QLocale::Canada)).language(),
        ZTTextLanguage::en);
    EXPECT_EQ(penrova_l10n::lookupPenrovaText(QLocale(QLocale::Dutch, QLocale::Belgium)).language(),
              ZTTextLanguage::nl);
    // A language without a table is an error for the caller to handle; there is no silent fallback
    // to English.
    EXPECT_THROW(penrova_l10n::lookupPenrovaText(QLocale(QLocale::German)),
                 ZTUnsupportedLocaleError);
}

// The expected description of one numeric editor. The limits are those for the image set up in the
// test, since some of them depend on the element.
struct MemberCase
{
    PanelEditor editor;
    const char *en;
    const char *nl;
    NumberMemberKind kind;
    double minimum;
    double maximum;
    double step;
    // Larger than step for most members, such as 1 against 0.1 for an offset and 5 against 1 for
    // an alpha. The two scales and the page use the same value for both.
    double repeatStep;
    int decimals;
};

TEST(NumberMembers, TheTwentyMembers)
{
    using K = NumberMemberKind;
    // The rows must follow the order of NumberMembers::all(), because row i is compared with entry
    // i.
    const MemberCase cases[] = {
        {PE::offsetLeft, "Left (x)", "Links (x)", K::real, -999, 999, 0.1, 1, 1},
        {PE::offsetTop, "Top (y)", "Boven (y)", K::real, -999, 999, 0.1, 1, 1},
        {PE::sizeWidth, "Width", "Breedte", K::real, 0, 999, 0.1, 1, 1},
        {PE::sizeHeight, "Height", "Hoogte", K::real, 0, 999, 0.1, 1, 1},
        {PE::radius, "Radius", "Straal", K::real, 0, 999, 0.1, 1, 1},
        {PE::startAngle, "Start angle", "Start hoek", K::real, 0, 360, 0.1, 1, 1},
        {PE::endAngle, "End angle", "Eind hoek", K::real, 0, 360, 0.1, 1, 1},
        {PE::angle, "Angle (°)", "Hoek (°)", K::real, -360, 360, 0.1, 1, 1},
        {PE::scale, "Scale", "Verschalen", K::real, 0.1, 2, 0.1, 0.1, 1},
        {PE::spacing, "Spacing", "Tussenruimte", K::real, 0, 50, 0.1, 1, 1},
        {PE::imageAlpha, "Image alpha", "Beeld transparantie", K::whole, 0, 255, 1, 5, 2},
        {PE::imageOffsetLeft, "• Offset left", "• Offset links", K::real, -60, 60, 0.1, 1, 1},
        {PE::imageOffsetTop, "• Offset top", "• Offset boven", K::real, -40, 40, 0.1, 1, 1},
        {PE::imageScale, "• Scale", "• Verschalen", K::real, 0.1, 5, 0.1, 0.1, 1},
        {PE::imagePageIndex, "Page", "Pagina", K::whole, 1, 3, 1, 1, 1},
        {PE::strokeWidth, "Stroke width", "Lijn dikte", K::real, 0, 10, 0.1, 1, 1},
        {PE::strokeTint, "Stroke tint", "Lijn kleur nuance", K::whole, 0, 255, 1, 5, 2},
        {PE::strokeAlpha, "Stroke alpha", "Lijn transparantie", K::whole, 0, 255, 1, 5, 2},
        {PE::fillTint, "Fill tint", "Vulkleur nuance", K::whole, 0, 255, 1, 5, 2},
        {PE::fillAlpha, "Fill alpha", "Vulkleur transparantie", K::whole, 0, 255, 1, 5, 2},
    };
    // An assertion that stops the test, because the loop below indexes all() by the length of this
    // table and could otherwise read past its end.
    ASSERT_EQ(NumberMembers::all().size(), std::size(cases));
    ElementProperties image;
    image.type = ElementType::image;
    // The image offsets may go half the image size either way: 120 x 80 gives -60 to 60 for left
    // and -40 to 40 for top. The page count of 3 gives the page its range of 1 to 3.
    image.imageSize = QSizeF(120, 80);
    image.pageCount = 3;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const MemberCase &c = cases[i];
        const NumberMember &m = NumberMembers::all()[i];
        SCOPED_TRACE(c.en);
        EXPECT_EQ(m.editor, c.editor) << "panel order";
        // The addresses are compared: of() must point at the entry in the shared table and not at
        // a copy.
        EXPECT_EQ(NumberMembers::of(c.editor), &m);
        EXPECT_EQ(m.labelText(PenrovaText::of(ZTTextLanguage::en)), QString::fromUtf8(c.en));
        EXPECT_EQ(m.labelText(PenrovaText::of(ZTTextLanguage::nl)), QString::fromUtf8(c.nl));
        // The bullet marks the image sub-entries in their labels, and the title has to come
        // without it.
        EXPECT_FALSE(m.titleText(PenrovaText::of(ZTTextLanguage::nl)).startsWith(u'•'));
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.bounds(image), (NumberBounds{c.minimum, c.maximum}));
        EXPECT_DOUBLE_EQ(m.step, c.step);
        EXPECT_DOUBLE_EQ(m.repeatStep, c.repeatStep);
        EXPECT_EQ(m.decimals, c.decimals);
    }
    // An editor without a number gives null. Code that dereferences the result directly, as the
    // tests below do, may only ask for numeric editors.
    EXPECT_EQ(NumberMembers::of(PE::name), nullptr);
}

// A member has two readings of the same value: a text to start editing with, which keeps all
// digits for some members, and the number shown, which has at most one decimal.
TEST(NumberMembers, InitialTextsRoundWhereTheTableSays)
{
    ElementProperties p;
    p.type = ElementType::rectangle;
    // The offset keeps its digits in the text, 10.26, and is rounded only when shown, 10.3. The
    // size below is rounded in both, so 20.26 becomes 20.3 either way.
    p.offset = QPointF(10.26, -3);
    p.size = QSizeF(20.26, 10);
    p.angle = 12.345678;
    p.scale = 1.26;
    // In binary floating point this sum is slightly above 0.3, which makes it visible whether the
    // text was rounded.
    p.strokeWidth = 0.2 + 0.1;
    // The alpha is the top byte: 0x80 is 128. No tint is set, and the tint editor is then expected
    // to read 255.
    p.fillColors = {0x80FF0000u};
    // The index counts from 0 and the editor from 1, so this is shown as page 2.
    p.pageIndex = 1;
    const struct
    {
        PanelEditor editor;
        const char *text;
        double shown;
    } cases[] = {
        {PE::offsetLeft, "10.26", 10.3}, {PE::offsetTop, "-3.0", -3.0},
        {PE::sizeWidth, "20.3", 20.3},   {PE::sizeHeight, "10.0", 10.0},
        {PE::angle, "12.345678", 12.3},  {PE::scale, "1.3", 1.3},
        {PE::radius, "0.0", 0.0},        {PE::strokeWidth, "0.30000000000000004", 0.3},
        {PE::fillAlpha, "128", 128},     {PE::fillTint, "255", 255},
        {PE::imagePageIndex, "2", 2},    {PE::strokeAlpha, "255", 255},
    };
    for (const auto &c : cases) {
        const NumberMember &m = *NumberMembers::of(c.editor);
        SCOPED_TRACE(qPrintable(m.labelText(PenrovaText::of(ZTTextLanguage::en))));
        EXPECT_EQ(m.initialText(p), QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(m.shown(p), c.shown);
    }
}

// Sends values through the numeric members to real elements on a canvas and reads the stored
// properties back. The canvas is loaded for each test, so changes do not carry over.
class NumberMemberApply : public CanvasFixture
{
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        // Each element serves a different case: c is a circle with unequal sides, e has empty fill
        // lists, t has two fills, i has pages but no image size, and big has a size that gives its
        // offsets room. Colours are written with the alpha first.
        load(R"({"type": "penrova", "children": [
          {"type": "page", "id": "p", "size": {"width": 210.0, "height": 297.0}, "children": [
            {"type": "rectangle", "id": "r", "offset": {"dx": 10.26, "dy": 5.0},
             "size": {"width": 20.0, "height": 30.0}, "strokeColor": "FF102030"},
            {"type": "circle", "id": "c", "size": {"width": 20.0, "height": 30.0}},
            {"type": "ellipse", "id": "e", "fillColors": [], "fillTints": []},
            {"type": "triangle", "id": "t", "fillColors": ["FF9E9E9E", "FF00FF00"],
             "fillTints": [255, 40]},
            {"type": "image", "id": "i", "pageCount": 3},
            {"type": "image", "id": "big", "imageSize": {"width": 120.0, "height": 80.0}}]}]})");
    }
    // The value is passed on unclamped, because the limiting is what the tests check. The editor
    // must be a numeric one, since of() returns null for others.
    void apply(const QString &id, PanelEditor editor, double value)
    {
        NumberMembers::of(editor)->apply(element(id), value);
    }
    const ElementProperties &props(const QString &id) { return element(id).properties(); }
};

TEST_F(NumberMemberApply, ValuesReachTheSettersClamped)
{
    // The stored x is 10.26 but the panel shows 10.3. Stepping from the stored value would end at
    // 10.36.
    apply(u"r"_s, PE::offsetLeft, 10.3 + 0.1);
    EXPECT_DOUBLE_EQ(props(u"r"_s).offset.x(), 10.4) << "a click steps from the shown 10.3";
    EXPECT_DOUBLE_EQ(props(u"r"_s).offset.y(), 5.0);
    apply(u"r"_s, PE::offsetLeft, 1500);
    EXPECT_DOUBLE_EQ(props(u"r"_s).offset.x(), 999.0) << "clamped before the setter";
    apply(u"r"_s, PE::sizeWidth, 50);
    EXPECT_EQ(props(u"r"_s).size, QSizeF(50, 30)) << "no aspect ratio kept";
    // Only the alpha byte changes: 128 is 0x80, and the colour 102030 stays as loaded.
    apply(u"r"_s, PE::strokeAlpha, 128);
    EXPECT_EQ(props(u"r"_s).strokeColor, 0x80102030u);

    // The circle was loaded as 20 x 30, and the radius reads 20. Writing 25 below sets both sides,
    // so the 30 is lost.
    EXPECT_DOUBLE_EQ(NumberMembers::of(PE::radius)->shown(props(u"c"_s)), 20.0);
    apply(u"c"_s, PE::radius, 25);
    EXPECT_EQ(props(u"c"_s).size, QSizeF(25, 25)) << "a circle's radius is its size";

    EXPECT_DOUBLE_EQ(NumberMembers::of(PE::imagePageIndex)->shown(props(u"i"_s)), 1);
    apply(u"i"_s, PE::imagePageIndex, 3);
    EXPECT_EQ(props(u"i"_s).pageIndex, 2) << "page 3 of 3 is index 2";
    // The value is limited to page 1 before it is turned into an index. Subtracting first would
    // give -1.
    apply(u"i"_s, PE::imagePageIndex, 0);
    EXPECT_EQ(props(u"i"_s).pageIndex, 0) << "the page stops at 1";

    // Half of a missing image size is 0, so the range shrinks to a single value, and both 5 and -5
    // end at 0.
    EXPECT_EQ(NumberMembers::of(PE::imageOffsetLeft)->bounds(props(u"i"_s)), (NumberBounds{0, 0}));
    apply(u"i"_s, PE::imageOffsetLeft, 5);
    apply(u"i"_s, PE::imageOffsetTop, -5);
    EXPECT_EQ(props(u"i"_s).imageOffset, QPointF(0, 0)) << "a 0 x 0 image's offsets stay at 0";
    // Half of the height 80 is 40, so -50 stops at -40. The left offset keeps its 0.
    apply(u"big"_s, PE::imageOffsetTop, -50);
    EXPECT_EQ(props(u"big"_s).imageOffset, QPointF(0, -40));
}

TEST_F(NumberMemberApply, FillEditorsReadEmptyListsAndReplaceTheFirstEntry)
{
    const NumberMember &alpha = *NumberMembers::of(PE::fillAlpha);
    const NumberMember &tint = *NumberMembers::of(PE::fillTint);
    // The lists of e were loaded empty, so reading the first entry has to fall back to a default
    // instead of indexing into nothing.
    EXPECT_EQ(alpha.shown(props(u"e"_s)), 255) << "an empty list shows the grey's opacity";
    EXPECT_EQ(tint.shown(props(u"e"_s)), 255);
    // Writing to an empty list adds the default grey 9E9E9E with the new alpha, 128 being 0x80.
    apply(u"e"_s, PE::fillAlpha, 128);
    EXPECT_EQ(props(u"e"_s).fillColors, (QList<QRgb>{0x809E9E9Eu})) << "one entry written";
    apply(u"e"_s, PE::fillTint, 10);
    EXPECT_EQ(props(u"e"_s).fillTints, QList<int>{10});

    EXPECT_EQ(alpha.shown(props(u"t"_s)), 255);
    // With two fills only the first is replaced. The green in second place, and later the second
    // tint of 40, must come through unchanged.
    apply(u"t"_s, PE::fillAlpha, 128);
    EXPECT_EQ(qAlpha(props(u"t"_s).fillColors[0]), 128) << "alpha 128/255 on the same grey";
    EXPECT_EQ(props(u"t"_s).fillColors, (QList<QRgb>{0x809E9E9Eu, 0xFF00FF00u}));
    // Kept in eight bits, 300 would become 44 and make the fill almost transparent. The limit of
    // 255 has to be applied before the alpha is packed into the colour.
    apply(u"t"_s, PE::fillAlpha, 300);
    EXPECT_EQ(qAlpha(props(u"t"_s).fillColors[0]), 255) << "clamped, never 300 mod 256";
    apply(u"t"_s, PE::fillTint, 7);
    EXPECT_EQ(props(u"t"_s).fillTints, (QList<int>{7, 40}));
}

TEST(PropertyValues, SwatchesTooltipsAndTexts)
{
    namespace V = PropertyValues;
    ElementProperties p;
    p.fillColors = {0xFF336699u, 0xFF000000u};
    p.fillTints = {255};
    p.strokeColor = 0xFF102030u;
    p.strokeTint = 10;
    EXPECT_EQ(V::fillSwatch(p), 0xFF336699u) << "full tint: the colour itself";
    p.fillTints = {0};
    // The amount of lightening is 255 minus the tint, so a lower tint gives a paler swatch. The
    // expected colour comes from ColorExtension itself, which leaves the exact shade to that code.
    EXPECT_EQ(V::fillSwatch(p), ColorExtension::lighten(QColor::fromRgba(0xFF336699u), 255).rgba())
        << "tint 0: lightened by the full 255";
    // With a tint of 10 a treatment like that of the fill would give a much paler colour, so the
    // unchanged value shows the difference.
    EXPECT_EQ(V::strokeSwatch(p), 0xFF102030u) << "the stroke's tint is not applied";
    EXPECT_EQ(V::swatchTooltip(0xFFBEBD7Fu), u"RAL: 1000");
    // A colour without a RAL number gets a question mark and its hex digits, with the alpha FF
    // left out.
    EXPECT_EQ(V::swatchTooltip(0xFF123456u), u"?: 123456");

    EXPECT_EQ(V::realText(0.2 + 0.1), u"0.30000000000000004");
    EXPECT_DOUBLE_EQ(V::shown(0.2 + 0.1), 0.3);
    // Rounding to one decimal may carry into the whole part: 998.96 becomes 999.0.
    EXPECT_DOUBLE_EQ(V::shown(998.96), 999.0);
    // A whole number keeps its .0, so the text still reads as a real value.
    EXPECT_EQ(V::realText(10), u"10.0");

    EXPECT_EQ(V::formatEmpty({}), u"--");
    ElementProperties r;
    r.type = ElementType::rectangle;
    // An element without a name is listed by its untranslated kind. Once a name is set, that takes
    // its place.
    EXPECT_EQ(V::listedName(r), u"rectangle");
    r.name = u"Vlak"_s;
    EXPECT_EQ(V::listedName(r), u"Vlak");
    EXPECT_TRUE(V::switchOn(true, false));
    EXPECT_FALSE(V::switchOn(false, false));
}

TEST(PropertyValues, CyclesReturnToTheirStart)
{
    namespace V = PropertyValues;
    const PenrovaText &en = PenrovaText::of(ZTTextLanguage::en);
    const PenrovaText &nl = PenrovaText::of(ZTTextLanguage::nl);
    QStringList fits;
    ElementImageFit fit = ElementImageFit::fill;
    // The text is taken before the step, so the list starts with the word for fill, and the
    // seventh step leads from scaleDown back to fill.
    for (int i = 0; i < 7; ++i) {
        fits << V::choiceText(fit, nl);
        fit = V::next(fit);
    }
    EXPECT_EQ(fit, ElementImageFit::fill) << "seven taps return";
    EXPECT_EQ(fits, (QStringList{u"Rekken"_s, u"Vullen"_s, u"Bedekken"_s, u"Breedte"_s, u"Hoogte"_s,
                                 u"Geen"_s, u"Verschalen"_s}));
    EXPECT_EQ(V::next(ElementImageFit::scaleDown), ElementImageFit::fill);
    EXPECT_EQ(V::next(V::next(ImageClipMode::square)), ImageClipMode::square);
    EXPECT_EQ(V::choiceText(ImageClipMode::square, nl), u"Rechthoek");
    EXPECT_EQ(V::choiceText(ImageClipMode::round, en), u"Round");
    EXPECT_EQ(V::next(V::next(V::next(StrokeCap::butt))), StrokeCap::butt);
    EXPECT_EQ(V::choiceText(StrokeCap::square, nl), u"Hoekig");
    // The last direction wraps round to north instead of running past the end of the enum.
    EXPECT_EQ(V::next(LineMode::south_east), LineMode::north);
    EXPECT_EQ(V::next(V::next(V::next(V::next(LineMode::east)))), LineMode::east);
    EXPECT_EQ(V::next(VerticalAlignment::bottom), VerticalAlignment::top);
}

} // namespace
} // namespace zt::penrova::testing
