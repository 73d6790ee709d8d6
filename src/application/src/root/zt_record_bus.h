#pragma once

#include <any>

namespace zt {

class ZTEventBus;

// Fires a decoded wire record on the bus as its own type, so its listeners see it unwrapped.
// False when the value is of no class of the client's wire table (nothing is fired).
bool fireWireRecord(ZTEventBus &bus, const std::any &record);

} // namespace zt
