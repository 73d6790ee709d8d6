#pragma once

#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QElapsedTimer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace zt {

// How a talkback run ended.
enum class ZTTalkbackRunEnd {
    done,
    failed,
    timedOut,
};

// A server job that says nothing for this long is given up.
inline constexpr std::chrono::milliseconds kTalkbackSilenceLimit{60'000};

namespace detail {

// The untyped half of a run: its address, silence timer, subscription and end.
struct ZTTalkbackRunState : std::enable_shared_from_this<ZTTalkbackRunState>
{
    QString address;
    ZTEventBusSubscription subscription;
    std::unique_ptr<QTimer> silence;
    std::chrono::milliseconds silenceLimit{kTalkbackSilenceLimit};
    QElapsedTimer lastHeard; // the last record or heard(), as stamp() took it
    bool stampDue = false;   // heard, the moment not taken yet
    std::function<void(ZTTalkbackRunEnd)> onEnd;
    std::optional<ZTTalkbackRunEnd> end;
    ZTCompletion finished;
    bool released = false;

    ~ZTTalkbackRunState();
    void heard();
    // Takes the moment of what was heard.
    void stamp();
    // The silence timer fired: the run ends unless something was heard since it started.
    void silenceEnded();
    // The first call ends the run and tells onEnd; later calls do nothing.
    void finish(ZTTalkbackRunEnd how);
    // Unsubscribes and stops the timer without telling onEnd; awaiters of finished resume.
    void release();
};

std::shared_ptr<ZTTalkbackRunState>
makeTalkbackRunState(QString address, std::chrono::milliseconds silenceLimit,
                     std::function<void(ZTTalkbackRunEnd)> onEnd);

} // namespace detail

// One server job that reports through talkback records of type T: a fresh address of its own
// (made at construction), the records of exactly that address handed to onRecord, and an end
// that comes once: done() or fail() from the caller, or the silence limit passing without a
// record of its own or a heard(). The run unsubscribes when it ends and when it is destroyed
// (destruction does not call onEnd). The caller starts the server call with address(); the
// handlers may end or destroy the run.
template <class T>
class ZTTalkbackRun final
{
public:
    using RecordHandler = std::function<void(const T &record)>;
    using EndHandler = std::function<void(ZTTalkbackRunEnd how)>;

    ZTTalkbackRun(ZTEventBus *bus, IUuidFactory &uuids, RecordHandler onRecord,
                  EndHandler onEnd = {},
                  std::chrono::milliseconds silenceLimit = kTalkbackSilenceLimit)
        : m_state(detail::makeTalkbackRunState(newTalkbackAddress(uuids), silenceLimit,
                                               std::move(onEnd)))
    {
        if (!bus)
            return;
        m_state->subscription =
            bus->listen<T>(nullptr, [weak = std::weak_ptr<detail::ZTTalkbackRunState>(m_state),
                                     onRecord = std::move(onRecord)](const T &record) {
                const std::shared_ptr<detail::ZTTalkbackRunState> state = weak.lock();
                // The address alone decides: a job may send thousands of records, none of
                // them is copied here.
                if (!state || state->end || state->released ||
                    record.talkbackAddress != state->address)
                    return;
                state->heard();
                if (onRecord)
                    onRecord(record);
            });
    }
    ~ZTTalkbackRun() { m_state->release(); }
    ZTTalkbackRun(const ZTTalkbackRun &) = delete;
    ZTTalkbackRun &operator=(const ZTTalkbackRun &) = delete;

    const QString &address() const { return m_state->address; }
    bool isEnded() const { return m_state->end.has_value(); }
    std::optional<ZTTalkbackRunEnd> end() const { return m_state->end; }
    // Completes when the run ends or is destroyed.
    ZTCompletion finished() const { return m_state->finished; }

    // Something else of the job was heard (its call answered, say): the silence starts again.
    void heard() { m_state->heard(); }
    void done() { m_state->finish(ZTTalkbackRunEnd::done); }
    void fail() { m_state->finish(ZTTalkbackRunEnd::failed); }

private:
    std::shared_ptr<detail::ZTTalkbackRunState> m_state;
};

} // namespace zt
