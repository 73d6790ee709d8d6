/*
 * Registers a write rule for CorvaneCustomer that accepts an account only when it belongs to the
 * root customer; the rule looks at neither record it is handed.
 */
#include "test_server/admin_records.h"

namespace zt {

bool AdminRecords::isRootAccount(const RecordFixtures &records, const QByteArray &authorization)
{
    const std::optional<qint64> own = records.customerOfAccount(authorization);
    // A root id of 0 or less matches nobody.
    return own && records.rootCustomerId() > 0 && *own == records.rootCustomerId();
}

void AdminRecords::serveCustomers()
{
    const RecordFixtures *records = &m_records;
    m_records.setWriteRule(QStringLiteral("CorvaneCustomer"),
                           [records](const QByteArray &auth, const JsonMap *, const JsonMap *) {
                               return isRootAccount(*records, auth);
                           });
}

} // namespace zt
