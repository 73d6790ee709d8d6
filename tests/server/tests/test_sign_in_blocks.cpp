#include "demo_client_fixture.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"

namespace zt {
namespace {

// Bram (user record 704) is blocked after failed sign-ins; Porvelt's administrator and the root
// customer's account lift the block, an uploader is refused and the block stays; another
// customer's session may not even ask.
TEST_F(DemoClientTest, OnlyAdministratorsLiftASignInBlock)
{
    struct Row
    {
        const char *email;
        const char *password;
        bool lifts;
    };
    const Row rows[] = {
        {"bas@porvelt.example", "demo-bas-103", false},
        {"anna@porvelt.example", "demo-anna-102", true},
        {"root@zelmo-tarrowin.example", "demo-root-101", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.email);
        m_served->signInBlocks.setBlocked(704, true);
        ASSERT_TRUE(signIn(QString::fromLatin1(row.email), QString::fromLatin1(row.password)));
        const std::optional<CorvaneUser> bram =
            runTask(m_client->corvaneUserPersister.findById(2, 704));
        ASSERT_TRUE(bram);
        EXPECT_TRUE(runTask(m_client->corvaneUserPersister.blockedByFailedSignInRequests(*bram)));
        if (row.lifts) {
            EXPECT_TRUE(runTask(m_client->corvaneUserPersister.unblockFailedSignInRequests(*bram)));
        } else {
            EXPECT_THROW(runTask(m_client->corvaneUserPersister.unblockFailedSignInRequests(*bram)),
                         CorvaneException);
        }
        EXPECT_EQ(runTask(m_client->corvaneUserPersister.blockedByFailedSignInRequests(*bram)),
                  !row.lifts);
        runTask(m_client->modules.auth.signOut());
    }
    ASSERT_TRUE(signIn(QStringLiteral("lotte@wendrik.example"), QStringLiteral("demo-lotte-107")));
    CorvaneUser bram = CorvaneUser::empty();
    bram.id = 704;
    bram.customerId = 2;
    EXPECT_ANY_THROW(runTask(m_client->corvaneUserPersister.blockedByFailedSignInRequests(bram)));
}

} // namespace
} // namespace zt
