#include "pkg_core_ui/zt_post_frame_callback_mixin.h"

#include <QMetaObject>

namespace zt {

void ZTPostFrameCallbackMixin::postFrameCallback(std::function<void()> callback)
{
    if (!m_host)
        return;
    // The host is the context: a host destroyed before the frame ends drops the callback.
    QMetaObject::invokeMethod(
        m_host,
        [this, callback = std::move(callback)] {
            callback();
            postFrameRebuild();
        },
        Qt::QueuedConnection);
}

void ZTPostFrameCallbackMixin::postFrameRebuild()
{
    if (m_host)
        m_host->update();
}

} // namespace zt
