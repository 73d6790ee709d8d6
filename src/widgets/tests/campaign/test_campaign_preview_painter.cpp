// The preview frame's geometry: the arrow in the middle, the clamp at the bottom, an arrow above
// the box left where it is; and the painter draws the frame in its colour.
#include "widgets/campaign/zt_campaign_thumbnail_preview_painter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(CampaignPreviewPainter, ArrowPlacement)
{
    struct Row
    {
        const char *what;
        qreal offset;
        qreal arrowY;
    } rows[] = {
        {"the middle", 0, 100},
        {"moved down within the box", 80, 180},
        {"its lower end past the bottom: 30 above it", 95, 170},
        {"pushed above the box: not moved", -150, -50},
    };
    for (const Row &row : rows) {
        const ZTCampaignPreviewFrame frame = campaignPreviewFrame({300, 200}, row.offset);
        EXPECT_EQ(frame.arrowY, row.arrowY) << row.what;
        EXPECT_EQ(frame.segments[1], QLineF(0, row.arrowY - 10, -20, row.arrowY)) << row.what;
    }
}

TEST(CampaignPreviewPainter, FrameOfABox200High)
{
    const ZTCampaignPreviewFrame frame = campaignPreviewFrame({300, 200}, 0);
    const std::array<QLineF, 7> expected{QLineF(0, 0, 0, 90),      QLineF(0, 90, -20, 100),
                                         QLineF(-20, 100, 0, 110), QLineF(0, 110, 0, 200),
                                         QLineF(0, 200, 300, 200), QLineF(300, 200, 300, 0),
                                         QLineF(300, 0, 0, 0)};
    EXPECT_EQ(frame.segments, expected);
    EXPECT_EQ(frame.fill.first(), QPointF(1.5, 90));
    EXPECT_EQ(frame.fill.at(1), QPointF(-18.5, 100));
    EXPECT_EQ(frame.fill.at(3), QPointF(1.5, 110));
}

TEST(CampaignPreviewPainter, PaintsTheFrameInItsColour)
{
    QImage image(340, 220, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.translate(30, 10);
        ZTCampaignThumbnailPreviewPainter(Qt::blue, 3, 0).paint(painter, {300, 200});
    }
    EXPECT_EQ(image.pixelColor(30 + 150, 10 + 200), QColor(Qt::blue));  // the bottom edge
    EXPECT_EQ(image.pixelColor(30 - 5, 10 + 100), QColor(Qt::white));   // inside the arrow
    EXPECT_EQ(image.pixelColor(30 + 150, 10 + 100), QColor(Qt::black)); // the box is left alone
}

} // namespace
} // namespace zt
