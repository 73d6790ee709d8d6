/*
 * Plays an order processor that accepts an order and then reports progress over the side channel.
 * serve() registers a control call for the test and two processor calls, one listing imposition
 * templates and one starting an order. control() sets the shared switches, which process() reads
 * on its next call to choose between an exception, a bare status and a full run. A full run
 * replies at once and leaves its progress lines to timers, so they arrive after process() has
 * returned.
 */
#include "test_server/simple_order_processing.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/serialization/wire_encoding.h"
#include "test_server/answer_sequence.h"
#include "test_server/side_channel.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace zt {

namespace simple_order_processing {

const QString kProcessor = u"corvaneSimpleOrderProcessor"_s;
const QString kProgress = u"CorvaneGenericProgressTalkback"_s;

// One progress message before it is turned into JSON. An empty message, an absent percent and a
// false ready are left out of the data, so a client sees a missing key and not a default value.
struct ProgressLine
{
    bool foreign = false;
    QString message{};
    std::optional<int> percent{};
    bool ready = false;
};

QList<ProgressLine> linesOf(bool silent)
{
    // The fixed lines cover the shapes a client must cope with: a line for another address,
    // message with percent, percent alone and message alone.
    QList<ProgressLine> lines{
        {.foreign = true, .message = u"Another order's spreadsheet"_s, .percent = 50},
        {.message = u"Spreadsheet lezen"_s, .percent = 10},
        {.percent = 15},
        {.message = u"Creating output files"_s},
    };
    // Percent runs 25, 50, 75, 100, so dividing by 25 gives the file numbers 1 to 4.
    for (int percent = 25; percent <= 100; percent += 25)
        lines.append({.message = u"Output file %1 of 4"_s.arg(percent / 25), .percent = percent});
    // A silent run sends the same eight lines but never the ninth, which reports that the order is
    // ready.
    if (!silent)
        lines.append({.ready = true});
    return lines;
}

HttpReply answerJson(const JsonValue &value)
{
    return HttpReply{200, writeJson(value), QByteArrayLiteral("application/json")};
}

} // namespace simple_order_processing

using namespace simple_order_processing;

SimpleOrderProcessing::SimpleOrderProcessing(LoopbackServer &server, RecordFixtures &records,
                                             SideChannel &side)
    : m_server(server)
    , m_records(records)
    , m_side(side)
{}

void SimpleOrderProcessing::serve()
{
    m_server.setControlHandler(u"simpleOrderProcessing"_s,
                               [this](const RecordedRequest &request) { return control(request); });
    m_server.setHandler(
        kProcessor, u"getImpositionTemplates"_s, [this](const RecordedRequest &request) {
            const qint64 customerId = request.argument(u"customerId").toInt();
            if (!m_records.mayRead(request.http.header("authorization"), customerId))
                return HttpReply{403, {}, {}};
            JsonMapPtr templates = JsonMap::create();
            const JsonValue all = m_records.serverState().value(u"impositionTemplates");
            if (const JsonMap *byCustomer = all.mapIf()) {
                // Each template is a list of exactly two elements, name and value, under the
                // customer's id as a string key. Entries of another shape are skipped, and a
                // customer without a list gets an empty map.
                if (const JsonList *own = byCustomer->value(QString::number(customerId)).listIf())
                    for (const JsonValue &pair : *own)
                        if (const JsonList *entry = pair.listIf(); entry && entry->size() == 2)
                            templates->append(entry->at(0).toString(), entry->at(1));
            }
            return answerJson(JsonValue(templates));
        });
    m_server.setHandler(kProcessor, u"doProcess"_s,
                        [this](const RecordedRequest &request) { return process(request); });
}

HttpReply SimpleOrderProcessing::process(const RecordedRequest &request)
{
    const JsonValue given = request.argument(u"parameters");
    const JsonMap *parameters = given.mapIf();
    const qint64 customerId = parameters ? parameters->value(u"customerId").toInt() : 0;
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    if (switches.fail)
        return answers::serverException(
            CorvaneException(CorvaneExceptionEnum::unknown, u"The processor is down"_s));
    JsonMapPtr result = JsonMap::create();
    result->append(u"status"_s, JsonValue(qint64(switches.status.value_or(0))));
    // A status other than 0 ends the call here: the client gets the status and no progress lines
    // follow.
    if (switches.status.value_or(0) != 0)
        return answerJson(JsonValue(result));
    const QString address = parameters->value(u"talkbackAddress").toString();
    int step = 0;
    for (const ProgressLine &line : linesOf(switches.silent)) {
        auto data = std::make_shared<JsonMap>();
        // The foreign line carries another address, so a client that does not compare addresses
        // would show 50 percent too early.
        data->set(u"talkbackAddress"_s, line.foreign ? foreignAddress() : address);
        if (!line.message.isEmpty())
            data->set(u"message"_s, line.message);
        if (line.percent)
            data->set(u"percent"_s, qint64(*line.percent));
        if (line.ready)
            data->set(u"ready"_s, true);
        ++step;
        // Step starts at 1, so the lines fire at one gap, two gaps and so on, in list order. With
        // m_context as the timer's context, lines still pending are dropped once it is destroyed.
        QTimer::singleShot(talkbackGap * step, &m_context,
                           [this, data] { m_side.pushOn(kProcessor, kProgress, data); });
    }
    return answerJson(JsonValue(result));
}

HttpReply SimpleOrderProcessing::control(const RecordedRequest &request)
{
    const JsonMapPtr body = request.bodyMap();
    if (!body)
        return HttpReply{400, QByteArrayLiteral("The body is no JSON object"),
                         QByteArrayLiteral("text/plain")};
    // A switch changes only if its key is present with the right type; otherwise it keeps the
    // value of an earlier call.
    if (const JsonValue status = body->value(u"status"_s); status.isInt())
        switches.status = int(status.toInt());
    if (const JsonValue fail = body->value(u"fail"_s); fail.isBool())
        switches.fail = fail.toBool();
    if (const JsonValue silent = body->value(u"silent"_s); silent.isBool())
        switches.silent = silent.toBool();
    return answerJson(
        JsonValue(JsonMap::create({{u"fail"_s, switches.fail}, {u"silent"_s, switches.silent}})));
}

} // namespace zt
