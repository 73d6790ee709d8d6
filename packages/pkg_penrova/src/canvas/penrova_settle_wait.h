#pragma once

#include "pkg_core/zt_microtask.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace zt::penrova {

// A wait for completions that may never come: `done` runs once, when every one has completed
// or when the time-out passes, with the keys still open then (none when all settled). Without
// completions it runs at once. cancel() ends it without calling `done`.
class PenrovaSettleWait final : public std::enable_shared_from_this<PenrovaSettleWait>
{
public:
    using Done = std::function<void(const QStringList &open)>;

    static std::shared_ptr<PenrovaSettleWait> start(QList<std::pair<QString, ZTCompletion>> waits,
                                                    std::chrono::milliseconds limit, Done done);

    void cancel();
    bool isFinished() const { return !m_done; }

private:
    PenrovaSettleWait() = default;
    void settled(const QString &key);
    void finish();

    QStringList m_open;
    Done m_done;
    QTimer m_limit;
};

} // namespace zt::penrova
