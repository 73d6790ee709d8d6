// The coroutine shapes that the client relies on, with completions that come later from the
// event loop, and the helper that lets a task run on unawaited.
#include "pkg_core/zt_detach.h"
#include "zt_captured_log.h"
#include "zt_run_task.h"
#include "zt_until.h"

#include <QString>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zt;
using namespace std::chrono_literals;

namespace {

enum class Outcome { Done, Unavailable };

QCoro::Task<int> later(int value, std::chrono::milliseconds delay = 20ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
    co_return value;
}

// A task awaited inside a conditional expression...
QCoro::Task<Outcome> classify(QString key, int value)
{
    co_return co_await later(value) == 0 && !key.isEmpty() ? Outcome::Done : Outcome::Unavailable;
}

// ...awaited inside an if condition, awaited in turn by a caller that goes on afterwards: the
// session key store's chain of calls at sign-in. One compiler resumed a dangling awaiter here.
QCoro::Task<QString> store(QString key, int value)
{
    if (co_await classify(key, value) == Outcome::Done)
        co_return QStringLiteral("stored");
    co_return QStringLiteral("fallback");
}

QCoro::Task<QString> signIn(QString key, int value)
{
    const QString how = co_await store(key, value);
    co_return how + QStringLiteral(" ") + key;
}

QCoro::Task<int> failLater(QString message)
{
    co_await later(0);
    throw std::runtime_error(message.toStdString());
}

} // namespace

TEST(Coroutines, AwaitsInsideConditionsResumeTheirCallersAfterALaterCompletion)
{
    EXPECT_EQ(runTask(signIn(QStringLiteral("k1"), 0)), QStringLiteral("stored k1"));
    EXPECT_EQ(runTask(signIn(QStringLiteral("k2"), 1)), QStringLiteral("fallback k2"));
    // Several chains in flight at once, completing in another order than they started.
    bool first = false;
    bool second = false;
    detach(
        [](bool *done) -> QCoro::Task<> {
            *done = co_await store(QStringLiteral("a"), 1) == QStringLiteral("fallback");
        }(&first),
        "first chain");
    detach(
        [](bool *done) -> QCoro::Task<> {
            *done = co_await store(QStringLiteral("b"), 0) == QStringLiteral("stored");
        }(&second),
        "second chain");
    EXPECT_TRUE(waitUntil([&] { return first && second; }));
}

TEST(Detach, ATaskRunsOnUnawaitedAndOnlyItsFailureIsLogged)
{
    zt::testing::CapturedLog log(QStringLiteral("ZTDetached"));
    int value = 0;
    detach([](int *out) -> QCoro::Task<> { *out = co_await later(5); }(&value), "value read");
    detach(failLater(QStringLiteral("no server")), "cookie write");
    // A task that failed before it was handed over is reported too.
    detach(
        [](bool fail) -> QCoro::Task<int> {
            if (fail)
                throw std::logic_error("at once");
            co_return 1;
        }(true),
        "bootstrap");
    detach(
        [](bool fail) -> QCoro::Task<> {
            if (fail)
                throw 42;
            co_return;
        }(true),
        "odd throw");

    EXPECT_TRUE(waitUntil([&] { return value == 5 && log.records.size() == 3; }));
    runEventsFor(30);
    const QStringList warnings = log.messages(QStringLiteral("ZTDetached"), Level::WARNING);
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("bootstrap failed: at once"),
                                     QStringLiteral("odd throw failed: an unknown exception"),
                                     QStringLiteral("cookie write failed: no server")}));
}
