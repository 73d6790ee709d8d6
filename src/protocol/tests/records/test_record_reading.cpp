/*
 * Feeds JSON texts to the record classes' readers and checks the fields, the text written back or
 * the RecordDecodeError that comes out. Most tests start from a small valid folder text, append
 * the pair under test and read the result through fromJsonText, listFromJsonText or fromJson.
 * Where a whole record matters, toJsonText serves as the comparison, so reader and writer are
 * checked against each other. The failure tests look at the error's key and reason as well as its
 * type, since callers see those. The tests share no mutable state and can run in any order.
 */
#include "protocol/generic/record_codec.h"
#include "protocol/generic/record_codec_fwd.h"
#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

using namespace zt;

namespace {

// Holds pairs only, without the enclosing braces, so that folderWith can put more pairs after
// them. It has no id and no optional column, which is what lets a test see those as absent. The
// date has no fraction, so a folder read from it writes createdAt differently from this text.
const char *kFolderBase =
    R"("customerId":1,"name":"f","active":true,"version":2,"createdAt":"2024-05-01T10:00:00Z")";

// The extra pairs come last, so a key repeated there wins over the base one:
// folderWith("\"version\":2.0") gives a text with version twice, and the 2.0 is the one that is
// judged. The argument must be a valid pointer, as its first character is read.
QByteArray folderWith(const char *extra)
{
    QByteArray text = QByteArray("{") + kFolderBase;
    // An empty extra adds no comma either, because a comma right before the closing brace would
    // make the whole text invalid JSON.
    if (*extra != '\0')
        text += QByteArray(",") + extra;
    return text + "}";
}

// Every column of a file record as its key and value pair, in the table's order and as the
// writer writes them.
std::vector<QByteArray> fullFilePairs()
{
    // The two adjacent literals of the metadata entry join into one element, so this yields 21
    // pairs. The dates carry three fraction digits because KeysInAnyOrderGiveTheSameRecord
    // compares the written text byte for byte; a shorter form of the same instant would read
    // equally but fail there.
    return {
        R"("id":7)",
        R"("customerId":1)",
        R"("parentId":3)",
        R"("name":"f")",
        R"("active":true)",
        R"("version":2)",
        R"("createdAt":"2024-05-01T10:00:00.000Z")",
        R"("createdBy":4)",
        R"("updatedAt":"2024-05-02T10:00:00.000Z")",
        R"("updatedBy":5)",
        R"("sortKey":"s")",
        R"("copyOfId":6)",
        R"("metadataDefinitionIds":[11])",
        R"("metadata":[{"id":8,"customerId":1,"belongsToId":7,"definitionId":11,"key":"k",)"
        R"("value":"v","type":"String"}])",
        R"("userIds":[9])",
        R"("userGroupIds":[2])",
        R"("fileType":"t")",
        R"("fileGroup":"g")",
        R"("withHistory":false)",
        R"("belongsToId":12)",
        R"("belongsToClass":"c")",
    };
}

} // namespace

TEST(RecordReading, MinimalFolderLeavesOptionalsAbsent)
{
    const CorvaneFolder folder = CorvaneFolder::fromJsonText(folderWith(""));
    EXPECT_FALSE(folder.id);
    EXPECT_FALSE(folder.parentId);
    EXPECT_FALSE(folder.updatedAt);
    EXPECT_FALSE(folder.sortKey);
    EXPECT_FALSE(folder.metadata);
    EXPECT_FALSE(folder.userIds);
    EXPECT_FALSE(folder.metadataDefinitionIds);
    EXPECT_TRUE(folder.createdAt.isUtc());
}

TEST(RecordReading, WrongKindsFailNamingClassAndKey)
{
    // The key is the path the error must report. A bad element of an id list is reported under the
    // list's own key, while a fault in a nested record adds its index and field, as in
    // metadata[0].value.
    struct Row
    {
        const char *json;
        const char *key;
    };
    // Later keys override the base ones: the reader keeps the last occurrence.
    const Row rows[] = {
        {R"("createdAt":null)", "createdAt"},
        {R"("version":2.0)", "version"},
        {R"("version":"2")", "version"},
        {R"("active":1)", "active"},
        {R"("customerId":null)", "customerId"},
        {R"("name":5)", "name"},
        {R"("userIds":[4,null])", "userIds"},
        {R"("userIds":[4,"5"])", "userIds"},
        {R"("userIds":{})", "userIds"},
        {R"("metadata":[null])", "metadata[0]"},
        {R"("metadata":[{"customerId":1,"belongsToId":2,"key":"k","value":5}])",
         "metadata[0].value"},
        {R"("metadata":[{"customerId":1,"key":"k"}])", "metadata[0].belongsToId"},
        {R"("createdAt":"01-05-2024")", "createdAt"},
        {R"("createdAt":"2024-05-01Z")", "createdAt"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.json);
        try {
            // Reaching the next statement means that the wrong kind was accepted, so the row has
            // to fail explicitly; without that, a reader that threw nothing would pass unnoticed.
            CorvaneFolder::fromJsonText(folderWith(row.json));
            ADD_FAILURE() << "read";
        } catch (const RecordDecodeError &e) {
            // The class is the one being read from outside, also when the fault sits in a nested
            // metadata record; the nested place shows only in the key.
            EXPECT_EQ(e.className(), u"CorvaneFolder"_qs);
            EXPECT_EQ(e.key(), QString::fromLatin1(row.key));
        }
    }
}

TEST(RecordReading, MissingRequiredKeysFail)
{
    struct Row
    {
        const char *name;
        // A plain function pointer is enough because the lambdas below capture nothing. They
        // return the written text merely to give the different record classes one common
        // signature; the text itself is not looked at.
        QByteArray (*read)(const QByteArray &);
        const char *json;
        const char *missing;
    };
    const Row rows[] = {
        {"folder without createdAt",
         [](const QByteArray &t) { return CorvaneFolder::fromJsonText(t).toJsonText(); },
         R"({"customerId":1,"name":"f","active":true,"version":2})", "createdAt"},
        {"customer without customerId",
         [](const QByteArray &t) { return CorvaneCustomer::fromJsonText(t).toJsonText(); },
         R"({"id":3,"name":"c","active":true,"version":2,"createdAt":"2024-05-01T10:00:00Z"})",
         "customerId"},
        {"shop cart item without belongsToId",
         [](const QByteArray &t) { return CorvaneShopCartItem::fromJsonText(t).toJsonText(); },
         R"({"customerId":1,"name":"l","active":true,"version":2,)"
         R"("createdAt":"2024-05-01T10:00:00Z","belongsToClass":"CorvaneFile",)"
         R"("amounts":{},"amount":1,"trunk":false})",
         "belongsToId"},
        {"metadata definition without settings",
         [](const QByteArray &t) {
             return CorvaneMetadataDefinition::fromJsonText(t).toJsonText();
         },
         R"({"customerId":1,"name":"n","active":true,"version":2,)"
         R"("createdAt":"2024-05-01T10:00:00Z","description":"","label":{},"valueType":"",)"
         R"("inputType":"","inputValidation":{},"batchEditable":false,"private":false})",
         "settings"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.read(QByteArray(row.json));
            ADD_FAILURE() << "read";
        } catch (const RecordDecodeError &e) {
            // The reason is compared too, since a key that is present with a wrong kind also
            // raises a RecordDecodeError with the same key, and only the reason tells the two
            // apart.
            EXPECT_EQ(e.key(), QString::fromLatin1(row.missing));
            EXPECT_EQ(e.reason(), u"is missing"_qs);
        }
    }
}

TEST(RecordReading, OptionalsNullsListsAndUnknownKeys)
{
    // Three cases that must stay distinct: an empty list is present with no elements, a null is
    // the same as an absent key, and an unknown key is passed over without an error.
    const CorvaneFolder folder = CorvaneFolder::fromJsonText(
        folderWith(R"("metadata":[],"userIds":[4,5],"sortKey":null,"extra":1)"));
    // Must be an ASSERT: the next line dereferences the optional, which is undefined behaviour
    // when it is empty.
    ASSERT_TRUE(folder.metadata);
    EXPECT_TRUE(folder.metadata->isEmpty());
    EXPECT_EQ(*folder.userIds, (QList<qint64>{4, 5}));
    EXPECT_FALSE(folder.sortKey);

    EXPECT_FALSE(CorvaneFolder::fromJsonText(folderWith(R"("metadata":null)")).metadata);

    // The argument goes in right after the last pair, so it has to bring its own leading comma or
    // be empty: item("") closes the object at once, item(",\"value\":null") adds one more pair.
    const auto item = [](const char *value) {
        return CorvaneShopCartItem::fromJsonText(
            QByteArray(R"({"customerId":1,"name":"l","active":true,"version":2,)"
                       R"("createdAt":"2024-05-01T10:00:00Z","belongsToId":3,)"
                       R"("belongsToClass":"CorvaneFile","amounts":{},"amount":1,"trunk":false)") +
            value + "}");
    };
    EXPECT_TRUE(item("").amounts.isEmpty());
    EXPECT_FALSE(item(R"(,"value":null)").value);
    // Being optional excuses a value from being there, not from having the right kind: null reads
    // as absent, but a list is refused.
    EXPECT_THROW(item(R"(,"value":[])"), RecordDecodeError);
    EXPECT_THROW(CorvaneFolder::fromJsonText("{not json"), RecordDecodeError);
    EXPECT_THROW(CorvaneFolder::fromJsonText("[]"), RecordDecodeError);
}

TEST(RecordReading, DateTimesKeepTheirZoneAndInstant)
{
    // Builds its own text instead of using folderWith, so createdAt occurs once and the tested
    // date is the only one in the record.
    const auto created = [](const char *text) {
        return CorvaneFolder::fromJsonText(
                   QByteArray(R"({"customerId":1,"name":"f","active":true,"version":2,)"
                              R"("createdAt":")") +
                   text + "\"}")
            .createdAt;
    };
    const ZTDateTime utc = *ZTDateTime::utc(2024, 5, 1, 10);
    EXPECT_EQ(created("2024-05-01T10:00:00Z"), utc);
    // The offset is applied, not dropped: 12:00 at +02:00 is 10:00 in UTC, the same instant as the
    // row above.
    EXPECT_EQ(created("2024-05-01T12:00:00+02:00"), utc);
    EXPECT_EQ(created("2024-05-01 10:00:00Z"), utc);
    // A date alone has no zone and is taken as midnight local time, so it is compared with a local
    // value and must not claim to be UTC. With the Z after it, the same date is refused, as
    // WrongKindsFailNamingClassAndKey has it.
    EXPECT_EQ(created("2024-05-01"), *ZTDateTime::local(2024, 5, 1));
    EXPECT_FALSE(created("2024-05-01").isUtc());
}

TEST(RecordReading, DateTimeColumnsWriteEveryYearInItsIsoFormAndReadItBack)
{
    struct Row
    {
        ZTDateTime at;
        const char *written;
    };
    // The first and last instants of the years where the written form changes its width.
    const Row rows[] = {
        {*ZTDateTime::utc(-10000, 12, 31, 23, 59, 59, 999, 999), "-010000-12-31T23:59:59.999999Z"},
        {*ZTDateTime::utc(-9999), "-9999-01-01T00:00:00.000Z"},
        {*ZTDateTime::utc(-1, 12, 31, 23, 59, 59, 999, 999), "-0001-12-31T23:59:59.999999Z"},
        {*ZTDateTime::utc(0), "0000-01-01T00:00:00.000Z"},
        {*ZTDateTime::utc(1, 6, 1, 0, 0, 0, 0, 5), "0001-06-01T00:00:00.000005Z"},
        {*ZTDateTime::utc(9999, 12, 31, 23, 59, 59, 999, 999), "9999-12-31T23:59:59.999999Z"},
        {*ZTDateTime::utc(10000), "+010000-01-01T00:00:00.000Z"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.written);
        CorvaneFolder folder = CorvaneFolder::fromJsonText(folderWith(""));
        // The instant is set on the field rather than read from a text, so the writer is tried
        // first and the reader then has to cope with exactly what the writer made.
        folder.createdAt = row.at;
        const QByteArray text = folder.toJsonText();
        const QByteArray expected = QByteArray("\"createdAt\":\"") + row.written + "\"";
        EXPECT_TRUE(text.contains(expected)) << text.constData();
        EXPECT_EQ(CorvaneFolder::fromJsonText(text).createdAt, folder.createdAt);
        // The stores' count of the record's size, made without writing it, as its text counts.
        EXPECT_EQ(recordPlainLength(folder), jsonPlainNotationLength(text));
    }
}

// The stores count an integer's digits without writing it: every width from one digit to the
// widest, on both sides of each power of ten, with and without a sign, counts as written.
TEST(RecordReading, IntegerColumnsCountTheirDigitsAsTheirTextDoes)
{
    // The extremes are listed by hand because the loop does not get to them. The lowest value also
    // has no positive counterpart: negating it would overflow, so it cannot go through the {v, -v}
    // pairs.
    std::vector<qint64> values = {0, std::numeric_limits<qint64>::max(),
                                  std::numeric_limits<qint64>::min(),
                                  std::numeric_limits<qint64>::min() + 1};
    // The bound keeps 10 * power within range. The last power that passes is 10^17, whose tenfold
    // 10^18 already has 19 digits, the widest a qint64 can have; the step after it makes 10^18 and
    // ends the loop. For power 100 the values are 99, 100, 101, 999 and 1000, each with both
    // signs.
    for (qint64 power = 1; power <= std::numeric_limits<qint64>::max() / 10; power *= 10) {
        for (const qint64 v : {power - 1, power, power + 1, 10 * power - 1, 10 * power})
            values.insert(values.end(), {v, -v});
    }
    for (const qint64 value : values) {
        SCOPED_TRACE(value);
        CorvaneFolder folder = CorvaneFolder::fromJsonText(folderWith(""));
        folder.version = value;
        folder.id = value;
        // Three elements bring the commas and brackets into the count, and the 7 between the two
        // tested values puts a one-digit number next to wide ones.
        folder.userIds = QList<qint64>{value, 7, value};
        EXPECT_EQ(recordPlainLength(folder), jsonPlainNotationLength(folder.toJsonText()));
    }
}

// The server's own form is read by a shortcut; every text reads as the general reading of
// date-times has it, and what that refuses is refused.
TEST(RecordReading, DateTimeTextsReadAsTheGeneralReadingHasThem)
{
    const char *texts[] = {
        "2024-05-01T10:00:00.000Z",    "2024-05-01T10:00:00.123456Z", "2024-02-29T23:59:59.999Z",
        "2023-02-29T00:00:00.000Z",    "2024-13-01T00:00:00.000Z",    "2024-05-01T24:00:00.000Z",
        "2024-05-01T10:60:00.000Z",    "2024-05-01T10:00:60.000Z",    "2024-05-01T10:00:00.00aZ",
        "2024-05-01T10:00:00.000+",    "2024-05-01T10:00:00.000z",    "2024-05-01 10:00:00.000Z",
        "2024/05/01T10:00:00.000Z",    "-024-05-01T10:00:00.000Z",    "2024-05-01T10:00:00.1234Z",
        "2024-05-01T10:00:00.000000Z", "2024-05-01T10:00:00.12345aZ",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        // The general parser decides what is right, so the table needs no expected values and
        // makes no claim about single texts. A text belongs here when it is close to the server's
        // form: an impossible date, an hour or second past its range, a wrong separator, or
        // another fraction length.
        const std::optional<ZTDateTime> expected = ZTDateTime::parse(QString::fromLatin1(text));
        const QByteArray json = QByteArray(R"({"customerId":1,"name":"f","active":true,)"
                                           R"("version":2,"createdAt":")") +
                                text + "\"}";
        if (expected) {
            const ZTDateTime read = CorvaneFolder::fromJsonText(json).createdAt;
            EXPECT_EQ(read, *expected);
            // Equality of date-times is about the instant, so the zone has to be compared
            // separately.
            EXPECT_EQ(read.isUtc(), expected->isUtc());
        } else {
            EXPECT_THROW(CorvaneFolder::fromJsonText(json), RecordDecodeError);
        }
    }
}

// The next key in the table's order is matched on its raw text; a key that only shares its
// beginning or its end, or that is escaped, is not taken for it.
TEST(RecordReading, KeysNearTheExpectedOneAreTheirOwn)
{
    struct Row
    {
        const char *json;
        const char *name;
        qint64 version;
    };
    const Row rows[] = {
        {R"("nam":"x","name":"f","versio":9,"version":2)", "f", 2},
        {R"("names":"x","name":"f","versions":9,"version":2)", "f", 2},
        {R"("Name":"x","name":"f","version ":9,"version":2)", "f", 2},
        {R"("n\u0061me":"e","version":2)", "e", 2},
        {R"("name":"f","version":2,"metadataDefinitionId":[1],"metadataDefinitionIdz":[2])", "f",
         2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.json);
        const CorvaneFolder folder =
            CorvaneFolder::fromJsonText(QByteArray(R"({"customerId":1,)") + row.json +
                                        R"(,"active":true,"createdAt":"2024-05-01T10:00:00Z"})");
        EXPECT_EQ(folder.name, QString::fromLatin1(row.name));
        EXPECT_EQ(folder.version, row.version);
        EXPECT_FALSE(folder.metadataDefinitionIds);
    }
    // The true key stands between two near ones, one differing in its last letter and one lacking
    // it. If the later one were taken for it, the last occurrence would win and the list would be
    // [3].
    const CorvaneFolder ids = CorvaneFolder::fromJsonText(folderWith(
        R"("metadataDefinitionIdz":[2],"metadataDefinitionIds":[1],"metadataDefinitionId":[3])"));
    EXPECT_EQ(*ids.metadataDefinitionIds, QList<qint64>{1});
}

// Keys in any order read as the table's order: the expected next key is tried first, then
// the keys after it, then those before it, so each order below takes another of those paths.
TEST(RecordReading, KeysInAnyOrderGiveTheSameRecord)
{
    const std::vector<QByteArray> pairs = fullFilePairs();
    const auto join = [&](const std::vector<std::size_t> &order) -> QByteArray {
        QByteArray text = "{";
        for (std::size_t i = 0; i < order.size(); ++i)
            text += (i > 0 ? "," : "") + pairs[order[i]];
        return text + "}";
    };
    std::vector<std::size_t> tableOrder(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i)
        tableOrder[i] = i;
    const QByteArray written = join(tableOrder);
    // Everything below compares with this text, so the test stops here if the table's order itself
    // does not survive reading and writing unchanged.
    ASSERT_EQ(CorvaneFile::fromJsonText(written).toJsonText(), written);

    std::vector<std::vector<std::size_t>> orders;
    orders.emplace_back(tableOrder.rbegin(), tableOrder.rend()); // each key before the last
    std::vector<std::size_t> lastFirst = tableOrder;             // the last, then from the start
    // Turns 0, 1, ..., 20 into 20, 0, 1, ..., 19.
    std::rotate(lastFirst.begin(), lastFirst.end() - 1, lastFirst.end());
    orders.push_back(lastFirst);
    std::vector<std::size_t> swapped = tableOrder; // neighbours swapped: one ahead, one back
    // Gives 1, 0, 3, 2, ..., 19, 18, 20: the number of pairs is odd, so the last has no neighbour
    // to swap with and stays, and the bound i + 1 keeps the swap inside the vector.
    for (std::size_t i = 0; i + 1 < swapped.size(); i += 2)
        std::swap(swapped[i], swapped[i + 1]);
    orders.push_back(swapped);
    std::vector<std::size_t> evensFirst; // every second key, then the ones left out
    for (std::size_t start : {0, 1}) {
        for (std::size_t i = start; i < pairs.size(); i += 2)
            evensFirst.push_back(i);
    }
    orders.push_back(evensFirst);
    for (const auto &order : orders) {
        const QByteArray text = join(order);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(CorvaneFile::fromJsonText(text).toJsonText(), written);
    }
}

// Damaged text (a byte left out, replaced or the text cut short, at every position) reads as a
// record or fails with a RecordDecodeError, never with another error or a crash: the raw key
// compare reads past the key, so a damage near the end checks that the padding is there.
TEST(RecordReading, DamagedTextFailsWithTypedErrors)
{
    QByteArray record = "{";
    for (const QByteArray &pair : fullFilePairs())
        record += (record.size() > 1 ? "," : "") + pair;
    record += "}";
    const QByteArray list = "[" + record + "," + record + "]";
    const char replacements[] = {'"', '\\', '{', '}', '[', ']', ',', ':', '0', 'x', '\0', '\xff'};
    // Only the expected error type is swallowed; anything else leaves the lambda and trips
    // EXPECT_NO_THROW. Success is fine as well, since some damage still leaves a valid record,
    // such as a digit replaced by 0.
    const auto read = [](const QByteArray &text, bool asList) {
        try {
            if (asList)
                (void)CorvaneFile::listFromJsonText(text);
            else
                (void)CorvaneFile::fromJsonText(text);
        } catch (const RecordDecodeError &) {
        }
    };
    for (const bool asList : {false, true}) {
        const QByteArray &text = asList ? list : record;
        for (qsizetype at = 0; at < text.size(); ++at) {
            SCOPED_TRACE(testing::Message() << (asList ? "list" : "record") << " at " << at);
            // The cut at position 0 is the empty text, so that case is covered too. With the
            // twelve replacements each position gives 14 variants.
            std::vector<QByteArray> variants = {text.left(at), text.left(at) + text.mid(at + 1)};
            for (const char c : replacements) {
                QByteArray replaced = text;
                replaced[at] = c;
                variants.push_back(replaced);
            }
            for (const QByteArray &variant : variants)
                EXPECT_NO_THROW(read(variant, asList));
        }
    }
}

// Equal id lists of many records are one list until one of them changes it.
TEST(RecordReading, RecordsReadWithEqualListsChangeThemApart)
{
    // Both columns hold the same ids, so sharing between two columns of one record would show up
    // as well as sharing between records. One list is changed by growing it and another by writing
    // an element in place; the remaining four must still be [4,5].
    const QByteArray one = folderWith(R"("userIds":[4,5],"metadataDefinitionIds":[4,5])");
    auto list = CorvaneFolder::listFromJsonText("[" + one + "," + one + "," + one + "]");
    ASSERT_EQ(list.size(), 3u);
    list[0].userIds->append(6);
    (*list[1].metadataDefinitionIds)[0] = 7;
    EXPECT_EQ(*list[0].userIds, (QList<qint64>{4, 5, 6}));
    EXPECT_EQ(*list[0].metadataDefinitionIds, (QList<qint64>{4, 5}));
    EXPECT_EQ(*list[1].userIds, (QList<qint64>{4, 5}));
    EXPECT_EQ(*list[1].metadataDefinitionIds, (QList<qint64>{7, 5}));
    EXPECT_EQ(*list[2].userIds, (QList<qint64>{4, 5}));
    EXPECT_EQ(*list[2].metadataDefinitionIds, (QList<qint64>{4, 5}));
    EXPECT_EQ(CorvaneFolder::fromJsonText(one).toJsonText(), list[2].toJsonText());
}

TEST(RecordReading, ReadingFromAValueIsHeldToTheSameRules)
{
    const JsonValue map = parseJson(QByteArrayView(folderWith(R"("userIds":[1])")));
    const CorvaneFolder folder = CorvaneFolder::fromJson(map);
    EXPECT_EQ(*folder.userIds, QList<qint64>{1});
    // The value is changed in place, and map sees the change although it is const, because toMap
    // gives access to the shared map. A double is refused for an integer column even when it is
    // whole, just as 2.0 is in a text.
    map.toMap()->set(u"version"_qs, JsonValue(2.0));
    EXPECT_THROW(CorvaneFolder::fromJson(map), RecordDecodeError);
    EXPECT_THROW(CorvaneFolder::fromJson(JsonValue(qint64{3})), RecordDecodeError);

    const auto list =
        CorvaneFolder::listFromJsonText("[" + folderWith("") + "," + folderWith(R"("id":4)") + "]");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].id, 4);
}

TEST(RecordReading, BlobColumnsDoNotShareTheSourceMap)
{
    const JsonValue map = parseJson(std::string_view(
        R"({"customerId":1,"active":true,"version":1,"createdAt":"2024-05-01T10:00:00Z",)"
        R"("parentVersion":1,"parentClass":"CorvaneFile","value":{"a":{"b":1}},"name":"h"})"));
    const CorvaneHistory history = CorvaneHistory::fromJson(map);
    // The change is made two levels down, so a record that had copied only the outer map would
    // show b as 2. The history must keep the value as it was when read.
    map.toMap()->find(u"value")->toMap()->find(u"a")->toMap()->set(u"b"_qs, JsonValue(qint64{2}));
    EXPECT_EQ(history.value.toUtf8(), QByteArray(R"({"a":{"b":1}})"));
}

// Every text the full parser refuses is refused by the record readers too, as malformed JSON,
// also where the reader itself would not look: trailing content, a skipped value, a literal.
TEST(RecordReading, TextTheFullParserRefusesIsMalformed)
{
    const QByteArray folder = folderWith("");
    const QByteArray list = "[" + folder + "]";
    // Deliberately unfinished: it stops after the amounts key, and each use supplies that value
    // and the closing brace of the item.
    const QByteArray shopItem =
        R"({"customerId":1,"name":"l","active":true,"version":2,)"
        R"("createdAt":"2024-05-01T10:00:00Z","belongsToId":3,)"
        R"("belongsToClass":"CorvaneFile","amount":1,"trunk":false,"amounts":)";
    const auto one = [](const QByteArray &t) {
        return CorvaneFolder::fromJsonText(t).toJsonText();
    };
    // Returns the number of records as text so that it fits the same signature as the other two
    // readers.
    const auto many = [](const QByteArray &t) {
        return QByteArray::number(qsizetype(CorvaneFolder::listFromJsonText(t).size()));
    };
    const auto item = [](const QByteArray &t) {
        return CorvaneShopCartItem::fromJsonText(t).toJsonText();
    };
    struct Row
    {
        QByteArray text;
        std::function<QByteArray(const QByteArray &)> read;
    };
    const Row rows[] = {
        {folder + "}", one},
        {folder + ",{}", one},
        {folder + " x", one},
        {list + "]", many},
        {list + ",[]", many},
        {folderWith(R"("extra":[1,tru])"), one},
        {folderWith(R"("extra":{"a":01})"), one},
        {folderWith(R"("extra":nul)"), one},
        {folderWith(R"("sortKey":nulls)"), one},
        {"[" + folderWith(R"("extra":-)") + "]", many},
        {shopItem + R"({"a":[nul]}})", item},
        {shopItem + R"({"a":1,"b":tru}})", item},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        // Checks the table itself: a row only belongs here if the full parser refuses its text,
        // otherwise the expectation on the record reader would have no basis.
        EXPECT_THROW(parseJson(QByteArrayView(row.text)), JsonParseError);
        try {
            row.read(row.text);
            ADD_FAILURE() << "decoded";
        } catch (const RecordDecodeError &e) {
            EXPECT_TRUE(e.reason().startsWith(u"is not valid JSON")) << e.reason().toStdString();
        }
    }
    // The same texts without the fault still decode.
    EXPECT_EQ(one(folderWith(R"("extra":[1,true,{"a":null}])")), one(folder));
    EXPECT_EQ(many(list + "  \n"), "1");
    EXPECT_TRUE(item(shopItem + R"({"a":[null],"b":true}})")
                    .contains(R"("amounts":{"a":[null],"b":true})"));
}

// A nested list is read in its order whatever its length, on either side of the share read on
// the stack before the list is allocated, and a failing element is named by its index.
TEST(RecordReading, NestedListsOfAnyLengthKeepTheirOrder)
{
    // Passing -1 as failing matches no index and gives a valid list; otherwise that element gets
    // the number 5 as its value, where a string is required. The id and the key both carry the
    // index, which lets the caller check the order.
    const auto metadataOf = [](int count, int failing) -> QByteArray {
        QByteArray list = "[";
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                list += ',';
            list += R"({"id":)" + QByteArray::number(i) +
                    R"(,"customerId":1,"belongsToId":2,"key":"k)" + QByteArray::number(i) +
                    R"(","value":)" + (i == failing ? QByteArray("5") : QByteArray(R"("v")")) + "}";
        }
        return list + "]";
    };
    for (const int count : {0, 1, 7, 8, 9, 40}) {
        SCOPED_TRACE(count);
        const QByteArray text =
            folderWith(QByteArray("\"metadata\":" + metadataOf(count, -1)).constData());
        const CorvaneFolder folder = CorvaneFolder::fromJsonText(text);
        ASSERT_TRUE(folder.metadata);
        ASSERT_EQ(folder.metadata->size(), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ((*folder.metadata)[i].id, i);
            EXPECT_EQ((*folder.metadata)[i].key, u"k"_qs + QString::number(i));
        }
        EXPECT_EQ(CorvaneFolder::fromJsonText(folder.toJsonText()).toJsonText(),
                  folder.toJsonText());
        // An empty list has no last element to make fail.
        if (count == 0)
            continue;
        try {
            CorvaneFolder::fromJsonText(
                folderWith(QByteArray("\"metadata\":" + metadataOf(count, count - 1)).constData()));
            ADD_FAILURE() << "read";
        } catch (const RecordDecodeError &e) {
            EXPECT_EQ(e.key(), u"metadata[%1].value"_qs.arg(count - 1));
        }
    }
}

// A text without room for the parser's padding is copied: short ones into a buffer per thread
// that is kept, long ones and a second one while that buffer is in use into their own.
TEST(RecordReading, TextsWithoutRoomToSpareReadAlike)
{
    const QByteArray padded = folderWith(R"("id":7,"sortKey":"s")");
    // fromRawData wraps the bytes without copying them, so padded must outlive tight; the same
    // holds for longText and longTight below.
    const QByteArray tight = QByteArray::fromRawData(padded.constData(), padded.size());
    EXPECT_EQ(CorvaneFolder::fromJsonText(tight).toJsonText(),
              CorvaneFolder::fromJsonText(padded).toJsonText());
    const QByteArray longName(100 * 1024, 'n');
    const QByteArray longText =
        folderWith(QByteArray("\"sortKey\":\"" + longName + "\"").constData());
    const QByteArray longTight = QByteArray::fromRawData(longText.constData(), longText.size());
    EXPECT_EQ(*CorvaneFolder::fromJsonText(longTight).sortKey, QString::fromLatin1(longName));
    // A failed reading gives the buffer back.
    EXPECT_THROW(CorvaneFolder::fromJsonText(QByteArray::fromRawData("{\"name\":5}", 10)),
                 RecordDecodeError);
    EXPECT_EQ(CorvaneFolder::fromJsonText(tight).id, 7);

    const QByteArray a = "[1,2]";
    const QByteArray b = "{\"b\":3}";
    // Stays alive through the inner block, so second is made while first is still in use and has
    // to find a place of its own. The check after the block shows that ending second left the
    // bytes of first as they were.
    const column_detail::PaddedInput first{QByteArrayView(a)};
    {
        const column_detail::PaddedInput second{QByteArrayView(b)};
        EXPECT_NE(first.view().data(), second.view().data());
        EXPECT_EQ(std::string_view(second.view()), "{\"b\":3}");
        EXPECT_GE(second.view().capacity(), b.size() + simdjson::SIMDJSON_PADDING);
    }
    EXPECT_EQ(std::string_view(first.view()), "[1,2]");
    EXPECT_GE(first.view().capacity(), a.size() + simdjson::SIMDJSON_PADDING);
}
