#pragma once

#include "protocol/client/client.h"
#include "test_server/served_fixtures.h"
#include "test_server/test_clients.h"
#include "zt_run_task.h"
#include "zt_until.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace zt {

// A demo account: how it signs in and the sign-in id its user record is found by.
struct DemoAccount
{
    const char *email;
    const char *password;
    qint64 authId;
};

// The demo tenant's accounts that the worlds of the tests sign in as.
namespace demo_accounts {
inline constexpr DemoAccount kRoot{"root@zelmo-tarrowin.example", "demo-root-101", 101};
inline constexpr DemoAccount kAnna{"anna@porvelt.example", "demo-anna-102", 102};
inline constexpr DemoAccount kBas{"bas@porvelt.example", "demo-bas-103", 103};
inline constexpr DemoAccount kRik{"rik@rq.example", "demo-rik-111", 111};
inline constexpr DemoAccount kUma{"uma@rq.example", "demo-uma-112", 112};
inline constexpr DemoAccount kSem{"sem@rq.example", "demo-sem-113", 113};
inline constexpr DemoAccount kTess{"tess@rq.example", "demo-tess-114", 114};
inline constexpr DemoAccount kNoor{"noor@rq.example", "demo-noor-115", 115};
inline constexpr DemoAccount kTim{"tim@tovani.example", "demo-tim-121", 121};
inline constexpr DemoAccount kFleur{"fleur@fandel-co.example", "demo-fleur-122", 122};
} // namespace demo_accounts

// A client on a loopback server that serves what the program serves, by default the demo
// tenant; every call over real sockets.
class DemoClientTest : public ::testing::Test
{
protected:
    void SetUp() override { start(ServedFixtures::demoFolder()); }

    void start(const QString &folder)
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_server.listen());
        m_served = std::make_unique<ServedFixtures>(m_server, folder);
        ASSERT_TRUE(m_served->install());
        // Patient time-outs: the sanitizer build on a loaded machine is slow.
        m_client = makeQuietClient(m_server.address(), folderKeyStore(m_folder.path()),
                                   clientOptionsWithin(std::chrono::seconds(10)));
    }

    bool signIn(const QString &email, const QString &password)
    {
        return runTask(m_client->modules.auth.signInWithEmail(email, password)).success;
    }
    bool signIn(const DemoAccount &account)
    {
        return signIn(QString::fromLatin1(account.email), QString::fromLatin1(account.password));
    }

    // The record ids of every unlockMultiple the server was asked, one list per call.
    QList<QList<qint64>> unlocks() const
    {
        QList<QList<qint64>> out;
        for (const RecordedRequest &r : m_server.calls(QStringLiteral("corvaneEntityLocks"),
                                                       QStringLiteral("unlockMultiple"))) {
            QList<qint64> ids;
            for (const JsonValue &id : *r.argument(u"recordIds").toList())
                ids.append(id.toInt());
            out.append(ids);
        }
        return out;
    }

    // Every item of a stream, until it ends; an error fails the test.
    template <class T>
    QList<T> collect(const ZTStream<T> &stream)
    {
        QList<T> items;
        bool ended = false;
        bool failed = false;
        const ZTStreamSubscription subscription = stream.listen(
            ZTStreamHandlers<T>{.onData = [&items](const T &item) { items.append(item); },
                                .onError = [&failed](std::exception_ptr) { failed = true; },
                                .onDone = [&ended] { ended = true; }});
        EXPECT_TRUE(waitUntil([&] { return ended || failed; }));
        EXPECT_FALSE(failed);
        return items;
    }

    QTemporaryDir m_folder;
    LoopbackServer m_server;
    std::unique_ptr<ServedFixtures> m_served;
    std::unique_ptr<Client> m_client;
};

} // namespace zt
