#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>

namespace zt {

class IPenrovaCanvasPort;

// Asks the canvas to lay out its texts again after edits, one request at a time: at most one
// is in flight, and requests made meanwhile queue exactly one more, sent when the one in flight
// answers. A request that never answers counts as answered after the time-out, so the queue
// never stays stuck. An answer after that, or one for an earlier request, changes nothing.
class ZTPenrovaReformatQueue final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTPenrovaReformatQueue")

    // Starts one reformat; `done` is called once it is laid out (at most once counts).
    using Fire = std::function<void(std::function<void()> done)>;

    struct Params
    {
        std::chrono::milliseconds timeout = std::chrono::seconds(30);
    };

    explicit ZTPenrovaReformatQueue(Fire fire, Params params, QObject *parent = nullptr);
    explicit ZTPenrovaReformatQueue(Fire fire, QObject *parent = nullptr)
        : ZTPenrovaReformatQueue(std::move(fire), Params{}, parent)
    {}
    ~ZTPenrovaReformatQueue() override;

    // The reformats of a canvas port; the port must outlive the queue's requests.
    static Fire overPort(IPenrovaCanvasPort *port);

    // A change wants the texts laid out again.
    void request();
    // A new way to reformat (a canvas placed later); a request in flight still counts.
    void setFire(Fire fire) { m_fire = std::move(fire); }

    bool inFlight() const { return m_inFlight; }
    bool isQueued() const { return m_queued; }
    // Reformats started so far.
    int started() const { return m_started; }
    // Completes once nothing is in flight or queued (at once when so now): the reformat of the
    // last request has answered or timed out. Also completes when the queue goes.
    ZTCompletion settled() const;

Q_SIGNALS:
    // The last request answered (or timed out) and none is queued.
    void idle();

private:
    void start();
    void finish(quint64 serial);

    Fire m_fire;
    QTimer m_watchdog;
    // Completed when the requests in flight so far have settled; a new one once a request starts
    // from idle.
    ZTCompletion m_settled = ZTCompletion::completed();
    quint64 m_serial = 0;
    int m_started = 0;
    bool m_inFlight = false;
    bool m_queued = false;
};

} // namespace zt
