/*
 * Queues tasks under rising numbers and runs them from the front, driven by a frame callback or a
 * single-shot timer. Both end in runUpTo(), so the one that comes second finds those tasks gone.
 */
#include "penrova_frame_gate.h"

namespace zt::penrova {

PenrovaFrameGate::PenrovaFrameGate(std::shared_ptr<IPenrovaFrameHook> frames,
                                   std::chrono::milliseconds limit)
{
    setFrames(std::move(frames));
    m_limit.setSingleShot(true);
    m_limit.setInterval(limit);
    QObject::connect(&m_limit, &QTimer::timeout, [this] { runUpTo(m_next); });
}

void PenrovaFrameGate::setFrames(std::shared_ptr<IPenrovaFrameHook> frames)
{
    m_frames = frames ? std::move(frames) : std::make_shared<MicrotaskFrameHook>();
}

void PenrovaFrameGate::afterNextFrame(std::function<void()> task)
{
    if (m_closed)
        return;
    const quint64 number = ++m_next;
    m_waiting.emplace_back(number, std::move(task));
    // A running timer is left alone, so later tasks cannot push back the time-out of the first.
    if (!m_limit.isActive())
        m_limit.start();
    std::weak_ptr<PenrovaFrameGate> weak = weak_from_this();
    m_frames->afterNextFrame([weak, number] {
        if (const auto self = weak.lock())
            self->runUpTo(number);
    });
}

void PenrovaFrameGate::close()
{
    m_closed = true;
    m_waiting.clear();
    m_limit.stop();
}

void PenrovaFrameGate::runUpTo(quint64 number)
{
    // A task may register more; those wait for the next frame.
    const std::shared_ptr<PenrovaFrameGate> keep = shared_from_this();
    while (!m_closed && !m_waiting.empty() && m_waiting.front().first <= number) {
        // The task leaves the queue before it runs, so it may register more or call close()
        // without upsetting the loop.
        std::function<void()> task = std::move(m_waiting.front().second);
        m_waiting.pop_front();
        task();
    }
    if (m_waiting.empty())
        m_limit.stop();
}

} // namespace zt::penrova
