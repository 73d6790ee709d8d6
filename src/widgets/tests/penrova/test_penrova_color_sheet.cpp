// The layout editor's colour sheet: where it starts, a new table opening its swatches, a
// document colour closing it, and the ways out without a colour.
#include "widgets/penrova/zt_penrova_color_sheet.h"

#include "pkg_colors/color_tables.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/dialog/zt_modal_window.h"
#include "widgets/color/zt_color_controls.h"

#include "zt_until.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zt::testing {
namespace {

using colors::Colorspace;

// The first test builds a toolbar directly and reads its state at once. The others go through the
// fixture: pick() opens the sheet over a shown window and stores the task, the test acts on the
// sheet, and result() waits for the task and takes its answer. The sheet is looked up below that
// window, so the window has to outlive the task. The tests finish the task by Escape, a document
// colour, a click on the barrier or a swatch from a newly chosen table.
TEST(ZTPenrovaColorToolbar, StartsAtBlackOrTheColourInTheFirstTableThatHoldsIt)
{
    // Black's table is looked up rather than fixed here; if hex2table gives null, Named is
    // expected, as for a colour in no table.
    const colors::ColorTable *blackTable = colors::hex2table(QStringLiteral("000000"));
    const struct
    {
        const char *what;
        std::optional<QColor> color;
        const char *hex;
        Colorspace colorspace;
    } cases[] = {
        {"no colour", std::nullopt, "000000", blackTable ? blackTable->value() : Colorspace::Named},
        {"in no table", QColor(0x12, 0x34, 0x57), "123457", Colorspace::Named},
        {"a RAL colour", QColor(0xBE, 0xBD, 0x7F), "BEBD7F", Colorspace::RAL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ZTPenrovaColorToolbar toolbar({.color = c.color, .documentColors = {"FF0000"}});
        EXPECT_EQ(toolbar.hex(), QLatin1String(c.hex));
        EXPECT_EQ(toolbar.colorspace(), c.colorspace);
        EXPECT_EQ(toolbar.popup()->hex(), QLatin1String(c.hex));
        EXPECT_EQ(toolbar.swatches()->width(), 504);
    }
}

class ZTPenrovaColorSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(1400, 800);
        window.show();
    }
    ZTPenrovaColorSheet *pick(std::optional<QColor> color, QStringList documentColors)
    {
        // The task is kept in the fixture because its answer comes only after the test has acted
        // on the sheet. A QCoro task starts running when called, so the sheet can be looked up on
        // the next line without a wait; callers still check for null.
        task.emplace(ZTPenrovaColorSheet::pick(&window, color, std::move(documentColors)));
        return window.findChild<ZTPenrovaColorSheet *>();
    }
    std::optional<QColor> result()
    {
        EXPECT_TRUE(waitUntil([&] { return task->isReady(); }));
        // An unfinished task is not resumed for its value. It gives nullopt, and the failed
        // expectation above tells that apart from a sheet closed without a colour.
        return task->isReady() ? task->operator co_await().await_resume() : std::nullopt;
    }

    QWidget window;
    std::optional<QCoro::Task<std::optional<QColor>>> task;
};

TEST_F(ZTPenrovaColorSheetTest, LiesAlongTheBottomAsWideAsTheWindow)
{
    ZTPenrovaColorSheet *sheet = pick(std::nullopt, {"FF0000"});
    ASSERT_TRUE(sheet);
    ZTModalWindow *modal = ZTModalWindow::of(sheet);
    ASSERT_TRUE(modal);
    EXPECT_TRUE(modal->dismissesOnBarrier());
    EXPECT_EQ(modal->barrierColor(), QColor::fromRgba(0x80000000));
    ASSERT_TRUE(waitUntil([&] { return sheet->box()->width() >= 1280; }));
    // The box is mapped to window coordinates after its width has settled. In a window 800 high, a
    // top above 600 puts it in the lowest quarter.
    const QRect box(sheet->box()->mapTo(&window, QPoint(0, 0)), sheet->box()->size());
    EXPECT_GT(box.top(), 600);
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_EQ(result(), std::nullopt);
}

TEST_F(ZTPenrovaColorSheetTest, ADocumentColourClosesWithItTransparentToo)
{
    ZTPenrovaColorSheet *sheet = pick(QColor(Qt::red), {"transparent", "00FF00"});
    ASSERT_TRUE(sheet);
    // "transparent" is the first document colour and so the first swatch. It must come back as a
    // colour with alpha 0, not as nullopt, which stands for no choice.
    QTest::mouseClick(sheet->toolbar()->swatches()->swatches().first(), Qt::LeftButton);
    const std::optional<QColor> chosen = result();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->alpha(), 0);
}

TEST_F(ZTPenrovaColorSheetTest, ATapOnTheShadeClosesWithoutAColour)
{
    ZTPenrovaColorSheet *sheet = pick(QColor(Qt::red), {"00FF00"});
    ASSERT_TRUE(sheet);
    // The point lies in the window's top left corner, far above the box at the bottom, so the
    // click lands on the barrier.
    QTest::mouseClick(ZTModalWindow::of(sheet), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(result(), std::nullopt);
}

TEST_F(ZTPenrovaColorSheetTest, ANewTableOpensItsSwatchesAndAChoiceClosesWithIt)
{
    ZTPenrovaColorSheet *sheet = pick(QColor(Qt::red), {"00FF00"});
    ASSERT_TRUE(sheet);
    sheet->toolbar()->tableNames()->choose(QStringLiteral("RAL"));
    ZTColorGrid *grid = nullptr;
    // The grid is searched from the window, not from the sheet, and appears some time after the
    // table is chosen.
    ASSERT_TRUE(waitUntil([&] { return (grid = window.findChild<ZTColorGrid *>()) != nullptr; }));
    EXPECT_EQ(sheet->toolbar()->colorspace(), Colorspace::RAL);
    EXPECT_EQ(grid->grid().rows.size(), 27);
    grid->tapAt({1, 1});
    const std::optional<QColor> chosen = result();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, QColor(0xBE, 0xBD, 0x7F));
}

} // namespace
} // namespace zt::testing
