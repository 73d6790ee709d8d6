#pragma once

#include "core/apps/zt_launchers.h"

namespace zt {

class FoldersStore;
class ZTCustomerConfiguration;
class ZTUserInfoModel;

namespace ZTTestWorkbenchLaunchers {

// The edition rule of the test application for the working customer; the drawer asks it to
// show the entry and the application when it is made. The server still refuses what the
// account may not.
bool allowed(const ZTUserInfoModel *userInfo, const FoldersStore *folders,
             const ZTCustomerConfiguration *configuration);
// The drawer's entry, the last of its top entries.
ZTLauncherEntry entry();

} // namespace ZTTestWorkbenchLaunchers

} // namespace zt
