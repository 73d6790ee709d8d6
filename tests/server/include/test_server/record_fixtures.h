#pragma once

#include "pkg_core/json_value.h"
#include "test_server/loopback_server.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

namespace zt {

// How the test writes a record as another client.
struct FixtureWriteOptions
{
    bool newVersion = true; // false: the push carries the unchanged version
    bool force = false;     // the changed push's "force"
    bool push = true;       // false: stored as a fixture is, without a push
};

// Versioned records that the loopback server keeps per entity class and customer, and serves
// through the class's persister ("CorvaneFile" -> "corvaneFilePersister"): findById,
// findIdsByParentId, findByParentId, findByIds and find (streamed; find gives every record of
// the customer), and the writes insert, update, delete and deleteById. Every write, by a client
// or by the test as another client, bumps the record's version and pushes CorvaneEntityCreated,
// CorvaneEntityChanged or CorvaneEntityDeleted on the group's open "notifications" streams
// (the entity notifier's for a persister without them). A file's or a shop cart line's update
// that carries another version than the stored one answers false and writes nothing. Shop carts
// and their lines also answer exists: the user's cart that is not finalized (customerId,
// userId), the cart's line of a record (customerId, parentId, belongsToId, belongsToClass).
//
// Access: each signed-in account (the user id behind the session key) belongs to one customer
// (setAccountCustomer). An account of the root customer reads and writes every customer's
// records; any other account only its own customer's. Everything else, an unknown or missing
// key included, is refused: 403 for a unary call, "authorizationDeclined" for a stream.
class RecordFixtures final : public QObject
{
    Q_OBJECT
public:
    explicit RecordFixtures(LoopbackServer &server, QObject *parent = nullptr);

    // Answers the persister methods of that wire class name.
    void serveClass(const QString &className);
    static QString persisterOf(const QString &className);

    void setRootCustomerId(qint64 customerId) { m_rootCustomerId = customerId; }
    qint64 rootCustomerId() const { return m_rootCustomerId; }
    // Whether the session of that authorization header may read the customer's records.
    bool mayRead(const QByteArray &authorization, qint64 customerId) const;
    void setAccountCustomer(qint64 accountId, qint64 customerId);
    // Whether the session administers the customer: an account of the root customer, or one
    // whose user record is in a group named "admin" of that customer.
    bool administers(const QByteArray &authorization, qint64 customerId) const;
    // The id of the user record of the session's account, if it has one.
    std::optional<qint64> userIdOf(const QByteArray &authorization) const;

    // Who may write a class's records beyond reading their customer, asked with the record sent
    // (none for deleteById) and the stored one (none for an insert) of insert, update, delete
    // and deleteById; a refusal is the server's typed error and writes nothing. Kept until
    // clear().
    using WriteRule = std::function<bool(const QByteArray &authorization, const JsonMap *sent,
                                         const JsonMap *stored)>;
    void setWriteRule(const QString &className, WriteRule rule);
    // One more rule beside the class's rule: a write must pass both.
    void addWriteRule(const QString &className, WriteRule rule);
    // The customer of the account behind that authorization header, if it has one.
    std::optional<qint64> customerOfAccount(const QByteArray &authorization) const;
    // A fresh record id, for a record that must know its id before it is written.
    qint64 reserveId() { return ++m_nextId; }

    using WriteOptions = FixtureWriteOptions;
    // Stores a record (the JSON map as the server writes it; "className" as given) as another
    // client would: without an id it gets the next one and version 1 and "created" is pushed;
    // otherwise the version goes up by one (unless told not to) and "changed" is pushed.
    // Gives the record's id.
    qint64 write(const QString &className, JsonMapPtr record, WriteOptions options = {});
    // Removes a record and pushes "deleted"; false when there is none.
    bool remove(const QString &className, qint64 id);
    // Removes those records in one pass, without pushes; gives how many were there.
    int removeQuietly(const QString &className, const QSet<qint64> &ids);
    JsonMapPtr record(const QString &className, qint64 id) const;
    // The record of that class whose id the request's idArgument gives, for the request's
    // "customerId": none, with the reply to give instead, when the session may not read that
    // customer (403) or the customer has no such record (null).
    JsonMapPtr requestedRecord(const RecordedRequest &request, const QString &className,
                               QStringView idArgument, HttpReply &refusal) const;
    // The ids of one folder of one customer, in the order the records were first stored. A
    // stored map is changed through write(), not in place, where its parent or customer is.
    QList<qint64> idsOf(const QString &className, qint64 customerId,
                        std::optional<qint64> parentId) const;

    // Switches; each applies until changed, unless it says otherwise.
    struct Switches
    {
        std::optional<qint64> pushCustomerId; // pushes name this customer instead
        int dropPushes = 0;                   // this many next pushes are not sent
        bool holdFindById = false; // findById answers are taken now and sent at releaseHeld()
        // Only the findById answers of the records it names are held (class name, id).
        std::function<bool(const QString &, qint64)> holdFindByIdOf;
        // Streamed reads are opened at once; their items are taken now and sent at releaseHeld().
        bool holdStreams = false;
        int streamErrorAfter = -1; // a streamed read ends with an error after n items
        // "find" of this customer's records is held until releaseHeld() (a slow customer).
        std::optional<qint64> holdFindOfCustomer;
        bool holdExists = false; // the shop carts' and lines' exists answers wait for releaseHeld()
        bool refuseUserUpdates = false; // a user record's update answers false, writes nothing
        // An update of this record id finds it changed by another client just before (its
        // version moved on), so it answers false; once.
        std::optional<qint64> changeBeforeUpdateOf;
    };
    Switches switches;
    // Sends every held answer, oldest first; gives how many.
    int releaseHeld();
    // Makes the reply one of the held answers.
    void hold(HttpReply &reply);
    // Makes the stream's items and end one of the held answers while holdStreams is on.
    void holdIfAsked(StreamScript &script);
    // Makes the stream's items and end one of the held answers.
    void hold(StreamScript &script);
    int heldCount() const { return int(m_held.size()); }
    // The pushes sent so far, as {"className", "data"} maps.
    const QList<JsonValue> &pushes() const { return m_pushes; }

    // Every record of the class, in the order first stored.
    QList<JsonMapPtr> recordsOf(const QString &className) const;
    // {"className": className, "data": record}, as records go on the wire.
    JsonValue wrapped(const QString &className, const JsonMapPtr &record) const;

    // Reads {"<ClassName>": [record, ...], "rootCustomerId": n, "accounts": {"<account>":
    // customer}, "signIns": [{"id", "email", "password", "userName", "scopeNames", "blocked"}],
    // "runMode": "<mode>", "serverState": {...}} from a file; the classes named are served, the
    // sign-ins become the server's users, the run mode is the tenant's (BootstrapAnswers
    // answers it).
    bool loadFile(const QString &path);
    // The run mode the records' file names, if any.
    const std::optional<QString> &runMode() const { return m_runMode; }
    // What the records' files say of the server beside its records ("serverState": locks,
    // stored content, images, blocked sign-ins), read by the parts that serve it. The keys of
    // several files are merged: lists are joined, maps merged, any other value replaced.
    const JsonMap &serverState() const { return m_serverState; }
    void clear();

    // The answer of one of the unary methods served by serveClass; a write takes the
    // request's record argument, whatever its name.
    HttpReply answerUnary(const QString &className, const QString &method,
                          const RecordedRequest &request);

private:
    struct Table
    {
        std::map<qint64, JsonMapPtr> records; // by id
        QList<qint64> order;                  // first insertion
        // The streamed text of a record, kept until the record is written again: each write
        // stores a new map, and a test that changes a stored map in place changes its version.
        struct Encoded
        {
            JsonMapPtr source;
            qint64 version = 0;
            QString text;
        };
        std::unordered_map<qint64, Encoded> encoded; // by id
        // idsOf's answers, dropped by every write and removal: a large folder's chunks and
        // repeated loads ask again without a walk over every record of the class.
        mutable std::map<std::pair<qint64, std::optional<qint64>>, QList<qint64>> ids;
    };
    // The record wrapped with its class name as JSON text, written once per stored version.
    const QString &encodedWrapped(const QString &className, Table &table, qint64 id,
                                  const JsonMapPtr &record);

    HttpReply answerExists(const QString &className, const RecordedRequest &request);
    StreamScript answerStream(const QString &className, const QString &method,
                              const JsonMapPtr &args, const QString &auth);
    void push(const QString &endpoint, const QString &pushClass, JsonMapPtr data);
    void mergeServerState(const JsonMap &state);

    LoopbackServer &m_server;
    QHash<QString, Table> m_tables; // by class name
    HttpReply writeRefusal(const QString &className) const;

    QHash<qint64, qint64> m_accountCustomers;
    QHash<QString, WriteRule> m_writeRules; // by class name
    qint64 m_rootCustomerId = 0;
    qint64 m_nextId = 1000;
    QList<std::function<void()>> m_held;
    QList<JsonValue> m_pushes;
    std::optional<QString> m_runMode;
    JsonMap m_serverState;
};

} // namespace zt
