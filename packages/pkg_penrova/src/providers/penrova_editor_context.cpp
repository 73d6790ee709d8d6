/*
 * Hands frame tasks to scheduleMicrotask without waiting for a drawn frame, and prefers the
 * context's own UUID factory over the shared one.
 */
#include "pkg_penrova/providers/penrova_editor_context.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_uuid_factory.h"

namespace zt::penrova {

void MicrotaskFrameHook::afterNextFrame(std::function<void()> task)
{
    scheduleMicrotask(std::move(task));
}

IUuidFactory &PenrovaEditorContext::uuids() const
{
    return uuidFactory ? *uuidFactory : ZTUuidFactory::instance();
}

} // namespace zt::penrova
