#pragma once

#include <QColor>
#include <QLineF>
#include <QPolygonF>
#include <QSizeF>

#include <array>

class QPainter;

namespace zt {

// Where the frame of an item's preview runs: a rectangle with an arrow on its left side that
// points back at the thumbnail. The arrow lies left of x = 0, outside the box.
struct ZTCampaignPreviewFrame
{
    qreal arrowY = 0;               // the arrow's centre
    QPolygonF fill;                 // the arrow's inside, white over the frame's line
    std::array<QLineF, 7> segments; // the frame and the arrow's two sides
};

// The arrow's centre is the box's middle moved by the offset, unless its lower end would pass
// the bottom edge; then it sits 30 above the bottom. An arrow pushed above the box stays.
ZTCampaignPreviewFrame campaignPreviewFrame(QSizeF size, qreal arrowOffset);

// The foreground painter of an item's preview box.
class ZTCampaignThumbnailPreviewPainter final
{
public:
    ZTCampaignThumbnailPreviewPainter(QColor color, qreal strokeWidth, qreal arrowOffset)
        : m_color(color)
        , m_strokeWidth(strokeWidth)
        , m_arrowOffset(arrowOffset)
    {}

    void paint(QPainter &painter, QSizeF size) const;

    QColor color() const { return m_color; }
    qreal strokeWidth() const { return m_strokeWidth; }
    qreal arrowOffset() const { return m_arrowOffset; }

private:
    QColor m_color;
    qreal m_strokeWidth;
    qreal m_arrowOffset;
};

} // namespace zt
