#include "demo_client_fixture.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace test_customer_records {

struct Account
{
    const char *email;
    const char *password;
};
const Account kAnna{"anna@porvelt.example", "demo-anna-102"}; // Porvelt's administrator
const Account kRoot{"root@zelmo-tarrowin.example", "demo-root-101"};

} // namespace test_customer_records

using namespace test_customer_records;

// Customers are the service provider's to write: a customer's own administrator may neither
// change nor add one (the typed server error, nothing stored or pushed); root does both, and a
// new customer is its own customer.
TEST_F(DemoClientTest, CustomersAreWrittenByTheProvidersStaffOnly)
{
    struct Write
    {
        const char *what;
        Account account;
        bool insert;
        bool allowed;
    };
    for (const Write &write : {Write{"administrator updates his customer", kAnna, false, false},
                               Write{"administrator adds a customer", kAnna, true, false},
                               Write{"root updates a customer", kRoot, false, true},
                               Write{"root adds a customer", kRoot, true, true}}) {
        SCOPED_TRACE(write.what);
        ASSERT_TRUE(signIn(QString::fromLatin1(write.account.email),
                           QString::fromLatin1(write.account.password)));
        const JsonMapPtr before = m_served->records.record(u"CorvaneCustomer"_qs, 2);
        const qsizetype pushes = m_served->records.pushes().size();
        const qsizetype customers = m_served->records.recordsOf(u"CorvaneCustomer"_qs).size();
        const auto call = [&]() -> qint64 {
            if (write.insert) {
                CorvaneCustomer customer = CorvaneCustomer::empty();
                customer.name = u"Klant"_qs;
                customer.emailDomain = u"klant.nl"_qs;
                return runTask(m_client->corvaneCustomerPersister.insert(customer));
            }
            CorvaneCustomer customer = CorvaneCustomer::fromJson(JsonValue(before));
            customer.sortKey = u"geschreven"_qs;
            return runTask(m_client->corvaneCustomerPersister.update(customer)) ? 1 : 0;
        };
        if (write.allowed) {
            const qint64 answer = call();
            EXPECT_GT(answer, 0);
            EXPECT_EQ(m_served->records.pushes().size(), pushes + 1);
            if (write.insert) {
                const JsonMapPtr added = m_served->records.record(u"CorvaneCustomer"_qs, answer);
                ASSERT_TRUE(added);
                EXPECT_EQ(added->value(u"customerId").toInt(), answer);
                EXPECT_EQ(m_served->records.rootCustomerId(), 1) << "the root stays";
            }
        } else {
            EXPECT_THROW(call(), CorvaneException);
            EXPECT_EQ(m_served->records.pushes().size(), pushes);
            EXPECT_EQ(m_served->records.recordsOf(u"CorvaneCustomer"_qs).size(), customers);
            EXPECT_EQ(m_served->records.record(u"CorvaneCustomer"_qs, 2), before);
        }
        runTask(m_client->modules.auth.signOut());
    }
}

// The definitions of a customer are listed only for a session that may read it: root reads
// Porvelt's, Porvelt's administrator is declined customer 1's.
TEST_F(DemoClientTest, DefinitionsAreFoundOnlyForReadableCustomers)
{
    ASSERT_TRUE(signIn(QString::fromLatin1(kRoot.email), QString::fromLatin1(kRoot.password)));
    EXPECT_FALSE(collect(m_client->corvaneMetadataDefinitionPersister.find(2)).isEmpty());
    runTask(m_client->modules.auth.signOut());

    ASSERT_TRUE(signIn(QString::fromLatin1(kAnna.email), QString::fromLatin1(kAnna.password)));
    bool failed = false;
    bool ended = false;
    const ZTStreamSubscription subscription =
        m_client->corvaneMetadataDefinitionPersister.find(1).listen(
            ZTStreamHandlers<CorvaneMetadataDefinition>{
                .onData = [&ended](const CorvaneMetadataDefinition &) { ended = true; },
                .onError = [&failed](std::exception_ptr) { failed = true; },
                .onDone = [&ended] { ended = true; }});
    ASSERT_TRUE(waitUntil([&] { return ended || failed; }));
    EXPECT_TRUE(failed);
}

} // namespace zt
