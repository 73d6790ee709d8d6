#include "test_server/admin_records.h"

namespace zt {

namespace admin_records {

// Every record of the write (the one sent and the stored one) satisfies the test.
template <class Test>
bool each(const JsonMap *sent, const JsonMap *stored, Test test)
{
    return (!sent || test(*sent)) && (!stored || test(*stored));
}

} // namespace admin_records

void AdminRecords::serve()
{
    using admin_records::each;
    RecordFixtures *records = &m_records;
    const auto administered = [records](const QByteArray &auth, const JsonMap *sent,
                                        const JsonMap *stored) {
        return each(sent, stored, [records, &auth](const JsonMap &record) {
            return records->administers(auth, record.value(u"customerId").toInt());
        });
    };
    m_records.setWriteRule(QStringLiteral("CorvaneUserGroup"), administered);
    m_records.setWriteRule(QStringLiteral("CorvaneImportDefinition"), administered);
    m_records.setWriteRule(QStringLiteral("CorvaneUserSetting"),
                           [records, administered](const QByteArray &auth, const JsonMap *sent,
                                                   const JsonMap *stored) {
                               const std::optional<qint64> own = records->userIdOf(auth);
                               const bool owned =
                                   own && each(sent, stored, [own](const JsonMap &record) {
                                       return record.value(u"userId").toInt() == *own;
                                   });
                               return owned || administered(auth, sent, stored);
                           });
}

} // namespace zt
