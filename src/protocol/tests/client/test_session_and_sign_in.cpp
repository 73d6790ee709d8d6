/*
 * Exercises the session key store and, on top of it, the client's sign-in against the fixture's
 * server. The store tests replace the secret store with subclasses whose answers wait on promises,
 * so the test decides when a read or write ends. The client tests follow the key: signing in puts
 * it into the store, later calls send it in the authorization header, and signing out removes it.
 * Tasks start running when they are created, and runTask waits for their result; several tests
 * rely on this to have work under way.
 */
#include "client_fixture.h"

#include "protocol/client/server_client_exception.h"
#include "zt_until.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QSettings>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>

namespace zt {
namespace {

TEST_F(ClientTest, SessionKeyStoreKeepsTheKeyInAFileOnlyTheUserCanRead)
{
    EXPECT_EQ(m_store->storageKey(), u"zelmo_session_key_production");
    EXPECT_EQ(runTask(m_store->get()), std::nullopt);
    EXPECT_EQ(runTask(m_store->headerValue()), std::nullopt);

    runTask(m_store->put(QStringLiteral("3:abc")));
    QFile file(m_store->fallbackFilePath());
    ASSERT_TRUE(file.exists());
    // Qt may report the current user's rights in the User flags besides the Owner flags, so those
    // are masked out. Any right for the group or for others would remain and fail the comparison.
    EXPECT_EQ(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The whole key, number and colon included, is Base64-encoded behind "Basic ".
    EXPECT_EQ(runTask(m_store->headerValue()), "Basic " + QByteArrayLiteral("3:abc").toBase64());

    // A fresh store reads the file once; a change behind its back afterwards is not seen.
    SessionKeyStore::Options options;
    // Without the secret store the key is kept in the file. The folder is the one m_store uses, so
    // both stores work on the same file.
    options.useSecretStore = false;
    options.fileFolder = m_folder.path();
    SessionKeyStore second(options);
    EXPECT_EQ(runTask(second.get()), u"3:abc");
    runTask(m_store->remove());
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(runTask(second.get()), u"3:abc");
    EXPECT_EQ(runTask(m_store->get()), std::nullopt);
}

// A secret store whose first read waits until the test opens its gate.
class SlowSecretStore final : public SessionKeyStore
{
public:
    explicit SlowSecretStore(Options options)
        : SessionKeyStore(std::move(options))
    {
        gate.start();
    }
    // One gate serves all reads. Once finished it stays open, so a second read would not hang but
    // would show in the reads counter.
    QPromise<void> gate;
    QString stored = QStringLiteral("1:old");
    int reads = 0;

protected:
    QCoro::Task<SecretResult> readSecret(QString &value) override
    {
        ++reads;
        // Copied before the wait on purpose. If a put sets stored to "2:new" meanwhile, this read
        // still delivers "1:old", the outdated answer that the store has to discard.
        const QString found = stored; // what the store held when the read began
        const QFuture<void> opened = gate.future();
        co_await opened;
        value = found;
        co_return SecretResult::Done;
    }
    QCoro::Task<SecretResult> writeSecret(const QString &value) override
    {
        stored = value;
        co_return SecretResult::Done;
    }
    QCoro::Task<SecretResult> deleteSecret() override
    {
        stored.clear();
        co_return SecretResult::Done;
    }
};

// The first read of the secret store is single-flight: callers that come while it runs wait
// for it, and a key put (a sign-in) during the read is not overwritten by what the read found.
TEST_F(ClientTest, SessionKeyReadIsSingleFlightAndLosesToAPutDuringIt)
{
    for (const bool signInDuringRead : {false, true}) {
        SCOPED_TRACE(signInDuringRead ? "sign-in during the read" : "no sign-in");
        SessionKeyStore::Options options;
        options.fileFolder = m_folder.path();
        SlowSecretStore store(options);
        // The first get runs until it waits at the gate, so its read is already under way when the
        // second get is called.
        QCoro::Task<std::optional<QString>> first = store.get();
        QCoro::Task<std::optional<QString>> second = store.get();
        // The put completes while the gate is still shut, so it must not wait for the read to end.
        if (signInDuringRead)
            runTask(store.put(QStringLiteral("2:new")));
        store.gate.finish();
        const QString expected = signInDuringRead ? u"2:new"_qs : u"1:old"_qs;
        EXPECT_EQ(runTask(std::move(first)), expected);
        EXPECT_EQ(runTask(std::move(second)), expected);
        // A get after the read is answered from memory; the count of one below covers it along
        // with the two early callers.
        EXPECT_EQ(runTask(store.get()), expected);
        EXPECT_EQ(store.reads, 1);
    }
}

// A secret store whose writes and removals each wait until the test opens their gate, and
// that records them in the order they reached it.
class GatedWriteStore final : public SessionKeyStore
{
public:
    explicit GatedWriteStore(Options options)
        : SessionKeyStore(std::move(options))
    {}
    QList<QString> reached; // the key written, or "-" for a removal
    // One gate for each job, in step with reached: finishing gates[i] lets the job in reached[i]
    // go on.
    QList<std::shared_ptr<QPromise<void>>> gates;

protected:
    QCoro::Task<SecretResult> writeSecret(const QString &value) override
    {
        co_return co_await pass(value);
    }
    QCoro::Task<SecretResult> deleteSecret() override { co_return co_await pass(u"-"_qs); }

private:
    // Takes its text by value, because the coroutine outlives the caller's expression and a
    // reference could dangle across the wait. The job is noted before it waits, so reached shows
    // arrivals and not completions. QPromise cannot be copied, hence the shared pointer held by
    // both the list and the running coroutine.
    QCoro::Task<SecretResult> pass(QString what)
    {
        reached.append(what);
        auto gate = std::make_shared<QPromise<void>>();
        gate->start();
        gates.append(gate);
        const QFuture<void> opened = gate->future();
        co_await opened;
        co_return SecretResult::Done;
    }
};

// put and remove count at once; their writes reach the secret store one at a time, in the
// order asked, however slowly it answers; and the store outlives its owner until they are done.
TEST_F(ClientTest, SessionKeyWritesRunInOrderAndKeepTheStoreUntilTheyAreThrough)
{
    SessionKeyStore::Options options;
    options.fileFolder = m_folder.path();
    auto store = std::make_shared<GatedWriteStore>(options);
    QCoro::Task<> signIn = store->put(QStringLiteral("1:a"));
    QCoro::Task<> signOut = store->remove();
    QCoro::Task<> again = store->put(QStringLiteral("2:b"));
    // The key asked for last is visible at once, although only the first write has reached the
    // secret store and none has finished.
    EXPECT_EQ(runTask(store->get()), u"2:b"_qs);
    EXPECT_EQ(store->reached, QList<QString>{u"1:a"_qs});

    // The weak pointer watches the store's life without prolonging it. After the reset, raw may be
    // used only while a write is still to come, since nothing in the test owns the store any more.
    const std::weak_ptr<GatedWriteStore> alive = store;
    GatedWriteStore *raw = store.get();
    store.reset();
    ASSERT_FALSE(alive.expired());
    for (int i = 0; i < 3; ++i) {
        // Waits for exactly i + 1 gates: a write that started before the one ahead of it was
        // released would push the count past this and fail the test.
        ASSERT_TRUE(waitUntil([&] { return raw->gates.size() == i + 1; }));
        // Has to be read before the last gate opens, because the store may be destroyed as soon as
        // that write is through.
        if (i == 2)
            EXPECT_EQ(raw->reached, (QList<QString>{u"1:a"_qs, u"-"_qs, u"2:b"_qs}));
        raw->gates[i]->finish();
        // The store is kept until the last of the three is through.
        if (i < 2) {
            ASSERT_TRUE(waitUntil([&] { return raw->reached.size() == i + 2; }));
            EXPECT_FALSE(alive.expired());
        }
    }
    ASSERT_TRUE(waitUntil([&] { return alive.expired(); }));
    // The callers' tasks must still complete, although the store they were asked of is gone.
    runTask(std::move(signIn));
    runTask(std::move(signOut));
    runTask(std::move(again));
}

// The program's end waits, without a nested event loop, for every write asked (also one still
// queued behind another) and no longer than its limit; then it abandons the secret store's jobs,
// whose callers go on as if the store were absent: the key lands in the file.
TEST_F(ClientTest, TheProgramsEndFinishesTheWritesOrAbandonsThemAtTheLimit)
{
    EXPECT_TRUE(runTask(SessionKeyStore::finishJobs(std::chrono::seconds(60))))
        << "nothing under way: done at once";

    SessionKeyStore::Options options;
    options.fileFolder = m_folder.path();
    GatedWriteStore gated(options);
    QCoro::Task<> signIn = gated.put(QStringLiteral("1:a"));
    QCoro::Task<> signOut = gated.remove();
    // Called on the class and not on one store. It starts while the first write waits at its gate
    // and the removal is still queued behind it.
    QCoro::Task<bool> finishing = SessionKeyStore::finishJobs(std::chrono::seconds(60));
    for (int i = 0; i < 2; ++i) {
        // The removal's gate appears only after the first write has been released, so finishing is
        // checked once for each of the two.
        ASSERT_TRUE(waitUntil([&] { return gated.gates.size() == i + 1; }));
        EXPECT_FALSE(finishing.isReady()) << "write " << i << " is not through yet";
        gated.gates[i]->finish();
    }
    EXPECT_TRUE(runTask(std::move(finishing)));
    runTask(std::move(signIn));
    runTask(std::move(signOut));

    // With a secret store that stays silent, only the 20 ms limit can end the write. The result
    // false tells that jobs were abandoned.
    options.secretStoreAnswers = false;
    SessionKeyStore silent(options);
    QCoro::Task<> put = silent.put(QStringLiteral("2:b"));
    EXPECT_FALSE(runTask(SessionKeyStore::finishJobs(std::chrono::milliseconds(20))));
    runTask(std::move(put));
    QFile file(silent.fallbackFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "2:b");
}

TEST_F(ClientTest, SignInAndSignOutAgainstTheServer)
{
    m_server.addUser(TestUser{.id = 11,
                              .email = QStringLiteral("ann@example.org"),
                              .password = QStringLiteral("pa55"),
                              .userName = QStringLiteral("ann"),
                              .scopeNames = {QStringLiteral("admin")},
                              .blocked = false});
    AuthModuleCaller &auth = m_client->modules.auth;

    // A refused password comes back as an ordinary response with a reason, not as an exception,
    // and leaves the store empty.
    const AuthenticationResponse wrong =
        runTask(auth.signInWithEmail(QStringLiteral("ann@example.org"), QStringLiteral("nope")));
    EXPECT_FALSE(wrong.success);
    EXPECT_EQ(wrong.failReason, AuthFailReason::invalidCredentials);
    EXPECT_EQ(runTask(m_store->get()), std::nullopt);

    const AuthenticationResponse signedIn =
        runTask(auth.signInWithEmail(QStringLiteral("ann@example.org"), QStringLiteral("pa55")));
    ASSERT_TRUE(signedIn.success);
    ASSERT_TRUE(signedIn.userInfo);
    EXPECT_EQ(signedIn.userInfo->userName, u"ann");
    EXPECT_FALSE(signedIn.key) << "the key lives in the store only";
    ASSERT_EQ(m_server.liveKeys().size(), 1);
    // The key the client kept is the very one the server issued and still honours.
    EXPECT_EQ(runTask(m_store->get()), m_server.liveKeys().first());

    // The refused attempt was recorded too, so last() picks the successful one.
    const RecordedRequest call =
        m_server.calls(QStringLiteral("auth.email"), QStringLiteral("authenticate")).last();
    EXPECT_EQ(call.argumentNames(),
              (QStringList{QStringLiteral("email"), QStringLiteral("password")}));

    // No key is passed here: the client takes it from the store, and the server recognises the
    // user by it.
    const std::optional<AuthUserInfo> info = runTask(auth.status.getUserInfo());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->id, 11);
    EXPECT_EQ(info->scopeNames, QStringList{QStringLiteral("admin")});

    runTask(auth.signOut());
    EXPECT_TRUE(m_server.liveKeys().isEmpty());
    EXPECT_EQ(runTask(m_store->get()), std::nullopt);
    // Without a key the server answers with no user instead of an error, and the request carries
    // no authorization header at all.
    EXPECT_EQ(runTask(auth.status.getUserInfo()), std::nullopt);
    EXPECT_FALSE(m_server.requests().last().http.hasHeader("authorization"));
    // Neither the refused password nor the question asked after signing out may count as a failed
    // call.
    EXPECT_TRUE(m_failures.isEmpty());
}

TEST_F(ClientTest, SignOutForgetsTheKeyEvenWhenTheServerRefuses)
{
    // The server never issued this key, so it refuses the sign-out call. The caller still gets the
    // exception, but the key has to be gone, or the client would go on sending one that is
    // refused.
    runTask(m_store->put(QStringLiteral("99:revoked")));
    EXPECT_THROW(runTask(m_client->modules.auth.signOut()), ServerClientUnauthorized);
    EXPECT_EQ(runTask(m_store->get()), std::nullopt);
}

TEST_F(ClientTest, SessionKeyNeverReachesTheLogOrThePreferences)
{
    // Moves the preferences into an INI file in the fixture's folder, which keeps the user's own
    // settings out of the test and lets the file be searched below. It has to come before any
    // QSettings object is made, as existing ones keep their place.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
    m_server.addUser(TestUser::named(1, QStringLiteral("bo")));
    QStringList lines;
    const Level before = Logger::root().level();
    // Opens the log to the finest level, so that a key written in a debugging line is caught too.
    // The old level is put back below because the root logger is shared by the whole process.
    Logger::root().setLevel(Level::ALL);
    // Collects the finished text of each line. The listener refers to the local list, so it has to
    // be removed before the test ends.
    const int listener = Logger::addListener(
        [&lines](const LogRecord &record) { lines.append(formatLogLine(record, 0)); });
    // The start-up handler, so that failed calls are logged as in the program.
    auto client = std::make_unique<Client>(m_server.address(), m_store, &Client::logFailedCall);

    runTask(client->modules.auth.signInWithEmail(QStringLiteral("bo@example.org"),
                                                 QStringLiteral("pw")));
    const QString key = runTask(m_store->get()).value();
    // Takes everything after the first colon, as "abc" from "3:abc". Searching for the whole key
    // would miss a secret that was logged without its number.
    const QString secret = key.section(QLatin1Char(':'), 1);
    const QString header = QString::fromLatin1(SessionKeyStore::headerValueOf(key));
    // Forces a call to fail while the key is in use, so that there is an error report to search.
    // The successful call after it covers the ordinary path.
    m_server.setReply(QStringLiteral("corvaneStorage"), QStringLiteral("get"), HttpReply{400, {}});
    EXPECT_THROW(
        runTask(client->call<bool>(QStringLiteral("corvaneStorage"), QStringLiteral("get"))),
        ServerClientBadRequest);
    runTask(client->modules.auth.status.getUserInfo());

    Logger::removeListener(listener);
    Logger::root().setLevel(before);
    EXPECT_FALSE(lines.isEmpty()) << "the failed call was logged";
    for (const QString &line : std::as_const(lines)) {
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
        // Skips the six characters of "Basic " and looks for the Base64 text alone, in which the
        // plain secret would not be recognised.
        EXPECT_FALSE(line.contains(header.mid(6))) << line.toStdString();
    }
    QSettings settings;
    for (const QString &name : settings.allKeys())
        EXPECT_FALSE(settings.value(name).toString().contains(secret)) << name.toStdString();
    QFile settingsFile(settings.fileName());
    // The file may not exist when no preference was written, and then there is nothing to search.
    // Reading it raw also covers the names of the entries.
    if (settingsFile.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(settingsFile.readAll().contains(secret.toUtf8()));
    }
}

TEST_F(ClientTest, AuthorizationGoesOnlyToTheServersOwnOrigin)
{
    runTask(m_store->put(QStringLiteral("5:k")));
    const QByteArray bytes = QByteArrayLiteral("PDF bytes");
    const QUrl own = m_server.offerDownload(QStringLiteral("a.pdf"), bytes, false);
    const QUrl other = m_server.offerDownload(QStringLiteral("b.pdf"), bytes, true);
    EXPECT_TRUE(m_client->isOwnOrigin(own));
    EXPECT_FALSE(m_client->isOwnOrigin(other));
    // Same host and port as the server, but https: a different scheme alone makes it a foreign
    // origin.
    EXPECT_FALSE(m_client->isOwnOrigin(
        QUrl(QStringLiteral("https://127.0.0.1:") + QString::number(m_server.port()) + u"/x")));

    // A plain network manager adds no authorization by itself, so the header can come only from
    // authorizationFor, which must give nothing for the foreign address.
    QNetworkAccessManager network;
    for (const QUrl &url : {own, other}) {
        QNetworkRequest request(url);
        if (const auto header = runTask(m_client->authorizationFor(url)))
            request.setRawHeader("authorization", *header);
        QNetworkReply *reply = network.get(request);
        runTask(qCoro(reply).waitForFinished());
        EXPECT_EQ(reply->readAll(), bytes);
        reply->deleteLater();
    }
    // The requests are recorded in the order of the loop, own address first. A count of two also
    // shows that neither the put nor the header lookup called the server.
    ASSERT_EQ(m_server.requests().size(), 2);
    EXPECT_TRUE(m_server.requests().at(0).http.hasHeader("authorization"));
    EXPECT_FALSE(m_server.requests().at(1).http.hasHeader("authorization"));
}

TEST_F(ClientTest, UploadAddressTakesTheBytes)
{
    const QUrl upload = m_server.offerUpload(QStringLiteral("photo.jpg"));
    QNetworkAccessManager network;
    QNetworkRequest request(upload);
    // Set explicitly, since Qt otherwise assumes form data for a POST without a content type.
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/octet-stream"));
    // Posted directly and without an authorization header: the offered address alone is enough for
    // the upload.
    QNetworkReply *reply = network.post(request, QByteArrayLiteral("\x01\x02"));
    runTask(qCoro(reply).waitForFinished());
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    reply->deleteLater();
    EXPECT_EQ(m_server.uploaded(QStringLiteral("photo.jpg")), QByteArrayLiteral("\x01\x02"));
}

} // namespace
} // namespace zt
