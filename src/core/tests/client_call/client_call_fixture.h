#pragma once

#include "../../../protocol/tests/client/client_fixture.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "test_server/answer_sequence.h"
#include "test_server/endpoint_answers.h"
#include "test_server/test_clients.h"
#include "zt_captured_log.h"
#include "zt_refused_port.h"
#include "zt_until.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace zt {

// The wrapper over a real client of a fresh loopback server, which answers every method with
// its sample unless a test scripts it. Time-outs are generous except for answerTimeoutClient's.
class ClientCallTest : public ::testing::Test
{
protected:
    static constexpr std::chrono::milliseconds kGenerous{10'000};
    static constexpr std::chrono::milliseconds kShortAnswer{200};

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_server.listen());
        answerEveryEndpointMethod(m_server);
        m_store = folderKeyStore(m_folder.path());
        m_client = makeClient(m_server.address());
    }

    std::unique_ptr<Client> makeClient(const QUrl &address,
                                       std::chrono::milliseconds answer = kGenerous)
    {
        Client::Options options;
        options.timeouts = {kGenerous, answer, kGenerous, kGenerous};
        return makeQuietClient(address, m_store, options);
    }

    // A client of a port that refuses every connection while the fixture lives.
    std::unique_ptr<Client> refusedClient()
    {
        EXPECT_NE(m_refused.port(), 0);
        return makeClient(m_refused.url());
    }

    static bool until(const std::function<bool()> &condition) { return waitUntil(condition); }

    // The captured records' texts, each checked to be at INFO.
    static QStringList wrapperRecords(const testing::CapturedLog &log)
    {
        QStringList out;
        for (const LogRecord &r : log.records) {
            EXPECT_EQ(r.level, Level::INFO) << r.message.toStdString();
            out << r.message;
        }
        return out;
    }

    testing::RefusedPort m_refused;
    QTemporaryDir m_folder;
    LoopbackServer m_server;
    std::shared_ptr<SessionKeyStore> m_store;
    std::unique_ptr<Client> m_client;
};

} // namespace zt
