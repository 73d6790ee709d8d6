/*
 * Drives calls through a client against a test server and compares the request bodies and decoded
 * answers with pinned text. The fixture installs a configuration source and an answer for the
 * endpoint methods, and its call() goes from a group's wire name to the proxy, then to
 * callEndpoint() and runTask(). Answers come back as std::any, so a map from result type text to a
 * Describe function turns them into text for the golden file. Streaming methods have just their
 * parameter maps pinned. Other tests cover nulls, calls refused before sending, and typed proxies,
 * partly at compile time.
 */
#include "client/client_fixture.h"
#include "endpoints/endpoint_samples.h"

#include "protocol/chat/chat_records.h"
#include "protocol/client/auth_records.h"
#include "protocol/endpoints/endpoint_call.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "protocol/serialization/protocol.h"
#include "protocol/serialization/wire_encoding.h"
#include "protocol/vo/value_objects.h"
#include "test_server/endpoint_answers.h"

#include <map>

namespace zt {
namespace {

// The decoded answer as text, for the C++ type that each result type decodes to.
using Describe = std::function<QString(const std::any &)>;
// DescribeOne works on the typed value, Describe on the std::any around it; as() and asOptional()
// turn the first into the second.
template <typename T>
using DescribeOne = std::function<QString(const T &)>;

// An empty list gives "[]", which stays distinct from the "none" of an empty optional.
QString bracketed(const QStringList &parts)
{
    return QLatin1Char('[') + parts.join(u',') + QLatin1Char(']');
}

// Takes a single value. For a QList argument the overload below is more specialised and wins, so
// the assertion need not mention lists.
template <typename T>
QString describeValue(const T &value)
{
    // The type must match exactly: a plain int stops the build here instead of falling into the
    // last branch, which treats its value as bytes.
    static_assert(std::is_same_v<T, qint64> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>);
    // The "bytes:" prefix keeps binary answers apart from text: the characters ab read "bytes:ab"
    // from a QByteArray and "ab" from a QString.
    if constexpr (std::is_same_v<T, qint64>)
        return QString::number(value);
    else if constexpr (std::is_same_v<T, bool>)
        return value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<T, QString>)
        return value;
    else
        return QStringLiteral("bytes:") + QString::fromLatin1(value);
}

// Calls describeValue again for each element, so nested lists work by recursion: {{"a","b"},{"c"}}
// gives "[a,b]" and "[c]" first, then "[[a,b],[c]]".
template <typename T>
QString describeValue(const QList<T> &values)
{
    QStringList parts;
    for (const T &value : values)
        parts.append(describeValue(value));
    return bracketed(parts);
}

// Wraps a typed describer for a std::any. The value must be held as exactly T: std::any_cast
// converts nothing, so an int held where qint64 is expected throws std::bad_any_cast instead of
// printing a number.
template <typename T>
Describe as(DescribeOne<T> one = [](const T &value) { return describeValue(value); })
{
    // The describer is captured by value because the returned function is stored in the decoders
    // map and runs long after this call has ended.
    return [one](const std::any &value) { return one(std::any_cast<const T &>(value)); };
}
// For result types spelled with a trailing "?", where the std::any holds a std::optional<T> and
// not a bare T. An optional holding 5 reads "5", an empty one "none".
template <typename T>
Describe asOptional(DescribeOne<T> one = [](const T &value) { return describeValue(value); })
{
    return [one](const std::any &value) {
        const auto &held = std::any_cast<const std::optional<T> &>(value);
        return held ? one(*held) : QStringLiteral("none");
    };
}

// A decoded record as its wire class name and its JSON text, both asked of the protocol: a
// record bound to the wrong type shows, and so does a value that its reader lost.
template <typename R>
void addRecordDescriptions(std::map<QString, Describe> &decoders, const Protocol &protocol)
{
    // The protocol is captured by reference and the lambda ends up in the map, so the protocol
    // must outlive the map. A record without a known class name shows as "?" in the text.
    const DescribeOne<R> one = [&protocol](const R &record) -> QString {
        const std::any value(record);
        return protocol.classNameOf(value).value_or(QStringLiteral("?")) +
               QString::fromUtf8(writeJson(toWireValue(protocol.encode(value))));
    };
    // One describer serves three spellings of a type: "CorvaneFile", "CorvaneFile?" and
    // "List<CorvaneFile>". The keys must equal the table's resultType text letter for letter,
    // because the test looks them up by it.
    const QString name = wireTypeName<R>();
    decoders.emplace(name, as<R>(one));
    decoders.emplace(name + u'?', asOptional<R>(one));
    decoders.emplace(QStringLiteral("List<") + name + u'>',
                     as<QList<R>>([one](const QList<R> &records) -> QString {
                         QStringList parts;
                         for (const R &record : records)
                             parts.append(one(record));
                         return bracketed(parts);
                     }));
}
// The comma fold registers the listed types one after another, from left to right.
template <typename... R>
void addRecordsDescriptions(std::map<QString, Describe> &decoders, const Protocol &protocol)
{
    (addRecordDescriptions<R>(decoders, protocol), ...);
}

class EndpointCallTest : public ClientTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the next lines already use m_client and m_server.
        ClientTest::SetUp();
        m_client->setMetaParameterSource(std::make_shared<KeyEchoConfiguration>());
        answerEveryEndpointMethod(m_server);
    }

    // Makes a call by names and runs it to its answer. An unknown group throws std::runtime_error,
    // not EndpointArgumentError, so a misspelt group cannot satisfy a test that expects the table
    // to refuse the call.
    std::any call(std::string_view group, std::string_view method, std::vector<JsonValue> args)
    {
        EndpointRef *ref = m_client->lookupEndpoint(tableText(group));
        if (!ref)
            throw std::runtime_error("no group");
        return runTask(callEndpoint(*ref, method, std::move(args)));
    }
};

// Every unary method of the table, called with only its caller's arguments: the body it sends
// (names, order and values, fixed and configuration values included) is pinned line by line in
// unary_request_bodies.txt, and the server's answer decodes as the method's result type.
// ZT_UPDATE_GOLDEN=1 rewrites the file; review its diff.
TEST_F(EndpointCallTest, EveryUnaryMethodSendsItsPinnedBodyAndDecodesItsResult)
{
    // Keyed by the table's resultType text. A result type that is new to the table needs an entry
    // here or in the record list below; without one the loop reports a failure for its method.
    std::map<QString, Describe> decoders{
        {QStringLiteral("void"),
         [](const std::any &v) {
             // A void method must leave the std::any empty. Should a value arrive, the line reads
             // "value" and no longer matches the pinned one.
             return v.has_value() ? QStringLiteral("value") : QStringLiteral("nothing");
         }},
        {QStringLiteral("int"), as<qint64>()},
        {QStringLiteral("int?"), asOptional<qint64>()},
        {QStringLiteral("bool"), as<bool>()},
        {QStringLiteral("String"), as<QString>()},
        {QStringLiteral("String?"), asOptional<QString>()},
        {QStringLiteral("ByteData"), as<QByteArray>()},
        {QStringLiteral("ByteData?"), asOptional<QByteArray>()},
        {QStringLiteral("List<int>"), as<QList<qint64>>()},
        {QStringLiteral("List<String>"), as<QList<QString>>()},
        {QStringLiteral("List<List<String>>"), as<QList<QList<QString>>>()},
        {QStringLiteral("Map<String,String>"),
         [](const std::any &v) {
             // Only a map of exactly one entry is written out, as key=value. Other sizes read "?",
             // which also keeps front() away from an empty map.
             const auto &map = std::any_cast<const OrderedMap<QString, QString> &>(v);
             return map.size() == 1 ? map.front().first + u'=' + map.front().second
                                    : QStringLiteral("?");
         }},
    };
    // Every record type that a unary method answers, decoded by the fixture's own Protocol
    // with its real bindings.
    addRecordsDescriptions<
        CorvaneCard, CorvaneCustomer, CorvaneFile, CorvaneFolder, CorvaneHistory,
        CorvaneImportDefinition, CorvaneMetadataDefinition, CorvanePenrovaDefinition,
        CorvaneShopCart, CorvaneShopCartItem, CorvaneUser, CorvaneUserGroup, CorvaneUserSetting,
        CorvaneChatMessage, CorvaneChatUsers, CorvaneDeleteRecursiveResult,
        CorvaneEntityLocksAreLockedResult, CorvaneEntityLocksIsLockedResult, CorvaneFileStackResult,
        CorvaneFontInfoResult, CorvaneFutureCallQueue, CorvanePdfMediaboxResult,
        CorvanePdfTrimboxResult, CorvanePdfBlockDim, CorvaneSimpleOrderProcessorResult,
        CorvaneStockItemHistoryFetchResult, CorvaneStorageDescriptionResult,
        CorvaneValidationResult, FutureCallInfo, JsonBlob, AuthUserInfo>(decoders, *m_protocol);

    QStringList lines;
    int calls = 0;
    for (const EndpointGroup &g : endpointGroups()) {
        for (const EndpointMethod &m : g.methods) {
            if (m.call != EndpointCallKind::Unary)
                continue;
            const QString name = tableText(g.wireName) + u'.' + tableText(m.name);
            SCOPED_TRACE(name.toStdString());
            // Clearing first makes the size check and first() below speak of this call alone.
            m_server.clearRequests();
            std::any result;
            try {
                // A call that throws is reported and the loop goes on, so one run can show several
                // failing methods. It is not counted either, so the total at the end fails as
                // well.
                result = call(g.wireName, m.name, sampleArguments(m));
            } catch (const std::exception &error) {
                ADD_FAILURE() << error.what();
                continue;
            }
            ++calls;
            // An assertion and not an expectation, because first() needs a request to be there.
            ASSERT_EQ(m_server.requests().size(), 1);
            const RecordedRequest &request = m_server.requests().first();
            EXPECT_EQ(request.http.path, u'/' + tableText(g.wireName));
            EXPECT_EQ(request.method, tableText(m.name));

            const auto describe = decoders.find(tableText(m.resultType));
            if (describe == decoders.end()) {
                ADD_FAILURE() << "no description of " << m.resultType;
                continue;
            }
            // A line reads "group.method body -> result" and the lines keep the table's order, so
            // reordering the table changes the golden file even when no body changes.
            lines.append(name + u' ' + QString::fromUtf8(request.http.body) +
                         QStringLiteral(" -> ") + describe->second(result));
        }
    }
    // 222 methods less 18 "notifications" methods and 17 other streaming methods leaves 187 calls.
    // The table tests pin the same figures, so a method added there changes this sum too.
    EXPECT_EQ(calls, 222 - 18 - 17); // every method but the streaming ones
    EXPECT_TRUE(m_failures.isEmpty()) << m_failures.join(u'\n').toStdString();

    expectGolden(QStringLiteral("unary_request_bodies.txt"), lines);
}

// The streaming methods' parameter maps, as the "args" text of their stream-open message
// carries them (no "method" entry): pinned in streaming_parameter_maps.txt.
TEST_F(EndpointCallTest, EveryStreamingMethodHasItsPinnedParameterMap)
{
    // The maps come straight from endpointParameters(), with no stream opened. The "notifications"
    // methods are included, though they have no parameters.
    QStringList lines;
    for (const EndpointGroup &g : endpointGroups()) {
        for (const EndpointMethod &m : g.methods) {
            if (m.call != EndpointCallKind::Streaming)
                continue;
            EndpointRef *ref = m_client->lookupEndpoint(tableText(g.wireName));
            ASSERT_NE(ref, nullptr);
            const std::vector<JsonValue> args = sampleArguments(m);
            lines.append(tableText(g.wireName) + u'.' + tableText(m.name) + u' ' +
                         QString::fromUtf8(writeJson(
                             toWireValue(JsonValue(endpointParameters(*ref, m.name, args))))) +
                         QStringLiteral(" -> ") + tableText(m.resultType));
        }
    }
    // 18 "notifications" methods and 17 others make 35 lines.
    EXPECT_EQ(lines.size(), 18 + 17);
    expectGolden(QStringLiteral("streaming_parameter_maps.txt"), lines);
}

// The client's proxies and the table name the same groups, in the same order.
TEST_F(EndpointCallTest, EveryTableGroupIsAProxyOfTheClient)
{
    QStringList table;
    for (const EndpointGroup &g : endpointGroups())
        table.append(tableText(g.wireName));
    // The server's own groups come first in the lookup, the modules' groups after them.
    QStringList proxies;
    for (const EndpointRef *ref : m_client->endpoints())
        proxies.append(ref->name());
    ASSERT_GE(proxies.size(), table.size());
    // Only the first table.size() proxies are compared, position by position; proxies after them
    // are allowed and not looked at.
    EXPECT_EQ(proxies.mid(0, table.size()), table);
}

// Null goes where a parameter takes it, as JSON null and never left out.
TEST_F(EndpointCallTest, NullArgumentsAreSentAsNull)
{
    struct Row
    {
        std::string_view group, method;
        std::vector<JsonValue> args;
        QByteArray body;
    };
    // The bodies are compared as exact text, so the order of entries counts, with "method" last.
    // For getStorageUsed the caller passes 7 and null, yet the body opens with "storageId":0, a
    // fixed value the table puts in front.
    const std::vector<Row> rows{
        {"corvaneFolderPersister",
         "findByName",
         {7, nullptr, u"Fonts"},
         R"({"customerId":7,"parentId":null,"name":"Fonts","method":"findByName"})"},
        {"corvaneFilePersister",
         "copy",
         {7, 8, 9, nullptr},
         R"({"customerId":7,"fileId":8,"targetFolderId":9,"targetName":null,"method":"copy"})"},
        {"corvaneStorage",
         "getStorageUsed",
         {7, nullptr},
         R"({"storageId":0,"customerId":7,"folderId":null,"method":"getStorageUsed"})"},
        {"corvaneEntityLocks",
         "unlock",
         {7, u"CorvaneFile", 0, nullptr},
         R"({"customerId":7,"className":"CorvaneFile","recordId":0,"userId":null,"method":"unlock"})"},
        {"corvaneFolderPersister",
         "getFileCount",
         {7, nullptr, 3},
         R"({"customerId":7,"userId":null,"parentId":3,"method":"getFileCount"})"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.method));
        m_server.clearRequests();
        call(row.group, row.method, row.args);
        ASSERT_EQ(m_server.requests().size(), 1);
        EXPECT_EQ(m_server.requests().first().http.body, row.body);
    }
}

// A call that does not fit the table fails before anything is sent.
TEST_F(EndpointCallTest, CallsThatDoNotFitTheTableSendNothing)
{
    struct Row
    {
        const char *what;
        std::string_view group, method;
        std::vector<JsonValue> args;
    };
    // The rows break one rule at a time. findIdsByParentId takes two caller arguments, so passing
    // its fixed withRecursion makes one too many, even with the value the table would send. In the
    // last row the arguments fit and only the kind of call is wrong.
    const std::vector<Row> rows{
        {"unknown method", "corvaneFilePersister", "findEverything", {}},
        {"too few arguments", "corvaneFilePersister", "findById", {7}},
        {"too many arguments", "corvanePublicApi", "isEmpty", {7}},
        {"a fixed parameter passed", "corvaneFilePersister", "findIdsByParentId", {7, 8, false}},
        {"null where none is taken", "corvaneFilePersister", "findById", {7, nullptr}},
        {"text for an integer", "corvaneFilePersister", "findById", {7, u"8"}},
        {"a real for an integer", "corvaneFilePersister", "findById", {7, 8.0}},
        {"a storage index out of range", "corvaneStorage", "maximumUploadContentLength", {2}},
        {"a list with a text among integers",
         "corvaneEntityLocks",
         "areLocked",
         {7, u"CorvaneFile", sampleList({1, u"2"})}},
        {"a streaming method", "corvaneFilePersister", "findByParentId", {7, 8}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Only EndpointArgumentError satisfies this; the std::runtime_error that call() throws for
        // an unknown group does not.
        EXPECT_THROW(call(row.group, row.method, row.args), EndpointArgumentError);
    }
    // The requests are not cleared between rows, so one check after the loop covers all of them.
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// A generated proxy method takes the caller's parameters as C++ types and answers the method's
// result type; what does not fit the table does not compile.
template <typename Proxy, typename... Args>
concept TakesFindById = requires(const Proxy &proxy, Args... args)
{
    // Inside a concept a call that does not compile makes the concept false instead of stopping
    // the build, which is what lets the negative assertions below be written.
    proxy.findById(args...);
};
template <typename Proxy>
concept HasFindEverything = requires(const Proxy &proxy)
{
    // The proxy type has to be a template parameter: naming a missing member on a concrete type
    // would be a plain compile error.
    proxy.findEverything();
};
template <typename Proxy, typename Record>
concept TakesInsertOf = requires(const Proxy &proxy, const Record &record)
{
    proxy.insert(record);
};
// Two integers fit. One or three arguments, a QString for the second, or std::nullopt for a
// parameter that takes no null must all be rejected, like the run-time rows above.
static_assert(TakesFindById<EndpointCorvaneFilePersister, qint64, qint64>);
static_assert(!TakesFindById<EndpointCorvaneFilePersister, qint64>);
static_assert(!TakesFindById<EndpointCorvaneFilePersister, qint64, qint64, qint64>);
static_assert(!TakesFindById<EndpointCorvaneFilePersister, qint64, QString>);
static_assert(!TakesFindById<EndpointCorvaneFilePersister, qint64, std::nullopt_t>);
static_assert(!HasFindEverything<EndpointCorvaneFilePersister>);
static_assert(TakesInsertOf<EndpointCorvaneFolderPersister, CorvaneFolder>);
static_assert(!TakesInsertOf<EndpointCorvaneFolderPersister, CorvaneFile>);
// std::declval inside decltype names the call without running it, so no client is needed. A unary
// method answers a task of its result type, a streaming one a ZTStream of its record.
static_assert(std::is_same_v<decltype(std::declval<EndpointCorvaneFolderPersister>().insert(
                                 std::declval<CorvaneFolder>())),
                             QCoro::Task<qint64>>);
static_assert(
    std::is_same_v<decltype(std::declval<EndpointCorvaneFilePersister>().findByParentId(7, 8)),
                   ZTStream<CorvaneFile>>);

TEST_F(EndpointCallTest, TypedMethodsSendTheirArgumentsAndAnswerTheirResultType)
{
    // Replaces the answer that SetUp() installed for this method, so the decoded ids can be
    // checked against known values.
    m_server.setResult(QStringLiteral("corvaneFolderPersister"),
                       QStringLiteral("findIdsByParentId"), sampleList({3, 4}));
    const QList<qint64> ids =
        runTask(m_client->corvaneFolderPersister.findIdsByParentId(7, std::nullopt));
    EXPECT_EQ(ids, (QList<qint64>{3, 4}));
    // std::nullopt went out as null, and withRecursion was added from the table although the typed
    // method does not take it. last() is used because earlier requests stay in the list.
    EXPECT_EQ(
        m_server.requests().last().http.body,
        R"({"customerId":7,"parentId":null,"withRecursion":false,"method":"findIdsByParentId"})");

    runTask(m_client->corvaneAdmin.activateServerExecutables(QStringLiteral("nl_NL"),
                                                             QStringLiteral("job-1")));
    EXPECT_EQ(
        m_server.requests().last().http.body,
        R"({"locale":"nl_NL","talkbackAddress":"job-1","method":"activateServerExecutables"})");

    // Records go through their writer, blobs as their map.
    CorvaneFile file;
    runTask(m_client->corvanePdflibBlocks.update(file));
    // The expected text is built from the record's own toJson(), so this pins where the record
    // sits in the body, not the record's fields.
    EXPECT_EQ(m_server.requests().last().http.body,
              "{\"file\":" + writeJson(toWireValue(file.toJson())) + ",\"method\":\"update\"}");
    JsonBlob tokens;
    tokens.setField(QStringLiteral("pages"), 2);
    EXPECT_TRUE(runTask(m_client->corvanePenrova.toPDF(7, 8, 9, tokens)));
    EXPECT_EQ(
        m_server.requests().last().http.body,
        R"({"customerId":7,"parentId":8,"fileId":9,"pdflibTokens":{"pages":2},"method":"toPDF"})");
    // A method named like a C++ keyword takes a trailing underscore.
    runTask(m_client->corvaneFilePersister.export_(7, {1, 2}, QStringLiteral("xlsx"), {tokens}, {},
                                                   QStringLiteral("nl_NL")));
    // The wire name stays "export" without the underscore, and the empty list is sent as [] and
    // not left out.
    EXPECT_EQ(
        m_server.requests().last().http.body,
        R"({"customerId":7,"fileIds":[1,2],"fileExtension":"xlsx","headers":[{"pages":2}],"withSelectedFields":[],"locale":"nl_NL","method":"export"})");
}

} // namespace
} // namespace zt
