#pragma once

#include <QPointF>
#include <QSizeF>

// Where an item's large hover preview goes beside its thumbnail, and what closes it.
namespace zt {

// The preview's top-left corner relative to its thumbnail's: 95 to the right, and down by
// (75 - side) / 2, so that its middle lies 37.5 below the thumbnail's top.
QPointF campaignPreviewOffset(double side);

struct ZTCampaignPreviewPlacement
{
    QPointF position;      // before the correction, in global coordinates
    double correction = 0; // the vertical shift that keeps it within the list
    QPointF topLeft() const { return position + QPointF(0, correction); }
    // Where the frame's pointer moves from the preview's middle: against the correction, so it
    // keeps pointing at the thumbnail.
    double pointerOffset() const { return -correction; }
};

// The thumbnail's global top-left plus the offset; then moved down to the list's top when it
// starts above it and up to the list's bottom when it ends below it, both tested on the
// uncorrected position (a preview taller than the list gets both).
ZTCampaignPreviewPlacement campaignPreviewPlacement(QPointF thumbnailTopLeft, QPointF offset,
                                                    QSizeF previewSize, double listTop,
                                                    double listBottom);

// What may happen to an open preview.
enum class ZTCampaignPreviewEvent {
    pointerExit,
    timer,
    hideFromAnother,   // another preview opened
    hideFromItself,    // its own opening
    hideWithoutSender, // the screen's, when it opens a slideout
    deactivation,      // any application deactivated
    itemLeftPage,
    dispose,
    pointerMove, // within the thumbnail: the timer is not restarted either
};
// Whether the event closes an open preview.
bool campaignPreviewCloses(ZTCampaignPreviewEvent event);

} // namespace zt
