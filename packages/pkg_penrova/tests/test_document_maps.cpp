/*
 * Checks the functions that search, change and copy a document kept as nested maps, and the
 * templates from which new elements are made. The map functions change the document in place, so a
 * test parses its own document from text and then reads the outcome back from that same object.
 * Orders matter as much as contents here, which is why many checks compare lists of ids taken with
 * idsBelow. The template tests go the other way: they build a map and read it through
 * ElementProperties, so that the written keys and the reader have to agree.
 */
#include "penrova_test_util.h"

#include "pkg_penrova/canvas/penrova_add_templates.h"
#include "pkg_penrova/canvas/penrova_document_maps.h"
#include "pkg_penrova/vo/element_properties.h"
#include "zt_counting_uuids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace zt::penrova {
namespace {

using namespace testing;
namespace maps = PenrovaDocumentMaps;

// Three pages; a group on A holds a rectangle and a nested group with a text.
constexpr const char *kMapsDocument = R"({"type": "penrova", "id": "penrova", "children": [
  {"type": "page", "id": "A", "children": [
    {"type": "rectangle", "id": "r", "children": []},
    {"type": "group", "id": "g", "children": [
      {"type": "rectangle", "id": "gr", "children": []},
      {"type": "group", "id": "gg", "children": [{"type": "text", "id": "ggt", "children": []}]}]},
    {"type": "text", "id": "t", "children": []}]},
  {"type": "page", "id": "B", "children": [{"type": "text", "id": "bt", "children": []}]},
  {"type": "page", "id": "C", "children": []}]})";

// Lists the ids of the direct children in list order, without going deeper: for page A of the
// document above it gives r, g, t. A map with no "children" gives an empty list. If the key is
// there, its value has to be a list of maps, because both pointers are dereferenced without a
// check.
QStringList idsBelow(const JsonMap &map)
{
    QStringList ids;
    if (const JsonValue *children = map.find(u"children")) {
        for (const JsonValue &child : *children->listIf())
            ids << maps::idOf(*child.mapIf());
    }
    return ids;
}

// On page A the text t comes before ggt in the list by type, although the group holding ggt stands
// earlier among the children: a level is tested before its subtrees are entered.
TEST(PenrovaDocumentMaps, FindsRemovesAndListsByTheirWalks)
{
    const JsonMapPtr doc = object(kMapsDocument);
    EXPECT_EQ(maps::findById(*doc, u"penrova"), doc.get()) << "the map itself";
    ASSERT_TRUE(maps::findById(*doc, u"ggt"));
    EXPECT_EQ(maps::typeOf(*maps::findById(*doc, u"ggt")), u"text");
    EXPECT_FALSE(maps::findById(*doc, u"nothing"));
    // The nearest parent counts, not the page or the outer group g.
    EXPECT_EQ(maps::idOf(*maps::findParentOf(*doc, u"ggt")), u"gg");
    EXPECT_EQ(maps::idOf(*maps::findParentOf(*doc, u"A")), u"penrova");

    // Direct children first, then each child's subtree in turn.
    EXPECT_EQ(maps::findAllIdsByType(ElementType::text, *doc),
              (QStringList{u"t"_qs, u"ggt"_qs, u"bt"_qs}));
    EXPECT_EQ(maps::findAllIdsByType(ElementType::penrova, *doc), QStringList())
        << "the map itself is not tested";

    // The removed map is handed back to the caller, so its subtree can still be read after it has
    // left the document.
    const JsonMapPtr removed = maps::removeById(*doc, u"gg");
    ASSERT_TRUE(removed);
    EXPECT_EQ(idsBelow(*removed), QStringList{u"ggt"_qs}) << "with its subtree";
    // The outer group loses the nested one and keeps its other child.
    EXPECT_EQ(idsBelow(*maps::findById(*doc, u"g")), QStringList{u"gr"_qs});
    // The id is gone by now, so a second removal finds nothing and returns null.
    EXPECT_FALSE(maps::removeById(*doc, u"gg"));
}

// The group has four maps in it: g, gr, gg and ggt. They take new-1 to new-4, a parent before its
// children, so the ids expected below depend on that order.
TEST(PenrovaDocumentMaps, ACopyHasNewIdsAllThroughAndLiesAboveItsOriginal)
{
    zt::testing::CountingUuids uuids;
    const JsonMapPtr doc = object(kMapsDocument);
    const JsonMapPtr copy = maps::duplicateById(*doc, u"g", uuids);
    ASSERT_TRUE(copy);
    // The copy goes to the end of the page's children, after t, and not directly behind g.
    EXPECT_EQ(idsBelow(*maps::findById(*doc, u"A")),
              (QStringList{u"r"_qs, u"g"_qs, u"t"_qs, u"new-1"_qs}));
    EXPECT_EQ(idsBelow(*copy), (QStringList{u"new-2"_qs, u"new-3"_qs}));
    EXPECT_EQ(idsBelow(*maps::findById(*copy, u"new-3")), QStringList{u"new-4"_qs})
        << "the nested group's text too: no id is in the document twice";
    EXPECT_TRUE(maps::findById(*doc, u"ggt")) << "the original keeps its ids";
    EXPECT_FALSE(maps::duplicateById(*doc, u"nothing", uuids));
    // Four ids for four copied maps; the failed call before this line must not have taken a fifth.
    EXPECT_EQ(uuids.count, 4);
}

// Despite the name, the page is taken out and put back at the second index while the others close
// up. From 0 to 2 gives B, C, A, where an exchange of the two would give C, B, A.
TEST(PenrovaDocumentMaps, PageSwaps)
{
    struct Case
    {
        int from;
        int to;
        QStringList pages;
    };
    const Case cases[] = {
        {0, 2, {u"B"_qs, u"C"_qs, u"A"_qs}}, // appended
        {0, 1, {u"B"_qs, u"A"_qs, u"C"_qs}},
        {2, 0, {u"C"_qs, u"A"_qs, u"B"_qs}},
        {3, 0, {u"A"_qs, u"B"_qs, u"C"_qs}}, // no such page
    };
    for (const Case &c : cases) {
        // Shows the case as two digits in a failure message, so 20 stands for from 2 to 0.
        SCOPED_TRACE(c.from * 10 + c.to);
        // The call reorders the document itself, so a case must not start from the order the last
        // one left.
        const JsonMapPtr doc = object(kMapsDocument);
        // The result tells whether there was a page to move. The document has pages 0 to 2, so 3
        // gives false and leaves the order alone.
        EXPECT_EQ(maps::swapPages(*doc, c.from, c.to), c.from < 3);
        EXPECT_EQ(idsBelow(*doc), c.pages);
    }
}

TEST(PenrovaDocumentMaps, AChildOrderWithGapsKeepsEveryChildAndSaysWhatWasMissing)
{
    const JsonMapPtr page = object(R"({"id": "p", "children": [
        {"id": "a"}, {"id": "b"}, {"id": "c"}, {"id": "d"}]})");
    // The given order lists c, an unknown id and a, and leaves out b and d, so both kinds of
    // mismatch occur in one call.
    const maps::PenrovaOrderedChildren ordered =
        maps::orderByChildOrder(*page->find(u"children")->listIf(), {u"c"_qs, u"gone"_qs, u"a"_qs},
                                u"_updateChildOrder", maps::OrderWording::referencedInChildOrder);
    QStringList ids;
    for (const JsonValue &child : ordered.children)
        ids << maps::idOf(*child.mapIf());
    // The listed children that exist come first, in the order asked for; b and d follow in the
    // order they had before, so no child is lost.
    EXPECT_EQ(ids, (QStringList{u"c"_qs, u"a"_qs, u"b"_qs, u"d"_qs}));
    // The unknown id is reported before the unlisted children, which share one message. The text
    // in front of the colon is the name passed in by the caller.
    EXPECT_EQ(ordered.warnings,
              (QStringList{u"_updateChildOrder: child \"gone\" referenced in childOrder was not "
                           u"found \u2014 skipping."_qs,
                           u"_updateChildOrder: childOrder was incomplete \u2014 [b, d] were not "
                           u"listed; appending to preserve them."_qs}));
}

TEST(PenrovaDocumentMaps, ARotatedContainerDissolvesWithItsMembersWhereShownAndInPaintOrder)
{
    // The container (40 x 20 at 100, 100, turned 90 degrees) holds m1 at its left end and m2
    // at its right; the page's order when it was made was m2, x, m1.
    const JsonMapPtr doc = object(R"({"type": "penrova", "id": "penrova", "children": [
      {"type": "page", "id": "p", "children": [
        {"type": "rectangle", "id": "x", "children": []},
        {"type": "container", "id": "container", "angle": 90.0,
         "offset": {"dx": 100.0, "dy": 100.0}, "size": {"width": 40.0, "height": 20.0},
         "childOrder": ["m2", "x", "m1"], "children": [
           {"type": "rectangle", "id": "m1", "offset": {"dx": 0.0, "dy": 5.0},
            "size": {"width": 10.0, "height": 10.0}, "angle": 10.0, "children": []},
           {"type": "rectangle", "id": "m2", "offset": {"dx": 30.0, "dy": 5.0},
            "size": {"width": 10.0, "height": 10.0}, "children": []}]}]}]})");
    // The container is dissolved in place: its members become children of the page, with offsets
    // and angles rewritten so that they look the same without it.
    const maps::PenrovaDissolved dissolved = maps::dissolveContainer(*doc, u"container");
    ASSERT_TRUE(dissolved.done);
    EXPECT_EQ(dissolved.parentId, u"p");
    EXPECT_TRUE(dissolved.warnings.isEmpty());
    const JsonMap &page = *maps::findById(*doc, u"p");
    // The order comes from "childOrder", not from the container's own list, which has m1 first.
    // The page's child x, which was never a member, takes its place between the two.
    EXPECT_EQ(idsBelow(page), (QStringList{u"m2"_qs, u"x"_qs, u"m1"_qs}));
    // Turned 90 degrees about (120, 110): m1's centre (105, 110) goes to (120, 95), m2's
    // (135, 110) to (120, 125).
    const JsonMap &m1 = *maps::findById(*doc, u"m1");
    const JsonMap &m2 = *maps::findById(*doc, u"m2");
    // An offset is the top-left corner of the box before it is turned, so half the size comes off
    // the centre: (120 - 5, 95 - 5) is (115, 90). The comparison allows a small error because the
    // turn is computed with reals.
    EXPECT_NEAR(maps::offsetOf(m1).x(), 115.0, 1e-6);
    EXPECT_NEAR(maps::offsetOf(m1).y(), 90.0, 1e-6);
    EXPECT_NEAR(maps::offsetOf(m2).x(), 115.0, 1e-6);
    EXPECT_NEAR(maps::offsetOf(m2).y(), 120.0, 1e-6);
    // The container's angle is added to the member's own: 10 + 90 is 100. m2 has no angle of its
    // own and ends at 90.
    EXPECT_EQ(maps::angleOf(m1), 100.0);
    EXPECT_EQ(maps::angleOf(m2), 90.0);

    // The container no longer exists, so the call does nothing and reports the missing page
    // ancestor. It can be repeated for the warnings because a failed call changes nothing.
    EXPECT_FALSE(maps::dissolveContainer(*doc, u"container").done);
    EXPECT_EQ(maps::dissolveContainer(*doc, u"container").warnings,
              QStringList{u"unwrapContainer: container \"container\" has no page ancestor "
                          u"\u2014 skipping."_qs});
}

TEST(PenrovaDocumentMaps, ADeepCopySharesNothingAndARealThatDoesNotWriteThrows)
{
    const JsonMapPtr doc = object(kMapsDocument);
    const JsonMapPtr copy = maps::deepCopy(doc);
    // Writes to a nested map on purpose: a copy of the outer level alone would let this name show
    // up in the original.
    maps::findById(*copy, u"r")->set(u"name"_qs, u"changed"_qs);
    EXPECT_FALSE(maps::findById(*doc, u"r")->contains(u"name"));
    EXPECT_EQ(text(JsonValue(maps::deepCopy(doc))), text(JsonValue(doc)));
    // JSON has no form for NaN. This step has to come last, as the document cannot be copied any
    // more afterwards.
    maps::findById(*doc, u"r")->set(u"angle"_qs, std::numeric_limits<double>::quiet_NaN());
    EXPECT_THROW(maps::deepCopy(doc), JsonError);
}

// The ten add commands' elements, by the add table; W, H the page's size.
TEST(PenrovaAddTemplates, EachKindAsTheTableHasIt)
{
    struct Case
    {
        ElementType type;
        const char *fill;
        // Stands for two checks: whether the "strokeColor" key is written at all, and whether the
        // stroke width is 5 or 0.
        bool stroked;
        double width;
        double height;
        // The offsets centre the element on a page of 210 by 297: (210 - 50) / 2 is 80 and (297 -
        // 25) / 2 is 136. The grid is centred too, but its height is the page's less 10 at either
        // end, 277.
        double dx;
        double dy;
        double spacing;
        bool aspect;
        bool rotate;
    };
    const Case cases[] = {
        {ElementType::circle, "#FF1E90FF", true, 25, 25, 92.5, 136.0, 0, true, true},
        {ElementType::ellipse, "#FF1E90FF", true, 50, 25, 80, 136, 0, false, true},
        {ElementType::rectangle, "#FF1E90FF", true, 50, 25, 80, 136, 0, false, true},
        {ElementType::triangle, "#FF1E90FF", true, 25, 25, 92.5, 136, 0, true, true},
        {ElementType::line, "transparent", true, 25, 25, 92.5, 136, 0, false, true},
        {ElementType::image, "transparent", true, 50, 25, 80, 136, 0, true, true},
        {ElementType::placeholder, "#FF1E90FF", false, 50, 25, 80, 136, 0, false, true},
        {ElementType::text, "transparent", false, 50, 25, 80, 136, 0, false, true},
        {ElementType::grid, "transparent", false, 50, 277, 80.0, 10.0, 5, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(storedName(c.type)));
        const JsonMapPtr map = PenrovaAddTemplates::element(c.type, QSizeF(210, 297), u"n"_qs);
        ASSERT_TRUE(map);
        const ElementProperties p = ElementProperties::fromMap(*map);
        EXPECT_EQ(p.type, c.type);
        EXPECT_EQ(p.id, u"n");
        // Taken from the raw map, because the stored text is what matters here; the parsed
        // properties hold colours as numbers.
        EXPECT_EQ(map->value(u"fillColors").toList()->front().toString(), QLatin1String(c.fill));
        EXPECT_EQ(p.size, QSizeF(c.width, c.height));
        EXPECT_EQ(p.offset, QPointF(c.dx, c.dy));
        EXPECT_EQ(p.spacing, c.spacing);
        EXPECT_EQ(p.withAspectRatio, c.aspect);
        EXPECT_EQ(p.withRotate, c.rotate);
        // Asks for the key itself, since a parsed default could not be told from a written value.
        EXPECT_EQ(map->contains(u"strokeColor"), c.stroked);
        EXPECT_EQ(p.strokeWidth, c.stroked ? 5.0 : 0.0);
        EXPECT_EQ(p.rotationDuration, 200);
        EXPECT_EQ(p.scaleDuration, 200);
        EXPECT_TRUE(p.withMove && p.withSelect && p.withSize);
    }
    EXPECT_EQ(ElementProperties::fromMap(
                  *PenrovaAddTemplates::element(ElementType::text, QSizeF(210, 297), u"t"_qs))
                  .text,
              u"<span><fs value=\"5.0\"><ff value=\"Roboto\">ABC</ff></fs></span>");
    EXPECT_EQ(ElementProperties::fromMap(
                  *PenrovaAddTemplates::element(ElementType::line, QSizeF(210, 297), u"l"_qs))
                  .lineMode,
              LineMode::east);
    // Pages are not made by this function, which returns null for them; they come from
    // defaultPage.
    EXPECT_FALSE(PenrovaAddTemplates::element(ElementType::page, QSizeF(210, 297), u"x"_qs));

    const ElementProperties page =
        ElementProperties::fromMap(*PenrovaAddTemplates::defaultPage(u"p"_qs));
    EXPECT_EQ(page.type, ElementType::page);
    EXPECT_EQ(page.size, QSizeF(210, 297));
    EXPECT_EQ(page.offset, QPointF(10, 10));
    // Opaque white, with the alpha in the highest byte.
    EXPECT_EQ(page.fillColors, QList<QRgb>{0xFFFFFFFFu});
    EXPECT_FALSE(page.withMove || page.withRotate || page.withSize);
    EXPECT_EQ(page.positioningDuration, 200);
}

} // namespace
} // namespace zt::penrova
