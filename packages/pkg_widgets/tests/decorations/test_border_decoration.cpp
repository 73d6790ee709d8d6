#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "pkg_widgets/decorations/zt_rounded_border_input.h"

#include "pkg_widgets/common/zt_disabled.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace zt;
namespace B = zt::ZTBorderDecoration;

namespace {

const QColor kGrey = QColor::fromRgba(0xFFCFD8DC);
const QColor kFill = QColor::fromRgba(0xFF336699);
const ZTBorderSide kLine{kGrey, 1};

struct Expect
{
    const char *name;
    ZTDecoration got;
    bool top, right, bottom, left;
    std::optional<ZTCornerRadii> radii;
    std::optional<QPointF> shadowOffset;
    QColor fill = Qt::transparent;
};

void check(const Expect &e)
{
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.got.top.has_value(), e.top);
    EXPECT_EQ(e.got.right.has_value(), e.right);
    EXPECT_EQ(e.got.bottom.has_value(), e.bottom);
    EXPECT_EQ(e.got.left.has_value(), e.left);
    EXPECT_EQ(e.got.radii, e.radii);
    EXPECT_EQ(e.got.shadow.has_value(), e.shadowOffset.has_value());
    if (e.got.shadow && e.shadowOffset) {
        EXPECT_EQ(e.got.shadow->offset, *e.shadowOffset);
        EXPECT_EQ(e.got.shadow->blurRadius, 13);
        EXPECT_EQ(e.got.shadow->spreadRadius, 5);
        EXPECT_NEAR(e.got.shadow->color.alphaF(), 0.8, 0.01);
    }
    EXPECT_EQ(e.got.color, e.fill);
}

} // namespace

TEST(ZTBorderDecoration, BuildersAndEdgeCases)
{
    const ZTCornerRadii round10{10, 10, 10, 10};
    const Expect cases[] = {
        {"all: defaults", B::all(), true, true, true, true, std::nullopt, std::nullopt},
        {"all: radius 8, four corners, left off: square",
         B::all({.borderRadius = 8,
                 .left = false,
                 .topLeft = true,
                 .topRight = true,
                 .bottomLeft = true,
                 .bottomRight = true}),
         true, true, true, false, std::nullopt, std::nullopt},
        {"all: radius 0 with corners and shadow: square, shadow down",
         B::all({.borderRadius = 0,
                 .topLeft = true,
                 .topRight = true,
                 .bottomLeft = true,
                 .bottomRight = true,
                 .shadow = true}),
         true, true, true, true, std::nullopt, QPointF(0, 3)},
        {"all: two corners", B::all({.borderRadius = 4, .topLeft = true, .bottomRight = true}),
         true, true, true, true, ZTCornerRadii{4, 0, 0, 4}, std::nullopt},
        {"allRound", B::allRound(), true, true, true, true, round10, std::nullopt},
        {"top", B::top(), true, false, false, false, std::nullopt, std::nullopt},
        {"bottom", B::bottom(), false, false, true, false, std::nullopt, std::nullopt},
        {"left", B::left(kFill), false, false, false, true, std::nullopt, std::nullopt, kFill},
        {"right", B::right(kFill), false, true, false, false, std::nullopt, std::nullopt, kFill},
        {"topBottom", B::topBottom(), true, false, true, false, std::nullopt, std::nullopt},
        {"shadow: even around", B::shadow(), true, true, true, true, std::nullopt, QPointF(0, 0)},
        {"shadowRound: 3 down", B::shadowRound(kFill), true, true, true, true, round10,
         QPointF(0, 3), kFill},
        {"shadowRound 0: square, centred", B::shadowRound(kFill, 0), true, true, true, true,
         std::nullopt, QPointF(0, 0), kFill},
        {"shadowLeft", B::shadowLeft(kFill), false, false, false, true, std::nullopt, QPointF(0, 0),
         kFill},
        {"shadowTop", B::shadowTop(kFill), true, false, false, false, std::nullopt, QPointF(0, 0),
         kFill},
        {"topRound", B::topRound(kFill), true, true, true, true, ZTCornerRadii{10, 10, 0, 0},
         std::nullopt, kFill},
        {"bottomRound 6", B::bottomRound(kFill, 6), true, true, true, true,
         ZTCornerRadii{0, 0, 6, 6}, std::nullopt, kFill},
        {"bottomRound 0: square", B::bottomRound(kFill, 0), true, true, true, true, std::nullopt,
         std::nullopt, kFill},
    };
    for (const Expect &e : cases)
        check(e);

    // Sides: the default colour and width 1 unless a builder says otherwise.
    EXPECT_EQ(B::top().top, kLine);
    EXPECT_EQ(B::all().left, kLine);
    EXPECT_EQ(B::top({.borderWidth = 3}).top, (ZTBorderSide{kGrey, 3}));
    EXPECT_EQ(B::shadowRound(kFill).top, (ZTBorderSide{Qt::transparent, 0}));
    EXPECT_EQ(B::left(kFill, Qt::red).left, (ZTBorderSide{Qt::red, 1}));
}

TEST(ZTBorderDecoration, PainterDrawsOnlyTheAskedSides)
{
    // "top" without arguments: one 1-point line along the top of a transparent box.
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        B::top().paint(painter, QRectF(0, 0, 20, 10));
    }
    EXPECT_EQ(image.pixelColor(10, 0), kGrey);
    EXPECT_EQ(image.pixelColor(10, 1).alpha(), 0);
    EXPECT_EQ(image.pixelColor(0, 5).alpha(), 0);
    EXPECT_EQ(image.pixelColor(19, 5).alpha(), 0);
}

TEST(ZTBorderDecoration, ShadowFadesOutInsideTheRoomItReserves)
{
    // Sigma from the blur radius as the toolkit converts it.
    EXPECT_NEAR(B::shadow().shadow->sigma(), 13 * 0.57735 + 0.5, 1e-9);
    for (const ZTDecoration &d : {B::shadow(), B::shadowRound(kFill), B::shadowRound(kFill, 0)}) {
        SCOPED_TRACE(d.shadow->offset.y());
        const int e = static_cast<int>(std::ceil(d.shadowExtent()));
        const QRect box(e, e, 120, 60);
        QImage image(box.size() + QSize(2 * e, 2 * e), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            d.paint(painter, box);
        }
        // Nothing on the outermost ring: no hard edge where the widget ends.
        int maxEdge = 0;
        for (int x = 0; x < image.width(); ++x)
            maxEdge = std::max(
                {maxEdge, qAlpha(image.pixel(x, 0)), qAlpha(image.pixel(x, image.height() - 1))});
        for (int y = 0; y < image.height(); ++y)
            maxEdge = std::max(
                {maxEdge, qAlpha(image.pixel(0, y)), qAlpha(image.pixel(image.width() - 1, y))});
        EXPECT_EQ(maxEdge, 0);
        // It falls off gradually from the box outwards, below the middle of the bottom side.
        int previous = 256;
        for (int y = box.bottom() + 1; y < image.height(); ++y) {
            const int a = qAlpha(image.pixel(box.center().x(), y));
            EXPECT_LE(a, previous) << y;
            previous = a;
        }
        EXPECT_GT(qAlpha(image.pixel(box.center().x(), box.bottom() + 6)), 60);
        EXPECT_LT(qAlpha(image.pixel(box.center().x(), box.bottom() + 6 + 16)), 60);
    }
}

// The shadow of a square box in opaque black is its blurred mask: each pixel's alpha is the
// gaussian of the box clipped to the picture, rounded after each of the two passes. Lines that
// repeat (along the sides, in the empty margin) and lines that differ (the box's fractional
// edge, a one-pixel box) must all get their own sum.
TEST(ZTBorderDecoration, ShadowIsTheClippedGaussianOfTheBox)
{
    struct Case
    {
        const char *name;
        QSizeF box;
        double blurRadius;
    };
    const Case cases[] = {
        {"wide box, small blur", {120, 40}, 3},
        {"tall box, the dialog's blur", {30, 90}, 13},
        {"fractional edge", {40.5, 20.5}, 6},
        {"one pixel", {1, 1}, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZTDecoration d;
        d.shadow = ZTBoxShadow{
            .color = Qt::black, .blurRadius = c.blurRadius, .spreadRadius = 0, .offset = {}};
        const int reach = d.shadow->blurReach();
        const int w = static_cast<int>(std::ceil(c.box.width())) + 2 * reach;
        const int h = static_cast<int>(std::ceil(c.box.height())) + 2 * reach;
        const auto paint = [&](double blurRadius) {
            ZTDecoration decoration = d;
            decoration.shadow->blurRadius = blurRadius;
            QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            decoration.paint(painter, QRectF(QPointF(reach, reach), c.box));
            painter.end();
            return image;
        };
        const QImage image = paint(c.blurRadius);
        // The box's mask, with the fractional edge's partial coverage: its shadow unblurred.
        const QImage unblurred = paint(0);
        std::vector<double> mask(size_t(w) * size_t(h), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                mask[size_t(y) * size_t(w) + size_t(x)] = qAlpha(unblurred.pixel(x, y));
        }
        const double sigma = d.shadow->sigma();
        const int kr = static_cast<int>(std::ceil(3 * sigma));
        std::vector<double> g(size_t(2 * kr + 1));
        double total = 0;
        for (int i = -kr; i <= kr; ++i)
            total += g[size_t(i + kr)] = std::exp(-(i * i) / (2 * sigma * sigma));
        std::vector<long> k(g.size());
        for (size_t i = 0; i < g.size(); ++i)
            k[i] = std::lround(g[i] / total * 65536);
        const auto pass = [&](std::vector<double> in, bool rows) {
            std::vector<double> out(in.size());
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    long sum = 0;
                    for (int t = -kr; t <= kr; ++t) {
                        const int sx = rows ? x + t : x;
                        const int sy = rows ? y : y + t;
                        if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                            sum +=
                                long(in[size_t(sy) * size_t(w) + size_t(sx)]) * k[size_t(t + kr)];
                    }
                    out[size_t(y) * size_t(w) + size_t(x)] =
                        double(std::min(255L, (sum + (1 << 15)) >> 16));
                }
            }
            return out;
        };
        const std::vector<double> blurred = pass(pass(mask, true), false);
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                wrong +=
                    qAlpha(image.pixel(x, y)) != int(blurred[size_t(y) * size_t(w) + size_t(x)]);
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ZTDecoratedBox, LeavesRoomForShadowSidesAndPadding)
{
    auto *child = new QLabel(QStringLiteral("x"));
    ZTDecoratedBox box(B::all({.borderWidth = 2}), child, 4);
    box.resize(120, 80);
    box.show();
    EXPECT_EQ(child->geometry(), QRect(6, 6, 108, 68));
    // Spread 5 and three deviations of the blur (13 * 0.57735 + 0.5 = 8.0, so 25).
    box.setDecoration(B::shadow());
    EXPECT_EQ(box.decoration().shadowExtent(), 30);
    EXPECT_EQ(box.boxRect(), QRectF(30, 30, 60, 20));
    EXPECT_EQ(B::shadowRound(kFill).shadowExtent(), 33); // and the offset of 3
}

TEST(ZTRoundedBorderInput, OutlineAndLabel)
{
    EXPECT_EQ(ZTRoundedBorderInput(Qt::blue), (ZTOutlineBorder{Qt::blue, 5, 1}));
    const ZTInputDecoration d =
        ZTRoundedBorderInputDecoration(Qt::blue, nullptr, QStringLiteral("Name"));
    EXPECT_EQ(d.labelText, "Name");
    EXPECT_EQ(d.labelStyle.fontSize, 14);
    EXPECT_EQ(d.enabledBorder.color, QColor(Qt::blue));

    auto *child = new QLabel(QStringLiteral("<b>x</b>"));
    ZTBorderContainer container(QStringLiteral("Label"), child);
    ASSERT_NE(child->parentWidget(), nullptr);
    const auto *wrapper = qobject_cast<ZTDisabled *>(child->parentWidget());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_FALSE(wrapper->isDisabledFlag());
}
