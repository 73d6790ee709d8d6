/*
 * Waits for keyed completions against a single-shot timer and hands the keys still open to a
 * callback. Both paths end in finish(), which empties m_done before the call, so a later path
 * finds nothing to run.
 */
#include "penrova_settle_wait.h"

namespace zt::penrova {

std::shared_ptr<PenrovaSettleWait>
PenrovaSettleWait::start(QList<std::pair<QString, ZTCompletion>> waits,
                         std::chrono::milliseconds limit, Done done)
{
    std::shared_ptr<PenrovaSettleWait> wait(new PenrovaSettleWait);
    wait->m_done = std::move(done);
    for (const auto &[key, completion] : std::as_const(waits)) {
        if (!completion.isCompleted())
            wait->m_open.append(key);
    }
    // Here `done` runs inside start(), before the caller has the returned pointer.
    if (wait->m_open.isEmpty()) {
        wait->finish();
        return wait;
    }
    const std::weak_ptr<PenrovaSettleWait> weak = wait;
    for (auto &[key, completion] : waits) {
        if (completion.isCompleted())
            continue;
        // The completions hold only a weak pointer, so the caller must keep what start() returned;
        // once it is dropped, `done` no longer runs.
        completion.then([weak, key] {
            if (const auto self = weak.lock())
                self->settled(key);
        });
    }
    wait->m_limit.setSingleShot(true);
    QObject::connect(&wait->m_limit, &QTimer::timeout, [raw = wait.get()] { raw->finish(); });
    wait->m_limit.start(limit);
    return wait;
}

void PenrovaSettleWait::cancel()
{
    m_done = nullptr;
    m_limit.stop();
}

void PenrovaSettleWait::settled(const QString &key)
{
    m_open.removeOne(key);
    if (m_open.isEmpty())
        finish();
}

void PenrovaSettleWait::finish()
{
    // The caller may let go of this wait in `done`.
    const std::shared_ptr<PenrovaSettleWait> keep = shared_from_this();
    m_limit.stop();
    if (Done done = std::exchange(m_done, nullptr))
        done(m_open);
}

} // namespace zt::penrova
