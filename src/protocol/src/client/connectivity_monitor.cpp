/*
 * Turns raw reachability reports into one signal per change. PlatformConnectivityMonitor feeds
 * Qt's network information into sourceReported, which filters out repeats and an early first
 * "disconnected".
 */
#include "protocol/client/connectivity_monitor.h"

#include <QNetworkInformation>

namespace zt {

ConnectivityMonitor::ConnectivityMonitor(std::chrono::milliseconds startupGrace, QObject *parent)
    : QObject(parent)
    , m_grace(startupGrace)
{
    // The grace period counts from construction, not from start().
    m_age.start();
}

void ConnectivityMonitor::sourceReported(bool connected)
{
    // The first report uses up the exception whatever it says. With a grace of 500 ms, a
    // "disconnected" at 200 ms is dropped, but a second one at 300 ms passes this test.
    const bool first = std::exchange(m_first, false);
    if (first && !connected && m_age.elapsed() < m_grace.count())
        return;
    if (m_reported == connected)
        return;
    m_reported = connected;
    Q_EMIT connectivityChanged(connected);
}

void PlatformConnectivityMonitor::start()
{
    // Set even when no backend loads, so later calls do not try again.
    if (std::exchange(m_started, true))
        return;
    // Without a backend the platform cannot tell, and nothing is ever reported.
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation *information = QNetworkInformation::instance();
    const auto answer = [this](QNetworkInformation::Reachability reachability) {
        // Anything but Disconnected counts as connected, including Unknown.
        sourceReported(reachability != QNetworkInformation::Reachability::Disconnected);
    };
    connect(information, &QNetworkInformation::reachabilityChanged, this, answer);
    answer(information->reachability());
}

} // namespace zt
