/*
 * Runs askUploadLimit against the demo server and checks the limit returned, the request sent and
 * the result when the server answers with an exception. Setup signs in first and then clears the
 * recorded requests, so the sign-in calls are not counted by a test.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/uploads/zt_upload_limit.h"
#include "protocol/endpoints/endpoint_table.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

namespace zt {
namespace test_upload_limit {

// anna signed in to the demo over real sockets.
class UploadLimitTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        // A failed sign-in is a fatal failure in SetUp, after which GoogleTest does not run the
        // test body.
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        m_server.clearRequests();
    }
};

// Each storage answers its own limit, and the call names the storage it asks for.
TEST_F(UploadLimitTest, EachStorageAnswersItsOwnLimit)
{
    // The two limits differ so that an answer for the wrong storage shows: Volatile must give 700,
    // not 5000.
    m_served->uploads.maximumUploadContentLength = 5000;
    m_served->uploads.volatileUploadContentLength = 700;
    const struct
    {
        StorageId storage;
        qint64 limit;
    } cases[] = {{StorageId::Persistent, 5000}, {StorageId::Volatile, 700}};
    for (const auto &c : cases) {
        // Without this the second round would also find the first round's request, and the size
        // check of 1 would fail.
        m_server.clearRequests();
        const CallResult<qint64> limit = runTask(askUploadLimit(*m_client, c.storage));
        ASSERT_TRUE(limit.isAnswered()) << int(c.storage);
        EXPECT_EQ(limit.value(), c.limit);
        const QList<RecordedRequest> asked =
            m_server.calls(u"corvaneStorage"_qs, u"maximumUploadContentLength"_qs);
        // A fatal check, as first() below must not be called on an empty list.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.first().argument(u"storageId").toInt(), int(c.storage));
    }
}

TEST_F(UploadLimitTest, AFailureIsNoLimit)
{
    m_server.setAnswerSequence(
        u"corvaneStorage"_qs, u"maximumUploadContentLength"_qs,
        {answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, u"x"_qs))});
    EXPECT_TRUE(runTask(askUploadLimit(*m_client, StorageId::Volatile)).isFailed());
}

} // namespace test_upload_limit
} // namespace zt
