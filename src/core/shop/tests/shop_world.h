#pragma once

#include "../../tests/heard_on_bus.h"
#include "../../tests/signed_in_world.h"

#include "core/apps/zt_application_events.h"
#include "core/events/app_events.h"
#include "pkg_core/zt_microtask.h"
#include "protocol/records/entity_records.h"
#include "zt_captured_log.h"

#include <QLocale>

namespace zt::shop_test {

// Porvelt's shop in the demo tenant, by the ids of records/shop.json.
inline constexpr qint64 kShop = 1220;
inline constexpr qint64 kFlyers = 3500;
inline constexpr qint64 kTextiel = 3501;
inline constexpr qint64 kBuitenreclame = 3502;
inline constexpr qint64 kStoepborden = 3506;
inline constexpr qint64 kStarterspakket = 1450;
inline constexpr qint64 kAnnasCart = 830;
// mark, Porvelt's campaign manager, linked to store 1250 ("3003.json").
inline constexpr DemoAccount kMarkAccount{"mark@porvelt.example", "demo-mark-110", 110};
inline const QString kCartPersisterName = QStringLiteral("corvaneShopCartPersister");
inline const QString kFolderPersisterName = QStringLiteral("corvaneFolderPersister");

// A demo account signed in over real sockets with the stores the shop reads (definitions
// fetched), in English.
class ShopWorldTest : public SignedInWorldTest
{
protected:
    void SetUp() override
    {
        SignedInWorldTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        drainMicrotasks();
        dropStores();
        QLocale::setDefault(m_locale);
    }
    void signInAs(const DemoAccount &account)
    {
        ASSERT_NO_FATAL_FAILURE(signInWithStores(account));
        runTask(m_customers->fetchById(2));
        const std::optional<CorvaneUser> user =
            runTask(m_client->corvaneUserPersister.findByAuthId(account.authId));
        ASSERT_TRUE(user);
        runTask(m_user->set(std::make_shared<const CorvaneUser>(*user)));
        drainMicrotasks();
        runTask(m_definitions->fetch());
        m_server.clearRequests();
    }
    qsizetype calls(const QString &endpoint, const char *method) const
    {
        return m_server.calls(endpoint, QString::fromLatin1(method)).size();
    }
    // The texts of the errors the bus delivered, simple and fatal.
    QStringList errors()
    {
        drainMicrotasks();
        QStringList texts;
        for (const SimpleErrorEvent &e : m_simple.events)
            texts << e.message;
        for (const FatalErrorEvent &e : m_fatal.events)
            texts << e.message;
        return texts;
    }

    zt::testing::CapturedLog m_log;
    const QLocale m_locale;
    HeardOnBus<SimpleErrorEvent> m_simple{m_bus};
    HeardOnBus<FatalErrorEvent> m_fatal{m_bus};
    HeardOnBus<AlertEvent> m_alerts{m_bus};
    HeardOnBus<ZTApplicationStopEvent> m_stops{m_bus};
};

} // namespace zt::shop_test
