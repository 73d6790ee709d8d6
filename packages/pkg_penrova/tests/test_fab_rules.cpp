// What the floating toolbar offers for the document, the selection and the text being edited.
#include "penrova_fixture.h"

#include "pkg_penrova/toolbar/penrova_fab_rules.h"

#include <gtest/gtest.h>

namespace zt::penrova::testing {
namespace {

using T = ElementType;

// One string checks both which entries a row holds and their order. An empty row gives an empty
// string, as expected above an edited text.
QString names(const QList<FabEntry> &row)
{
    QStringList out;
    for (FabEntry entry : row)
        out << FabRules::nameOf(entry);
    return out.join(u' ');
}

// The upper row of the cases with a selection, unless a text is being edited. Without a selection
// only addPage is left, as the other additions need one.
constexpr const char *kAllAdds = "addPage addGrid addLine addPlaceholder addRectangle addEllipse "
                                 "addCircle addTriangle addImage addText";
// The lower row when there is a page and no selection. Entries for a selection go in between
// these, not after them, so the longer rows below are spelled out in full.
constexpr const char *kPageCommands =
    "hostActions clearCanvas zoomToggle zoomIn zoomOut reload reformat";

struct RowCase
{
    const char *what;
    // Plain values, so the rules can be tested without a canvas. Fields not named in a row keep
    // their defaults.
    FabFacts facts;
    const char *lower;
    const char *upper;
};

TEST(FabRules, RowsFollowPagesSelectionAndTextEditing)
{
    // layerOrder depends on the parent's child count: the lone rectangle has 1 and lacks it, the
    // one with a sibling has 2 and gets it. A selected page gets removePage in place of
    // removeElements and no snapToggle, duplicate or straighten.
    const RowCase cases[] = {
        {"empty document", {}, "hostActions", "addPage"},
        {"a page, nothing selected", {.pageCount = 1}, kPageCommands, "addPage"},
        {"a page selected",
         {.pageCount = 1, .selected = T::page, .parentChildCount = 1},
         "hostActions clearCanvas removePage zoomToggle zoomIn zoomOut reload reformat",
         kAllAdds},
        {"a rectangle alone on its page",
         {.pageCount = 1, .selected = T::rectangle, .parentChildCount = 1},
         "hostActions clearCanvas removeElements snapToggle zoomToggle zoomIn zoomOut duplicate "
         "straighten reload reformat",
         kAllAdds},
        {"a rectangle with a sibling",
         {.pageCount = 1, .selected = T::rectangle, .parentChildCount = 2},
         "hostActions clearCanvas removeElements snapToggle zoomToggle zoomIn zoomOut duplicate "
         "straighten layerOrder reload reformat",
         kAllAdds},
        {"an image",
         {.pageCount = 2, .selected = T::image, .parentChildCount = 1},
         "hostActions clearCanvas removeElements snapToggle zoomToggle zoomIn zoomOut duplicate "
         "restoreAspectRatio straighten reload reformat",
         kAllAdds},
        {"a container",
         {.pageCount = 1, .selected = T::container, .parentChildCount = 3},
         "hostActions clearCanvas removeElements snapToggle zoomToggle zoomIn zoomOut duplicate "
         "straighten group layerOrder reload reformat",
         kAllAdds},
        {"a group",
         {.pageCount = 1, .selected = T::group, .selectedId = "g1", .parentChildCount = 2},
         "hostActions clearCanvas removeElements snapToggle zoomToggle zoomIn zoomOut duplicate "
         "straighten ungroup layerOrder reload reformat",
         kAllAdds},
        {"a text edited",
         {.pageCount = 1, .selected = T::text, .parentChildCount = 2, .textController = true},
         "hostActions richTextToolbar",
         ""},
        {"a text selected, not edited",
         {.pageCount = 1, .selected = T::text, .parentChildCount = 2},
         "hostActions clearCanvas removeElements snapToggle zoomToggle zoomIn zoomOut duplicate "
         "straighten layerOrder reload reformat",
         kAllAdds},
        // A controller without a selected text (a removal forgot the element) is no editing.
        {"a controller, nothing selected",
         {.pageCount = 1, .textController = true},
         kPageCommands,
         "addPage"},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Editing takes both a selected text and a controller. It then cuts the lower row to
        // hostActions and the text toolbar and empties the upper one.
        EXPECT_EQ(names(FabRules::lowerRow(c.facts)), QLatin1String(c.lower));
        EXPECT_EQ(names(FabRules::upperRow(c.facts)), QLatin1String(c.upper));
    }
}

TEST(FabRules, TheElevenTestsOneByOne)
{
    const FabFacts text{
        .pageCount = 1, .selected = T::text, .parentChildCount = 1, .textController = true};
    const FabFacts image{.pageCount = 1, .selected = T::image, .parentChildCount = 1};
    EXPECT_TRUE(FabRules::textEditingToolbar(text));
    // One page and a selection would allow these three entries; the text being edited is what
    // turns them off.
    EXPECT_FALSE(FabRules::zoomToggle(text));
    EXPECT_FALSE(FabRules::addPage(text));
    EXPECT_FALSE(FabRules::addCircle(text));
    EXPECT_TRUE(FabRules::restoreImageAspectRatio(image));
    EXPECT_FALSE(FabRules::lowerElements(image)); // alone on its page
    // No page count is given, and that alone keeps the snap toggle off although a rectangle is
    // selected.
    EXPECT_FALSE(FabRules::snapToggle({.selected = T::rectangle, .parentChildCount = 2}));
    // This rule looks at the selection and, unlike the snap toggle, does not ask for a page.
    EXPECT_TRUE(FabRules::duplicateElements({.selected = T::rectangle}));
    // A page must itself be selected; that one exists is not enough.
    EXPECT_FALSE(FabRules::removePage({.pageCount = 1, .selected = T::rectangle}));
    EXPECT_TRUE(FabRules::groupElements({.selected = T::container}));
    EXPECT_TRUE(FabRules::ungroupElements({.selected = T::group}));
    // Grouping and ungrouping exclude each other here: a container can be grouped, and only once
    // it is a group can it be ungrouped.
    EXPECT_FALSE(FabRules::ungroupElements({.selected = T::container}));
}

class FabFactsOfModels : public CanvasFixture
{};

TEST_F(FabFactsOfModels, KindIdAndTheParentsChildCountComeFromTheModel)
{
    // The tree tells apart the counts that could be confused. r1 has no children of its own but
    // expects 2, for itself and g1 under p1, and c1 expects 1 because the element itself is
    // counted.
    load(R"({"type": "penrova", "id": "penrova", "children": [
        {"type": "page", "id": "p1", "children": [
            {"type": "rectangle", "id": "r1", "children": []},
            {"type": "group", "id": "g1", "children": [
                {"type": "circle", "id": "c1", "children": []}]}]},
        {"type": "page", "id": "p2", "children": [
            {"type": "rectangle", "id": "r2", "children": []}]}]})");
    struct Case
    {
        const char *id;
        T type;
        int parentChildren;
    };
    const Case cases[] = {{"p1", T::page, 2},
                          {"r1", T::rectangle, 2},
                          {"g1", T::group, 2},
                          {"c1", T::circle, 1},
                          {"r2", T::rectangle, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // The page count is passed in and not worked out from the element, so it is the same for
        // each row.
        const FabFacts facts = FabFacts::of(2, canvas->elementById(QLatin1String(c.id)), false);
        EXPECT_EQ(facts.selected, c.type);
        EXPECT_EQ(facts.selectedId, QLatin1String(c.id));
        EXPECT_EQ(facts.parentChildCount, c.parentChildren);
    }
    // A null element means that nothing is selected. The page count and the controller flag are
    // still taken over, which gives the facts of a controller that outlived its element.
    const FabFacts none = FabFacts::of(2, nullptr, true);
    EXPECT_FALSE(none.selected);
    EXPECT_EQ(none.pageCount, 2);
    EXPECT_TRUE(none.textController);
}

} // namespace
} // namespace zt::penrova::testing
