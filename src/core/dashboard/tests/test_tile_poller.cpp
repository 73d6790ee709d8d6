#include "core/dashboard/zt_tile_poller.h"
#include "pkg_core/zt_microtask.h"
#include "zt_until.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace zt {
namespace {

using namespace std::chrono_literals;
using Pass = ZTTilePoller::Pass;

// A refresh the test ends: each call waits until the test answers it.
struct HeldRefreshes
{
    struct Held
    {
        ZTCompletion done;
        Pass pass = Pass::answered;
    };
    std::deque<std::shared_ptr<Held>> open;
    int started = 0;

    ZTTilePoller::Refresh refresh()
    {
        return [this] {
            ++started;
            auto held = std::make_shared<Held>();
            open.push_back(held);
            return wait(held);
        };
    }
    static QCoro::Task<Pass> wait(std::shared_ptr<Held> held)
    {
        co_await held->done;
        co_return held->pass;
    }
    void answer(Pass pass)
    {
        ASSERT_FALSE(open.empty());
        const std::shared_ptr<Held> held = open.front();
        open.pop_front();
        held->pass = pass;
        held->done.complete();
    }
};

TEST(TilePoller, WaitsItsFirstDelayThenRunsOneRefreshAtATime)
{
    HeldRefreshes refreshes;
    ZTTilePoller poller({.firstDelay = 30ms, .interval = 10ms}, refreshes.refresh());
    poller.start();
    EXPECT_TRUE(poller.isArmed());
    EXPECT_EQ(refreshes.started, 0);
    ASSERT_TRUE(waitUntil([&] { return refreshes.started == 1; }));
    // Under way: nothing armed, a refresh asked for now is folded into it.
    EXPECT_FALSE(poller.isArmed());
    poller.refreshNow();
    EXPECT_EQ(refreshes.started, 1);
    refreshes.answer(Pass::answered);
    ASSERT_TRUE(waitUntil([&] { return poller.passes() == 1; }));
    EXPECT_TRUE(poller.isArmed());
}

TEST(TilePoller, ArmsAgainAfterEveryKindOfPass)
{
    for (const Pass pass : {Pass::answered, Pass::failed, Pass::skipped}) {
        HeldRefreshes refreshes;
        ZTTilePoller poller({.firstDelay = 0ms, .interval = 5ms}, refreshes.refresh());
        QList<Pass> heard;
        QObject::connect(&poller, &ZTTilePoller::passed, [&](Pass p) { heard.append(p); });
        poller.start();
        ASSERT_TRUE(waitUntil([&] { return refreshes.started == 1; }));
        refreshes.answer(pass);
        ASSERT_TRUE(waitUntil([&] { return refreshes.started == 2; })) << int(pass);
        EXPECT_EQ(heard, QList<Pass>{pass});
        refreshes.answer(Pass::answered);
        ASSERT_TRUE(waitUntil([&] { return poller.passes() == 2; }));
        poller.dispose();
    }
}

TEST(TilePoller, ArmsNothingAfterDispose)
{
    HeldRefreshes refreshes;
    auto poller = std::make_unique<ZTTilePoller>(ZTTileTiming{.firstDelay = 0ms, .interval = 1ms},
                                                 refreshes.refresh());
    poller->refreshNow();
    ASSERT_EQ(refreshes.started, 1);
    poller->dispose();
    EXPECT_FALSE(poller->isArmed());
    refreshes.answer(Pass::answered);
    drainMicrotasks();
    EXPECT_FALSE(poller->isArmed());
    EXPECT_EQ(poller->passes(), 0);
    poller->refreshNow();
    poller->start();
    EXPECT_EQ(refreshes.started, 1);

    // Gone while its refresh is under way: the answer that comes later is dropped.
    poller = std::make_unique<ZTTilePoller>(ZTTileTiming{}, refreshes.refresh());
    poller->refreshNow();
    ASSERT_EQ(refreshes.started, 2);
    poller.reset();
    refreshes.answer(Pass::answered);
    drainMicrotasks();
}

} // namespace
} // namespace zt
