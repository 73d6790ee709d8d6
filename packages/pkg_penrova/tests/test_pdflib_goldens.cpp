// The token trees the server receives, pinned: the demo tenant's layouts as stored, and a
// document of every kind whose text flows are written from their markup by the rich-text
// writers. ZT_UPDATE_GOLDENS=1 writes the files anew.
#include "pdflib_fixture.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_rich_text_editor/parsers/spannable_text_parser_sync.h"
#include "pkg_rich_text_editor/writers/rich_text_writer.h"

namespace zt::penrova {
namespace {

using namespace testing;

// The font files the goldens are converted with (the program's client test sends the same).
const QStringList kGoldenFonts = {u"Roboto-Regular.ttf"_qs, u"Roboto-Bold.otf"_qs};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The definition of a layout record of the demo tenant's records file.
JsonMapPtr demoDefinition(const char *file, qint64 id)
{
    const JsonValue records = parseJson(
        QByteArrayView(readFile(QStringLiteral(ZT_DEMO_RECORDS_DIR "/") + QLatin1String(file))));
    const JsonListPtr layouts = records.toMap()->value(u"CorvanePenrovaDefinition").toList();
    for (const JsonValue &layout : *layouts) {
        if (layout.toMap()->value(u"id").toInt() == id)
            return layout.toMap()->value(u"definition").toMap();
    }
    ADD_FAILURE() << "no layout " << id << " in " << file;
    return makeJsonMap();
}

// Each text element's flow, as its editor writes it: the markup read, written for the PDF
// renderer with breaks at the stored line starts, split at the breaks; its colours with it.
void writeFlows(JsonMap &element)
{
    if (element.value(u"type").toString() == u"text") {
        const ZTMarkupRead read =
            SpannableTextParserSync::fromString(element.value(u"text").toString());
        QList<qsizetype> starts;
        if (const JsonList *positions = element.value(u"textPositions").listIf()) {
            for (const JsonValue &position : *positions)
                starts.append(position.toInt());
        }
        const ZTRichTextWritten flow =
            writeRichText(read.text, read.styles, {.forPdflib = true, .lineStarts = starts});
        const JsonListPtr lines = makeJsonList();
        if (!flow.text.isEmpty()) {
            for (const QString &line : flow.text.split(u'\r'))
                lines->emplace_back(line);
        }
        element.set(u"textPdflib"_qs, JsonValue(lines));
        const JsonListPtr colors = makeJsonList();
        for (const QColor &color : flow.usedColors)
            colors->emplace_back(ColorExtension::toHtmlHex(color));
        element.set(u"usedColors"_qs, JsonValue(colors));
    }
    if (const JsonList *children = element.value(u"children").listIf()) {
        for (const JsonValue &child : *children)
            writeFlows(*child.mapIf());
    }
}

// The compact tree of a document read into a canvas whose host names pictures as the client's.
QByteArray treeOf(const JsonMap &document)
{
    PenrovaEditorContext context;
    context.imageProvider = std::make_shared<ReferencedPictures>();
    CanvasModel canvas(std::move(context));
    const PenrovaReadResult read = canvas.fromMap(document);
    EXPECT_TRUE(read.ok()) << (read.failure ? read.failure->what() : "");
    const PdflibPrimitives::PdflibTree tree =
        PdflibPrimitives::toPdflib(PenrovaDocumentSnapshot::of(canvas), kGoldenFonts);
    const QByteArray compact = tree.root->toCompactJson();
    EXPECT_EQ(compact, writeJson(JsonValue(tree.root->toJson()))) << "both writers agree";
    return compact;
}

void expectGolden(const QByteArray &tree, const char *name)
{
    const QString path = QStringLiteral(ZT_PENROVA_GOLDEN_DIR "/") + QLatin1String(name);
    if (qEnvironmentVariableIsSet("ZT_UPDATE_GOLDENS")) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(tree);
    }
    EXPECT_EQ(tree, readFile(path)) << name;
}

TEST(PdflibGoldens, TheDemoLayouts)
{
    expectGolden(treeOf(*demoDefinition("template_replace.json", 2650)), "schapkaart.tokens.json");
    expectGolden(treeOf(*demoDefinition("layouts.json", 3850)), "winkelkaart.tokens.json");
    expectGolden(treeOf(*demoDefinition("layouts.json", 3884)), "wobbler-rond.tokens.json");
}

TEST(PdflibGoldens, ADocumentOfEveryKind)
{
    const JsonMapPtr document =
        parseJson(QByteArrayView(
                      readFile(QStringLiteral(ZT_PENROVA_GOLDEN_DIR "/every_kind.layout.json"))))
            .toMap();
    writeFlows(*document);
    const QByteArray tree = treeOf(*document);
    for (const char *part : {"\"begoptlistchar=0x3a ", "\"type\":\"Arc\"", "\"type\":\"Pdf\"",
                             "\"comment\":\"bleedbox\"", "\"clip\":true", "matchbox={clipping="})
        EXPECT_TRUE(tree.contains(part)) << part;
    EXPECT_FALSE(tree.contains("grid-child")) << "ids are not tokens";
    expectGolden(tree, "every_kind.tokens.json");
}

} // namespace
} // namespace zt::penrova
