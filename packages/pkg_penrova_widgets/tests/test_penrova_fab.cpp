// The floating toolbar over a real canvas on one bus: its rows follow the page count, the
// selection, removals and the text being edited; it stays open across uses and rebuilds.
#include "penrova_widgets_fixture.h"

#include "pkg_penrova/actions/penrova_actions.h"
#include "pkg_penrova/events/elements_removed_event.h"
#include "pkg_penrova/events/text_editing_controller_event.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/buttons/penrova_buttons.h"
#include "pkg_penrova_widgets/buttons/penrova_fab.h"
#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"

#include <QTest>

namespace zt::penrova::testing {
namespace {

using namespace Qt::StringLiterals;

// A page with two rectangles, a group of one circle and a text; a second page with one
// rectangle.
const char *kFabDocument = R"({"type": "penrova", "children": [
  {"type": "page", "id": "p", "size": {"width": 210.0, "height": 297.0}, "children": [
    {"type": "rectangle", "id": "r", "offset": {"dx": 10.0, "dy": 10.0}},
    {"type": "rectangle", "id": "r2", "offset": {"dx": 60.0, "dy": 10.0}},
    {"type": "group", "id": "g", "offset": {"dx": 10.0, "dy": 100.0}, "children": [
      {"type": "circle", "id": "c"}]},
    {"type": "text", "id": "t", "offset": {"dx": 10.0, "dy": 200.0},
     "size": {"width": 80.0, "height": 20.0}}]},
  {"type": "page", "id": "p2", "size": {"width": 210.0, "height": 297.0}, "children": [
    {"type": "rectangle", "id": "a", "offset": {"dx": 10.0, "dy": 10.0}}]}]})";

// Joins the names in row order, so one comparison checks both which entries are there and their
// sequence. An empty row gives an empty string.
QString names(const QList<FabEntry> &row)
{
    QStringList out;
    for (FabEntry entry : row)
        out << FabRules::nameOf(entry);
    return out.join(u' ');
}

class PenrovaFabTest : public CanvasWidgetFixture
{
protected:
    // Builds the scene itself instead of calling the base SetUp, because canvas and toolbar have
    // to share one parent. The toolbar is created after the canvas gets its parent and has the
    // same geometry, so it is stacked on top of it.
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(1280, 800);
        make(false);
        canvas->setParent(host.get());
        canvas->setGeometry(0, 0, 1280, 800);
        action = new ZTExpandableFabActionButton({.tooltip = fixedText(u"Host"_s)});
        action->setObjectName(u"HostAction"_s);
        fab = new PenrovaFab({.bus = &bus, .actions = {action}}, host.get());
        fab->setGeometry(0, 0, 1280, 800);
        host->show();
    }
    void TearDown() override
    {
        // The host deletes the canvas as its child. The smart pointer has to let go first, or the
        // canvas would be deleted twice. The host goes before the base TearDown because its
        // children still use the fixture's bus.
        static_cast<void>(canvas.release());
        host.reset();
        CanvasWidgetFixture::TearDown();
    }
    // Unselects first because a second SelectByIdAction adds to the selection, as the container
    // case below uses. A failing ASSERT leaves only this helper, not the calling test.
    void select(const QString &id)
    {
        bus.fire(UnselectAllAction{});
        bus.fire(SelectByIdAction{id});
        ASSERT_TRUE(waitUntil([&] { return fab->selected() && fab->selected()->id() == id; }))
            << qPrintable(id);
    }
    // The rows as built: every shown widget is one of the expandable button's.
    void expectBuilt()
    {
        const qsizetype shown = fab->lowerRow().size() + fab->upperRow().size();
        EXPECT_EQ(fab->fab()->actionButtons().size(), shown);
        for (FabEntry entry : fab->lowerRow() + fab->upperRow())
            EXPECT_TRUE(fab->entry(entry)) << qPrintable(FabRules::nameOf(entry));
    }

    std::unique_ptr<QWidget> host;
    ZTExpandableFabActionButton *action = nullptr;
    PenrovaFab *fab = nullptr;
};

TEST_F(PenrovaFabTest, RowsFollowTheDocumentAndTheSelection)
{
    // No document is loaded yet, so there are no pages: the host's own action and the button to
    // add a page are all there is.
    EXPECT_EQ(names(fab->lowerRow()), "hostActions");
    EXPECT_EQ(names(fab->upperRow()), "addPage");
    EXPECT_EQ(fab->entry(FabEntry::hostActions), action);
    expectBuilt();

    load(kFabDocument);
    // The toolbar takes in the new document later than the load, so the rows are compared only
    // once its page count has arrived.
    ASSERT_TRUE(waitUntil([&] { return fab->facts().pageCount == 2; }));
    EXPECT_EQ(names(fab->lowerRow()),
              "hostActions clearCanvas zoomToggle zoomIn zoomOut reload reformat");
    // What each selection should offer. The layer order needs siblings: r and g share a page with
    // others, while a is alone on p2. Ungrouping is for the group g, and removing a page for the
    // page p.
    struct Case
    {
        const char *id;
        bool layerOrder;
        bool ungroup;
        bool removePage;
    };
    const Case cases[] = {{"p", false, false, true},
                          {"r", true, false, false},
                          {"a", false, false, false},
                          {"g", true, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        select(QLatin1String(c.id));
        // Checks that the widget follows the rules for its current facts. The literal expectations
        // after it check the rules themselves, so an error in them cannot hide behind this
        // comparison.
        EXPECT_EQ(fab->lowerRow(), FabRules::lowerRow(fab->facts()));
        EXPECT_EQ(fab->lowerRow().contains(FabEntry::layerOrder), c.layerOrder);
        EXPECT_EQ(fab->lowerRow().contains(FabEntry::ungroup), c.ungroup);
        EXPECT_EQ(fab->lowerRow().contains(FabEntry::removePage), c.removePage);
        EXPECT_EQ(fab->upperRow().size(), 10);
        expectBuilt();
    }
    // The group's ungroup button holds its id.
    QList<QString> ungrouped;
    const ZTSubscription ungroups = bus.listen<UngroupElementsByIdAction>(
        [&](const UngroupElementsByIdAction &a) { ungrouped << a.id; });
    // The loop above ended with g selected, so the ungroup button now in the row is the one made
    // for g. Moving g from the end of the cases would break this step.
    qobject_cast<ZTExpandableFabActionButton *>(fab->entry(FabEntry::ungroup))->press();
    drainMicrotasks();
    EXPECT_EQ(ungrouped, QList<QString>{u"g"_s});

    // Two rectangles: the container offers group.
    select(u"r"_s);
    // Fired without unselecting, so r2 joins r and the toolbar sees one element of type container.
    bus.fire(SelectByIdAction{u"r2"_s});
    ASSERT_TRUE(waitUntil(
        [&] { return fab->selected() && fab->selected()->type() == ElementType::container; }));
    EXPECT_TRUE(fab->lowerRow().contains(FabEntry::group));
    expectBuilt();
}

TEST_F(PenrovaFabTest, TheLayerOrderButtonNestsItsFourButtonsInAColumn)
{
    load(kFabDocument);
    // r has siblings on its page, without which the row has no layer order button to nest.
    select(u"r"_s);
    ZTExpandableFab *nested = fab->layerOrder();
    ASSERT_TRUE(nested);
    EXPECT_TRUE(nested->isNested());
    QStringList order;
    for (QWidget *button : nested->actionButtons())
        order << button->objectName();
    EXPECT_EQ(order, (QStringList{"LowerElementsButton", "LowerElementsToBottomButton",
                                  "RaiseElementsToTopButton", "RaiseElementsButton"}));
    EXPECT_EQ(nested->minimumSize(), PenrovaFab::kLayerOrderBox);
}

TEST_F(PenrovaFabTest, RemovalsForgetTheElementAndTheSelectedModelIsHeldGuarded)
{
    load(kFabDocument);
    struct Case
    {
        const char *what;
        const char *id;
        std::function<void()> fire;
    };
    // The cases run in order on one document, so each needs an element the earlier ones left: r
    // goes first, then the page p2, and g is still on p for the last. That one fires just the
    // event, which has to be enough to clear the selection.
    const Case cases[] = {
        {"remove elements", "r", [this] { bus.fire(RemoveElementsAction{}); }},
        // The canvas fires ElementsRemovedEvent after a page's removal too.
        {"remove page", "p2", [this] { bus.fire(RemovePageAction{}); }},
        {"elements removed", "g", [this] { bus.fire(ElementsRemovedEvent{}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        select(QLatin1String(c.id));
        c.fire();
        ASSERT_TRUE(waitUntil([&] { return !fab->facts().selected; }));
        EXPECT_FALSE(fab->lowerRow().contains(FabEntry::removePage));
        EXPECT_EQ(names(fab->upperRow()), "addPage");
    }
    // A model deleted by a later load reads as nothing selected.
    select(u"t"_s);
    // A QPointer turns null when its object is deleted, so the test can see the old model go
    // without touching freed memory.
    QPointer<ElementModel> shown = fab->selected();
    load(kFabDocument);
    // The old model is gone as soon as load returns, while the toolbar's facts follow later and
    // are waited for.
    ASSERT_TRUE(shown.isNull());
    ASSERT_TRUE(waitUntil([&] { return !fab->facts().selected; }));
    EXPECT_EQ(fab->selected(), nullptr);

    bus.fire(ClearCanvasAction{});
    ASSERT_TRUE(waitUntil([&] { return fab->facts().pageCount == 0; }));
    EXPECT_EQ(names(fab->lowerRow()), "hostActions");
}

TEST_F(PenrovaFabTest, AUsedButtonLeavesItOpenAcrossRebuildsUntilItsCloseControl)
{
    load(kFabDocument);
    fab->toggle();
    // Jumps to the end of the opening, so that state and button positions are not read halfway.
    fab->fab()->finishAnimation();
    ASSERT_TRUE(fab->isOpen());
    // Counted after opening, so the increase checked below comes from the press and the new
    // selection.
    const int rebuilds = fab->rebuildCount();
    qobject_cast<ZTExpandableFabActionButton *>(fab->entry(FabEntry::reload))->press();
    select(u"r"_s);
    EXPECT_GT(fab->rebuildCount(), rebuilds);
    EXPECT_TRUE(fab->isOpen());
    EXPECT_TRUE(fab->entry(FabEntry::duplicate)->isVisible());
    // Presses beside the drawn buttons reach the canvas beneath.
    EXPECT_FALSE(fab->mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(fab->mask().contains(fab->fab()->closeButtonRect().center()));

    fab->fab()->tapAt(fab->fab()->closeButtonRect().center());
    fab->fab()->finishAnimation();
    EXPECT_FALSE(fab->isOpen());
    // Closing what is already closed has to leave it closed; a plain toggle would open it again.
    bus.fire(CloseFabAction{});
    drainMicrotasks();
    EXPECT_FALSE(fab->isOpen());
}

TEST_F(PenrovaFabTest, EditingATextShowsOnlyTheHostActionsAndTheRichTextToolbar)
{
    load(kFabDocument);
    select(u"t"_s);
    // The controller is a local and dies before TearDown deletes the toolbar. The event with
    // nullptr further down makes the toolbar drop it while it still exists.
    ZTRichTextController controller;
    bus.fire(TextEditingControllerEvent{&controller});
    ASSERT_TRUE(waitUntil([&] { return fab->richTextToolbar() != nullptr; }));
    EXPECT_EQ(names(fab->lowerRow()), "hostActions richTextToolbar");
    EXPECT_EQ(names(fab->upperRow()), "");
    EXPECT_EQ(fab->richTextToolbar()->controller(), &controller);
    expectBuilt();

    // A null controller means the editing has ended: t is still selected, so its ordinary rows
    // come back.
    bus.fire(TextEditingControllerEvent{nullptr});
    ASSERT_TRUE(waitUntil([&] { return fab->richTextToolbar() == nullptr; }));
    EXPECT_TRUE(fab->lowerRow().contains(FabEntry::duplicate));
    EXPECT_EQ(fab->upperRow().size(), 10);
}

// Needs no canvas, hence no fixture. The bus is declared before the host, so the host and the
// toolbar in it are destroyed while the bus still exists.
TEST(PenrovaFabDisabled, IsAGreyToolButtonThatDoesNothing)
{
    PenrovaEventBus bus;
    QWidget host;
    host.resize(400, 300);
    auto *fab = new PenrovaFab({.bus = &bus, .disabled = true}, &host);
    fab->setGeometry(host.rect());
    host.show();
    EXPECT_TRUE(fab->fab()->isDisabled());
    fab->fab()->tapAt(fab->fab()->openButtonRect().center());
    EXPECT_FALSE(fab->isOpen());
    EXPECT_EQ(ZTExpandableFab::kDisabledColor, 0xFFDCDCDCu);
}

} // namespace
} // namespace zt::penrova::testing
