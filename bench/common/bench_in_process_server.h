#pragma once

// The loopback test server in this process, on a thread of its own so that its work stays off
// the measured UI thread, with the demo tenant of a fixtures folder; a program may add to the
// fixtures on the server's thread before any client connects.
#include "test_server/loopback_server.h"
#include "test_server/served_fixtures.h"

#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <ctime>
#include <functional>
#include <memory>

namespace zt::bench {

inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class InProcessServer
{
public:
    using Step = std::function<void(ServedFixtures &)>;
    // On the server's thread: `configure` before the fixtures are read and served, `fill` after
    // (records written then stay).
    explicit InProcessServer(const QString &fixtures, const Step &configure = {},
                             const Step &fill = {})
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context,
            [this, &fixtures, &configure, &fill] {
                m_server = std::make_unique<LoopbackServer>();
                if (!m_server->listen())
                    return;
                m_served = std::make_unique<ServedFixtures>(*m_server, fixtures);
                if (configure)
                    configure(*m_served);
                if (!m_served->install())
                    return;
                if (fill)
                    fill(*m_served);
                m_address = m_server->address().toString();
            },
            Qt::BlockingQueuedConnection);
    }
    ~InProcessServer()
    {
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_served.reset();
                m_server.reset();
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    InProcessServer(const InProcessServer &) = delete;
    InProcessServer &operator=(const InProcessServer &) = delete;

    const QString &address() const { return m_address; }
    // Runs the step on the server's thread and waits for its end (records written as another
    // client, with their pushes).
    void onServer(const Step &step)
    {
        QMetaObject::invokeMethod(
            &m_context, [this, &step] { step(*m_served); }, Qt::BlockingQueuedConnection);
    }
    // The CPU the server's thread has used so far, in seconds.
    double cpuSeconds()
    {
        double seconds = 0;
        QMetaObject::invokeMethod(
            &m_context, [&seconds] { seconds = threadCpuSeconds(); }, Qt::BlockingQueuedConnection);
        return seconds;
    }

    // "<endpoint>.<method>" of each call the server took since the last time, oldest first;
    // only those of the given endpoints (all: none given).
    QStringList takeCalls(const QStringList &endpoints = {})
    {
        QStringList calls;
        QMetaObject::invokeMethod(
            &m_context,
            [this, &endpoints, &calls] {
                for (const RecordedRequest &r : m_server->requests()) {
                    if (endpoints.isEmpty() || endpoints.contains(r.endpoint))
                        calls.append(r.endpoint + u'.' + r.method);
                }
                m_server->clearRequests();
            },
            Qt::BlockingQueuedConnection);
        return calls;
    }

    // How many stream connections the server has accepted so far.
    int streamConnectionCount()
    {
        int count = 0;
        QMetaObject::invokeMethod(
            &m_context, [this, &count] { count = m_server->sockets().streamConnectionCount(); },
            Qt::BlockingQueuedConnection);
        return count;
    }

private:
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<LoopbackServer> m_server;
    std::unique_ptr<ServedFixtures> m_served;
    QString m_address;
};

} // namespace zt::bench
