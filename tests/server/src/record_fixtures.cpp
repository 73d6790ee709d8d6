/*
 * Keeps records per class in memory and answers the entity calls of a loopback server from them.
 * serveClass routes single calls to answerUnary and streamed finds to answerStream, and both first
 * map the caller's account to a customer. Stored records change through write and remove, which
 * keep the tables and their caches in step and push notifications, or through removeQuietly, which
 * pushes nothing. The switches provoke refusals, stream errors, lost pushes and delayed replies;
 * delayed ones wait in m_held until releaseHeld. An account needs a customer, from
 * setAccountCustomer or loadFile, before it may read anything.
 */
#include "test_server/record_fixtures.h"

#include "protocol/endpoints/endpoint_table.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

#include <QFile>

namespace zt {

namespace {

HttpReply json(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

HttpReply forbidden()
{
    return HttpReply{403, {}, {}};
}

// A parent that is null, missing or not an integer counts as none. parentArgument follows the same
// rule, so the two results can be compared directly in idsOf.
std::optional<qint64> parentOf(const JsonMap &record)
{
    const JsonValue parent = record.value(u"parentId");
    if (!parent.isInt())
        return std::nullopt;
    return parent.toInt();
}

// A parent id argument; null or left out asks for the records without a parent.
std::optional<qint64> parentArgument(const JsonValue &value)
{
    return value.isInt() ? std::optional<qint64>(value.toInt()) : std::nullopt;
}

// Where the pushes of a class go: its persister's stream, or the general entity notifier's
// for a persister that has none.
QString notifyingEndpointOf(const QString &persister)
{
    if (endpointMethod(persister.toStdString(), "notifications"))
        return persister;
    return QStringLiteral("corvaneEntityNotifier");
}

// The record a write sends: its one argument that is an object.
JsonMapPtr recordArgument(const RecordedRequest &request)
{
    for (const QString &name : request.argumentNames()) {
        if (JsonMapPtr record = request.argument(name).toMap())
            return record;
    }
    return {};
}

// No value becomes an explicit null, so a push carries its "parentId" key even for a record
// without a parent.
JsonValue optionalInt(std::optional<qint64> value)
{
    return value ? JsonValue(*value) : JsonValue();
}

} // namespace

RecordFixtures::RecordFixtures(LoopbackServer &server, QObject *parent)
    : QObject(parent)
    , m_server(server)
{}

// Only the first letter changes: "CorvaneUserGroup" becomes "corvaneUserGroupPersister". The
// endpoint names that RecordEdits compares with have this form.
QString RecordFixtures::persisterOf(const QString &className)
{
    if (className.isEmpty())
        return {};
    return className.left(1).toLower() + className.mid(1) + QStringLiteral("Persister");
}

// An account has one customer; a second call for the same account replaces the first.
void RecordFixtures::setAccountCustomer(qint64 accountId, qint64 customerId)
{
    m_accountCustomers.insert(accountId, customerId);
}

void RecordFixtures::serveClass(const QString &className)
{
    // Creates the table if the class is new. Serving a class again keeps the records it already
    // has, which lets loadFile run for several files.
    m_tables[className];
    const QString endpoint = persisterOf(className);
    for (const QString &method :
         {QStringLiteral("findById"), QStringLiteral("findIdsByParentId"), QStringLiteral("insert"),
          QStringLiteral("update"), QStringLiteral("delete"), QStringLiteral("deleteById"),
          QStringLiteral("getCountByParentId")}) {
        // Class and method are captured by value because the loop variables are gone when a call
        // arrives.
        m_server.setHandler(endpoint, method, [this, className, method](const RecordedRequest &r) {
            return answerUnary(className, method, r);
        });
    }
    // Streamed answers go through the socket side, whose handlers get the arguments and the
    // authorization text in place of a recorded request.
    for (const QString &method :
         {QStringLiteral("findByIds"), QStringLiteral("findByParentId"), QStringLiteral("find")}) {
        m_server.sockets().setStreamHandler(
            endpoint, method, [this, className, method](const JsonMapPtr &args, const QString &a) {
                return answerStream(className, method, args, a);
            });
    }
    if (className == u"CorvaneShopCart" || className == u"CorvaneShopCartItem") {
        m_server.setHandler(endpoint, QStringLiteral("exists"),
                            [this, className](const RecordedRequest &r) {
                                // The answer is worked out before it is held, so it shows the
                                // records as they were at the call, not at the release.
                                HttpReply reply = answerExists(className, r);
                                if (switches.holdExists)
                                    hold(reply);
                                return reply;
                            });
    }
}

// Returns the first match in the order of creation, as the plain record, or null with status 200
// when there is none.
HttpReply RecordFixtures::answerExists(const QString &className, const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!mayRead(request.http.header("authorization"), customerId))
        return forbidden();
    // A cart: the user's one that is not finalized. A line: the cart's line of that record.
    const bool cart = className == u"CorvaneShopCart";
    for (const JsonMapPtr &record : recordsOf(className)) {
        if (record->value(u"customerId").toInt() != customerId)
            continue;
        const bool found =
            cart ? record->value(u"userId").toInt() == request.argument(u"userId").toInt() &&
                       !record->value(u"finalized").toBool()
                 : record->value(u"parentId").toInt() == request.argument(u"parentId").toInt() &&
                       record->value(u"belongsToId").toInt() ==
                           request.argument(u"belongsToId").toInt() &&
                       record->value(u"belongsToClass").toString() ==
                           request.argument(u"belongsToClass").toString();
        if (found)
            return json(JsonValue(record));
    }
    return json(JsonValue());
}

// None has two causes, an authorization without an account and an account without a customer.
// mayRead denies access in both.
std::optional<qint64> RecordFixtures::customerOfAccount(const QByteArray &authorization) const
{
    const std::optional<qint64> account = m_server.accountOf(authorization);
    if (!account)
        return std::nullopt;
    const auto found = m_accountCustomers.constFind(*account);
    if (found == m_accountCustomers.cend())
        return std::nullopt;
    return *found;
}

bool RecordFixtures::mayRead(const QByteArray &authorization, qint64 customerId) const
{
    const std::optional<qint64> own = customerOfAccount(authorization);
    // The root customer may read every customer. With root 1, an account of customer 5 reads 5 but
    // not 6, and an account of customer 1 reads both. The test for above 0 keeps an unset root
    // from matching an account whose customer is 0.
    return own && (*own == customerId || (m_rootCustomerId > 0 && *own == m_rootCustomerId));
}

// Stricter than mayRead: belonging to the customer is not enough. The caller must be of the root
// customer, or its user record must list a group named "admin" that belongs to this very customer.
// An admin group of customer 5 gives nothing for customer 6.
bool RecordFixtures::administers(const QByteArray &authorization, qint64 customerId) const
{
    const std::optional<qint64> own = customerOfAccount(authorization);
    if (own && m_rootCustomerId > 0 && *own == m_rootCustomerId)
        return true;
    const std::optional<qint64> account = m_server.accountOf(authorization);
    if (!account)
        return false;
    for (const JsonMapPtr &user : recordsOf(QStringLiteral("CorvaneUser"))) {
        if (user->value(u"userInfo").toInt() != *account)
            continue;
        const JsonList *groups = user->value(u"userGroupIds").listIf();
        // A user without a list of groups runs through an empty one. The temporary list lives
        // until the loop ends.
        for (const JsonValue &id : groups ? *groups : JsonList()) {
            const JsonMapPtr group = record(QStringLiteral("CorvaneUserGroup"), id.toInt());
            if (group && group->value(u"name").toString() == u"admin" &&
                group->value(u"customerId").toInt() == customerId)
                return true;
        }
    }
    return false;
}

// Goes from the authorization to the account and from there to the user record whose "userInfo" is
// that account. The result is the record's id, which is a different number space from the account
// id.
std::optional<qint64> RecordFixtures::userIdOf(const QByteArray &authorization) const
{
    const std::optional<qint64> account = m_server.accountOf(authorization);
    if (!account)
        return std::nullopt;
    for (const JsonMapPtr &user : recordsOf(QStringLiteral("CorvaneUser"))) {
        if (user->value(u"userInfo").toInt() == *account)
            return user->value(u"id").toInt();
    }
    return std::nullopt;
}

// Replaces an earlier rule of the class. A rule gets the sent and the stored record, and either
// can be null: insert has no stored one, deleteById no sent one. It returns true to allow the
// write.
void RecordFixtures::setWriteRule(const QString &className, WriteRule rule)
{
    m_writeRules.insert(className, std::move(rule));
}

void RecordFixtures::addWriteRule(const QString &className, WriteRule rule)
{
    WriteRule before = m_writeRules.value(className);
    // An empty rule cannot be called, so the first rule of a class is stored as it is and not
    // combined.
    if (!before) {
        setWriteRule(className, std::move(rule));
        return;
    }
    // Both rules must allow the write. The older one is asked first, and the new one is not called
    // once it has refused; further calls nest the same way.
    m_writeRules.insert(className, [before = std::move(before), rule = std::move(rule)](
                                       const QByteArray &authorization, const JsonMap *sent,
                                       const JsonMap *stored) {
        return before(authorization, sent, stored) && rule(authorization, sent, stored);
    });
}

// A refused write is answered as a server exception and not with the 403 of a missing access
// right, so a client can tell the two apart.
HttpReply RecordFixtures::writeRefusal(const QString &className) const
{
    return answers::serverException(
        CorvaneException(CorvaneExceptionEnum::unknown,
                         QStringLiteral("Not allowed to change %1 records").arg(className)));
}

// The envelope for stream items and pushes: the class name next to the data. Single calls answer
// with the bare record.
JsonValue RecordFixtures::wrapped(const QString &className, const JsonMapPtr &record) const
{
    return JsonValue(JsonMap::create(
        {{QStringLiteral("className"), className}, {QStringLiteral("data"), JsonValue(record)}}));
}

// Writes carry a whole record and are handled first; the remaining methods name a customer and an
// id or a parent. In both halves the access check comes before anything is looked up or changed.
HttpReply RecordFixtures::answerUnary(const QString &className, const QString &method,
                                      const RecordedRequest &request)
{
    const QByteArray auth = request.http.header("authorization");
    Table &table = m_tables[className];
    if (method == u"insert" || method == u"update" || method == u"delete") {
        const JsonMapPtr given = recordArgument(request);
        if (!given)
            return HttpReply{400, {}, {}};
        if (!mayRead(auth, given->value(u"customerId").toInt()))
            return forbidden();
        // A copy, since insert blanks two fields in it while the write rule still has to see the
        // record as it was sent.
        const JsonMapPtr record = JsonMap::create();
        for (const auto &[key, value] : *given)
            record->append(key, value);
        const WriteRule rule = m_writeRules.value(className);
        if (method == u"insert") {
            if (rule && !rule(auth, given.get(), nullptr))
                return writeRefusal(className);
            // Without an id and a version, write() takes the next free id and starts at version 1.
            // A client that sends id 40 and version 9 gets neither.
            record->set(QStringLiteral("id"), JsonValue());
            record->set(QStringLiteral("version"), JsonValue());
            return json(write(className, record));
        }
        const qint64 id = record->value(u"id").toInt();
        // An unknown id is no error here: update and delete answer false with status 200.
        if (!table.records.count(id))
            return json(false);
        // The check above covered the customer in the sent record, this one covers the stored
        // record. Without it a caller could send its own customer id together with the id of
        // another customer's record.
        if (!mayRead(auth, table.records[id]->value(u"customerId").toInt()))
            return forbidden();
        if (rule && !rule(auth, given.get(), table.records[id].get()))
            return writeRefusal(className);
        if (method == u"delete")
            return json(remove(className, id));
        // Acts as another client that saves just before this update. The switch is reset first, so
        // it works once. If client and table are both at version 3, this write makes it 4 and the
        // check below answers false.
        if (switches.changeBeforeUpdateOf == id) {
            switches.changeBeforeUpdateOf.reset();
            write(className, table.records[id]);
        }
        // A record written from an older copy would undo another client's change.
        const JsonValue version = record->value(u"version");
        // A sent version has to equal the stored one. A record without an integer version skips
        // the check and overwrites whatever is there.
        if (version.isInt() && version.toInt() != table.records[id]->value(u"version").toInt())
            return json(false);
        // Comes after the access, rule and version checks, so those still give their own answers;
        // the client sees the same false as for a stale version.
        if (className == u"CorvaneUser" && switches.refuseUserUpdates)
            return json(false);
        // The new version is counted from the stored record in write(), not taken from the sent
        // one.
        write(className, record);
        return json(true);
    }

    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!mayRead(auth, customerId))
        return forbidden();
    // Counts the same list that findIdsByParentId returns, so the two answers agree.
    if (method == u"getCountByParentId")
        return json(JsonValue(qint64(
            idsOf(className, customerId, parentArgument(request.argument(u"parentId"))).size())));
    if (method == u"findIdsByParentId") {
        auto ids = std::make_shared<JsonList>();
        for (const qint64 id :
             idsOf(className, customerId, parentArgument(request.argument(u"parentId"))))
            ids->push_back(id);
        return json(JsonValue(ids));
    }
    const qint64 id = request.argument(u"id").toInt();
    JsonMapPtr found = record(className, id);
    // A record of another customer is answered like one that does not exist, with null.
    if (found && found->value(u"customerId").toInt() != customerId)
        found.reset();
    if (method == u"deleteById") {
        const WriteRule rule = m_writeRules.value(className);
        // The rule is asked only when there is something to delete. An unknown id just gives null.
        if (found && rule && !rule(auth, nullptr, found.get()))
            return writeRefusal(className);
        // The pointer in found keeps the record alive after its removal, so that the reply can
        // return it.
        if (found)
            remove(className, id);
        return json(found ? JsonValue(found) : JsonValue());
    }
    HttpReply reply = json(found ? JsonValue(found) : JsonValue());
    // The answer is the record as it is now, sent later.
    if (switches.holdFindById ||
        (switches.holdFindByIdOf && switches.holdFindByIdOf(className, id)))
        hold(reply);
    return reply;
}

StreamScript RecordFixtures::answerStream(const QString &className, const QString &method,
                                          const JsonMapPtr &args, const QString &auth)
{
    StreamScript script;
    const qint64 customerId = args ? args->value(u"customerId").toInt() : 0;
    // A stream has no status code, so the refusal is sent as its result text, without items.
    if (!mayRead(auth.toLatin1(), customerId)) {
        script.result = QStringLiteral("authorizationDeclined");
        return script;
    }
    QList<qint64> ids;
    if (method == u"findByIds") {
        // The ids are taken in the order asked for, and an id given twice is sent twice.
        if (const JsonList *list = args->value(u"ids").listIf()) {
            for (const JsonValue &id : *list)
                ids.append(id.toInt());
        }
    } else if (method == u"find") { // every record of the customer, whatever its parent
        // These are the ids of all customers; the loop below drops the records that belong to
        // others.
        ids = m_tables.value(className).order;
        // holdIfAsked may set the hold once more at the end. That replaces an equal function, so
        // the stream is still kept and sent once.
        if (switches.holdFindOfCustomer == customerId)
            hold(script);
    } else {
        ids = idsOf(className, customerId, parentArgument(args->value(u"parentId")));
    }
    Table &table = m_tables[className];
    for (const qint64 id : ids) {
        const auto found = table.records.find(id);
        // Ids that are unknown or belong to another customer are left out without an error, so the
        // answer can be shorter than the request.
        if (found == table.records.end() ||
            found->second->value(u"customerId").toInt() != customerId)
            continue;
        // A negative number turns this off. With 2, the stream sends two items and fails when a
        // third is due; a stream of only two items ends normally. With 0 it fails before the first
        // item.
        if (switches.streamErrorAfter >= 0 &&
            script.encodedItems.size() >= switches.streamErrorAfter) {
            script.end = StreamScript::End::Error;
            break;
        }
        script.encodedItems.append(encodedWrapped(className, table, id, found->second));
    }
    holdIfAsked(script);
    return script;
}

// Keeps the written JSON of a record so that repeated streams need not write it again. The
// reference points into the table's cache, so use it before the next write or removal of that
// record, which erases the entry.
const QString &RecordFixtures::encodedWrapped(const QString &className, Table &table, qint64 id,
                                              const JsonMapPtr &record)
{
    const qint64 version = record->value(u"version").toInt();
    Table::Encoded &entry = table.encoded[id];
    // An entry made just now by the lookup has no text yet. A different record pointer or version
    // means that the text is out of date.
    if (entry.source != record || entry.version != version || entry.text.isEmpty()) {
        entry.source = record;
        entry.version = version;
        entry.text = QString::fromUtf8(writeJson(wrapped(className, record)));
    }
    return entry.text;
}

// Stores a copy of the record and returns its id. Neither access nor write rules are checked here;
// answerUnary does that first, and loadFile writes without it.
qint64 RecordFixtures::write(const QString &className, JsonMapPtr given, WriteOptions options)
{
    Table &table = m_tables[className];
    const JsonValue idValue = given->value(u"id");
    // Worked out before an id is assigned: a record with an id that the table does not know is new
    // as well.
    const bool created = !idValue.isInt() || !table.records.count(idValue.toInt());
    // A positive id is kept; a missing, zero or negative one is replaced by the next number.
    qint64 id = idValue.isInt() && idValue.toInt() > 0 ? idValue.toInt() : 0;
    if (id == 0)
        id = ++m_nextId;
    // Keeps the counter at or above each id in use. If it stands at 10 and a record comes with id
    // 25, the next new record gets 26.
    m_nextId = std::max(m_nextId, id);
    // The stored map is replaced, not edited. Whoever still has the old pointer keeps the old
    // state, and encodedWrapped notices the change by the new pointer.
    JsonMapPtr record = JsonMap::create();
    for (const auto &[key, value] : *given)
        record->append(key, value);
    record->set(QStringLiteral("id"), id);
    // A new record keeps a positive version of its own, as one from a file may have, or else
    // starts at 1. For a known record the sent version is ignored: stored 4 becomes 5, or stays 4
    // with newVersion off.
    qint64 version = 1;
    if (!created) {
        const qint64 old = table.records[id]->value(u"version").toInt();
        version = options.newVersion ? old + 1 : old;
    } else if (given->value(u"version").toInt() > 0) {
        version = given->value(u"version").toInt();
    }
    record->set(QStringLiteral("version"), version);
    // Only new ids are appended, so an update keeps the record's place and the order holds no id
    // twice.
    if (created)
        table.order.append(id);
    table.records[id] = record;
    table.encoded.erase(id);
    // All id lists of the class go, because the write may have moved the record to another parent
    // or customer, which changes two lists.
    table.ids.clear();

    if (!options.push)
        return id;
    // The switch changes the customer named in the push only; the stored record keeps its own.
    const qint64 customerId =
        switches.pushCustomerId.value_or(record->value(u"customerId").toInt());
    const std::optional<qint64> parentId = parentOf(*record);
    const QString endpoint = notifyingEndpointOf(persisterOf(className));
    // A created push has neither version nor force, and force has an effect only on records that
    // existed already.
    if (created) {
        push(endpoint, QStringLiteral("CorvaneEntityCreated"),
             JsonMap::create({{QStringLiteral("id"), id},
                              {QStringLiteral("parentId"), optionalInt(parentId)},
                              {QStringLiteral("customerId"), customerId},
                              {QStringLiteral("className"), className}}));
    } else {
        push(endpoint, QStringLiteral("CorvaneEntityChanged"),
             JsonMap::create({{QStringLiteral("id"), id},
                              {QStringLiteral("customerId"), customerId},
                              {QStringLiteral("version"), version},
                              {QStringLiteral("parentId"), optionalInt(parentId)},
                              {QStringLiteral("className"), className},
                              {QStringLiteral("force"), options.force}}));
    }
    return id;
}

bool RecordFixtures::remove(const QString &className, qint64 id)
{
    Table &table = m_tables[className];
    const auto found = table.records.find(id);
    if (found == table.records.end())
        return false;
    // Taken before the erase, which ends the iterator; the push still needs the record's customer
    // and parent.
    const JsonMapPtr record = found->second;
    table.records.erase(found);
    table.encoded.erase(id);
    table.ids.clear();
    table.order.removeOne(id);
    push(notifyingEndpointOf(persisterOf(className)), QStringLiteral("CorvaneEntityDeleted"),
         JsonMap::create({{QStringLiteral("id"), id},
                          {QStringLiteral("customerId"),
                           switches.pushCustomerId.value_or(record->value(u"customerId").toInt())},
                          {QStringLiteral("parentId"), optionalInt(parentOf(*record))},
                          {QStringLiteral("className"), className}}));
    return true;
}

// Removes many records at once without a push, so connected clients are not told. The result
// counts the records that were there; unknown ids add nothing.
int RecordFixtures::removeQuietly(const QString &className, const QSet<qint64> &ids)
{
    Table &table = m_tables[className];
    int removed = 0;
    for (const qint64 id : ids) {
        removed += int(table.records.erase(id));
        table.encoded.erase(id);
    }
    table.ids.clear();
    // The order must lose the ids as well: idsOf and recordsOf look each one up with at(), which
    // throws for a missing record.
    table.order.removeIf([&ids](qint64 id) { return ids.contains(id); });
    return removed;
}

void RecordFixtures::push(const QString &endpoint, const QString &pushClass, JsonMapPtr data)
{
    // The next so many pushes are lost: with 2, two are swallowed and the third goes out. A
    // dropped push is not recorded in m_pushes either.
    if (switches.dropPushes > 0) {
        --switches.dropPushes;
        return;
    }
    const JsonValue message = wrapped(pushClass, data);
    m_pushes.append(message);
    // A persister without a notification stream of its own pushes on the entity notifier's.
    const EndpointGroup *group = endpointGroup(endpoint.toStdString());
    const bool own = group && group->notificationsMethod();
    m_server.sockets().pushNotification(own ? endpoint : QStringLiteral("corvaneEntityNotifier"),
                                        message);
}

// Returns the stored map itself, or null for an unknown class or id. Change a record through
// write(); editing this map would pass by the version, the caches and the push.
JsonMapPtr RecordFixtures::record(const QString &className, qint64 id) const
{
    const auto table = m_tables.constFind(className);
    if (table == m_tables.cend())
        return {};
    const auto found = table->records.find(id);
    return found == table->records.end() ? JsonMapPtr() : found->second;
}

// Sets refusal only when it returns null, and the caller then answers with it. No access gives a
// 403, while an unknown record or one of another customer gives a 200 with null.
JsonMapPtr RecordFixtures::requestedRecord(const RecordedRequest &request, const QString &className,
                                           QStringView idArgument, HttpReply &refusal) const
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!mayRead(request.http.header("authorization"), customerId)) {
        refusal = HttpReply{403, {}, {}};
        return {};
    }
    JsonMapPtr found = record(className, request.argument(idArgument).toInt());
    if (!found || found->value(u"customerId").toInt() != customerId) {
        refusal = HttpReply{200, QByteArrayLiteral("null")};
        return {};
    }
    return found;
}

QList<qint64> RecordFixtures::idsOf(const QString &className, qint64 customerId,
                                    std::optional<qint64> parentId) const
{
    const auto table = m_tables.constFind(className);
    if (table == m_tables.cend())
        return {};
    // Fills the cache from a const method. try_emplace adds an empty list for a new pair of
    // customer and parent, and the code below fills it. An empty result is cached too, until the
    // next write or removal in the class.
    const auto [cached, fresh] = table->ids.try_emplace({customerId, parentId});
    if (!fresh)
        return cached->second;
    QList<qint64> &ids = cached->second;
    for (const qint64 id : table->order) {
        const JsonMap &record = *table->records.at(id);
        // Two empty optionals are equal, so asking without a parent finds the records that have
        // none.
        if (record.value(u"customerId").toInt() == customerId && parentOf(record) == parentId)
            ids.append(id);
    }
    return ids;
}

// In the order of creation, which is why searches that stop at the first match always find the
// oldest one. The pointers lead to the stored maps, not to copies.
QList<JsonMapPtr> RecordFixtures::recordsOf(const QString &className) const
{
    QList<JsonMapPtr> found;
    const auto table = m_tables.constFind(className);
    if (table != m_tables.cend()) {
        for (const qint64 id : table->order)
            found.append(table->records.at(id));
    }
    return found;
}

void RecordFixtures::hold(HttpReply &reply)
{
    // The sender hands its send function to this hook, which stores it in place of calling it. The
    // captured pointer means that the fixtures must outlive a held reply.
    reply.hold = [this](std::function<void()> send) { m_held.append(std::move(send)); };
}

void RecordFixtures::holdIfAsked(StreamScript &script)
{
    if (switches.holdStreams)
        hold(script);
}

void RecordFixtures::hold(StreamScript &script)
{
    script.hold = [this](std::function<void()> send) { m_held.append(std::move(send)); };
}

int RecordFixtures::releaseHeld()
{
    // The list is emptied before anything is sent. A reply that is held while the others go out
    // lands in the new list and waits for the next release.
    const QList<std::function<void()>> held = std::exchange(m_held, {});
    for (const auto &send : held)
        send();
    return int(held.size());
}

// Adds the file's content to what is already loaded. A file that cannot be opened or parsed, or
// whose top level is no object, returns false before anything has changed.
bool RecordFixtures::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    JsonMapPtr root;
    try {
        root = parseJson(QByteArrayView(file.readAll())).toMap();
    } catch (const JsonError &) {
        return false;
    }
    if (!root)
        return false;
    // Keys are handled in the order of the file. Five names have a meaning of their own; any other
    // key with a list as its value is taken as a class name, and anything else is ignored.
    for (const auto &[key, value] : *root) {
        if (key == u"rootCustomerId") {
            setRootCustomerId(value.toInt());
        } else if (key == u"accounts") {
            if (const JsonMap *accounts = value.mapIf()) {
                // Object keys in JSON are text, so the account id has to be read from it.
                for (const auto &[account, customer] : *accounts)
                    setAccountCustomer(account.toLongLong(), customer.toInt());
            }
        } else if (key == u"runMode") {
            if (value.isString())
                m_runMode = value.toString();
        } else if (key == u"serverState") {
            if (const JsonMap *state = value.mapIf())
                mergeServerState(*state);
        } else if (key == u"signIns") {
            if (const JsonList *users = value.listIf()) {
                for (const JsonValue &entry : *users) {
                    if (const JsonMapPtr user = entry.toMap())
                        m_server.addUser(TestUser::fromJson(*user));
                }
            }
        } else if (const JsonList *records = value.listIf()) {
            // Records go through write(), so ids and versions from the file are kept for new
            // records. An id that is already loaded is updated instead and gets the next version.
            serveClass(key);
            for (const JsonValue &record : *records) {
                if (const JsonMapPtr map = record.toMap())
                    write(key, map);
            }
        }
    }
    return true;
}

// Joins the state of several files. Lists are appended, so [1] and [2] give [1, 2]. Maps are
// merged one level deep and the newer entry wins: a=1, b=2 with b=3 gives a=1, b=3. Other values,
// or two of different kinds, are replaced.
void RecordFixtures::mergeServerState(const JsonMap &state)
{
    for (const auto &[key, value] : state) {
        const JsonValue held = m_serverState.value(key);
        if (const JsonList *more = value.listIf(); more && held.listIf()) {
            // Built as a new list, so the list held so far is not changed under anyone who still
            // refers to it.
            auto joined = std::make_shared<JsonList>(*held.listIf());
            joined->insert(joined->end(), more->begin(), more->end());
            m_serverState.set(key, JsonValue(joined));
        } else if (const JsonMap *entries = value.mapIf(); entries && held.mapIf()) {
            JsonMapPtr merged = JsonMap::create();
            for (const auto &[k, v] : *held.mapIf())
                merged->set(k, v);
            for (const auto &[k, v] : *entries)
                merged->set(k, v);
            m_serverState.set(key, JsonValue(merged));
        } else {
            m_serverState.set(key, value);
        }
    }
}

// Held replies are dropped without being sent. The id counter keeps its value, so new records do
// not reuse earlier ids. The handlers on the server stay registered and answer from the empty
// tables, and the sign-in accounts stay too.
void RecordFixtures::clear()
{
    m_tables.clear();
    m_accountCustomers.clear();
    m_rootCustomerId = 0;
    m_held.clear();
    m_pushes.clear();
    m_runMode.reset();
    m_serverState = JsonMap();
    m_writeRules.clear();
    switches = {};
}

} // namespace zt
