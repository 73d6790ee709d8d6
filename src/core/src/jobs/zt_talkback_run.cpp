#include "core/jobs/zt_talkback_run.h"

#include <QTimer>

namespace zt::detail {

ZTTalkbackRunState::~ZTTalkbackRunState() = default;

void ZTTalkbackRunState::heard()
{
    // Only the moment, and that once per burst: restarting the timer or reading the clock for
    // each of thousands of records costs more than the records themselves. The stamp runs
    // behind the records already queued, so it is never earlier than the last of them.
    if (end || released || stampDue)
        return;
    stampDue = true;
    scheduleMicrotask([weak = weak_from_this()] {
        if (const std::shared_ptr<ZTTalkbackRunState> held = weak.lock())
            held->stamp();
    });
}

void ZTTalkbackRunState::stamp()
{
    if (!stampDue)
        return;
    stampDue = false;
    if (!end && !released)
        lastHeard.start();
}

void ZTTalkbackRunState::silenceEnded()
{
    // Heard, and the stamp not run yet: that was just now.
    stamp();
    const std::chrono::milliseconds quiet(lastHeard.elapsed());
    if (quiet < silenceLimit && silence) {
        silence->start(silenceLimit - quiet);
        return;
    }
    finish(ZTTalkbackRunEnd::timedOut);
}

void ZTTalkbackRunState::finish(ZTTalkbackRunEnd how)
{
    if (end || released)
        return;
    // The end handler may destroy the run and with it the last other owner of this state.
    const std::shared_ptr<ZTTalkbackRunState> keep = shared_from_this();
    end = how;
    subscription.cancel();
    if (silence)
        silence->stop();
    finished.complete();
    const std::function<void(ZTTalkbackRunEnd)> tell = std::move(onEnd);
    onEnd = nullptr;
    if (tell)
        tell(how);
}

void ZTTalkbackRunState::release()
{
    if (released)
        return;
    released = true;
    subscription.cancel();
    if (silence)
        silence->stop();
    onEnd = nullptr;
    finished.complete();
}

std::shared_ptr<ZTTalkbackRunState>
makeTalkbackRunState(QString address, std::chrono::milliseconds silenceLimit,
                     std::function<void(ZTTalkbackRunEnd)> onEnd)
{
    auto state = std::make_shared<ZTTalkbackRunState>();
    state->address = std::move(address);
    state->onEnd = std::move(onEnd);
    state->silence = std::make_unique<QTimer>();
    state->silence->setSingleShot(true);
    state->silence->setInterval(silenceLimit);
    state->silenceLimit = silenceLimit;
    QObject::connect(state->silence.get(), &QTimer::timeout, state->silence.get(),
                     [weak = std::weak_ptr<ZTTalkbackRunState>(state)] {
                         if (const std::shared_ptr<ZTTalkbackRunState> held = weak.lock())
                             held->silenceEnded();
                     });
    state->lastHeard.start();
    state->silence->start();
    return state;
}

} // namespace zt::detail
