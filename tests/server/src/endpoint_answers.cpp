/*
 * Gives every unary method of the endpoint table a fixed answer that fits its declared result
 * type. answerEveryEndpointMethod walks endpointGroups() and takes each answer from the caller's
 * function or, without one, from sampleEndpointResult. That one takes the type's text apart
 * recursively until it reaches a basic type or an entry of recordSamples. Answers are made at
 * registration, so a result type without a sample throws there and not during a request.
 */
#include "test_server/endpoint_answers.h"

#include "protocol/chat/chat_records.h"
#include "protocol/client/auth_records.h"
#include "protocol/dashboard/dashboard_records.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "protocol/serialization/wire_encoding.h"
#include "protocol/vo/value_objects.h"

#include <QStringList>

#include <functional>
#include <map>
#include <stdexcept>

namespace zt {

namespace {

// Keeps the order of the table's parameters, which matters because the handler compares whole
// lists.
QStringList wireNames(const EndpointMethod &method)
{
    QStringList names;
    for (const EndpointParameter &p : method.parameters)
        names.append(tableText(p.name));
    return names;
}

JsonValue listOfOne(JsonValue item)
{
    return JsonValue(std::make_shared<JsonList>(JsonList{std::move(item)}));
}

// One instant for every date of the samples, so that a sample is the same on every run.
ZTDateTime sampleInstant()
{
    // Month 1, day 2, hour 3 and so on: each part has its own value, so two parts swapped in
    // reading or writing would show. The dereference relies on these numbers forming a valid date.
    return *ZTDateTime::utc(2026, 1, 2, 3, 4, 5, 6);
}

// The record as the server sends it: its own writer, date-times as UTC text.
template <class R>
JsonValue written(const R &record)
{
    return toWireValue(JsonValue(record.toJson()));
}

// A stored entity: saved as id 1 of customer 2, named "sample".
template <class R>
R entity()
{
    // Sets just the fields that the entity types have in common; a type without one of them does
    // not compile here. Everything else stays as empty() leaves it.
    R record = R::empty();
    record.id = 1;
    record.customerId = 2;
    record.name = QStringLiteral("sample");
    record.createdAt = sampleInstant();
    return record;
}
using Sample = std::function<JsonValue()>;
using SampleRow = std::pair<const std::string_view, Sample>;

// The sample of a record type, under its wire class name: a record of the type with the
// values that fill sets, as the server sends it.
template <class R>
SampleRow recordSample(void (*fill)(R &), std::string_view name = R::kClassName)
{
    // fill is a plain function pointer, so the lambdas handed in can capture nothing. The record
    // is built anew on each call, and the row's name is a view whose text must outlive the map, as
    // a class constant or a literal does.
    return {name, [fill] {
                R record;
                fill(record);
                return written(record);
            }};
}
template <class R>
SampleRow entitySample()
{
    return {R::kClassName, [] { return written(entity<R>()); }};
}

// Each record result type: a record with its required keys and a few values other than their
// defaults, written by the record's own writer, so that a decoded record shows what its reader
// read.
const std::map<std::string_view, Sample> &recordSamples()
{
    // Built once, on the first call, and holding functions, so no record is made until its type is
    // asked for. A second row with a name already present would be dropped silently, since
    // std::map keeps the first.
    static const std::map<std::string_view, Sample> samples{
        entitySample<CorvaneCard>(),
        entitySample<CorvaneCustomer>(),
        entitySample<CorvaneFile>(),
        entitySample<CorvaneFolder>(),
        entitySample<CorvaneHistory>(),
        entitySample<CorvaneImportDefinition>(),
        entitySample<CorvaneMetadataDefinition>(),
        entitySample<CorvanePenrovaDefinition>(),
        entitySample<CorvaneShopCart>(),
        entitySample<CorvaneShopCartItem>(),
        entitySample<CorvaneUser>(),
        entitySample<CorvaneUserGroup>(),
        entitySample<CorvaneUserSetting>(),
        recordSample<CorvaneCampaignEmailLijstDnaItem>([](CorvaneCampaignEmailLijstDnaItem &r) {
            r.dnaId = 5;
            // Text and not a number, so the leading zeros have to survive the round trip.
            r.filiaalNummer = QStringLiteral("0042");
            r.email = QStringLiteral("shop42@example.org");
        }),
        recordSample<CorvaneCampaignManagerInfoResult>([](CorvaneCampaignManagerInfoResult &r) {
            r.week = QStringLiteral("07");
            r.ordersOpen = 3;
        }),
        recordSample<CorvaneCampaignUploaderInfoResult>([](CorvaneCampaignUploaderInfoResult &r) {
            r.week = QStringLiteral("07");
            r.filesAvailable = 4;
        }),
        recordSample<CorvaneCampaignUserOrderInfoResult>([](CorvaneCampaignUserOrderInfoResult &r) {
            r.name = QStringLiteral("Spring");
            r.ordered = 2;
        }),
        recordSample<CorvaneChatMessage>([](CorvaneChatMessage &r) {
            r.customerId = 2;
            r.userId = 3;
            r.userName = QStringLiteral("ann");
            r.message = QStringLiteral("hello");
            r.timestamp = sampleInstant();
        }),
        recordSample<CorvaneChatUsers>([](CorvaneChatUsers &r) {
            // A record inside a record: the list's one user must be decoded by its own reader.
            CorvaneChatUser user;
            user.customerId = 2;
            user.userId = 3;
            user.userName = QStringLiteral("ann");
            r.users = {user};
        }),
        recordSample<CorvaneDeleteRecursiveResult>([](CorvaneDeleteRecursiveResult &r) {
            r.files = 3;
            r.folders = 2;
            r.bytes = 4096;
        }),
        recordSample<CorvaneEntityLocksAreLockedResult>(
            [](CorvaneEntityLocksAreLockedResult &r) { r.locked.set(1, 3); }),
        recordSample<CorvaneEntityLocksIsLockedResult>([](CorvaneEntityLocksIsLockedResult &r) {
            r.locked = true;
            r.lockedBy = 3;
        }),
        recordSample<CorvaneFileStackResult>([](CorvaneFileStackResult &r) {
            // The nested entities are the same samples as above, so file and folder both carry id
            // 1 of customer 2.
            r.file = entity<CorvaneFile>();
            r.folders = {entity<CorvaneFolder>()};
        }),
        recordSample<CorvaneFontInfoResult>([](CorvaneFontInfoResult &r) {
            r.name = QStringLiteral("Sample-Bold");
            r.family = QStringLiteral("Sample");
            r.style = QStringLiteral("Bold");
            r.length = 1024;
        }),
        recordSample<CorvaneFutureCallQueue>([](CorvaneFutureCallQueue &r) { r.count = 3; }),
        recordSample<CorvanePdfMediaboxResult>([](CorvanePdfMediaboxResult &r) {
            r.urx = 595.5;
            r.ury = 842;
        }),
        recordSample<CorvanePdfTrimboxResult>([](CorvanePdfTrimboxResult &r) {
            r.llx = 8.5;
            r.lly = 8.5;
            r.urx = 587;
            r.ury = 833.5;
        }),
        recordSample<CorvanePdfBlockDim>([](CorvanePdfBlockDim &r) {
            r.pageIndex = 1;
            r.name = QStringLiteral("title");
            r.type = QStringLiteral("Text");
            r.width = 100.5;
            r.height = 20;
        }),
        recordSample<CorvaneSimpleOrderProcessorResult>([](CorvaneSimpleOrderProcessorResult &r) {
            r.status = CorvaneSimpleOrderProcessorStatusEnum::denied;
        }),
        recordSample<CorvaneStockItemHistoryFetchResult>([](CorvaneStockItemHistoryFetchResult &r) {
            r.label.setField(QStringLiteral("en_US"), QStringLiteral("Stock"));
            r.value = 12;
        }),
        recordSample<CorvaneStorageDescriptionResult>([](CorvaneStorageDescriptionResult &r) {
            r.name = QStringLiteral("sample.pdf");
            r.customerId = 2;
            r.folderId = 3;
            r.storageId = CorvaneFileStorageEnum::volatile_;
            r.pathFragment = QStringLiteral("2/3");
            r.fileSize = 4096;
            r.uploadDescriptionData = QStringLiteral("{}");
        }),
        recordSample<CorvaneValidationResult>([](CorvaneValidationResult &r) {
            CorvaneValidationError error;
            error.instancePath = QStringLiteral("/name");
            error.message = QStringLiteral("must not be empty");
            r.report = {error};
        }),
        recordSample<FutureCallInfo>([](FutureCallInfo &r) {
            r.id = 1;
            r.name = QStringLiteral("mail");
            r.time = sampleInstant();
            r.serverId = QStringLiteral("server-1");
        }),
        {"JsonBlob",
         [] {
             // No record type stands behind this name, so the map is returned directly instead of
             // going through a record's writer.
             return JsonValue(JsonMap::create({{QStringLiteral("sample"), 1}}));
         }},
        // The authentication module's user record.
        recordSample<AuthUserInfo>(
            [](AuthUserInfo &r) {
                // Listed as "UserInfo", the name passed below, in place of the type's own
                // kClassName.
                r.userIdentifier = QStringLiteral("u@example.org");
                r.created = sampleInstant();
                r.scopeNames = {QStringLiteral("user")};
            },
            "UserInfo"),
    };
    return samples;
}

} // namespace

// Recurses on the type's text. "List<CorvaneFile?>?" loses its last mark, then the list wrapper,
// then the inner mark, and ends as a list with one CorvaneFile sample.
JsonValue sampleEndpointResult(std::string_view type)
{
    // Has to come first: with the mark still on, "List<int>?" would not end in '>' and would match
    // no branch. A nullable type gets the same sample as the plain one, so its answer is not null.
    if (type.ends_with('?'))
        type.remove_suffix(1);
    if (type == "void")
        return {};
    if (type == "int")
        return 42;
    if (type == "bool")
        return true;
    if (type == "String")
        return QStringLiteral("text");
    // Bytes go out as text in this decode form, not as a JSON list of numbers.
    if (type == "ByteData")
        return QStringLiteral("decode('aGk=', 'base64')");
    // Six is the five characters of "List<" plus the closing bracket: "List<int>" has 9, leaving 3
    // for "int".
    if (type.starts_with("List<") && type.ends_with('>'))
        return listOfOne(sampleEndpointResult(type.substr(5, type.size() - 6)));
    // The prefix has 11 characters and the bracket one more, so "Map<String,int>" with 15 leaves
    // "int". The type text must have no space after the comma; " int" would match nothing and end
    // in the throw.
    if (type.starts_with("Map<String,") && type.ends_with('>'))
        return JsonValue(JsonMap::create(
            {{QStringLiteral("key"), sampleEndpointResult(type.substr(11, type.size() - 12))}}));
    const auto &samples = recordSamples();
    if (const auto found = samples.find(type); found != samples.end())
        return found->second();
    // Reached when the table names a result type that has no row in recordSamples; the message
    // carries the innermost type, not the list or map around it.
    throw std::invalid_argument("no sample of the result type " + std::string(type));
}

// result may be an empty function, which selects the samples. If making an answer throws, the
// methods before it are already registered and the later ones are not.
void answerEveryEndpointMethod(LoopbackServer &server, EndpointResult result)
{
    for (const EndpointGroup &group : endpointGroups()) {
        for (const EndpointMethod &method : group.methods) {
            // Streaming methods get no handler here, since a single HTTP reply cannot answer them.
            if (method.call != EndpointCallKind::Unary)
                continue;
            const JsonValue answer =
                result ? result(group, method) : sampleEndpointResult(method.resultType);
            const QStringList expected = wireNames(method);
            // Names and answer are captured by value because they are locals of the loop; each
            // request to the method gets the same answer.
            server.setHandler(tableText(group.wireName), tableText(method.name),
                              [expected, answer](const RecordedRequest &request) {
                                  // Names are compared, values are not. A missing, extra or
                                  // reordered argument gives 400 with the expected names in the
                                  // body, so a failing client test shows what the table wants.
                                  if (request.argumentNames() != expected)
                                      return HttpReply{400,
                                                       QStringLiteral("Expected arguments %1")
                                                           .arg(expected.join(u','))
                                                           .toUtf8(),
                                                       QByteArrayLiteral("text/plain")};
                                  return HttpReply{200, writeJson(answer)};
                              });
        }
    }
}

} // namespace zt
