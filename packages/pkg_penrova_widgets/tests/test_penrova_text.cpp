/*
 * Loads small JSON documents of texts into the fixture's canvas and checks what the text states
 * write back into the element model: render waits, metric lists, controller content and overflow.
 * A typical case builds a document, loads it, changes an element or fires an action on the bus,
 * drains the microtasks and then reads the model or the controller. The drain matters, because the
 * effect of an action is read after it and not straight after the fire. The later cases fire the
 * load action themselves, which lets them stop between two slices of the build and look at a
 * half-built canvas.
 */
#include "penrova_widgets_fixture.h"

#include "pkg_penrova/actions/load_action.h"
#include "pkg_penrova/actions/reformat_by_id_action.h"
#include "pkg_penrova/actions/update_static_text_by_id_action.h"
#include "pkg_penrova/events/text_editing_controller_event.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/elements/penrova_scene_states.h"
#include "pkg_penrova_widgets/elements/penrova_text.h"
#include "pkg_rich_text_widgets/zt_rich_text_editor.h"

namespace zt::penrova::testing {
namespace {

using namespace Qt::StringLiterals;

// One text on a page; the cases change its markup and size.
QByteArray oneText(const char *markup, double height = 30)
{
    // The height fills %1 first and the markup goes in last, so a percent sign in the markup is
    // not taken for a place marker. The markup lands inside a JSON string as it is, so its quotes
    // must already be escaped.
    return QStringLiteral(R"({"type": "penrova", "children": [
      {"type": "page", "id": "p", "size": {"width": 180.0, "height": 120.0}, "children": [
        {"type": "text", "id": "t", "offset": {"dx": 10.0, "dy": 10.0},
         "fillColors": ["FFFFFFFF"], "size": {"width": 60.0, "height": %1},
         "text": "%2"}]}]})")
        .arg(height)
        .arg(QString::fromUtf8(markup))
        .toUtf8();
}

// The raw literal keeps the backslashes; the JSON parser turns each \" back into a plain quote.
const char *kSale = R"(<span><fs value=\"5.0\"><ff value=\"Roboto\">ABC</ff></fs></span>)";

class TextElementTest : public CanvasWidgetFixture
{
protected:
    // Both listeners are members, so they are in place before a test body runs and also hear what
    // its first load fires.
    Heard<ReformatByIdAction> reformats{bus};
    Heard<TextEditingControllerEvent> editingEvents{bus};
    // Needs a loaded document with a text of id "t".
    PenrovaTextState &text()
    {
        PenrovaTextState *t = canvas->states().textState(u"t"_s);
        EXPECT_TRUE(t);
        return *t;
    }
    // Counts since the fixture was set up, not since the last load; a case that wants the effect
    // of one step takes the count before it and compares.
    int reformatsOf(const QString &id) const
    {
        return int(std::count_if(reformats.messages.begin(), reformats.messages.end(),
                                 [&](const ReformatByIdAction &a) { return a.id == id; }));
    }
};

TEST_F(TextElementTest, OneReformatAtAttachCompletesItsRenderWait)
{
    load(oneText(kSale).constData());
    EXPECT_EQ(reformatsOf(u"t"_s), 1);
    // Asserted before the value is read, so that a missing entry shows up as such and not as an
    // uncompleted render.
    ASSERT_TRUE(state->model().textRenders.contains(u"t"_s));
    EXPECT_TRUE(state->model().textRenders.value(u"t"_s).isCompleted());
    const ElementProperties &p = element("t").properties();
    EXPECT_EQ(p.textPdflib.size(), 1);
    EXPECT_EQ(p.textOffsetsY.size(), 1);
    EXPECT_GT(p.textOffsetsY.first(), 0);
    EXPECT_EQ(p.usedFonts, QStringList{u"Roboto"_s});
}

TEST_F(TextElementTest, AnEmptyTextStoresOneZeroInEachMetricList)
{
    // The lists end up with one entry of 0.0 and not empty, so reading the first entry stays valid
    // for a text without content.
    load(oneText("").constData());
    const ElementProperties &p = element("t").properties();
    for (const QList<double> *list :
         {&p.textWidths, &p.textAscents, &p.textDescents, &p.textOffsetsX, &p.textOffsetsY})
        EXPECT_EQ(*list, QList<double>{0.0});
}

TEST_F(TextElementTest, AMarkupTheControllerCannotReadKeepsTheStoredLayout)
{
    // The markup uses p and a style attribute in place of the fs and ff tags of kSale. The stored
    // 3.5 and 7.0 are made-up values, so a layout computed afresh would show up as a difference.
    // The reformat is still announced once; it just leaves the three stored lists alone.
    load(R"({"type": "penrova", "children": [
      {"type": "page", "id": "p", "size": {"width": 180.0, "height": 120.0}, "children": [
        {"type": "text", "id": "t", "size": {"width": 60.0, "height": 30.0},
         "text": "<p><span style=\"font-size: 9pt\">ABC</span></p>",
         "textPdflib": ["<fontsize=9>ABC"], "textOffsetsY": [3.5], "textWidths": [7.0]}]}]})");
    EXPECT_EQ(reformatsOf(u"t"_s), 1);
    const ElementProperties &p = element("t").properties();
    EXPECT_EQ(p.textPdflib, QStringList{u"<fontsize=9>ABC"_s});
    EXPECT_EQ(p.textOffsetsY, QList<double>{3.5});
    EXPECT_EQ(p.textWidths, QList<double>{7.0});
}

TEST_F(TextElementTest, EditingAnnouncesTheControllerAndReformatsHalfASecondAfter)
{
    load(oneText(kSale).constData());
    // The load has already fired a reformat, so the later checks are relative to this count.
    const int before = reformatsOf(u"t"_s);
    element("t").setEditing(true);
    drainMicrotasks();
    ASSERT_EQ(editingEvents.messages.size(), 1u);
    // Compares addresses: the event has to point at the text state's own controller, the same one
    // the editor works on, and not at an equal copy.
    EXPECT_EQ(editingEvents.messages[0].controller.data(), &text().controller());
    ASSERT_TRUE(canvas->textEditor()) << "the editor lies over the text";
    EXPECT_EQ(canvas->textEditor()->controller(), &text().controller());
    EXPECT_EQ(text().controller().cursorColor(), QColor(Qt::black)) << "on white";
    element("t").setEditing(false);
    drainMicrotasks();
    ASSERT_EQ(editingEvents.messages.size(), 2u);
    // The end of editing is told by a second event whose controller is null.
    EXPECT_FALSE(editingEvents.messages[1].controller);
    EXPECT_FALSE(canvas->textEditor());
    EXPECT_EQ(reformatsOf(u"t"_s), before) << "not at once";
    // Leaving the editor starts a delay that draining microtasks does not run through, hence the
    // check for an unchanged count first and the wait for exactly one more after it.
    EXPECT_TRUE(waitUntil([&] { return reformatsOf(u"t"_s) == before + 1; }));
}

// Needs no canvas, since the colour is worked out from the element's properties alone. White gives
// black and a dark blue gives white, but orange FF8000 gives pure blue 0000FF and not its exact
// inverse 007FFF. A fully transparent fill counts like no fill at all: there is no cursor colour.
TEST(PenrovaTextState, CursorColours)
{
    struct Case
    {
        QList<QRgb> fills;
        std::optional<QColor> cursor;
    };
    const std::vector<Case> cases = {
        {{0xFFFFFFFFu}, QColor(Qt::black)},
        {{0xFF1A237Eu}, QColor(Qt::white)},
        {{0xFFFF8000u}, QColor(0, 0, 255)},
        {{0x00000000u}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case &c : cases) {
        ElementProperties p;
        p.fillColors = c.fills;
        // An empty list has no first entry to print, so it is reported as 0, the same number as
        // the transparent case.
        EXPECT_EQ(PenrovaTextState::cursorColorFor(p), c.cursor)
            << (c.fills.isEmpty() ? 0u : c.fills.first());
    }
}

TEST_F(TextElementTest, AStaticTextReplacesTheTextAndGivesItBack)
{
    load(oneText(kSale).constData());
    const auto send = [&](const QString &value) {
        bus.fire(UpdateStaticTextByIdAction{u"t"_s, value});
        drainMicrotasks();
    };
    const QString markup = text().controller().storedMarkup();
    // An empty value means "take the static text away"; with none set, the stored markup has to
    // stay as it was.
    send({});
    EXPECT_EQ(text().controller().storedMarkup(), markup) << "nothing without a static text";
    send(u"Sale"_s);
    EXPECT_EQ(element("t").properties().textStatic, u"Sale"_s);
    EXPECT_FALSE(text().controller().enabled());
    EXPECT_EQ(text().controller().text(), u"Sale"_s);
    // Clearing the static text empties the property and enables the controller again, but the
    // words stay "Sale"; the markup from before the static text does not return.
    send({});
    EXPECT_TRUE(element("t").properties().textStatic.isEmpty());
    EXPECT_TRUE(text().controller().enabled());
    EXPECT_EQ(text().controller().text(), u"Sale"_s) << "shown again, now editable";
    // A new baseline, because the markup now describes "Sale" and no longer equals the one taken
    // at the start.
    const QString after = text().controller().storedMarkup();
    send({});
    EXPECT_EQ(text().controller().storedMarkup(), after) << "a further empty one changes nothing";
    send(u"<b>x</b>"_s);
    EXPECT_EQ(text().controller().text(), u"<b>x</b>"_s) << "a static text stays plain text";
}

// The canvas hands each text's actions to that text alone, and to the texts of the document
// shown now, not those of the one before.
TEST_F(TextElementTest, ATextsActionsReachThatTextOfTheShownDocumentAlone)
{
    // Turns the one-text document into two: the text "t" is renamed to "u", then an empty text "t"
    // is put in front of it. The rename has to come first, or it would catch the new text as well.
    // The second pattern includes the line break and the eight spaces of the literal in oneText,
    // which is how it matches the page's children and not the root's, indented by six.
    const QByteArray two = QByteArray(oneText(kSale).constData())
                               .replace(R"("id": "t")", R"("id": "u")")
                               .replace(R"("children": [
        {)",
                                        R"("children": [
        {"type": "text", "id": "t", "size": {"width": 60.0, "height": 30.0}, "text": ""},
        {)");
    ASSERT_TRUE(two.contains(R"("id": "u")"));
    // The second round loads the same ids again, so a state left from the first document would be
    // listening for the same id as its successor.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first load" : "a second load");
        load(two.constData());
        bus.fire(UpdateStaticTextByIdAction{u"u"_s, u"Sale"_s});
        drainMicrotasks();
        EXPECT_EQ(element("u").properties().textStatic, u"Sale"_s);
        EXPECT_TRUE(element("t").properties().textStatic.isEmpty());
        EXPECT_EQ(canvas->states().textState(u"u"_s)->controller().text(), u"Sale"_s);
    }
    // The widths of "t" are kept to show that a reformat of "u" does not write into its neighbour.
    const QList<double> widths = element("t").properties().textWidths;
    // A height of 1 is too low for the line of text; the reformat that follows brings the layout
    // up to the new size.
    element("u").setSize({60, 1});
    bus.fire(ReformatByIdAction{u"u"_s, {}});
    drainMicrotasks();
    EXPECT_TRUE(PenrovaTextState::overflows(element("u").properties()));
    EXPECT_EQ(element("t").properties().textWidths, widths);
}

TEST_F(TextElementTest, TheOverflowMarkComesAndGoes)
{
    load(oneText(kSale, 1).constData());
    EXPECT_TRUE(PenrovaTextState::overflows(element("t").properties()));
    // At scale 2 the mark is 24 / 2 = 12 wide and high. The text is 60 wide, so the mark starts at
    // x = 60 and reaches up from the top edge to y = -12. The element's offset of 10, 10 does not
    // enter, so these are the element's own coordinates.
    const QRectF mark =
        PenrovaTextState::warningBox(PenrovaTextState::textArea(element("t").properties(), 1), 2);
    EXPECT_EQ(mark, QRectF(60, -12, 12, 12)) << "24 / scale beyond the top right";
    element("t").setSize({60, 30});
    bus.fire(ReformatByIdAction{u"t"_s, {}});
    drainMicrotasks();
    EXPECT_FALSE(PenrovaTextState::overflows(element("t").properties()));
}

// A page of `count` texts with ids "<prefix>0", "<prefix>1", ...
QByteArray texts(const char *prefix, int count)
{
    // The rows are 12 apart and 10 high, so they do not overlap: the fifth one starts at 10 + 12 *
    // 4 = 58 and ends at 68, well inside the page height of 120.
    QStringList children;
    for (int i = 0; i < count; ++i)
        children.append(QStringLiteral(R"({"type": "text", "id": "%1%2",
          "offset": {"dx": 10.0, "dy": %3}, "size": {"width": 60.0, "height": 10.0},
          "text": "%4"})")
                            .arg(QString::fromUtf8(prefix))
                            .arg(i)
                            .arg(10 + 12 * i)
                            .arg(QString::fromUtf8(kSale)));
    return QStringLiteral(R"({"type": "penrova", "children": [
      {"type": "page", "id": "p", "size": {"width": 180.0, "height": 120.0}, "children": [%1]}]})")
        .arg(children.join(u", "))
        .toUtf8();
}

// The keys of the state map are compared as a set, so their order is made definite first. The list
// is taken by value and the caller's stays untouched.
QStringList sorted(QStringList ids)
{
    ids.sort();
    return ids;
}

// The texts' states are built a few at a time, each few an event of its own; the load is ready
// once all are built and laid out, with the same document as a build in one go.
TEST_F(TextElementTest, ASlicedBuildIsReadyWithTheDocumentOfABuildInOneGo)
{
    const QByteArray five = texts("t", 5);
    load(five.constData());
    // The reference document, from a build with the default slice size.
    const QByteArray whole = writeJson(JsonValue(state->model().toMap(false)));
    // Five texts take five slices at 1, three at 2 (2, 2 and 1) and a single one at 5.
    for (const int perSlice : {1, 2, 5}) {
        SCOPED_TRACE(perSlice);
        make();
        // The slice size belongs to the canvas that make() has just built, so it is set again each
        // round and before the load.
        canvas->states().setTextsPerSlice(perSlice);
        std::optional<qsizetype> builtAtReady;
        const ZTSubscription heard =
            bus.listen<CanvasLoadReadyEvent>([&](const CanvasLoadReadyEvent &) {
                // The number is taken inside the listener, at the moment ready is announced; read
                // after the wait, it could not show a ready that came too early.
                builtAtReady = canvas->states().textStates().size();
            });
        bus.fire(LoadAction{objectOf(five.constData())});
        drainMicrotasks();
        EXPECT_EQ(canvas->states().textStates().size(), perSlice) << "the first slice at once";
        ASSERT_TRUE(waitUntil([&] { return builtAtReady.has_value(); }));
        EXPECT_EQ(*builtAtReady, 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(
                state->model().textRenders.value(u"t"_s + QString::number(i)).isCompleted());
        EXPECT_EQ(writeJson(JsonValue(state->model().toMap(false))), whole);
    }
}

TEST_F(TextElementTest, ALoadDuringASlicedBuildWinsAndADroppedBuildIsNotAwaited)
{
    canvas->states().setTextsPerSlice(1);
    bus.fire(LoadAction{objectOf(texts("a", 4).constData())});
    drainMicrotasks();
    // One of four texts is built here, so three slices are still due when the next load arrives.
    ASSERT_EQ(canvas->states().textStates().size(), 1) << "the first build is under way";
    load(texts("b", 3).constData());
    EXPECT_EQ(sorted(canvas->states().textStates().keys()),
              (QStringList{u"b0"_s, u"b1"_s, u"b2"_s}));
    // The build has a render wait of its own under this key, and it must be completed even though
    // the first build was dropped, or whoever waits for the renders would wait on.
    EXPECT_TRUE(
        state->model().textRenders.value(PenrovaSceneStates::kBuildKey.toString()).isCompleted());
    // The first build's slices that were still due add nothing to the document shown now.
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
        drainMicrotasks();
    }
    EXPECT_EQ(canvas->states().textStates().size(), 3);
    EXPECT_FALSE(state->model().elementById(u"a1"_s));
}

TEST_F(TextElementTest, ACanvasGoneDuringASlicedBuildLeavesNothingRunning)
{
    // The canvas goes while three of the four texts are unbuilt. The turns of the event loop
    // afterwards give the slices still queued their chance to run, once with the state alive and
    // once with it gone too.
    for (const bool stateToo : {false, true}) {
        SCOPED_TRACE(stateToo ? "the canvas and its state" : "the canvas alone");
        make();
        canvas->states().setTextsPerSlice(1);
        bus.fire(LoadAction{objectOf(texts("t", 4).constData())});
        drainMicrotasks();
        canvas.reset();
        if (stateToo)
            state.reset();
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
            drainMicrotasks();
        }
        // The last text never got a state on the canvas, yet its element is in the model: the
        // document is loaded whole before the slices run.
        if (!stateToo)
            EXPECT_TRUE(state->model().elementById(u"t3"_s)) << "the document stays loaded";
    }
}

} // namespace
} // namespace zt::penrova::testing
