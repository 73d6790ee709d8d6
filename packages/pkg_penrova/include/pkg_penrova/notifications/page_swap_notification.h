#pragma once

#include <QString>

namespace zt::penrova {

// The page at fromIndex moves to toIndex. Dispatched through the document's
// PenrovaNotificationChain.
struct PageSwapNotification
{
    int fromIndex = 0;
    int toIndex = 0;
};

} // namespace zt::penrova
