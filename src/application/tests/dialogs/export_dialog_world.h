/*
 * Signs a client in to a loopback server before a test and gives the test a file service that
 * saves into a temporary folder. SetUp builds the parts in the order they need each other: server,
 * served answers, client, session manager, file service, error listener. It ends by clearing the
 * request log, so a test counts its own calls and not those of the sign-in.
 */
#pragma once

#include "core/events/app_events.h"
#include "core/services/file_io.h"
#include "core/session/zt_session_manager.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/client/session_key_store.h"
#include "test_server/served_fixtures.h"
#include "test_server/test_clients.h"
#include "zt_run_task.h"
#include "zt_until.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zt {

// Anna of the demo tenant signed in over a loopback server, a downloads folder of the test's
// own and the error texts the bus carried: the world of the export dialogs.
class ExportDialogWorldTest : public ::testing::Test
{
protected:
    static constexpr qint64 kPorvelt = 2;

    void SetUp() override
    {
        using namespace std::chrono_literals;
        ASSERT_TRUE(m_keys.isValid() && m_downloads.isValid());
        ASSERT_TRUE(m_server.listen());
        m_served = std::make_unique<ServedFixtures>(m_server, ServedFixtures::demoFolder());
        ASSERT_TRUE(m_served->install());
        // A stalled call ends with this.
        m_client = makeQuietClient(m_server.address(), folderKeyStore(m_keys.path()),
                                   clientOptionsWithin(2s));
        m_sessions = std::make_unique<ZTSessionManager>(*m_client);
        ASSERT_TRUE(runTask(m_sessions->signInWithEmail(QStringLiteral("anna@porvelt.example"),
                                                        QStringLiteral("demo-anna-102")))
                        .success);
        m_files = std::make_unique<FileIo>(
            m_bus, FileIo::Options{.downloadsFolder = [this] { return m_downloads.path(); }});
        m_errors = m_bus.listen<SimpleErrorEvent>(
            nullptr, [this](const SimpleErrorEvent &event) { m_errorTexts << event.message; });
        m_server.clearRequests();
        // The default locale belongs to the whole process, so TearDown has to put the saved one
        // back for the tests that follow.
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    }

    void TearDown() override { QLocale::setDefault(m_savedLocale); }

    QStringList downloaded() const { return QDir(m_downloads.path()).entryList(QDir::Files); }

    // Filled at construction, before SetUp replaces the default.
    const QLocale m_savedLocale;
    QTemporaryDir m_keys;
    QTemporaryDir m_downloads;
    LoopbackServer m_server;
    std::unique_ptr<ServedFixtures> m_served;
    std::unique_ptr<Client> m_client;
    std::unique_ptr<ZTSessionManager> m_sessions;
    // Declared before the subscription and the file service, since members are destroyed in
    // reverse order and both of those were made with this bus.
    ZTEventBus m_bus;
    std::unique_ptr<FileIo> m_files;
    ZTEventBusSubscription m_errors;
    QStringList m_errorTexts;
};

} // namespace zt
