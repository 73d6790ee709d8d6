/*
 * Takes stored layout definitions through a full round: fetched by the client, read into a canvas
 * model, written back to JSON and, in one test, saved again. The fixture signs in and builds one
 * empty model per test, and the tests fill it with fromMap. Reading another definition replaces
 * the shown one, unless the read fails, in which case the model keeps what it had and reports the
 * failure. Saving relies on the version that travels in the fetched record.
 */
#include "demo_client_fixture.h"

#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/models/canvas_model.h"
#include "protocol/records/entity_records.h"

namespace zt {
namespace {

using penrova::CanvasModel;

// The demo tenant's layouts: "schapkaart.json" (821) has the definition 2650, an A6 shelf card
// with a price strike-through; "winkelkaart.json" (1600) has 3850, two A4 pages with a nested
// group, an image and a PDF page; "schapkaart-oplage.json" (2225) has 3851, which does not
// read. Each is fetched, read and written through the program's client.
class LayoutDefinitionsTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs));
        penrova::PenrovaEditorContext context;
        context.bus = &m_bus;
        m_canvas = std::make_unique<CanvasModel>(std::move(context));
    }
    std::optional<CorvanePenrovaDefinition> fetch(qint64 fileId)
    {
        return runTask(m_client->corvanePenrovaDefinitionPersister.findById(kPorvelt, fileId));
    }

    static constexpr qint64 kPorvelt = 2;
    // Declared before the canvas, which is given its address: members are destroyed in reverse
    // order, so the bus outlives the canvas.
    penrova::PenrovaEventBus m_bus;
    std::unique_ptr<CanvasModel> m_canvas;
};

TEST_F(LayoutDefinitionsTest, TheDemoLayoutsReadAndWriteBackIdentical)
{
    struct Case
    {
        qint64 fileId;
        qint64 definitionId;
        int pages;
    };
    // Both cases share the canvas, so the order counts: the checks after the loop look up elements
    // of the layout read last.
    for (const Case &c : {Case{821, 2650, 1}, Case{1600, 3850, 2}}) {
        SCOPED_TRACE(c.fileId);
        const std::optional<CorvanePenrovaDefinition> definition = fetch(c.fileId);
        ASSERT_TRUE(definition);
        EXPECT_EQ(definition->id, c.definitionId);
        const penrova::PenrovaReadResult read = m_canvas->fromMap(definition->definition.data());
        // The failure is dereferenced only when the assertion fails, since the streamed message is
        // not evaluated otherwise.
        ASSERT_TRUE(read.ok()) << read.failure->what();
        EXPECT_EQ(m_canvas->pages().size(), c.pages);
        // Text is compared, so the key order and the way numbers are written have to survive the
        // round as well as the values.
        EXPECT_EQ(QString::fromUtf8(writeJson(JsonValue(m_canvas->toMap()))),
                  definition->definition.toString());
    }
    EXPECT_TRUE(m_canvas->elementById(u"winkel-uren"_qs)) << "the nested group's text";
    EXPECT_EQ(m_canvas->elementById(u"winkel-catalogus"_qs)->properties().pageIndex, 1);
}

// A changed layout is saved with the stored version, pushed to the other clients and fetched
// as written; a save from the older copy is refused.
TEST_F(LayoutDefinitionsTest, AnEditedLayoutIsUpdatedAndFetchedEqual)
{
    std::optional<CorvanePenrovaDefinition> definition = fetch(821);
    ASSERT_TRUE(definition);
    ASSERT_TRUE(m_canvas->fromMap(definition->definition.data()).ok());
    penrova::ElementModel *photo = m_canvas->elementById(u"schap-foto"_qs);
    ASSERT_TRUE(photo);
    QStringList edits;
    // Connected after the read, so that the list holds just what the resize below reports.
    QObject::connect(m_canvas.get(), &CanvasModel::edited,
                     [&edits](const QString &id, const QString &key) { edits << id + u':' + key; });
    photo->setSize(QSizeF(95, 45.5));
    EXPECT_EQ(edits, QStringList{u"schap-foto:size"_qs});

    // The copy keeps the version it was fetched with. The first update is accepted because that is
    // still the stored version, and the stored one then goes up by one. The second update at the
    // end sends the same copy with the old version and gets false.
    CorvanePenrovaDefinition saved = *definition;
    saved.definition = JsonBlob::fromMap(JsonValue(m_canvas->toMap()));
    const qsizetype pushes = m_served->records.pushes().size();
    EXPECT_TRUE(runTask(m_client->corvanePenrovaDefinitionPersister.update(saved)));
    EXPECT_EQ(m_served->records.pushes().size(), pushes + 1);
    const std::optional<CorvanePenrovaDefinition> fetched = fetch(821);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->version, definition->version + 1);
    EXPECT_EQ(fetched->definition, saved.definition);
    EXPECT_TRUE(fetched->definition.toString().contains(u"\"height\":45.5"));

    EXPECT_FALSE(runTask(m_client->corvanePenrovaDefinitionPersister.update(saved)))
        << "the version moved on";
}

TEST_F(LayoutDefinitionsTest, ALayoutThatDoesNotReadSetsTheReadFailure)
{
    const std::optional<CorvanePenrovaDefinition> good = fetch(821);
    ASSERT_TRUE(good);
    // A good layout is shown first, so that there is something the failed read could have wiped.
    ASSERT_TRUE(m_canvas->fromMap(good->definition.data()).ok());
    const std::optional<CorvanePenrovaDefinition> broken = fetch(2225);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->id, 3851);
    EXPECT_FALSE(m_canvas->fromMap(broken->definition.data()).ok());
    ASSERT_TRUE(m_canvas->readFailure());
    EXPECT_EQ(m_canvas->readFailure()->key(), u"imageAlpha");
    EXPECT_EQ(m_canvas->readFailure()->elementId(), u"oplage-logo");
    EXPECT_TRUE(m_canvas->elementById(u"schap-foto"_qs)) << "the shelf card is still shown";
}

} // namespace
} // namespace zt
