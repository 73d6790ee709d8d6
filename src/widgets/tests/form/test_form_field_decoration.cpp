#include "widgets/form/zt_form_field_decoration.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace zt;

namespace {

using L = ZTFormFieldDividerLines;
const QColor kGrey = QColor::fromRgba(0xFFCFD8DC);
const QColor kFormula = QColor::fromRgba(0xFF2196F3);
const QColor kVisibility = QColor::fromRgba(0xFFFF9800);

// The row of every case: at (10, 20), 200 by 40, so right = 210, bottom = 60, cy = 40.
const QPointF kOffset(10, 20);
const QSizeF kSize(200, 40);

ZTStroke stroke(double x1, double y1, double x2, double y2, const QColor &color, double width)
{
    return {QLineF(x1, y1, x2, y2), color, width};
}

const ZTStroke kTop = stroke(10, 20, 210, 20, kGrey, 1);
const ZTStroke kBottom = stroke(10, 60, 210, 60, kGrey, 1);
const ZTStroke kFormulaSource = stroke(209.5, 20, 209.5, 60, kFormula, 1);
const ZTStroke kFormulaTarget = stroke(208.5, 20, 208.5, 60, kFormula, 3);
const ZTStroke kPlusAcross = stroke(215, 40, 225, 40, kFormula, 1);
const ZTStroke kPlusDown = stroke(220, 35, 220, 45, kFormula, 1);
const ZTStroke kVisibilitySource = stroke(202.5, 25, 202.5, 60, kVisibility, 3);
const ZTStroke kVisibilityTarget = stroke(203.5, 20, 203.5, 60, kVisibility, 1);

struct Lines
{
    L value;
    QList<ZTStroke> strokes;
};
struct Flags
{
    bool source, target;
    QList<ZTStroke> formula, visibility;
};

} // namespace

TEST(ZTFormFieldDecoration, StrokesForEveryCombination)
{
    const Lines lines[] = {
        {L::none, {}},
        {L::both, {kTop, kBottom}},
        {L::topOnly, {kTop}},
        {L::bottomOnly, {kBottom}},
        {L::noneWithPadding, {}},
    };
    const Flags flags[] = {
        {false, false, {}, {}},
        {true, false, {kFormulaSource}, {kVisibilitySource}},
        {false, true, {kFormulaTarget, kPlusAcross, kPlusDown}, {kVisibilityTarget}},
        {true,
         true,
         {kFormulaSource, kFormulaTarget, kPlusAcross, kPlusDown},
         {kVisibilitySource, kVisibilityTarget}},
    };
    int cases = 0;
    for (const Lines &l : lines) {
        for (const Flags &formula : flags) {
            for (const Flags &visibility : flags) {
                SCOPED_TRACE(::testing::Message()
                             << "lines " << int(l.value) << " formula " << formula.source
                             << formula.target << " visibility " << visibility.source
                             << visibility.target);
                const ZTFormFieldDecoration decoration{.dividerLines = l.value,
                                                       .formulaColor = kFormula,
                                                       .isFormulaSource = formula.source,
                                                       .isFormulaTarget = formula.target,
                                                       .visibilityColor = kVisibility,
                                                       .isVisibilitySource = visibility.source,
                                                       .isVisibilityTarget = visibility.target};
                // Lines, then formula marks, then visibility marks.
                const QList<ZTStroke> expected =
                    l.strokes + formula.formula + visibility.visibility;
                EXPECT_EQ(decoration.createBoxPainter().strokes(kOffset, kSize), expected);
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 80);
}

TEST(ZTFormFieldDecoration, PartPaintersDrawOnlyTheirOwnMarks)
{
    const QRectF row(kOffset, kSize);
    EXPECT_EQ(ZTFormFieldDividerLinesPainter(L::both).strokes(row),
              (QList<ZTStroke>{kTop, kBottom}));
    EXPECT_TRUE(ZTFormFieldFormulaPainter(kFormula, false, false).strokes(row).isEmpty());
    EXPECT_EQ(ZTFormFieldVisibilityPainter(kVisibility, false, true).strokes(row),
              QList<ZTStroke>{kVisibilityTarget});
}

TEST(ZTFormFieldDecoration, NothingWithoutASize)
{
    const ZTFormFieldDecoration all{.dividerLines = L::both,
                                    .formulaColor = kFormula,
                                    .isFormulaSource = true,
                                    .isFormulaTarget = true,
                                    .visibilityColor = kVisibility,
                                    .isVisibilitySource = true,
                                    .isVisibilityTarget = true};
    const ZTFormFieldDecorationPainter painter = all.createBoxPainter();
    EXPECT_TRUE(painter.strokes(kOffset, std::nullopt).isEmpty());
    EXPECT_TRUE(painter.strokes(kOffset, QSizeF(0, 0)).isEmpty());

    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        painter.paint(p, QPointF(0, 0), std::nullopt);
    }
    QImage blank(64, 64, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    EXPECT_EQ(image, blank);
}
