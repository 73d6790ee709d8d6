#pragma once

#include "core/apps/zt_launchers.h"

#include <QList>
#include <QString>

namespace zt {

class ZTCustomerConfiguration;

// The drawer's entries of the Files application, in its four roles: the whole tree for
// administrators, developers and managers; the image bank and the shop DNA (editable, or read
// only) for those groups and the role's own group while the customer has the top folder.
namespace ZTFileSystemLaunchers {

QList<ZTLauncherEntry> entries();

// The payloads of the fixed-folder roles, over the customer's folder and field names (its
// configuration's; the defaults without one).
QString imagebankPayload(const ZTCustomerConfiguration *configuration);
QString shopDnaPayload(const ZTCustomerConfiguration *configuration, bool readOnly);

} // namespace ZTFileSystemLaunchers

} // namespace zt
