/*
 * Builds the controller under test over the tenant's client, session, bus and configuration, with
 * 10 ms delays so that a sign-in soon gets past its waits.
 */
#pragma once

#include "../../../core/tests/session/tenant_fixture.h"
#include "application/root/server_connection_controller.h"

namespace zt {

template <class E>
using RootHeard = HeardOnBus<E>;

// The root controller over the tenant of TenantTest.
class RootControllerTest : public TenantTest
{
protected:
    void TearDown() override
    {
        // The controller was built on references to the tenant's objects, so it goes before the
        // base class tears down.
        m_controller.reset();
        TenantTest::TearDown();
    }

    static ServerConnectionOptions shortOptions()
    {
        ServerConnectionOptions options;
        options.delays.bootstrap = std::chrono::milliseconds(10);
        options.delays.signedIn = std::chrono::milliseconds(10);
        options.delays.developmentData = std::chrono::milliseconds(10);
        options.makerMailDomain = QStringLiteral("maker.example");
        return options;
    }
    void makeController(ServerConnectionOptions options = shortOptions())
    {
        // The new controller is built before a previous one is destroyed; reset m_controller first
        // when making a second.
        m_controller = std::make_unique<ServerConnectionController>(
            *m_client, *m_session, m_bus, *m_configuration, std::move(options));
    }

    std::unique_ptr<ServerConnectionController> m_controller;
};

} // namespace zt
