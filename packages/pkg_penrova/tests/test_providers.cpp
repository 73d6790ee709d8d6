/*
 * Checks token interpolation, two canvas scripts and an image provider's default against exact
 * expected values. The interpolation tests call doInterpolate with their own data, plain or as
 * markup, and then interpolate, which takes its data from an editor context. The script tests load
 * a small JSON document into the fixture's canvas, run a scripting function on it and read the
 * result back from the element properties.
 */
#include "pdflib_fixture.h"
#include "penrova_fixture.h"

#include "pkg_core/not_implemented_exception.h"
#include "pkg_penrova/providers/penrova_image_provider.h"
#include "pkg_penrova/providers/penrova_interpolation_provider.h"

namespace zt::penrova {
namespace {

using namespace testing;

const QString kSoftHyphen = QString(QChar(0x00AD));

TEST(PenrovaInterpolation, TokensSlicesAndFallbacks)
{
    const JsonMap data{{u"product"_qs, u"Tulips"_qs}, {u"price"_qs, 12}, {u"empty"_qs, u""_qs}};
    const PenrovaInterpolationProvider provider;
    struct Case
    {
        const char *text;
        QString result;
    };
    // A slice is start and exclusive end: of Tulips, [0,3] gives Tul, [2] runs to the end and [-2]
    // takes the last two. A quoted text stands in when the value is empty or too short: 12 has two
    // characters, so [0,5,'-'] gives the dash. Without quotes, an end past the value or with a
    // space before it comes out as text itself. An unknown token stays as written.
    const Case cases[] = {
        {"Buy ${product}", u"Buy Tulips"_qs},
        {"${product}[0,3]", u"Tul"_qs},
        {"${product}[2]", u"lips"_qs},
        {"${product}[-2]", u"ps"_qs},
        {"${empty}['n/a']", u"n/a"_qs},
        {"${product}['n/a']", u"Tulips"_qs},
        {"${product}[0,3,'-']", u"Tul"_qs},
        {"${price}[0,5,'-']", u"-"_qs},
        {"${product}[0,10]", u"10"_qs},
        {"${product}[0, 3]", u" 3"_qs},
        {"${other}", u"${other}"_qs},
        {"10--12", u"10"_qs + kSoftHyphen + u"12"_qs},
        {"${product} ${product}", u"Tulips Tulips"_qs},
        {"${product}[\"x\"] ]", u"Tulips ]"_qs},
        {"${price}", u"12"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(provider.doInterpolate(QString::fromUtf8(c.text), data), c.result);
    }
    // A value holding its own token is not expanded again in its pass, but in the next ones.
    const JsonMap self{{u"a"_qs, u"<${a}>"_qs}};
    // Each pass wraps the token in one more pair of brackets, so five pairs mean five passes,
    // after which a value that refers to itself stops growing.
    EXPECT_EQ(provider.doInterpolate(u"${a}"_qs, self), u"<<<<<${a}>>>>>"_qs);
}

// Data is never markup: in a text element's markup the inserted values are escaped, the
// template's own fallback text is not.
TEST(PenrovaInterpolation, MarkupModeEscapesInsertedValues)
{
    const JsonMap data{{u"name"_qs, u"<b>Jan & \"Piet\"</b>"_qs}, {u"empty"_qs, u""_qs}};
    const PenrovaInterpolationProvider provider;
    EXPECT_EQ(provider.doInterpolate(u"<p>${name}</p>"_qs, data, {.markup = true}),
              u"<p>&lt;b&gt;Jan &amp; &quot;Piet&quot;&lt;/b&gt;</p>"_qs);
    // The slice is taken from the raw value and escaped afterwards: three characters, the opening
    // tag, become nine. Escaping first would cut through the first entity.
    EXPECT_EQ(provider.doInterpolate(u"<p>${name}[0,3]</p>"_qs, data, {.markup = true}),
              u"<p>&lt;b&gt;</p>"_qs);
    EXPECT_EQ(provider.doInterpolate(u"${empty}['<i>n/a</i>']"_qs, data, {.markup = true}),
              u"<i>n/a</i>"_qs);
    EXPECT_EQ(provider.doInterpolate(u"${name}"_qs, data), u"<b>Jan & \"Piet\"</b>"_qs)
        << "plain text is not escaped";
}

// A text element asks with its editor's context: the base fills from the host's data, as markup.
TEST(PenrovaInterpolation, TheContextsHostDataFillsTheMarkup)
{
    PenrovaEditorContext context;
    context.hostData = makeJsonMap(JsonMap{{u"name"_qs, u"A & B"_qs}});
    EXPECT_EQ(PenrovaInterpolationProvider().interpolate(context, u"<b>${name}</b>"_qs),
              u"<b>A &amp; B</b>"_qs);
    EXPECT_EQ(PenrovaInterpolationProvider().interpolate({}, u"${name}"_qs), u"${name}"_qs);
}

using PenrovaScripts = CanvasFixture;

TEST_F(PenrovaScripts, PlaceholderAlphaFollowsItsHeightOnThePage)
{
    // Alpha is the placeholder's y as a share of the page height, times 255: 30 / 120 * 255 =
    // 63.75, cut to 63 or 0x3F. At 300 the same sum gives 637.5 and at -10 it is negative, so both
    // ends need a limit. An empty colour list must stay empty.
    load(R"({"type": "penrova", "children": [{"type": "page", "id": "p",
        "size": {"width": 210.0, "height": 120.0}, "children": [
        {"type": "placeholder", "id": "a", "offset": {"dx": 0.0, "dy": 30.0}, "fillColors": ["FF336699"]},
        {"type": "placeholder", "id": "below", "offset": {"dx": 0.0, "dy": 300.0}},
        {"type": "placeholder", "id": "above", "offset": {"dx": 0.0, "dy": -10.0}},
        {"type": "placeholder", "id": "none", "fillColors": []}]}]})");
    int notified = 0;
    QObject::connect(&element(u"a"_qs), &ElementModel::changed, [&notified] { ++notified; });
    PenrovaScriptingProvider().doDemoTransparentPlaceholder(*canvas);
    EXPECT_EQ(element(u"a"_qs).properties().fillColors.first(), 0x3F336699u) << "alpha 63";
    EXPECT_EQ(qAlpha(element(u"below"_qs).properties().fillColors.first()), 255)
        << "clamped, not wrapped";
    EXPECT_EQ(qAlpha(element(u"above"_qs).properties().fillColors.first()), 0);
    EXPECT_TRUE(element(u"none"_qs).properties().fillColors.isEmpty());
    EXPECT_EQ(notified, 0) << "a derived write";
}

// The line has no offset of its own, so one still at (0, 0) has not been placed. The cents carry
// the widths, ascents and descents that the placing depends on.
constexpr const char *kPrice = R"({"type": "penrova", "children": [{"type": "page", "id": "p",
    "size": {"width": 105.0, "height": 74.0}, "children": [
    {"type": "text", "id": "e", "name": "prijsEuros", "offset": {"dx": 10.0, "dy": 10.0},
     "size": {"width": 20.0, "height": 10.0}, "textOffsetsX": [5.0, 2.0]},
    {"type": "text", "id": "c", "name": "prijsCenten", "offset": {"dx": 30.0, "dy": 10.0},
     "size": {"width": 10.0, "height": 6.0}, "textOffsetsX": [0.0], "textWidths": [8.0],
     "textAscents": [4.0], "textDescents": [1.0]},
    {"type": "line", "id": "l", "name": "prijsLijn", "strokeWidth": 0.5}]}]})";

TEST_F(PenrovaScripts, ThePriceLineCrossesEurosAndCents)
{
    load(kPrice);
    PenrovaScriptingProvider().doPrijsDoorhaling(*canvas);
    const ElementProperties &line = element(u"l"_qs).properties();
    EXPECT_EQ(line.offset, QPointF(11.25, 12.25));
    EXPECT_EQ(line.size, QSizeF(28, 9));
    EXPECT_EQ(line.lineMode, LineMode::north_east);
    EXPECT_FALSE(line.withSize);
    EXPECT_FALSE(line.withMove);
    EXPECT_EQ(element(u"e"_qs).properties().textAlign, TextAlign::right);
    EXPECT_EQ(element(u"c"_qs).properties().verticalAlignment, VerticalAlignment::bottom);
    // Without the cents' metrics nothing is done.
    load(kPrice);
    // This empties the cents' measurements. The reload before it put the line back at (0, 0);
    // without that the line would still lie where the first run placed it.
    element(u"c"_qs).writeDerived({});
    PenrovaScriptingProvider().doPrijsDoorhaling(*canvas);
    EXPECT_EQ(element(u"l"_qs).properties().offset, QPointF(0, 0));
}

// A script's own changes notify but run no script: one run per user change.
TEST_F(PenrovaScripts, ScriptsAreNotReEntered)
{
    makeCanvas(true);
    load(kPrice);
    frames->runFrame();
    scripts->script = [](CanvasModel &c) { PenrovaScriptingProvider().doPrijsDoorhaling(c); };
    const int before = scripts->before;
    const int after = scripts->after;
    int lineNotified = 0;
    QObject::connect(&element(u"l"_qs), &ElementModel::changed, [&] { ++lineNotified; });
    element(u"e"_qs).setOffset(QPointF(12, 10));
    // The before script has already run when setOffset returns, while the after count is read only
    // once a frame has run.
    EXPECT_EQ(scripts->before, before + 1);
    EXPECT_GT(lineNotified, 0) << "the script's changes notify";
    // The euros went from x 10 to 12 and the line's start moves along: 11.25 + 2 = 13.25.
    EXPECT_EQ(element(u"l"_qs).properties().offset, QPointF(13.25, 12.25));
    frames->runFrame();
    EXPECT_EQ(scripts->after, after + 1) << "once, for the user's change";
}

TEST(PenrovaImageProvider, AnImageReferenceIsNotImplementedByDefault)
{
    const UnreferencedPictures images;
    EXPECT_THROW(images.getImageReference(u"503"_qs, 0, 1), NotImplementedException);
}

} // namespace
} // namespace zt::penrova
