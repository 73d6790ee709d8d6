/*
 * Tests the search for a free file name: renameCandidates() turns a name into numbered variants,
 * and firstFreeName() asks the server about them in order until one is free. The first test checks
 * the variants as plain text; the others fill a folder on the test server and count the questions,
 * which shows where the search stopped.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/file_system/zt_rename_rule.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

namespace zt {
namespace {

TEST(RenameRule, CleansThePartBeforeTheExtensionAndCountsTo255)
{
    struct Case
    {
        const char *name;
        const char *first;
        const char *last;
    };
    // The part before the last dot loses its number, is trimmed and gets a new one: "flyer (3)"
    // becomes "flyer", then "flyer (1)". Of two numbers the last goes, so "a (1).b (2)" keeps its
    // "(1)". A number in the middle leaves both its spaces, as in "Report  final".
    const Case cases[] = {
        {"flyer.pdf", "flyer (1).pdf", "flyer (255).pdf"},
        {"flyer (3).pdf", "flyer (1).pdf", "flyer (255).pdf"},
        {"a (1).b (2).pdf", "a (1).b (1).pdf", "a (1).b (255).pdf"},
        {"README", "README (1)", "README (255)"},
        {"Report (2019) final.pdf", "Report  final (1).pdf", "Report  final (255).pdf"},
        {"archive.tar.gz", "archive.tar (1).gz", "archive.tar (255).gz"},
        {" spaced (12) ", "spaced (1)", "spaced (255)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList candidates = renameCandidates(QString::fromUtf8(c.name));
        ASSERT_EQ(candidates.size(), kRenameCandidateCount);
        EXPECT_EQ(candidates.first(), QString::fromUtf8(c.first));
        EXPECT_EQ(candidates.at(1).count(u"(2)"_qs), 1);
        EXPECT_EQ(candidates.last(), QString::fromUtf8(c.last));
    }
}

// The server answers whether each name is taken in the folder: the first free one wins, a
// folder holding all 255 has none, and a failed question stops the search.
class FreeNameTest : public DemoClientTest
{
protected:
    static constexpr qint64 kCustomer = 2;
    static constexpr qint64 kFolder = 402; // "Voorjaar 2027"

    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
    }
    void addFile(const QString &name)
    {
        m_served->records.write(u"CorvaneFile"_qs,
                                JsonMap::create({{u"customerId"_qs, JsonValue(kCustomer)},
                                                 {u"parentId"_qs, JsonValue(kFolder)},
                                                 {u"name"_qs, JsonValue(name)},
                                                 {u"active"_qs, JsonValue(true)}}));
    }
    CallResult<QString> freeName(const QString &name)
    {
        return runTask(firstFreeName(name, existsByNameIn(*m_client, kCustomer, kFolder)));
    }
    qsizetype questions() const
    {
        return m_server.calls(u"corvaneFilePersister"_qs, u"existsByName"_qs).size();
    }
};

TEST_F(FreeNameTest, TheFirstNameTheServerCallsFreeWins)
{
    addFile(u"flyer (1).pdf"_qs);
    addFile(u"flyer (2).pdf"_qs);
    // The "(5)" is dropped first, so the search starts at "flyer (1).pdf" and not at the name
    // given. 1 and 2 are taken and 3 is free, which makes three questions.
    const CallResult<QString> name = freeName(u"flyer (5).pdf"_qs);
    ASSERT_TRUE(name.isAnswered());
    EXPECT_EQ(*name, u"flyer (3).pdf"_qs);
    EXPECT_EQ(questions(), 3);
}

TEST_F(FreeNameTest, AllTakenIsNoNameAndAFailedQuestionStops)
{
    for (const QString &taken : renameCandidates(u"poster.pdf"_qs))
        addFile(taken);
    EXPECT_TRUE(freeName(u"poster.pdf"_qs).isNothing());
    EXPECT_EQ(questions(), kRenameCandidateCount);

    m_server.clearRequests();
    // The first answer says "taken" and moves the search on; the second fails and must end it as a
    // failure, with no third question.
    m_server.setAnswerSequence(
        u"corvaneFilePersister"_qs, u"existsByName"_qs,
        {HttpReply{200, "true"}, answers::serverException(CorvaneException(
                                     CorvaneExceptionEnum::unknown, u"no answer"_qs))});
    EXPECT_TRUE(freeName(u"flyer.pdf"_qs).isFailed());
    EXPECT_EQ(questions(), 2);
}

} // namespace
} // namespace zt
