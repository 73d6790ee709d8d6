/*
 * Checks how a provider joins a stored mapping of data fields with the blocks of a PDF template,
 * and how choosing and dragging fields changes that mapping. The first two tests run against the
 * demo server: a provider gets the signed-in client and a definitions lookup, loads by itself, and
 * is asked for its keys, field names and block kinds once isLoaded is true. The others build a
 * provider from empty options or use only its static count, so the stored text is their whole
 * input. In both groups the "_source_" column holds fields that are chosen but not yet placed, and
 * the status reads as fields over blocks.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/imposition/zt_pdf_wendrik_form_parameters_provider.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"
#include "test_server/answer_sequence.h"

#include <QSignalSpy>

namespace zt {
namespace test_pdf_wendrik_provider {

using namespace Qt::StringLiterals;

using Provider = PdfWendrikFormParametersProvider;
using pdflib::BlockSubType;

// "Prijskaart blokken.pdf" has five blocks (one of a kind the client does not know) and four
// definitions, the mapping itself among them; "Vouwblad 8-op SRA3.pdf" has no blocks.
constexpr qint64 kBlocksTemplate = 4029;
constexpr qint64 kWithoutBlocks = 3981;
constexpr qint64 kPorvelt = 2;
// Holds one placed field, two empty blocks and an empty data fields column. The blocks logo and
// steunkleur are left out on purpose, so that the provider has something to add.
const QString kStored = QStringLiteral(
    R"({"_source_":[],"omschrijving":["omschrijving"],"prijs":[],"artikelfoto":[]})");

// The demo's definitions as the server holds them.
class ServedDefinitions final : public IMetadataDefinitionLookup
{
public:
    // Keeps a reference to the records, which therefore have to outlive this object.
    explicit ServedDefinitions(const RecordFixtures &records)
        : m_records(records)
    {}
    // Finds nothing for any input type; these tests serve definitions by id only.
    QList<RecordPtr<CorvaneMetadataDefinition>> findAllByInputType(const QString &) const override
    {
        return {};
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64 id) const override
    {
        const JsonMapPtr record = m_records.record(QStringLiteral("CorvaneMetadataDefinition"), id);
        // Each call builds a new record from the JSON, so two lookups of one id share no object.
        // An id without a record gives null.
        return record ? std::make_shared<CorvaneMetadataDefinition>(
                            CorvaneMetadataDefinition::fromJson(JsonValue(record)))
                      : nullptr;
    }

private:
    const RecordFixtures &m_records;
};

// Signs in before each test and owns the definitions lookup, which the providers borrow as a raw
// pointer. The providers are locals of the tests, so they are gone before the fixture is.
class PdfWendrikProviderTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the sign-in and m_served used below belong to it.
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        m_definitions = std::make_unique<ServedDefinitions>(m_served->records);
    }
    std::unique_ptr<Provider> make(qint64 fileId)
    {
        return std::make_unique<Provider>(Provider::Options{.client = m_client.get(),
                                                            .definitions = m_definitions.get(),
                                                            .customerId = kPorvelt,
                                                            .fileId = fileId});
    }
    std::unique_ptr<ServedDefinitions> m_definitions;
};

// A mapping stored before or after the blocks arrive gives the same mapping: the stored keys,
// then the blocks it lacks; a kind the client does not know reads as undefined and the blocks
// after it still count.
TEST_F(PdfWendrikProviderTest, TheStoredMappingAndTheBlocksMeetInEitherOrder)
{
    // Each pass makes its own provider, so nothing loaded in the first order helps the second.
    for (const bool storedFirst : {true, false}) {
        SCOPED_TRACE(storedFirst ? "stored first" : "blocks first");
        const auto provider = make(kBlocksTemplate);
        // Set right after construction, before the test waits for the provider to load.
        if (storedFirst)
            provider->setValue(kStored);
        ASSERT_TRUE(waitUntil([&] { return provider->isLoaded(); }));
        if (!storedFirst)
            provider->setValue(kStored);
        // Stored keys keep their stored order. The two blocks missing from the stored text, logo
        // and steunkleur, follow at the end.
        EXPECT_EQ(provider->keys(), (QStringList{u"_source_"_s, u"omschrijving"_s, u"prijs"_s,
                                                 u"artikelfoto"_s, u"logo"_s, u"steunkleur"_s}));
        // Five sorted names: the four definitions less the mapping itself leave three, and active
        // and name, which the template without blocks offers too, make up the rest.
        EXPECT_EQ(provider->fieldNames(), (QStringList{u"active"_s, u"artikelfoto"_s, u"name"_s,
                                                       u"omschrijving"_s, u"prijs"_s}))
            << "the mapping's own definition is not offered";
        EXPECT_EQ(provider->subTypeOf(u"prijs"_s), BlockSubType::Text);
        EXPECT_EQ(provider->subTypeOf(u"artikelfoto"_s), BlockSubType::Image);
        EXPECT_EQ(provider->subTypeOf(u"logo"_s), BlockSubType::PDF);
        EXPECT_EQ(provider->subTypeOf(u"steunkleur"_s), BlockSubType::undefined);
        EXPECT_EQ(provider->blocks().size(), 5);
        // One field is placed, omschrijving, against five blocks. The "_source_" column is a key
        // but does not count as a block, hence 5 with six keys.
        EXPECT_EQ(provider->getStatus(), u"1 / 5");
    }
    // Two providers were made, so two calls mean that each asked for its file once and that
    // setValue asked for nothing more.
    EXPECT_EQ(m_server.calls(u"corvaneFilePersister"_s, u"findById"_s).size(), 2);
}

// Without blocks only the data fields column stands; a failing block request offers nothing.
TEST_F(PdfWendrikProviderTest, NoBlocksOrAFailedRequestLeaveOnlyTheDataFields)
{
    const auto plain = make(kWithoutBlocks);
    ASSERT_TRUE(waitUntil([&] { return plain->isLoaded(); }));
    // With no block to go to, the field lands in the data fields column and still counts as
    // chosen, which gives "1 / 0".
    plain->doToggleField(u"name"_s);
    EXPECT_EQ(plain->keys(), QStringList{u"_source_"_s});
    EXPECT_EQ(plain->getStatus(), u"1 / 0");
    EXPECT_EQ(plain->fieldNames(), (QStringList{u"active"_s, u"name"_s}));

    // Set only after the first provider has loaded, so the failing answer meets the second one
    // alone.
    m_server.setReply(
        u"corvanePdfInfo"_s, u"getBlockDim"_s,
        answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, u"no blocks"_s)));
    const auto failed = make(kBlocksTemplate);
    // A failed request must also end in the loaded state, or this wait would never be met.
    ASSERT_TRUE(waitUntil([&] { return failed->isLoaded(); }));
    // Even active and name are missing here, unlike for the template that merely has no blocks.
    EXPECT_TRUE(failed->fieldNames().isEmpty());
    EXPECT_EQ(failed->keys(), QStringList{u"_source_"_s});
}

// One act on a fresh provider and what it leaves behind. The mapping is compared as text, so key
// order and the order of fields within a column count as well.
struct MappingCase
{
    const char *name;
    std::function<void(Provider &)> act;
    const char *mapping; // compact JSON
    const char *status;
};

// The mapping rules without a server: choosing, dropping and taking back.
TEST(PdfWendrikMapping, ChoosingAndDroppingFollowTheBoardsRules)
{
    // The starting point of each case: block a is empty and block b holds x. The text has no
    // "_source_" key, yet the expected mappings begin with one, so loading adds it.
    const QString blocks = QStringLiteral(R"({"a":[],"b":["x"]})");
    const auto source = Provider::sourceKey;
    const QList<MappingCase> cases{
        {"choosing sorts the data fields",
         [](Provider &p) {
             // Chosen as name and then active, stored as active and then name. With x in block b
             // that makes three fields over two blocks, "3 / 2".
             p.doToggleField(u"name"_s);
             p.doToggleField(u"active"_s);
         },
         R"({"_source_":["active","name"],"a":[],"b":["x"]})", "3 / 2"},
        {"onto an empty block",
         [&](Provider &p) {
             p.doToggleField(u"name"_s);
             // The first argument is the target column; the pair names the column the drag began
             // in and the field. The field moves, so it no longer stands in "_source_".
             p.drop(u"a"_s, {source, u"name"_s});
         },
         R"({"_source_":[],"a":["name"],"b":["x"]})", "2 / 2"},
        {"onto a taken block it stays in the data fields",
         [&](Provider &p) {
             p.doToggleField(u"name"_s);
             // Block b already holds x, so the drop is refused: x is not pushed out and no second
             // field joins it.
             p.drop(u"b"_s, {source, u"name"_s});
         },
         R"({"_source_":["name"],"a":[],"b":["x"]})", "2 / 2"},
        {"from a block onto a taken block it goes back",
         [](Provider &p) {
             p.doToggleField(u"name"_s);
             p.drop(u"a"_s, {Provider::sourceKey, u"name"_s});
             // The refused field returns to block a, where this drag began, and not to the data
             // fields column it first came from.
             p.drop(u"b"_s, {u"a"_s, u"name"_s});
         },
         R"({"_source_":[],"a":["name"],"b":["x"]})", "2 / 2"},
        {"back onto the data fields, sorted",
         [&](Provider &p) {
             p.doToggleField(u"zeta"_s);
             // The data fields column takes many fields, unlike a block. x leaves b and is sorted
             // in before zeta, and the count stays 2 because nothing was dropped from the
             // selection.
             p.drop(source, {u"b"_s, u"x"_s});
         },
         R"({"_source_":["x","zeta"],"a":[],"b":[]})", "2 / 2"},
        {"block to empty block",
         [](Provider &p) {
             p.drop(u"a"_s, {u"b"_s, u"x"_s});
         },
         R"({"_source_":[],"a":["x"],"b":[]})", "1 / 2"},
        {"onto its own column nothing moves",
         [](Provider &p) {
             p.drop(u"b"_s, {u"b"_s, u"x"_s});
         },
         R"({"_source_":[],"a":[],"b":["x"]})", "1 / 2"},
        {"a drag of a field the list lacks changes nothing",
         [](Provider &p) {
             // Block b holds x and no y, so there is nothing to move and a stays empty.
             p.drop(u"a"_s, {u"b"_s, u"y"_s});
         },
         R"({"_source_":[],"a":[],"b":["x"]})", "1 / 2"},
        {"dropping a placed field empties its block", [](Provider &p) { p.doToggleField(u"x"_s); },
         R"({"_source_":[],"a":[],"b":[]})", "0 / 2"},
        {"a text that is not JSON is ignored",
         [](Provider &p) {
             p.setValue(u"not json"_s);
             // Valid JSON, but a list and not an object, so it leaves the mapping alone just as
             // the broken text does.
             p.setValue(u"[1]"_s);
         },
         R"({"_source_":[],"a":[],"b":["x"]})", "1 / 2"},
    };
    for (const MappingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Empty options name no file or client, so the columns come from the stored text alone.
        Provider provider({});
        provider.setValue(blocks);
        c.act(provider);
        EXPECT_EQ(provider.toJsonText(), QString::fromUtf8(c.mapping));
        EXPECT_EQ(provider.getStatus(), QString::fromLatin1(c.status));
        // The field count covers the data fields column and the blocks together, as selectedFields
        // does.
        EXPECT_EQ(provider.selectedFields().size(), provider.counts().fields);
    }
}

// The stored value notifies after the debounce, the presses at once; toJson is a copy.
TEST(PdfWendrikMapping, LoadingNotifiesOnceAfterTheDebounceAndCopiesAreOwn)
{
    Provider provider({});
    QSignalSpy changed(&provider, &ZTChangeNotifier::changed);
    provider.setValue(u"{\"a\":[\"x\"]}"_s);
    // A second value within the debounce replaces the first, and both are covered by one signal.
    provider.setValue(u"{\"_source_\":[\"z\",\"y\"],\"a\":[\"x\"]}"_s);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(provider.hasPendingNotification());
    // Runs the event loop until the signal comes; before that the change is only pending.
    ASSERT_TRUE(changed.wait());
    EXPECT_EQ(changed.size(), 1);
    // Stored as z, y and read back as y, z: the data fields column is sorted on loading too.
    EXPECT_EQ(provider.fieldsOf(Provider::sourceKey), (QStringList{u"y"_s, u"z"_s}));
    // The data fields come first and the placed ones after them, so x stands last although it
    // sorts before y.
    EXPECT_EQ(provider.selectedFields(), (QStringList{u"y"_s, u"z"_s, u"x"_s}));

    const JsonMapPtr copy = provider.toJson();
    // Changes a list inside the copy and then removes a key from it. The first would show in the
    // provider if only the outer map were copied.
    copy->value(u"a").toList()->push_back(JsonValue(u"w"_s));
    copy->remove(u"_source_");
    EXPECT_EQ(provider.fieldsOf(u"a"_s), QStringList{u"x"_s});
    EXPECT_EQ(provider.keys().first(), Provider::sourceKey);

    provider.doToggleField(u"x"_s);
    // Read without waiting: a press sends its signal before doToggleField returns.
    EXPECT_EQ(changed.size(), 2);
}

// A list cell counts from the stored text alone.
TEST(PdfWendrikMapping, CountsOfAStoredValue)
{
    // Each pair is fields, then blocks. In the fourth text a, b and c are three fields and p, q
    // and r three blocks, with "_source_" left out of the block count. Text that is empty or not
    // JSON counts as nothing.
    const QList<std::pair<QString, PdfWendrikMappingCounts>> cases{
        {u""_s, {0, 0}},
        {u"--"_s, {0, 0}},
        {u"{}"_s, {0, 0}},
        {uR"({"_source_":["a","b"],"p":["c"],"q":[],"r":[]})"_s, {3, 3}},
        {uR"({"p":[]})"_s, {0, 1}},
    };
    for (const auto &[stored, counts] : cases)
        EXPECT_EQ(Provider::countsOf(stored), counts) << stored.toStdString();
}

} // namespace test_pdf_wendrik_provider
} // namespace zt
