/*
 * Works out and draws the outline of the preview box, whose left side opens into an arrow.
 * campaignPreviewFrame is plain geometry from a size and an arrow offset; paint fills the arrow
 * white and then lays the coloured outline over it.
 */
#include "widgets/campaign/zt_campaign_thumbnail_preview_painter.h"

#include "pkg_core/logging.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace zt {

ZTCampaignPreviewFrame campaignPreviewFrame(QSizeF size, qreal arrowOffset)
{
    const qreal w = size.width();
    const qreal h = size.height();
    // The offset counts from the middle of the side. With a height of 200, an offset of 95 gives
    // 195; its lower half would end at 205, so the arrow moves up to 170.
    qreal y = h / 2 + arrowOffset;
    if (y + 10 > h)
        y = h - 30;
    ZTCampaignPreviewFrame frame;
    frame.arrowY = y;
    // Begins 1.5 inside the box and stops 1.5 short of the outline's tip at -20.
    frame.fill = QPolygonF(
        {{1.5, y - 10}, {-18.5, y}, {-18.5, y}, {1.5, y + 10}, {1.5, y + 10}, {1.5, y - 10}});
    frame.segments = {QLineF(0, 0, 0, y - 10), QLineF(0, y - 10, -20, y), QLineF(-20, y, 0, y + 10),
                      QLineF(0, y + 10, 0, h), QLineF(0, h, w, h),        QLineF(w, h, w, 0),
                      QLineF(w, 0, 0, 0)};
    return frame;
}

void ZTCampaignThumbnailPreviewPainter::paint(QPainter &painter, QSizeF size) const
{
    // A paint that throws would take the whole overlay down; the frame is only decoration.
    try {
        const ZTCampaignPreviewFrame frame = campaignPreviewFrame(size, m_arrowOffset);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QPen fill(Qt::white, m_strokeWidth, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(fill);
        painter.setBrush(Qt::white);
        painter.drawPolygon(frame.fill);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_color, m_strokeWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLines(frame.segments.data(), int(frame.segments.size()));
        painter.restore();
    } catch (const std::exception &error) {
        Logger::get(u"ZTCampaignThumbnailPreviewPainter"_s)
            .log(Level::SEVERE, u"painting the preview frame: %1"_s.arg(error.what()));
    }
}

} // namespace zt
