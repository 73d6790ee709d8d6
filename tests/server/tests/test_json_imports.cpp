/*
 * Imports an uploaded JSON file through the client and checks that the server decides who may
 * import where. The refused combinations of customer and target folder run first and must leave
 * the list of imports empty. The same upload then goes to a permitted folder and has to be the
 * single entry. That order matters, because the last check compares the whole list.
 */
#include "demo_client_fixture.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/results/results.h"

namespace zt {
namespace test_json_imports {

constexpr qint64 kJsonPorvelt = 2;
constexpr qint64 kJsonWendrik = 3;
constexpr qint64 kJsonProjecten = 1223;

class JsonImportsTest : public DemoClientTest
{
protected:
    // The path stays the same whichever customer is named, so each description points at the one
    // object the test stores.
    static CorvaneStorageDescriptionResult upload(qint64 customerId)
    {
        CorvaneStorageDescriptionResult description;
        description.name = u"users.json"_qs;
        description.customerId = customerId;
        description.folderId = 0;
        description.storageId = CorvaneFileStorageEnum::volatile_;
        description.pathFragment = u"volatile/2/0/users.json"_qs;
        description.fileSize = 10;
        description.uploadDescriptionData = QString();
        return description;
    }
    QCoro::Task<void> import(qint64 customerId, qint64 targetId)
    {
        return m_client->corvaneJsonImporter.import(customerId, targetId, upload(customerId),
                                                    u"en_US"_qs, u"job-1"_qs);
    }
};

// The server decides: a customer the session may not read is refused, a target that is not a
// folder of the customer named is the typed error, and nothing is imported.
TEST_F(JsonImportsTest, RefusesForeignCustomersAndTargets)
{
    m_served->uploads.setObject(u"volatile/2/0/users.json"_qs, "[]");
    const struct
    {
        const char *name;
        const char *email;
        const char *password;
        qint64 customerId;
        qint64 targetId;
        std::optional<CorvaneExceptionEnum> typed; // none: refused without one
    } cases[] = {
        {"another customer", "anna@porvelt.example", "demo-anna-102", kJsonWendrik, 0, {}},
        {"unknown target", "anna@porvelt.example", "demo-anna-102", kJsonPorvelt, 99999,
         CorvaneExceptionEnum::folderNotFound},
        {"target of another customer", "root@zelmo-tarrowin.example", "demo-root-101", kJsonWendrik,
         kJsonProjecten, CorvaneExceptionEnum::folderNotFound},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Signs in per case, because the last one needs an account that is not already refused for
        // Wendrik. There the folder exists but belongs to Porvelt, as the import at the end shows,
        // so the mismatch of folder and customer is what has to be refused.
        ASSERT_TRUE(signIn(QString::fromUtf8(c.email), QString::fromUtf8(c.password)));
        try {
            runTask(import(c.customerId, c.targetId));
            ADD_FAILURE() << "answered";
        } catch (const CorvaneException &error) {
            // Stops the test before the next line would read an empty optional.
            ASSERT_TRUE(c.typed);
            EXPECT_EQ(error.errorType, *c.typed);
        } catch (const std::exception &) {
            // A refusal without a type is right just for the case that names none.
            EXPECT_FALSE(c.typed);
        }
    }
    EXPECT_TRUE(m_served->jsonImports.imported().isEmpty());
    // Porvelt's own folder takes the import.
    ASSERT_TRUE(signIn(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs));
    runTask(import(kJsonPorvelt, kJsonProjecten));
    EXPECT_EQ(m_served->jsonImports.imported(), QStringList{u"users.json"_qs});
}

} // namespace test_json_imports
} // namespace zt
