#include "pkg_flux/zt_action.h"
#include "pkg_flux/zt_store.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zt;

namespace {

struct Outcome
{
    bool finished = false;
    QString error;
};

void watch(QCoro::Task<> task, Outcome *outcome)
{
    [](QCoro::Task<> t, Outcome *o) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (const std::exception &e) {
            o->error = QString::fromUtf8(e.what());
        }
        o->finished = true;
    }(std::move(task), outcome);
}

} // namespace

TEST(ZTAction, ListenersRunDeferredInOrderAndTheCallFinishesAfterAll)
{
    ZTAction<QString> action;
    QStringList seen;
    auto sameFunction = [&](const QString &p) { seen << QStringLiteral("same:") + p; };
    auto first = action.listen(sameFunction);
    action.listen(sameFunction);
    action.listen([&](const QString &p) { seen << QStringLiteral("last:") + p; });
    Outcome outcome;
    watch(action.call(QStringLiteral("x")), &outcome);
    first.cancel(); // cancelled after the call: still gets its payload
    EXPECT_TRUE(seen.isEmpty());
    drainMicrotasks();
    EXPECT_EQ(seen, (QStringList{"same:x", "same:x", "last:x"}));
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(action.listenerCount(), 2);
}

TEST(ZTAction, FirstFailureEndsTheCallAfterEveryListenerRan)
{
    ZTAction<int> action;
    int ran = 0;
    action.listen([&](const int &) { throw std::runtime_error("first"); });
    action.listen([&](const int &) { throw std::runtime_error("second"); });
    action.listen([&](const int &) { ++ran; });
    Outcome outcome;
    watch(action.call(1), &outcome);
    drainMicrotasks();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.error, "first");

    ZTAction<std::nullptr_t> empty;
    Outcome none;
    watch(empty.call(nullptr), &none);
    EXPECT_TRUE(none.finished);
    EXPECT_TRUE(none.error.isEmpty());
}

TEST(ZTStore, TriggerAnnouncesTheStoreToListeners)
{
    ZTStore store;
    QList<ZTStore *> seen;
    auto sub = store.changes().listen([&](ZTStore *const &s) { seen << s; });
    store.trigger();
    drainMicrotasks();
    EXPECT_EQ(seen, QList<ZTStore *>{&store});
}
