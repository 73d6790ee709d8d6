#pragma once

#include "protocol/client/client.h"
#include "test_server/loopback_server.h"
#include "test_server/test_client_protocol.h"
#include "test_server/test_clients.h"
#include "zt_run_task.h"

#include <QEventLoop>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace zt {

// A client on a fresh loopback server, with the session key in a temporary folder, short
// time-outs, and every failed call recorded.
class ClientTest : public ::testing::Test
{
protected:
    static constexpr std::chrono::milliseconds kShortTimeout{300};
    static constexpr std::chrono::milliseconds kPatientTimeout{10'000};

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_server.listen());
        m_store = folderKeyStore(m_folder.path());
        m_client = makeClient(m_server.address());
    }

    // The unary limits are generous unless a test provokes them: a loaded machine can take
    // seconds to answer on the loopback.
    std::unique_ptr<Client> makeClient(const QUrl &address,
                                       std::chrono::milliseconds unaryLimit = kPatientTimeout)
    {
        Client::Options options;
        options.timeouts.connection = unaryLimit;
        options.timeouts.answer = unaryLimit;
        options.timeouts.firstMessage = kShortTimeout;
        options.protocol = m_protocol.get();
        return std::make_unique<Client>(
            address, m_store,
            [this](const std::exception &error, const QString &) {
                const auto *known = dynamic_cast<const ProtocolError *>(&error);
                m_failures.append(known ? known->toString() : QString::fromUtf8(error.what()));
            },
            options);
    }

    // A client with time-outs long enough for a loaded machine under the sanitizers, for the
    // tests of what is built on the client rather than of the client itself.
    std::unique_ptr<Client> makePatientClient()
    {
        return makeQuietClient(m_server.address(), m_store,
                               clientOptionsWithin(std::chrono::seconds(10)));
    }

    QTemporaryDir m_folder;
    LoopbackServer m_server;
    // Held by pointer: the fixture's includers need not compile the codec.
    std::shared_ptr<Protocol> m_protocol = makeTestClientProtocol();
    std::shared_ptr<SessionKeyStore> m_store;
    std::unique_ptr<Client> m_client;
    QStringList m_failures;
};

} // namespace zt
