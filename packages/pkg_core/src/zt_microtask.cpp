/*
 * Defers work in two ways. The microtask queue collects tasks and runs them in order of arrival
 * from a single event posted to the application, and tasks added meanwhile run in the same pass;
 * ZTCompletion hands its waiters over for scheduling rather than calling them directly.
 * scheduleAfterPaint instead posts an event of its own with a priority below that of paint
 * requests. Failures in queued tasks are logged and the tasks behind them still run.
 */
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_microtask_stream.h"

#include "pkg_core/logging.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>

#include <exception>

namespace zt {

namespace {
Logger &queueLogger()
{
    static Logger &instance = Logger::get(QStringLiteral("ZTMicrotaskQueue"));
    return instance;
}
// A task behind the window's paint: the paint request is posted at Qt::LowEventPriority, so an
// event below it is delivered after it.
class AfterPaintEvent final : public QEvent
{
public:
    static QEvent::Type kind()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    AfterPaintEvent(const QObject *context, std::function<void()> task)
        : QEvent(kind())
        , context(context)
        , task(std::move(task))
    {}
    QPointer<const QObject> context;
    std::function<void()> task;
};

class AfterPaintRunner final : public QObject
{
public:
    using QObject::QObject;
    bool event(QEvent *event) override
    {
        if (event->type() != AfterPaintEvent::kind())
            return QObject::event(event);
        auto *after = static_cast<AfterPaintEvent *>(event);
        // The pointer clears itself when the context is destroyed, and the task is then skipped; a
        // null context skips it too.
        if (after->context && after->task) {
            try {
                after->task();
            } catch (const std::exception &error) {
                queueLogger().log(Level::SEVERE, QStringLiteral("A task after the paint failed: ") +
                                                     QString::fromUtf8(error.what()));
            }
        }
        return true;
    }
};
} // namespace

void scheduleAfterPaint(const QObject *context, std::function<void()> task)
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return;
    // The application owns the runner and deletes it, which clears this pointer, so a later
    // application gets a new one.
    static QPointer<AfterPaintRunner> runner;
    if (!runner)
        runner = new AfterPaintRunner(app);
    QCoreApplication::postEvent(runner, new AfterPaintEvent(context, std::move(task)),
                                Qt::LowEventPriority - 1);
}

ZTMicrotaskQueue &ZTMicrotaskQueue::instance()
{
    static ZTMicrotaskQueue queue;
    return queue;
}

void ZTMicrotaskQueue::schedule(Task task)
{
    m_tasks.push_back(std::move(task));
    ++m_scheduled;
    // One posted drain serves all tasks queued before it, and a running drain reaches this task in
    // its own loop. Without an application nothing is posted and the task waits for a later drain.
    if (m_drainPosted || m_draining)
        return;
    if (auto *app = QCoreApplication::instance()) {
        m_drainPosted = true;
        QMetaObject::invokeMethod(
            app,
            [this] {
                m_drainPosted = false;
                drain();
            },
            Qt::QueuedConnection);
    }
}

int ZTMicrotaskQueue::drain()
{
    // A task that calls drain() gets 0 here; the outer loop runs what is left.
    if (m_draining)
        return 0;
    m_draining = true;
    int count = 0;
    while (!m_tasks.empty()) {
        // Taken out before it runs, because the task may add to the queue.
        Task task = std::move(m_tasks.front());
        m_tasks.pop_front();
        ++count;
        try {
            task();
        } catch (const std::exception &e) {
            queueLogger().log(Level::SEVERE, QString::fromUtf8(e.what()));
        } catch (...) {
            queueLogger().log(Level::SEVERE,
                              QStringLiteral("unknown exception in a deferred task"));
        }
    }
    m_draining = false;
    return count;
}

void ZTCompletion::complete()
{
    if (m_state->completed)
        return;
    m_state->completed = true;
    auto waiters = std::move(m_state->waiters);
    m_state->waiters.clear();
    for (auto &waiter : waiters)
        scheduleMicrotask(std::move(waiter));
}

void ZTCompletion::then(std::function<void()> callback)
{
    if (m_state->completed)
        scheduleMicrotask(std::move(callback));
    else
        m_state->waiters.push_back(std::move(callback));
}

// Swallows even a failure to log, as an exception leaving a noexcept function would end the
// program.
void reportCancelFailure(const char *what) noexcept
{
    try {
        Logger::get(QStringLiteral("ZTSubscription"))
            .log(Level::SEVERE,
                 QStringLiteral("Cancelling a subscription failed: ") + QString::fromUtf8(what));
    } catch (...) {
    }
}

ZTCompletion ZTCompletion::completed()
{
    ZTCompletion completion;
    completion.complete();
    return completion;
}

} // namespace zt
