#include "test_server/admin_tools.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/serialization/wire_encoding.h"
#include "test_server/answer_sequence.h"
#include "test_server/side_channel.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace zt {

namespace {

const QString kAdmin = u"corvaneAdmin"_s;
const QString kFutureCalls = u"corvaneFutureCalls"_s;

HttpReply refused()
{
    return HttpReply{403, {}, {}};
}

HttpReply answer(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

struct Line
{
    bool foreign;
    QString message;
    bool ready;
};

// What an activation says, in order.
QList<Line> linesOf(const QString &what)
{
    return {
        {false, u"[PROCESS] Activating the %1 executables"_s.arg(what), false},
        {false,
         u"\nKWindowSystem: no display, running headless\nCompiled 12 %1 modules"_s.arg(what),
         false},
        {true, u"[PROCESS] An activation of another operator"_s, false},
        {false, u"[PROCESS] The %1 executables are active"_s.arg(what), true},
    };
}

} // namespace

AdminTools::AdminTools(LoopbackServer &server, RecordFixtures &records, BootstrapAnswers &bootstrap,
                       SideChannel &side)
    : m_server(server)
    , m_records(records)
    , m_bootstrap(bootstrap)
    , m_side(side)
{}

bool AdminTools::isRoot(const RecordedRequest &request) const
{
    const std::optional<qint64> customer =
        m_records.customerOfAccount(request.http.header("authorization"));
    return customer && m_records.rootCustomerId() > 0 && *customer == m_records.rootCustomerId();
}

void AdminTools::serve()
{
    m_server.setControlHandler(u"admin"_s,
                               [this](const RecordedRequest &request) { return control(request); });
    m_server.setHandler(kAdmin, u"getMaintenanceMode"_s, [this](const RecordedRequest &request) {
        return isRoot(request) ? answer(m_bootstrap.switches.maintenance) : refused();
    });
    m_server.setHandler(kAdmin, u"setMaintenanceMode"_s, [this](const RecordedRequest &request) {
        if (!isRoot(request))
            return refused();
        const JsonValue wanted = request.argument(u"maintenance");
        if (!wanted.isBool())
            return HttpReply{400, QByteArrayLiteral("maintenance is no flag"),
                             QByteArrayLiteral("text/plain")};
        m_bootstrap.switches.maintenance = wanted.toBool();
        auto data = std::make_shared<JsonMap>();
        data->set(u"maintenance"_s, wanted.toBool());
        m_side.pushOn(kAdmin, u"CorvaneMaintenanceMode"_s, data);
        return answer(JsonValue());
    });
    m_server.setHandler(kAdmin, u"activateScriptExecutables"_s,
                        [this](const RecordedRequest &request) {
                            return activate(request, u"CorvaneAdminActivateScriptsTalkback"_s);
                        });
    m_server.setHandler(kAdmin, u"activateServerExecutables"_s,
                        [this](const RecordedRequest &request) {
                            return activate(request, u"CorvaneAdminActivateServerTalkback"_s);
                        });
    m_server.setHandler(kAdmin, u"restart"_s, [this](const RecordedRequest &request) {
        if (!isRoot(request))
            return refused();
        ++m_restarts;
        HttpReply reply = answer(JsonValue());
        LoopbackServer *server = &m_server;
        // The answer first, then every web socket goes, as when the server process restarts.
        reply.hold = [server](std::function<void()> send) {
            send();
            QTimer::singleShot(0, server, [server] { server->sockets().dropAll(); });
        };
        return reply;
    });
    m_server.setHandler(kFutureCalls, u"list"_s, [this](const RecordedRequest &request) {
        if (!isRoot(request))
            return refused();
        const qint64 limit = request.argument(u"limit").toInt();
        auto calls = std::make_shared<JsonList>();
        const JsonValue state = m_records.serverState().value(u"futureCalls"_s);
        QList<JsonValue> listed;
        if (const JsonList *fixed = state.listIf())
            listed.append(QList<JsonValue>(fixed->begin(), fixed->end()));
        if (moreFutureCalls)
            listed.append(moreFutureCalls());
        for (const JsonValue &call : listed) {
            if (qint64(calls->size()) >= limit)
                break;
            calls->push_back(call);
        }
        return answer(JsonValue(calls));
    });
}

HttpReply AdminTools::activate(const RecordedRequest &request, const QString &className)
{
    if (!isRoot(request))
        return refused();
    if (switches.fail)
        return answers::serverException(
            CorvaneException(CorvaneExceptionEnum::unknown, u"The activation failed"_s));
    const QString address = request.argument(u"talkbackAddress").toString();
    if (switches.silent)
        return answer(JsonValue());
    const QString what = className.contains(u"Scripts"_s) ? u"script"_s : u"server and client"_s;
    int step = 0;
    for (const Line &line : linesOf(what)) {
        auto data = std::make_shared<JsonMap>();
        data->set(u"talkbackAddress"_s, line.foreign ? foreignAddress() : address);
        data->set(u"message"_s, line.message);
        data->set(u"ready"_s, line.ready);
        ++step;
        QTimer::singleShot(talkbackGap * step, &m_context,
                           [this, className, data] { m_side.pushOn(kAdmin, className, data); });
    }
    return answer(JsonValue());
}

HttpReply AdminTools::control(const RecordedRequest &request)
{
    const JsonMapPtr body = request.bodyMap();
    if (!body)
        return HttpReply{400, QByteArrayLiteral("The body is no JSON object"),
                         QByteArrayLiteral("text/plain")};
    if (const JsonValue silent = body->value(u"silent"_s); silent.isBool())
        switches.silent = silent.toBool();
    if (const JsonValue fail = body->value(u"fail"_s); fail.isBool())
        switches.fail = fail.toBool();
    auto state = std::make_shared<JsonMap>();
    state->set(u"silent"_s, switches.silent);
    state->set(u"fail"_s, switches.fail);
    return answer(JsonValue(state));
}

} // namespace zt
