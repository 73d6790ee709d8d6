#pragma once

#include "test_server/record_fixtures.h"

namespace zt {

// The reads of the people and shop side that the generic persister methods do not cover, over
// the records of a RecordFixtures:
// - corvaneUserPersister.findByCustomerId and corvaneUserGroupPersister.find (streamed): the
//   customer's users and groups;
// - corvaneUserSettingPersister.findByUserId: one user's settings, as a list;
// - corvaneCustomerPersister.find (streamed, no arguments) and findById (the id alone): the
//   customers the account may read (a root account all, any other its own);
// - corvaneShopCartPersister.findByCustomerAndUserId (streamed): one user's carts, at most 500;
// - corvaneDnaUtilities.findUserIdsLinkedToDnaRecord (streamed): the ids of the customer's users
//   whose "userShopDnaLink" names the store file or whose "userShopDnaLinks" lists it.
// Access is that of the fixtures; the streams honour their streamErrorAfter and holdStreams
// switches, the customer's findById holdFindById.
class PeopleRecords final
{
public:
    static constexpr int kShopCartLimit = 500;

    PeopleRecords(LoopbackServer &server, RecordFixtures &records);

    // Serves the five classes (the generic methods too).
    void serve();

    // How many times the customer's users were read (findByCustomerId).
    int usersFetches() const { return m_usersFetches; }
    // While on, each users read is held by the fixtures until RecordFixtures::releaseHeld.
    bool holdUsers = false;

private:
    StreamScript streamOf(const QString &className, const QList<JsonMapPtr> &records,
                          std::optional<qint64> customerId, const QString &auth,
                          int limit = -1) const;

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    int m_usersFetches = 0;
};

} // namespace zt
