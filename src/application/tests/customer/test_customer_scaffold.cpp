// The edition scaffold as a widget, placed beside the program's home in its own composition over
// the loopback server with the demo tenant, its compact-menu cookie read from a gate the test
// opens: family A's spinner, sidebar toggle and start dashboard; family B's drawer and menu icon;
// zelmo_tarrowin's desktop picture while its root acts for a customer.
#include "../applications/demo_program_fixture.h"

#include "application/customer/zt_edition_parts.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/editions/zt_edition_look.h"
#include "core/editions/zt_edition_profile.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_scaffold_frame.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QElapsedTimer>
#include <QPair>

#include <memory>
#include <stdexcept>
#include <vector>

namespace zt {
namespace test_customer_scaffold {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The cookies of a scaffold: a read waits until the test opens the gate, then gives the text or
// fails; every write is kept.
class GatedCookies final : public IApplication
{
public:
    QCoro::Task<QString> getCookie(QString name) override
    {
        reads << name;
        const ZTCompletion gate = m_gate;
        co_await gate;
        if (failing)
            throw std::runtime_error("the cookie cannot be read");
        co_return text;
    }
    QCoro::Task<> setCookie(QString name, QString value) override
    {
        writes.append({name, value});
        co_return;
    }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

    void open() { m_gate.complete(); }

    QString text;
    bool failing = false;
    QStringList reads;
    QList<QPair<QString, QString>> writes;

private:
    ZTCompletion m_gate;
    JsonMap m_labels;
    QStringList m_labelNames;
};

class CustomerScaffoldTest : public testing::DemoProgramTest
{
protected:
    void TearDown() override
    {
        delete m_host.data();
        for (const auto &cookies : m_cookies)
            cookies->open(); // no read is left waiting
        drainMicrotasks();
        DemoProgramTest::TearDown();
    }

    // A scaffold of that edition over the whole window, in the program's scope, with cookies of
    // its own (the one before goes).
    ZTCustomerScaffold *place(const char *edition, ZTCustomerScaffoldTimings timings = {},
                              bool failingCookie = false)
    {
        delete m_host.data();
        QWidget *home = customersHome();
        if (!home)
            return nullptr;
        m_cookies.push_back(std::make_unique<GatedCookies>());
        cookies().failing = failingCookie;
        m_host = new QWidget(home->parentWidget());
        m_host->setGeometry(home->parentWidget()->rect());
        ZTComponentContext services = context();
        services.application = &cookies();
        auto *scaffold =
            new ZTCustomerScaffold(services, EditionProfile::find(QString::fromLatin1(edition)),
                                   std::nullopt, timings, m_host);
        scaffold->resize(m_host->size());
        m_host->show();
        m_host->raise();
        return scaffold;
    }

    ZTScaffoldModel *scaffoldModel() const { return ZTScaffoldModel::above(m_host.data()); }
    GatedCookies &cookies() const { return *m_cookies.back(); }

    // Each scaffold's; kept until the end, as a read may still resume.
    std::vector<std::unique_ptr<GatedCookies>> m_cookies;
    QPointer<QWidget> m_host;
};

// The spinner stands in for the scaffold until the cookie's read ends, well or not.
TEST_F(CustomerScaffoldTest, TheSpinnerStandsUntilTheCookieIsReadOrFails)
{
    signIn(u"rik@rq.example"_s, u"demo-rik-111"_s);
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the read fails" : "the read ends");
        ZTCustomerScaffold *scaffold = place("rq", {}, failing);
        ASSERT_TRUE(scaffold);
        ASSERT_TRUE(waitUntil([&] { return !cookies().reads.isEmpty(); }, kLimitMs));
        QCoreApplication::processEvents();
        EXPECT_TRUE(scaffold->spinner()->isVisible());
        EXPECT_FALSE(scaffold->frame()->isVisible());
        EXPECT_FALSE(scaffold->hasStarted());
        cookies().open();
        ASSERT_TRUE(waitUntil([&] { return !scaffold->spinner()->isVisible(); }, kLimitMs));
        EXPECT_TRUE(scaffold->frame()->isVisible());
        EXPECT_TRUE(scaffold->model().isCookieLoaded());
    }
}

// Each press of the sidebar toggle stores the other mode; a press before the cookie was read
// stores nothing (it would overwrite what the user chose before).
TEST_F(CustomerScaffoldTest, TheToggleStoresCompactMenuAtEachPressButNothingBeforeTheRead)
{
    signIn(u"rik@rq.example"_s, u"demo-rik-111"_s);
    ZTCustomerScaffold *scaffold = place("rq");
    ASSERT_TRUE(scaffold);
    ASSERT_TRUE(waitUntil([&] { return !cookies().reads.isEmpty(); }, kLimitMs));
    scaffold->ON_ToggleSidebar();
    drainMicrotasks();
    EXPECT_TRUE(cookies().writes.isEmpty()) << "nothing before the read";

    cookies().open();
    ASSERT_TRUE(waitUntil([&] { return scaffold->model().isCookieLoaded(); }, kLimitMs));
    const bool before = scaffoldModel()->fixedDrawerOnlyIcons();
    for (int press = 1; press <= 2; ++press) {
        ASSERT_TRUE(waitUntil(
            [&] { return scaffold->sidebarToggle() && scaffold->sidebarToggle()->isVisible(); },
            kLimitMs));
        QTest::mouseClick(scaffold->sidebarToggle(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return cookies().writes.size() == press; }, kLimitMs));
        const bool compact = press == 1 ? !before : before;
        EXPECT_EQ(scaffoldModel()->fixedDrawerOnlyIcons(), compact);
        EXPECT_EQ(cookies().writes.last().first, cookies().reads.first());
        EXPECT_EQ(JsonObjectV2::fromJsonString(cookies().writes.last().second)
                      .getField(u"compactMenu")
                      .toBool(),
                  compact);
    }
}

// With the desktop empty, the settings read open the dashboard once, after the scaffold's
// delay; later notifications of the model open no second one.
TEST_F(CustomerScaffoldTest, TheDashboardOpensByItselfOnce)
{
    signIn(u"rik@rq.example"_s, u"demo-rik-111"_s);
    ZTApplicationsStore *tabs = context().applications;
    tabs->clear(); // the home's own start page
    ZTCustomerScaffold *scaffold = place("rq", {.dashboardDelay = 10ms});
    ASSERT_TRUE(scaffold);
    EXPECT_FALSE(scaffold->hasStarted());
    cookies().open();
    ASSERT_TRUE(waitUntil([&] { return scaffold->hasStarted(); }, kLimitMs));
    EXPECT_EQ(scaffold->dashboardsOpened(), 1);
    ASSERT_EQ(tabs->tabs().size(), 1);
    EXPECT_EQ(tabs->tabs().first()->info.componentTag, ZTComponentTags::dashboardApp);

    scaffold->model().notifyListeners();
    context().userInfo->notifyListeners();
    drainMicrotasks();
    EXPECT_TRUE(scaffold->hasStarted()) << "no second one on its way";
    EXPECT_EQ(scaffold->dashboardsOpened(), 1);
    EXPECT_EQ(tabs->tabs().size(), 1);
}

// Family B's drawer slides in by itself a second after the scaffold is made; the menu icon
// opens it, but not while a slideout is open.
TEST_F(CustomerScaffoldTest, FamilyBsDrawerOpensAfterASecondAndTheMenuIconNotUnderASlideout)
{
    signIn(u"tim@tovani.example"_s, u"demo-tim-121"_s);
    QElapsedTimer made;
    made.start();
    ZTCustomerScaffold *scaffold = place("tovani");
    ASSERT_TRUE(scaffold);
    QCoreApplication::processEvents();
    EXPECT_FALSE(scaffold->frame()->isDrawerOpen());
    ASSERT_TRUE(waitUntil([&] { return scaffold->frame()->isDrawerOpen(); }, kLimitMs));
    EXPECT_GE(made.elapsed(), 950) << "a second after it was made";

    scaffold->frame()->frame()->closeDrawers();
    ASSERT_TRUE(waitUntil([&] { return !scaffold->frame()->isDrawerOpen(); }, kLimitMs));
    scaffoldModel()->setIsSlideoutOpen(true);
    scaffold->ON_OpenDrawer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(scaffold->frame()->isDrawerOpen()) << "inert under a slideout";
    scaffoldModel()->setIsSlideoutOpen(false);
    scaffold->ON_OpenDrawer();
    EXPECT_TRUE(waitUntil([&] { return scaffold->frame()->isDrawerOpen(); }, kLimitMs));
}

// zelmo_tarrowin's desktop picture is empty while its root acts for a customer; tovani's stays.
TEST_F(CustomerScaffoldTest, ZelmoTarrowinsDesktopPictureIsEmptyWhileActing)
{
    signIn(u"root@zelmo-tarrowin.example"_s, u"demo-root-101"_s);
    const auto *zelmo = &EditionProfile::find(u"zelmo-tarrowin"_s);
    const auto *tovani = &EditionProfile::find(u"tovani"_s);
    ZTEditionDesktopBackground own(context(), ZTEditionLook::of(*zelmo), true);
    ZTEditionDesktopBackground other(context(), ZTEditionLook::of(*tovani), false);
    const auto painted = [](QWidget &background) {
        background.resize(400, 300);
        QImage image(background.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        background.render(&image, {}, {}, QWidget::DrawChildren);
        return qAlpha(image.pixel(200, 150)) != 0;
    };
    EXPECT_FALSE(own.isEmpty());
    EXPECT_TRUE(painted(own));
    ASSERT_TRUE(actFor(2));
    EXPECT_TRUE(own.isEmpty());
    EXPECT_FALSE(painted(own)) << "nothing drawn while acting";
    EXPECT_FALSE(other.isEmpty());
    EXPECT_TRUE(painted(other));
    context().userInfo->setImpersonateFor(nullptr);
    EXPECT_FALSE(own.isEmpty());
    EXPECT_TRUE(painted(own));
}

} // namespace test_customer_scaffold
} // namespace zt
