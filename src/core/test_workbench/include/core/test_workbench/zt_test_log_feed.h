#pragma once

#include "pkg_core_ui/zt_log_viewer_store.h"

#include <QObject>
#include <QRandomGenerator>
#include <QTimer>

#include <chrono>
#include <functional>

namespace zt {

// The log page's store and what feeds it: at each tick one line of 0 to 29 placeholder words
// with a fresh id and the local time. The store keeps the newest kCapacity lines, the oldest
// dropped. The timer is the feed's, so it stops with its owner.
class ZTTestLogFeed final : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype kCapacity = 10000;
    static constexpr int kMaximumWords = 29;

    struct Options
    {
        std::chrono::milliseconds period{50};
        quint32 seed = 0; // 0: drawn anew
        qsizetype capacity = kCapacity;
        // The time of a line, in milliseconds since the epoch; none: the clock's.
        std::function<qint64()> now = {};
    };

    explicit ZTTestLogFeed(Options options, QObject *parent = nullptr);

    ZTLogViewerStore &store() { return m_store; }
    const ZTLogViewerStore &store() const { return m_store; }
    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    // One tick: the next line through the store's add action.
    void step();
    // The next line, without adding it.
    ZTLogInfo nextLine();

private:
    Options m_options;
    QRandomGenerator m_random;
    ZTLogViewerStore m_store;
    QTimer m_timer;
};

} // namespace zt
