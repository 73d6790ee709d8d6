#include "demo_client_fixture.h"

#include "protocol/messages/push_messages.h"

#include <any>

namespace zt {
namespace {

using namespace std::chrono_literals;

// The server's clock pushes its time again and again on the server-time stream, over real
// sockets, each push with the time of its own moment; stopped, it pushes no more.
TEST_F(DemoClientTest, TheServerClockPushesItsTimeEveryPeriod)
{
    ASSERT_TRUE(signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    QList<QDateTime> heard;
    const ZTStreamSubscription subscription =
        m_client->corvaneServerTime.notifications().listen([&heard](const std::any &item) {
            heard.append(std::any_cast<const CorvaneServerTime &>(item).time.toQDateTime());
        });
    ASSERT_TRUE(waitUntil([&] { return m_server.sockets().openStreams().size() == 1; }));

    // A minute later on each tick, so that each push tells another time.
    const QDateTime first(QDate(2026, 5, 15), QTime(3, 11, 41), Qt::UTC);
    m_served->clock.now = [first, told = 0]() mutable { return first.addSecs(60 * told++); };
    EXPECT_FALSE(m_served->clock.isRunning()) << "off until started";
    m_served->clock.start(10ms);
    ASSERT_TRUE(waitUntil([&] { return heard.size() >= 3; }));
    EXPECT_EQ(heard.value(0), first);
    EXPECT_EQ(heard.value(1), first.addSecs(60));
    EXPECT_EQ(heard.value(2), first.addSecs(120));

    m_served->clock.stop();
    const int ticks = m_served->clock.ticks();
    ASSERT_TRUE(waitUntil([&] { return heard.size() == ticks; }));
    EXPECT_FALSE(m_served->clock.isRunning());
}

} // namespace
} // namespace zt
