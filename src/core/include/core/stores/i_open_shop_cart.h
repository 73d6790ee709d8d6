#pragma once

#include "pkg_state_management/zt_change_notifier.h"

#include <optional>

namespace zt {

// The signed-in user's open shop cart as the screens read it: the cart's id (none while there
// is none), with a notification when it changes. The shop-cart store gives it; its lines are
// the records of the shop-cart items store whose parent is that id.
class IOpenShopCart : public ZTChangeNotifier
{
    Q_OBJECT
public:
    using ZTChangeNotifier::ZTChangeNotifier;
    virtual std::optional<qint64> openCartId() const = 0;
};

} // namespace zt
