#pragma once

#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/messages/push_messages.h"

#include <any>

namespace zt {

// Fires an entity push (created, changed, deleted) of a notification stream on the bus, as the
// program's push router does; false for any other item.
inline bool fireEntityPush(ZTEventBus &bus, const std::any &item)
{
    if (const auto *m = std::any_cast<CorvaneEntityCreated>(&item))
        bus.fire(*m);
    else if (const auto *m = std::any_cast<CorvaneEntityChanged>(&item))
        bus.fire(*m);
    else if (const auto *m = std::any_cast<CorvaneEntityDeleted>(&item))
        bus.fire(*m);
    else
        return false;
    return true;
}

} // namespace zt
