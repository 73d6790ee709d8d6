#pragma once

#include "test_server/record_fixtures.h"

#include <QObject>

#include <chrono>
#include <optional>

namespace zt {

class SideChannel;

// The simple order processor, for the sessions that may read the customer (403 otherwise):
// getImpositionTemplates(customerId, folderImposition) answers the server state's
// "impositionTemplates" of the customer ([name, text] pairs, in order; one text of the demo's is
// no JSON); doProcess(parameters) answers status ok and then talks back on the processor's
// channel, `talkbackGap` apart, as CorvaneGenericProgressTalkback records: a line to another
// address, "Spreadsheet lezen" at 10 %, 15 %, "Creating output files", 25 % to 100 %, a ready
// one. /_control/simpleOrderProcessing {"status": <index>, "fail": bool, "silent": bool}
// answers another status (nothing follows), fails the call, or talks back without the ready.
class SimpleOrderProcessing final
{
public:
    SimpleOrderProcessing(LoopbackServer &server, RecordFixtures &records, SideChannel &side);

    void serve();
    void clear() { switches = {}; }

    static QString foreignAddress()
    {
        return QStringLiteral("00000000-0000-4000-8000-0000000000bb");
    }

    struct Switches
    {
        std::optional<int> status{};
        bool fail = false;
        bool silent = false;
    };
    Switches switches;
    std::chrono::milliseconds talkbackGap{50};

private:
    HttpReply process(const RecordedRequest &request);
    HttpReply control(const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    SideChannel &m_side;
    QObject m_context;
};

} // namespace zt
