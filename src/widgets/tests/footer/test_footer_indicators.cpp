/*
 * Checks the small parts of the footer: used storage, message counts, future calls, server time,
 * mail queue, build version and spacer. Most tests put a part into a FooterHost, whose scope
 * provides the event bus and whatever model or service the test adds. Data then reaches the part
 * as an event fired on that bus, and the test reads back its text, count or colour. The future
 * calls tests also ask a loopback server, with a delay of a few milliseconds. Whatever a part
 * needs has to be in the scope before context() is taken for it.
 */
#include "../../../protocol/tests/client/client_fixture.h"

#include "widgets/footer/zt_footer_indicators.h"

#include "core/application/zt_build_info.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/composition/zt_provide_core.h"
#include "core/models/mail_queue_model.h"
#include "core/models/server_time_model.h"
#include "core/services/server_info_service.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"
#include "protocol/serialization/wire_encoding.h"
#include "test_server/answer_sequence.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/l10n/widgets_text.h"
#include "zt_until.h"

#include <QHBoxLayout>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

// A host with the bus (and what a test adds) in its scope.
struct FooterHost
{
    FooterHost()
        : window(std::make_unique<QWidget>())
        , scope(new ZTProvider(window.get()))
    {
        scope->provideExternal<ZTEventBus>(&bus);
    }
    // The widgets are freed while the bus, a member, still exists, and the microtasks they leave
    // behind run before it goes.
    ~FooterHost()
    {
        window.reset();
        drainMicrotasks();
    }
    template <class E>
    void fire(E event)
    {
        bus.fire(std::move(event));
        drainMicrotasks();
    }
    // The context of what the scope holds now.
    ZTComponentContext context() const { return componentContextOf(*scope); }

    // The order of these members matters: scope is constructed with the window, so window has to
    // come before it, and the bus comes first so that it is destroyed last.
    ZTEventBus bus;
    std::unique_ptr<QWidget> window;
    ZTProvider *scope;
};

TEST(ZTUsedStorage, AsksOnceAndSumsTheLastSizeOfEachClass)
{
    FooterHost host;
    int requests = 0;
    QObject context;
    // The listener is in place before the widget is made; a request sent earlier would go
    // uncounted.
    auto subscription = host.bus.listen<UsedStorageRequestEvent>(
        &context, [&](const UsedStorageRequestEvent &) { ++requests; });
    auto *storage = new ZTUsedStorage(host.context(), host.window.get());
    drainMicrotasks();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(storage->textWidget()->text(), u"0 B"_s);
    EXPECT_EQ(storage->tooltip()->child(), storage->textWidget());

    // Placed again: the stores are not asked again.
    auto *other = new QWidget(host.window.get());
    storage->setParent(other);
    drainMicrotasks();
    EXPECT_EQ(requests, 1);

    // The rows build on each other, so their order counts. The user's 1 joins the customer's 999
    // to make 1000, shown as 1.0 KB because units step by 1000. Then 1499999 replaces the 999, and
    // 1499999 + 1 gives 1500000. With the user back at 0 the total is 1499999, which still rounds
    // to 1.5 MB.
    const struct
    {
        EntityClass entityClass;
        qint64 length;
        qint64 total;
        QString text;
    } reports[] = {
        {EntityClass::CorvaneCustomer, 999, 999, u"999 B"_s},
        {EntityClass::CorvaneUser, 1, 1000, u"1.0 KB"_s},
        {EntityClass::CorvaneCustomer, 1'499'999, 1'500'000, u"1.5 MB"_s}, // replaces 999
        {EntityClass::CorvaneUser, 0, 1'499'999, u"1.5 MB"_s},
        {EntityClass::CorvaneCustomer, 0, 0, u"0 B"_s},
    };
    for (const auto &r : reports) {
        SCOPED_TRACE(r.total);
        host.fire(UsedStorageEvent{r.entityClass, r.length});
        EXPECT_EQ(storage->total(), r.total);
        EXPECT_EQ(storage->textWidget()->text(), r.text);
    }
}

// A server known by its address only; nothing asks its run mode here.
class AddressOnlyServer final : public IServerInfoService
{
public:
    explicit AddressOnlyServer(QUrl address)
        : m_address(std::move(address))
    {}
    QUrl serverAddress() const override { return m_address; }
    QCoro::Task<CallResult<QString>> runMode() override
    {
        // ADD_FAILURE() records the failure and goes on, which a function with a return value
        // needs; the fatal macros return without one. The coroutine then ends with an empty
        // result.
        ADD_FAILURE() << "the run mode was asked";
        co_return CallResult<QString>::nothing();
    }

private:
    QUrl m_address;
};

TEST(ZTWebSocketInfo, ShowsTheLastCountsAndWarnsOfPlainHttpToAnotherHost)
{
    const struct
    {
        const char *address;
        std::optional<QString> warned;
    } addresses[] = {
        {"https://media.example.org/", std::nullopt},
        {"http://127.0.0.1:8080/", std::nullopt},
        {"http://127.8.0.3/", std::nullopt},
        {"http://localhost:8080/", std::nullopt},
        {"http://LOCALHOST/", std::nullopt},
        {"http://[::1]:8080/", std::nullopt},
        {"http://media.example.org:8080/", u"media.example.org"_s},
        {"HTTP://10.0.0.5/", u"10.0.0.5"_s},
        {"http://localhost.example.org/", u"localhost.example.org"_s},
    };
    for (const auto &a : addresses) {
        SCOPED_TRACE(a.address);
        EXPECT_EQ(ZTWebSocketInfo::unencryptedHost(QUrl(QString::fromUtf8(a.address))), a.warned);
    }

    for (const bool plain : {false, true}) {
        SCOPED_TRACE(plain);
        FooterHost host;
        AddressOnlyServer server(
            QUrl(plain ? u"http://media.example.org:8080/"_s : u"https://media.example.org/"_s));
        // Provided before host.context() is called, since the context reflects what the scope
        // holds at that moment.
        host.scope->provideExternal<IServerInfoService>(&server);
        auto *info = new ZTWebSocketInfo(host.context(), host.window.get());
        EXPECT_EQ(info->textWidget()->text(), u"M:0 / N:0"_s);
        host.fire(WebSocketInfoEvent{12, 3});
        EXPECT_EQ(info->textWidget()->text(), u"M:12 / N:3"_s);
        EXPECT_EQ(info->warningIcon()->effectiveColor(), QColor::fromRgba(0xFFDC3545));
        // The window is not shown in this test, so isVisible() would be false in both rounds;
        // isVisibleTo() tells whether the icon would appear along with the part.
        EXPECT_EQ(info->warningTooltip()->isVisibleTo(info), plain);
        EXPECT_EQ(info->warningTooltip()->hasMessage(), plain);
        if (plain) {
            EXPECT_EQ(info->warnedHost(), std::optional<QString>(u"media.example.org"_s));
            EXPECT_EQ(WidgetsText(ZTTextLanguage::en).unencryptedConnection(*info->warnedHost()),
                      u"Unencrypted connection to media.example.org"_s);
            EXPECT_EQ(WidgetsText(ZTTextLanguage::nl).unencryptedConnection(*info->warnedHost()),
                      u"Onversleutelde verbinding met media.example.org"_s);
        }
    }
}

// Against the loopback server, with the report's delay made short.
class FutureCallsInfoTest : public ClientTest
{
protected:
    inline static const QString kEndpoint = u"corvaneFutureCalls"_s;

    void SetUp() override
    {
        ClientTest::SetUp();
        m_client = makePatientClient();
        m_host.scope->provideExternal<Client>(m_client.get());
        provideServices(*m_host.scope, *m_client);
    }
    // The body is written with the record's own toJson(), so it has the form in which the client
    // expects a report.
    void answerCount(qint64 count)
    {
        CorvaneFutureCallQueue record;
        record.count = count;
        m_server.setReply(kEndpoint, u"report"_s,
                          HttpReply{200, writeJson(toWireValue(record.toJson()))});
    }
    int reports() const { return static_cast<int>(m_server.calls(kEndpoint, u"report"_s).size()); }

    FooterHost m_host;
};

TEST_F(FutureCallsInfoTest, ReportsOnceAfterTheDelayThenFollowsThePushedCounts)
{
    answerCount(7);
    auto *info = new ZTFutureCallsInfo(m_host.context(), m_host.window.get(),
                                       {.reportDelay = std::chrono::milliseconds(20)});
    EXPECT_EQ(info->textWidget()->text(), u"F: 0"_s);
    EXPECT_TRUE(info->reportPending());
    // Looks among the direct children, because a timer owned by the part dies with it and cannot
    // fire for a deleted one. The interval of 20 is the delay passed in above.
    const QList<QTimer *> timers = info->findChildren<QTimer *>(Qt::FindDirectChildrenOnly);
    EXPECT_TRUE(std::any_of(timers.begin(), timers.end(), [](const QTimer *t) {
        return t->isSingleShot() && t->isActive() && t->interval() == 20;
    })) << "the delay's timer is the part's";
    EXPECT_EQ(reports(), 0) << "nothing is asked at once";
    ASSERT_TRUE(waitUntil([&] { return info->count() == 7; }));
    EXPECT_EQ(info->textWidget()->text(), u"F: 7"_s);
    EXPECT_EQ(reports(), 1);

    CorvaneFutureCallQueue pushed;
    pushed.count = 2;
    m_host.fire(pushed);
    EXPECT_EQ(info->textWidget()->text(), u"F: 2"_s);
    // The pushed 2 replaced the reported 7 without a new request; the report gives a starting
    // value and pushes take over from there.
    EXPECT_EQ(reports(), 1);
}

TEST_F(FutureCallsInfoTest, AFailedReportLeavesTheCount)
{
    m_server.setReply(kEndpoint, u"report"_s, answers::status(500));
    // Made without a parent and placed afterwards, so the delayed report has to survive the move
    // into the window.
    auto *info = new ZTFutureCallsInfo(m_host.context(), nullptr,
                                       {.reportDelay = std::chrono::milliseconds(1)});
    info->setParent(m_host.window.get());
    CorvaneFutureCallQueue pushed;
    pushed.count = 4;
    m_host.fire(pushed);
    // Both conditions are needed: the request has reached the server, and the part no longer has a
    // report waiting on its timer. The answer itself may still be on its way.
    ASSERT_TRUE(waitUntil([&] { return reports() == 1 && !info->reportPending(); }));
    // The failed answer comes back on its own; a second call behind it shows it was handled.
    EXPECT_FALSE(runTask(ZTClientCallMixin::doClientCall([this] {
                     return m_client->corvaneFutureCalls.report();
                 })).isAnswered());
    EXPECT_EQ(info->count(), 4);
}

TEST_F(FutureCallsInfoTest, AReportAnsweredAfterThePartIsGoneIsDropped)
{
    QPointer<ZTFutureCallsInfo> info(new ZTFutureCallsInfo(
        m_host.context(), m_host.window.get(), {.reportDelay = std::chrono::milliseconds(1)}));
    CorvaneFutureCallQueue record;
    record.count = 9;
    // The handler refers to the local info and record, which therefore have to outlive the call.
    // Deleting the part here puts its end between request and answer.
    m_server.setHandler(kEndpoint, u"report"_s, [&](const RecordedRequest &) {
        delete info.data(); // gone while its call is on the way
        return HttpReply{200, writeJson(toWireValue(record.toJson()))};
    });
    ASSERT_TRUE(waitUntil([&] { return info.isNull(); }));
    m_server.setReply(kEndpoint, u"report"_s,
                      HttpReply{200, writeJson(toWireValue(record.toJson()))});
    // A second call behind the first lets the first answer arrive at the part that is gone.
    const auto again = runTask(
        ZTClientCallMixin::doClientCall([this] { return m_client->corvaneFutureCalls.report(); }));
    ASSERT_TRUE(again.isAnswered());
    // The second answer has the same body as the dropped one, so reading 9 from it shows that the
    // first was a valid report and was not lost to a decoding error.
    EXPECT_EQ(again.value().count, 9);
}

TEST(ZTServerTime, ShowsTheLastPushedTimeElseThisMachinesTime)
{
    const std::optional<ZTDateTime> local = ZTDateTime::local(2026, 5, 15, 3, 11, 41);
    ASSERT_TRUE(local);
    EXPECT_EQ(ZTServerTime::timeText(*local), u"2026-05-15\u2002\u2022\u200203:11:41"_s);
    EXPECT_EQ(ZTServerTime::timeText(local->toUtc()), ZTServerTime::timeText(*local))
        << "a UTC time is shown in local time";

    FooterHost host;
    ZTServerTimeModel model(host.bus);
    host.scope->provideExternal<ZTServerTimeModel>(&model);
    // Taken before the part is made, as the lower bound of the time it shows. The part shows whole
    // seconds: made at 41.700 it may show 41, so the bound is cut down to 41.000 as well.
    const ZTDateTime before = ZTDateTime::now();
    auto *time = new ZTServerTime(host.context(), host.window.get(), {.debounceMs = 0});
    drainMicrotasks();
    const QRegularExpression shape(
        u"^(\\d{4}-\\d\\d-\\d\\d)\u2002\u2022\u2002(\\d\\d:\\d\\d:\\d\\d)$"_s);
    const QRegularExpressionMatch match = shape.match(time->text());
    ASSERT_TRUE(match.hasMatch()) << time->text().toStdString();
    const std::optional<ZTDateTime> shown =
        ZTDateTime::parse(QString(match.captured(1) + u'T' + match.captured(2)));
    ASSERT_TRUE(shown);
    // Seconds only: the shown time lies within the second of the creation or a little later.
    EXPECT_GE(shown->millisecondsSinceEpoch(), before.millisecondsSinceEpoch() / 1000 * 1000);
    EXPECT_LE(shown->millisecondsSinceEpoch(), ZTDateTime::now().millisecondsSinceEpoch());

    CorvaneServerTime pushed;
    // Pushed as UTC but expected in local time. The text is awaited, since even a debounce of 0
    // may put the update off to a later turn of the event loop.
    pushed.time = local->toUtc();
    host.fire(pushed);
    ASSERT_TRUE(waitUntil([&] { return time->text() == ZTServerTime::timeText(*local); }));
}

TEST(ZTMailQueue, TooltipAndColourFollowTheCount)
{
    const WidgetsText en(ZTTextLanguage::en);
    const WidgetsText nl(ZTTextLanguage::nl);
    // The counts cover the three forms of the sentence: none, one and several. Only 0 gives the
    // green icon; 1 is already red, as a single waiting mail counts as trouble.
    const struct
    {
        qint64 count;
        QString english;
        QString dutch;
    } cases[] = {
        {0, u"There are no unsent emails"_s, u"Er zijn geen wachtende emails"_s},
        {1, u"Mail server unreachable. There is one unsent email"_s,
         u"Mail server onbereikbaar. Er is één wachtende email"_s},
        {3, u"Mail server unreachable. There are 3 unsent emails"_s,
         u"Mail server onbereikbaar. Er zijn 3 wachtende emails"_s},
    };
    FooterHost host;
    ZTMailQueueModel model(host.bus);
    host.scope->provideExternal<ZTMailQueueModel>(&model);
    auto *mail = new ZTMailQueue(host.context(), host.window.get());
    drainMicrotasks();
    EXPECT_EQ(mail->icon()->icon(), ZTAppIcons::mail);
    EXPECT_EQ(mail->icon()->effectiveSize(), 22);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(ZTMailQueue::tooltipText(en, c.count), c.english);
        EXPECT_EQ(ZTMailQueue::tooltipText(nl, c.count), c.dutch);
        CorvaneMailQueue pushed;
        pushed.count = c.count;
        host.fire(pushed);
        // Delivers what the change has posted to the widgets, as no event loop runs between the
        // push and the checks.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(mail->count(), c.count);
        EXPECT_EQ(mail->icon()->effectiveColor(),
                  QColor::fromRgba(c.count == 0 ? 0xFF198754 : 0xFFDC3545));
    }
}

TEST(ZTBuildVersion, ShowsThisBuildsVersionText)
{
    std::unique_ptr<QWidget> made(
        ZTBuildVersion::create(ZTComponentContext{}, std::nullopt, std::nullopt, nullptr));
    auto *version = qobject_cast<ZTBuildVersion *>(made.get());
    ASSERT_NE(version, nullptr);
    // The expected text is put together from the build info, as the stamps differ from build to
    // build. The check for an empty stamp below keeps two blank texts from passing as equal.
    EXPECT_EQ(version->textWidget()->text(),
              ZTBuildInfo::buildStamp() + u", "_s + ZTBuildInfo::revisionStamp());
    EXPECT_FALSE(ZTBuildInfo::buildStamp().isEmpty());
}

TEST(ZTSpacer, TakesTheFreeWidthOfTheRow)
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    // Without margins and spacing the sum is exact: 600 for the row less 100 for the fixed part
    // leaves 500. The spacer is added with stretch 0, so it has to claim that width through its
    // own size policy.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *fixed = new QWidget;
    fixed->setFixedWidth(100);
    std::unique_ptr<QWidget> spacer(
        ZTSpacer::create(ZTComponentContext{}, std::nullopt, std::nullopt, nullptr));
    layout->addWidget(spacer.get(), 0, Qt::AlignVCenter);
    layout->addWidget(fixed);
    row.resize(600, 30);
    row.show();
    layout->activate();
    EXPECT_EQ(spacer->width(), 500);
    EXPECT_EQ(fixed->x(), 500) << "the part after it stands at the end";
    // Takes the spacer out of the layout, though row stays its parent. The unique_ptr is declared
    // after row and so goes first; a deleted child leaves its parent's list, and row does not
    // delete it again.
    layout->removeWidget(spacer.get());
}

} // namespace
} // namespace zt
