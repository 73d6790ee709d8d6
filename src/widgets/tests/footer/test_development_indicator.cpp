/*
 * Checks the run mode shown in the footer and on the ribbon, first as plain text and then through
 * calls to a loopback server. One test feeds run modes straight into displayOf() in English and
 * Dutch. The others share a fixture that builds client, service and window and hands the service
 * over through a component context. They script the server's reply, place the parts under the
 * window and wait for a state or a request count before checking. Where settle() is used, the
 * parts are deleted first, so that late answers find no widget.
 */
#include "../../../protocol/tests/client/client_fixture.h"

#include "widgets/footer/zt_development_indicator.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/services/server_info_service.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/common/zt_label.h"
#include "test_server/answer_sequence.h"
#include "widgets/l10n/widgets_text.h"
#include "zt_until.h"

#include <QLayout>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

const QString kApplicationEndpoint = u"corvaneApplication"_s;
const QString kRunMode = u"runMode"_s;

TEST(ZTDevelopmentIndicator, LabelAndTooltipOfEachRunModeInBothLanguages)
{
    const WidgetsText en(ZTTextLanguage::en);
    const WidgetsText nl(ZTTextLanguage::nl);
    // Words are found inside the answer, and case counts: eu-staging-2 gives STA, while
    // Development with a capital matches nothing and is shown as it came. An unmatched answer and
    // the unanswered ZTRunMode{} share the PRODUCTION tooltip but differ in label.
    const struct
    {
        ZTRunMode mode;
        QString label;
        QString english;
        QString dutch;
        bool marksWindow;
    } cases[] = {
        {ZTRunMode::answered(u"development"_s), u"DEV"_s, u"This is a DEVELOPMENT server"_s,
         u"Dit is een DEVELOPMENT server"_s, true},
        {ZTRunMode::answered(u"eu-staging-2"_s), u"STA"_s, u"This is a TEST/STAGING server"_s,
         u"Dit is een TEST/STAGING server"_s, true},
        // The first word of the table wins.
        {ZTRunMode::answered(u"production-development"_s), u"DEV"_s,
         u"This is a DEVELOPMENT server"_s, u"Dit is een DEVELOPMENT server"_s, true},
        {ZTRunMode::answered(u"production"_s), u"PROD"_s, u"This is a LIVE server"_s,
         u"Dit is een LIVE server"_s, false},
        {ZTRunMode::answered(u"demo"_s), u"demo"_s, u"This is a PRODUCTION server"_s,
         u"Dit is een PRODUCTION server"_s, false},
        {ZTRunMode::answered(u"Development"_s), u"Development"_s, u"This is a PRODUCTION server"_s,
         u"Dit is een PRODUCTION server"_s, false},
        {ZTRunMode{}, u"--"_s, u"This is a PRODUCTION server"_s, u"Dit is een PRODUCTION server"_s,
         false},
        // A failed call is not passed off as a production server.
        {ZTRunMode::failed(), u"unknown"_s, u"Server run mode unknown"_s,
         u"Run-modus van de server onbekend"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode.text().toStdString());
        EXPECT_EQ(ZTDevelopmentIndicator::displayOf(c.mode, en),
                  (ZTDevelopmentIndicator::Display{c.label, c.english}));
        const ZTDevelopmentIndicator::Display dutch = ZTDevelopmentIndicator::displayOf(c.mode, nl);
        EXPECT_EQ(dutch.tooltip, c.dutch);
        // The label is translated for the failed state alone; the table holds its English word, so
        // the Dutch one is put in here.
        EXPECT_EQ(dutch.label, c.mode.state == ZTRunMode::State::failed ? u"onbekend"_s : c.label);
        EXPECT_EQ(c.mode.marksWindow(), c.marksWindow);
    }
}

// The indicator and the banner over a client of the loopback server, every call over real
// sockets.
class RunModeTest : public ClientTest
{
protected:
    // The default locale becomes English before any part is made, as the expected texts are
    // English. The context holds a bare pointer to the service, which the fixture goes on owning.
    void SetUp() override
    {
        ClientTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English));
        m_client = makePatientClient();
        m_window = std::make_unique<QWidget>();
        m_service = std::make_unique<ServerInfoService>(*m_client);
        m_context.services.server = m_service.get();
        m_window->resize(800, 600);
    }
    void TearDown() override
    {
        // The window goes first, since its children were made with a context that points at the
        // service. Microtasks they left behind run while the service still exists; after that it
        // is freed.
        m_window.reset();
        drainMicrotasks();
        m_service.reset();
        QLocale::setDefault(m_locale);
        ClientTest::TearDown();
    }
    int calls() const
    {
        return static_cast<int>(m_server.calls(kApplicationEndpoint, kRunMode).size());
    }
    // A call behind the ones asked so far: once it is back, so are they.
    void settle()
    {
        runTask(ZTClientCallMixin::doClientCall(
            [this] { return m_client->corvaneApplication.runMode(); }));
        drainMicrotasks();
    }

    // Takes the default locale at construction, before SetUp() changes it, so that TearDown() can
    // put it back.
    QLocale m_locale;
    std::unique_ptr<ServerInfoService> m_service;
    ZTComponentContext m_context;
    std::unique_ptr<QWidget> m_window;
};

TEST_F(RunModeTest, IndicatorAndBannerFollowTheAnswerAFailureAndAPendingCall)
{
    // The bodies are JSON, so text answers carry their own quotes. The ribbon must stay hidden for
    // a failed and a pending call just as for production.
    const struct
    {
        const char *what;
        HttpReply reply;
        QString label;
        QString tooltip;
        QString banner; // empty: none
    } cases[] = {
        {"development", HttpReply{200, R"("development")"}, u"DEV"_s,
         u"This is a DEVELOPMENT server"_s, u"development"_s},
        {"staging", HttpReply{200, R"("eu-staging-2")"}, u"STA"_s,
         u"This is a TEST/STAGING server"_s, u"eu-staging-2"_s},
        {"production",
         HttpReply{200, R"("production")"},
         u"PROD"_s,
         u"This is a LIVE server"_s,
         {}},
        {"other", HttpReply{200, R"("demo")"}, u"demo"_s, u"This is a PRODUCTION server"_s, {}},
        {"failure", answers::status(500), u"unknown"_s, u"Server run mode unknown"_s, {}},
        {"pending", answers::stall(), u"--"_s, u"This is a PRODUCTION server"_s, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_server.clearRequests();
        m_server.setReply(kApplicationEndpoint, kRunMode, c.reply);
        auto *indicator = new ZTDevelopmentIndicator(m_context, m_window.get());
        auto *content = new QWidget;
        auto *banner = new ZTDevelopmentBanner(m_context, content, m_window.get());
        banner->setActive(true);
        banner->resize(800, 600);
        m_window->show();
        indicator->show(); // made after the window came up
        banner->show();
        // A stalled call keeps its query asking, so waiting for isAsking() to end would time out;
        // two recorded requests are the sign to go on. Elsewhere the end of both queries is
        // awaited, since a recorded request does not mean its answer has arrived.
        const bool pending = std::string_view(c.what) == "pending";
        if (pending) {
            ASSERT_TRUE(waitUntil([&] { return calls() == 2; }));
        } else {
            ASSERT_TRUE(waitUntil(
                [&] { return !indicator->query()->isAsking() && !banner->query()->isAsking(); }));
        }
        EXPECT_EQ(calls(), 2) << "one call each";
        EXPECT_EQ(indicator->label()->shownText(), c.label);
        indicator->label()->tooltip()->showPopup();
        ASSERT_NE(indicator->label()->tooltip()->popup(), nullptr);
        EXPECT_EQ(indicator->label()->tooltip()->popup()->text(), c.tooltip);
        indicator->label()->tooltip()->hidePopup();

        EXPECT_EQ(banner->showsBanner(), !c.banner.isEmpty());
        EXPECT_EQ(banner->bannerText(), c.banner);
        EXPECT_EQ(banner->ribbon()->isVisible(), !c.banner.isEmpty());
        EXPECT_EQ(banner->layoutDirection(), Qt::LeftToRight);
        if (!c.banner.isEmpty()) {
            const QRect corner = banner->ribbon()->geometry();
            EXPECT_EQ(corner.topRight(), banner->rect().topRight()) << "the top-end corner";
            EXPECT_GE(corner.width(), 56);
            EXPECT_EQ(banner->ribbon()->font().weight(), QFont::Black);
            // Points times dpi over 72 gives pixels: at 96 dpi a 7.65 point font comes to 7.65 *
            // 96 / 72 = 10.2. The check thus holds at other screen resolutions too.
            EXPECT_NEAR(banner->ribbon()->font().pointSizeF() * banner->ribbon()->logicalDpiY() /
                            72.0,
                        10.2, 0.01)
                << "10.2 at one pixel per point";
            // The press goes through the ribbon to what it covers.
            EXPECT_TRUE(banner->ribbon()->testAttribute(Qt::WA_TransparentForMouseEvents));
            // childAt() skips widgets that let the mouse through, so it finds the content under
            // the ribbon.
            EXPECT_EQ(banner->childAt(corner.center()), content);
        }
        delete indicator;
        delete banner;
        // Replaces the case's reply before settle(), whose own call would otherwise be stalled as
        // well after the pending case.
        m_server.setReply(kApplicationEndpoint, kRunMode, HttpReply{200, R"("production")"});
        settle(); // a stalled call ends with the parts gone
    }
}

TEST_F(RunModeTest, TheBannerAsksOnlyWhileActiveAndAnewOnEachActivation)
{
    m_server.setReply(kApplicationEndpoint, kRunMode, HttpReply{200, R"("development")"});
    auto *content = new QWidget;
    auto *banner = new ZTDevelopmentBanner(m_context, content, m_window.get());
    banner->resize(800, 600);
    m_window->show();
    drainMicrotasks();
    banner->layout()->activate();
    EXPECT_EQ(calls(), 0) << "inactive: the child as it is";
    EXPECT_FALSE(banner->showsBanner());
    EXPECT_EQ(banner->childAt(10, 10), content);

    banner->setActive(true);
    ASSERT_TRUE(waitUntil([&] { return banner->showsBanner(); }));
    // Activating an already active banner must not ask again: the total of 2 checked at the end is
    // one call for each change from inactive to active.
    banner->setActive(true);
    banner->setActive(false);
    EXPECT_FALSE(banner->showsBanner());
    EXPECT_FALSE(banner->ribbon()->isVisible());

    m_server.setReply(kApplicationEndpoint, kRunMode, HttpReply{200, R"("production")"});
    banner->setActive(true);
    EXPECT_FALSE(banner->showsBanner()) << "the earlier answer is forgotten";
    // showsBanner() is false both before and after this answer, so the end of the query is awaited
    // instead.
    ASSERT_TRUE(waitUntil([&] { return !banner->query()->isAsking(); }));
    EXPECT_EQ(calls(), 2);
    EXPECT_EQ(banner->runMode().answer, u"production"_s);
    EXPECT_FALSE(banner->showsBanner());
}

// An answer for a part that is gone changes nothing.
TEST_F(RunModeTest, AnAnswerAfterDisposalIsDropped)
{
    // The pointer clears itself when the indicator is deleted, which ends the wait below. The
    // window stays hidden here, so the call must go out without the part being shown.
    QPointer<ZTDevelopmentIndicator> gone(new ZTDevelopmentIndicator(m_context, m_window.get()));
    m_server.setHandler(kApplicationEndpoint, kRunMode, [&](const RecordedRequest &) {
        delete gone.data(); // disposed while its call is on the way
        return HttpReply{200, R"("development")"};
    });
    ASSERT_TRUE(waitUntil([&] { return gone.isNull(); }));
    m_server.setReply(kApplicationEndpoint, kRunMode, HttpReply{200, R"("development")"});
    // No value is left to compare: the test holds when the late answer is handled without touching
    // the deleted indicator.
    settle();
}

} // namespace
} // namespace zt
