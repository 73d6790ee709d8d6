#pragma once

#include "test_server/record_fixtures.h"

namespace zt {

// The rights on the records the administration lists write: user groups and import
// definitions are written only by an administrator of their customer (RecordFixtures::
// administers); a user setting also by the user it belongs to ("userId" the caller's user
// record, before and after the write), so that everyone keeps saving and deleting his own.
class AdminRecords final
{
public:
    explicit AdminRecords(RecordFixtures &records)
        : m_records(records)
    {}

    // Installs the write rules; after the records are loaded (a clear drops them).
    void serve();
    // Customers are written (updated, deleted) only by an account of the root customer: the
    // service provider's staff make and change tenants.
    void serveCustomers();
    // Whether the session is an account of the root customer.
    static bool isRootAccount(const RecordFixtures &records, const QByteArray &authorization);

private:
    RecordFixtures &m_records;
};

} // namespace zt
