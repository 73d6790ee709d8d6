#pragma once

#include <QString>

#include <optional>

namespace zt::penrova {

// A page is dragged (its id), or the drag ended (none). Dispatched through the document's
// PenrovaNotificationChain.
struct PageMoveNotification
{
    std::optional<QString> pageId;
};

} // namespace zt::penrova
