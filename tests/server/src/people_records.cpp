/*
 * Answers queries about users, groups, settings, customers and shop carts from the record
 * fixtures. The serve method registers the handlers, on the socket side for streams and on the
 * HTTP side for single replies. At request time a handler picks the matching records, checks what
 * the caller's authorization may read and wraps the rest into a script or a reply. Switches in the
 * fixtures can hold an answer back or end a stream with an error. The handlers keep a pointer to
 * this object, so it has to live as long as they can be called.
 */
#include "test_server/people_records.h"

namespace zt {

namespace {

const QString kUser = QStringLiteral("CorvaneUser");
const QString kUserGroup = QStringLiteral("CorvaneUserGroup");
const QString kUserSetting = QStringLiteral("CorvaneUserSetting");
const QString kCustomer = QStringLiteral("CorvaneCustomer");
const QString kShopCart = QStringLiteral("CorvaneShopCart");

qint64 intOf(const JsonMapPtr &map, QStringView key)
{
    // A null map counts as 0, so callers need no check of their own.
    return map ? map->value(key).toInt() : 0;
}

// Whether one of the user's store-link fields names the file: the single link as its integer,
// the list as the JSON text (or list) of integers.
bool linksStore(const JsonMapPtr &user, qint64 fileId)
{
    const JsonList *metadata = user ? user->value(u"metadata").listIf() : nullptr;
    if (!metadata)
        return false;
    for (const JsonValue &entry : *metadata) {
        const JsonMap *field = entry.mapIf();
        if (!field)
            continue;
        const QString key = field->value(u"key").toString();
        JsonValue value = field->value(u"value");
        if (key == u"userShopDnaLink") {
            // The link may be stored as text or as a number: "42" and 42 both match file 42.
            const qint64 linked = value.isString() ? value.toString().toLongLong() : value.toInt();
            if (linked == fileId)
                return true;
        } else if (key == u"userShopDnaLinks") {
            if (value.isString()) {
                try {
                    // Replaces the local value with the parsed one, so text and real lists share
                    // the loop below.
                    value = parseJson(value.toString());
                } catch (const JsonError &) {
                    // Unreadable text rules out this entry only; a later one may still name the
                    // file.
                    continue;
                }
            }
            if (const JsonList *ids = value.listIf()) {
                for (const JsonValue &id : *ids) {
                    if (id.toInt() == fileId)
                        return true;
                }
            }
        }
    }
    return false;
}

} // namespace

PeopleRecords::PeopleRecords(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

// Builds the stream for a list of records in their given order. When a customer is named and the
// caller may not read it, the whole stream is declined; otherwise records the caller may not read
// are left out silently. A negative limit means no limit.
StreamScript PeopleRecords::streamOf(const QString &className, const QList<JsonMapPtr> &records,
                                     std::optional<qint64> customerId, const QString &auth,
                                     int limit) const
{
    StreamScript script;
    if (customerId && !m_records.mayRead(auth.toLatin1(), *customerId)) {
        script.result = QStringLiteral("authorizationDeclined");
        return script;
    }
    for (const JsonMapPtr &record : records) {
        if (!m_records.mayRead(auth.toLatin1(), intOf(record, u"customerId")))
            continue;
        // Checked before the error switch, so with both at 2 the stream ends normally after two
        // items.
        if (limit >= 0 && script.items.size() >= limit)
            break;
        // The error needs one more readable record to show up: with a value of 3 and exactly three
        // readable records the stream ends normally.
        const int errorAfter = m_records.switches.streamErrorAfter;
        if (errorAfter >= 0 && script.items.size() >= errorAfter) {
            script.end = StreamScript::End::Error;
            break;
        }
        script.items.append(m_records.wrapped(className, record));
    }
    m_records.holdIfAsked(script);
    return script;
}

void PeopleRecords::serve()
{
    for (const QString &className : {kUser, kUserGroup, kUserSetting, kCustomer, kShopCart})
        m_records.serveClass(className);

    // Records of one customer whose field equals the value (none: any).
    const auto select = [this](const QString &className, qint64 customerId,
                               std::optional<std::pair<QStringView, qint64>> field = {}) {
        // Collected anew on each call, so a handler sees the records as they are when the request
        // comes in.
        QList<JsonMapPtr> found;
        for (const JsonMapPtr &record : m_records.recordsOf(className)) {
            if (intOf(record, u"customerId") != customerId)
                continue;
            if (field && intOf(record, field->first) != field->second)
                continue;
            found.append(record);
        }
        return found;
    };
    SocketServer &sockets = m_server.sockets();
    // The handlers copy select, because the local variable is gone once serve returns.
    sockets.setStreamHandler(RecordFixtures::persisterOf(kUser), QStringLiteral("findByCustomerId"),
                             [=, this](const JsonMapPtr &args, const QString &auth) {
                                 const qint64 customerId = intOf(args, u"customerId");
                                 // Counts the request before any check, so declined ones are
                                 // included.
                                 ++m_usersFetches;
                                 StreamScript script =
                                     streamOf(kUser, select(kUser, customerId), customerId, auth);
                                 // A hold for this one query, on top of the general one that
                                 // streamOf applies.
                                 if (holdUsers)
                                     m_records.hold(script);
                                 return script;
                             });
    sockets.setStreamHandler(RecordFixtures::persisterOf(kUserGroup), QStringLiteral("find"),
                             [=, this](const JsonMapPtr &args, const QString &auth) {
                                 const qint64 customerId = intOf(args, u"customerId");
                                 return streamOf(kUserGroup, select(kUserGroup, customerId),
                                                 customerId, auth);
                             });
    // The only stream here with a limit; carts of the user beyond kShopCartLimit are left out.
    sockets.setStreamHandler(
        RecordFixtures::persisterOf(kShopCart), QStringLiteral("findByCustomerAndUserId"),
        [=, this](const JsonMapPtr &args, const QString &auth) {
            const qint64 customerId = intOf(args, u"customerId");
            const qint64 userId = intOf(args, u"userId");
            return streamOf(kShopCart, select(kShopCart, customerId, {{u"userId", userId}}),
                            customerId, auth, kShopCartLimit);
        });
    // Sends bare user ids marked as "int" instead of wrapped records. It therefore does its own
    // authorization check and does not go through streamOf, so the error switch has no effect
    // here.
    sockets.setStreamHandler(
        QStringLiteral("corvaneDnaUtilities"), QStringLiteral("findUserIdsLinkedToDnaRecord"),
        [=, this](const JsonMapPtr &args, const QString &auth) {
            const qint64 customerId = intOf(args, u"customerId");
            const qint64 fileId = intOf(args, u"dnaFileId");
            StreamScript script;
            if (!m_records.mayRead(auth.toLatin1(), customerId)) {
                script.result = QStringLiteral("authorizationDeclined");
                return script;
            }
            for (const JsonMapPtr &user : select(kUser, customerId)) {
                if (linksStore(user, fileId))
                    script.items.append(
                        JsonMap::create({{QStringLiteral("className"), QStringLiteral("int")},
                                         {QStringLiteral("data"), JsonValue(intOf(user, u"id"))}}));
            }
            m_records.holdIfAsked(script);
            return script;
        });
    // Names no customer, so it is not declined as a whole: a caller who may read none of the
    // records gets an empty stream.
    sockets.setStreamHandler(RecordFixtures::persisterOf(kCustomer), QStringLiteral("find"),
                             [this](const JsonMapPtr &, const QString &auth) {
                                 return streamOf(kCustomer, m_records.recordsOf(kCustomer),
                                                 std::nullopt, auth);
                             });

    // A handler set later for the same endpoint and method replaces the earlier one, so the two
    // below count even where serveClass has set its own. They answer over plain HTTP and refuse
    // with 403 where the streams say "authorizationDeclined".
    m_server.setHandler(
        RecordFixtures::persisterOf(kUserSetting), QStringLiteral("findByUserId"),
        [=, this](const RecordedRequest &request) {
            const qint64 customerId = request.argument(u"customerId").toInt();
            if (!m_records.mayRead(request.http.header("authorization"), customerId))
                return HttpReply{403, {}, {}};
            auto list = std::make_shared<JsonList>();
            for (const JsonMapPtr &record : select(
                     kUserSetting, customerId, {{u"userId", request.argument(u"userId").toInt()}}))
                list->push_back(JsonValue(record));
            return HttpReply{200, writeJson(JsonValue(list))};
        });
    m_server.setHandler(RecordFixtures::persisterOf(kCustomer), QStringLiteral("findById"),
                        [this](const RecordedRequest &request) {
                            // An unknown id is answered with 200 and null, and the authorization
                            // is checked only for a record that exists, since its customer id
                            // comes from the record itself.
                            const JsonMapPtr found =
                                m_records.record(kCustomer, request.argument(u"id").toInt());
                            if (found && !m_records.mayRead(request.http.header("authorization"),
                                                            intOf(found, u"customerId")))
                                return HttpReply{403, {}, {}};
                            HttpReply reply{200, writeJson(found ? JsonValue(found) : JsonValue())};
                            // Holds the finished reply, null answers included; the 403 above has
                            // already returned and is not held.
                            if (m_records.switches.holdFindById)
                                m_records.hold(reply);
                            return reply;
                        });
}

} // namespace zt
