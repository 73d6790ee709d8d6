/*
 * Positions a campaign preview relative to its thumbnail and decides which events close it. The
 * placement keeps the offset position as it is and reports separately how far it overruns the
 * list.
 */
#include "core/campaign/zt_campaign_preview_placement.h"

namespace zt {

QPointF campaignPreviewOffset(double side)
{
    return {95, (75 - side) / 2};
}

ZTCampaignPreviewPlacement campaignPreviewPlacement(QPointF thumbnailTopLeft, QPointF offset,
                                                    QSizeF previewSize, double listTop,
                                                    double listBottom)
{
    ZTCampaignPreviewPlacement placement;
    placement.position = thumbnailTopLeft + offset;
    const double top = placement.position.y();
    if (top < listTop)
        placement.correction += listTop - top;
    // With listBottom 500, top 450 and height 100 this adds -50; a preview taller than the list
    // can collect both shifts.
    if (listBottom < top + previewSize.height())
        placement.correction += listBottom - top - previewSize.height();
    return placement;
}

bool campaignPreviewCloses(ZTCampaignPreviewEvent event)
{
    switch (event) {
    case ZTCampaignPreviewEvent::hideFromItself:
    case ZTCampaignPreviewEvent::pointerMove:
        return false;
    default:
        return true;
    }
}

} // namespace zt
