/*
 * Checks that an element's JSON object and its ElementProperties record convert into each other as
 * the layout format demands. Text is parsed by object() and read by fromMap; the record goes back
 * through toMap and text(), so most cases compare whole strings. The read tests cover accepted
 * values, colours and errors that name their key, the write tests the full map, the map of
 * differences and a round trip. The last test turns to the enums that records hold, with their
 * names, labels and icons. The tests share two small helpers and no state.
 */
#include "penrova_test_util.h"

#include "pkg_penrova/l10n/penrova_text.h"
#include "pkg_penrova/vo/element_properties.h"

#include <gtest/gtest.h>

namespace zt::penrova {
namespace {

using testing::object;
using testing::text;

// A LayoutReadError from fromMap passes through to the caller, which the failure tests rely on.
// The text must hold a JSON object, since the result of object() is dereferenced at once.
ElementProperties read(const char *json)
{
    return ElementProperties::fromMap(*object(json));
}

// The null child list still yields an empty children array, so each expected string contains that
// key. Only differences from the defaults appear beside it.
QString written(const ElementProperties &p)
{
    return text(JsonValue(p.toMap(nullptr)));
}

TEST(ElementPropertiesRead, AnEmptyObjectIsTheDefaultRecord)
{
    const ElementProperties p = read("{}");
    EXPECT_EQ(p, ElementProperties());
    EXPECT_EQ(p.type, ElementType::none);
    EXPECT_EQ(written(p), u"{\"children\":[]}");
}

// Each row: an element object and what its record writes back (defaults left out).
TEST(ElementPropertiesRead, ValuesReadByTheirRow)
{
    // A null counts as absent at both levels: a null size gives the default record, and a null
    // width inside size takes the default 50. A size with one side given is completed from the
    // default 50 by 50.
    struct Case
    {
        const char *json;
        // Reals come back with at most six decimals, so 12.3456789 becomes 12.345679. An angle of
        // 0.0000004 rounds to the default 0, and its key is left out altogether.
        const char *writtenBack;
    };
    // The default fillColors is a list with one grey, so an empty list is a difference and is
    // written, while the list holding just FF9E9E9E is left out. Six-digit fill colours gain alpha
    // FF. usedColors and usedFonts stay plain text, without added alpha, and drop repeats while
    // keeping the first place of each.
    const Case cases[] = {
        {R"({"size": {"width": 20.0}})", R"({"size":{"width":20.0,"height":50.0},"children":[]})"},
        {R"({"size": null})", R"({"children":[]})"},
        {R"({"size": {"width": null, "height": 10}})",
         R"({"size":{"width":50.0,"height":10.0},"children":[]})"},
        {R"({"angle": 90})", R"({"angle":90.0,"children":[]})"},
        {R"({"angle": 0.0000004})", R"({"children":[]})"},
        {R"({"angle": 12.3456789})", R"({"angle":12.345679,"children":[]})"},
        {R"({"textComputedOffsetTop": 0.0})", R"({"children":[]})"},
        {R"({"textWidths": [12, "13.5"]})", R"({"textWidths":[12.0,13.5],"children":[]})"},
        {R"({"textPositions": [0, "4"]})", R"({"textPositions":[0,4],"children":[]})"},
        {R"({"strokeColor": "#F00"})", R"({"strokeColor":"00000F00","children":[]})"},
        {R"({"strokeColor": "0"})", R"({"strokeColor":"transparent","children":[]})"},
        {R"({"strokeColor": "#0"})", R"({"strokeColor":"transparent","children":[]})"},
        {R"({"strokeColor": "00FF0000"})", R"({"strokeColor":"00FF0000","children":[]})"},
        {R"({"strokeColor": "#FF000000"})", R"({"children":[]})"},
        {R"({"fillColors": []})", R"({"fillColors":[],"children":[]})"},
        {R"({"fillColors": ["#00FF00", "00FF00", "FF00FF00", "#FF00FF00", "9E9E9E"]})",
         R"({"fillColors":["FF00FF00","FF00FF00","FF00FF00","FF00FF00","FF9E9E9E"],"children":[]})"},
        {R"({"fillColors": ["#FF9E9E9E"]})", R"({"children":[]})"},
        {R"({"usedColors": ["AA0000", "BB0000", "AA0000"], "usedFonts": ["Roboto", "Roboto"]})",
         R"({"usedColors":["AA0000","BB0000"],"usedFonts":["Roboto"],"children":[]})"},
        {R"({"imageAlpha": 0, "imageFit": "scaleDown", "lineMode": "north_east"})",
         R"({"imageFit":"scaleDown","imageAlpha":0,"lineMode":"north_east","children":[]})"},
        {R"({"trimbox": {"urx": 210, "ury": 297}, "useTrimbox": false})",
         R"({"trimbox":{"llx":0.0,"lly":0.0,"urx":210.0,"ury":297.0},"useTrimbox":false,"children":[]})"},
        {R"({"type": "circle", "id": "a", "children": null, "childOrder": ["b"]})",
         R"({"type":"circle","id":"a","children":[],"childOrder":["b"]})"},
        {R"({"withMove": null, "name": null, "offset": {"dx": -1, "dy": 2.5}})",
         R"({"offset":{"dx":-1.0,"dy":2.5},"children":[]})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        // Comparing strings also checks key order and number form: an angle given as 90 must be
        // written as 90.0.
        EXPECT_EQ(written(read(c.json)), QString::fromUtf8(c.writtenBack));
    }
}

TEST(ElementPropertiesRead, ColourForms)
{
    EXPECT_EQ(read(R"({"strokeColor": "#F00"})").strokeColor, 0x00000F00u)
        << "neither 6 nor 7 characters: the plain number, alpha 0";
    EXPECT_EQ(read(R"({"strokeColor": "transparent"})").strokeColor, 0u);
    EXPECT_EQ(colorText(0x00FF0000u), u"00FF0000") << "alpha 0 with colour is no transparent";
    EXPECT_EQ(colorText(0u), u"transparent");
    // Texts of 6 or 7 characters, the # counted, get alpha FF once the # is gone. Eight digits
    // such as 00FF0000 carry their own alpha and keep it, even when it is zero.
    EXPECT_EQ(parseColorText(u"ab#cdef"_qs), 0xFFABCDEFu) << "the first # anywhere goes";
    // Unreadable text gives an empty result here and no exception. A record whose strokeColor
    // cannot be read does throw, as the #XYZ row of the next test shows.
    EXPECT_FALSE(parseColorText(u"#GG0000"_qs));
    EXPECT_FALSE(parseColorText(u""_qs));
}

// Each row: an element object that does not read and the key its error names.
TEST(ElementPropertiesRead, WrongValuesFailWithTheirKey)
{
    struct Case
    {
        const char *json;
        // This is the key at the element's own level: a wrong width is reported as size, and a
        // wrong list entry under the name of its list.
        const char *key;
    };
    // Integers and reals are told apart by how they are written, not by their value. imageAlpha
    // refuses 128.0 although it is whole, and textComputedOffsetTop refuses 0, while angle takes
    // 90. Numeric text is accepted in textWidths and textPositions but not in fillTints, angle or
    // size.
    const Case cases[] = {
        {R"({"imageAlpha": 128.0})", "imageAlpha"},
        {R"({"pageCount": 1.0})", "pageCount"},
        {R"({"textComputedOffsetTop": 0})", "textComputedOffsetTop"},
        {R"({"textComputedOffsetBottom": 1})", "textComputedOffsetBottom"},
        {R"({"textPositions": [0, 4.0]})", "textPositions"},
        {R"({"textWidths": [1, "x"]})", "textWidths"},
        {R"({"textAscents": [true]})", "textAscents"},
        {R"({"fillTints": [255, "255"]})", "fillTints"},
        {R"({"fillColors": ["FF000000", 3]})", "fillColors"},
        {R"({"fillColors": "FF000000"})", "fillColors"},
        {R"({"strokeColor": "#XYZ"})", "strokeColor"},
        {R"({"type": "blob"})", "type"},
        {R"({"lineMode": "west"})", "lineMode"},
        {R"({"angle": "90"})", "angle"},
        {R"({"locked": 1})", "locked"},
        {R"({"size": {"width": "20"}})", "size"},
        {R"({"size": [20, 30]})", "size"},
        {R"({"usedFonts": [1]})", "usedFonts"},
        {R"({"children": [1]})", "children"},
        {R"({"children": {}})", "children"},
        {R"({"childOrder": [null]})", "childOrder"},
        // The first wrong key of the table, whatever the object's order.
        {R"({"pageCount": 1.0, "imageAlpha": 128.0})", "imageAlpha"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        // Just LayoutReadError is caught, so an exception of another type leaves the loop and
        // fails the whole test.
        try {
            read(c.json);
            // Reached only when the value was accepted. ADD_FAILURE does not return, so the
            // remaining rows still run.
            ADD_FAILURE() << "read";
        } catch (const LayoutReadError &e) {
            EXPECT_EQ(e.key(), QString::fromUtf8(c.key)) << e.what();
        }
    }
}

TEST(ElementPropertiesRead, AnErrorNamesItsElement)
{
    try {
        // The id is sound and only imageAlpha is wrong, so the error can still say which element
        // of a larger layout holds the bad value.
        read(R"({"id": "e1", "imageAlpha": 128.0})");
        FAIL();
    } catch (const LayoutReadError &e) {
        EXPECT_EQ(e.elementId(), u"e1");
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST(ElementPropertiesWrite, TheFullMapHasEveryKeyInOrder)
{
    const JsonMapPtr full = ElementProperties().toFullMap(nullptr);
    // Must stop the test on a mismatch, because the loop below indexes kKeyCount entries and would
    // run past the end of a shorter map.
    ASSERT_EQ(full->size(), ElementProperties::kKeyCount);
    for (int i = 0; i < ElementProperties::kKeyCount; ++i)
        EXPECT_EQ(full->entries()[size_t(i)].first, ElementProperties::key(i));
    EXPECT_EQ(text(full->value(u"fillColors")), u"[\"FF9E9E9E\"]");
    // Whole reals keep their decimal part in the text. Some keys depend on that, since
    // textComputedOffsetTop does not read an integer.
    EXPECT_EQ(text(full->value(u"endAngle")), u"360.0");
    EXPECT_EQ(text(full->value(u"imageSize")), u"{\"width\":0.0,\"height\":0.0}");
    // The full map reads back as the default record.
    EXPECT_EQ(ElementProperties::fromMap(*full), ElementProperties());
}

TEST(ElementPropertiesWrite, OnlyDifferencesAndChildrenAreWritten)
{
    ElementProperties p;
    p.type = ElementType::rectangle;
    p.id = QStringLiteral("r");
    // The width equals the default 50 and is written all the same: a size is compared and written
    // as a whole, not side by side.
    p.size = QSizeF(50, 20);
    EXPECT_EQ(written(p),
              u"{\"type\":\"rectangle\",\"id\":\"r\",\"size\":{\"width\":50.0,\"height\":20.0},"
              "\"children\":[]}");
    const JsonListPtr kids = makeJsonList();
    // Children are handed to toMap as maps already written, so a child's map has to exist before
    // its parent's.
    kids->emplace_back(ElementProperties().toMap(nullptr));
    EXPECT_EQ(text(JsonValue(ElementProperties().toMap(kids))),
              u"{\"children\":[{\"children\":[]}]}");
}

// Every field changed, written and read again: the same record, reals rounded.
TEST(ElementPropertiesWrite, ARecordRoundTrips)
{
    // A field left at its default would be missing from the map and fail the size check below. A
    // new key therefore needs a changed value here too.
    ElementProperties p;
    p.angle = 12.0000004;
    p.childOrder = {QStringLiteral("a"), QStringLiteral("b")};
    p.endAngle = 180;
    // Neither the half-transparent colour nor the plain 0 may gain alpha FF on the way back.
    p.fillColors = {0x80FF0000u, 0u};
    p.fillTints = {10, 20};
    p.id = QStringLiteral("x");
    p.imageAlpha = 7;
    p.imageClipMode = ImageClipMode::round;
    p.imageFit = ElementImageFit::none;
    p.imageId = QStringLiteral("503");
    p.imageIsPdf = true;
    p.imageOffset = QPointF(1, 2);
    p.imageScale = 2;
    p.imageSize = QSizeF(640, 480);
    p.lineMode = LineMode::south_east;
    p.locked = p.lockMovementX = p.lockMovementY = p.lockRotation = p.lockScaling = p.lockSizing =
        true;
    p.mediabox = PdfRect(0, 0, 210, 297);
    p.name = QStringLiteral("naam");
    p.offset = QPointF(-3.25, 4);
    p.pageCount = 3;
    p.pageIndex = 2;
    p.positioningDuration = p.rotationDuration = p.scaleDuration = 250;
    p.radius = 2;
    p.scale = 0.5;
    p.size = QSizeF(10, 20);
    p.spacing = 5;
    p.startAngle = 90;
    p.strokeCap = StrokeCap::square;
    p.strokeColor = 0xFF123456u;
    p.strokeTint = 100;
    p.strokeWidth = 0.25;
    // The tags and the entity must return character for character, as JSON gives them no meaning.
    p.text = QStringLiteral("<p>a &amp; b</p>");
    p.textAlign = TextAlign::justify;
    p.textAscents = {3.5};
    p.textComputedOffsetBottom = 1.5;
    p.textComputedOffsetTop = 0.75;
    p.textDescents = {1.25};
    p.textInterpolated = QStringLiteral("a & b");
    p.textOffsetsX = {0.5};
    p.textOffsetsY = {4};
    p.textPdflib = {QStringLiteral("<fontname=Roboto>a")};
    p.textPositions = {0};
    p.textStatic = QStringLiteral("vast");
    p.textWidths = {30};
    p.trimbox = PdfRect(3, 3, 213, 300);
    p.type = ElementType::image;
    p.usedColors = {QStringLiteral("FF0000")};
    p.usedFonts = {QStringLiteral("Roboto")};
    p.useTrimbox = false;
    p.verticalAlignment = VerticalAlignment::bottom;
    p.withAspectRatio = true;
    // These flags, like useTrimbox, are true by default, so false is the value that differs. For
    // withAspectRatio and the locks it is the other way round.
    p.withMove = p.withRotate = p.withSelect = p.withSize = false;
    const JsonMapPtr map = p.toMap(nullptr);
    EXPECT_EQ(map->size(), ElementProperties::kKeyCount) << "every key differs from its default";
    ElementProperties back = ElementProperties::fromMap(*map);
    EXPECT_EQ(back.angle, 12.0);
    // The angle lost its seventh decimal in writing. Putting it back lets one comparison cover all
    // the other fields.
    back.angle = p.angle;
    EXPECT_EQ(back, p);
    // Reading and writing again changes nothing, so rounding happens once and does not add up over
    // repeated saves.
    EXPECT_EQ(written(back), text(JsonValue(map)));
}

TEST(PenrovaEnums, NamesTextFormsLabelsAndIcons)
{
    EXPECT_EQ(toString(ElementType::circle), u"ElementType.circle");
    // storedName gives the bare name used in the JSON, while toString puts the type in front of
    // it.
    EXPECT_EQ(storedName(LineMode::north_east), u"north_east");
    EXPECT_EQ(fromName<ElementImageFit>(u"fitHeight"_qs), ElementImageFit::fitHeight);
    // The enum lookup throws its own error type. Within a record, an unknown name such as the type
    // blob arrives as a LayoutReadError with its key.
    EXPECT_THROW(fromName<TextAlign>(u"middle"_qs), UnknownNameError);
    using penrova_l10n::PenrovaText;
    const PenrovaText &nl = PenrovaText::of(ZTTextLanguage::nl);
    const PenrovaText &en = PenrovaText::of(ZTTextLanguage::en);
    EXPECT_EQ(translate(ElementType::grid, nl), u"Stramien");
    EXPECT_EQ(translate(ElementType::grid, en), u"Grid");
    EXPECT_EQ(translate(ElementType::placeholder, nl), u"Plaatsaanduiding");
    // This label is the same in both languages, so the two are compared with each other.
    EXPECT_EQ(translate(ElementType::penrova, nl), translate(ElementType::penrova, en));
    EXPECT_EQ(translate(ElementType::triangle, en), u"Triangle");
    EXPECT_EQ(toIcon(LineMode::north), ZTLayoutIcons::lineNorth);
    EXPECT_EQ(toIcon(LineMode::south_east), ZTLayoutIcons::lineSouthEast);
    EXPECT_EQ(toIcon(VerticalAlignment::middle), ZTLayoutIcons::verticalAlignCenter);
}

} // namespace
} // namespace zt::penrova
