// The token trees of the demo tenant's layouts, sent to the server through the program's client
// as the layout editor's host sends them: loaded into a canvas state with the client's image
// provider, converted by its toPdflib, written compact and passed to corvanePenrova.toPDF. What the
// server receives is the golden tree. No scripts run: the goldens are the stored documents' (the
// price script would lay the shelf card's line anew first).
#include "penrova_provider_fixture.h"

#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "protocol/records/entity_records.h"
#include "zt_captured_log.h"

#include <QFile>

namespace zt {
namespace {

using namespace testing;
using PenrovaRenders = PenrovaProviderTest;

// The font files the goldens are converted with.
const QStringList kGoldenFonts = {u"Roboto-Regular.ttf"_qs, u"Roboto-Bold.otf"_qs};

QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(ZT_PENROVA_GOLDEN_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST_F(PenrovaRenders, EachDemoLayoutReachesTheServerAsItsGolden)
{
    struct Case
    {
        qint64 fileId;
        qint64 parentId;
        const char *golden;
    };
    for (const Case &c :
         {Case{821, 801, "schapkaart.tokens.json"}, Case{1600, 801, "winkelkaart.tokens.json"},
          Case{3881, 3880, "wobbler-rond.tokens.json"}}) {
        SCOPED_TRACE(c.golden);
        const std::optional<CorvanePenrovaDefinition> definition =
            runTask(m_client->corvanePenrovaDefinitionPersister.findById(kPorvelt, c.fileId));
        ASSERT_TRUE(definition);
        penrova::PenrovaEventBus bus;
        penrova::PenrovaEditorContext context;
        context.bus = &bus;
        context.imageProvider = m_provider;
        penrova::PenrovaCanvasState canvas(std::move(context));
        canvas.fromMap(definition->definition.data());
        ASSERT_FALSE(canvas.loadFailure()) << canvas.loadFailure()->toStdString();

        zt::testing::CapturedLog captured(u"PdflibPrimitives"_qs);
        const penrova::PdflibPrimitives::PdflibTree tree = canvas.toPdflib(kGoldenFonts);
        EXPECT_EQ(captured.messages(u"PdflibPrimitives"_qs, Level::INFO),
                  QStringList(2, u"Font substitute: Roboto -> Roboto-Regular.ttf"_qs))
            << "the canvas writes the font lines of its conversion";
        const QByteArray tokens = tree.root->toCompactJson();
        EXPECT_TRUE(runTask(m_client->corvanePenrova.toPDF(
            kPorvelt, c.parentId, c.fileId, JsonBlob::fromString(QByteArrayView(tokens)))));
        ASSERT_FALSE(m_served->renders.renders().isEmpty());
        const LayoutRenders::Render &render = m_served->renders.renders().constLast();
        EXPECT_EQ(render.fileId, c.fileId);
        EXPECT_EQ(render.parentId, c.parentId);
        EXPECT_EQ(render.customerId, kPorvelt);
        EXPECT_EQ(render.pdflibTokens, golden(c.golden));
    }
    EXPECT_EQ(m_server.calls(u"corvanePdfInfo"_qs, u"getTrimbox"_qs).size(), 0)
        << "a conversion asks the server nothing";
}

} // namespace
} // namespace zt
