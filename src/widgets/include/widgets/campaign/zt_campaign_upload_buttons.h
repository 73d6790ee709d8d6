#pragma once

#include "core/campaign/zt_campaign_screen_rules.h"

#include <QWidget>

#include <functional>

namespace zt {

// The button of an upload or synchronisation action as its face says: the style's own button
// (the nearest button style) for the three uploads, a red filled button with white ink at 70 %
// and a 24 icon for the production list and the production-field sync. None for another action.
QWidget *makeCampaignUploadButton(ZTCampaignAction action, bool disabled,
                                  std::function<void()> onPressed, QWidget *parent = nullptr);

} // namespace zt
