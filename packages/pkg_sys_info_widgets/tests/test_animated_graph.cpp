#include "pkg_sys_info_widgets/animated_graph.h"
#include "pkg_sys_info_widgets/animated_graph_painter.h"
#include "zt_until.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace zt {
namespace {

using namespace std::chrono_literals;

const QColor kGraphBackground = QColor::fromRgba(0xFFF5F5F5);
constexpr int kGraphWidth = 40;
constexpr int kGraphHeight = 20;
// Around the drawing, to see that nothing is drawn outside it.
constexpr int kGraphMargin = 8;

// The painter's drawing inside a transparent margin; pixel() reads drawing coordinates.
class GraphPicture
{
public:
    GraphPicture(const QList<double> &values, double maximum, double shift = 0.0,
                 int width = kGraphWidth, int height = kGraphHeight)
        : m_image(width + 2 * kGraphMargin, height + 2 * kGraphMargin, QImage::Format_ARGB32)
        , m_width(width)
        , m_height(height)
    {
        m_image.fill(Qt::transparent);
        QPainter painter(&m_image);
        painter.translate(kGraphMargin, kGraphMargin);
        AnimatedGraphPainter(kGraphBackground, values, maximum, shift)
            .paint(painter, QSizeF(width, height));
    }

    QColor pixel(int x, int y) const
    {
        return m_image.pixelColor(x + kGraphMargin, y + kGraphMargin);
    }
    bool isBackground(int x, int y) const { return pixel(x, y) == kGraphBackground; }
    // Whether a whole row of the drawing (columns from..to-1) is background.
    bool rowIsBackground(int y, int from = 0, int to = -1) const
    {
        for (int x = from; x < (to < 0 ? m_width : to); ++x) {
            if (!isBackground(x, y))
                return false;
        }
        return true;
    }
    // Nothing drawn in the margin.
    bool marginUntouched() const
    {
        for (int y = 0; y < m_image.height(); ++y) {
            for (int x = 0; x < m_image.width(); ++x) {
                const bool inside = x >= kGraphMargin && x < kGraphMargin + m_width &&
                                    y >= kGraphMargin && y < kGraphMargin + m_height;
                if (!inside && m_image.pixelColor(x, y).alpha() != 0)
                    return false;
            }
        }
        return true;
    }

private:
    QImage m_image;
    int m_width;
    int m_height;
};

// The area colour at a row: the gradient from the line colour to the fill colour, at its
// alpha, over the background.
QColor expectedArea(int y, int height)
{
    const double t = (y + 0.5) / height;
    const QColor top = QColor::fromRgba(AnimatedGraphPainter::kLineColor);
    const QColor bottom = QColor::fromRgba(AnimatedGraphPainter::kFillColor);
    const double a = AnimatedGraphPainter::kAreaAlpha / 255.0;
    const auto channel = [&](int from, int to, int under) {
        return int(std::lround((from + (to - from) * t) * a + under * (1.0 - a)));
    };
    return QColor(channel(top.red(), bottom.red(), kGraphBackground.red()),
                  channel(top.green(), bottom.green(), kGraphBackground.green()),
                  channel(top.blue(), bottom.blue(), kGraphBackground.blue()));
}

bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QList<double> repeated(double value, int count)
{
    return QList<double>(count, value);
}

TEST(AnimatedGraphPainterTest, EmptySeriesDrawsOnlyTheBackground)
{
    const GraphPicture picture({}, 10.0);
    for (int y = 0; y < kGraphHeight; ++y)
        EXPECT_TRUE(picture.rowIsBackground(y)) << "row " << y;
    EXPECT_TRUE(picture.marginUntouched());
}

// Where the curve lies for series that fill the drawing: at the top edge, on the bottom edge,
// or at half height.
enum class GraphLevel { top, bottom, half };

struct GraphLevelCase
{
    const char *name;
    QList<double> values;
    double maximum;
    GraphLevel level;
};

class AnimatedGraphLevelTest : public ::testing::TestWithParam<GraphLevelCase>
{};

TEST_P(AnimatedGraphLevelTest, CurveLiesAtItsLevelAndStaysInside)
{
    const GraphLevelCase &c = GetParam();
    const GraphPicture picture(c.values, c.maximum);
    EXPECT_TRUE(picture.marginUntouched());
    // The curve's row and the rows inside the area, the columns clear of the edges.
    const int lineRow = c.level == GraphLevel::top      ? 0
                        : c.level == GraphLevel::bottom ? kGraphHeight - 1
                                                        : kGraphHeight / 2;
    for (int x = 1; x < kGraphWidth - 1; ++x) {
        const QColor line = picture.pixel(x, lineRow);
        EXPECT_GT(line.red(), line.green() + 40) << "the red line at " << x << "," << lineRow;
    }
    // The outline also runs along the bottom edge.
    for (int y = 0; y < kGraphHeight - 1; ++y) {
        if (std::abs(y - lineRow) <= 1)
            continue;
        const bool inArea = y > lineRow;
        for (int x = 1; x < kGraphWidth - 1; ++x) {
            if (inArea) {
                EXPECT_TRUE(near(picture.pixel(x, y), expectedArea(y, kGraphHeight)))
                    << "area at " << x << "," << y;
            } else {
                EXPECT_TRUE(picture.isBackground(x, y)) << "background at " << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Series, AnimatedGraphLevelTest,
    ::testing::Values(
        GraphLevelCase{"AllAtMaximum", repeated(10.0, kGraphWidth + 4), 10.0, GraphLevel::top},
        GraphLevelCase{"AboveMaximum", repeated(25.0, kGraphWidth + 4), 10.0, GraphLevel::top},
        GraphLevelCase{"ZeroMaximum", repeated(0.0, kGraphWidth + 4), 0.0, GraphLevel::bottom},
        GraphLevelCase{"ZeroMaximumPositiveValues", repeated(5.0, kGraphWidth + 4), 0.0,
                       GraphLevel::bottom},
        GraphLevelCase{"Negative", repeated(-3.0, kGraphWidth + 4), 10.0, GraphLevel::bottom},
        GraphLevelCase{"Half", repeated(5.0, kGraphWidth + 4), 10.0, GraphLevel::half}),
    [](const ::testing::TestParamInfo<GraphLevelCase> &info) { return info.param.name; });

TEST(AnimatedGraphPainterTest, OneValueIsASliverAtTheRightEdge)
{
    const GraphPicture picture({10.0}, 10.0);
    for (int y = 0; y < kGraphHeight; ++y)
        EXPECT_TRUE(picture.rowIsBackground(y, 0, kGraphWidth - 2)) << "row " << y;
    EXPECT_FALSE(picture.isBackground(kGraphWidth - 1, kGraphHeight / 2));
    EXPECT_TRUE(picture.marginUntouched());
}

// The newest value lies one point beyond the right edge, each older one a point further left:
// of a series whose newest half is at the top and whose older half is 0, the right half of the
// drawing is full and the left half flat.
TEST(AnimatedGraphPainterTest, NewestValuesAreAtTheRight)
{
    QList<double> values = repeated(0.0, kGraphWidth / 2);
    values += repeated(10.0, kGraphWidth / 2 + 1);
    const GraphPicture picture(values, 10.0);
    const int y = kGraphHeight / 2;
    for (int x = 1; x < kGraphWidth / 2 - 2; ++x)
        EXPECT_TRUE(picture.isBackground(x, y)) << "flat part at " << x;
    for (int x = kGraphWidth / 2 + 2; x < kGraphWidth - 1; ++x)
        EXPECT_TRUE(near(picture.pixel(x, y), expectedArea(y, kGraphHeight))) << "full at " << x;
}

// Values older than the drawing is wide fall left of it and are cut off.
TEST(AnimatedGraphPainterTest, MoreValuesThanPixelsAreClipped)
{
    QList<double> values = repeated(10.0, 3 * kGraphWidth);
    // The newest zero at x = width + 1, the oldest at x = 0: the rise lies left of the drawing.
    values += repeated(0.0, kGraphWidth + 2);
    const GraphPicture picture(values, 10.0);
    EXPECT_TRUE(picture.marginUntouched());
    for (int y = 0; y < kGraphHeight - 2; ++y)
        EXPECT_TRUE(picture.rowIsBackground(y, 1)) << "row " << y;
}

// A shift of -1 draws the same curve one point further right.
TEST(AnimatedGraphPainterTest, ShiftMovesTheCurveRight)
{
    QList<double> values;
    for (int i = 0; i < kGraphWidth + 4; ++i)
        values.append(double((i * 7) % 11));
    const GraphPicture settled(values, 10.0, 0.0);
    const GraphPicture entering(values, 10.0, -1.0);
    for (int y = 0; y < kGraphHeight; ++y) {
        for (int x = 1; x < kGraphWidth; ++x)
            ASSERT_EQ(entering.pixel(x, y), settled.pixel(x - 1, y)) << x << "," << y;
    }
}

TEST(AnimatedGraphTest, SlidesOnceWhenFirstShown)
{
    AnimatedGraph graph({.width = kGraphWidth,
                         .height = kGraphHeight,
                         .values = repeated(4.0, 10),
                         .backgroundColor = kGraphBackground,
                         .maximum = 10.0,
                         .slideDuration = 40ms});
    EXPECT_EQ(graph.size(), QSize(kGraphWidth, kGraphHeight));
    EXPECT_FALSE(graph.slideStarted());
    graph.show();
    EXPECT_TRUE(graph.slideStarted());
    EXPECT_LT(graph.shift(), 0.0);
    ASSERT_TRUE(waitUntil([&] { return !graph.isSliding(); }));
    EXPECT_EQ(graph.shift(), 0.0);

    // New samples and a second showing draw in place, without another slide.
    graph.setValues(repeated(9.0, 30), 9.0);
    graph.hide();
    graph.show();
    EXPECT_FALSE(graph.isSliding());
    EXPECT_EQ(graph.shift(), 0.0);
    EXPECT_EQ(graph.options().values.size(), 30);
}

TEST(AnimatedGraphTest, WidgetDrawsThePaintersPicture)
{
    AnimatedGraph graph({.width = kGraphWidth,
                         .height = kGraphHeight,
                         .values = repeated(10.0, kGraphWidth + 4),
                         .backgroundColor = kGraphBackground,
                         .maximum = 10.0,
                         .slideDuration = 0ms});
    graph.show();
    const QImage shown = graph.grab().toImage();
    const GraphPicture expected(graph.options().values, 10.0);
    for (int y = 0; y < kGraphHeight; ++y) {
        for (int x = 0; x < kGraphWidth; ++x)
            ASSERT_TRUE(near(shown.pixelColor(x, y), expected.pixel(x, y), 1)) << x << "," << y;
    }
    AnimatedGraph empty({.width = kGraphWidth,
                         .height = kGraphHeight,
                         .values = {},
                         .backgroundColor = kGraphBackground,
                         .maximum = 0.0,
                         .slideDuration = 0ms});
    empty.show();
    EXPECT_EQ(empty.grab().toImage().pixelColor(kGraphWidth / 2, kGraphHeight / 2),
              kGraphBackground);
}

} // namespace
} // namespace zt
