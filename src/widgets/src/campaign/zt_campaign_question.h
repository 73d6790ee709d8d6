#pragma once

#include "core/campaign/zt_campaign_order_faces.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/icons/zt_app_icons.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace zt {

// Asks a campaign question over the opener's window, 640 wide with the icon in the question's
// colour; true only for "yes". The answer is logged.
QCoro::Task<bool> askCampaignQuestion(QWidget *opener, ZTCampaignQuestion question,
                                      const Logger &logger, ZTIcons icon = ZTAppIcons::campaign);

} // namespace zt
