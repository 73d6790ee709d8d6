/*
 * Follows a long-running call through the talkback messages sent to the job's own address, and
 * gives up when nothing is heard for too long. The constructor announces the address through
 * onTalkback, follow() listens on the bus and runs the call, and finish(), also called by the
 * destructor, clears the status message and withdraws the address. The state is shared, so a
 * follow() that is still waiting can outlive the job object.
 */
#include "core/jobs/zt_talkback_job.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/events/app_events.h"
#include "core/mixins/zt_message_mixins.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QTimer>

namespace zt {

QCoro::Task<bool> ZTDrawerFlowContext::confirm(ZTFlowQuestion question) const
{
    // Nobody to ask counts as a no.
    if (!ask)
        co_return false;
    co_return co_await ask(std::move(question));
}

void ZTDrawerFlowContext::fireError(const QString &message) const
{
    if (lock.bus)
        lock.bus->fire(SimpleErrorEvent{message, std::nullopt});
}

struct ZTTalkbackJob::State
{
    QPointer<ZTEventBus> bus;
    QString applicationId;
    QString statusName;
    QString address;
    std::function<void(const QString &, bool)> onTalkback;
    std::chrono::milliseconds timeout{};
    ZTEventBusSubscription subscription;
    QPointer<QTimer> silence; // of the follow() under way
    bool finished = false;
};

namespace {

// One follow(): whichever ends first, the call or the silence.
struct TalkbackRace
{
    ZTCompletion done;
    bool timedOut = false;
    std::unique_ptr<QTimer> silence = std::make_unique<QTimer>();
};

// The call is taken by value, so the function object and what it captured stay alive in this frame
// while its task runs. An exception is logged and then counts as an end like any other, so
// follow() returns true for it.
QCoro::Task<> runTalkbackCall(std::function<QCoro::Task<>()> call,
                              std::shared_ptr<TalkbackRace> race)
{
    try {
        co_await call();
    } catch (...) {
        ZTTalkbackJob::logger().log(Level::WARNING,
                                    QStringLiteral("a talkback job's call threw: ") +
                                        errorText(std::current_exception()));
    }
    race->done.complete();
}

} // namespace

ZTTalkbackJob::ZTTalkbackJob(const ZTDrawerFlowContext &context, QString statusName)
    : m_state(std::make_shared<State>())
{
    m_state->bus = context.lock.bus;
    m_state->applicationId = context.applicationId;
    m_state->statusName = std::move(statusName);
    m_state->address = context.newAddress ? context.newAddress() : QString();
    m_state->onTalkback = context.onTalkback;
    m_state->timeout = context.jobTimeout;
    if (m_state->onTalkback)
        m_state->onTalkback(m_state->address, true);
}

ZTTalkbackJob::~ZTTalkbackJob()
{
    finish();
}

const QString &ZTTalkbackJob::address() const
{
    return m_state->address;
}

QCoro::Task<bool> ZTTalkbackJob::follow(std::function<QCoro::Task<>()> call)
{
    // A local copy, because the job may be destroyed during the await below; from there on no
    // member is touched.
    const std::shared_ptr<State> state = m_state;
    auto race = std::make_shared<TalkbackRace>();
    race->silence->setSingleShot(true);
    race->silence->setInterval(state->timeout);
    // The race owns the timer, so the handler holds the race weakly; a strong pointer would keep
    // both alive forever.
    QObject::connect(race->silence.get(), &QTimer::timeout, race->silence.get(),
                     [weak = std::weak_ptr<TalkbackRace>(race)] {
                         if (const auto held = weak.lock()) {
                             // Has to be read before complete(), which would make it false each
                             // time.
                             held->timedOut = !held->done.isCompleted();
                             held->done.complete();
                         }
                     });
    state->silence = race->silence.get();
    if (state->bus && !state->finished) {
        // Listening starts before the call, so a talkback sent during its first steps is not
        // missed.
        state->subscription = state->bus->listen<CorvaneEntityTalkback>(
            nullptr, [weak = std::weak_ptr<State>(state)](const CorvaneEntityTalkback &talkback) {
                const std::shared_ptr<State> held = weak.lock();
                // Only this job's own address, compared as it was made.
                if (!held || held->finished || talkback.talkbackAddress != held->address)
                    return;
                if (held->bus)
                    ZTStatusMessageMixin::statusMessageUpdate(*held->bus, held->applicationId,
                                                              talkback.message, held->statusName);
                // Each message starts the wait anew, so the timeout limits the silence and not the
                // whole job. With 30 s and messages at 20 s and 45 s, the job is given up at 75 s.
                if (held->silence)
                    held->silence->start();
            });
    }
    race->silence->start();
    detach(runTalkbackCall(std::move(call), race), "talkback job");
    co_await race->done;
    race->silence->stop();
    if (race->timedOut)
        logger().log(Level::WARNING, QStringLiteral("talkback job %1 silent for %2 ms: given up")
                                         .arg(state->statusName)
                                         .arg(state->timeout.count()));
    // False means silence, not failure. The call is not cancelled then and may still run on in its
    // detached task.
    co_return !race->timedOut;
}

void ZTTalkbackJob::heard()
{
    if (m_state->silence)
        m_state->silence->start();
}

void ZTTalkbackJob::finish()
{
    if (!m_state || m_state->finished)
        return;
    // Set before the callbacks, so that a finish() called from within them returns at once. A
    // follow() under way is not ended by this; it still waits for its call or the silence.
    m_state->finished = true;
    m_state->subscription.cancel();
    if (m_state->bus)
        ZTStatusMessageMixin::statusMessageClear(*m_state->bus, m_state->applicationId,
                                                 m_state->statusName);
    if (m_state->onTalkback)
        m_state->onTalkback(m_state->address, false);
}

} // namespace zt
