/*
 * Drives the protocol layer with JSON text in three ways: decoding by a requested type name,
 * decoding by the class name inside a wrapper, and encoding back to wrapped text. Most tests share
 * a fixture that binds small records and an enumeration under real wire names, while the last two
 * use a default Protocol with the real records. Decoded values come back as std::any and are
 * unpacked with their exact C++ type. Failures are told apart by exception class and, in places,
 * by message.
 */
#include "protocol/client/auth_records.h"
#include "protocol/generic/record_errors.h"
#include "protocol/kalvara/kalvara_records.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "protocol/serialization/protocol.h"
#include "protocol/serialization/serializable_model_helper.h"

#include <gtest/gtest.h>

#include <functional>

namespace zt {
namespace {

// Small records of the tests' own, bound under names of the wire's tables.
struct TestLock
{
    qint64 id = 0;
    QString name;
    // The value must already be an object, because the result of mapIf() is dereferenced
    // unchecked. The failure rows that ask for this type with null and "x" expect a
    // DecodeTypeError, not a call that gets this far.
    static TestLock fromJson(const JsonValue &json)
    {
        const JsonMap &map = *json.mapIf();
        // Only the id is strict: {"id":"7"} is refused, while {"id":4} without a name decodes.
        if (!map.value(u"id").isInt())
            throw DecodeTypeError(QStringLiteral("int"), QStringLiteral("TestLock.id"),
                                  map.value(u"id").typeName());
        return TestLock{map.value(u"id").toInt(), map.value(u"name").toString()};
    }
    JsonMapPtr toJson() const
    {
        return JsonMap::create({{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
    }
};

// Reads from a JsonMap where TestLock reads from a JsonValue, and has no toJson. Registering both
// makes sure that registerRecord takes either form of reader and also a record that can only be
// decoded.
struct TestDim
{
    double width = 0;
    static TestDim fromJson(const JsonMap &map) { return TestDim{map.value(u"w").toDouble()}; }
};

// The wire carries the index, so the order of the values matters: 2 decodes to archive and remote
// encodes as 1.
enum class TestStorage { local, remote, archive };

class ProtocolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The names must be ones the wire's tables know, since composed types such as
        // List<CorvanePdfBlockDim> are looked up there. The 3 is the number of TestStorage values:
        // index 2 is the last accepted, and 3 fails with an ArgumentException.
        m_protocol.registerRecord<TestLock>(QStringLiteral("CorvaneEntityLock"));
        m_protocol.registerRecord<TestDim>(QStringLiteral("CorvanePdfBlockDim"));
        m_protocol.registerEnum<TestStorage>(QStringLiteral("CorvaneFileStorageEnum"), 3);
    }

    static JsonValue json(const char *text) { return parseJson(QByteArrayView(text)); }
    // Keeps the parsed wrapper in m_wrapped because deserializeByClassName changes the map it is
    // given, and a test looks at that change afterwards. Each call replaces the wrapper of the
    // call before.
    std::any byClassName(const char *text)
    {
        m_wrapped = json(text);
        return m_protocol.deserializeByClassName(*m_wrapped.mapIf());
    }

    // Must be declared before m_protocol, which holds its address: members are built in this order
    // and destroyed in reverse, so the pointer stays good for the protocol's whole life.
    KalvaraModuleProtocol m_kalvara;
    // No auth protocol is given, yet the tests below still expect auth records to decode and to be
    // named with the "auth." prefix.
    Protocol m_protocol{Protocol::Options{.authModulePrefix = QStringLiteral("auth."),
                                          .kalvaraModulePrefix = QStringLiteral("kalvara."),
                                          .auth = nullptr,
                                          .kalvara = &m_kalvara}};
    JsonValue m_wrapped;
};

TEST_F(ProtocolTest, TablesHoldEveryWireName)
{
    EXPECT_EQ(Protocol::recordClassNames().size(), 108);
    // removeDuplicates returns how many entries it took out, so 0 means that all names differ.
    QStringList names = Protocol::recordClassNames();
    EXPECT_EQ(names.removeDuplicates(), 0);
    // The fourteen nullable metadata lists count as one row of the collections' table.
    EXPECT_EQ(Protocol::collectionTypeNames().size(), 31 + 13);
}

// Each row decodes one JSON text as one requested type and checks the value it gives.
struct DecodeRow
{
    const char *json;
    // Spelled as on the wire. A trailing "?" makes the result a std::optional, also when the value
    // is present.
    QString type;
    std::function<bool(const std::any &)> check;
};

// std::any_cast throws unless the value holds exactly T, so a row checks the C++ type along with
// the value: "3" asked for as int must give a qint64, and asked for as double a double.
template <typename T>
std::function<bool(const std::any &)> is(T expected)
{
    return [expected](const std::any &value) { return std::any_cast<T>(value) == expected; };
}

TEST_F(ProtocolTest, DecodesByRequestedType)
{
    using Ints = QList<qint64>;
    // A Duration of 1500 becomes 1,500,000 in WireDuration, a factor of a thousand. A map with int
    // keys travels as a list of k/v objects, and a repeated key takes the last value: key 1 is
    // first given 2 and then 3, so {1, 3} is left beside {5, 6}. A map with String keys is a plain
    // object.
    const DecodeRow rows[] = {
        {"3", QStringLiteral("int"), is<qint64>(3)},
        {"3", QStringLiteral("double"), is<double>(3.0)},
        {"null", QStringLiteral("int?"), is<std::optional<qint64>>(std::nullopt)},
        {"\"a\"", QStringLiteral("String?"), is<std::optional<QString>>(QStringLiteral("a"))},
        {"1500", QStringLiteral("Duration"), is<WireDuration>(WireDuration(1'500'000))},
        {"\"decode('aGk=', 'base64')\"", QStringLiteral("ByteData"), is<QByteArray>("hi")},
        {"\"12345678901234567890123\"", QStringLiteral("BigInt"),
         is<WireBigInt>({QStringLiteral("12345678901234567890123")})},
        {"[]", QStringLiteral("List<int>"), is<Ints>({})},
        {"null", QStringLiteral("List<int>?"), is<std::optional<Ints>>(std::nullopt)},
        {"[[\"a\"],[]]", QStringLiteral("List<List<String>>"),
         is<QList<QStringList>>({{QStringLiteral("a")}, {}})},
        {"[\"a\",null]", QStringLiteral("List<String?>?"),
         is<std::optional<QList<std::optional<QString>>>>(
             QList<std::optional<QString>>{QStringLiteral("a"), std::nullopt})},
        {R"([{"k":1,"v":2},{"k":5,"v":6},{"k":1,"v":3}])", QStringLiteral("Map<int,int>"),
         is<OrderedMap<qint64, qint64>>({{1, 3}, {5, 6}})},
        {R"({"b":"x","a":"y"})", QStringLiteral("Map<String,String>"),
         is<OrderedMap<QString, QString>>({{QStringLiteral("b"), QStringLiteral("x")},
                                           {QStringLiteral("a"), QStringLiteral("y")}})},
        {"2", QStringLiteral("CorvaneFileStorageEnum"), is<TestStorage>(TestStorage::archive)},
        {"null", QStringLiteral("CorvaneEntityLock?"),
         [](const std::any &v) { return !std::any_cast<std::optional<TestLock>>(v); }},
        {R"([{"w":1.5}])", QStringLiteral("List<CorvanePdfBlockDim>"),
         [](const std::any &v) { return std::any_cast<QList<TestDim>>(v).at(0).width == 1.5; }},
    };
    for (const DecodeRow &row : rows) {
        SCOPED_TRACE(row.type.toStdString() + " from " + row.json);
        EXPECT_TRUE(row.check(m_protocol.deserialize(json(row.json), row.type)));
    }
}

// Each row must fail with the named error kind.
enum class Failure { Type, NotFound, Malformed, Record, Argument };
struct FailRow
{
    const char *json;
    QString type;
    Failure failure;
};

TEST_F(ProtocolTest, DecodeFailuresKeepTheirKinds)
{
    // The int type refuses 3.0 although it is a whole number, and one wrong element such as 2.5
    // fails the whole list. For the enumeration, a value that is not an index ("3" in quotes) is a
    // type failure, while an index out of range (3) is an argument failure. Text of the right JSON
    // type that cannot be read as a date or UUID counts as malformed.
    const FailRow rows[] = {
        {"3.0", QStringLiteral("int"), Failure::Type},
        {"null", QStringLiteral("int"), Failure::Type},
        {"[1,2.5]", QStringLiteral("List<int>"), Failure::Type},
        {"null", QStringLiteral("List<String>"), Failure::Type},
        {R"({"k":1,"v":2})", QStringLiteral("Map<int,int>"), Failure::Type},
        {"null", QStringLiteral("CorvaneEntityLock"), Failure::Type},
        {"\"x\"", QStringLiteral("CorvaneEntityLock"), Failure::Type},
        {R"({"id":"7"})", QStringLiteral("CorvaneEntityLock"), Failure::Type},
        {"\"3\"", QStringLiteral("CorvaneFileStorageEnum"), Failure::Type},
        {"3", QStringLiteral("CorvaneFileStorageEnum"), Failure::Argument},
        {"\"2026-13-45\"", QStringLiteral("DateTime"), Failure::Malformed},
        {"\"not-a-uuid\"", QStringLiteral("UuidValue"), Failure::Malformed},
        // Bound here, but no table lists a list of locks.
        {"[]", QStringLiteral("List<CorvaneEntityLock>"), Failure::NotFound},
        // A bound record whose required keys are missing.
        {"{}", QStringLiteral("CorvaneFile"), Failure::Record},
        {"{}", QStringLiteral("Unheard"), Failure::NotFound},
    };
    for (const FailRow &row : rows) {
        SCOPED_TRACE(row.type.toStdString() + " from " + row.json);
        // EXPECT_THROW needs the exception class at compile time, so the switch below turns the
        // row's failure kind into one. A different exception class fails the row.
        const auto decode = [&] { m_protocol.deserialize(json(row.json), row.type); };
        switch (row.failure) {
        case Failure::Type:
            EXPECT_THROW(decode(), DecodeTypeError);
            break;
        case Failure::NotFound:
            EXPECT_THROW(decode(), TypeNotFoundError);
            break;
        case Failure::Malformed:
            EXPECT_THROW(decode(), MalformedDataError);
            break;
        case Failure::Record:
            EXPECT_THROW(decode(), RecordDecodeError);
            break;
        case Failure::Argument:
            EXPECT_THROW(decode(), ArgumentException);
            break;
        }
    }
    // The table above already shows that this type name throws; only the wording of the message is
    // checked here.
    try {
        m_protocol.deserialize(json("1"), QStringLiteral("Unheard"));
    } catch (const TypeNotFoundError &error) {
        EXPECT_EQ(error.message(), u"No deserialization found for type Unheard");
    }
}

TEST_F(ProtocolTest, ModuleTypesAnswerThroughTheFallbacks)
{
    // This overload takes the wanted type from the template argument instead of a name. SetUp
    // registers neither AuthUserInfo nor SystemGetDefaultsResponseUser, so the answers have to
    // come from the modules.
    const auto info = m_protocol.deserialize<std::optional<AuthUserInfo>>(json(
        R"({"userIdentifier":"ann@example.org","created":"2026-01-02T03:04:05.000Z","scopeNames":["admin"],"blocked":false})"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->userIdentifier, u"ann@example.org");
    EXPECT_EQ(info->scopeNames, QStringList{QStringLiteral("admin")});
    // Asked for by its bare name, without the "kalvara." prefix that a wrapper carries.
    EXPECT_EQ(m_protocol
                  .deserialize(json(R"({"company":"c","city":"x"})"),
                               QStringLiteral("SystemGetDefaultsResponseUser"))
                  .type(),
              typeid(SystemGetDefaultsResponseUser));
    EXPECT_THROW(m_protocol.deserialize<AuthUserInfo>(json(R"({"userIdentifier":1})")),
                 DecodeTypeError);
}

TEST_F(ProtocolTest, DecodesByClassName)
{
    // The class name "null" wins over the data: the 5 is dropped and the std::any stays empty.
    EXPECT_FALSE(byClassName(R"({"className":"null","data":5})").has_value());
    EXPECT_EQ(std::any_cast<qint64>(byClassName(R"({"className":"int","data":5})")), 5);
    // The class name decides the C++ type, so the same 5 that gave a qint64 above gives a double
    // here.
    EXPECT_EQ(std::any_cast<double>(byClassName(R"({"className":"double","data":5})")), 5.0);
    EXPECT_EQ(
        std::any_cast<TestLock>(byClassName(R"({"className":"CorvaneEntityLock","data":{"id":4}})"))
            .id,
        4);
    // A module record arrives with its prefix; the caller's object keeps the bare name.
    EXPECT_EQ(
        std::any_cast<SystemGetDefaultsResponseUser>(
            byClassName(
                R"({"className":"kalvara.SystemGetDefaultsResponseUser","data":{"company":"c","city":"x"}})"))
            ->city,
        u"x");
    EXPECT_EQ(m_wrapped.mapIf()->value(u"className").toString(), u"SystemGetDefaultsResponseUser");
    EXPECT_EQ(
        std::any_cast<AuthenticationResponse>(
            byClassName(
                R"({"className":"auth.AuthenticationResponse","data":{"success":false,"failReason":3}})"))
            .failReason,
        AuthFailReason::tooManyFailedAttempts);

    // A class name always stands for the non-nullable type.
    EXPECT_THROW(byClassName(R"({"className":"CorvaneEntityLock","data":null})"), DecodeTypeError);

    // A missing class name is reported as "null" and a number by its digits. Names are
    // case-sensitive, so a small first letter makes an unknown type. For "auth.Nope" the prefix is
    // already gone when the lookup fails, so the message says only "Nope".
    const std::pair<const char *, const char *> unknown[] = {
        {R"({"data":1})", "No deserialization found for type named null"},
        {R"({"className":"corvaneEntityLock","data":{}})",
         "No deserialization found for type named corvaneEntityLock"},
        {R"({"className":7})", "No deserialization found for type named 7"},
        {R"({"className":"auth.Nope","data":{}})", "No deserialization found for type named Nope"},
    };
    for (const auto &[text, message] : unknown) {
        SCOPED_TRACE(text);
        try {
            byClassName(text);
            // Reached only when nothing was thrown. An exception of another class passes the
            // handler and fails the test as well.
            ADD_FAILURE() << "decoded";
        } catch (const UnknownClassNameError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(message));
        }
    }
}

TEST_F(ProtocolTest, ModuleRecordsWrapWithTheirPrefix)
{
    // Decoding drops the prefix and the record itself carries none, so encodeWithType has to find
    // it again from the C++ type. The result must match the input byte for byte.
    const std::any record = byClassName(
        R"({"className":"kalvara.SystemGetDefaultsResponseUser","data":{"company":"c","city":"x"}})");
    EXPECT_EQ(
        m_protocol.encodeWithType(record),
        QByteArray(
            R"({"className":"kalvara.SystemGetDefaultsResponseUser","data":{"company":"c","city":"x"}})"));
}

TEST_F(ProtocolTest, NamesWrapsAndRoundTrips)
{
    EXPECT_EQ(m_protocol.classNameOf(std::any(qint64(7))), u"int");
    EXPECT_EQ(m_protocol.classNameOf(std::any()), u"null");
    EXPECT_EQ(m_protocol.classNameOf(std::any(TestStorage::remote)), u"CorvaneFileStorageEnum");
    // The wire name differs from the C++ one: AuthUserInfo goes out as UserInfo behind the
    // module's prefix.
    EXPECT_EQ(m_protocol.classNameOf(std::any(AuthUserInfo{})), u"auth.UserInfo");
    // A list has no class name of its own. classNameOf answers that with nullopt, while
    // wrapWithClassName below throws, since it cannot build a wrapper without a name.
    EXPECT_EQ(m_protocol.classNameOf(std::any(QList<TestLock>{})), std::nullopt);
    try {
        m_protocol.wrapWithClassName(std::any(QList<TestLock>{}));
        ADD_FAILURE() << "wrapped a list";
    } catch (const ClassNameNotFoundError &error) {
        // The message gives the type in the wire's spelling, with the name TestLock is bound under
        // and not the C++ name.
        EXPECT_EQ(error.message(),
                  u"Could not find class name for List<CorvaneEntityLock> in serialization.");
    }

    const QByteArray text = m_protocol.encodeWithType(std::any(TestLock{9, QStringLiteral("x")}));
    // Compared as text, so the order of the keys counts too: className before data, and id before
    // name.
    EXPECT_EQ(text, R"({"className":"CorvaneEntityLock","data":{"id":9,"name":"x"}})");
    const TestLock back = std::any_cast<TestLock>(m_protocol.decodeWithType(text));
    EXPECT_EQ(back.id, 9);
    EXPECT_EQ(back.name, u"x");
    EXPECT_EQ(m_protocol.encodeWithType(std::any(TestStorage::remote)),
              R"({"className":"CorvaneFileStorageEnum","data":1})");
    // "[1]" is valid JSON but no wrapper object, so it is a type failure; "{" is no JSON at all
    // and counts as malformed.
    EXPECT_THROW(m_protocol.decodeWithType("[1]"), DecodeTypeError);
    EXPECT_THROW(m_protocol.decodeWithType("{"), MalformedDataError);
}

TEST(SerializableModelHelperTest, BuildsOnlyItsEntityTypes)
{
    SerializableModelHelper helper;
    helper.bind<TestLock>(QStringLiteral("CorvaneEntityLock"));
    EXPECT_EQ(helper.fromJson<TestLock>(parseJson(QByteArrayView(R"({"id":5})"))).id, 5);
    // The names belong to the class and not to this helper, so the count does not depend on what
    // was bound above.
    EXPECT_EQ(SerializableModelHelper::entityNames().size(), 12);
    const JsonValue any = parseJson(QByteArrayView("{}"));
    // A name has to match exactly: CorvaneEntityLock is bound, but its nullable spelling is
    // refused. CorvaneFile is an entity the shared instance builds in a later test, yet this
    // helper has no binding for it and throws too.
    for (const QString &type :
         {QStringLiteral("CorvaneHistory"), QStringLiteral("CorvaneEntityLock?"),
          QStringLiteral("CorvaneFile")})
        EXPECT_THROW(helper.fromJson(type, any), EntityTypeNotImplemented) << type.toStdString();
}

} // namespace
} // namespace zt

// The client's own manager decodes the real records by class name, and the entity builder
// makes each entity of its list.
TEST(ProtocolBindings, RealRecordsDecodeByClassNameAndByEntityName)
{
    using namespace zt;
    // Built without options or registrations, so the bindings used here are the ones a Protocol
    // brings along itself.
    Protocol protocol;
    // An empty record still writes its required keys, which a bare {} lacks, so its text can be
    // read back. The text then serves as the reference for both ways of decoding.
    const QByteArray file = CorvaneFile::empty().toJsonText();
    const QByteArray text = QByteArray("{\"className\":\"CorvaneFile\",\"data\":") + file + '}';
    // Not const, because decoding by class name may rewrite the className entry.
    JsonValue wrapped = parseJson(QByteArrayView(text));
    const auto decoded =
        std::any_cast<CorvaneFile>(protocol.deserializeByClassName(*wrapped.mapIf()));
    EXPECT_EQ(decoded.toJsonText(), file);

    const auto built =
        SerializableModelHelper::instance().fromJson<CorvaneFile>(parseJson(QByteArrayView(file)));
    EXPECT_EQ(built.toJsonText(), file);

    // Every record name of the table has a reader: none answers "No deserialization found".
    for (const QString &name : Protocol::recordClassNames()) {
        SCOPED_TRACE(name.toStdString());
        try {
            // Most tables of names can drift from their readers unnoticed; here {} is offered to
            // each name, and only TypeNotFoundError counts as a missing reader.
            protocol.deserialize(parseJson(QByteArrayView("{}")), name);
        } catch (const TypeNotFoundError &) {
            ADD_FAILURE() << "no reader bound";
        } catch (const std::exception &) {
            // A reader that refuses an empty object is bound all the same.
        }
    }
}

// An enumeration index without a value fails alike through the manager (plain and nullable),
// through the record readers and through the enumeration's own reader.
TEST(ProtocolBindings, EnumerationIndexWithoutValueFailsAsTheRecordReadersDo)
{
    using namespace zt;
    Protocol protocol;
    struct Row
    {
        const char *json;
        QString type;
        QString message;
    };
    // Shared by the plain row, the nullable row, the record's reason and the enumeration's own
    // reader, so a change of wording in just one of them shows up.
    const QString storage =
        QStringLiteral(R"(Value "5" cannot be converted to "CorvaneFileStorageEnum")");
    // The nullable type admits null and nothing more: 5 fails there as it does for the plain type.
    // The row with -1 covers the lower bound, the others the upper one.
    const Row rows[] = {
        {"5", QStringLiteral("CorvaneFileStorageEnum"), storage},
        {"5", QStringLiteral("CorvaneFileStorageEnum?"), storage},
        {"-1", QStringLiteral("CorvaneAddressEnum"),
         QStringLiteral(R"(Value "-1" cannot be converted to "CorvaneAddressEnum")")},
        {"5", QStringLiteral("CorvaneSimpleOrderProcessorStatusEnum"),
         QStringLiteral(
             R"(Value "5" cannot be converted to "CorvaneSimpleOrderProcessorStatusEnum")")},
        {"21", QStringLiteral("CorvaneExceptionEnum"),
         QStringLiteral(R"(Value "21" cannot be converted to "CorvaneExceptionEnum")")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type.toStdString() + " from " + row.json);
        try {
            protocol.deserialize(parseJson(QByteArrayView(row.json)), row.type);
            ADD_FAILURE() << "decoded";
        } catch (const ArgumentException &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), row.message);
        }
    }

    try {
        // Only storageId is out of range, so the error must point at that key.
        CorvaneStorageDescriptionResult::fromJsonText(
            R"({"name":"n","customerId":1,"folderId":2,"storageId":5,"pathFragment":"p",)"
            R"("fileSize":3,"uploadDescriptionData":"d"})");
        ADD_FAILURE() << "the record decoded";
    } catch (const RecordDecodeError &error) {
        // The record reader wraps the failure: the key names the field and the reason keeps the
        // enumeration's message unchanged.
        EXPECT_EQ(error.key(), u"storageId");
        EXPECT_EQ(error.reason(), storage);
    }
    try {
        wireEnumFromJson<CorvaneFileStorageEnum>(5);
        ADD_FAILURE() << "the enumeration decoded";
    } catch (const ArgumentException &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), storage);
    }
}
