#pragma once

#include "pkg_penrova/providers/penrova_editor_context.h"

#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

namespace zt::penrova {

// The canvas's post-frame work: a task runs once after the next frame of the canvas widget's
// hook (the next microtask without a widget), or when no frame has come within the time-out (a
// hidden tab), whichever is first, in the order given. Only close() drops what is waiting.
class PenrovaFrameGate final : public IPenrovaFrameHook,
                               public std::enable_shared_from_this<PenrovaFrameGate>
{
public:
    PenrovaFrameGate(std::shared_ptr<IPenrovaFrameHook> frames, std::chrono::milliseconds limit);

    void setFrames(std::shared_ptr<IPenrovaFrameHook> frames);
    void afterNextFrame(std::function<void()> task) override;
    void close();

private:
    void runUpTo(quint64 number);

    std::shared_ptr<IPenrovaFrameHook> m_frames;
    std::deque<std::pair<quint64, std::function<void()>>> m_waiting;
    QTimer m_limit;
    quint64 m_next = 0;
    bool m_closed = false;
};

} // namespace zt::penrova
