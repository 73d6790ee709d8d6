#pragma once

#include "test_server/record_fixtures.h"

#include <functional>

namespace zt {

class CampaignAnswers;
class SideChannel;

// The dashboard's counters: corvaneUserPersister.countByCustomerId (the customer's user
// records), corvaneChat.getUserCount and getUsers (the customer's chat room); 403 for a
// customer the session may not read. Failures and stalls come from the scripts.
class DashboardCounts final
{
public:
    DashboardCounts(LoopbackServer &server, RecordFixtures &records, SideChannel &side);
    void serve();

private:
    LoopbackServer &m_server;
    RecordFixtures &m_records;
    SideChannel &m_side;
};

// The week e-mail: getDashboardManagerEmailLijstDNA streams one item per store of the DNA
// folder (its number, the names of the fields the call gives for name and address, and whether
// the week holds the store's order folder and that order is closed); getMailVariables names
// the store record's metadata keys, "week" and "year"; corvaneFilePersister.findByPathFragment
// finds the file whose path ends in the fragment. mailCampaignAdHoc is refused (the typed
// error) to a session without "manager" or "admin" in the customer unless it is root, and sends
// nothing: the campaign answers keep it (its stores are "<address> (<name>)") and `printed` is
// told "Campaign mail to <address> (<name>): <subject>" per entry.
class CampaignMails final
{
public:
    CampaignMails(LoopbackServer &server, RecordFixtures &records, CampaignAnswers &campaign);
    void serve();

    std::function<void(const QString &line)> printed;

private:
    HttpReply mailAdHoc(const RecordedRequest &request);
    HttpReply mailVariables(const RecordedRequest &request) const;
    HttpReply fileByPath(const RecordedRequest &request) const;
    bool maySendMass(const QByteArray &authorization, qint64 customerId) const;
    QString pathOf(const JsonMap &record) const;

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    CampaignAnswers &m_campaign;
};

} // namespace zt
