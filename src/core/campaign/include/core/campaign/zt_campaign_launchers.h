#pragma once

#include "core/apps/zt_launchers.h"

#include <QList>

namespace zt {

// The campaign tab's drawer entries, as the stand-in drawer shows them: "Packages" for the
// manager group, else "Package", for the groups admin, dev, manager and campaign while the
// campaign root and the stores' folder are active.
namespace ZTCampaignLaunchers {
QList<ZTLauncherEntry> entries();
} // namespace ZTCampaignLaunchers

} // namespace zt
