#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_date_time.h"
#include "protocol/results/results.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class CorvaneText;
class ZTEventBus;

// The history export of shop DNA records: the chosen range of days, the file name the server
// writes under, and the job that follows the server's talkbacks to one address until the one
// that carries the file.
class ZTDnaHistoryExport final
{
public:
    ZT_DECLARE_LOGGER("ZTDnaHistoryExportDialog")

    // Two times in milliseconds since the epoch, the earlier first, and the days they span.
    struct Range
    {
        qint64 start = 0;
        qint64 end = 0;
        int days = 1;
    };
    // A time of 0 counts as now; an end before the start swaps the two. The days are the
    // whole 24-hour periods between them, plus one.
    static Range range(qint64 start, qint64 end, qint64 now);
    // The first and the last microsecond of that time's local day.
    static ZTDateTime startOfDay(qint64 milliseconds);
    static ZTDateTime endOfDay(qint64 milliseconds);
    // "<customer>_<folder>_<time>.<extension>".
    static QString fileName(const QString &customer, const QString &folder, const QDateTime &now,
                            const QString &extension);
    static QString dayCountText(const CorvaneText &texts, int days);

    struct Progress
    {
        QString message;
        double current = 0;
        double maximum = 0;
    };
    struct Follow
    {
        QPointer<ZTEventBus> bus;
        QString address;
        // The longest wait without a talkback to the address before the job is given up.
        std::chrono::milliseconds silence{60'000};
        std::function<void(const Progress &)> onProgress = {};
        // Given: the job is given up, without a file, as soon as this object goes.
        QPointer<QObject> owner = {};
    };
    // Starts the call (true when the server took it) and follows the talkbacks to exactly the
    // address: each one's progress, until one carries the result. None when the call failed,
    // when the job was silent for the silence, or when the owner went.
    static QCoro::Task<std::optional<CorvaneStorageDescriptionResult>>
    follow(Follow follow, std::function<QCoro::Task<bool>()> call);
};

} // namespace zt
