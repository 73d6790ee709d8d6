/*
 * Checks the canvas state as a whole: loading and the pass that follows it, adding, duplicating,
 * removing and reordering, reformatting, and which commands are reported as edits. Tests build the
 * canvas with their own time limits, frame source or settings where these matter, then fire
 * actions and count the messages heard. Counts are mostly compared with one noted just before the
 * step, because loads send events too. Work that waits on completions, frames or timers is driven
 * by completing them, running a frame or letting events run, so the order of those calls is part
 * of each test.
 */
#include "canvas_state_fixture.h"

#include "zt_captured_log.h"

#include <cmath>
#include <limits>

namespace zt::penrova {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using CanvasState = CanvasStateFixture;

// True when at least one line holds the text as a part of it; an empty list gives false.
bool anyContains(const QStringList &lines, const QString &part)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&part](const QString &line) { return line.contains(part); });
}

TEST_F(CanvasState, AttachingAppliesTheSettingsAndALoadIsShownOnceWithItsPagesAndColours)
{
    // The settings are given when the canvas is made and must show on it before any document is
    // loaded.
    make({}, {}, PenrovaCanvasSettings{2.0, false, false, {u"Roboto"_qs}});
    EXPECT_EQ(canvas().scale(), 2.0);
    EXPECT_FALSE(canvas().enabled());
    EXPECT_FALSE(canvas().withSnap());
    EXPECT_EQ(canvas().availableFonts(), QStringList{u"Roboto"_qs});
    EXPECT_TRUE(state->isEmpty());

    load(kCanvasDocument);
    EXPECT_TRUE(state->isNotEmpty());
    EXPECT_EQ(state->layoutVersion(), 1);
    // Exactly one message of each kind: the load must not report its pages or colours again when
    // the pass after it ends.
    ASSERT_EQ(pageCounts.messages.size(), 1u);
    EXPECT_EQ(pageCounts.messages.back().count, 3);
    ASSERT_EQ(colors.messages.size(), 1u);
    EXPECT_EQ(colors.messages.back().colors, canvas().getDocumentColors());
    EXPECT_TRUE(colors.messages.back().colors.contains(u"1E90FF"));

    load("{}");
    EXPECT_TRUE(state->isEmpty());
    EXPECT_EQ(pageCounts.messages.back().count, 0) << "the empty map";
    // The version goes up by one with each load, the empty document included. The next load makes
    // it 3 and the reload 4.
    EXPECT_EQ(state->layoutVersion(), 2);
    EXPECT_TRUE(edits.isEmpty()) << "a load is no edit";

    // A reload keeps the view and is no load the hosts wait for.
    load(kCanvasDocument);
    // Scale, offset and snap are moved away from what they were, so keeping them can be told from
    // resetting them.
    canvas().setScale(1.5);
    canvas().setOffset(QPointF(-20, 4));
    fire(WithSnapAction{false});
    // Noted after the full load, which does send a ready event; the reload must add none.
    const size_t readies = ready.messages.size();
    fire(ReloadAction{});
    EXPECT_EQ(state->layoutVersion(), 4);
    EXPECT_EQ(canvas().scale(), 1.5);
    EXPECT_EQ(canvas().offset(), QPointF(-20, 4));
    EXPECT_FALSE(canvas().withSnap());
    EXPECT_EQ(ready.messages.size(), readies);
}

// Changes heard together are looked at once: the colours are reported once, as the document
// has them after all of them, and changes that keep the colours report nothing.
TEST_F(CanvasState, ElementChangesHeardTogetherReportTheDocumentColoursOnce)
{
    make();
    load(kCanvasDocument);
    // The load has reported its own colours, so the count starts from there.
    const size_t before = colors.messages.size();
    element(u"r1"_qs).setFillColors({0xFF112233u});
    element(u"c1"_qs).setFillColors({0xFF445566u});
    element(u"t1"_qs).setOffset(QPointF(91, 30));
    drainMicrotasks();
    ASSERT_EQ(colors.messages.size(), before + 1);
    // The message is compared with what the document holds now; one sent after the first of the
    // three changes would lack 445566.
    EXPECT_EQ(colors.messages.back().colors, canvas().getDocumentColors());
    EXPECT_TRUE(colors.messages.back().colors.contains(u"112233"));
    EXPECT_TRUE(colors.messages.back().colors.contains(u"445566"));
    // The colour is gone from the document once r1 and c1 are filled anew, so it has to leave the
    // list as well.
    EXPECT_FALSE(colors.messages.back().colors.contains(u"1E90FF"));

    // Only place and size change here. The document is looked at again, but the same colours give
    // no message.
    element(u"t1"_qs).setOffset(QPointF(92, 30));
    element(u"r1"_qs).setSize(QSizeF(21, 10));
    drainMicrotasks();
    EXPECT_EQ(colors.messages.size(), before + 1) << "the colours stayed";
}

// The pass waits for the pictures and first text layouts of the load; one that failed has
// completed too, and one that never ends is named when the time is up.
TEST_F(CanvasState, TheAfterLoadPassAlwaysEnds)
{
    // A short limit, so that the row that never completes ends by time within the test.
    make({.afterLoad = 40ms});
    struct Case
    {
        const char *what;
        // Chooses which of the two waits is held open, the pictures or the first text layouts.
        bool image;
        bool completes;
    };
    for (const Case c : {Case{"a failed picture", true, true}, Case{"a failed text", false, true},
                         Case{"a picture that never loads", true, false}}) {
        SCOPED_TRACE(c.what);
        // The canvas is kept from row to row, so waits entered by the row before are taken out
        // first.
        canvas().imageLoads.clear();
        canvas().textRenders.clear();
        // Completing this object later ends the wait entered under the key, which is how the test
        // decides when the pass may run.
        ZTCompletion pending;
        (c.image ? canvas().imageLoads : canvas().textRenders).insert(u"503:0"_qs, pending);
        const size_t before = ready.messages.size();
        zt::testing::CapturedLog log(u"PenrovaCanvas"_qs);
        // Nothing ends the wait at this point, so the ready count must still be the old one right
        // after the load.
        fire(LoadAction{object(kCanvasDocument)});
        EXPECT_EQ(ready.messages.size(), before) << "still waiting";
        if (c.completes) {
            pending.complete();
            drainMicrotasks();
            EXPECT_EQ(ready.messages.size(), before + 1);
        } else {
            // Nobody completes this wait. The ready event can only come from the time limit, and
            // the warning has to name the picture that held it up.
            ASSERT_TRUE(waitUntil([&] { return ready.messages.size() == before + 1; }));
            EXPECT_TRUE(
                anyContains(log.messages(u"PenrovaCanvas"_qs, Level::WARNING), u"image 503:0"_qs));
        }
        EXPECT_EQ(pageCounts.messages.back().count, 3);
        // Longer than the limit of 40 ms. If the timer were still alive after a wait that
        // completed in time, a second ready event would show up here.
        runEventsFor(60);
        EXPECT_EQ(ready.messages.size(), before + 1) << "once";
    }
}

TEST_F(CanvasState, AHiddenCanvasIsReadyWithoutAFrameAndAFrameThatComesLaterRunsNothingTwice)
{
    // Frames come only when the test asks for one, which stands for a canvas that is not being
    // painted.
    const auto frames = std::make_shared<ManualFrames>();
    make({}, frames);
    fire(LoadAction{object(kCanvasDocument)});
    EXPECT_TRUE(ready.messages.empty()) << "no frame yet";
    // No frame is run up to here, so readiness must be reached without one.
    ASSERT_TRUE(waitUntil([&] { return ready.messages.size() == 1; }));
    // The frame the load had asked for comes after all. The pass has been run, so the count stays
    // at 1.
    frames->runFrame();
    drainMicrotasks();
    EXPECT_EQ(ready.messages.size(), 1u);

    // With frames coming, the pass follows the frame.
    fire(LoadAction{object(kCanvasDocument)});
    // This time the frame comes at once, and the second ready event follows without waiting.
    frames->runFrame();
    drainMicrotasks();
    EXPECT_EQ(ready.messages.size(), 2u);
}

TEST_F(CanvasState, ADocumentThatDoesNotReadKeepsTheShownOneFlagsItAndIsReady)
{
    load(kCanvasDocument);
    // The reader refuses this document over its scale.
    fire(LoadAction{object(R"({"type": "penrova", "scale": 2, "children": []})")});
    // One ready event for the good load and one for the refused one, so whoever waits for a load
    // is not left waiting.
    EXPECT_EQ(ready.messages.size(), 2u);
    ASSERT_TRUE(state->loadFailure());
    EXPECT_TRUE(state->loadFailure()->contains(u"scale"));
    ASSERT_TRUE(canvas().readFailure());
    EXPECT_TRUE(canvas().elementById(u"r1"_qs)) << "the document shown stays";
    EXPECT_EQ(pageCounts.messages.back().count, 3);
    // The next document that reads takes the failure away again.
    load(kCanvasDocument);
    EXPECT_FALSE(canvas().readFailure());
}

// The add table's place: a circle on A4 in the middle, a grid 10 mm from the top, each on the
// page of the first selected element (a nested group's too), selected after its load.
TEST_F(CanvasState, AnAddGoesToThePageOfTheFirstSelectedElementAndIsSelected)
{
    struct Case
    {
        // The id selected before the add; the new element goes to the page this one lies on,
        // however deeply it is nested.
        const char *selected;
        std::function<void(PenrovaEventBus &)> add;
        ElementType type;
        // On the 210 by 297 page a circle of 25 gets x = (210 - 25) / 2 = 92.5 and y = (297 - 25)
        // / 2 = 136. The grid starts at 10 and is 297 - 2 * 10 = 277 high. On p2, 148 by 210, the
        // text gets x = (148 - 50) / 2 = 49 and y = (210 - 25) / 2 = 92.5.
        QPointF offset;
        QSizeF size;
    };
    const Case cases[] = {
        {"r1",
         [](PenrovaEventBus &b) { b.fire(AddCircleAction{}); },
         ElementType::circle,
         {92.5, 136.0},
         {25, 25}},
        {"p1",
         [](PenrovaEventBus &b) { b.fire(AddGridAction{}); },
         ElementType::grid,
         {80.0, 10.0},
         {50, 277}},
        {"g1gr",
         [](PenrovaEventBus &b) { b.fire(AddRectangleAction{}); },
         ElementType::rectangle,
         {80.0, 136.0},
         {50, 25}},
        {"p2t",
         [](PenrovaEventBus &b) { b.fire(AddTextAction{}); },
         ElementType::text,
         {49.0, 92.5},
         {50, 25}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected);
        load(kCanvasDocument);
        select(QString::fromLatin1(c.selected));
        // Taken before the add, because afterwards the new element is the selected one. For a
        // selected page this is the page itself.
        const QString page = element(QString::fromLatin1(c.selected)).getPage()->id();
        const QStringList before = childIds(page);
        c.add(bus);
        drainMicrotasks();
        const QStringList after = childIds(page);
        ASSERT_EQ(after.size(), before.size() + 1);
        // The old children keep their order, and the new one can only be the last.
        EXPECT_EQ(after.mid(0, before.size()), before) << "above its siblings";
        const ElementModel &added = element(after.back());
        EXPECT_TRUE(added.id().startsWith(u"new-"));
        EXPECT_EQ(added.type(), c.type);
        EXPECT_EQ(added.properties().offset, c.offset);
        EXPECT_EQ(added.properties().size, c.size);
        EXPECT_EQ(selectedIds(), QStringList{added.id()});
        // One report from the page. Selecting the new element adds none.
        EXPECT_EQ(edits, QStringList{page + u":children"});
    }
    EXPECT_EQ(childIds(u"g1g"_qs), QStringList{u"g1gr"_qs}) << "not into the group";

    load(kCanvasDocument);
    // A refused command must not even reload, which an unchanged version shows.
    const int loads = state->layoutVersion();
    const size_t readies = ready.messages.size();
    fire(AddCircleAction{});
    EXPECT_EQ(state->layoutVersion(), loads) << "nothing selected: nothing added";
    EXPECT_EQ(ready.messages.size(), readies);
    EXPECT_TRUE(edits.isEmpty());
}

TEST_F(CanvasState, AddingAPageCopiesTheSelectedPageWithItsGridsOrAddsAnA4Page)
{
    load(kCanvasDocument);
    fire(AddPageAction{});
    // With nothing selected there is no page to copy, so the new one gets the A4 size and no
    // children.
    QStringList pages = idsOf(canvas().pages());
    ASSERT_EQ(pages.size(), 4);
    const ElementProperties &a4 = element(pages.back()).properties();
    EXPECT_EQ(a4.size, QSizeF(210, 297));
    EXPECT_EQ(a4.offset, QPointF(10, 10));
    EXPECT_TRUE(element(pages.back()).children().isEmpty());
    EXPECT_EQ(selectedIds(), QStringList{pages.back()});
    EXPECT_EQ(edits, QStringList{u"penrova:children"_qs});

    load(kCanvasDocument);
    select(u"p2"_qs);
    fire(AddPageAction{});
    // Read again, since the load and the second add gave the document other pages than the list
    // held.
    pages = idsOf(canvas().pages());
    ASSERT_EQ(pages.size(), 4);
    const ElementModel &copy = element(pages.back());
    EXPECT_EQ(copy.properties().size, QSizeF(148, 210));
    EXPECT_EQ(copy.properties().fillColors, QList<QRgb>{0xFFFFFFFFu});
    // p2 has three children, two grids and a text, and the text stays behind.
    ASSERT_EQ(copy.children().size(), 2) << "the grids, not the text";
    for (const ElementModel *grid : copy.children()) {
        EXPECT_EQ(grid->type(), ElementType::grid);
        // Ids have to be unique in the document, so the grids cannot keep those of p2.
        EXPECT_TRUE(grid->id().startsWith(u"new-")) << "a grid of its own";
    }
    // What the grid was set to comes along; only the id is new.
    EXPECT_EQ(copy.children()[1]->properties().spacing, 10.0);
}

TEST_F(CanvasState, DuplicatesGetNewIdsAllThroughAndAreReported)
{
    QStringList done;
    const auto duplicate = [&] {
        // A marker that no id equals, so a callback that never ran can be told from one that
        // reported an empty list.
        done = {u"not called"_qs};
        fire(DuplicateElementsAction{[&done](const QStringList &ids) { done = ids; }});
    };
    load(kCanvasDocument);
    select(u"c1"_qs);
    duplicate();
    ASSERT_EQ(done.size(), 1);
    // The reported id is the one in the document, and the copy lies on top of the page.
    EXPECT_EQ(childIds(u"p1"_qs).back(), done.first());
    EXPECT_EQ(element(done.first()).properties().offset, QPointF(50, 40)) << "on its original";
    EXPECT_EQ(edits, QStringList{u"p1:children"_qs});

    load(kCanvasDocument);
    select(u"g1"_qs);
    duplicate();
    ASSERT_EQ(done.size(), 1);
    int elements = 0;
    for (const ElementModel *m : canvas().elements())
        elements += m->id() == u"g1gr" ? 1 : 0;
    // Lookups go by id, so a copy that kept the id of a nested child would make two elements
    // answer to it. The count would then be 2.
    EXPECT_EQ(elements, 1) << "the nested rectangle's copy has an id of its own";
    // The root, three pages, seven elements on p1 with those in its groups, three on p2, and four
    // for the copied group with everything in it.
    EXPECT_EQ(canvas().elements().size(), 1 + 3 + 7 + 3 + 4);

    load(kCanvasDocument);
    for (const char *id : {"r1", "c1", "t1"})
        bus.fire(SelectByIdAction{QString::fromLatin1(id)});
    drainMicrotasks();
    ASSERT_EQ(selectedIds(), QStringList{u"container"_qs});
    duplicate();
    EXPECT_EQ(done.size(), 3);
    EXPECT_FALSE(canvas().elementById(u"container"_qs)) << "dissolved into its page";
    // The page's own four children come first, in their places again, and the three copies follow
    // in the order reported.
    EXPECT_EQ(childIds(u"p1"_qs).mid(4), done);
    // The second copy is that of c1. It has c1's offset on the page, not one that counts from the
    // wrapper.
    EXPECT_EQ(element(done[1]).properties().offset, QPointF(50, 40));
}

TEST_F(CanvasState, RemovingAMultiSelectionRemovesEveryMemberAndRemovingAPageTellsThePanel)
{
    load(kCanvasDocument);
    select(u"r1"_qs);
    select(u"t1"_qs);
    ASSERT_EQ(selectedIds(), QStringList{u"container"_qs});
    // What is removed is the wrapper with everything in it. Its members must not return to the
    // page, as they do when it is merely unselected.
    fire(RemoveElementsAction{});
    EXPECT_EQ(childIds(u"p1"_qs), (QStringList{u"c1"_qs, u"g1"_qs}));
    EXPECT_TRUE(canvas().selected().isEmpty());
    // One message and one edit for the whole removal, not one for each member.
    EXPECT_EQ(removed.messages.size(), 1u);
    EXPECT_EQ(edits, QStringList{u"p1:children"_qs});

    select(u"p3"_qs);
    // Drops the report of the removal above, so the list shows the page's removal alone.
    edits.clear();
    fire(RemovePageAction{});
    EXPECT_EQ(idsOf(canvas().pages()), (QStringList{u"p1"_qs, u"p2"_qs}));
    EXPECT_EQ(removed.messages.size(), 2u) << "the page is gone from panel and toolbar too";
    EXPECT_EQ(edits, QStringList{u"penrova:children"_qs});
    EXPECT_EQ(pageCounts.messages.back().count, 2);

    edits.clear();
    fire(ClearCanvasAction{});
    EXPECT_TRUE(state->isEmpty());
    EXPECT_EQ(pageCounts.messages.back().count, 0);
    EXPECT_EQ(removed.messages.size(), 3u);
    EXPECT_EQ(edits, QStringList{u"penrova:children"_qs});
    // The canvas is empty by now, so clearing it again must be noticed as a change of nothing.
    edits.clear();
    fire(ClearCanvasAction{});
    EXPECT_TRUE(edits.isEmpty()) << "an empty canvas cleared changes nothing";
}

TEST_F(CanvasState, PageSwapsAndTheDrawingOrder)
{
    struct Case
    {
        // The index the page has after the move, not a partner to trade with. Moving 0 to 2 gives
        // p2, p3, p1; an exchange would give p3, p2, p1.
        int from;
        int to;
        QStringList pages;
    };
    for (const Case &c :
         {Case{0, 2, {u"p2"_qs, u"p3"_qs, u"p1"_qs}}, Case{0, 1, {u"p2"_qs, u"p1"_qs, u"p3"_qs}},
          Case{2, 0, {u"p3"_qs, u"p1"_qs, u"p2"_qs}}}) {
        // Packs both indexes into one number for the trace: from 2 to 0 reads 20.
        SCOPED_TRACE(c.from * 10 + c.to);
        load(kCanvasDocument);
        select(u"p1"_qs);
        canvas().notifications().dispatch(PageSwapNotification{c.from, c.to});
        drainMicrotasks();
        EXPECT_EQ(idsOf(canvas().pages()), c.pages);
        // p1 was selected before, and the move leaves nothing selected.
        EXPECT_TRUE(canvas().selected().isEmpty());
        EXPECT_EQ(edits, QStringList{u"penrova:children"_qs});
    }
    load(kCanvasDocument);
    canvas().notifications().dispatch(PageSwapNotification{2, 2});
    EXPECT_TRUE(edits.isEmpty()) << "the last page to the end: nothing moved";

    EXPECT_EQ(idsOf(state->pagesInDrawingOrder()), (QStringList{u"p1"_qs, u"p2"_qs, u"p3"_qs}));
    select(u"r1"_qs);
    // The page that holds the selected element is drawn last, so it lies above the others. The
    // document's own order is not touched.
    EXPECT_EQ(idsOf(state->pagesInDrawingOrder()), (QStringList{u"p2"_qs, u"p3"_qs, u"p1"_qs}));
    // Needed before p3 can be selected: a page asked for while an element is selected only clears
    // the selection.
    fire(UnselectAllAction{});
    select(u"p3"_qs);
    EXPECT_EQ(idsOf(state->pagesInDrawingOrder()), (QStringList{u"p1"_qs, u"p2"_qs, u"p3"_qs}));
}

TEST_F(CanvasState, AReformatEndsWhenEveryTextAnsweredOrItsTimeIsUp)
{
    make({.reformat = 40ms});
    // Counts the callbacks over the whole test, so each later check names the running total and
    // not a fresh count.
    int readies = 0;
    const auto reformat = [&] { fire(ReformatAction{[&readies] { ++readies; }}); };
    // Hears the question sent to each text. No real text answers here, so the test calls the
    // callbacks itself.
    Heard<ReformatByIdAction> asked(bus);
    load(R"({"type": "penrova", "children": [{"type": "page", "id": "p"}]})");
    reformat();
    EXPECT_EQ(readies, 1) << "no texts: at once";
    EXPECT_TRUE(asked.messages.empty());

    load(kCanvasDocument);
    // Removes whatever was asked up to now, so the next count belongs to this reformat alone.
    asked.messages.clear();
    select(u"r1"_qs);
    reformat();
    EXPECT_TRUE(canvas().selected().isEmpty());
    ASSERT_EQ(asked.messages.size(), 1u);
    EXPECT_EQ(asked.messages[0].id, u"p2t");
    // Still the count from the first document: the question is out but not answered.
    EXPECT_EQ(readies, 1);
    asked.messages[0].readyCallback();
    drainMicrotasks();
    EXPECT_EQ(readies, 2);

    // A text that never answers is named; its late answer changes nothing.
    load(R"({"type": "penrova", "children": [{"type": "page", "id": "p", "children": [
             {"type": "text", "id": "a"}, {"type": "text", "id": "b"}]}]})");
    asked.messages.clear();
    zt::testing::CapturedLog log(u"PenrovaCanvas"_qs);
    reformat();
    ASSERT_EQ(asked.messages.size(), 2u);
    // Only a answers. The reformat must go on waiting for b, so the total stays at 2.
    asked.messages[0].readyCallback();
    drainMicrotasks();
    EXPECT_EQ(readies, 2);
    // The limit of 40 ms ends the wait and the callback runs although b is silent.
    ASSERT_TRUE(waitUntil([&] { return readies == 3; }));
    const QStringList warnings = log.messages(u"PenrovaCanvas"_qs, Level::WARNING);
    ASSERT_EQ(warnings.size(), 1);
    // Names b only; a answered in time and must not be blamed.
    EXPECT_TRUE(warnings[0].endsWith(u"from b")) << qPrintable(warnings[0]);
    // The answer comes after the reformat has ended and must not call back a second time.
    asked.messages[1].readyCallback();
    runEventsFor(20);
    EXPECT_EQ(readies, 3) << "once";
}

// The one command path: each structural command reports its container once after its reload,
// each property command through the setters; a setter change once.
TEST_F(CanvasState, EachCommandReportsItsEditOnce)
{
    struct Case
    {
        // Edits are written as the id of the element, a colon and what changed in it. Structural
        // commands name the parent whose child list changed.
        const char *what;
        QStringList selected;
        std::function<void(CanvasStateFixture &)> command;
        QStringList edits;
    };
    const Case cases[] = {
        {"add", {u"r1"_qs}, sending(AddEllipseAction{}), {u"p1:children"_qs}},
        {"add page", {}, sending(AddPageAction{}), {u"penrova:children"_qs}},
        {"duplicate", {u"r1"_qs}, sending(DuplicateElementsAction{}), {u"p1:children"_qs}},
        {"remove", {u"r1"_qs}, sending(RemoveElementsAction{}), {u"p1:children"_qs}},
        {"remove page", {u"p2"_qs}, sending(RemovePageAction{}), {u"penrova:children"_qs}},
        {"clear", {}, sending(ClearCanvasAction{}), {u"penrova:children"_qs}},
        {"group", {u"r1"_qs, u"c1"_qs}, sending(GroupElementsAction{}), {u"p1:children"_qs}},
        {"ungroup", {}, sending(UngroupElementsByIdAction{u"g1"_qs}), {u"p1:children"_qs}},
        {"raise", {u"r1"_qs}, sending(RaiseElementsAction{}), {u"p1:children"_qs}},
        {"raise a container",
         {u"r1"_qs, u"c1"_qs},
         sending(RaiseElementsToTopAction{}),
         {u"p1:children"_qs}},
        {"lower a page", {u"p3"_qs}, sending(LowerElementsAction{}), {u"penrova:children"_qs}},
        {"move to a page",
         {},
         [](CanvasStateFixture &f) {
             // Two parents change, so there are two reports, the page left first and the page
             // entered second.
             f.canvas().notifications().dispatch(
                 ElementReparentNotification{u"r1"_qs, u"p3"_qs, QPointF(5, 5)});
         },
         {u"p1:children"_qs, u"p3:children"_qs}},
        {"swap pages",
         {},
         [](CanvasStateFixture &f) {
             f.canvas().notifications().dispatch(PageSwapNotification{0, 1});
         },
         {u"penrova:children"_qs}},
        {"straighten",
         {u"r1"_qs},
         [](CanvasStateFixture &f) {
             // Turns the element first so that there is something to straighten. The setter
             // reports as well, and its entry is cleared to leave only the one from the command.
             f.element(u"r1"_qs).setAngle(80);
             f.edits.clear();
             f.fire(StraightenElementsAction{});
         },
         {u"r1:angle"_qs}},
        {"a setter",
         {},
         [](CanvasStateFixture &f) { f.element(u"c1"_qs).setRadius(2); },
         {u"c1:radius"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Preparing the selection reports nothing, even where it wraps two elements, so the list
        // holds the command's edits alone.
        loadSelecting(kCanvasDocument, c.selected);
        c.command(*this);
        drainMicrotasks();
        // The whole list is compared, so an edit reported twice fails as surely as a missing one.
        EXPECT_EQ(edits, c.edits);
    }
}

// The counterpart of the test above: commands that find nothing to do, and changes that are not
// edits, such as a load, a selection or a zoom, leave the list empty.
TEST_F(CanvasState, RefusedAndNoOpCommandsLoadsWrapsAndMetricsReportNothing)
{
    struct Case
    {
        const char *what;
        QStringList selected;
        std::function<void(CanvasStateFixture &)> command;
    };
    const Case cases[] = {
        {"add without a selection", {}, [](auto &f) { f.fire(AddCircleAction{}); }},
        {"raise the top element", {u"g1"_qs}, [](auto &f) { f.fire(RaiseElementsAction{}); }},
        {"lower the bottom element", {u"r1"_qs}, [](auto &f) { f.fire(LowerElementsAction{}); }},
        {"ungroup a rectangle", {}, [](auto &f) { f.fire(UngroupElementsByIdAction{u"r1"_qs}); }},
        {"ungroup nothing", {}, [](auto &f) { f.fire(UngroupElementsByIdAction{}); }},
        {"group without a container", {u"r1"_qs}, [](auto &f) { f.fire(GroupElementsAction{}); }},
        {"straighten straight ones",
         {u"r1"_qs},
         [](auto &f) { f.fire(StraightenElementsAction{}); }},
        {"load", {}, [](auto &f) { f.fire(LoadAction{object(kCanvasDocument)}); }},
        {"reload", {u"r1"_qs}, [](auto &f) { f.fire(ReloadAction{}); }},
        {"select a page", {}, [](auto &f) { f.select(u"p2"_qs); }},
        {"wrap and unwrap",
         {},
         [](auto &f) {
             f.select(u"r1"_qs);
             f.select(u"c1"_qs);
             // Makes sure that a wrapper was really there in between; otherwise an empty list
             // would prove nothing about wrapping.
             EXPECT_EQ(f.selectedIds(), QStringList{u"container"_qs});
             f.fire(UnselectAllAction{});
         }},
        {"text metrics",
         {},
         [](auto &f) {
             // Measured values are written by another way than the setters and are not reported as
             // a change of the document.
             TextMetrics metrics;
             metrics.textWidths = {10.0};
             f.element(u"p2t"_qs).writeDerived(metrics);
         }},
        {"zoom", {}, [](auto &f) { f.fire(CanvasZoomAction{0.25}); }},
        {"picked colour", {}, [](auto &f) { f.fire(ColorSelectedEvent{u"123456"_qs}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        loadSelecting(kCanvasDocument, c.selected);
        c.command(*this);
        // Reports may come late, so an empty list means something only after this.
        drainMicrotasks();
        EXPECT_TRUE(edits.isEmpty()) << qPrintable(edits.join(u", "));
    }
    load(kCanvasDocument);
    EXPECT_EQ(childIds(u"p1"_qs), (QStringList{u"r1"_qs, u"c1"_qs, u"t1"_qs, u"g1"_qs}));
}

// A handler that throws is logged and the document stays as it was.
TEST_F(CanvasState, AThrowingHandlerKeepsTheDocument)
{
    load(kCanvasDocument);
    select(u"r1"_qs);
    // There is no quarter turn to snap to for this angle, so the handler throws.
    element(u"r1"_qs).setAngle(std::numeric_limits<double>::quiet_NaN());
    // The setter above has reported the angle.
    edits.clear();
    {
        // Captures only for this block; the log must name the action whose handler failed.
        zt::testing::CapturedLog log(u"PenrovaCanvas"_qs);
        fire(StraightenElementsAction{});
        EXPECT_TRUE(anyContains(log.messages(u"PenrovaCanvas"_qs, Level::SEVERE),
                                u"StraightenElementsAction"_qs));
    }
    // Compared this way because a NaN is not equal even to itself.
    EXPECT_TRUE(std::isnan(element(u"r1"_qs).properties().angle));
    EXPECT_EQ(selectedIds(), QStringList{u"r1"_qs});
    EXPECT_TRUE(edits.isEmpty());
}

TEST_F(CanvasState, DisposingEndsEveryWait)
{
    load(kCanvasDocument);
    int readies = 0;
    // Listens before the reformat is fired, as its question is answered by hand further down.
    Heard<ReformatByIdAction> asked(bus);
    // Waits for a load that has not come yet.
    bus.fire(SelectByIdAfterCanvasLoadAction{u"r1"_qs});
    // p2t is asked and does not answer, so this wait is open when the canvas is disposed.
    bus.fire(ReformatAction{[&readies] { ++readies; }});
    drainMicrotasks();
    // Raises the count of selected events before it is noted, so that only a selection made after
    // disposal could change it.
    select(u"r1"_qs);
    const size_t selections = selectedEvents.messages.size();
    state->dispose();
    // Would release the selection that waits for a load, had the canvas still been listening.
    bus.fire(CanvasLoadReadyEvent{});
    // An empty document: if it were still loaded, the check at the end would find the canvas
    // empty.
    bus.fire(LoadAction{object("{}")});
    drainMicrotasks();
    // Without a question there would be no late answer to try, and the zero below would prove
    // nothing.
    ASSERT_FALSE(asked.messages.empty());
    asked.messages.back().readyCallback();
    runEventsFor(30);
    // The reformat's callback is dropped with the canvas. Neither the late answer nor the time
    // that passes may call it.
    EXPECT_EQ(readies, 0);
    EXPECT_EQ(selectedEvents.messages.size(), selections);
    EXPECT_TRUE(state->isNotEmpty()) << "a disposed canvas hears nothing";
}

} // namespace
} // namespace zt::penrova
