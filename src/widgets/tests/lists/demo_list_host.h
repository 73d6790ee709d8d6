#pragma once

#include "../../../core/tests/cells/cell_world_fixture.h"

#include "core/client_call/zt_server_calls.h"
#include "core/composition/zt_component_context.h"

#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace zt {

// Signed in as anna (an administrator of Porvelt) on the demo server, in English: a shown host
// and the context of the fixture's stores and services, as the program hands its lists.
class DemoListHostTest : public CellWorldTest
{
protected:
    void SetUp() override
    {
        CellWorldTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_host = std::make_unique<QWidget>();
        m_calls = std::make_unique<ZTServerCalls>(*m_client);
        m_context = cellContext();
        m_context.server = m_calls.get();
        new QVBoxLayout(m_host.get());
        m_host->resize(1000, 600);
        m_host->show();
    }
    void TearDown() override
    {
        m_host.reset();
        drainMicrotasks();
        CellWorldTest::TearDown();
        QLocale::setDefault(m_locale);
    }

    const QLocale m_locale;
    std::unique_ptr<ZTServerCalls> m_calls;
    ZTComponentContext m_context;
    std::unique_ptr<QWidget> m_host;
};

} // namespace zt
