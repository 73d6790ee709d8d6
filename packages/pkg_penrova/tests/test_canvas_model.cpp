/*
 * Checks how the canvas model reads a document, builds element models from it and writes it back,
 * and what happens to selection, colours, snap and older models on the way. Most tests load a JSON
 * text through the fixture and compare the written text exactly, so key order, number form and
 * colour form are all part of what is fixed here. Each test gets a new canvas without scripts. Qt
 * signals are counted as soon as a call returns, whereas bus events need a drain first.
 */
#include "penrova_fixture.h"

#include "../../../bench/common/bench_layout_document.h"
#include "pkg_penrova/events/canvas_with_snap_changed_event.h"
#include "zt_captured_log.h"

#include <QCoreApplication>
#include <QEvent>

namespace zt::penrova {
namespace {

using namespace testing;
using CanvasModelTest = CanvasFixture;

// What the model writes while it has no root. The pieces join into one text without spaces and
// must match the writer byte for byte. The colours carry a "#" here, unlike those of a loaded
// document, which are written without it.
constexpr const char *kFixed =
    R"({"type":"penrova","id":"penrova","name":"","angle":0.0,"fillColors":["#FF9E9E9E"],)"
    R"("offset":{"dx":0.0,"dy":0.0},"size":{"width":999.0,"height":999.0},"spacing":5.0,)"
    R"("withAspectRatio":false,"withMove":true,"withRotate":true,"withSelect":true,)"
    R"("withSize":true,"children":[],"usedColors":["#FF9E9E9E"],"usedFonts":[]})";

// The state form adds skipLayout, withSnap and scale between the children and the used colours.
// The offset already has a place in the fixed document, so 1.5 and -2.0 appear there and the key
// is not written twice.
TEST_F(CanvasModelTest, WithoutARootTheDocumentIsTheFixedOne)
{
    EXPECT_TRUE(canvas->isEmpty());
    EXPECT_EQ(written(), QString::fromUtf8(kFixed));
    canvas->setOffset(QPointF(1.5, -2));
    EXPECT_EQ(
        written(true),
        R"({"type":"penrova","id":"penrova","name":"","angle":0.0,"fillColors":["#FF9E9E9E"],)"
        R"("offset":{"dx":1.5,"dy":-2.0},"size":{"width":999.0,"height":999.0},"spacing":5.0,)"
        R"("withAspectRatio":false,"withMove":true,"withRotate":true,"withSelect":true,)"
        R"("withSize":true,"children":[],"skipLayout":true,"withSnap":true,"scale":1.0,)"
        R"("usedColors":["#FF9E9E9E"],"usedFonts":[]})");
    // The fixed document reads as an empty one and writes itself again.
    load(kFixed);
    EXPECT_TRUE(canvas->isEmpty());
    EXPECT_EQ(written(), QString::fromUtf8(kFixed));
}

// The root's offset was not in the input, so the state form adds it after the scale. The unions
// hold each colour once, in depth-first order: the page's FFFFFFFF, then the text's used FF0000
// and its stroke FF00FF00, while the rectangle's FFFFFFFF is already there.
TEST_F(CanvasModelTest, StateKeysFollowTheRootsKeysAndTheUnionsComeLast)
{
    load(R"({"type": "penrova", "children": [{"type": "page", "id": "p", "fillColors": ["FFFFFFFF"],
             "children": [{"type": "text", "id": "t", "usedColors": ["FF0000"], "usedFonts": ["Roboto"],
                           "strokeColor": "#FF00FF00"},
                          {"type": "rectangle", "id": "r", "fillColors": ["FFFFFFFF"]}]}]})");
    // The flag is off after reading a document without the key, yet the state form below writes it
    // as true. Reading that form back is what turns it on in the second model.
    EXPECT_FALSE(canvas->skipLayout());
    // The scale is written with six decimals, 1.23456789 as 1.234568, so the model that reads it
    // back has the rounded value and not the one set here.
    canvas->setScale(1.23456789);
    EXPECT_EQ(
        written(true),
        R"({"type":"penrova","id":"penrova","size":{"width":999.0,"height":999.0},"children":[)"
        R"({"type":"page","id":"p","fillColors":["FFFFFFFF"],"children":[)"
        R"({"type":"text","id":"t","strokeColor":"FF00FF00","usedColors":["FF0000"],)"
        R"("usedFonts":["Roboto"],"children":[]},)"
        R"({"type":"rectangle","id":"r","fillColors":["FFFFFFFF"],"children":[]}]}],)"
        R"("skipLayout":true,"withSnap":true,"scale":1.234568,"offset":{"dx":0.0,"dy":0.0},)"
        R"("usedColors":["FFFFFFFF","FF0000","FF00FF00"],"usedFonts":["Roboto"]})")
        << "a left-out default fill or stroke does not count";
    // Read back with state: the flags and the zoom come along.
    const QString withState = written(true);
    // A second model with an empty context, so what it holds can have come from the text alone.
    CanvasModel other({});
    ASSERT_TRUE(other.fromMap(*object(withState.toUtf8().constData())).ok());
    EXPECT_TRUE(other.skipLayout());
    EXPECT_EQ(other.scale(), 1.234568);
    // Called without an argument, this turns the flag off.
    other.setSkipLayout();
    EXPECT_FALSE(other.skipLayout());
}

// Children with the type bogus or none, or with no type at all, are left out without failing the
// read. Of the group's four children the circle remains, and the order is each parent before its
// children, then the next sibling.
TEST_F(CanvasModelTest, TheModelsAreBuiltDepthFirstWithTheRootOnlyWhenThereArePages)
{
    load(R"({"type": "penrova", "children": [
        {"type": "page", "id": "p1", "children": [
            {"type": "group", "id": "g", "children": [{"type": "circle", "id": "c"},
                                                     {"type": "bogus", "id": "b"},
                                                     {"id": "no-type"},
                                                     {"type": "none", "id": "n"}]},
            {"type": "text", "id": "t"}]},
        {"type": "rectangle", "id": "rootRect"},
        {"type": "page", "id": "p2"}]})");
    QStringList ids;
    for (const ElementModel *m : canvas->elements())
        ids << m->id();
    EXPECT_EQ(ids.join(u','), u"penrova,p1,g,c,t,p2");
    EXPECT_EQ(canvas->root()->properties().size, QSizeF(999, 999));
    ASSERT_EQ(canvas->pages().size(), 2);
    // The index counts pages, not root children: p2 is the third child in the text but has index
    // 1, as the rectangle between the pages is passed over.
    EXPECT_EQ(canvas->pages()[1]->id(), u"p2");
    EXPECT_FALSE(canvas->elementById(u"rootRect"_qs)) << "a root rectangle is no page";
    EXPECT_EQ(element(u"c"_qs).parentModel()->id(), u"g");

    load(R"({"type": "penrova", "children": [{"type": "rectangle", "id": "r"}]})");
    EXPECT_TRUE(canvas->isEmpty()) << "no page, no root";
    // A root object without a type is accepted and gives an empty document, whereas one with a
    // type other than penrova fails, as the failed-read cases show.
    load("{}");
    EXPECT_TRUE(canvas->isEmpty());
}

// The first holder of an id keeps it. The ellipse repeats x and gets new-1, the line has an empty
// id and gets new-2, and each replacement logs one warning. An id key that is missing altogether
// is a failed read instead.
TEST_F(CanvasModelTest, ALaterElementWithATakenIdGetsANewOne)
{
    zt::testing::CapturedLog log(u"CanvasModel"_qs);
    load(R"({"type": "penrova", "children": [{"type": "page", "id": "p", "children": [
             {"type": "circle", "id": "x"}, {"type": "ellipse", "id": "x"}, {"type": "line", "id": ""}]}]})");
    EXPECT_EQ(element(u"x"_qs).type(), ElementType::circle);
    EXPECT_EQ(element(u"new-1"_qs).type(), ElementType::ellipse);
    EXPECT_EQ(element(u"new-2"_qs).type(), ElementType::line);
    EXPECT_EQ(log.messages(u"CanvasModel"_qs, Level::WARNING).size(), 2);
    EXPECT_TRUE(written().contains(u"\"id\":\"new-1\""));
}

// A failure, or a map of another kind, keeps the document shown and marks the read failed
// until a good one; each read notifies once.
TEST_F(CanvasModelTest, AFailedReadKeepsTheOldDocument)
{
    load(kTwoPages);
    const QString before = written();
    const quint64 generation = canvas->generation();
    // The pointer clears itself if the model is deleted, so the check in the loop shows that a
    // failed read neither destroyed the old models nor made them stale.
    QPointer<ElementModel> r = &element(u"r"_qs);
    int notified = 0;
    QObject::connect(canvas.get(), &CanvasModel::changed, [&notified] { ++notified; });
    struct Case
    {
        const char *json;
        const char *key;
        const char *elementId;
    };
    // Each case names the key and the element the failure must report. Number kinds matter: the
    // root's scale refuses the integer 2, and imageAlpha refuses the real 128.0. One bad element
    // deep in a page fails the whole read, a circle without an id is reported with an empty
    // element id, and the root rectangle q is checked although it would get no model.
    const Case cases[] = {
        {R"({"type": "page"})", "type", "penrova"},
        {R"({"type": "penrova", "scale": 2})", "scale", "penrova"},
        {R"({"type": "penrova", "offset": {"dx": 1}})", "offset", "penrova"},
        {R"({"type": "penrova", "withSnap": "yes"})", "withSnap", "penrova"},
        {R"({"type": "penrova", "children": {}})", "children", "penrova"},
        {R"({"type": "penrova", "children": [{"type": "page", "id": "p", "children": [
             {"type": "image", "id": "i", "imageAlpha": 128.0}]}]})",
         "imageAlpha", "i"},
        {R"({"type": "penrova", "children": [{"type": "page", "id": "p", "children": [
             {"type": "circle"}]}]})",
         "id", ""},
        {R"({"type": "penrova", "children": [{"type": "rectangle", "id": "q", "angle": "0"}]})",
         "angle", "q"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        notified = 0;
        const PenrovaReadResult result = canvas->fromMap(*object(c.json));
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.failure->key(), QString::fromUtf8(c.key));
        EXPECT_EQ(result.failure->elementId(), QString::fromUtf8(c.elementId));
        ASSERT_TRUE(canvas->readFailure());
        EXPECT_EQ(notified, 1);
        // The generation moves with a successful read alone, so holders can go on using their
        // models after a failed one.
        EXPECT_EQ(canvas->generation(), generation);
        EXPECT_EQ(written(), before);
        EXPECT_TRUE(r && r->isCurrent());
    }
    // A good read clears the failure, even though this document has no pages and leaves the canvas
    // empty. The same scale written as 2.0 is now accepted.
    notified = 0;
    load(R"({"type": "penrova", "scale": 2.0})");
    EXPECT_FALSE(canvas->readFailure());
    EXPECT_EQ(canvas->scale(), 2.0);
    EXPECT_EQ(notified, 1);
    EXPECT_GT(canvas->generation(), generation);
}

// Models of an earlier read change nothing: a holder that kept one is dropped.
TEST_F(CanvasModelTest, StaleModelsAreNeverTouchedAfterALoad)
{
    load(kTwoPages);
    QPointer<ElementModel> old = &element(u"r"_qs);
    canvas->setSelected({old.data()});
    QStringList edits;
    // Connected before the second load, so an edit that the load or the stale model reported would
    // land in the list.
    QObject::connect(canvas.get(), &CanvasModel::edited,
                     [&edits](const QString &id, const QString &key) { edits << id + u':' + key; });
    load(kTwoPages);
    EXPECT_TRUE(canvas->selected().isEmpty());
    ElementModel &fresh = element(u"r"_qs);
    // Both loads use the same ids, so a matching id does not prove that a kept model still belongs
    // to the document; isCurrent does.
    EXPECT_NE(&fresh, old.data());
    // The old model may outlive the load, as its deletion can wait for the event loop. Until then
    // its setters must do nothing: the angle stays 0.0 on the old model and on the new one with
    // the same id, and no edit is reported.
    if (old) {
        EXPECT_FALSE(old->isCurrent());
        old->setAngle(45);
        EXPECT_EQ(old->properties().angle, 0.0);
    }
    EXPECT_EQ(fresh.properties().angle, 0.0);
    EXPECT_TRUE(edits.isEmpty());
    // After the old generation is deleted the holder finds null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
}

TEST_F(CanvasModelTest, SelectionReadsAreFreshCopiesAndEditingIsAnyElements)
{
    load(kTwoPages);
    ElementModel &r = element(u"r"_qs);
    // The same element given twice is selected once, which is why the size below is 1.
    canvas->setSelected({&r, &r});
    QList<ElementModel *> first = canvas->selected();
    const QList<ElementModel *> second = canvas->selected();
    EXPECT_EQ(first, second);
    first.clear();
    EXPECT_EQ(canvas->selected().size(), 1) << "a copy, not the selection";
    EXPECT_FALSE(canvas->isEditing());
    r.setEditing(true);
    EXPECT_TRUE(canvas->isEditing());
}

TEST_F(CanvasModelTest, DocumentColoursCountDefaultsInTheirHtmlForm)
{
    load(R"({"type": "penrova", "children": [{"type": "page", "id": "p", "children": [
             {"type": "text", "id": "t", "usedColors": ["AA0000"], "fillColors": ["transparent"]},
             {"type": "circle", "id": "c", "fillColors": ["#FF00FF00"], "strokeColor": "80FF0000"}]}]})");
    // The first two entries are defaults that the document does not name; the usedColors union
    // leaves such defaults out. The alpha part is dropped, so 80FF0000 becomes FF0000 and
    // #FF00FF00 becomes 00FF00, while transparent stays a word.
    EXPECT_EQ(canvas->getDocumentColors().join(u','),
              u"9E9E9E,000000,AA0000,transparent,00FF00,FF0000");
}

TEST_F(CanvasModelTest, SnapChangesFireTheirEventAndNotifyWithoutScriptsLogs)
{
    zt::testing::CapturedLog log(u"CanvasModel"_qs);
    Heard<CanvasWithSnapChangedEvent> snaps(bus);
    // Snap is on from the start, so this call changes nothing and fires nothing. The event and the
    // log line expected below belong to the switch to false.
    canvas->setWithSnap(true);
    canvas->setWithSnap(false);
    drainMicrotasks();
    ASSERT_EQ(snaps.messages.size(), 1u);
    EXPECT_FALSE(snaps.messages[0].snap);
    EXPECT_EQ(
        log.messages(u"CanvasModel"_qs, Level::INFO).count(u"No scripting provider found."_qs), 1);
    // The read turns snap from false back to true, a real change, and the second drain gives a
    // wrongly fired event the chance to arrive before the count is checked again.
    load(R"({"type": "penrova", "withSnap": true})");
    drainMicrotasks();
    EXPECT_TRUE(canvas->withSnap());
    EXPECT_EQ(snaps.messages.size(), 1u) << "a read fires no snap event";
}

// Documents written by the editor read and write back byte for byte; a document in a
// foreign form (other colour texts, integers for reals, keys in another order) is stable
// after one write.
TEST_F(CanvasModelTest, WrittenDocumentsRoundTripByteForByte)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        // The seed also sets both arguments, the first from 1 to 60 and the second from 1 to 4:
        // seed 59 gives 60 and 4, seed 60 gives 1 and 1.
        const JsonMapPtr generated =
            bench::LayoutDocumentMaker(seed).document(int(seed % 60) + 1, int(seed % 4) + 1);
        ASSERT_TRUE(canvas->fromMap(*generated).ok());
        // The first write is the reference, not the generated map, so the generator need not match
        // the writer's exact form.
        const QByteArray once = writeJson(JsonValue(canvas->toMap()));
        ASSERT_TRUE(canvas->fromMap(*parseJson(QByteArrayView(once)).toMap()).ok());
        ASSERT_EQ(writeJson(JsonValue(canvas->toMap())), once);
        // Writes with state, reads that back and then writes without it, so none of the state keys
        // may leak into the plain form.
        ASSERT_TRUE(
            canvas
                ->fromMap(
                    *parseJson(QByteArrayView(writeJson(JsonValue(canvas->toMap(true))))).toMap())
                .ok());
        ASSERT_EQ(writeJson(JsonValue(canvas->toMap())), once) << "the state form reads the same";
    }
    // Here #00ff00 gains full alpha and capitals and becomes FF00FF00, the same as its neighbour.
    // Both entries stay in fillColors, but the union lists the colour once. The integers 90, 3 and
    // 5 are accepted for an element's angle and size and written as reals.
    const char *foreign = R"({"usedFonts": ["x"], "children": [{"children": [{"size": {"height": 5,
        "width": 3}, "fillColors": ["#00ff00", "ff00ff00"], "id": "a", "type": "rectangle",
        "angle": 90}], "id": "p", "type": "page"}], "type": "penrova", "usedColors": ["#123456"]})";
    load(foreign);
    const QString once = written();
    EXPECT_EQ(once,
              R"({"type":"penrova","id":"penrova","size":{"width":999.0,"height":999.0},)"
              R"("children":[{"type":"page","id":"p","children":[{"type":"rectangle","id":"a",)"
              R"("angle":90.0,"fillColors":["FF00FF00","FF00FF00"],"size":{"width":3.0,)"
              R"("height":5.0},"children":[]}]}],"usedColors":["FF00FF00"],"usedFonts":[]})")
        << "the root's own colours and fonts are not read";
    load(once.toUtf8().constData());
    EXPECT_EQ(written(), once);
}

} // namespace
} // namespace zt::penrova
