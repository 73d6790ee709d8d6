#include "test_server/bootstrap_answers.h"

#include "test_server/admin_records.h"

#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

#include <QDebug>
#include <QRandomGenerator>

#include <algorithm>

namespace zt {

namespace {

const QString kCustomerClass = QStringLiteral("CorvaneCustomer");
const QString kUserClass = QStringLiteral("CorvaneUser");
const QString kPublicApi = QStringLiteral("corvanePublicApi");

HttpReply jsonAnswer(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

HttpReply refusedAccess()
{
    return HttpReply{403, {}, {}};
}

HttpReply refusal(const QString &why)
{
    return answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, why));
}

// The record a write sends: its one argument that is an object, copied.
JsonMapPtr recordCopyOf(const RecordedRequest &request)
{
    for (const QString &name : request.argumentNames()) {
        if (const JsonMapPtr given = request.argument(name).toMap()) {
            JsonMapPtr copy = JsonMap::create();
            for (const auto &[key, value] : *given)
                copy->append(key, value);
            return copy;
        }
    }
    return {};
}

// Random characters with one of each class (lower, upper, digit, symbol) as far as the length
// allows, so that ten or more rate at least strong.
QString generatedPassword(qsizetype length)
{
    static const QString classes[] = {
        QStringLiteral("abcdefghijkmnopqrstuvwxyz"),
        QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ"),
        QStringLiteral("23456789"),
        QStringLiteral("!@#$%&*?-_="),
    };
    const QString all = classes[0] + classes[1] + classes[2] + classes[3];
    QRandomGenerator *random = QRandomGenerator::system();
    const auto pick = [random](const QString &from) {
        return from.at(random->bounded(static_cast<int>(from.size())));
    };
    QString password;
    for (const QString &chars : classes) {
        if (password.size() < length)
            password.append(pick(chars));
    }
    while (password.size() < length)
        password.append(pick(all));
    for (qsizetype i = password.size() - 1; i > 0; --i)
        std::swap(password[i], password[random->bounded(static_cast<int>(i + 1))]);
    return password;
}

} // namespace

BootstrapAnswers::BootstrapAnswers(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

void BootstrapAnswers::clear()
{
    switches = {};
    m_developmentData.clear();
}

void BootstrapAnswers::serve()
{
    m_records.serveClass(kCustomerClass);
    m_records.serveClass(kUserClass);
    const QString customers = RecordFixtures::persisterOf(kCustomerClass);
    const QString users = RecordFixtures::persisterOf(kUserClass);

    m_server.setHandler(kPublicApi, QStringLiteral("isEmpty"), [this](const RecordedRequest &) {
        return jsonAnswer(m_records.recordsOf(kCustomerClass).isEmpty());
    });
    m_server.setHandler(
        kPublicApi, QStringLiteral("getMaintenanceMode"),
        [this](const RecordedRequest &) { return jsonAnswer(switches.maintenance); });
    m_server.setHandler(
        kPublicApi, QStringLiteral("generatePassword"), [](const RecordedRequest &request) {
            const qint64 length = request.argument(u"length").toInt();
            if (length < 1 || length > 256)
                return refusal(QStringLiteral("A password is 1 to 256 characters long"));
            return jsonAnswer(generatedPassword(length));
        });
    m_server.setHandler(QStringLiteral("corvaneApplication"), QStringLiteral("runMode"),
                        [this](const RecordedRequest &) { return runMode(); });
    m_server.setHandler(QStringLiteral("corvaneBatchProcessor"), QStringLiteral("workflowNames"),
                        [this](const RecordedRequest &) { return workflowNames(); });
    m_server.setHandler(QStringLiteral("corvaneStockItemHistoryPersister"), QStringLiteral("find"),
                        [this](const RecordedRequest &request) { return stockFigure(request); });
    m_server.setHandler(customers, QStringLiteral("insert"),
                        [this](const RecordedRequest &request) { return insertCustomer(request); });
    m_server.setHandler(
        customers, QStringLiteral("findById"),
        [this](const RecordedRequest &request) { return findCustomerById(request); });
    m_server.sockets().setStreamHandler(
        customers, QStringLiteral("find"),
        [this](const JsonMapPtr &, const QString &auth) { return findCustomers(auth); });
    m_server.setHandler(
        customers, QStringLiteral("createDevelopmentData"), [this](const RecordedRequest &request) {
            const qint64 customerId = request.argument(u"customerId").toInt();
            if (!m_records.mayRead(request.http.header("authorization"), customerId))
                return refusedAccess();
            qInfo("zt-test-server: development data asked for customer %lld",
                  static_cast<long long>(customerId));
            m_developmentData.append(customerId);
            return jsonAnswer(JsonValue());
        });
    m_server.setHandler(users, QStringLiteral("insert"),
                        [this](const RecordedRequest &request) { return insertUser(request); });
    m_server.setHandler(users, QStringLiteral("findByAuthId"),
                        [this](const RecordedRequest &request) { return findByAuthId(request); });
    m_server.setHandler(
        users, QStringLiteral("findUserInfoByAuthId"),
        [this](const RecordedRequest &request) { return findUserInfoByAuthId(request); });
    for (const QString &command : {QStringLiteral("runMode"), QStringLiteral("maintenance")}) {
        m_server.setControlHandler(command, [this, command](const RecordedRequest &request) {
            return control(command, request);
        });
    }
}

HttpReply BootstrapAnswers::control(const QString &command, const RecordedRequest &request)
{
    const JsonMapPtr body = request.bodyMap();
    const bool given = body && body->contains(command);
    const JsonValue value = given ? body->value(command) : JsonValue();
    // A run mode of null makes the call fail; a missing one is no command.
    if (command == u"runMode" && given && (value.isString() || value.isNull())) {
        switches.failRunMode = value.isNull();
        if (value.isString())
            switches.runMode = value.toString();
    } else if (command == u"maintenance" && value.isBool()) {
        switches.maintenance = value.toBool();
    } else {
        return HttpReply{400, {}, {}};
    }
    return HttpReply{200, {}, {}};
}

HttpReply BootstrapAnswers::runMode() const
{
    if (switches.failRunMode)
        return refusal(QStringLiteral("The run mode is not available"));
    return jsonAnswer(
        switches.runMode.value_or(m_records.runMode().value_or(QStringLiteral("development"))));
}

HttpReply BootstrapAnswers::workflowNames() const
{
    if (switches.failWorkflowNames)
        return refusal(QStringLiteral("The workflows are not available"));
    JsonValue names = JsonValue::newList();
    if (const JsonList *given = m_records.serverState().value(u"workflowNames").listIf()) {
        for (const JsonValue &name : *given) {
            if (name.isString())
                names.toList()->push_back(name);
        }
    }
    return jsonAnswer(names);
}

HttpReply BootstrapAnswers::stockFigure(const RecordedRequest &request) const
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return refusedAccess();
    if (switches.failStockFigures)
        return refusal(QStringLiteral("The stock is not available"));
    const QString fileId = QString::number(request.argument(u"fileId").toInt());
    const QString name = request.argument(u"name").toString();
    const JsonMapPtr perFile = m_records.serverState().value(u"stockFigures").toMap();
    const JsonMapPtr perName = perFile ? perFile->value(fileId).toMap() : JsonMapPtr();
    const JsonMapPtr given = perName ? perName->value(name).toMap() : JsonMapPtr();
    // A field the server keeps no figure of answers 0 under its own name.
    JsonMapPtr answer = JsonMap::create();
    JsonMapPtr label = JsonMap::create();
    label->set(QStringLiteral("en_US"), JsonValue(name));
    label->set(QStringLiteral("nl_NL"), JsonValue(name));
    answer->set(QStringLiteral("label"), given && given->value(u"label").isMap()
                                             ? given->value(u"label")
                                             : JsonValue(label));
    answer->set(QStringLiteral("value"), JsonValue(given ? given->value(u"value").toInt() : 0));
    return jsonAnswer(JsonValue(answer));
}

JsonMapPtr BootstrapAnswers::userOfAccount(qint64 accountId) const
{
    for (const JsonMapPtr &user : m_records.recordsOf(kUserClass)) {
        const JsonValue account = user->value(u"userInfo");
        if (account.isInt() && account.toInt() == accountId)
            return user;
    }
    return {};
}

bool BootstrapAnswers::sharesDomain(qint64 accountId, const JsonMapPtr &customer) const
{
    const std::optional<TestUser> account = m_server.user(accountId);
    const QString domain = customer ? customer->value(u"emailDomain").toString() : QString();
    if (!account || domain.isEmpty())
        return false;
    const qsizetype at = account->email.indexOf(QLatin1Char('@'));
    return at >= 0 && account->email.mid(at).toLower() == QLatin1Char('@') + domain.toLower();
}

// An account without a customer yet (its first sign-in) may read the customers of its e-mail
// domain, so that it can tell which one it belongs to; otherwise the records' access rule.
bool BootstrapAnswers::mayRead(const QByteArray &authorization, const JsonMapPtr &customer) const
{
    if (m_records.mayRead(authorization, customer->value(u"customerId").toInt()))
        return true;
    const std::optional<qint64> account = m_server.accountOf(authorization);
    return account && !m_records.customerOfAccount(authorization) &&
           sharesDomain(*account, customer);
}

StreamScript BootstrapAnswers::findCustomers(const QString &auth) const
{
    StreamScript script;
    const QByteArray authorization = auth.toLatin1();
    if (!m_server.accountOf(authorization)) {
        script.result = QStringLiteral("authorizationDeclined");
        return script;
    }
    for (const JsonMapPtr &customer : m_records.recordsOf(kCustomerClass)) {
        if (!mayRead(authorization, customer))
            continue;
        const int errorAfter = m_records.switches.streamErrorAfter;
        if (errorAfter >= 0 && script.items.size() >= errorAfter) {
            script.end = StreamScript::End::Error;
            break;
        }
        script.items.append(m_records.wrapped(kCustomerClass, customer));
    }
    return script;
}

HttpReply BootstrapAnswers::findCustomerById(const RecordedRequest &request) const
{
    const JsonMapPtr found = m_records.record(kCustomerClass, request.argument(u"id").toInt());
    if (found && !mayRead(request.http.header("authorization"), found))
        return refusedAccess();
    return jsonAnswer(found ? JsonValue(found) : JsonValue());
}

HttpReply BootstrapAnswers::insertCustomer(const RecordedRequest &request)
{
    if (!m_server.accountOf(request.http.header("authorization")))
        return refusedAccess();
    const JsonMapPtr customer = recordCopyOf(request);
    if (!customer)
        return HttpReply{400, {}, {}};
    // Once customers exist, only the service provider's own staff add one.
    const bool first = m_records.recordsOf(kCustomerClass).isEmpty();
    if (!first && !AdminRecords::isRootAccount(m_records, request.http.header("authorization")))
        return refusal(QStringLiteral("Customers exist already; a new one is made by an "
                                      "administrator"));
    // A customer is its own customer: the access rule reads "customerId".
    const qint64 id = m_records.reserveId();
    customer->set(QStringLiteral("id"), id);
    customer->set(QStringLiteral("customerId"), id);
    customer->set(QStringLiteral("version"), JsonValue());
    m_records.write(kCustomerClass, customer);
    if (first) // the first customer of an empty server is the maker's
        m_records.setRootCustomerId(id);
    return jsonAnswer(id);
}

HttpReply BootstrapAnswers::insertUser(const RecordedRequest &request)
{
    const QByteArray authorization = request.http.header("authorization");
    const std::optional<qint64> account = m_server.accountOf(authorization);
    if (!account)
        return refusedAccess();
    const JsonMapPtr user = recordCopyOf(request);
    if (!user)
        return HttpReply{400, {}, {}};
    const JsonValue owner = user->value(u"userInfo");
    // A user record without an account (none, or 0 as a copy has it) is a user that someone
    // of the customer adds.
    if (owner.isNull() || (owner.isInt() && owner.toInt() == 0)) {
        if (!m_records.mayRead(authorization, user->value(u"customerId").toInt()))
            return refusedAccess();
        return m_records.answerUnary(kUserClass, QStringLiteral("insert"), request);
    }
    if (!owner.isInt() || owner.toInt() != *account)
        return refusal(QStringLiteral("A user record is made only for the caller's own account"));
    if (userOfAccount(*account))
        return refusal(QStringLiteral("The account has a user record already"));
    const qint64 customerId = user->value(u"customerId").toInt();
    const JsonMapPtr customer = m_records.record(kCustomerClass, customerId);
    if (customerId != 0 && !m_records.mayRead(authorization, customerId) &&
        !sharesDomain(*account, customer))
        return refusal(QStringLiteral("The account does not belong to that customer"));
    user->set(QStringLiteral("id"), JsonValue());
    user->set(QStringLiteral("version"), JsonValue());
    const qint64 id = m_records.write(kUserClass, user);
    if (!m_records.customerOfAccount(authorization))
        m_records.setAccountCustomer(*account, customerId);
    return jsonAnswer(id);
}

std::optional<HttpReply> BootstrapAnswers::refusalOfAccount(const RecordedRequest &request) const
{
    const QByteArray authorization = request.http.header("authorization");
    const std::optional<qint64> account = m_server.accountOf(authorization);
    const qint64 authId = request.argument(u"authId").toInt();
    if (!account)
        return refusedAccess();
    if (authId != *account) {
        const std::optional<qint64> own = m_records.customerOfAccount(authorization);
        const JsonMapPtr user = userOfAccount(authId);
        if (!own || !user || !m_records.mayRead(authorization, user->value(u"customerId").toInt()))
            return refusedAccess();
    }
    return std::nullopt;
}

HttpReply BootstrapAnswers::findByAuthId(const RecordedRequest &request) const
{
    if (std::optional<HttpReply> refusal = refusalOfAccount(request))
        return *refusal;
    const JsonMapPtr user = userOfAccount(request.argument(u"authId").toInt());
    return jsonAnswer(user ? JsonValue(user) : JsonValue());
}

HttpReply BootstrapAnswers::findUserInfoByAuthId(const RecordedRequest &request) const
{
    if (std::optional<HttpReply> refusal = refusalOfAccount(request))
        return *refusal;
    const std::optional<TestUser> account = m_server.user(request.argument(u"authId").toInt());
    return jsonAnswer(account ? m_server.userInfoOf(*account) : JsonValue());
}

} // namespace zt
