/*
 * Gives order processing tests a signed-in account whose progress messages travel from the
 * client's notification stream to the local bus. SetUp signs in first, then listens, and returns
 * once the server lists the stream as open, so a test does not start processing before the server
 * can push to it. The subscription belongs to the fixture and is let go before the base teardown.
 */
#pragma once

#include "shop_world.h"

#include "protocol/messages/push_messages.h"
#include "protocol/talkbacks/talkbacks.h"
#include "test_server/simple_order_processing.h"

#include <chrono>

namespace zt::shop_test {

// Tovani's order folders and files (records/order_processor.json).
inline constexpr qint64 kTovani = 6;
inline constexpr qint64 kImposition = 3570;
inline constexpr qint64 kOrders = 3571;
inline constexpr qint64 kWeek12 = 3572;
inline constexpr qint64 kMedia = 3573;
inline constexpr qint64 kOutput = 3574;
inline constexpr qint64 kWeek13 = 3575;
inline constexpr qint64 kWeek12Sheet = 3580;
inline constexpr qint64 kWeek12Nood = 3581;
inline constexpr qint64 kNotes = 3582;
inline constexpr qint64 kWeek13Sheet = 3583;
inline constexpr qint64 kOwnOneUp = 3586;

// tim of Tovani, with the processor's progress pushed on the bus as the program's router does.
class SopWorldTest : public ShopWorldTest
{
protected:
    void SetUp() override
    {
        using namespace std::chrono_literals;
        ShopWorldTest::SetUp();
        // A fatal assertion inside signInAs returns from that call alone; the wrapper makes SetUp
        // stop too.
        ASSERT_NO_FATAL_FAILURE(signInAs(zt::demo_accounts::kTim));
        m_served->orderProcessing.talkbackGap = 5ms;
        m_pushes = m_client->corvaneSimpleOrderProcessor.notifications().listen(
            ZTStreamHandlers<std::any>{.onData = [this](const std::any &item) {
                // The pointer form of any_cast gives null for another type, so other items on the
                // stream are skipped without an exception.
                if (const auto *line = std::any_cast<CorvaneGenericProgressTalkback>(&item))
                    m_bus.fire(*line);
            }});
        ASSERT_TRUE(waitUntil([&] {
            const QStringList open = m_server.sockets().openStreams();
            return std::ranges::any_of(open, [](const QString &key) {
                return key.endsWith(QStringLiteral(":corvaneSimpleOrderProcessor:notifications"));
            });
        }));
    }
    void TearDown() override
    {
        // The callback captures this and fires on m_bus, so the subscription goes while the base's
        // world still stands.
        m_pushes = {};
        ShopWorldTest::TearDown();
    }

    ZTStreamSubscription m_pushes;
};

} // namespace zt::shop_test
