#include "test_server/template_generators.h"

namespace zt {

namespace {

HttpReply generatorJson(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

} // namespace

TemplateGenerators::TemplateGenerators(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

void TemplateGenerators::serve()
{
    const QString rabbit = QStringLiteral("corvaneRabbitMq");
    m_server.setHandler(rabbit, QStringLiteral("enabled"), [this](const RecordedRequest &) {
        return generatorJson(switches.enabled);
    });
    m_server.setHandler(
        rabbit, QStringLiteral("getConsumerCount"),
        [this](const RecordedRequest &) { return generatorJson(switches.consumers); });
    for (const QString &endpoint :
         {QStringLiteral("corvanePenrova"), QStringLiteral("corvanePdflibBlocks")}) {
        m_server.setHandler(endpoint, QStringLiteral("update"),
                            [this, endpoint](const RecordedRequest &request) {
                                return answerUpdate(endpoint, request);
                            });
    }
    m_server.setControlHandler(QStringLiteral("generator"), [this](const RecordedRequest &request) {
        const JsonMapPtr body = request.bodyMap();
        if (!body)
            return HttpReply{400, QByteArrayLiteral("{\"enabled\", \"consumers\"} expected"),
                             QByteArrayLiteral("text/plain")};
        if (body->value(u"enabled").isBool())
            switches.enabled = body->value(u"enabled").toBool();
        if (body->value(u"consumers").isInt())
            switches.consumers = body->value(u"consumers").toInt();
        return generatorJson(true);
    });
}

HttpReply TemplateGenerators::answerUpdate(const QString &endpoint, const RecordedRequest &request)
{
    const JsonMapPtr file = request.argument(u"file").toMap();
    if (!file)
        return HttpReply{400, {}, {}};
    const qint64 id = file->value(u"id").toInt();
    const JsonMapPtr stored = m_records.record(QStringLiteral("CorvaneFile"), id);
    const QByteArray auth = request.http.header("authorization");
    if (!m_records.mayRead(auth, file->value(u"customerId").toInt()) ||
        (stored && !m_records.mayRead(auth, stored->value(u"customerId").toInt())))
        return HttpReply{403, {}, {}};
    if (stored) {
        const JsonMapPtr record = JsonMap::create();
        for (const auto &[key, value] : *file)
            record->append(key, value);
        m_records.write(QStringLiteral("CorvaneFile"), record);
    }
    m_updates.append({endpoint, id});
    return generatorJson(JsonValue());
}

} // namespace zt
