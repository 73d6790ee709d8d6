// The layout editor's stage offscreen, without a server: its demo design, the property card's
// corner and the colour choice with the document's colours.
#include "pkg_penrova/events/color_selected_event.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova_widgets/properties/penrova_properties.h"
#include "pkg_widgets/dialog/zt_modal_host.h"
#include "widgets/penrova/zt_penrova_color_sheet.h"
#include "widgets/penrova/zt_penrova_editor_stage.h"
#include "zt_until.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// The stage runs as a child of a plain window, while a listener on its bus collects the chosen
// colours as hex strings. The tests load the demo through the stage's host, flip the property card
// between corners, and run the colour choice as a coroutine. Loading, sliding and choosing finish
// later than the call that starts them, so each test waits on the resulting state before checking
// it.
class PenrovaEditorStageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(1400, 800);
        stage = new ZTPenrovaEditorStage({}, &window);
        // The window has no layout, so the stage is sized by hand; the corner test derives the
        // card's position from this width.
        stage->setGeometry(window.rect());
        window.show();
        heard = stage->bus().listen<penrova::ColorSelectedEvent>(
            [this](const penrova::ColorSelectedEvent &e) { selected.append(e.color); });
    }

    QWidget window;
    ZTPenrovaEditorStage *stage = nullptr;
    QStringList selected;
    // Declared last and therefore destroyed first, before the list its callback appends to and the
    // window that owns the stage.
    ZTSubscription heard;
};

TEST_F(PenrovaEditorStageTest, TheDemoDesignLoadsWithItsPageAndFirstGrid)
{
    // The document is checked on its own first, so an unreadable resource shows up as such and not
    // as a timeout in the load below.
    const JsonMapPtr demo = ZTPenrovaEditorStage::demoDocument();
    ASSERT_FALSE(demo->isEmpty()) << "the resource reads";
    EXPECT_EQ(demo->value(u"id"_s).toString(), u"penrova"_s);
    EXPECT_EQ(demo->value(u"usedColors"_s).toList()->size(), 17u);
    stage->loadDemo();
    const penrova::CanvasModel &model = stage->host().state().model();
    ASSERT_TRUE(waitUntil(
        [&] { return model.elementById(u"839c085b-8726-4bc7-932c-d11cbd00e742"_s) != nullptr; }));
    EXPECT_TRUE(model.elementById(u"e1b0f530-1f08-11ec-bb33-5b6c8c93d6ab"_s));
    EXPECT_FALSE(stage->host().state().loadFailure());
}

TEST_F(PenrovaEditorStageTest, ATapOnTheCardsTitleSlidesItToTheOtherCornerAndBack)
{
    penrova::PenrovaProperties *card = stage->properties();
    // The right corner's x is the stage's 1400 pixels less the card's width and one margin.
    const int right =
        stage->width() - penrova::PenrovaProperties::kWidth - ZTPenrovaEditorStage::kPanelMargin;
    EXPECT_EQ(card->x(), right);
    stage->togglePropertiesCorner();
    EXPECT_EQ(stage->propertiesCorner(), Qt::AlignTop | Qt::AlignLeft);
    // The corner value changes at once, but the card's x follows later, so the position is waited
    // for.
    ASSERT_TRUE(waitUntil([&] { return card->x() == ZTPenrovaEditorStage::kPanelMargin; }));
    stage->togglePropertiesCorner();
    EXPECT_EQ(stage->propertiesCorner(), Qt::AlignTop | Qt::AlignRight);
    ASSERT_TRUE(waitUntil([&] { return card->x() == right; }));
}

TEST_F(PenrovaEditorStageTest, ASheetClosedWithoutAChoiceGivesTheCurrentColourAgain)
{
    // The outer optional tells whether the coroutine has finished, the inner one whether it gave a
    // colour. Hence the two stars below: the first opens the outer, the second the colour.
    std::optional<std::optional<QColor>> result;
    // Named: the coroutine reads its captures through the closure, which must outlive it.
    auto chooser = [&]() -> QCoro::Task<> {
        result = co_await stage->chooseColor(QColor(0x12, 0x34, 0x56));
    };
    auto choice = chooser();
    ZTPenrovaColorSheet *sheet = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (sheet = window.findChild<ZTPenrovaColorSheet *>()) != nullptr; }));
    QTest::keyClick(sheet, Qt::Key_Escape);
    // Both the answer and the event are awaited, so the checks below don't depend on which of them
    // comes first.
    ASSERT_TRUE(waitUntil([&] { return result.has_value() && !selected.isEmpty(); }));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(**result, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(selected, QStringList{u"123456"_s});
    EXPECT_TRUE(stage->documentColors().contains(u"123456"_s));
}

} // namespace
} // namespace zt
