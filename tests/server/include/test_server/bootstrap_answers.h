#pragma once

#include "test_server/record_fixtures.h"

#include <QList>
#include <QString>

namespace zt {

// The calls a client makes right after sign-in, answered from the records of a RecordFixtures:
// - corvanePublicApi.isEmpty: true while no CorvaneCustomer is stored;
// - corvaneCustomerPersister.insert: stores the customer (its "customerId" becomes its own id)
//   while none exists; once customers exist every insert is refused;
// - corvaneCustomerPersister.find (streamed) and findById: what the account may read; an
//   account without a user record yet reads the customers whose e-mail domain is its own;
// - corvaneUserPersister.findByAuthId: the user record of that account, or null; another
//   account's only when the caller may read that record's customer (403 otherwise);
// - corvaneUserPersister.findUserInfoByAuthId: that account's description (user name, e-mail),
//   or null, under the same rule;
// - corvaneUserPersister.insert: stores the caller's own user record; refused when its
//   "userInfo" is not the caller's account, when the account has a record already, or when
//   the customer is neither 0, the account's own nor one whose e-mail domain is the account's;
//   the account then belongs to the record's customer;
// - corvaneUserPersister.update: as the records answer it;
// - corvaneApplication.runMode and corvanePublicApi.getMaintenanceMode: the switches below;
// - corvanePublicApi.generatePassword (length): random characters of that length with a lower-
//   and an upper-case letter, a digit and a symbol (at least "strong" from ten on); a length
//   outside 1..256 is refused;
// - corvaneCustomerPersister.createDevelopmentData: logged and kept (developmentDataRequests);
// - corvaneBatchProcessor.workflowNames: the texts of the server state's "workflowNames"
//   (none: an empty list); the server's typed error while switches.failWorkflowNames is set.
// A refusal is the server's typed error (CorvaneException, status 500), which the client raises
// as itself; a call without a live session key gets 403.
//
// Switches of the whole loopback server, for tests and for scripts against zt-test-server:
// - run mode: switches.runMode here; the program's "--run-mode <mode>" and
//   "/_control/runMode" (POST {"runMode": "production"}). Without one, the "runMode" of the
//   fixtures' records file, else "development". A failing run-mode call: switches.failRunMode,
//   or "/_control/runMode" with {"runMode": null} (a mode given again ends it).
// - maintenance flag: switches.maintenance; "/_control/maintenance" (POST {"maintenance": true}).
// - push on a stream: LoopbackServer::sockets().pushNotification(endpoint, wrapped record), or
//   SideChannel::pushOn(endpoint, className, data); the program's "/_control/push" (POST
//   {"endpoint": "corvaneAdmin", "className": ..., "data": {...}}; without "endpoint" the
//   class's own group). Any of the 18 groups of Client::notificationEndpoints().
// - drop the web sockets: LoopbackServer::sockets().dropAll(); "/_control/drop" (POST {}).
// - fail or stall one method: LoopbackServer::setReply(endpoint, method, answers::stall() or
//   answers::serverException(...)) until cleared, or setAnswerSequence for the next calls only;
//   the program's "/_control/script" (POST {"endpoint", "method", "status", "body", "stall",
//   "once"}; "once": only the next call). Streams: SocketServer::setStream with End::Error.
//   The authentication module's calls the same way (endpoint "auth.email" or "auth.status").
// - mailed codes (account requests, password resets; loopback_server.h): LoopbackServer::
//   mails(), the program's console ("Mail to <recipient>: <kind> code <code>") and
//   "/_control/mails" (GET: [{"recipient", "kind", "code"}], oldest first).
class BootstrapAnswers final
{
public:
    BootstrapAnswers(LoopbackServer &server, RecordFixtures &records);

    // Installs the answers and the two control commands; again after clearScripts. After
    // PeopleRecords::serve (or UserSettingRecords::serve), whose customer reads these replace.
    void serve();

    struct Switches
    {
        std::optional<QString> runMode; // none: the fixtures' run mode
        bool failRunMode = false;       // runMode answers the server's typed error
        bool maintenance = false;
        bool failWorkflowNames = false; // workflowNames answers the server's typed error
        bool failStockFigures = false;  // the stock figure's find answers the typed error
    };
    Switches switches;

    // The customer ids of every createDevelopmentData call, in order.
    const QList<qint64> &developmentDataRequests() const { return m_developmentData; }
    void clear();

private:
    HttpReply insertCustomer(const RecordedRequest &request);
    HttpReply insertUser(const RecordedRequest &request);
    HttpReply findByAuthId(const RecordedRequest &request) const;
    HttpReply findUserInfoByAuthId(const RecordedRequest &request) const;
    // The refusal for a caller who may not read the account named by "authId", else none.
    std::optional<HttpReply> refusalOfAccount(const RecordedRequest &request) const;
    StreamScript findCustomers(const QString &auth) const;
    HttpReply findCustomerById(const RecordedRequest &request) const;
    HttpReply control(const QString &command, const RecordedRequest &request);
    HttpReply runMode() const;
    HttpReply workflowNames() const;
    // The server state's "stockFigures" (file id, then field name: label and value).
    HttpReply stockFigure(const RecordedRequest &request) const;
    // The user record of that account, or null.
    JsonMapPtr userOfAccount(qint64 accountId) const;
    // Whether the customer's e-mail domain is the account's.
    bool sharesDomain(qint64 accountId, const JsonMapPtr &customer) const;
    bool mayRead(const QByteArray &authorization, const JsonMapPtr &customer) const;

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    QList<qint64> m_developmentData;
};

} // namespace zt
