/*
 * Checks the date range, day bounds and file name of the DNA history export, and how it follows a
 * job until the server delivers a file. The range and name tests call plain functions with fixed
 * times. The follow tests use a fixture whose run() starts Follow on a bus, lets the call schedule
 * talkbacks as zero timers and waits for the outcome, while m_progress collects the messages
 * reported.
 */
#include "core/dialogs/zt_dna_history_export.h"

#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/talkbacks/talkbacks.h"
#include "zt_run_task.h"
#include "zt_until.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace zt::dna_history_export_test {

using namespace std::chrono_literals;
using Export = ZTDnaHistoryExport;

constexpr qint64 kHour = 60LL * 60 * 1000;
constexpr qint64 kDay = 24 * kHour;

// By these cases, days is the number of whole 24-hour steps between the ends plus one: 23 hours
// give 0 + 1 = 1, 25 hours give 2 and exactly 48 hours give 3.
TEST(DnaHistoryExport, RangeCountsDaysSwapsAndTakesZeroAsNow)
{
    const qint64 now = QDateTime(QDate(2027, 3, 10), QTime(12, 0)).toMSecsSinceEpoch();
    struct Case
    {
        const char *what;
        qint64 start, end;
        qint64 wantStart, wantEnd;
        int days;
    };
    // In the last case the cleared end becomes now, which lies three days before the start, so the
    // two swap and the range counts 4 days.
    const QList<Case> cases{
        {"same time", now, now, now, now, 1},
        {"less than a day apart", now, now + 23 * kHour, now, now + 23 * kHour, 1},
        {"exactly two days", now, now + 2 * kDay, now, now + 2 * kDay, 3},
        {"end before start", now + kDay + kHour, now, now, now + kDay + kHour, 2},
        {"start cleared", 0, now + kDay, now, now + kDay, 2},
        {"end cleared, so before the start", now + 3 * kDay, 0, now, now + 3 * kDay, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Export::Range range = Export::range(c.start, c.end, now);
        EXPECT_EQ(range.start, c.wantStart);
        EXPECT_EQ(range.end, c.wantEnd);
        EXPECT_EQ(range.days, c.days);
    }
    const CorvaneText &en = CorvaneText::of(SharedText::Language::en);
    const CorvaneText &nl = CorvaneText::of(SharedText::Language::nl);
    EXPECT_EQ(Export::dayCountText(en, 1), QStringLiteral("1 Day"));
    EXPECT_EQ(Export::dayCountText(en, 2), QStringLiteral("2 Days"));
    EXPECT_EQ(Export::dayCountText(nl, 1), QStringLiteral("1 Dag"));
}

TEST(DnaHistoryExport, DayBoundsAreTheLocalDaysFirstAndLastMicrosecond)
{
    const qint64 afternoon = QDateTime(QDate(2027, 3, 10), QTime(15, 42, 7)).toMSecsSinceEpoch();
    const ZTDateTime start = Export::startOfDay(afternoon);
    const ZTDateTime end = Export::endOfDay(afternoon);
    const qint64 midnight = QDateTime(QDate(2027, 3, 10), QTime(0, 0)).toMSecsSinceEpoch();
    EXPECT_EQ(start.microsecondsSinceEpoch(), midnight * 1000);
    // Taken from the calendar instead of adding 24 hours, which would miss midnight on a day when
    // the local clocks change.
    const qint64 next = QDateTime(QDate(2027, 3, 11), QTime(0, 0)).toMSecsSinceEpoch();
    EXPECT_EQ(end.microsecondsSinceEpoch(), next * 1000 - 1);
    const QString name =
        Export::fileName(QStringLiteral("Porvelt"), QStringLiteral("DNA"),
                         QDateTime(QDate(2027, 3, 10), QTime(9, 5, 1, 20)), QStringLiteral("tsv"));
    EXPECT_TRUE(name.startsWith(u"Porvelt_DNA_2027-03-10_09-05-01-")) << name.toStdString();
    EXPECT_TRUE(name.endsWith(u".tsv")) << name.toStdString();
}

// A job over a bus that a test fires the server's talkbacks on.
class DnaHistoryFollowTest : public ::testing::Test
{
protected:
    static CorvaneDnaGetHistoryChangesTalkback talkback(const QString &address, qint64 current,
                                                        bool withResult = false)
    {
        CorvaneDnaGetHistoryChangesTalkback record;
        record.talkbackAddress = address;
        record.message = QStringLiteral("step %1").arg(current);
        record.progressCurrent = current;
        record.progressMaximum = 2;
        // A result is what ends the job for the follower; a talkback without one is mere progress.
        if (withResult) {
            CorvaneStorageDescriptionResult result;
            result.name = QStringLiteral("Porvelt_DNA.tsv");
            record.result = result;
        }
        return record;
    }

    // Follows the job "job-1" with that call; the call's talkbacks are fired once it was taken.
    // With an owner, the first progress deletes it.
    std::optional<CorvaneStorageDescriptionResult>
    run(bool taken, QList<CorvaneDnaGetHistoryChangesTalkback> talkbacks,
        std::chrono::milliseconds silence = 10s, QObject *owner = nullptr)
    {
        Export::Follow follow{
            .bus = &m_bus,
            .address = QStringLiteral("job-1"),
            .silence = silence,
            .onProgress =
                [this, guarded = QPointer<QObject>(owner)](const Export::Progress &progress) {
                    m_progress << progress.message;
                    // The QPointer turns null once the owner is gone, so later progress deletes
                    // nothing; without an owner it is null from the start. The message is stored
                    // first, so the progress that deletes the owner is still recorded.
                    delete guarded.data();
                },
            .owner = owner};
        ZTEventBus *bus = &m_bus;
        return runTask(Export::follow(follow, [bus, taken, talkbacks]() -> QCoro::Task<bool> {
            // Zero timers run only when control is back in the event loop, so the records arrive
            // after the call has answered. Firing them directly here would put them before the
            // co_return.
            for (const CorvaneDnaGetHistoryChangesTalkback &record : talkbacks)
                QTimer::singleShot(0, bus, [bus, record] { bus->fire(record); });
            co_return taken;
        }));
    }

    ZTEventBus m_bus;
    QStringList m_progress;
};

// job-2 comes first and even carries a result, yet must neither end the job nor show as progress.
// Step 2 is reported and also ends it, so step 3 goes unheard.
TEST_F(DnaHistoryFollowTest, FollowsOnlyItsAddressUntilTheResult)
{
    const auto result = run(
        true, {talkback(QStringLiteral("job-2"), 1, true), talkback(QStringLiteral("job-1"), 1),
               talkback(QStringLiteral("job-1"), 2, true), talkback(QStringLiteral("job-1"), 3)});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->name, QStringLiteral("Porvelt_DNA.tsv"));
    EXPECT_EQ(m_progress, (QStringList{QStringLiteral("step 1"), QStringLiteral("step 2")}));
}

// In the two cases where the call is taken, no result for job-1 comes, so the silence limit has to
// end the job. It is cut to 100 ms, since the default of 10 s would hold up the test.
TEST_F(DnaHistoryFollowTest, AFailedCallOrASilentJobEndsWithoutAFile)
{
    struct Case
    {
        const char *what;
        bool taken;
        QList<CorvaneDnaGetHistoryChangesTalkback> talkbacks;
    };
    const QList<Case> cases{
        {"refused call", false, {}},
        {"only progress", true, {talkback(QStringLiteral("job-1"), 1)}},
        {"only another job's result", true, {talkback(QStringLiteral("job-2"), 2, true)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(run(c.taken, c.talkbacks, 100ms).has_value());
    }
}

TEST_F(DnaHistoryFollowTest, AnOwnerThatGoesEndsTheJobWithoutItsFile)
{
    // Deleted by the progress callback in run(), so the test must not delete it. It goes at step
    // 1, and the result in step 2 no longer counts.
    auto *owner = new QObject;
    const auto result = run(
        true, {talkback(QStringLiteral("job-1"), 1), talkback(QStringLiteral("job-1"), 2, true)},
        10s, owner);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(m_progress, QStringList{QStringLiteral("step 1")});
}

} // namespace zt::dna_history_export_test
