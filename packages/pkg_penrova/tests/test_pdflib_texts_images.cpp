// Text and image elements into PDF tokens: the text flow of the stored lines, placed and aligned
// in the content area; the picture by its reference, fitted, clipped round or square.
#include "pdflib_fixture.h"

#include "pkg_core/not_implemented_exception.h"
#include "pkg_penrova/conversions/penrova_document_snapshot.h"

namespace zt::penrova {
namespace {

using namespace testing;

// Sets just the three fields the text options tests vary; everything else keeps its default. The
// lines are taken by value and moved in, so callers can pass a braced list.
ElementProperties textWith(QStringList lines, TextAlign align = TextAlign::left)
{
    ElementProperties p;
    p.type = ElementType::text;
    p.textPdflib = std::move(lines);
    p.textAlign = align;
    return p;
}

// Each case compares the whole string, so order and spaces count: the list character, the fixed
// head, the alignment, then the body of the save list. Without a usable save list the string still
// ends in the space after the alignment.
TEST(PdflibTexts, TheTextOptionsComeFromTheFirstLine)
{
    struct Case
    {
        const char *what;
        ElementProperties element;
        QString options;
    };
    const QString head = u"maxspacing=5000 fixedleading=true"_qs;
    // The list character is the first character of the first line: '<' gives 0x3c and ';' gives
    // 0x3b, with 0x3c also used when that line is empty or absent. Later lines are not consulted:
    // in the empty first line case the second line's save list is ignored. Spaces around the body
    // are trimmed, so ";save  fontsize=9 >" yields "fontsize=9".
    const Case cases[] = {
        {"a save list first", textWith({u"<save fontname=Roboto fontsize=12>Prijs"_qs}),
         u"begoptlistchar=0x3c "_qs + head + u" alignment=left fontname=Roboto fontsize=12"_qs},
        {"a fill first, the save second",
         textWith({u"<fillcolor={cmyk 0 0 0 1}><save fontsize=9>x"_qs, u"<save fontsize=3>y"_qs},
                  TextAlign::justify),
         u"begoptlistchar=0x3c "_qs + head + u" alignment=justify fontsize=9"_qs},
        {"the writer's other character",
         textWith({u";fillcolor={cmyk 0 0 0 1}>;save  fontsize=9 >a &#60; b"_qs}, TextAlign::right),
         u"begoptlistchar=0x3b "_qs + head + u" alignment=right fontsize=9"_qs},
        {"no save list", textWith({u"<fontsize=9>x"_qs}, TextAlign::center),
         u"begoptlistchar=0x3c "_qs + head + u" alignment=center "_qs},
        {"an opening without its end", textWith({u"<save fontsize=9"_qs}),
         u"begoptlistchar=0x3c "_qs + head + u" alignment=left "_qs},
        {"an empty first line", textWith({QString(), u"<save fontsize=9>"_qs}),
         u"begoptlistchar=0x3c "_qs + head + u" alignment=left "_qs},
        {"no lines", textWith({}, TextAlign::end),
         u"begoptlistchar=0x3c "_qs + head + u" alignment=end "_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PdflibPrimitives::textOptions(c.element), c.options) << c.what;
}

// A 50 by 20 mm box with a 1 mm stroke and 2 mm spacing: a content area of 44 by 14 mm.
TEST(PdflibTexts, TheFlowFillsTheContentAreaLessTheBleed)
{
    // Paths given to childAt are indexes into nested children, so {4, 2} is the Rectangle inside
    // the Strokefillcontext. The child rectangle "c" adds no token to these exact lists.
    const JsonMapPtr map = tokenMap(snapshotOf(
        R"({"type":"text","id":"t","strokeWidth":1.0,"spacing":2.0,"radius":1.0,
            "size":{"width":50.0,"height":20.0},"fillColors":["FFF8F9FA"],
            "textPdflib":["<save fontsize=9>Tulpen","voor ${prijs}"],"textOffsetsY":[3.5,7.0],
            "children":[{"type":"rectangle","id":"c"}]})"));
    EXPECT_EQ(childTypes(map),
              (QStringList{u"Translate"_qs, u"Rotate"_qs, u"Scale"_qs, u"Translate"_qs,
                           u"Strokefillcontext"_qs, u"Translate"_qs, u"Textflow"_qs}));
    EXPECT_EQ(childTypes(childAt(map, {4})),
              (QStringList{u"Stroke"_qs, u"Fill"_qs, u"Rectangle"_qs}));
    // The outline runs along the middle of the stroke, so the 50 mm box less one 1 mm stroke
    // leaves 49 mm, or 138.897638 points at 72 / 25.4 points per mm.
    EXPECT_EQ(childAt(map, {4, 2})->value(u"urx").toDouble(), 138.897638) << "R(49 k)";
    EXPECT_EQ(childAt(map, {4, 2})->value(u"radius").toDouble(), 2.834646);
    EXPECT_EQ(childTypes(childAt(map, {4, 2})), QStringList{u"Save"_qs});
    // The 2.5 mm are half the 1 mm stroke plus the 2 mm spacing, measured from the stroke's
    // middle, where the outline starts.
    EXPECT_EQ(ownKeys(childAt(map, {5})), uR"({"type":"Translate","tx":7.086614,"ty":7.086614})"_qs)
        << "R(2.5 k), top aligned";
    const JsonMapPtr flow = childAt(map, {6});
    // The top is the content height, 14 mm or 39.685039 points. The bottom lies 7 mm lower, the
    // last of textOffsetsY, as a difference of two rounded numbers, hence the long tail of
    // 19.842519000000003. The right side is 41 mm, 3 mm short of the 44 mm content width.
    EXPECT_EQ(
        ownKeys(flow),
        uR"({"type":"Textflow","name":"","llx":0.0,"lly":19.842519000000003,"urx":116.220472,)"
        uR"("ury":39.685039,"rotate":0.0,"flowtype":"text","textoptions":"begoptlistchar=0x3c )"
        uR"(maxspacing=5000 fixedleading=true alignment=left fontsize=9","options":)"
        uR"("showborder=false firstlinedist=xheight lastlinedist=0.0 verticalalign=bottom"})"_qs);
    // Each stored line becomes one CDATA child, and a placeholder such as ${prijs} passes through
    // unchanged.
    EXPECT_EQ(childTypes(flow), (QStringList{u"CDATA"_qs, u"CDATA"_qs}));
    EXPECT_EQ(childAt(flow, {1})->value(u"text").toString(), u"voor ${prijs}");
}

// The free height is 100 - 40 = 60 points. Middle shifts by half of it and bottom by all of it,
// both negative because y grows upward in these tokens.
TEST(PdflibTexts, AlignmentShiftsTheFlowDown)
{
    // A content area of 100 points and a text of 40.
    struct Case
    {
        const char *alignment;
        double shift;
    };
    for (const Case &c : {Case{"top", 0.0}, Case{"middle", -30.0}, Case{"bottom", -60.0}}) {
        SCOPED_TRACE(c.alignment);
        // The raw string stops just after the opening quote of verticalAlignment, so the appended
        // piece has to close both that quote and the object.
        const QByteArray json =
            R"({"type":"text","id":"t","size":{"width":50.0,"height":35.27777777777778},
                "fillColors":[],"textOffsetsY":[14.111111111111112],"verticalAlignment":")" +
            QByteArray(c.alignment) + "\"}";
        const JsonMapPtr map = tokenMap(snapshotOf(json.constData()));
        EXPECT_EQ(childTypes(map), (QStringList{u"Translate"_qs, u"Rotate"_qs, u"Scale"_qs,
                                                u"Translate"_qs, u"Translate"_qs, u"Textflow"_qs}))
            << "an invisible text has no background";
        // With no Strokefillcontext in the list, the alignment's Translate sits at index 4 and the
        // flow at 5. The Translate is present for "top" too, with a shift of zero.
        EXPECT_EQ(childAt(map, {4})->value(u"ty").toDouble(), c.shift);
        // The flow's own box is the same for all three alignments, 100 - 40 = 60 up to 100; the
        // Translate before it does all the shifting.
        EXPECT_EQ(childAt(map, {5})->value(u"lly").toDouble(), 60.0);
        EXPECT_EQ(childAt(map, {5})->value(u"ury").toDouble(), 100.0);
        EXPECT_TRUE(childTypes(childAt(map, {5})).isEmpty()) << "no lines";
    }
}

// Exact option strings for a content area of 100 by 50 points, one picture size and scale per
// case. A picture without width, or a scale of zero, gives an empty string.
TEST(PdflibImages, TheFitOptionsFollowTheFitMode)
{
    const QSizeF content(100, 50);
    struct Case
    {
        ElementImageFit fit;
        QSizeF image;
        double scale;
        QString options;
    };
    const QString p = u"showborder=false position={center} "_qs;
    // A picture wider than the content already fits by width, and a narrower one by height, so
    // those cases use plain auto. The other two slice into a box that keeps the content's 2:1
    // shape, 50 by 25 or 62.5 by 31.25. Mode none at scale 2 cuts out 100 / 2 by 50 / 2 from the
    // picture's top left: x 0 to 50, y 80 - 25 = 55 to 80.
    const Case cases[] = {
        {ElementImageFit::fill, {200, 80}, 1, p + u"fitmethod=entire"_qs},
        {ElementImageFit::contain, {200, 80}, 1, p + u"fitmethod=auto"_qs},
        {ElementImageFit::cover, {200, 80}, 1, p + u"fitmethod=slice"_qs},
        {ElementImageFit::scaleDown, {200, 80}, 1, p + u"fitmethod=auto"_qs},
        // The content's aspect 2.0 against the picture's 2.5 and 1.0.
        {ElementImageFit::fitWidth, {200, 80}, 1, p + u"fitmethod=auto"_qs},
        {ElementImageFit::fitWidth, {200, 200}, 1, p + u"boxsize={50.0 25.0} fitmethod=slice"_qs},
        {ElementImageFit::fitHeight, {200, 80}, 1, p + u"boxsize={62.5 31.25} fitmethod=slice"_qs},
        {ElementImageFit::fitHeight, {200, 200}, 1, p + u"fitmethod=auto"_qs},
        {ElementImageFit::none, {200, 80}, 2, u"matchbox={clipping={0.0 55.0 50.0 80.0}}"_qs},
        {ElementImageFit::cover, {0, 80}, 1, QString()},
        {ElementImageFit::cover, {200, 80}, 0, QString()},
    };
    for (const Case &c : cases) {
        ElementProperties element;
        element.imageFit = c.fit;
        element.imageScale = c.scale;
        EXPECT_EQ(PdflibPrimitives::imageFitOptions(element, content, c.image), c.options)
            << storedName(c.fit).toStdString() << " " << c.image.width() << "x" << c.image.height();
    }
    // The offset moves the matched box, in points.
    ElementProperties shifted;
    // The offset is in mm and unrounded here: 10 mm is 28.346 points, so x runs to 128.346. The 5
    // mm, 14.173 points, are taken off the picture's height of 80, so y runs from 15.827 to
    // 65.827.
    shifted.imageFit = ElementImageFit::none;
    shifted.imageOffset = QPointF(10, 5);
    EXPECT_EQ(PdflibPrimitives::imageFitOptions(shifted, content, {200, 80}),
              u"matchbox={clipping={28.34645669291339 15.826771653543306 128.3464566929134 "
              "65.8267716535433}}"_qs);
}

// A transparent fill leaves no Strokefillcontext, and a square clip needs no Save around the
// picture. The alpha is stored from 0 to 255, so 51 becomes 51 / 255 = 0.2.
TEST(PdflibImages, ABareSquareImageIsItsPlacementAndThePicture)
{
    const JsonMapPtr map = tokenMap(snapshotOf(
        R"({"type":"image","id":"i","imageId":"503","imageSize":{"width":1920.0,"height":1280.0},
            "size":{"width":30.0,"height":20.0},"fillColors":["transparent"],"imageAlpha":51})"));
    EXPECT_EQ(childTypes(map), (QStringList{u"Translate"_qs, u"Rotate"_qs, u"Scale"_qs,
                                            u"Translate"_qs, u"Image"_qs}));
    EXPECT_EQ(
        ownKeys(childAt(map, {4})),
        uR"({"type":"Image","name":"",)"
        uR"("filename":"{\"imageId\":\"503\",\"pageIndex\":0,\"pageCount\":1}","x":0.0,)"
        uR"("y":0.0,"width":85.03937,"height":56.692913,"alpha":0.2,"scale":1.0,)"
        uR"("options":"showborder=false position={center} fitmethod=auto","imageFit":"contain"})"_qs);
}

TEST(PdflibImages, APdfPageIsPlacedOneBased)
{
    const JsonMapPtr map = tokenMap(snapshotOf(
        R"({"type":"image","id":"i","imageId":"816","imageIsPdf":true,"pageIndex":0,"pageCount":3,
            "size":{"width":30.0,"height":20.0},"fillColors":["transparent"],"imageFit":"cover",
            "imageSize":{"width":595.0,"height":842.0}})"));
    const JsonMapPtr pdf = childAt(map, {4});
    // The file name keeps the stored zero-based pageIndex, while "page" is one higher: index 0
    // becomes page 1, and index 2 below becomes page 3.
    EXPECT_EQ(
        ownKeys(pdf),
        uR"({"type":"Pdf","filename":"{\"imageId\":\"816\",\"pageIndex\":0,\"pageCount\":3}",)"
        uR"("page":1,"x":0.0,"y":0.0,"width":85.03937,"height":56.692913,)"
        uR"("options":"showborder=false position={center} fitmethod=slice","pdiusebox":"trim",)"
        uR"("rotate":0.0,"alpha":1.0,"scale":1.0})"_qs);
    // Turning the trim box off leaves pdiusebox present but empty.
    const JsonMapPtr untrimmed = tokenMap(snapshotOf(
        R"({"type":"image","id":"i","imageId":"816","imageIsPdf":true,"pageIndex":2,
            "useTrimbox":false,"fillColors":[]})"));
    EXPECT_EQ(childAt(untrimmed, {4})->value(u"page").toInt(), 3);
    EXPECT_EQ(childAt(untrimmed, {4})->value(u"pdiusebox").toString(), u"");
}

// The round clip lies on the picture: both are centred on the inner box.
TEST(PdflibImages, ARoundClipIsCentredOnThePicture)
{
    // In mm, the stroke's ellipse has radii (41 - 1) / 2 = 20 and (31 - 1) / 2 = 15. The clip's
    // are 2.5 less, 17.5 and 12.5, for half the stroke plus the spacing. Both share the centre at
    // 20, 15.
    const JsonMapPtr map = tokenMap(snapshotOf(
        R"({"type":"image","id":"i","imageId":"503","imageClipMode":"round","spacing":2.0,
            "strokeWidth":1.0,"strokeCap":"round","size":{"width":41.0,"height":31.0},
            "imageSize":{"width":1920.0,"height":1280.0},"fillColors":["transparent"],
            "children":[{"type":"rectangle","id":"c"}]})"));
    EXPECT_EQ(childTypes(map), (QStringList{u"Translate"_qs, u"Rotate"_qs, u"Scale"_qs,
                                            u"Translate"_qs, u"Strokefillcontext"_qs, u"Save"_qs}));
    EXPECT_EQ(childTypes(childAt(map, {4})), (QStringList{u"Stroke"_qs, u"Ellipse"_qs}));
    EXPECT_EQ(childAt(map, {4, 0})->value(u"linecap").toString(), u"round");
    EXPECT_EQ(ownKeys(childAt(map, {4, 1})),
              uR"({"type":"Ellipse","x":56.692913,"y":42.519685,"radiusx":56.692913,)"
              uR"("radiusy":42.519685,"clip":false})"_qs);
    EXPECT_EQ(childTypes(childAt(map, {4, 1})), QStringList{u"Save"_qs});
    const JsonMapPtr clipped = childAt(map, {5});
    // The clipping ellipse has to come before the picture inside the same Save, or it would not
    // apply to it.
    EXPECT_EQ(childTypes(clipped), (QStringList{u"Ellipse"_qs, u"Image"_qs}));
    EXPECT_EQ(ownKeys(childAt(clipped, {0})),
              uR"({"type":"Ellipse","x":56.692913,"y":42.519685,"radiusx":49.606299,)"
              uR"("radiusy":35.433071,"clip":true})"_qs);
    const JsonMapPtr picture = childAt(clipped, {1});
    EXPECT_EQ(picture->value(u"x").toDouble(), 7.086614) << "R(2.5 k)";
    // The picture's centre is the clip's: x + width / 2.
    EXPECT_NEAR(picture->value(u"x").toDouble() + picture->value(u"width").toDouble() / 2,
                56.692913, 1e-6);
    // The tolerance absorbs the rounding of each stored number to six decimals.
    EXPECT_NEAR(picture->value(u"y").toDouble() + picture->value(u"height").toDouble() / 2,
                42.519685, 1e-6);
}

TEST(PdflibImages, AHostWithoutReferencesFailsTheConversion)
{
    const char *document = R"({"type":"penrova","children":[{"type":"page","id":"p",
        "children":[{"type":"image","id":"i","imageId":"503"}]}]})";
    // A provider that gives no references and no provider at all must end alike, in the exception
    // rather than a document without its picture.
    for (const bool withProvider : {true, false}) {
        SCOPED_TRACE(withProvider);
        PenrovaEditorContext context;
        if (withProvider)
            context.imageProvider = std::make_shared<UnreferencedPictures>();
        CanvasModel canvas(std::move(context));
        // Loading has to succeed first, so that the exception below can only come from the
        // conversion.
        ASSERT_TRUE(canvas.fromMap(*object(document)).ok());
        const PenrovaDocumentSnapshot snapshot = PenrovaDocumentSnapshot::of(canvas);
        EXPECT_THROW(PdflibPrimitives::toPdflib(snapshot, {}), NotImplementedException);
    }
    // The reference writer itself needs no host: it puts its three arguments into the JSON form
    // seen as the file name in the tests above.
    EXPECT_EQ(PdflibPrimitives::recordImageReference(u"default"_qs, 2, 4),
              uR"({"imageId":"default","pageIndex":2,"pageCount":4})"_qs);
}

} // namespace
} // namespace zt::penrova
