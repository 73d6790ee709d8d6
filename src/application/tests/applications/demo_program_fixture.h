#pragma once

#include "application/customer/zt_customer_scaffold.h"
#include "application/login/zt_login_dialog.h"
#include "application/routes/my_home_page.h"
#include "application/startup/zt_program.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_applications_store.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "test_server/served_fixtures.h"
#include "widgets/desktop/zt_customer_header.h"
#include "zt_scoped_env.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace zt::testing {

// The program's own composition over the loopback server with the demo tenant, its settings and
// keys in a folder of the test's own; signIn types an account in as a user does.
class DemoProgramTest : public ::testing::Test
{
public:
    static constexpr int kLimitMs = 60'000;

protected:
    void SetUp() override
    {
        using namespace std::chrono_literals;
        ASSERT_TRUE(m_home.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        ASSERT_TRUE(m_server.listen());
        m_served = std::make_unique<ServedFixtures>(m_server, ServedFixtures::demoFolder());
        ASSERT_TRUE(m_served->install());
        ZTProgramOptions options;
        options.commandLine.host = m_server.address().toString();
        options.controller.delays = {.bootstrap = 10ms, .signedIn = 10ms, .developmentData = 10ms};
        m_program = std::make_unique<ZTProgram>(std::move(options));
        detach(m_program->start(), "program start");
    }

    void TearDown() override
    {
        m_program.reset();
        runEventsFor(50);
    }

    template <class W>
    W *shown() const
    {
        MyApp *window = m_program ? m_program->window() : nullptr;
        if (!window)
            return nullptr;
        for (W *widget : window->findChildren<W *>()) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    QLineEdit *field(const char *name) const
    {
        ZTLoginDialog *dialog = shown<ZTLoginDialog>();
        if (!dialog)
            return nullptr;
        for (QWidget *input : dialog->findChildren<QWidget *>(QString::fromLatin1(name))) {
            if (input->isVisible())
                return input->findChild<QLineEdit *>();
        }
        return nullptr;
    }

    // Types the account in, as a user does, and presses Enter.
    void typeSignIn(const QString &email, const QString &password)
    {
        ASSERT_TRUE(waitUntil([&] { return field("email") && field("password"); }, kLimitMs));
        QTest::keyClicks(field("email"), email);
        QTest::keyClicks(field("password"), password);
        QTest::keyClick(field("password"), Qt::Key_Return);
    }

    // Types the account in, as a user does, and waits for the signed-in home.
    void signIn(const QString &email, const QString &password)
    {
        typeSignIn(email, password);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto *users = scope().maybeOf<ZTUserInfoModel>();
                return !shown<ZTLoginDialog>() && shown<ZTSelectableCustomerTitle>() && users &&
                       users->user();
            },
            kLimitMs));
        // The home of the signed-in user's customer has made its start (an edition's dashboard
        // landed or gave way): the test begins from a settled screen.
        ASSERT_TRUE(waitUntil([&] { return customersHomeHasStarted(); }, kLimitMs));
    }

    // What the home page shows for the customer the user works for; nothing before that
    // customer is known (a scaffold made before is not it).
    QWidget *customersHome() const
    {
        const auto *users = scope().maybeOf<ZTUserInfoModel>();
        const MyHomePage *home = shown<MyHomePage>();
        if (!users || !users->user() || !users->customer() || !home)
            return nullptr;
        if (home->scaffoldKey() != MyHomePage::scaffoldTagOf(MyHomePage::customerName(*users)))
            return nullptr;
        return home->scaffold();
    }

    // The customer's home opened what it opens by itself (or gave way).
    bool customersHomeHasStarted() const
    {
        QWidget *home = customersHome();
        const auto *scaffold = qobject_cast<const ZTCustomerScaffold *>(home);
        return home && (!scaffold || scaffold->hasStarted());
    }

    const ZTProvider &scope() const { return m_program->controller()->scope(); }
    // The services the program's screens are built with.
    const ZTComponentContext &context() const { return m_program->controller()->context(); }

    // As the customer picker does: the customer root sees, chosen once the store holds it.
    bool actFor(qint64 customerId)
    {
        auto *users = scope().maybeOf<ZTUserInfoModel>();
        auto *customers = scope().maybeOf<CustomersStore>();
        RecordPtr<CorvaneCustomer> customer;
        if (!users || !customers ||
            !waitUntil(
                [&] {
                    customer = customers->findById(customerId);
                    return customer != nullptr;
                },
                kLimitMs))
            return false;
        users->setImpersonateFor(customer);
        // The home follows the customer acted for with a scaffold of its own, which replaces
        // the tabs of the one before: the test goes on once the new one has made its start.
        return waitUntil([&] { return customersHomeHasStarted(); }, kLimitMs);
    }

    // Launches the application of that tag as the drawer does.
    void launch(const QString &componentId, const QString &tag)
    {
        ZTApplicationInfo info;
        info.componentId = componentId;
        info.componentTag = tag;
        (new ZTApplicationLauncherService(info, info.componentId, m_program->bus()))->doLaunch();
    }

    // Files the formatter was handed, all layouts, while the server rebuilt none of its own
    // (block templates it still may).
    void expectLayoutsFormattedHere(const QList<qint64> &records) const
    {
        EXPECT_FALSE(records.isEmpty());
        for (const qint64 id : records) {
            const JsonMapPtr file = m_served->records.record(QStringLiteral("CorvaneFile"), id);
            ASSERT_TRUE(file) << id;
            EXPECT_EQ(file->value(u"fileType").toString(), QStringLiteral("penrova"));
        }
        for (const TemplateGenerators::Update &update : m_served->generators.updates())
            EXPECT_NE(update.endpoint, QStringLiteral("corvanePenrova")) << update.fileId;
    }

    QTemporaryDir m_home;
    ScopedEnv m_xdgConfig{"XDG_CONFIG_HOME", (m_home.path() + u"/config").toUtf8()};
    ScopedEnv m_xdgData{"XDG_DATA_HOME", (m_home.path() + u"/data").toUtf8()};
    ScopedEnv m_dbus{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
    LoopbackServer m_server;
    std::unique_ptr<ServedFixtures> m_served;
    std::unique_ptr<ZTProgram> m_program;
};

} // namespace zt::testing
