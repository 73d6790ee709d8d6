/*
 * Runs an HTTP server on two loopback ports, a main one for calls and control commands and a
 * second one for storage addresses. A new connection is sorted in accept by its request head: a
 * web-socket upgrade on the main port goes to the socket side, anything else to an HttpConnection
 * whose requests reach dispatch. From there the path picks the control, file or call branch, and a
 * call is answered by queued and scripted replies before the built-in account methods get their
 * turn. The users, keys, mailed codes, scripts and recorded requests are members that all branches
 * share. The ports are known once listen has succeeded, so addresses and offers are to be asked
 * for after it.
 */
#include "test_server/loopback_server.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUuid>

#include <algorithm>

namespace zt {

namespace {

// The line feed keeps the two parts apart: without it "a" with "bc" and "ab" with "c" would be the
// same key in m_scripts.
QString scriptKey(const QString &endpoint, const QString &method)
{
    return endpoint + QLatin1Char('\n') + method;
}

HttpReply jsonReply(const JsonValue &value, int status = 200)
{
    return HttpReply{status, writeJson(value)};
}

HttpReply emptyReply(int status)
{
    // The third value is emptied on purpose; jsonReply leaves it out and so gets the default of
    // HttpReply.
    return HttpReply{status, {}, {}};
}

// Splits a call's body into the method name and the remaining arguments: {"method":"find","id":5}
// sets method to "find" and returns a map with id alone. Null means the body is no JSON or no
// object, and then method stays as the caller passed it. An empty object gives an empty map, not
// null, and answerCall depends on that difference.
JsonMapPtr parseArguments(const QByteArray &body, QString &method)
{
    try {
        const JsonValue parsed = parseJson(QByteArrayView(body));
        JsonMapPtr map = parsed.toMap();
        if (!map)
            return {};
        auto arguments = JsonMap::create();
        for (const auto &[key, value] : *map) {
            if (key == u"method")
                method = value.toString();
            else
                arguments->append(key, value);
        }
        return arguments;
    } catch (const JsonError &) {
        return {};
    }
}

} // namespace

TestUser TestUser::fromJson(const JsonMap &map)
{
    TestUser user;
    user.id = map.value(u"id").toInt();
    user.email = map.value(u"email").toString();
    user.password = map.value(u"password").toString();
    user.userName = map.value(u"userName").toString();
    // A value that is no list is passed over, and the user then has no scopes.
    if (const JsonList *scopes = map.value(u"scopeNames").listIf()) {
        for (const JsonValue &scope : *scopes)
            user.scopeNames.append(scope.toString());
    }
    user.blocked = map.value(u"blocked").toBool();
    return user;
}

QStringList RecordedRequest::argumentNames() const
{
    // The arguments are null for a request that was no POST or whose body was no JSON object,
    // hence the check here and in argument().
    return arguments ? arguments->keys() : QStringList();
}

JsonValue RecordedRequest::argument(QStringView name) const
{
    return arguments ? arguments->value(name) : JsonValue();
}

// Parses the raw body again on each call, so the map still holds the "method" entry that
// parseArguments takes out. The control commands need this: dispatch fills no arguments for them,
// and the script command has a "method" field of its own.
JsonMapPtr RecordedRequest::bodyMap() const
{
    try {
        return parseJson(QByteArrayView(http.body)).toMap();
    } catch (const JsonError &) {
        return {};
    }
}

LoopbackServer::LoopbackServer(QObject *parent)
    : LoopbackServer(Options{}, parent)
{}

LoopbackServer::LoopbackServer(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_server(new QTcpServer(this))
    , m_storage(new QTcpServer(this))
    , m_sockets(new SocketServer(this))
{
    // Both servers feed the same accept; the one passed in decides later which port a request
    // counts for.
    connect(m_server, &QTcpServer::newConnection, this, [this] { accept(m_server); });
    connect(m_storage, &QTcpServer::newConnection, this, [this] { accept(m_storage); });
}

LoopbackServer::~LoopbackServer() = default;

// Port 0 lets the system choose a free port, as is done for the storage server in any case. The
// storage server is not started when the main one fails, and true means that both are listening.
bool LoopbackServer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port) &&
           m_storage->listen(QHostAddress::LocalHost, 0);
}

quint16 LoopbackServer::port() const
{
    // This is 0 until listen has succeeded.
    return m_server->serverPort();
}

QUrl LoopbackServer::address() const
{
    // The closing slash matters: the offers resolve relative paths such as "files/upload/..."
    // against this address.
    return QUrl(QStringLiteral("http://127.0.0.1:") + QString::number(port()) + QLatin1Char('/'));
}

QUrl LoopbackServer::storageAddress() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:") + QString::number(m_storage->serverPort()) +
                QLatin1Char('/'));
}

void LoopbackServer::accept(QTcpServer *server)
{
    // Taken once per batch and captured by value, so that dispatch can tell the two servers apart
    // by number.
    const quint16 port = server->serverPort();
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        // Small answers go out at once instead of waiting for the peer's delayed acknowledgement.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // The request head decides: a web-socket upgrade goes to the socket side unread.
        auto *sniff = new QObject(socket);
        // The sniff object is the context of both connections below. Deleting it cuts them in one
        // step, so the bytes that follow reach the socket's next owner without running this again.
        // As a child of the socket it also goes away with a socket that never sends a full head.
        auto route = [this, port, socket, sniff, main = server == m_server] {
            // Peeking leaves the bytes in the socket's buffer, so whoever takes the socket reads
            // the request from its first byte.
            const QByteArray head = socket->peek(8192);
            // Waits for the blank line that ends a request head. With 300 bytes and no blank line
            // it returns, and the next readyRead tries again; at 8192 bytes it decides on what is
            // there, so an endless head can't keep it waiting.
            if (!head.contains("\r\n\r\n") && head.size() < 8192)
                return;
            delete sniff;
            // Upgrades are looked for on the main port alone; on the storage port such a request
            // is handled as plain HTTP.
            if (main && SocketServer::isUpgrade(head)) {
                m_sockets->take(socket);
                return;
            }
            new HttpConnection(
                socket,
                [this, port](const HttpRequest &request) { return dispatch(request, port); }, this);
        };
        connect(socket, &QTcpSocket::readyRead, sniff, route);
        // Covers a peer that hangs up before its head is complete, when no one else has taken the
        // socket yet. The connection ends together with sniff.
        connect(socket, &QTcpSocket::disconnected, sniff, [socket] { socket->deleteLater(); });
        // Bytes that came in before the connect above may raise no further readyRead, so the first
        // look is taken by hand.
        if (socket->bytesAvailable() > 0)
            route();
    }
}

void LoopbackServer::setReply(const QString &endpoint, const QString &method, HttpReply reply)
{
    // The handler holds its own copy of the reply and gives the same answer on each call until it
    // is replaced or cleared.
    setHandler(endpoint, method, [reply](const RecordedRequest &) { return reply; });
}

void LoopbackServer::setHandler(const QString &endpoint, const QString &method, Handler handler)
{
    // A second handler for the same endpoint and method replaces the first.
    m_scripts.insert(scriptKey(endpoint, method), std::move(handler));
}

void LoopbackServer::setResult(const QString &endpoint, const QString &method,
                               const JsonValue &result)
{
    setReply(endpoint, method, jsonReply(result));
}

void LoopbackServer::setControlHandler(const QString &command, Handler handler)
{
    // These are asked after the built-in requests, mails, reset and drop commands but before
    // script and users. So a handler can take over the last two, not the first four.
    m_controls.insert(command, std::move(handler));
}

// Forgets the standing replies and the queued ones together. Users, keys, mailed codes, file
// offers and control handlers stay.
void LoopbackServer::clearScripts()
{
    m_scripts.clear();
    m_sequences.clear();
}

// Turns each file into a standing 200 reply, with endpoint and method read from its name. The
// first unusable file ends the loading with false, while replies set from earlier files remain. A
// folder without JSON files counts as success.
bool LoopbackServer::loadFixtures(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files);
    for (const QString &fileName : files) {
        // Cuts the five characters of ".json". The last dot then parts the method from the
        // endpoint, which may hold dots itself: "shop.cart.find.json" becomes endpoint "shop.cart"
        // and method "find".
        const QString base = fileName.chopped(5);
        const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
        QFile file(dir.filePath(fileName));
        // A name such as "find.json" has no dot left after the cut and is refused, since it names
        // no endpoint.
        if (dot <= 0 || !file.open(QIODevice::ReadOnly))
            return false;
        setReply(base.left(dot), base.mid(dot + 1), HttpReply{200, file.readAll()});
    }
    return true;
}

// The id decides whether a user is new; a known one is overwritten in place. Keys refer to users
// by id, so a session that is already signed in goes on with the changed record.
void LoopbackServer::addUser(const TestUser &user)
{
    for (TestUser &known : m_users) {
        if (known.id == user.id) {
            known = user;
            return;
        }
    }
    m_users.append(user);
}

std::optional<TestUser> LoopbackServer::user(qint64 id) const
{
    for (const TestUser &known : m_users) {
        if (known.id == id)
            return known;
    }
    return std::nullopt;
}

// Gives the "id:secret" texts that keyOf compares with, before they are put into Base64.
QStringList LoopbackServer::liveKeys() const
{
    QStringList keys;
    for (const Key &key : m_keys)
        keys.append(QString::number(key.id) + QLatin1Char(':') + key.secret);
    return keys;
}

// The random part gives each offer a path of its own, even when the name repeats. The bytes are
// filed under the name, though, so with two offers of one name the later upload is the one
// uploaded() returns.
QUrl LoopbackServer::offerUpload(const QString &name, bool onStorageHost, HttpReply reply)
{
    const QString path =
        QStringLiteral("files/upload/") + QUuid::createUuid().toString(QUuid::Id128);
    // The key has a leading slash because request paths arrive with one; the URL is resolved from
    // the relative form.
    m_uploadPaths.insert(QLatin1Char('/') + path, Upload{name, std::move(reply)});
    return (onStorageHost ? storageAddress() : address()).resolved(QUrl(path));
}

QUrl LoopbackServer::offerDownload(const QString &name, const QByteArray &bytes, bool onStorageHost)
{
    return offerDownload(name, HttpReply{200, bytes, QByteArrayLiteral("application/octet-stream")},
                         onStorageHost);
}

// Percent-encoding keeps the name in one path segment: "a b.txt" ends the path as "a%20b.txt", and
// a slash becomes "%2F". The map is keyed by this encoded form, which is what answerFile looks up.
QUrl LoopbackServer::offerDownload(const QString &name, HttpReply reply, bool onStorageHost)
{
    const QString path = QStringLiteral("files/download/") +
                         QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('/') +
                         QString::fromLatin1(QUrl::toPercentEncoding(name));
    m_downloads.insert(QLatin1Char('/') + path, std::move(reply));
    return (onStorageHost ? storageAddress() : address()).resolved(QUrl(path));
}

// No value means that nothing was uploaded under the name, which differs from an upload of zero
// bytes.
std::optional<QByteArray> LoopbackServer::uploaded(const QString &name) const
{
    const auto found = m_uploaded.constFind(name);
    if (found == m_uploaded.cend())
        return std::nullopt;
    return *found;
}

// Returns copies in order of arrival. File requests are recorded before an endpoint is set, so
// they are found under an empty endpoint and method.
QList<RecordedRequest> LoopbackServer::calls(const QString &endpoint, const QString &method) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest &request : m_requests) {
        if (request.endpoint == endpoint && request.method == method)
            found.append(request);
    }
    return found;
}

// The order of the checks counts: control commands first, then files, then calls. File paths are
// served on both ports, whereas a call on the storage port is recorded and then gets 404.
HttpReply LoopbackServer::dispatch(const HttpRequest &http, quint16 port)
{
    RecordedRequest request;
    request.http = http;
    request.port = port;
    // Control requests return before anything is recorded, so the list that the requests command
    // gives back does not contain the asking itself.
    if (http.path.startsWith(u"/_control/") && port == this->port())
        return answerControl(request);
    if (http.path.startsWith(u"/files/")) {
        m_requests.append(request);
        return answerFile(request);
    }
    request.endpoint = http.path.mid(1);
    // Other verbs keep null arguments and an empty method, so without a scripted answer they end
    // in the 400 of answerCall.
    if (http.verb == "POST")
        request.arguments = parseArguments(http.body, request.method);
    m_requests.append(request);
    if (port != this->port())
        return emptyReply(404);
    return answerCall(request);
}

// Tries the sources from the most specific to the most general: queued answers, the standing
// script, the account methods, then 404. Scripts come before the body check, so a script for the
// empty method can also answer a request whose body could not be parsed.
HttpReply LoopbackServer::answerCall(const RecordedRequest &request)
{
    if (std::optional<HttpReply> next = takeSequencedAnswer(request))
        return *next;
    const auto script = m_scripts.constFind(scriptKey(request.endpoint, request.method));
    if (script != m_scripts.cend())
        return (*script)(request);
    if (!request.arguments)
        return HttpReply{400, QByteArrayLiteral("The body is no JSON object"),
                         QByteArrayLiteral("text/plain")};
    if (std::optional<HttpReply> auth = answerAuth(request))
        return *auth;
    return emptyReply(404);
}

std::optional<qint64> LoopbackServer::accountOf(const QByteArray &authorization) const
{
    if (const Key *key = keyOf(authorization))
        return key->userId;
    return std::nullopt;
}

const LoopbackServer::Key *LoopbackServer::keyOf(const RecordedRequest &request) const
{
    return keyOf(request.http.header("authorization"));
}

// Expects "Basic " and the Base64 form of "id:secret": key 7 with secret "abc" arrives as "Basic
// NzphYmM=". The result points into m_keys and holds only until that list changes, so callers copy
// what they need before they add or remove keys.
const LoopbackServer::Key *LoopbackServer::keyOf(const QByteArray &header) const
{
    if (!header.startsWith("Basic "))
        return nullptr;
    const QString text = QString::fromUtf8(QByteArray::fromBase64(header.mid(6)));
    for (const Key &key : m_keys) {
        if (text == QString::number(key.id) + QLatin1Char(':') + key.secret)
            return &key;
    }
    return nullptr;
}

// The e-mail doubles as the user identifier, and the creation time is the same for each user,
// which keeps replies repeatable. The password is left out.
JsonValue LoopbackServer::userInfoOf(const TestUser &user) const
{
    auto scopes = std::make_shared<JsonList>();
    for (const QString &scope : user.scopeNames)
        scopes->push_back(scope);
    return JsonValue(JsonMap::create({
        {QStringLiteral("id"), user.id},
        {QStringLiteral("userIdentifier"), user.email},
        {QStringLiteral("userName"), user.userName},
        {QStringLiteral("email"), user.email},
        {QStringLiteral("created"), QStringLiteral("2026-01-02T03:04:05.000Z")},
        {QStringLiteral("scopeNames"), JsonValue(scopes)},
        {QStringLiteral("blocked"), user.blocked},
    }));
}

// Ignores case, so "Ann@x" and "ann@x" are one account. The pointer leads into m_users and must
// not be kept across an append.
TestUser *LoopbackServer::userByEmail(const QString &email)
{
    for (TestUser &user : m_users) {
        if (user.email.compare(email, Qt::CaseInsensitive) == 0)
            return &user;
    }
    return nullptr;
}

void LoopbackServer::mail(SentMail::Kind kind, MailedCodes::Pending pending)
{
    // Stored as a copy: issue returns a reference into its list, which a slot that causes another
    // mail could move. The code is already live when the signal goes out, so a slot may use it at
    // once.
    const SentMail sent = m_codes.issue(kind, std::move(pending));
    Q_EMIT mailSent(sent);
}

HttpReply LoopbackServer::authenticate(const RecordedRequest &request)
{
    const TestUser *user = userByEmail(request.argument(u"email").toString());
    // An unknown e-mail and a wrong password get the same reply, and the password is compared with
    // case.
    if (!user || user->password != request.argument(u"password").toString()) {
        return jsonReply(JsonValue(JsonMap::create({
            {QStringLiteral("success"), false},
            {QStringLiteral("failReason"), qint64(0)},
        })));
    }
    // A blocked account gets its key too: its user info says it is blocked, and the client
    // is the one to end that session at once.
    const Key key{m_nextKeyId++, QUuid::createUuid().toString(QUuid::Id128), user->id};
    // Each sign-in adds a key and leaves the user's earlier ones live, so one account can have
    // several sessions for signOutDevice and signOutAllDevices to tell apart.
    m_keys.append(key);
    return jsonReply(JsonValue(JsonMap::create({
        {QStringLiteral("success"), true},
        {QStringLiteral("key"), key.secret},
        {QStringLiteral("keyId"), key.id},
        {QStringLiteral("userInfo"), userInfoOf(*user)},
    })));
}

// Serves the account methods that work by e-mail. No value means that the method is unknown here,
// which answerCall turns into 404; a refusal is a 200 reply with false, null or a success flag.
std::optional<HttpReply> LoopbackServer::answerEmail(const RecordedRequest &request)
{
    const QString &method = request.method;
    if (method == u"authenticate")
        return authenticate(request);
    const QString email = request.argument(u"email").toString();
    const QString password = request.argument(u"password").toString();
    const QString code = request.argument(u"verificationCode").toString();
    if (method == u"createAccountRequest") {
        const QString userName = request.argument(u"userName").toString();
        const bool blank = userName.trimmed().isEmpty() || email.trimmed().isEmpty() ||
                           password.trimmed().isEmpty();
        if (blank || userByEmail(email))
            return jsonReply(false);
        // No account exists yet: name and password wait with the code until createAccount, and the
        // account id of 0 stands for none.
        mail(SentMail::Kind::createAccount, {email, userName, password, 0});
        return jsonReply(true);
    }
    if (method == u"createAccount") {
        // Another request of the same e-mail may have been confirmed since.
        if (userByEmail(email))
            return jsonReply(JsonValue());
        const std::optional<MailedCodes::Pending> pending =
            m_codes.take(SentMail::Kind::createAccount, code, email);
        if (!pending)
            return jsonReply(JsonValue());
        // Takes one more than the highest id, and 1 for an empty list: ids 3 and 9 lead to 10.
        qint64 id = 1;
        for (const TestUser &known : std::as_const(m_users))
            id = std::max(id, known.id + 1);
        TestUser created;
        created.id = id;
        // Uses the address the code was issued for; the one in this request may differ in case.
        created.email = pending->recipient;
        created.password = pending->password;
        created.userName = pending->userName;
        m_users.append(created);
        return jsonReply(userInfoOf(created));
    }
    if (method == u"initiatePasswordReset") {
        const TestUser *user = userByEmail(email);
        if (!user)
            return jsonReply(false);
        // Keeps the account id with the code, because resetPassword passes no e-mail to take and
        // finds the account by that id.
        mail(SentMail::Kind::resetPassword, {user->email, {}, {}, user->id});
        return jsonReply(true);
    }
    if (method == u"resetPassword") {
        // A blank password is refused and leaves the code live for a second try.
        if (password.trimmed().isEmpty())
            return jsonReply(false);
        const std::optional<MailedCodes::Pending> pending =
            m_codes.take(SentMail::Kind::resetPassword, code);
        if (!pending)
            return jsonReply(false);
        for (TestUser &user : m_users) {
            if (user.id == pending->accountId)
                user.password = password;
        }
        return jsonReply(true);
    }
    return std::nullopt;
}

std::optional<HttpReply> LoopbackServer::answerAuth(const RecordedRequest &request)
{
    const QString &prefix = m_options.authModulePrefix;
    if (request.endpoint == prefix + u"email")
        return answerEmail(request);
    if (request.endpoint != prefix + u"status")
        return std::nullopt;
    const Key *key = keyOf(request);
    if (request.method == u"getUserInfo") {
        // Without a live key the answer is 200 with null, whereas the sign-out methods below reply
        // with 401.
        if (key) {
            for (const TestUser &user : std::as_const(m_users)) {
                if (user.id == key->userId)
                    return jsonReply(userInfoOf(user));
            }
        }
        return jsonReply(JsonValue());
    }
    if (request.method == u"signOutDevice" || request.method == u"signOutAllDevices") {
        if (!key)
            return emptyReply(401);
        const bool all = request.method == u"signOutAllDevices";
        // Both ids are copied first, since key points into the list that removeIf is about to
        // rearrange.
        const qint64 keyId = key->id;
        const qint64 userId = key->userId;
        // With keys 1 and 2 for user 5 and key 3 for user 6, signing out one device by key 1
        // leaves 2 and 3; signing out all devices leaves 3.
        m_keys.removeIf([&](const Key &k) { return all ? k.userId == userId : k.id == keyId; });
        return jsonReply(JsonValue());
    }
    return std::nullopt;
}

HttpReply LoopbackServer::answerFile(const RecordedRequest &request)
{
    const QString &path = request.http.path;
    const auto upload = m_uploadPaths.constFind(path);
    if (upload != m_uploadPaths.cend() && request.http.verb == "POST") {
        // The body is kept whatever status the prepared reply has. The offer stays open, so a
        // repeated upload replaces the earlier bytes.
        m_uploaded.insert(upload->name, request.http.body);
        return upload->reply;
    }
    // A download is found without its query: a client may add a cache buster.
    const auto download = m_downloads.constFind(path.section(QLatin1Char('?'), 0, 0));
    if (download != m_downloads.cend() && request.http.verb == "GET")
        return *download;
    return emptyReply(404);
}

HttpReply LoopbackServer::answerControl(const RecordedRequest &request)
{
    // Drops the ten characters of "/_control/".
    const QString command = request.http.path.mid(10);
    if (command == u"requests") {
        auto list = std::make_shared<JsonList>();
        for (const RecordedRequest &recorded : std::as_const(m_requests)) {
            auto headers = JsonMap::create();
            for (const auto &[name, value] : recorded.http.headers)
                headers->append(QString::fromLatin1(name), QString::fromUtf8(value));
            list->push_back(JsonValue(JsonMap::create({
                {QStringLiteral("path"), recorded.http.path},
                {QStringLiteral("endpoint"), recorded.endpoint},
                {QStringLiteral("method"), recorded.method},
                {QStringLiteral("headers"), JsonValue(headers)},
                {QStringLiteral("body"), QString::fromUtf8(recorded.http.body)},
            })));
        }
        return jsonReply(JsonValue(list));
    }
    if (command == u"mails") {
        auto list = std::make_shared<JsonList>();
        for (const SentMail &sent : m_codes.sent())
            list->push_back(sent.toJson());
        return jsonReply(JsonValue(list));
    }
    // May be null. The commands reset and drop work without a body, so the check for one comes
    // after them.
    const JsonMapPtr body = request.bodyMap();
    if (command == u"reset") {
        m_requests.clear();
        clearScripts();
        // Sent after the clearing, so a directly connected listener can set its scripts anew
        // before the reply goes out.
        Q_EMIT scriptsReset();
        return emptyReply(200);
    }
    if (command == u"drop") {
        m_sockets->dropAll();
        return emptyReply(200);
    }
    if (!body)
        return emptyReply(400);
    if (const auto own = m_controls.constFind(command); own != m_controls.cend())
        return (*own)(request);
    // The reply's text is given as a string and sent as it is, so a JSON answer has to be quoted
    // inside the command. The status is 200 unless given. With "once" the reply is queued, and
    // queued answers are asked for before the standing script.
    if (command == u"script") {
        HttpReply reply{static_cast<int>(body->value(u"status").toInt(200)),
                        body->value(u"body").toString().toUtf8()};
        reply.stall = body->value(u"stall").toBool();
        const QString endpoint = body->value(u"endpoint").toString();
        const QString method = body->value(u"method").toString();
        if (body->value(u"once").toBool())
            setAnswerSequence(endpoint, method, {reply});
        else
            setReply(endpoint, method, reply);
        return emptyReply(200);
    }
    if (command == u"users") {
        const TestUser user = TestUser::fromJson(*body);
        addUser(user);
        return emptyReply(200);
    }
    return emptyReply(404);
}

} // namespace zt
