// The document's frame of PDF tokens: fonts with substitutes, spot colours, graphics state,
// layers, stylesheet; and the snapshot the conversion reads.
#include "pdflib_fixture.h"
#include "penrova_fixture.h"

#include "../../../bench/common/bench_layout_document.h"
#include "pkg_colors/color_tables.h"
#include "pkg_colors/colors.h"
#include "zt_captured_log.h"

#include <thread>

namespace zt::penrova {
namespace {

using namespace testing;
using PdflibPrimitives::LogNote;

QStringList namesOf(const pdflib::Tokens &tokens)
{
    QStringList names;
    for (const pdflib::TokenPtr &token : tokens)
        names.append(token->toJson()->value(u"name").toString());
    return names;
}

// A value that is not a list gives an empty result instead of a failure, so comparing two such
// results says nothing about content; a caller that needs content checks for it separately.
QStringList textsOf(const JsonValue &list)
{
    QStringList texts;
    if (const JsonList *items = list.listIf()) {
        for (const JsonValue &item : *items)
            texts.append(item.toString());
    }
    return texts;
}

// The whole tree as one string, so that two conversions can be compared with a single equality.
// The notes in the tree's log are dropped. The font files have to be the same in both calls, since
// they decide which Loadfont tokens the tree has.
QString treeText(const PenrovaDocumentSnapshot &snapshot, const QStringList &fonts = {})
{
    return QString::fromUtf8(PdflibPrimitives::toPdflib(snapshot, fonts).root->toCompactJson());
}

TEST(PdflibDocument, AnEmptyCanvasIsTheFrameAndOneDefaultPage)
{
    CanvasModel canvas({});
    const PdflibPrimitives::PdflibTree tree =
        PdflibPrimitives::toPdflib(PenrovaDocumentSnapshot::of(canvas), {});
    const JsonMapPtr root = tree.root->toJson();
    // The grid size is 10 mm in points, 10 * 72 / 25.4 = 28.34645669291339, and stands here with
    // all its digits, while the coordinates of shapes are rounded to 6 decimals.
    EXPECT_EQ(ownKeys(root),
              uR"({"type":"Pdflib","logging":true,"basepath":"","searchpath":"",)"
              uR"("showgrid":false,"gridsize":28.34645669291339,"verbose":false})"_qs);
    const JsonMapPtr document = childAt(root, {0});
    // The sections come in a fixed order and the checks below address them by position: 0 is
    // Fonts, 2 Graphicsstates, 3 Layers, 4 Stylesheet and 5 the page. A section put in between
    // shifts the indices after it.
    EXPECT_EQ(childTypes(document), (QStringList{u"Fonts"_qs, u"Colors"_qs, u"Graphicsstates"_qs,
                                                 u"Layers"_qs, u"Stylesheet"_qs, u"Page"_qs}));
    EXPECT_EQ(text(JsonValue(childAt(document, {0}))),
              uR"({"type":"Fonts","children":[{"type":"Loadfont","name":"Arial",)"
              uR"("filename":"Arial.ttf","encoding":"unicode","options":"embedding=true",)"
              uR"("children":[]}]})"_qs);
    EXPECT_EQ(text(JsonValue(childAt(document, {2}))),
              uR"({"type":"Graphicsstates","children":[{"type":"Makegraphicsstate",)"
              uR"("name":"Overprint","options":"overprintstroke=true blendmode=Multiply",)"
              uR"("children":[]}]})"_qs);
    EXPECT_EQ(text(JsonValue(childAt(document, {3}))),
              uR"({"type":"Layers","children":[{"type":"Makelayer","name":"Pagina","children":[]},)"
              uR"({"type":"Makelayer","name":"Register","children":[]},{"type":"Makelayer",)"
              uR"("name":"Snij-file","options":"initialprintstate=false initialviewstate=true",)"
              uR"("children":[]},{"type":"Makelayer","name":"Info","children":[]},)"
              uR"({"type":"Makelayer","name":"Cut-marks","children":[]}]})"_qs);
    EXPECT_EQ(text(JsonValue(childAt(document, {4}))),
              uR"({"type":"Stylesheet","children":[{"type":"CDATA","text":"p {fontname=Arial )"
              uR"(fontsize=16 leading=16 encoding=unicode charref=true}","children":[]}]})"_qs);
    EXPECT_EQ(text(JsonValue(childAt(document, {5}))),
              QString::fromUtf8(pdflib::Page().toCompactJson()));
    EXPECT_TRUE(tree.log.isEmpty());

    // A root without pages (no canvas has one: it keeps a root only while it has a page).
    PenrovaDocumentSnapshot rootOnly;
    rootOnly.hasRoot = true;
    const JsonMapPtr noPages = PdflibPrimitives::toPdflib(rootOnly, {}).root->toJson();
    EXPECT_EQ(childTypes(childAt(noPages, {0})).size(), 5);
}

TEST(PdflibDocument, SpotColoursAreTheUsedColoursOnceByName)
{
    // One colour in three texts; transparent, black and white add nothing.
    const pdflib::Tokens spots =
        PdflibPrimitives::spotColors({u"FF1E90FF"_qs, u"transparent"_qs, u"#FF1E90FF"_qs,
                                      u"1E90FF"_qs, u"FF000000"_qs, u"ffffffff"_qs, u"000000"_qs});
    const QString blue = colors::hex2entry(u"1E90FF"_qs).name;
    // The result is ordered by name, and where blue falls depends on its name in the colour
    // tables, so the expectation is sorted rather than written out in order.
    QStringList expected{u"black"_qs, u"white"_qs, blue};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesOf(spots), expected);
    // White is the one of the three with alpha 0.0. The text of the first token therefore holds
    // alpha 1.0 exactly when another name sorts first, and both sides of the comparison are that
    // same yes or no.
    EXPECT_EQ(text(JsonValue(spots.front()->toJson())).contains(uR"("alpha":1.0)"),
              expected.front() != u"white");
    for (const pdflib::TokenPtr &token : spots) {
        const JsonMapPtr spot = token->toJson();
        if (spot->value(u"name").toString() == u"white")
            EXPECT_EQ(ownKeys(spot), uR"({"type":"Makespotcolor","name":"white","c":"0.0",)"
                                     uR"("m":"0.0","y":"0.0","k":"0.0","spot":"","alpha":0.0})"_qs);
        if (spot->value(u"name").toString() == u"black")
            EXPECT_EQ(ownKeys(spot), uR"({"type":"Makespotcolor","name":"black","c":"0.0",)"
                                     uR"("m":"0.0","y":"0.0","k":"1.0","spot":"","alpha":1.0})"_qs);
        if (spot->value(u"name").toString() == blue) {
            const colors::CMYK cmyk = colors::RGB2CMYKv2(colors::HEX2RGB(u"1E90FF"_qs));
            EXPECT_EQ(spot->value(u"c").toString(), colors::numberText(cmyk.cyan()));
            EXPECT_EQ(spot->value(u"k").toString(), colors::numberText(cmyk.black()));
            EXPECT_TRUE(spot->value(u"m").isString());
        }
    }
}

// A guide row whose flag is set is defined with the guide prefix; strokes and fills name it
// without. Rows are looked up in the tables' order, so the examples are rows that no earlier
// table holds.
TEST(PdflibDocument, SpotNamesOfGuideAndProcessColours)
{
    // Finds the first row of a table that can serve as an example: its flag is as asked (nullopt
    // takes either), a lookup by its hex ends in this very table, compared by address, and it is
    // neither black nor white, which are defined anyway and would collapse into those names.
    // Without such a row the test is marked failed and an empty entry is returned, so the lines
    // after it still run.
    const auto firstOwn = [](const colors::ColorTable &table, std::optional<bool> flag) {
        for (const colors::ColorEntry &row : table.colors()) {
            if ((!flag || row.flag == *flag) && colors::hex2table(row.hex) == &table &&
                row.hex != u"000000" && row.hex != u"FFFFFF")
                return row;
        }
        ADD_FAILURE() << "no such row in " << table.name().toStdString();
        return colors::ColorEntry({}, {}, false, {});
    };
    const colors::ColorEntry flagged = firstOwn(colors::p_guide_coated(), true);
    const colors::ColorEntry plain = firstOwn(colors::p_guide_coated(), false);
    const colors::ColorEntry process = firstOwn(colors::p_cmyk_coated(), std::nullopt);
    // The process row was taken without regard to its flag, so its expected name is worked out
    // from the flag by the same rule as for guide rows.
    QStringList expected{u"black"_qs, u"white"_qs, u"PANTONE "_qs + flagged.name, plain.name,
                         process.flag ? u"PANTONE "_qs + process.name : process.name};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesOf(PdflibPrimitives::spotColors(
                  {u"FF"_qs + flagged.hex, u"FF"_qs + plain.hex, u"FF"_qs + process.hex})),
              expected);
    // Strings are ordered by code unit, where P (0x50) precedes b (0x62); a sort that ignores case
    // would put black first.
    EXPECT_LT(expected.indexOf(u"PANTONE "_qs + flagged.name), expected.indexOf(u"black"_qs))
        << "capitals sort first";
    PdflibPrimitives::BuildContext context;
    EXPECT_EQ(context.colorName(QColor(u"#"_qs + flagged.hex).rgba()), flagged.name);
}

// The writer leaves default colours out of the used colours, but the tree still paints them:
// its spot colours define every colour a stroke or fill names, and no more.
TEST(PdflibDocument, DefaultColoursAreNotUsedColoursButTheirPaintIsDefined)
{
    CanvasModel canvas({});
    ASSERT_TRUE(canvas
                    .fromMap(*object(R"({"type":"penrova","children":[{"type":"page","id":"p",
        "fillColors":["FFFFFFFF"],"children":[{"type":"rectangle","id":"r","strokeWidth":1.0},
        {"type":"rectangle","id":"s","fillColors":["transparent"],"strokeColor":"FF000000"}]}]})"))
                    .ok());
    const PenrovaDocumentSnapshot snapshot = PenrovaDocumentSnapshot::of(canvas);
    // The page's white and the transparent fill of s are kept. The stroke FF000000 of s is left
    // out although the document states it, because it equals the default, and r contributes
    // nothing since it names no colour at all.
    EXPECT_EQ(snapshot.usedColors, (QStringList{u"FFFFFFFF"_qs, u"transparent"_qs}));
    EXPECT_EQ(namesOf(PdflibPrimitives::spotColors(snapshot.usedColors)),
              (QStringList{u"black"_qs, u"white"_qs}));

    const JsonMapPtr document =
        childAt(PdflibPrimitives::toPdflib(snapshot, {}).root->toJson(), {0});
    const QString grey = colors::hex2entry(u"9E9E9E"_qs).name;
    QStringList defined{u"black"_qs, u"white"_qs, grey};
    std::sort(defined.begin(), defined.end());
    QStringList spots;
    for (const JsonValue &spot : *childAt(document, {1})->value(u"children").toList())
        spots.append(spot.toMap()->value(u"name").toString());
    EXPECT_EQ(spots, defined);
    EXPECT_TRUE(text(JsonValue(document)).contains(uR"("color":")"_qs + grey + u'"'))
        << "the rectangle is filled in the default grey";
}

TEST(PdflibDocument, FontsAreLoadedFromTheirFilesOrASubstitute)
{
    QList<LogNote> log;
    // Regular and Bold are found, one as ttf and one as otf. Italic and BoldItalic have no file
    // and borrow Regular's, listed after the styles that were found. Other.ttf belongs to no used
    // family and is not loaded, and the fixed Arial closes the list.
    const pdflib::Tokens roboto = PdflibPrimitives::fonts(
        {u"Roboto"_qs}, {u"Roboto-Regular.ttf"_qs, u"Roboto-Bold.otf"_qs, u"Other.ttf"_qs}, log);
    QStringList loaded;
    for (const pdflib::TokenPtr &token : roboto)
        loaded.append(static_cast<const pdflib::Loadfont &>(*token).toString());
    EXPECT_EQ(
        loaded,
        (QStringList{u"Roboto-Regular: Roboto-Regular.ttf"_qs, u"Roboto-Bold: Roboto-Bold.otf"_qs,
                     u"Roboto-Italic: Roboto-Regular.ttf"_qs,
                     u"Roboto-BoldItalic: Roboto-Regular.ttf"_qs, u"Arial: Arial.ttf"_qs}));
    // One note for each of the two borrowed styles. The text names the family and the file but not
    // the style, which is why both read the same. The size is asserted first because the lines
    // below index the log.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].level, Level::INFO);
    EXPECT_EQ(log[0].message, u"Font substitute: Roboto -> Roboto-Regular.ttf");
    EXPECT_EQ(log[1].message, u"Font substitute: Roboto -> Roboto-Regular.ttf");

    // Arial-Regular beside the fixed Arial; a file is found by its exact name; a family without
    // files is reported per style; a style found in the other format is not missing; a family
    // without Regular takes its first style found; each name and file once.
    log.clear();
    const pdflib::Tokens mixed = PdflibPrimitives::fonts(
        {u"Arial"_qs, u"Gone"_qs, u"Kalmera"_qs, u"Arial"_qs},
        {u"Arial-Regular.ttf"_qs, u"Arial-Bold.TTF"_qs, u"Arial-Bold.otf"_qs,
         u"Kalmera-Italic.otf"_qs, u"Kalmera-Bold.ttf"_qs},
        log);
    loaded.clear();
    for (const pdflib::TokenPtr &token : mixed)
        loaded.append(static_cast<const pdflib::Loadfont &>(*token).toString());
    // The styles found for all families come first, then the substitutes. Arial-Bold.TTF does not
    // match because of its capitals, so the otf is taken. Kalmera falls back to Bold although
    // Italic stands earlier in the file list: the order of the styles decides, not that of the
    // files. The second Arial among the families adds nothing.
    EXPECT_EQ(loaded,
              (QStringList{
                  u"Arial-Regular: Arial-Regular.ttf"_qs, u"Arial-Bold: Arial-Bold.otf"_qs,
                  u"Kalmera-Bold: Kalmera-Bold.ttf"_qs, u"Kalmera-Italic: Kalmera-Italic.otf"_qs,
                  u"Arial-Italic: Arial-Regular.ttf"_qs, u"Arial-BoldItalic: Arial-Regular.ttf"_qs,
                  u"Kalmera-Regular: Kalmera-Bold.ttf"_qs,
                  u"Kalmera-BoldItalic: Kalmera-Bold.ttf"_qs, u"Arial: Arial.ttf"_qs}));
    QStringList warnings;
    for (const LogNote &note : log) {
        if (note.level == Level::WARNING)
            warnings.append(note.message);
    }
    EXPECT_EQ(warnings, (QStringList{u"Cannot find a substitute font for Gone-Regular"_qs,
                                     u"Cannot find a substitute font for Gone-Bold"_qs,
                                     u"Cannot find a substitute font for Gone-Italic"_qs,
                                     u"Cannot find a substitute font for Gone-BoldItalic"_qs}));

    // The notes reach the log when the caller writes them.
    zt::testing::CapturedLog captured(u"PdflibPrimitives"_qs);
    // The root may be null here, because writing the log needs the notes alone. The capture is set
    // up before the call so that it sees the messages.
    PdflibPrimitives::PdflibTree tree{nullptr, log};
    tree.writeLog();
    EXPECT_EQ(captured.messages(u"PdflibPrimitives"_qs, Level::WARNING), warnings);
}

// The snapshot's colours and fonts are those the document writer gives, for the generated
// documents of every kind and nesting.
TEST(PdflibDocument, TheSnapshotUsesTheWrittenColoursAndFonts)
{
    for (const unsigned seed : {1u, 7u, 23u}) {
        SCOPED_TRACE(seed);
        CanvasModel canvas({});
        ASSERT_TRUE(canvas.fromMap(*bench::LayoutDocumentMaker(seed).document(120, 3)).ok());
        const JsonMapPtr written = canvas.toMap();
        const PenrovaDocumentSnapshot snapshot = PenrovaDocumentSnapshot::of(canvas);
        // Lists are compared, so the order has to agree as well as the contents.
        EXPECT_EQ(snapshot.usedColors, textsOf(written->value(u"usedColors")));
        EXPECT_EQ(snapshot.usedFonts, textsOf(written->value(u"usedFonts")));
        // Keeps the comparison above from passing on two empty lists.
        EXPECT_FALSE(snapshot.usedColors.isEmpty());
    }
}

// The tree is built from values: a model that changes after the snapshot, or a new document,
// changes nothing of it, also while another thread converts.
TEST(PdflibDocument, ASnapshotIsNotTornByChangesOfTheDocument)
{
    PenrovaEditorContext context;
    context.imageProvider = std::make_shared<ReferencedPictures>();
    CanvasModel canvas(std::move(context));
    ASSERT_TRUE(canvas.fromMap(*bench::LayoutDocumentMaker(3).document(200, 2)).ok());
    const PenrovaDocumentSnapshot snapshot = PenrovaDocumentSnapshot::of(canvas);
    const QString before = treeText(snapshot, {u"Roboto-Regular.ttf"_qs});

    // Written by the worker and read only after join(), which orders the two threads; reading it
    // earlier would be a data race. The snapshot is captured by reference too and must outlive the
    // worker.
    QString converted;
    std::thread worker([&] { converted = treeText(snapshot, {u"Roboto-Regular.ttf"_qs}); });
    // Size, name and fill of each element change while the worker may still be reading the
    // snapshot. The result stays equal to the text made beforehand only if the snapshot shares no
    // changeable state with the models.
    for (ElementModel *model : canvas.elements()) {
        model->setSize(QSizeF(12.5, 7.5));
        model->setName(u"changed"_qs);
        model->setFillColors({0xFF102030u});
    }
    worker.join();
    EXPECT_EQ(converted, before);
    ASSERT_TRUE(canvas.fromMap(*object(kTwoPages)).ok());
    EXPECT_EQ(treeText(snapshot, {u"Roboto-Regular.ttf"_qs}), before);
    EXPECT_NE(treeText(PenrovaDocumentSnapshot::of(canvas)), before);
}

} // namespace
} // namespace zt::penrova
