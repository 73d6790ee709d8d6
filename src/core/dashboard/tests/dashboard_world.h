#pragma once

#include "../../tests/signed_in_world.h"

#include "core/client_call/zt_server_calls.h"
#include "core/dashboard/zt_dashboard_services.h"
#include "protocol/records/entity_records.h"

#include <QLocale>

#include <memory>

namespace zt::dashboard_test {

using namespace demo_accounts;
using namespace std::chrono_literals;

// The demo's Rq tenant (customer 5) and its ids of records/campaign.json.
inline constexpr qint64 kRq = 5;
inline constexpr qint64 kDna = 2861;
inline constexpr qint64 kYear2027 = 2864;
inline constexpr qint64 kWeek08 = 2866;
inline constexpr qint64 kSemUser = 2852;
inline constexpr qint64 kTemplate = 3401;

// One demo account signed in over real sockets with the stores the dashboard reads.
class DashboardWorldTest : public SignedInWorldTest
{
protected:
    void SetUp() override
    {
        SignedInWorldTest::SetUp();
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        drainMicrotasks();
        dropStores();
        QLocale::setDefault(m_locale);
    }

    void signInAs(const DemoAccount &account, std::optional<qint64> customer = kRq)
    {
        ASSERT_NO_FATAL_FAILURE(signInWithStores(account));
        m_calls = std::make_unique<ZTServerCalls>(*m_client);
        // The demo's five customers, as the sign-in start lists them.
        for (qint64 id = 1; id <= 5; ++id)
            runTask(m_customers->fetchById(id));
        const std::optional<CorvaneUser> user =
            runTask(m_client->corvaneUserPersister.findByAuthId(account.authId));
        ASSERT_TRUE(user);
        runTask(m_user->set(std::make_shared<const CorvaneUser>(*user)));
        drainMicrotasks();
        runTask(m_groups->fetch());
        m_user->refreshUserGroups();
        if (customer)
            runTask(m_folders->fetch());
        m_server.clearRequests();
    }

    ZTDashboardServices services()
    {
        ZTDashboardServices s;
        s.server = m_calls.get();
        s.userInfo = m_user.get();
        s.customers = m_customers.get();
        s.folders = m_folders.get();
        s.bus = &m_bus;
        s.configuration = &m_configuration;
        return s;
    }

    std::unique_ptr<ZTServerCalls> m_calls;
    QLocale m_locale;
};

} // namespace zt::dashboard_test
