#pragma once

#include "pkg_core/json_value.h"
#include "test_server/http_exchange.h"
#include "test_server/mailed_codes.h"
#include "test_server/socket_server.h"

#include <QHash>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

class QTcpServer;

namespace zt {

// One request as the server saw it. For a unary call, the endpoint is the path without its
// leading "/", and the method and the arguments (in body order, without "method") come from
// the JSON body.
struct RecordedRequest
{
    HttpRequest http;
    quint16 port = 0; // the listener that took it
    QString endpoint;
    QString method;
    JsonMapPtr arguments; // null when the body is no JSON object

    QStringList argumentNames() const;
    JsonValue argument(QStringView name) const;
    // The whole body as a JSON object (control commands), or null.
    JsonMapPtr bodyMap() const;
};

// A user that the authentication module knows.
struct TestUser
{
    qint64 id = 0;
    QString email;
    QString password;
    QString userName;
    QStringList scopeNames;
    bool blocked = false;

    // From {"id", "email", "password", "userName", "scopeNames", "blocked"}.
    static TestUser fromJson(const JsonMap &map);
    // An account without scopes that signs in as "<userName>@example.org" with "pw".
    static TestUser named(qint64 id, const QString &userName)
    {
        return {.id = id,
                .email = userName + QStringLiteral("@example.org"),
                .password = QStringLiteral("pw"),
                .userName = userName,
                .scopeNames = {},
                .blocked = false};
    }
};

// The loopback test server: HTTP on 127.0.0.1 only, at an ephemeral port unless one is given.
// It answers unary calls routed by endpoint and method, the authentication module, and the
// upload and download addresses that it hands out; it plays scripted failures and records
// every request in arrival order.
//
// The authentication module's e-mail group:
// - "authenticate" (email without case, password): a key and the user info; a blocked account
//   signs in too, its user info marked "blocked" (the client is to sign it out at once);
//   otherwise {"success": false, "failReason": 0}.
// - "createAccountRequest" (userName, email, password): false when a value is blank or an
//   account has that e-mail; else true, and a "createAccount" code is mailed.
// - "createAccount" (email, verificationCode): the new account's user info for a live code
//   mailed to that e-mail (the code is used up; its account can sign in), else null.
// - "initiatePasswordReset" (email): true and a "resetPassword" code mailed for a known
//   account, else false.
// - "resetPassword" (verificationCode, password): true for a live code and a password that is
//   not blank (the code is used up; the account signs in with the new password), else false.
// A newer code of the same kind to the same address replaces the older one. Every mail is kept
// (mails()), announced (mailSent) and listed at "/_control/mails"; a reset keeps them, and
// the accounts. The status group: "getUserInfo", "signOutDevice", "signOutAllDevices".
//
// A second listener, also on 127.0.0.1, stands for a storage host of another origin: the
// addresses it hands out there must never see the session key.
//
// Control interface (for a server run as a program): "/_control/requests" (GET: the recorded
// requests as JSON), "/_control/mails" (GET: every mailed code as [{"recipient", "kind",
// "code"}], oldest first), "/_control/reset" (POST), "/_control/script" (POST {"endpoint",
// "method", "status", "body", "stall"}), "/_control/users" (POST a user as {"id", "email",
// "password", "userName", "scopeNames", "blocked"}). Scripts, sequences and "/_control/script"
// fail or stall any method, the authentication module's too (endpoint "auth.email",
// "auth.status").
class LoopbackServer final : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<HttpReply(const RecordedRequest &)>;

    struct Options
    {
        QString authModulePrefix = QStringLiteral("auth.");
    };

    explicit LoopbackServer(QObject *parent = nullptr);
    explicit LoopbackServer(Options options, QObject *parent = nullptr);
    ~LoopbackServer() override;

    // Both listeners; port 0 picks a free one. False when a port cannot be had.
    bool listen(quint16 port = 0);
    quint16 port() const;
    // "http://127.0.0.1:<port>/": the client's server address.
    QUrl address() const;
    QUrl storageAddress() const;

    // Scripts: a reply or a handler for one endpoint and method, kept until cleared; they win
    // over the built-in answers.
    void setReply(const QString &endpoint, const QString &method, HttpReply reply);
    void setHandler(const QString &endpoint, const QString &method, Handler handler);
    // Answers 200 with the value written as JSON.
    void setResult(const QString &endpoint, const QString &method, const JsonValue &result);
    void clearScripts();
    // Answers "/_control/<command>" for a command of a program's own; kept through a reset.
    void setControlHandler(const QString &command, Handler handler);
    // Answer sequences (answer_sequence.h): the replies of the method's next calls, one per
    // call, ahead of its script; once used up, the method answers as it would without them.
    // An empty list drops the sequence.
    void setAnswerSequence(const QString &endpoint, const QString &method,
                           QList<HttpReply> replies);

    // Reads every "<endpoint>.<method>.json" of the folder as that method's result.
    bool loadFixtures(const QString &folder);

    // The authentication module. A user with the id of a known one replaces it.
    void addUser(const TestUser &user);
    std::optional<TestUser> user(qint64 id) const;
    // The account as the authentication module describes it (no password).
    JsonValue userInfoOf(const TestUser &user) const;
    // The user id behind an Authorization header value of a live key, or none.
    std::optional<qint64> accountOf(const QByteArray &authorization) const;
    // The key text "<keyId>:<key>" of every live key, for checks.
    QStringList liveKeys() const;
    // Every code that the authentication module mailed, oldest first.
    const QList<SentMail> &mails() const { return m_codes.sent(); }

    // Files: an address that takes one binary POST, and one that serves the bytes on GET.
    // onStorageHost puts them on the other origin. An upload keeps the bytes and answers
    // with the given reply (a status other than 200, or a stall).
    QUrl offerUpload(const QString &name, bool onStorageHost = true,
                     HttpReply reply = HttpReply{200, {}, {}});
    QUrl offerDownload(const QString &name, const QByteArray &bytes, bool onStorageHost = true);
    // A download address whose GET gets this reply (a body without a length, one cut off, an
    // error status or a stall).
    QUrl offerDownload(const QString &name, HttpReply reply, bool onStorageHost = true);
    std::optional<QByteArray> uploaded(const QString &name) const;

    const QList<RecordedRequest> &requests() const { return m_requests; }
    // The recorded unary calls of one endpoint and method.
    QList<RecordedRequest> calls(const QString &endpoint, const QString &method) const;
    void clearRequests() { m_requests.clear(); }

    // The web-socket side: streaming calls, notification streams and the status socket.
    SocketServer &sockets() const { return *m_sockets; }

Q_SIGNALS:
    // "/_control/reset" dropped every script; a program that installs its own sets them again.
    void scriptsReset();
    // The authentication module mailed a code (the program prints it).
    void mailSent(const zt::SentMail &mail);

private:
    struct Key
    {
        qint64 id = 0;
        QString secret;
        qint64 userId = 0;
    };

    HttpReply dispatch(const HttpRequest &request, quint16 port);
    HttpReply answerCall(const RecordedRequest &request);
    HttpReply answerControl(const RecordedRequest &request);
    HttpReply answerFile(const RecordedRequest &request);
    std::optional<HttpReply> answerAuth(const RecordedRequest &request);
    std::optional<HttpReply> answerEmail(const RecordedRequest &request);
    HttpReply authenticate(const RecordedRequest &request);
    TestUser *userByEmail(const QString &email);
    void mail(SentMail::Kind kind, MailedCodes::Pending pending);
    const Key *keyOf(const RecordedRequest &request) const;
    const Key *keyOf(const QByteArray &authorization) const;
    void accept(QTcpServer *server);
    std::optional<HttpReply> takeSequencedAnswer(const RecordedRequest &request);

    Options m_options;
    QTcpServer *m_server = nullptr;
    QTcpServer *m_storage = nullptr;
    SocketServer *m_sockets = nullptr;
    QList<RecordedRequest> m_requests;
    QHash<QString, Handler> m_scripts;
    QHash<QString, Handler> m_controls;
    QHash<QString, QList<HttpReply>> m_sequences;
    QList<TestUser> m_users;
    QList<Key> m_keys;
    qint64 m_nextKeyId = 1;
    MailedCodes m_codes;
    struct Upload
    {
        QString name;
        HttpReply reply;
    };
    QHash<QString, Upload> m_uploadPaths;  // path -> name and reply
    QHash<QString, HttpReply> m_downloads; // path -> reply
    QHash<QString, QByteArray> m_uploaded; // name -> bytes
};

} // namespace zt
