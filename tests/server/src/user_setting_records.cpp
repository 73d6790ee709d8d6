/*
 * Answers the user setting calls of the test server, with switches that make a chosen method fail
 * or hold its reply. serve() also starts the user record handlers and routes the methods of
 * kMethods to answer(). There findByName searches the stored settings itself, while the other
 * methods go to the record store.
 */
#include "test_server/user_setting_records.h"

#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

namespace zt {

namespace {

const QString kUserSetting = QStringLiteral("CorvaneUserSetting");

HttpReply json(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

// Customer, user and name together identify a setting, and the name must match in case too. The
// record is not checked, so it must not be null.
bool isSetting(const JsonMapPtr &record, qint64 customerId, qint64 userId, const QString &name)
{
    return record->value(u"customerId").toInt() == customerId &&
           record->value(u"userId").toInt() == userId && record->value(u"name").toString() == name;
}

} // namespace

UserSettingRecords::UserSettingRecords(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
    , m_people(server, records)
{}

void UserSettingRecords::serve()
{
    m_people.serve();
    const QString endpoint = RecordFixtures::persisterOf(kUserSetting);
    for (const QStringView method : kMethods) {
        m_server.setHandler(endpoint, method.toString(),
                            [this, method = method.toString()](const RecordedRequest &request) {
                                return answer(method, request);
                            });
    }
}

HttpReply UserSettingRecords::answer(const QString &method, const RecordedRequest &request)
{
    HttpReply reply;
    // Tested first, so a method that is set to fail never reaches the store.
    if (switches.fail.contains(method)) {
        reply = answers::serverException(
            CorvaneException(CorvaneExceptionEnum::unknown, QStringLiteral("failed on purpose")));
    } else if (method == u"findByName") {
        const qint64 customerId = request.argument(u"customerId").toInt();
        if (!m_records.mayRead(request.http.header("authorization"), customerId))
            return HttpReply{403, {}, {}};
        const JsonMapPtr found = find(customerId, request.argument(u"userId").toInt(),
                                      request.argument(u"name").toString());
        reply = json(found ? JsonValue(found) : JsonValue());
    } else {
        reply = m_records.answerUnary(kUserSetting, method, request);
    }
    // Works on the finished reply, so a failure on purpose can be held too; the 403 above returns
    // before this.
    if (switches.hold.contains(method))
        m_records.hold(reply);
    return reply;
}

JsonMapPtr UserSettingRecords::find(qint64 customerId, qint64 userId, const QString &name) const
{
    for (const JsonMapPtr &record : m_records.recordsOf(kUserSetting)) {
        if (isSetting(record, customerId, userId, name))
            return record;
    }
    return {};
}

// Goes through all records where find stops at the first, so a setting stored twice gives 2.
int UserSettingRecords::countOf(qint64 customerId, qint64 userId, const QString &name) const
{
    int count = 0;
    for (const JsonMapPtr &record : m_records.recordsOf(kUserSetting))
        count += isSetting(record, customerId, userId, name) ? 1 : 0;
    return count;
}

} // namespace zt
