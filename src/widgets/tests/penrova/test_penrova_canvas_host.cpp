// The canvas port over a real canvas: the demo tenant's layouts loaded through it, their token
// JSON written on a worker and compared with the goldens the server is known to receive, a
// refused layout, a reformat, and a host that goes while a caller waits.
#include "../../../core/tests/penrova/penrova_provider_fixture.h"

#include "pkg_core/not_implemented_exception.h"
#include "pkg_penrova/providers/penrova_interpolation_provider.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"
#include "protocol/records/entity_records.h"
#include "test_server/token_painter.h"
#include "widgets/penrova/zt_penrova_canvas_host.h"
#include "zt_until.h"

#include <QFile>
#include <QThread>

namespace zt {
namespace {

using namespace testing;
using PenrovaCanvasHostTest = PenrovaProviderTest;

const QStringList kGoldenFonts = {u"Roboto-Regular.ttf"_qs, u"Roboto-Bold.otf"_qs};

QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(ZT_PENROVA_GOLDEN_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A task's result once it has run to its end on the event loop.
template <class T>
std::optional<T> settle(QCoro::Task<T> task)
{
    std::optional<T> result;
    bool done = false;
    // Named: the coroutine reads its captures through the closure, which must outlive it.
    auto runner = [&]() -> QCoro::Task<> {
        result = co_await std::move(task);
        done = true;
    };
    auto running = runner();
    EXPECT_TRUE(waitUntil([&] { return done; }));
    return result;
}

// The lines of text a token tree draws on the server.
QStringList drawnTexts(const QByteArray &tokens)
{
    const JsonMapPtr tree = parseJson(QByteArrayView(tokens)).toMap();
    EXPECT_TRUE(tree);
    return tree ? TokenPainter::drawnTextsOf(*tree) : QStringList();
}

// The words a token tree draws, wherever its lines break.
QStringList drawnWords(const QByteArray &tokens)
{
    return drawnTexts(tokens).join(u' ').split(u' ', Qt::SkipEmptyParts);
}

class HostWithCanvas
{
public:
    // With host data, the texts' placeholders are filled from it.
    explicit HostWithCanvas(std::shared_ptr<ZTPenrovaImageProvider> pictures,
                            JsonMapPtr hostData = nullptr)
    {
        penrova::PenrovaEditorContext context;
        context.imageProvider = std::move(pictures);
        if (hostData) {
            context.interpolationProvider =
                std::make_shared<penrova::PenrovaInterpolationProvider>();
            context.hostData = std::move(hostData);
        }
        host = std::make_unique<ZTPenrovaCanvasHost>(
            ZTPenrovaCanvasHost::Params{.context = context}, &window);
        window.resize(1280, 800);
        host->canvas()->resize(window.size());
        window.show();
    }
    QWidget window;
    std::unique_ptr<ZTPenrovaCanvasHost> host;
};

TEST_F(PenrovaCanvasHostTest, LoadedLayoutsGiveTheirTokensWrittenOffTheUiThread)
{
    struct Case
    {
        qint64 fileId;
        const char *golden;
    };
    for (const Case &c :
         {Case{821, "schapkaart.tokens.json"}, Case{3881, "wobbler-rond.tokens.json"}}) {
        SCOPED_TRACE(c.golden);
        const std::optional<CorvanePenrovaDefinition> definition =
            runTask(m_client->corvanePenrovaDefinitionPersister.findById(kPorvelt, c.fileId));
        ASSERT_TRUE(definition);
        HostWithCanvas shown(m_provider);
        IPenrovaCanvasPort &port = *shown.host;
        EXPECT_EQ(
            settle(port.loadAndWait(std::make_shared<JsonMap>(definition->definition.data()))),
            true);
        EXPECT_FALSE(shown.host->state().isEmpty());
        EXPECT_EQ(port.documentMap()->value(u"id"_qs).toString(), u"penrova"_qs);

        // A press comes after the texts were laid out in the window.
        bool laidOut = false;
        auto layoutBody = [&]() -> QCoro::Task<> {
            co_await port.reformat();
            laidOut = true;
        };
        auto layout = layoutBody();
        ASSERT_TRUE(waitUntil([&] { return laidOut; }));
        const std::optional<QByteArray> tokens = settle(port.tokenJson(kGoldenFonts));
        ASSERT_TRUE(tokens);
        EXPECT_EQ(shown.host->state().toPdflib(kGoldenFonts).root->toCompactJson(), *tokens)
            << "the worker writes what the state's own conversion gives";
        // The frame and the shapes are the golden's; the texts are what the window laid out
        // (their lines may break elsewhere), and they say what the golden's say.
        EXPECT_EQ(tokens->count("\"type\":\"Page\""), golden(c.golden).count("\"type\":\"Page\""));
        EXPECT_EQ(tokens->left(tokens->indexOf("\"type\":\"Page\"")),
                  golden(c.golden).left(golden(c.golden).indexOf("\"type\":\"Page\"")));
        EXPECT_EQ(drawnWords(*tokens), drawnWords(golden(c.golden)));
    }
}

// A value typed in the form reaches the token tree through the text's placeholder as plain
// text, after the load and the reformat a press makes.
TEST_F(PenrovaCanvasHostTest, HostValuesReachTheTokensOfTheTextsThatNameThem)
{
    struct Case
    {
        QString price;
        QString drawn;
    };
    const std::optional<CorvanePenrovaDefinition> definition =
        runTask(m_client->corvanePenrovaDefinitionPersister.findById(kPorvelt, 3930));
    ASSERT_TRUE(definition);
    for (const Case &c :
         {Case{u"2,99"_qs, u"Actie 2,99"_qs}, Case{u"<b>3</b> & 1"_qs, u"Actie <b>3</b> & 1"_qs}}) {
        SCOPED_TRACE(c.price.toStdString());
        HostWithCanvas shown(
            m_provider,
            JsonMap::create({{u"prijs"_qs, c.price}, {u"actietekst"_qs, u"Nu twee halen"_qs}}));
        IPenrovaCanvasPort &port = *shown.host;
        ASSERT_EQ(
            settle(port.loadAndWait(std::make_shared<JsonMap>(definition->definition.data()))),
            true);
        bool laidOut = false;
        auto layoutBody = [&]() -> QCoro::Task<> {
            co_await port.reformat();
            laidOut = true;
        };
        auto layout = layoutBody();
        ASSERT_TRUE(waitUntil([&] { return laidOut; }));
        const std::optional<QByteArray> tokens = settle(port.tokenJson(kGoldenFonts));
        ASSERT_TRUE(tokens);
        const QStringList texts = drawnTexts(*tokens);
        EXPECT_TRUE(texts.contains(c.drawn)) << texts.join(u" | "_qs).toStdString();
        EXPECT_TRUE(texts.contains(u"Nu twee halen"_qs)) << texts.join(u" | "_qs).toStdString();
    }
}

TEST_F(PenrovaCanvasHostTest, RefusedLayoutAnswersFalseAndKeepsTheEarlierDocument)
{
    const std::optional<CorvanePenrovaDefinition> wobbler =
        runTask(m_client->corvanePenrovaDefinitionPersister.findById(kPorvelt, 3881));
    const std::optional<CorvanePenrovaDefinition> broken =
        runTask(m_client->corvanePenrovaDefinitionPersister.findById(kPorvelt, 3883));
    ASSERT_TRUE(wobbler && broken);
    HostWithCanvas shown(m_provider);
    IPenrovaCanvasPort &port = *shown.host;
    ASSERT_EQ(settle(port.loadAndWait(std::make_shared<JsonMap>(wobbler->definition.data()))),
              true);
    const penrova::CanvasModel &model = shown.host->state().model();

    EXPECT_EQ(settle(port.loadAndWait(std::make_shared<JsonMap>(broken->definition.data()))),
              false);
    EXPECT_TRUE(model.elementById(u"wobbler-a4"_qs)) << "the wobbler is still shown";
    EXPECT_FALSE(model.elementById(u"kapot-a4"_qs));

    EXPECT_EQ(settle(port.loadAndWait(makeJsonMap())), true) << "an empty map is an empty document";
    EXPECT_TRUE(shown.host->state().isEmpty());
}

TEST_F(PenrovaCanvasHostTest, ReformatCompletesWhenTheTextsHaveAnswered)
{
    const std::optional<CorvanePenrovaDefinition> definition =
        runTask(m_client->corvanePenrovaDefinitionPersister.findById(kPorvelt, 821));
    ASSERT_TRUE(definition);
    HostWithCanvas shown(m_provider);
    ASSERT_EQ(
        settle(shown.host->loadAndWait(std::make_shared<JsonMap>(definition->definition.data()))),
        true);
    bool reformatted = false;
    auto runBody = [&]() -> QCoro::Task<> {
        co_await shown.host->reformat();
        reformatted = true;
    };
    auto run = runBody();
    EXPECT_TRUE(waitUntil([&] { return reformatted; }));
}

TEST_F(PenrovaCanvasHostTest, CallerWaitingOnAGoneHostResumesWithFalse)
{
    auto shown = std::make_unique<HostWithCanvas>(m_provider);
    std::optional<bool> loaded;
    auto runBody = [&]() -> QCoro::Task<> {
        loaded = co_await shown->host->loadAndWait(makeJsonMap());
    };
    auto run = runBody();
    shown->host.reset();
    ASSERT_TRUE(waitUntil([&] { return loaded.has_value(); })) << "the wait ends with the host";
    EXPECT_EQ(loaded, false);
}

TEST_F(PenrovaCanvasHostTest, TokenFailureOnTheWorkerReachesTheCaller)
{
    // Without an image provider the wobbler's picture has no reference to convert.
    const std::optional<CorvanePenrovaDefinition> definition =
        runTask(m_client->corvanePenrovaDefinitionPersister.findById(kPorvelt, 3881));
    ASSERT_TRUE(definition);
    HostWithCanvas shown(nullptr);
    ASSERT_EQ(
        settle(shown.host->loadAndWait(std::make_shared<JsonMap>(definition->definition.data()))),
        true);
    bool threw = false;
    bool done = false;
    auto runBody = [&]() -> QCoro::Task<> {
        try {
            co_await shown.host->tokenJson(kGoldenFonts);
        } catch (const NotImplementedException &) {
            threw = true;
        }
        done = true;
    };
    auto run = runBody();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(threw);
}

} // namespace
} // namespace zt
