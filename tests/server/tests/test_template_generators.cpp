#include "demo_client_fixture.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"
#include "test_server/answer_sequence.h"

namespace zt {
namespace {

// "Sjablonen" (801) holds the layout "schapkaart.json" (821), the blocks "prijskaart.pdf" (822)
// and the layout "winkelkaart.json" (1600) that bas holds.
const QString kCorvaneFile = QStringLiteral("CorvaneFile");

CorvaneFile storedFile(const RecordFixtures &records, qint64 id)
{
    return CorvaneFile::fromJson(JsonValue(records.record(kCorvaneFile, id)));
}

// The consumer count follows its switch; each update stores the file with a new version and
// is kept in order; a scripted failure is no update.
TEST_F(DemoClientTest, TemplateRebuildsAnswerFromTheSwitchesAndStoreTheFile)
{
    ASSERT_TRUE(signIn(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs));
    TemplateGenerators &generators = m_served->generators;
    EXPECT_EQ(runTask(m_client->corvaneRabbitMq.getConsumerCount(u"penrovaGenerator"_qs)), 1);
    generators.switches.consumers = 0;
    EXPECT_EQ(runTask(m_client->corvaneRabbitMq.getConsumerCount(u"penrovaGenerator"_qs)), 0);
    EXPECT_TRUE(m_served->locks.isLocked(2, kCorvaneFile, 1600));

    const CorvaneFile layout = storedFile(m_served->records, 821);
    const CorvaneFile blocks = storedFile(m_served->records, 822);
    runTask(m_client->corvanePdflibBlocks.update(blocks));
    runTask(m_client->corvanePenrova.update(layout));
    m_server.setAnswerSequence(u"corvanePenrova"_qs, u"update"_qs,
                               {answers::serverException(CorvaneException(
                                   CorvaneExceptionEnum::unknown, u"generator down"_qs))});
    EXPECT_ANY_THROW(runTask(m_client->corvanePenrova.update(layout)));
    EXPECT_EQ(generators.updates(),
              (QList<TemplateGenerators::Update>{{u"corvanePdflibBlocks"_qs, 822},
                                                 {u"corvanePenrova"_qs, 821}}));
    EXPECT_EQ(storedFile(m_served->records, 821).version, layout.version + 1);

    ASSERT_TRUE(m_served->install()); // a reset keeps the switch, drops the updates
    EXPECT_EQ(generators.switches.consumers, 0);
    EXPECT_TRUE(generators.updates().isEmpty());
}

// The blocks archive: a zip of one entry for a file with blocks (by its type or a field), no
// bytes for any other file.
TEST_F(DemoClientTest, TheBlocksArchiveIsAZipOfAFileWithBlocksOnly)
{
    ASSERT_TRUE(signIn(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs));
    struct Case
    {
        qint64 parent, file;
        bool zip;
    };
    for (const Case &c : {Case{801, 822, true}, Case{404, 520, true}, Case{801, 821, false}}) {
        const QByteArray bytes =
            runTask(m_client->corvanePdflibBlocks.toArchive(2, c.parent, c.file));
        EXPECT_EQ(bytes.startsWith("PK\x03\x04"), c.zip) << c.file;
        EXPECT_EQ(bytes.isEmpty(), !c.zip) << c.file;
        if (c.zip)
            EXPECT_TRUE(bytes.endsWith(QByteArray(2, 0))) << "ends with its directory's end";
    }
}

// A file's update is checked by its version: the stored version writes and pushes, an older
// copy answers false and changes nothing.
TEST_F(DemoClientTest, AFileUpdateFromAnOlderCopyIsRefused)
{
    ASSERT_TRUE(signIn(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs));
    CorvaneFile file = storedFile(m_served->records, 821);
    file.sortKey = u"eerste"_qs;
    const qsizetype pushes = m_served->records.pushes().size();
    EXPECT_TRUE(runTask(m_client->corvaneFilePersister.update(file, true)));
    EXPECT_EQ(m_served->records.pushes().size(), pushes + 1);
    file.sortKey = u"tweede"_qs; // still the version before the first update
    EXPECT_FALSE(runTask(m_client->corvaneFilePersister.update(file, true)));
    const CorvaneFile stored = storedFile(m_served->records, 821);
    EXPECT_EQ(stored.sortKey, std::optional(u"eerste"_qs));
    EXPECT_EQ(stored.version, file.version + 1);
    EXPECT_EQ(m_served->records.pushes().size(), pushes + 1);
}

} // namespace
} // namespace zt
