#pragma once

#include "pkg_flux/zt_action.h"
#include "pkg_flux/zt_store.h"

namespace zt {

namespace ZTFluxStoreTriggerExtension {

// Binds an action to a store: each call runs handler with the payload, then triggers the store.
// The binding lasts as long as the action.
template <class T>
void triggerOnActionV2(ZTStore &store, ZTAction<T> &action, std::function<void(const T &)> handler)
{
    action.listen([&store, handler = std::move(handler)](const T &payload) {
        handler(payload);
        store.trigger();
    });
}

} // namespace ZTFluxStoreTriggerExtension

} // namespace zt
