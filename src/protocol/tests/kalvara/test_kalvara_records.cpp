#include "protocol/client/auth_records.h"
#include "protocol/kalvara/kalvara_records.h"
#include "protocol/serialization/protocol.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

KalvaraModuleProtocol &module()
{
    return KalvaraModuleProtocol::instance();
}

std::any decodeWrapped(const char *className, const char *data)
{
    auto wrapped = JsonMap::create();
    wrapped->append(QStringLiteral("className"), QString::fromLatin1(className));
    if (data != nullptr)
        wrapped->append(QStringLiteral("data"), parseJson(std::string_view(data)));
    return module().deserializeByClassName(*wrapped);
}

QByteArray rewritten(const char *className, const char *data)
{
    return writeJson(module().encode(decodeWrapped(className, data)));
}

// Each row: a record read by its class name and written back. The output shows the key order
// of the record, what is dropped (unknown keys, nulls of optional keys) and how values are
// normalised (reals, instants in UTC).
struct RoundTrip
{
    const char *className;
    const char *input;
    const char *output;
};

const RoundTrip kRoundTrips[] = {
    {"HtmlGetUserStylesheetsResponseLogo", R"({"height":2,"url":"u","width":120})",
     R"({"url":"u","width":120,"height":2})"},
    {"HtmlGetUserStylesheetsResponseBackground", R"({"url":"u","width":1,"height":2})",
     R"({"url":"u","width":1,"height":2})"},
    {"HtmlGetUserStylesheetsResponse", "{}", "{}"},
    {"HtmlGetUserStylesheetsResponse", R"({"styles":[],"logo":null,"Logo":{}})",
     R"({"styles":[]})"},
    {"HtmlCreateUserSessionResponse",
     R"({"session":"s","url":"u","errortext":null,"errornumber":null,"extra":1})",
     R"({"url":"u","session":"s"})"},
    {"HtmlCreateUserSessionPayload", R"({"password":"p","username":"n"})",
     R"({"username":"n","password":"p"})"},
    {"JobsGetStandardQuotationsResponse",
     R"({"text01":"a","text12":"b","run03":3,"price1":2,"discountPercentage1":2.5})",
     R"({"run03":3,"text12":"b","text01":"a","price1":2.0,"discountPercentage1":2.5})"},
    {"JobsGetRelationArticlesResponse",
     R"({"feePercentage":2.5,"largeformat":true,"unitFactor":2})",
     R"({"feePercentage":2.5,"unitFactor":2})"},
    {"JobsGetJobsQuotationsResponse", R"({"jobs":[]})", R"({"jobs":[]})"},
    {"JobsGetJobsQuotationsResponseJob",
     R"({"id":1,"jobNumber":2,"description":"","jobStatus":"s","jobDate":"2024-03-01T10:00:00+02:00",
         "quotationDate":"2024-03-01T08:00:00.000001Z","quotationNumber":3,"quotationStatus":"q"})",
     R"({"id":1,"jobNumber":2,"description":"","jobStatus":"s","jobDate":"2024-03-01T08:00:00.000Z","quotationDate":"2024-03-01T08:00:00.000001Z","quotationNumber":3,"quotationStatus":"q"})"},
    {"JobsGetProjectsResponse", R"({"projects":[],"errortext":"e","id":7})",
     R"({"id":7,"errortext":"e","projects":[]})"},
    {"JobsGetProjectsResponseSubProjectSubjobs", R"({"jobNumber":2,"id":1})",
     R"({"id":1,"jobNumber":2})"},
    {"InternetHandleBufferLinePutResponse", R"({"result":"ok","errornumber":4,"id":9})",
     R"({"id":9,"errornumber":4,"result":"ok"})"},
    {"InternetAutoFillAttributesResponseItem",
     R"({"minimumPage":1,"maximumPage":9,"id":1,"description":"d","doublesided":true,
         "singlesided":false,"checklist":3,"productType":"p","productNumber":4,"remark":"",
         "multiple":false})",
     R"({"id":1,"description":"d","maximumPage":9,"minimumPage":1,"doublesided":true,"singlesided":false,"checklist":3,"productType":"p","productNumber":4,"remark":"","multiple":false})"},
    {"SystemGetDefaultsResponseFiles",
     R"({"filecount":1,"filesize":2,"extensions":[],"mimetypes":["a","b"]})",
     R"({"mimetypes":["a","b"],"extensions":[],"filesize":2,"filecount":1})"},
    {"SystemGetPulldownlistResponse", R"({"pulldownlists":[{"pulldownlist":"x","id":1}]})",
     R"({"pulldownlists":[{"id":1,"pulldownlist":"x"}]})"},
    {"SystemGetChecklistResponse",
     R"({"checklist":1,"description":"d","active":true,"language":"l","notOnWeb":false,"checklists":null})",
     R"({"checklist":1,"description":"d","active":true,"language":"l","notOnWeb":false})"},
    {"RelationsGetRelationsListResponse",
     R"({"timestamp":"t","relations":[{"relationNumber":5,"id":"i","company":"c","searchCode":"s","relationCode":"r"}]})",
     R"({"relations":[{"id":"i","company":"c","searchCode":"s","relationCode":"r","relationNumber":5}],"timestamp":"t"})"},
    {"EmployeesHandleWorksheetsPayload",
     R"({"assistances":1,"errortext":"x","date":null,"id":"w"})", R"({"id":"w","assistances":1})"},
    {"EmployeesGetEmployeeInfoResponse", R"({"operations":null,"name":"n","id":"e"})",
     R"({"id":"e","name":"n"})"},
};

TEST(KalvaraRecords, ReadByClassNameAndWriteBackInKeyOrder)
{
    for (const RoundTrip &row : kRoundTrips) {
        SCOPED_TRACE(row.className);
        const JsonValue expected = parseJson(std::string_view(row.output));
        EXPECT_EQ(rewritten(row.className, row.input), writeJson(expected));
    }
}

// Each row: data that does not fit its record, and the kind of failure.
enum class Failure { Record, Type, UnknownName };
struct Refusal
{
    const char *className;
    const char *data; // nullptr: no "data" key
    Failure failure;
};

const Refusal kRefusals[] = {
    {"HtmlGetUserStylesheetsResponseLogo", R"({"url":"u","width":120.0,"height":1})",
     Failure::Record},
    {"HtmlGetUserStylesheetsResponse", R"({"logo":{"url":"u","width":1}})", Failure::Record},
    {"HtmlGetUserStylesheetsResponse", R"({"styles":[null]})", Failure::Record},
    {"HtmlCreateUserSessionResponse", R"({"url":"u"})", Failure::Record},
    {"HtmlCreateUserSessionResponse", R"({"url":"u","session":null})", Failure::Record},
    {"HtmlCreateUserSessionResponse", R"({"url":"u","session":"s","errornumber":7.0})",
     Failure::Record},
    {"HtmlCreateUserSessionResponse", R"({"URL":"u","session":"s"})", Failure::Record},
    {"JobsGetRelationArticlesResponse", R"({"discountPercentage1":2.5})", Failure::Record},
    {"JobsGetStandardQuotationsResponse", R"({"feePercentage":2.5})", Failure::Record},
    {"JobsGetStandardQuotationsResponse", R"({"holdPrice":1})", Failure::Record},
    {"JobsGetStandardQuotationsResponse", R"({"lastJobDate":"not a date"})", Failure::Record},
    {"JobsGetJobsQuotationsResponse", "{}", Failure::Record},
    {"JobsGetProjectsResponseSubProject", R"({"subjobs":[]})", Failure::Record},
    {"JobsGetPurchasesResponsePurchaseDetail", R"({"id":1})", Failure::Record},
    {"SystemGetDefaultsResponseFiles",
     R"({"mimetypes":["a",1],"extensions":[],"filesize":2,"filecount":1})", Failure::Record},
    {"InternetGetBufferLinesResponseItem",
     R"({"id":1,"relationNumber":2,"type":3,"processed":true})", Failure::Record},
    {"SystemGetInfoResponse", "null", Failure::Type},
    {"SystemGetInfoResponse", "[]", Failure::Type},
    {"SystemGetInfoResponse", nullptr, Failure::Type},
    {"RelationsGetRelationInfoQuery", "1", Failure::Type},
    {"htmlGetUserStylesheetsResponseLogo", "{}", Failure::UnknownName},
    {"kalvara.HtmlGetUserStylesheetsResponseLogo", "{}", Failure::UnknownName},
    {"UserInfo", "{}", Failure::UnknownName},
};

TEST(KalvaraRecords, DataThatDoesNotFitFails)
{
    for (const Refusal &row : kRefusals) {
        SCOPED_TRACE(std::string(row.className) + " " + (row.data ? row.data : "(no data)"));
        switch (row.failure) {
        case Failure::Record:
            EXPECT_THROW(decodeWrapped(row.className, row.data), RecordDecodeError);
            break;
        case Failure::Type:
            EXPECT_THROW(decodeWrapped(row.className, row.data), DecodeTypeError);
            break;
        case Failure::UnknownName:
            EXPECT_THROW(decodeWrapped(row.className, row.data), UnknownClassNameError);
            break;
        }
    }
}

TEST(KalvaraRecords, PlainNamesAndTheQueryByClassName)
{
    EXPECT_EQ(std::any_cast<qint64>(decodeWrapped("int", "5")), 5);
    EXPECT_FALSE(decodeWrapped("null", "[1]").has_value());
    EXPECT_EQ(std::any_cast<RelationsGetRelationInfoQuery>(
                  decodeWrapped("RelationsGetRelationInfoQuery", R"("full")")),
              RelationsGetRelationInfoQuery::full);
    EXPECT_EQ(std::any_cast<RelationsGetRelationInfoQuery>(
                  decodeWrapped("RelationsGetRelationInfoQuery", R"("everything")")),
              RelationsGetRelationInfoQuery::brief);
    auto noName = JsonMap::create();
    noName->append(QStringLiteral("data"), JsonValue());
    EXPECT_THROW(module().deserializeByClassName(*noName), UnknownClassNameError);
}

TEST(KalvaraRecords, TwinsAreTypesOfTheirOwn)
{
    const char *data = R"({"description":"fold"})";
    const std::any answer =
        decodeWrapped("InternetHandleBufferLineGetResponseAutofillFinishing", data);
    const std::any payload =
        decodeWrapped("InternetHandleBufferLinePayloadAutofillFinishing", data);
    EXPECT_EQ(answer.type(), typeid(InternetHandleBufferLineGetResponseAutofillFinishing));
    EXPECT_EQ(payload.type(), typeid(InternetHandleBufferLinePayloadAutofillFinishing));
    EXPECT_EQ(module().classNameOf(payload),
              QStringLiteral("InternetHandleBufferLinePayloadAutofillFinishing"));
}

TEST(KalvaraRecords, TextFormLeavesThePasswordOut)
{
    const HtmlCreateUserSessionPayload payload(
        {.username = QStringLiteral("ann"), .password = QStringLiteral("secret")});
    EXPECT_EQ(payload.toString(), QStringLiteral(R"({"username":"ann"})"));
    EXPECT_EQ(writeJson(payload.toJson()), QByteArray(R"({"username":"ann","password":"secret"})"));
    const HtmlGetUserStylesheetsResponseLogo logo(
        {.url = QStringLiteral("u"), .width = 1, .height = 0});
    EXPECT_EQ(logo.toString(), QStringLiteral(R"({"url":"u","width":1,"height":0})"));
}

TEST(KalvaraRecords, NamesOfValues)
{
    EXPECT_EQ(module().classNameOf(std::any()), QStringLiteral("null"));
    EXPECT_EQ(module().classNameOf(QStringLiteral("x")), QStringLiteral("String"));
    EXPECT_EQ(module().classNameOf(SystemGetDefaultsResponseUser()),
              QStringLiteral("SystemGetDefaultsResponseUser"));
    EXPECT_EQ(module().classNameOf(RelationsGetRelationInfoQuery::full),
              QStringLiteral("RelationsGetRelationInfoQuery"));
    EXPECT_EQ(module().classNameOf(AuthUserInfo()), std::nullopt);
}

// Each row: a requested type and whether this module decodes it (an empty array for lists,
// null for the optional forms, the object otherwise).
struct Served
{
    const char *typeName;
    const char *data;
    bool served;
};

const Served kServed[] = {
    {"List<RelationsGetRelationsListResponseRelation>", "[]", true},
    {"List<String>", R"(["a"])", true},
    {"List<int>?", "null", true},
    {"List<JobsGetProjectsResponseProject>?", "null", true},
    {"SystemGetInfoResponse?", "null", true},
    {"Map<String,dynamic>?", R"({"a":[1]})", true},
    {"List<EmployeesGetEmployeesListResponseEmployee>?", "null", false},
    {"List<int>", "[]", false},
    {"List<JobsGetProjectsResponseProject>", "[]", false},
    {"Map<String,dynamic>", "{}", false},
};

TEST(KalvaraRecords, DecodesExactlyItsOwnTypeForms)
{
    for (const Served &row : kServed) {
        SCOPED_TRACE(row.typeName);
        const JsonValue data = parseJson(std::string_view(row.data));
        const QString type = QString::fromLatin1(row.typeName);
        if (row.served)
            EXPECT_NO_THROW(module().deserialize(data, type));
        else
            EXPECT_THROW(module().deserialize(data, type), TypeNotFoundError);
    }
    EXPECT_THROW(
        module().deserialize(parseJson(std::string_view("[null]")),
                             QStringLiteral("List<RelationsGetRelationsListResponseRelation>")),
        DecodeTypeError);
    EXPECT_THROW(
        module().deserialize(parseJson(std::string_view("[1.5]")), QStringLiteral("List<int>?")),
        DecodeTypeError);
}

TEST(KalvaraRecords, ClientStripsAndAddsTheModulePrefix)
{
    Protocol::Options options;
    options.kalvaraModulePrefix = QStringLiteral("testmodule.");
    Protocol protocol(options);
    auto wrapped = JsonMap::create();
    wrapped->append(QStringLiteral("className"),
                    QStringLiteral("testmodule.HtmlGetUserStylesheetsResponseLogo"));
    wrapped->append(QStringLiteral("data"),
                    parseJson(std::string_view(R"({"url":"u","width":1,"height":2})")));
    const std::any logo = protocol.deserializeByClassName(*wrapped);
    EXPECT_EQ(std::any_cast<const HtmlGetUserStylesheetsResponseLogo &>(logo)->width, 1);
    EXPECT_EQ(wrapped->value(u"className").toString(),
              QStringLiteral("HtmlGetUserStylesheetsResponseLogo"));
    EXPECT_EQ(protocol.classNameOf(logo),
              QStringLiteral("testmodule.HtmlGetUserStylesheetsResponseLogo"));
    EXPECT_EQ(std::any_cast<SystemGetDefaultsResponseUser>(
                  protocol.deserialize(parseJson(std::string_view(R"({"company":"c","city":"x"})")),
                                       QStringLiteral("SystemGetDefaultsResponseUser")))
                  ->city,
              QStringLiteral("x"));
}

} // namespace
} // namespace zt
