#pragma once

#include "test_server/bootstrap_answers.h"
#include "test_server/record_fixtures.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace zt {

class SideChannel;

// The operators' endpoints, for sessions of the root customer only (403 for anyone else):
// - corvaneAdmin.getMaintenanceMode / setMaintenanceMode: the bootstrap's maintenance switch;
//   a set pushes CorvaneMaintenanceMode on the corvaneAdmin streams.
// - corvaneAdmin.activateScriptExecutables / activateServerExecutables (locale,
//   talkbackAddress): answer at once, then talk back `talkbackGap` apart in the record kind of
//   the call: a "[PROCESS]" line, a line between an empty one and a "KWindowSystem" one, a
//   record for another address, and the ready record.
// - corvaneAdmin.restart: answers, then drops every web socket (the clients reconnect).
// - corvaneFutureCalls.list (limit): the server state's "futureCalls" (records/operator.json),
//   at most limit of them.
// Switches: `silent` (the activations talk back nothing), `fail` (they answer the server's
// typed error); the program's "/_control/admin" (POST {"silent": bool, "fail": bool}).
class AdminTools final
{
public:
    AdminTools(LoopbackServer &server, RecordFixtures &records, BootstrapAnswers &bootstrap,
               SideChannel &side);

    void serve();

    static QString foreignAddress()
    {
        return QStringLiteral("00000000-0000-4000-8000-0000000000aa");
    }

    struct Switches
    {
        bool silent = false;
        bool fail = false;
    };
    Switches switches;
    std::chrono::milliseconds talkbackGap{200};
    // Future calls planned by other parts of the server, listed after the server state's.
    std::function<QList<JsonValue>()> moreFutureCalls;
    // How many restarts were answered.
    int restarts() const { return m_restarts; }

private:
    bool isRoot(const RecordedRequest &request) const;
    HttpReply activate(const RecordedRequest &request, const QString &className);
    HttpReply control(const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    BootstrapAnswers &m_bootstrap;
    SideChannel &m_side;
    int m_restarts = 0;
    QObject m_context; // the pending talkbacks go with this object
};

} // namespace zt
