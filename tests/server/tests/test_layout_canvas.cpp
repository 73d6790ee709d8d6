#include "demo_client_fixture.h"

#include "pkg_penrova/actions/load_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/events/canvas_page_count_event.h"
#include "pkg_penrova/events/document_colors_event.h"
#include "protocol/records/entity_records.h"

#include <QRegularExpression>

namespace zt {
namespace {

using penrova::PenrovaCanvasState;

// "Sjablonen/Acties" (3880) holds the layouts "Wobbler rond.pdf" (3881, definition 3884: an A4
// page with an element of each kind, a turned group, an overflowing text, the price trio and
// picture 503; an A5 landscape page with page 2 of the PDF 816 and a turned rectangle), "Leeg
// ontwerp.pdf" (3882, no definition) and "Kapot ontwerp.pdf" (3883, definition 3885 with an
// integer "scale"). Each is opened as the host does: its definition fetched through the
// program's client and sent to the canvas with LoadAction, the empty map when it has none.
class LayoutCanvasTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs));
        penrova::PenrovaEditorContext context;
        context.bus = &m_bus;
        m_state = std::make_unique<PenrovaCanvasState>(std::move(context));
        m_subscriptions.push_back(m_bus.listen<penrova::CanvasLoadReadyEvent>(
            [this](const penrova::CanvasLoadReadyEvent &) { ++m_ready; }));
        m_subscriptions.push_back(m_bus.listen<penrova::CanvasPageCountEvent>(
            [this](const penrova::CanvasPageCountEvent &e) { m_pages = e.count; }));
        m_subscriptions.push_back(m_bus.listen<penrova::DocumentColorsEvent>(
            [this](const penrova::DocumentColorsEvent &e) { m_colors = e.colors; }));
    }

    // Opens the file's layout; false when the canvas did not report it shown exactly once.
    bool open(qint64 fileId, std::optional<CorvanePenrovaDefinition> *fetched = nullptr)
    {
        const std::optional<CorvanePenrovaDefinition> definition =
            runTask(m_client->corvanePenrovaDefinitionPersister.findById(kPorvelt, fileId));
        if (fetched)
            *fetched = definition;
        const int before = m_ready;
        m_bus.fire(penrova::LoadAction{definition ? makeJsonMap(definition->definition.data())
                                                  : JsonMap::create()});
        if (!waitUntil([&] { return m_ready > before; }))
            return false;
        runEventsFor(60);
        return m_ready == before + 1;
    }

    static constexpr qint64 kPorvelt = 2;
    penrova::PenrovaEventBus m_bus;
    std::unique_ptr<PenrovaCanvasState> m_state;
    std::vector<ZTSubscription> m_subscriptions;
    int m_ready = 0;
    int m_pages = -1;
    QStringList m_colors;
};

TEST_F(LayoutCanvasTest, TheActionsFolderListsItsFourLayouts)
{
    QStringList names;
    for (const CorvaneFile &file :
         collect(m_client->corvaneFilePersister.findByParentId(kPorvelt, qint64(3880)))) {
        names.append(file.name);
        EXPECT_EQ(file.fileType, u"penrova");
    }
    EXPECT_EQ(names, (QStringList{u"Wobbler rond.pdf"_qs, u"Leeg ontwerp.pdf"_qs,
                                  u"Kapot ontwerp.pdf"_qs, u"Schapkaart actie.pdf"_qs}));
    EXPECT_EQ(runTask(m_client->corvaneFolderPersister.findById(kPorvelt, 3880))->parentId, 801);
}

TEST_F(LayoutCanvasTest, TheWobblerIsShownOnceWithItsTwoPagesAndColours)
{
    std::optional<CorvanePenrovaDefinition> definition;
    ASSERT_TRUE(open(3881, &definition));
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->id, 3884);
    EXPECT_FALSE(m_state->loadFailure());
    EXPECT_EQ(m_pages, 2);
    EXPECT_EQ(m_colors, m_state->model().getDocumentColors());
    for (const char *color : {"FFFFFF", "00AEEF", "DC3545", "1E90FF", "transparent"})
        EXPECT_TRUE(m_colors.contains(QLatin1String(color))) << color;
    // Stored as the writer writes it: shown and saved, it is the same document.
    EXPECT_EQ(QString::fromUtf8(writeJson(JsonValue(m_state->toMap()))),
              definition->definition.toString());

    const penrova::CanvasModel &canvas = m_state->model();
    QSet<penrova::ElementType> kinds;
    for (const penrova::ElementModel *m : canvas.pages().first()->children())
        kinds.insert(m->type());
    for (const penrova::ElementType kind :
         {penrova::ElementType::circle, penrova::ElementType::ellipse, penrova::ElementType::grid,
          penrova::ElementType::group, penrova::ElementType::image, penrova::ElementType::line,
          penrova::ElementType::placeholder, penrova::ElementType::rectangle,
          penrova::ElementType::text, penrova::ElementType::triangle})
        EXPECT_TRUE(kinds.contains(kind)) << qPrintable(penrova::storedName(kind));
    EXPECT_EQ(canvas.elementById(u"wobbler-groep"_qs)->properties().angle, 15.0);
    const penrova::ElementProperties &title = canvas.elementById(u"wobbler-titel"_qs)->properties();
    EXPECT_GT(title.textOffsetsY.back() + title.textDescents.back(), title.size.height())
        << "the title overflows its box";
    QStringList trio;
    for (const penrova::ElementModel *m : canvas.elements()) {
        if (m->name().startsWith(u"prijs"))
            trio << m->name();
    }
    EXPECT_EQ(trio, (QStringList{u"prijsEuros"_qs, u"prijsCenten"_qs, u"prijsLijn"_qs}));
    EXPECT_EQ(canvas.elementById(u"wobbler-foto"_qs)->properties().imageId, u"503");
    const penrova::ElementProperties &catalogue =
        canvas.elementById(u"wobbler-catalogus"_qs)->properties();
    EXPECT_EQ(catalogue.imageId, u"816");
    EXPECT_EQ(catalogue.pageIndex, 1);
    EXPECT_TRUE(catalogue.imageIsPdf);
    EXPECT_EQ(canvas.pages()[1]->properties().size, QSizeF(210, 148)) << "A5 landscape";
    EXPECT_EQ(canvas.elementById(u"wobbler-sticker"_qs)->properties().angle, 30.0);
}

// The wobbler's texts are sized in millimetres, as the canvas reads them, at the sizes their
// stored PDF lines (in points) were written for: laid out again they keep their size.
TEST_F(LayoutCanvasTest, TheWobblersTextsAreSizedAsTheirPdfLines)
{
    ASSERT_TRUE(open(3881));
    const QRegularExpression fontSize(u"fontsize=([0-9.]+)"_qs);
    const QRegularExpression markupSize(uR"re(<fs value="([0-9.]+)">)re"_qs);
    for (const char *id : {"wobbler-titel", "wobbler-euros", "wobbler-centen"}) {
        SCOPED_TRACE(id);
        const penrova::ElementModel *text = m_state->model().elementById(QString::fromLatin1(id));
        ASSERT_TRUE(text);
        const penrova::ElementProperties &p = text->properties();
        const QRegularExpressionMatch marked = markupSize.match(p.text);
        ASSERT_TRUE(marked.hasMatch());
        const double millimetres = marked.captured(1).toDouble();
        ASSERT_FALSE(p.textPdflib.isEmpty());
        const QRegularExpressionMatch written = fontSize.match(p.textPdflib.first());
        ASSERT_TRUE(written.hasMatch());
        EXPECT_NEAR(millimetres * 72 / 25.4, written.captured(1).toDouble(), 0.01);
        EXPECT_LT(p.textAscents.first(), millimetres) << "an ascent within its em";
    }
}

TEST_F(LayoutCanvasTest, ABrokenLayoutKeepsTheShownOneFlagsItAndIsStillShownAsReady)
{
    ASSERT_TRUE(open(3881));
    std::optional<CorvanePenrovaDefinition> broken;
    ASSERT_TRUE(open(3883, &broken));
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->id, 3885);
    ASSERT_TRUE(m_state->loadFailure());
    ASSERT_TRUE(m_state->model().readFailure());
    EXPECT_EQ(m_state->model().readFailure()->key(), u"scale");
    EXPECT_TRUE(m_state->model().elementById(u"wobbler-foto"_qs)) << "the wobbler stays shown";
    EXPECT_EQ(m_pages, 2);
}

TEST_F(LayoutCanvasTest, ALayoutWithoutADefinitionIsTheEmptyDocument)
{
    ASSERT_TRUE(open(3881));
    std::optional<CorvanePenrovaDefinition> none = CorvanePenrovaDefinition();
    ASSERT_TRUE(open(3882, &none));
    EXPECT_FALSE(none);
    EXPECT_FALSE(m_state->loadFailure());
    EXPECT_TRUE(m_state->isEmpty());
    EXPECT_EQ(m_pages, 0);
}

} // namespace
} // namespace zt
