#pragma once

namespace zt::penrova {

// The multiple selection was dropped over another page. Dispatched through the document's
// PenrovaNotificationChain.
struct ContainerReparentNotification
{};

} // namespace zt::penrova
