#pragma once

#include "../../../tests/server/tests/demo_client_fixture.h"
#include "../../core/tests/models/user_info/user_info_fixture.h"

#include "core/composition/zt_provide_core.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/stores/customers_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/common/zt_scope_context.h"

#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace zt {

// Signed in as Porvelt's anna (customer 2, account 102; account() names another) on the demo
// server: the client, the user-info model, the edition's hooks and the bus in the scope of a
// shown host widget, which the parts under test are placed in; texts in English.
class SignedInWidgetTest : public DemoClientTest
{
protected:
    static constexpr qint64 kPorvelt = 2;

    // The demo account signed in; another fixture may sign in as someone else of Porvelt.
    struct Account
    {
        QString email;
        QString password;
        qint64 authId = 0;
    };
    virtual Account account() const
    {
        return {u"anna@porvelt.example"_qs, u"demo-anna-102"_qs, 102};
    }

    void SetUp() override
    {
        DemoClientTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const Account who = account();
        ASSERT_TRUE(signIn(who.email, who.password));
        m_session.signedIn = true;
        m_customers = std::make_unique<CustomersStore>(*m_client, m_bus);
        m_model = std::make_unique<ZTUserInfoModel>(*m_client, m_session, m_bus, m_configuration,
                                                    nullptr, *m_customers);
        const std::optional<CorvaneUser> user =
            runTask(m_client->corvaneUserPersister.findByAuthId(who.authId));
        ASSERT_TRUE(user);
        runTask(m_model->set(std::make_shared<const CorvaneUser>(*user)));
        drainMicrotasks();
        m_host = std::make_unique<QWidget>();
        m_scope = new ZTProvider(m_host.get());
        m_scope->provideExternal<Client>(m_client.get());
        provideServices(*m_scope, *m_client);
        m_scope->provideExternal<ZTUserInfoModel>(m_model.get());
        m_scope->provideExternal<ZTCustomerCallbackProviders>(&m_providers);
        m_scope->provideExternal<ZTEventBus>(&m_bus);
        m_host->resize(600, 200);
        m_host->show();
        m_server.clearRequests();
    }

    void TearDown() override
    {
        // The screens go before the host's scope, whose services their contexts hold, as the
        // program's screens go before its root scope.
        if (m_host) {
            QList<QPointer<QWidget>> screens;
            for (QWidget *screen : m_host->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                screens.append(screen);
            for (const QPointer<QWidget> &screen : std::as_const(screens))
                delete screen.data(); // one may take another with it
        }
        m_host.reset();
        drainMicrotasks();
        m_model.reset();
        m_customers.reset();
        drainMicrotasks();
        QLocale::setDefault(m_locale);
    }

    // The context of what the host's scope holds now, as a screen built there is handed.
    ZTComponentContext context() const { return componentContextOf(*m_scope); }

    qsizetype calls(const char *endpoint, const char *method) const
    {
        return m_server.calls(QString::fromLatin1(endpoint), QString::fromLatin1(method)).size();
    }

    const QLocale m_locale; // the default before, put back at the end
    ZTEventBus m_bus;
    user_info_test::FakeUserSession m_session;
    user_info_test::FakeConfiguration m_configuration;
    std::unique_ptr<CustomersStore> m_customers;
    std::unique_ptr<ZTUserInfoModel> m_model;
    ZTCustomerCallbackProviders m_providers;
    std::unique_ptr<QWidget> m_host;
    ZTProvider *m_scope = nullptr;
};

} // namespace zt
