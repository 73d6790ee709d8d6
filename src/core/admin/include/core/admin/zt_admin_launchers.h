#pragma once

#include "core/apps/zt_launchers.h"

#include <QList>

namespace zt {

// The drawer's entries of the administration lists: root users get the Management sub-menu
// with every list (the webshop orders while the customer has its shop folder and the user is of
// its groups), and a customer's own administrators, developers and managers reach the users
// list at the top, while they act for no customer.
namespace ZTListAppLaunchers {

inline const QString kManagementMenu = QStringLiteral("management");

ZTLauncherMenu managementMenu();
QList<ZTLauncherEntry> entries();

} // namespace ZTListAppLaunchers

// The drawer's entries of the operator applications: the admin tools and the JSON import under
// Management (the tools while no customer is acted for), the Metrics sub-menu of queues and
// machines for administrators and developers, and the chat room for root users and, while they
// act for no customer, administrators and developers.
namespace ZTOperatorLaunchers {

inline const QString kMetricsMenu = QStringLiteral("metrics");

ZTLauncherMenu metricsMenu();
QList<ZTLauncherEntry> entries();

} // namespace ZTOperatorLaunchers

} // namespace zt
