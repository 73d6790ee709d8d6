/*
 * Runs one history export whose outcome arrives later over the event bus, and supplies the date
 * range, day limits and file name that go with it. `follow` builds a shared state, subscribes to
 * the talkbacks, starts the silence timer and only then detaches the call, so that an early
 * talkback already finds its listener. The wait ends with whatever completes the shared `done`
 * first: a talkback with a result, a call that was refused or threw, the timer running out, or the
 * owner's destruction.
 */
#include "core/dialogs/zt_dna_history_export.h"

#include "l10n/corvane_text.h"
#include "pkg_core/date_time_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QTimer>

#include <algorithm>

namespace zt {

namespace dna_history_export {

constexpr qint64 kDayMilliseconds = 24LL * 60 * 60 * 1000;

// One job's state, shared by the call, the listener and the silence.
struct Followed
{
    ZTCompletion done;
    std::optional<CorvaneStorageDescriptionResult> result;
    std::unique_ptr<QTimer> silence = std::make_unique<QTimer>();
};

// Both parameters are taken by value because the coroutine runs detached: its frame has to keep
// the callable and the shared state alive until the call returns.
QCoro::Task<> runHistoryCall(std::function<QCoro::Task<bool>()> call,
                             std::shared_ptr<Followed> followed)
{
    // Stays false when the call throws, so an exception ends the job in the same way as a refusal.
    bool taken = false;
    try {
        taken = co_await call();
    } catch (...) {
        ZTDnaHistoryExport::logger().log(Level::WARNING,
                                         QStringLiteral("the history export's call threw"));
    }
    // A call the server did not take ends the job; one it took waits for the talkbacks.
    if (!taken)
        followed->done.complete();
}

} // namespace dna_history_export

// A zero start or end stands for `now`, and reversed ends are swapped, so `days` is at least 1. It
// counts full 24-hour spans plus one: 36 hours give 1 + 1 = 2, and two equal ends give 1.
ZTDnaHistoryExport::Range ZTDnaHistoryExport::range(qint64 start, qint64 end, qint64 now)
{
    Range range{start == 0 ? now : start, end == 0 ? now : end, 1};
    if (range.end < range.start)
        std::swap(range.start, range.end);
    range.days = int((range.end - range.start) / dna_history_export::kDayMilliseconds) + 1;
    return range;
}

// The date is read in the local time zone, so the same milliseconds can fall on different days on
// differently configured machines.
ZTDateTime ZTDnaHistoryExport::startOfDay(qint64 milliseconds)
{
    const QDate date = QDateTime::fromMSecsSinceEpoch(milliseconds).date();
    return ZTDateTime::local(date.year(), date.month(), date.day()).value_or(ZTDateTime());
}

ZTDateTime ZTDnaHistoryExport::endOfDay(qint64 milliseconds)
{
    const QDate date = QDateTime::fromMSecsSinceEpoch(milliseconds).date();
    return ZTDateTime::local(date.year(), date.month(), date.day(), 23, 59, 59, 999, 999)
        .value_or(ZTDateTime());
}

QString ZTDnaHistoryExport::fileName(const QString &customer, const QString &folder,
                                     const QDateTime &now, const QString &extension)
{
    return customer + QLatin1Char('_') + folder + QLatin1Char('_') +
           DateTimeExtension::toPathSuitableString(now) + QLatin1Char('.') + extension;
}

QString ZTDnaHistoryExport::dayCountText(const CorvaneText &texts, int days)
{
    return texts.dayCount(days);
}

QCoro::Task<std::optional<CorvaneStorageDescriptionResult>>
ZTDnaHistoryExport::follow(Follow follow, std::function<QCoro::Task<bool>()> call)
{
    auto followed = std::make_shared<dna_history_export::Followed>();
    followed->silence->setSingleShot(true);
    followed->silence->setInterval(follow.silence);
    // The state owns this timer. A strong pointer in the timer's own connection would form a cycle
    // that keeps both alive, hence the weak one.
    QObject::connect(followed->silence.get(), &QTimer::timeout, followed->silence.get(),
                     [weak = std::weak_ptr<dna_history_export::Followed>(followed)] {
                         if (const auto held = weak.lock())
                             held->done.complete();
                     });
    if (follow.owner) {
        // The timer serves as context object, so this connection disappears together with the
        // state when the job ends before the owner does.
        QObject::connect(follow.owner, &QObject::destroyed, followed->silence.get(),
                         [weak = std::weak_ptr<dna_history_export::Followed>(followed)] {
                             if (const auto held = weak.lock())
                                 held->done.complete();
                         });
    }
    ZTEventBusSubscription subscription;
    if (follow.bus) {
        subscription = follow.bus->listen<CorvaneDnaGetHistoryChangesTalkback>(
            nullptr,
            [weak = std::weak_ptr<dna_history_export::Followed>(followed), address = follow.address,
             onProgress = follow.onProgress](const CorvaneDnaGetHistoryChangesTalkback &talkback) {
                const auto held = weak.lock();
                // Only this job's own address, compared as it was made.
                if (!held || held->done.isCompleted() || talkback.talkbackAddress != address)
                    return;
                // Each matching talkback restarts the timer, so it measures the gap between
                // talkbacks and not the length of the job. With an interval of 30 seconds, an
                // export of ten minutes goes on as long as no gap reaches 30 seconds.
                held->silence->start();
                if (onProgress)
                    onProgress({talkback.message, double(talkback.progressCurrent),
                                double(talkback.progressMaximum)});
                if (talkback.result) {
                    // The result has to be stored before `done` completes, because the waiting
                    // coroutine reads it once it resumes.
                    held->result = talkback.result;
                    held->done.complete();
                }
            });
    }
    followed->silence->start();
    detach(dna_history_export::runHistoryCall(std::move(call), followed), "history export");
    co_await followed->done;
    followed->silence->stop();
    subscription.cancel();
    if (!followed->result)
        logger().log(Level::WARNING,
                     QStringLiteral("history export %1 ended without a file").arg(follow.address));
    co_return followed->result;
}

} // namespace zt
