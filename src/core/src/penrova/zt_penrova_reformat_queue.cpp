/*
 * Keeps at most one reformat in flight and folds the requests made meanwhile into a single
 * follow-up. The answer, the watchdog and a failed start all lead to finish(), which either starts
 * the follow-up or completes m_settled and emits idle. Each run has its own serial, so a late
 * answer to a run that has timed out is ignored.
 */
#include "core/penrova/zt_penrova_reformat_queue.h"

#include "core/penrova/i_penrova_canvas_port.h"
#include "pkg_core/zt_detach.h"

namespace zt {

namespace {

QCoro::Task<> reformatThen(IPenrovaCanvasPort *port, std::function<void()> done)
{
    // If this throws, done is not called and the watchdog ends the run instead.
    co_await port->reformat();
    done();
}

} // namespace

ZTPenrovaReformatQueue::ZTPenrovaReformatQueue(Fire fire, Params params, QObject *parent)
    : QObject(parent)
    , m_fire(std::move(fire))
{
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(params.timeout);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        logger().log(Level::WARNING, QStringLiteral("a reformat did not answer in time"));
        finish(m_serial);
    });
}

ZTPenrovaReformatQueue::~ZTPenrovaReformatQueue()
{
    // No waiter stays suspended on a queue that is gone.
    m_settled.complete();
}

ZTCompletion ZTPenrovaReformatQueue::settled() const
{
    return m_settled;
}

ZTPenrovaReformatQueue::Fire ZTPenrovaReformatQueue::overPort(IPenrovaCanvasPort *port)
{
    if (!port)
        return {};
    return [port](std::function<void()> done) {
        detach(reformatThen(port, std::move(done)), "reformatting a layout's texts");
    };
}

void ZTPenrovaReformatQueue::request()
{
    if (!m_fire)
        return;
    if (m_inFlight) {
        // A flag, not a counter: three requests during one run lead to one more run.
        m_queued = true;
        return;
    }
    start();
}

void ZTPenrovaReformatQueue::start()
{
    // A follow-up run finds the completion still open and keeps it, so waiters are released only
    // when nothing is queued any more.
    if (m_settled.isCompleted())
        m_settled = ZTCompletion();
    m_inFlight = true;
    m_queued = false;
    ++m_started;
    // Serial, flags and watchdog are set before firing, because done may be called from within
    // m_fire.
    const quint64 serial = ++m_serial;
    m_watchdog.start();
    const QPointer<ZTPenrovaReformatQueue> self(this);
    try {
        m_fire([self, serial] {
            if (self)
                self->finish(serial);
        });
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, QStringLiteral("a reformat could not be started: %1")
                                         .arg(QString::fromUtf8(error.what())));
        finish(serial);
    }
}

void ZTPenrovaReformatQueue::finish(quint64 serial)
{
    // Only the answer of the request in flight ends it.
    if (!m_inFlight || serial != m_serial)
        return;
    m_watchdog.stop();
    m_inFlight = false;
    if (m_queued && m_fire) {
        start();
        return;
    }
    m_queued = false;
    m_settled.complete();
    Q_EMIT idle();
}

} // namespace zt
