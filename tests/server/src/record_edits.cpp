#include "test_server/record_edits.h"

#include "protocol/results/results.h"
#include "protocol/serialization/wire_encoding.h"

namespace zt {

namespace {

// The record a validate call sends: its one argument that is an object.
JsonMapPtr validatedRecord(const RecordedRequest &request)
{
    for (const QString &name : request.argumentNames()) {
        if (JsonMapPtr record = request.argument(name).toMap())
            return record;
    }
    return {};
}

bool isDutch(const QString &locale)
{
    return locale.startsWith(u"nl");
}

} // namespace

RecordEdits::RecordEdits(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

QString RecordEdits::emptyNameMessage(const QString &locale)
{
    return isDutch(locale) ? QStringLiteral("Naam is verplicht")
                           : QStringLiteral("Name is required");
}

QString RecordEdits::duplicateMessage(const QString &locale)
{
    return isDutch(locale) ? QStringLiteral("Deze naam bestaat al")
                           : QStringLiteral("This name exists already");
}

void RecordEdits::serve()
{
    for (const QString &className :
         {QStringLiteral("CorvaneUser"), QStringLiteral("CorvaneUserGroup"),
          QStringLiteral("CorvaneUserSetting"), QStringLiteral("CorvaneCustomer"),
          QStringLiteral("CorvaneFolder"), QStringLiteral("CorvaneFile")}) {
        m_server.setHandler(RecordFixtures::persisterOf(className), QStringLiteral("validate"),
                            [this](const RecordedRequest &r) { return answerValidate(r); });
    }
}

HttpReply RecordEdits::answerValidate(const RecordedRequest &request)
{
    const JsonMapPtr record = validatedRecord(request);
    if (!record)
        return HttpReply{400, {}, {}};
    if (!m_records.mayRead(request.http.header("authorization"),
                           record->value(u"customerId").toInt()))
        return HttpReply{403, {}, {}};
    const QString locale = request.argument(u"locale").toString();
    const QString name = record->value(u"name").toString();
    CorvaneValidationResult result;
    if (name.trimmed().isEmpty()) {
        CorvaneValidationError error;
        error.instancePath = QStringLiteral("/name");
        error.schemaPath = QStringLiteral("#/required");
        error.message = emptyNameMessage(locale);
        result.report.append(error);
    } else if (name == u"duplicate") {
        CorvaneValidationError error;
        error.instancePath = QString();
        error.message = duplicateMessage(locale);
        result.report.append(error);
    }
    HttpReply reply{200, writeJson(toWireValue(JsonValue(result.toJson())))};
    if (holdValidate)
        m_records.hold(reply);
    return reply;
}

} // namespace zt
