#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <chrono>
#include <optional>

namespace zt {

// Tells whether the machine can reach a network, whenever that changes. A source feeds it raw
// answers; it passes on changes only, and it drops a first "no connectivity" that comes right
// after it was made: platforms often answer that before they have looked.
class ConnectivityMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kStartupGrace{1000};

    explicit ConnectivityMonitor(QObject *parent = nullptr)
        : ConnectivityMonitor(kStartupGrace, parent)
    {}
    explicit ConnectivityMonitor(std::chrono::milliseconds startupGrace, QObject *parent = nullptr);

    // The last answer passed on, none before the first.
    std::optional<bool> connectivity() const { return m_reported; }

Q_SIGNALS:
    void connectivityChanged(bool connected);

protected:
    // One raw answer of the source (tests feed their own).
    void sourceReported(bool connected);

private:
    std::chrono::milliseconds m_grace;
    QElapsedTimer m_age;
    std::optional<bool> m_reported;
    bool m_first = true;
};

// The platform's network information: no connectivity only when it says the machine is
// disconnected; an unknown state counts as connected, so nothing is closed on a guess. Its
// backend (a plugin) is loaded by start(), so a program can load it once its window shows.
class PlatformConnectivityMonitor final : public ConnectivityMonitor
{
    Q_OBJECT
public:
    using ConnectivityMonitor::ConnectivityMonitor;

    // Loads the backend and passes on its first answer; again, it does nothing.
    void start();

private:
    bool m_started = false;
};

} // namespace zt
