// The metrics and stored outputs outside editing, and the painter's pixels. Texts are laid out
// in Roboto (the widget kit's, registered once), so that the breaks are the same everywhere;
// metrics compare with a tolerance.
#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_rich_text_editor/painters/zt_rich_text_layout.h"
#include "pkg_rich_text_editor/painters/zt_rich_text_painter.h"
#include "pkg_widgets/theme/program_look.h"
#include "zt_captured_log.h"
#include "zt_until.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace zt;

namespace {

constexpr double kMetricsTolerance = 0.05;

QString metricsMarkup(const QString &inner)
{
    return u"<span><ff value=\"Roboto\"><fs value=\"14.0\">"_qs + inner + u"</fs></ff></span>"_qs;
}

// A controller showing `inner`, laid out `width` wide.
std::unique_ptr<ZTRichTextController> showing(const QString &inner, double width,
                                              ZTRichTextControllerOptions options = {})
{
    options.editing = false;
    options.text = metricsMarkup(inner);
    auto c = std::make_unique<ZTRichTextController>(std::move(options));
    c->setLayoutWidth(width);
    return c;
}

// Roboto's line box at 14 with height 1.2: 16.8 high, its ascent and descent grown evenly.
ZTRichTextLayout::LineBox robotoBox()
{
    return ZTRichTextLayout::lineBoxOf({.fontSize = 14, .height = 1.2});
}

class RichTextMetrics : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ProgramLook::install(); }
};

// The painted picture of a controller, `scale` pixels per host unit, on white.
QImage paintedAt(const ZTRichTextController &c, QSizeF size, double scale)
{
    QImage image(QSize(int(size.width() * scale), int(size.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    ZTRichTextPainter(c).paint(painter, size);
    return image;
}

// The bounding box of the pixels that pass the test, empty when none does.
QRect pixelsWhere(const QImage &image, const std::function<bool(QColor)> &test)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool isRed(QColor c)
{
    return c.red() > 200 && c.green() < 90 && c.blue() < 90;
}

bool isInk(QColor c)
{
    return c.red() < 128 && c.green() < 128 && c.blue() < 128;
}

} // namespace

TEST_F(RichTextMetrics, TheWidthRule)
{
    EXPECT_EQ(ZTRichTextController::metricsWidth(0), 20);
    EXPECT_EQ(ZTRichTextController::metricsWidth(21), 20);
    EXPECT_EQ(ZTRichTextController::metricsWidth(100), 97);
    // A line never runs past the layout width, here 97.
    auto c = showing(u"one two three four five six seven eight nine ten"_qs, 100);
    c->relayout();
    ASSERT_GT(c->lineWidths().size(), 1);
    for (const double width : c->lineWidths())
        EXPECT_LE(width, 97);
}

TEST_F(RichTextMetrics, ThreeLinesGiveThreeEntriesAndTwoCarriageReturns)
{
    // Roboto at 14, 97 wide: "alpha beta " / "gamma delta " / "epsilon zeta".
    auto c = showing(u"alpha beta gamma delta epsilon zeta"_qs, 100);
    c->relayout();
    EXPECT_EQ(c->linePositions(), (QList<qsizetype>{0, 11, 23}));
    ASSERT_EQ(c->lineWidths().size(), 3);
    ASSERT_EQ(c->lineAscents().size(), 3);
    ASSERT_EQ(c->lineDescents().size(), 3);
    ASSERT_EQ(c->lineOffsets().size(), 3);
    EXPECT_EQ(c->pdflibBuffer().count(u'\r'), 2);
    EXPECT_EQ(c->interpolatedBuffer().count(u"<?metrics"_qs), 2);
    const ZTRichTextLayout::LineBox box = robotoBox();
    EXPECT_NEAR(box.height, 16.8, 1e-9);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(c->lineAscents().at(i), 13.84, kMetricsTolerance);
        EXPECT_NEAR(c->lineDescents().at(i), 2.96, kMetricsTolerance);
        EXPECT_NEAR(c->lineAscents().at(i) + c->lineDescents().at(i), 16.8, 1e-9);
        EXPECT_NEAR(c->lineOffsets().at(i).y(), 16.8 * i + box.ascent, 1e-9);
        EXPECT_EQ(c->lineOffsets().at(i).x(), 0);
    }
    // The insets: without the fixes the first descent - 1, with them its height - ascent / 2.
    EXPECT_NEAR(c->paddingTop(), box.descent - 1, 1e-9);
    EXPECT_NEAR(c->paddingBottom(), box.descent, 1e-9);
    auto fixed = showing(u"alpha"_qs, 100, {.usePenrovaFixes = true});
    fixed->relayout();
    EXPECT_NEAR(fixed->paddingTop(), box.height - box.ascent / 2, 1e-9);
}

TEST_F(RichTextMetrics, JustifiedLinesAreAsWideAsTheLayoutWidthAndCentredOnesMoveRight)
{
    auto justified = showing(u"alpha beta gamma delta epsilon zeta"_qs, 100,
                             {.textAlign = ZTTextAlign::justify});
    justified->relayout();
    ASSERT_EQ(justified->lineWidths().size(), 3);
    for (const double width : justified->lineWidths())
        EXPECT_EQ(width, 100);
    auto centred = showing(u"zeta"_qs, 100, {.textAlign = ZTTextAlign::center});
    centred->relayout();
    ASSERT_EQ(centred->lineOffsets().size(), 1);
    EXPECT_NEAR(centred->lineOffsets().at(0).x(), (97 - centred->lineWidths().at(0)) / 2, 0.01);
}

TEST_F(RichTextMetrics, TheFirstComputationTellsOnceAndAskForOneRedraw)
{
    int finished = 0;
    int redraws = 0;
    auto c = showing(u"alpha"_qs, 100, {.onComputationsFinished = [&finished] { ++finished; }});
    c->setOnRedrawRequested([&redraws] { ++redraws; });
    // Scheduled by the read and the width, run once in the next turn.
    EXPECT_TRUE(c->isRelayoutPending());
    ASSERT_TRUE(waitUntil([&] { return !c->isRelayoutPending() && redraws > 0; }));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(c->pdflibBuffer().isEmpty());
    EXPECT_EQ(c->markupBuffer(), c->storedMarkup());
    // The same output again: nobody is told, no redraw.
    c->relayout();
    drainMicrotasks();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(redraws, 1);
    // updateText empties the buffers: the next computation tells again.
    c->updateText(u"beta"_qs);
    c->relayout();
    EXPECT_EQ(finished, 2);
}

TEST_F(RichTextMetrics, AHostCallbackThatThrowsStopsAtTheScheduledLayout)
{
    zt::testing::CapturedLog log(u"ZTRichTextController"_qs);
    auto c = showing(u"alpha"_qs, 100,
                     {.onComputationsFinished = [] { throw std::runtime_error("host failed"); }});
    ASSERT_TRUE(waitUntil([&] { return !c->isRelayoutPending(); }));
    const QStringList severe = log.messages(u"ZTRichTextController"_qs, Level::SEVERE);
    ASSERT_EQ(severe.size(), 1);
    EXPECT_TRUE(severe.first().contains(u"host failed"_qs));
    // What was computed before the callback stays.
    EXPECT_EQ(c->linePositions(), (QList<qsizetype>{0}));
}

TEST_F(RichTextMetrics, NothingIsComputedInEditingOrBeforeARead)
{
    int finished = 0;
    ZTRichTextController editing({.editing = true,
                                  .onComputationsFinished = [&finished] { ++finished; },
                                  .text = metricsMarkup(u"alpha"_qs)});
    editing.setLayoutWidth(100);
    editing.relayout();
    ZTRichTextController unread({.editing = false,
                                 .onComputationsFinished = [&finished] { ++finished; },
                                 .text = u"alpha"_qs});
    unread.setLayoutWidth(100);
    unread.relayout();
    EXPECT_EQ(finished, 0);
    for (const ZTRichTextController *c : {&editing, &unread}) {
        EXPECT_TRUE(c->linePositions().isEmpty());
        EXPECT_TRUE(c->pdflibBuffer().isEmpty());
    }
    EXPECT_TRUE(unread.buildTextRuns().isEmpty());
    // In editing the runs are all text: no boxes.
    editing.setSelection(editing.getFullSelection());
    editing.setSelectionStyle(
        [](const SpannableStyle &s) { return s.copyWith({.superscript = true}); });
    for (const ZTTextRun &run : editing.buildTextRuns())
        EXPECT_EQ(run.kind, ZTTextRun::Kind::text);
    EXPECT_TRUE(editing.getPlaceholderDimensions().isEmpty());
}

TEST_F(RichTextMetrics, ASuperscriptIsOneBoxOfItsTextAloneAtTheBoxScale)
{
    auto c = showing(u"x<sup>2</sup> y"_qs, 100);
    c->relayout();
    const QList<ZTPlaceholderDimensions> dimensions = c->getPlaceholderDimensions();
    ASSERT_EQ(dimensions.size(), 1);
    EXPECT_EQ(dimensions.at(0).alignment, ZTTextRun::Alignment::aboveBaseline);
    QFont two(u"Roboto"_qs);
    two.setPixelSize(980);
    two.setHintingPreference(QFont::PreferNoHinting);
    EXPECT_NEAR(dimensions.at(0).size.width(), QFontMetricsF(two).horizontalAdvance(u'2') / 100,
                kMetricsTolerance);
    EXPECT_NEAR(dimensions.at(0).size.height(), 16.8 * 0.7, 1e-9);
    // The positions stay the text's own: the second line of a wrapped text starts where it
    // starts in the text.
    EXPECT_EQ(c->linePositions(), (QList<qsizetype>{0}));
}

TEST_F(RichTextMetrics, ALineFeedStartsALine)
{
    auto c = showing(u"ab<sup>c\nd</sup>e"_qs, 100);
    c->relayout();
    EXPECT_EQ(c->linePositions(), (QList<qsizetype>{0, 4}));
    // The superscript is cut at the line feed: a box on each line.
    EXPECT_EQ(c->getPlaceholderDimensions().size(), 2);
}

TEST_F(RichTextMetrics, PainterWithoutBoxesDrawsNoOutline)
{
    auto c = showing(u"alpha"_qs, 100);
    c->relayout();
    const QImage image = paintedAt(*c, QSizeF(100, 20), 4);
    EXPECT_FALSE(pixelsWhere(image, isInk).isEmpty());
    EXPECT_TRUE(pixelsWhere(image, isRed).isEmpty());
    // In editing no box is made (the painter is not shown then, but paints plain text).
    ZTRichTextController editing({.editing = true, .text = metricsMarkup(u"x<sup>2</sup>"_qs)});
    editing.setLayoutWidth(100);
    EXPECT_TRUE(pixelsWhere(paintedAt(editing, QSizeF(100, 20), 4), isRed).isEmpty());
    // A text that did not read paints nothing.
    ZTRichTextController unread({.editing = false, .text = u"<span><b>x</span>"_qs});
    EXPECT_TRUE(pixelsWhere(paintedAt(unread, QSizeF(100, 20), 4), isInk).isEmpty());
}

TEST_F(RichTextMetrics, PainterDrawsASuperscriptTwoAtNinePointEightInItsOutlinedBox)
{
    constexpr double kScale = 10;
    auto c = showing(u"x<sup>2</sup>"_qs, 100);
    c->relayout();
    const QImage image = paintedAt(*c, QSizeF(100, 30), kScale);
    const ZTRichTextLayout::LineBox box = robotoBox();
    const QSizeF size = c->getPlaceholderDimensions().at(0).size;
    // The outline: the box above the baseline, after the x.
    const QRect red = pixelsWhere(image, isRed);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_NEAR(red.bottom() / kScale, box.ascent, 0.3);
    EXPECT_NEAR(red.height() / kScale, size.height(), 0.3);
    EXPECT_NEAR(red.width() / kScale, size.width(), 0.3);
    // The 2 inside it is drawn at 14 x 0.7: its ink as tall as a 2 at 9.8, raised by the box's
    // height - 9.8 above the box.
    QFont font(u"Roboto"_qs);
    font.setPixelSize(int(9.8 * kScale * 10));
    font.setHintingPreference(QFont::PreferNoHinting);
    const QRectF glyph = QFontMetricsF(font).tightBoundingRect(u"2"_qs);
    const QRect ink = pixelsWhere(image, isInk);
    QRect inBox;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = red.left(); x <= red.right(); ++x) {
            if (isInk(image.pixelColor(x, y)))
                inBox |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(inBox.isEmpty());
    EXPECT_NEAR(inBox.height(), glyph.height() / 10, 2);
    // Its baseline: the box's top raised by (box height - 9.8), then the 2's own ascent.
    const QFontMetricsF at98(font);
    const double leading =
        std::max(0.0, 9.8 * 1.2 * 10 * kScale - (at98.ascent() + at98.descent()));
    const double boxTop = (box.ascent - size.height()) * kScale;
    const double baseline =
        boxTop - (size.height() - 9.8) * kScale + (at98.ascent() + leading / 2) / 10;
    EXPECT_NEAR(inBox.bottom() + 1, baseline, 2);
}
