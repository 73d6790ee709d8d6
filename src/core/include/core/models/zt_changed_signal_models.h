#pragma once

#include "pkg_state_management/zt_change_notifier.h"

namespace zt {

// Signals without state: an editor keeps one for each list of linked users, user groups or
// metadata definitions and calls notifyListeners() after that list changed; the field controls
// listening to it rebuild. Each is a type of its own so that the provider tells them apart.

class ZTUsersChangedModel final : public ZTChangeNotifier
{
public:
    using ZTChangeNotifier::ZTChangeNotifier;
};

class ZTUserGroupsChangedModel final : public ZTChangeNotifier
{
public:
    using ZTChangeNotifier::ZTChangeNotifier;
};

class ZTMetadataDefinitionsChangedModel final : public ZTChangeNotifier
{
public:
    using ZTChangeNotifier::ZTChangeNotifier;
};

} // namespace zt
