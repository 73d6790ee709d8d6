/*
 * Checks the models for maintenance mode, server time and the mail queue, and the client streams
 * that carry pushed records. The models are built on the fixture's bus alone: a record that
 * arrives there changes their state, and they answer with a change notification and, for
 * maintenance, a warning or ok event on the same bus. The tests push a record, wait for it and
 * then compare state, notification count and recorded events. The last test leaves the models out
 * and listens to the client's streams directly.
 */
#include "../../stores/side_channel_fixture.h"
#include "../notify_counter.h"
#include "core/models/mail_queue_model.h"
#include "core/models/maintenance_model.h"
#include "core/models/server_time_model.h"
#include "protocol/records/entity_records.h"

#include <QLocale>

namespace zt {
namespace {

using testing::NotifyCounter;

CorvaneMaintenanceMode maintenance(bool on)
{
    CorvaneMaintenanceMode record;
    record.maintenance = on;
    return record;
}

CorvaneMailQueue mailQueue(qint64 count)
{
    CorvaneMailQueue record;
    record.count = count;
    return record;
}

// Sets the default locale for one test.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    // Also runs when an ASSERT leaves the test early, so the language does not leak into later
    // tests.
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    // A default-constructed QLocale is the current default. As a member it is built before the
    // constructor's body runs, so it holds the old locale and not the new one.
    QLocale m_saved;
};

// The models and recorders are members of the derived class, so they are built after the fixture's
// bus and destroyed before it.
class SideChannelModelsTest : public SideChannelTest
{
protected:
    ZTMaintenanceModel m_maintenance{m_bus};
    ZTServerTimeModel m_serverTime{m_bus};
    ZTMailQueueModel m_mailQueue{m_bus};
    // Records from construction on and for the whole test. A test that goes through several rounds
    // has to clear the list itself.
    HeardOnBus<SimpleWarningEvent> m_warnings{m_bus};
    HeardOnBus<SimpleOkEvent> m_oks{m_bus};
};

TEST_F(SideChannelModelsTest, MaintenanceTrueThenFalseGivesOneWarningAndOneOk)
{
    // The same pushes are made once per language, since the message texts follow the default
    // locale.
    const struct
    {
        QLocale::Language language;
        QString warning;
        QString ok;
    } cases[] = {
        {QLocale::English,
         QStringLiteral("The system is currently undergoing scheduled maintenance to improve "
                        "your experience.\nWe apologize for any inconvenience and appreciate "
                        "your patience."),
         QStringLiteral("The system is released from maintenance mode, you are advised to logout "
                        "and refresh your browser session.")},
        {QLocale::Dutch,
         QStringLiteral("Het systeem ondergaat momenteel gepland onderhoud om uw ervaring te "
                        "verbeteren.\nOnze excuses voor het ongemak en we stellen uw geduld op "
                        "prijs."),
         QStringLiteral("Het systeem is uit de onderhoudsmodus gehaald. U wordt geadviseerd uit "
                        "te loggen en uw browsersessie te vernieuwen.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QLocale::languageToString(c.language).toStdString());
        // Must be set before the first push, because the text is chosen while the event is being
        // made. It ends with the round.
        LocaleScope locale{QLocale(c.language)};
        // The recorders outlive a round, so the Dutch round would otherwise count the English
        // events too.
        m_warnings.events.clear();
        m_oks.events.clear();
        NotifyCounter notified(m_maintenance);

        // The first answer false after start-up changes nothing.
        pushAndWait(maintenance(false));
        EXPECT_EQ(notified.count, 0);
        pushAndWait(maintenance(true));
        // The flag is already true, so this push must neither notify nor warn again.
        pushAndWait(maintenance(true));
        EXPECT_TRUE(m_maintenance.maintenance());
        pushAndWait(maintenance(false));
        drainMicrotasks();
        EXPECT_FALSE(m_maintenance.maintenance());
        // Four pushes, false, true, true and false, hold two changes, and only a change notifies.
        EXPECT_EQ(notified.count, 2);
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(m_warnings.events.size(), 1);
        EXPECT_EQ(m_warnings.events[0].message, c.warning);
        ASSERT_EQ(m_oks.events.size(), 1);
        EXPECT_EQ(m_oks.events[0].message, c.ok);
    }
}

TEST_F(SideChannelModelsTest, AResetFlagIsAnnouncedAgainAndPollAnswersTakeTheSamePath)
{
    NotifyCounter notified(m_maintenance);
    // A direct call has the effect of a push: one notification and one warning.
    m_maintenance.setMaintenance(true); // a poll's answer
    drainMicrotasks();
    // Puts the flag back to false silently. The count stays at 1, and no ok event claims that
    // maintenance is over.
    m_maintenance.resetMaintenance();
    drainMicrotasks();
    EXPECT_FALSE(m_maintenance.maintenance());
    EXPECT_EQ(notified.count, 1) << "a reset neither notifies nor fires";
    EXPECT_TRUE(m_oks.events.isEmpty());
    // After the reset this true is a change again, so a second warning follows the one from the
    // poll.
    pushAndWait(maintenance(true));
    EXPECT_EQ(m_warnings.events.size(), 2) << "still in maintenance after a reconnection";

    // The flag is true at this point, so the false pushed next would show as a change and an ok
    // event if the model were still listening.
    m_maintenance.dispose();
    pushAndWait(maintenance(false));
    EXPECT_TRUE(m_maintenance.maintenance()) << "a disposed model hears nothing";
    EXPECT_TRUE(m_oks.events.isEmpty());
}

TEST_F(SideChannelModelsTest, ServerTimeAndMailQueueKeepTheLastRecordAndNotifyForEach)
{
    // Before any record: the local time now, and no mail waiting.
    const ZTDateTime before = ZTDateTime::now();
    // Taken after before, so its time cannot be earlier. Equal is allowed, since both may fall in
    // the same microsecond.
    const CorvaneServerTime initial = m_serverTime.get();
    EXPECT_FALSE(initial.time.isUtc());
    EXPECT_GE(initial.time.microsecondsSinceEpoch(), before.microsecondsSinceEpoch());
    // get() makes up a value when there is no record, while last() stays empty until one has
    // arrived.
    EXPECT_FALSE(m_serverTime.last()) << "the stand-in is not stored";
    EXPECT_EQ(m_mailQueue.get().count, 0);

    NotifyCounter times(m_serverTime);
    NotifyCounter mails(m_mailQueue);
    CorvaneServerTime clock;
    clock.time = ZTDateTime::fromMillisecondsSinceEpoch(1'714'557'600'000, true);
    // The same record goes out twice on purpose. Unlike the maintenance flag, this model does not
    // compare contents and notifies for both.
    pushAndWait(clock);
    pushAndWait(clock);
    EXPECT_EQ(times.count, 2) << "each push is a new record, even with equal contents";
    EXPECT_EQ(m_serverTime.get().time.microsecondsSinceEpoch(),
              clock.time.microsecondsSinceEpoch());

    pushAndWait(mailQueue(5));
    pushAndWait(mailQueue(5));
    EXPECT_EQ(mails.count, 2);
    EXPECT_EQ(m_mailQueue.get().count, 5);

    // Through the test server's control call too.
    EXPECT_EQ(control(QStringLiteral("push"),
                      JsonValue(JsonMap::create(
                          {{QStringLiteral("className"), QStringLiteral("CorvaneMailQueue")},
                           {QStringLiteral("data"), mailQueue(8).toJson()}}))),
              200);
    ASSERT_TRUE(until([&] { return m_mailQueue.get().count == 8; }));

    // Sign-out keeps the last records.
    m_bus.fire(SignedOutEvent{});
    drainMicrotasks();
    EXPECT_EQ(m_mailQueue.get().count, 8);
    EXPECT_TRUE(m_serverTime.last());
}

// The control push reaches the future-call queue's stream and, for an entity change, the stream
// of the record's persister when it has one, else the entity notifier's.
TEST_F(SideChannelModelsTest, ControlPushCarriesFutureCallsAndEntityChangesOnTheirStreams)
{
    QStringList heard;
    // Declared after heard, which the callbacks write to, so the subscriptions are destroyed
    // first.
    std::vector<ZTStreamSubscription> streams;
    const auto follow = [&](const QString &name, ZTStream<std::any> stream) {
        // The name is captured by value, because the argument is gone once follow returns.
        streams.push_back(stream.listen([&heard, name](const std::any &item) {
            // any_cast on a pointer gives null for another type, so an item that is neither a
            // queue nor a change is ignored.
            if (const auto *queue = std::any_cast<CorvaneFutureCallQueue>(&item))
                heard << name + QStringLiteral(": queue %1").arg(queue->count);
            else if (const auto *change = std::any_cast<CorvaneEntityChanged>(&item))
                heard << name + QStringLiteral(": changed ") + change->className;
        }));
    };
    follow(QStringLiteral("futureCalls"), m_client->corvaneFutureCalls.notifications());
    follow(QStringLiteral("notifier"), m_client->corvaneEntityNotifier.notifications());
    follow(QStringLiteral("files"), m_client->corvaneFilePersister.notifications());
    // The pushes wait until the server reports nine open streams. One sent earlier could find its
    // stream not yet there.
    ASSERT_TRUE(until([this] { return m_server.sockets().openStreams().size() == 9; }));

    const auto push = [this](const QString &className, JsonMapPtr data) {
        return control(QStringLiteral("push"),
                       JsonValue(JsonMap::create({{QStringLiteral("className"), className},
                                                  {QStringLiteral("data"), JsonValue(data)}})));
    };
    // This className is the class of the changed record and picks the stream. The one that push
    // adds around it says what kind of record is being pushed.
    const auto change = [](const QString &recordClass) {
        return JsonMap::create({{QStringLiteral("id"), qint64(5)},
                                {QStringLiteral("customerId"), kCustomer},
                                {QStringLiteral("version"), qint64(2)},
                                {QStringLiteral("className"), recordClass}});
    };
    EXPECT_EQ(push(QStringLiteral("CorvaneFutureCallQueue"),
                   JsonMap::create({{QStringLiteral("count"), qint64(4)}})),
              200);
    // CorvaneFile has a persister with a stream of its own, so the change must arrive under
    // "files" and not under "notifier".
    EXPECT_EQ(push(QStringLiteral("CorvaneEntityChanged"), change(QStringLiteral("CorvaneFile"))),
              200);
    EXPECT_EQ(
        push(QStringLiteral("CorvaneEntityChanged"), change(QStringLiteral("CorvaneCustomer"))),
        200);
    // On a timeout the message shows which items did arrive.
    ASSERT_TRUE(until([&] { return heard.size() == 3; })) << heard.join(u'|').toStdString();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("futureCalls: queue 4"),
                                  QStringLiteral("files: changed CorvaneFile"),
                                  QStringLiteral("notifier: changed CorvaneCustomer")}));
}

} // namespace
} // namespace zt
