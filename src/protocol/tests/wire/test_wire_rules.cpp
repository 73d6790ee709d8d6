/*
 * Checks the rules around the protocol records that a plain round trip doesn't reach. A table of
 * bad texts fixes which record, key and reason a decoding error reports, and the test after it
 * fixes which odd inputs are accepted and what they become. The remaining tests cover enum
 * indexes, the exception type, the matching of push messages to entities, the tracking of
 * talkbacks until a job ends, copies of brand lists, and chat and dashboard details. Each test
 * builds its own objects, so their order doesn't matter.
 */
#include "pkg_core/i_uuid_factory.h"
#include "protocol/chat/chat_records.h"
#include "protocol/dashboard/dashboard_records.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/messages/push_messages.h"
#include "protocol/payloads/payloads.h"
#include "protocol/results/results.h"
#include "protocol/talkbacks/talkbacks.h"
#include "protocol/vo/value_objects.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

// Gives each record type's decoder the same signature for the table. The result is dropped because
// only the thrown error is of interest.
template <class R>
void decode(const QByteArray &text)
{
    (void)R::fromJsonText(text);
}

// One text that must be refused, with the three parts of the expected error.
struct FailureRow
{
    const char *name;
    void (*decode)(const QByteArray &);
    const char *text;
    const char *className;
    // A path when the fault lies in a nested record, such as "result.rows" or "items[0].total".
    // For a bad element in a list of plain values or of k/v pairs it is the list's own key, so the
    // cell 5 in ["a",5] is reported as "row".
    const char *key;
    // Matched as a substring, so most rows leave the wording free. The enum rows give the whole
    // sentence with value and type name, and so fix that text.
    const char *reasonPart;
};

// Several texts hold nothing but the bad key, such as {"dryRun":1}. The expected error still names
// that key, so a wrong kind must be reported there even though other keys are absent. Integers are
// strict: 3.0 is refused for a version, just like "3".
const FailureRow kFailures[] = {
    {"real version", decode<CorvaneEntityChanged>,
     R"({"id":7,"customerId":2,"version":3.0,"className":"CorvaneFile"})", "CorvaneEntityChanged",
     "version", "integer"},
    {"text version", decode<CorvaneEntityChanged>,
     R"({"id":7,"customerId":2,"version":"3","className":"CorvaneFile"})", "CorvaneEntityChanged",
     "version", "integer"},
    {"lock without user", decode<CorvaneEntityLocked>,
     R"({"id":7,"customerId":2,"className":"CorvaneFile"})", "CorvaneEntityLocked", "userId",
     "missing"},
    {"null time", decode<CorvaneServerTime>, R"({"time":null})", "CorvaneServerTime", "time",
     "null"},
    {"bad time", decode<CorvaneServerTime>, R"({"time":"noon"})", "CorvaneServerTime", "time",
     "ISO-8601"},
    {"text flag", decode<CorvaneMaintenanceMode>, R"({"maintenance":"true"})",
     "CorvaneMaintenanceMode", "maintenance", "boolean"},
    {"entity talkback without address", decode<CorvaneEntityTalkback>,
     R"({"id":7,"customerId":2,"className":"CorvaneFile","message":"m"})", "CorvaneEntityTalkback",
     "talkbackAddress", "missing"},
    {"admin ready null", decode<CorvaneAdminActivateServerTalkback>,
     R"({"talkbackAddress":"a","message":"m","ready":null})", "CorvaneAdminActivateServerTalkback",
     "ready", "null"},
    {"nested result of wrong kind", decode<CorvaneSpreadsheetImportTalkback>,
     R"({"talkbackAddress":"t","invalid":0,"created":0,"saved":0,"failed":0,"unhandled":0,"message":"m","result":{"rows":"3"}})",
     "CorvaneSpreadsheetImportTalkback", "result.rows", "integer"},
    {"storage index out of range", decode<CorvaneStorageDescriptionResult>,
     R"({"name":"a","customerId":2,"folderId":3,"storageId":2,"pathFragment":"p","fileSize":1,"uploadDescriptionData":""})",
     "CorvaneStorageDescriptionResult", "storageId",
     R"(Value "2" cannot be converted to "CorvaneFileStorageEnum")"},
    {"payload storage index", decode<RabbitMqThumbnailGeneratorPayload>,
     R"({"customerId":2,"parentId":3,"fileId":4,"storageId":5})",
     "RabbitMqThumbnailGeneratorPayload", "storageId",
     R"(Value "5" cannot be converted to "CorvaneFileStorageEnum")"},
    {"address type", decode<CorvaneAddress>,
     R"({"customerId":2,"key":"k","addressType":2,"active":true,"version":1,"createdAt":"2024-05-01T10:00:00Z"})",
     "CorvaneAddress", "addressType", R"(Value "2" cannot be converted to "CorvaneAddressEnum")"},
    {"exception type as text", decode<CorvaneException>, R"({"errorType":"9"})", "CorvaneException",
     "errorType", "integer"},
    {"exception type out of range", decode<CorvaneException>, R"({"errorType":21})",
     "CorvaneException", "errorType",
     R"(Value "21" cannot be converted to "CorvaneExceptionEnum")"},
    {"pair without v", decode<CorvaneEntityLocksAreLockedResult>, R"({"locked":[{"k":5}]})",
     "CorvaneEntityLocksAreLockedResult", "locked", "\"v\""},
    {"ids null", decode<CorvaneJsonImporterResult>,
     R"({"count":1,"customerId":2,"ids":null,"message":"m","rows":1})", "CorvaneJsonImporterResult",
     "ids", "null"},
    {"report missing", decode<CorvaneValidationResult>, R"({})", "CorvaneValidationResult",
     "report", "missing"},
    {"box as text", decode<CorvanePdfTrimboxResult>, R"({"llx":"10","lly":0,"urx":1,"ury":1})",
     "CorvanePdfTrimboxResult", "llx", "number"},
    {"tokens null", decode<PdflibWendrikScriptingPayload>,
     R"({"fileRecord":{"id":7,"customerId":2,"name":"a","active":true,"version":1,"createdAt":"2024-05-01T10:00:00Z"},"pdflibTokens":null,"blockDim":[]})",
     "PdflibWendrikScriptingPayload", "pdflibTokens", "null"},
    {"dry run as number", decode<CorvaneSimpleOrderProcessorParameters>, R"({"dryRun":1})",
     "CorvaneSimpleOrderProcessorParameters", "dryRun", "boolean"},
    {"row cell number", decode<CorvaneAddress>, R"({"row":["a",5]})", "CorvaneAddress", "row",
     "text or null"},
    {"bounding box of numbers", decode<NominatimPlace>, R"({"boundingBox":[52.0]})",
     "NominatimPlace", "boundingBox", "text"},
    {"address customer null creation", decode<CorvaneAddressCustomer>,
     R"({"name":"n","active":true,"version":1,"createdAt":null})", "CorvaneAddressCustomer",
     "createdAt", "null"},
    {"cached int text", decode<CachedInt>, R"({"value":"1"})", "CachedInt", "value", "integer"},
    {"message without user name", decode<CorvaneChatMessage>,
     R"({"customerId":2,"userId":9,"message":"m","timestamp":"2024-05-01T10:00:00Z"})",
     "CorvaneChatMessage", "userName", "missing"},
    {"users null", decode<CorvaneChatUsers>, R"({"users":null})", "CorvaneChatUsers", "users",
     "null"},
    {"manager amounts null", decode<CorvaneCampaignManagerInfoResult>, R"({"baseAmounts":null})",
     "CorvaneCampaignManagerInfoResult", "baseAmounts", "null"},
    {"year as number", decode<CorvaneCampaignUploaderInfoResult>, R"({"year":2026})",
     "CorvaneCampaignUploaderInfoResult", "year", "text"},
    {"active flag as text", decode<BrandListItems>, R"({"items":[],"names":[],"actives":[""]})",
     "BrandListItems", "actives", "boolean"},
    {"row total real", decode<BrandListItems>,
     R"({"items":[{"name":"A","total":2.5,"values":[]}],"names":[],"actives":[]})",
     "BrandListItems", "items[0].total", "integer"},
};

// Only RecordDecodeError is caught. An exception of another type leaves the loop and fails the
// whole test, so the type of the error is checked as well.
TEST(WireDecode, FailuresNameTheRecordAndTheKey)
{
    for (const FailureRow &row : kFailures) {
        SCOPED_TRACE(row.name);
        try {
            row.decode(row.text);
            // Reached only when decoding succeeded. Without it, a text that is wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << "decoded";
        } catch (const RecordDecodeError &error) {
            EXPECT_EQ(error.className(), QLatin1StringView(row.className));
            EXPECT_EQ(error.key(), QLatin1StringView(row.key));
            // The full reason is printed on failure, since the check itself only yields true or
            // false.
            EXPECT_TRUE(error.reason().contains(QString::fromUtf8(row.reasonPart)))
                << error.reason().toStdString();
        }
    }
}

TEST(WireDecode, LenientKeysReadAsTheirDefaults)
{
    // Two kinds of leniency in one text: null for "parentId" and "force" counts as absent, and the
    // unknown key "extra" is ignored. The null rows in the failure table show that this doesn't
    // hold for required keys.
    const auto changed = CorvaneEntityChanged::fromJsonText(
        R"({"id":7,"customerId":2,"version":3,"parentId":null,"className":"CorvaneFile","force":null,"extra":1})");
    EXPECT_FALSE(changed.force);
    EXPECT_FALSE(changed.parentId);
    // The control for the check above: a given true must come through. The class name "F" is no
    // obstacle, as decoding doesn't require a known class.
    EXPECT_TRUE(CorvaneEntityChanged::fromJsonText(
                    R"({"id":7,"customerId":2,"version":3,"className":"F","force":true})")
                    .force);

    // A whole number is accepted where a floating-point value is expected, so 10 becomes 10.0. The
    // opposite direction, 3.0 for an integer, is refused.
    const auto trim =
        CorvanePdfTrimboxResult::fromJsonText(R"({"llx":10,"lly":0,"urx":1,"ury":1})");
    EXPECT_EQ(trim.llx, 10.0);
    // The key 5 appears twice and the later pair wins, leaving one entry with the value 0. An
    // entry of 0 counts as not locked, so being present in the map isn't enough.
    const auto locks = CorvaneEntityLocksAreLockedResult::fromJsonText(
        R"({"locked":[{"k":5,"v":3},{"k":5,"v":0}]})");
    ASSERT_EQ(locks.locked.size(), 1);
    EXPECT_FALSE(locks.isLocked(5));
    const auto talkback = CorvaneSpreadsheetImportTalkback::fromJsonText(
        R"({"talkbackAddress":"t","invalid":0,"created":0,"saved":0,"failed":0,"unhandled":0,"message":"m","result":null})");
    EXPECT_FALSE(talkback.result);
    const auto exception =
        CorvaneException::fromJsonText(R"({"message":"x","errorType":0,"stackTrace":null})");
    EXPECT_EQ(exception.errorType, CorvaneExceptionEnum::unknown);
    EXPECT_EQ(exception.message, QStringLiteral("x"));
    EXPECT_FALSE(exception.stackTrace);
    const auto mail = CorvaneEmailInfo::fromJsonText(
        R"({"recipientAddress":"a","recipientName":"b","subject":"c","body":"d","attachment":[]})");
    // An empty list stays a list and isn't folded into "no attachment". The ASSERT protects the
    // dereference that follows.
    ASSERT_TRUE(mail.attachment);
    EXPECT_TRUE(mail.attachment->isEmpty());
}

// Enums travel as their index, so inserting or reordering values changes the meaning of stored and
// sent numbers. The checks on fixed indexes would catch that.
TEST(WireEnums, IndexesNamesAndArgumentErrors)
{
    EXPECT_EQ(wireEnumFromJson<CorvaneSimpleOrderProcessorStatusEnum>(4),
              CorvaneSimpleOrderProcessorStatusEnum::timeout);
    EXPECT_EQ(wireEnumFromJson<CorvaneFileStorageEnum>(0), CorvaneFileStorageEnum::persistent);
    EXPECT_EQ(wireEnumFromJson<CorvaneExceptionEnum>(20),
              CorvaneExceptionEnum::useCamelSnakeCaseName);
    // The enumerator has a trailing underscore because volatile is a C++ keyword; the text form
    // must not show it.
    EXPECT_EQ(wireEnumText(CorvaneFileStorageEnum::volatile_), QStringLiteral("volatile"));
    EXPECT_EQ(wireEnumToJson(CorvaneExceptionEnum::fileNotFound), 9);

    struct Row
    {
        // A plain function pointer is enough, since the lambdas below capture nothing and convert
        // to it.
        void (*read)(qint64);
        qint64 index;
        const char *message;
    };
    // The indexes lie just outside the range, where an off-by-one in the bounds check would show:
    // 20 is accepted above for CorvaneExceptionEnum and 21 is refused here, and -1 tests the lower
    // end.
    const Row rows[] = {
        {[](qint64 i) { wireEnumFromJson<CorvaneSimpleOrderProcessorStatusEnum>(i); }, 5,
         R"(Value "5" cannot be converted to "CorvaneSimpleOrderProcessorStatusEnum")"},
        {[](qint64 i) { wireEnumFromJson<CorvaneFileStorageEnum>(i); }, -1,
         R"(Value "-1" cannot be converted to "CorvaneFileStorageEnum")"},
        {[](qint64 i) { wireEnumFromJson<CorvaneExceptionEnum>(i); }, 21,
         R"(Value "21" cannot be converted to "CorvaneExceptionEnum")"},
        {[](qint64 i) { wireEnumFromJson<CorvaneAddressEnum>(i); }, 2,
         R"(Value "2" cannot be converted to "CorvaneAddressEnum")"},
    };
    for (const Row &row : rows) {
        try {
            row.read(row.index);
            ADD_FAILURE() << row.index;
        } catch (const ArgumentException &error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

TEST(WireException, IsThrownAndShownAsItsJsonText)
{
    // Caught as std::exception by reference, so what() is reached through the base class, as in a
    // general handler that knows nothing of this type.
    try {
        throw CorvaneException(CorvaneExceptionEnum::duplicateName);
    } catch (const std::exception &error) {
        // With no message and no stack trace set, the text holds the error type alone;
        // duplicateName has index 1.
        EXPECT_STREQ(error.what(), R"({"errorType":1})");
    }
    const auto read = CorvaneException::fromJsonText(R"({"errorType":9})");
    EXPECT_EQ(read.errorType, CorvaneExceptionEnum::fileNotFound);
    EXPECT_FALSE(read.message);
}

TEST(WirePush, MatchesByEntityClassAndCustomer)
{
    const auto changed = CorvaneEntityChanged::fromJsonText(
        R"({"id":7,"customerId":2,"version":3,"className":"CorvaneFile"})");
    EXPECT_TRUE(changed.concerns(EntityClass::CorvaneFile, 2));
    EXPECT_FALSE(changed.concerns(EntityClass::CorvaneFile, 3));
    EXPECT_FALSE(changed.concerns(EntityClass::CorvaneFolder, 2));
    // Matches on class and record id without asking for the customer, unlike concerns(), which
    // needs both class and customer to agree.
    EXPECT_TRUE(changed.concernsRecord(EntityClass::CorvaneFile, 7));
    EXPECT_EQ(changed.entityClass(), EntityClass::CorvaneFile);

    // A class name that isn't known still decodes, but yields no entity class. Such a message
    // concerns nothing, even though its customer id 2 matches the one asked for.
    const auto locked = CorvaneEntityLocked::fromJsonText(
        R"({"id":7,"customerId":2,"userId":1,"className":"NoSuchClass"})");
    EXPECT_FALSE(locked.entityClass());
    EXPECT_FALSE(locked.concerns(EntityClass::CorvaneFile, 2));
}

// Hands out predictable ids that differ on every call, so the tracker test doesn't depend on
// chance. The letters in the prefix matter too: they give the address an upper-case form that
// differs from it.
class SequenceUuids final : public IUuidFactory
{
public:
    QString newUuid() override
    {
        // The counter is raised first and then padded with zeros to 12 decimal digits, so the
        // first id ends in 000000000001 and the second in 000000000002.
        return QStringLiteral("abcdef00-0000-4000-8000-%1")
            .arg(++m_count, 12, 10, QLatin1Char('0'));
    }

private:
    int m_count = 0;
};

// Follows one tracker through a foreign message, an undecodable one, progress and the end. The
// steps build on each other, because the tracker keeps the last message it accepted.
TEST(WireTalkback, KeepsOnlyTheCallersAddressAndEndsByItsRule)
{
    SequenceUuids uuids;
    const QString first = newTalkbackAddress(uuids);
    EXPECT_NE(first, newTalkbackAddress(uuids));

    TalkbackTracker<CorvaneGenericProgressTalkback> tracker(first);
    CorvaneGenericProgressTalkback other;
    // Differs from the tracked address only in letter case and must be turned away, so addresses
    // are compared exactly. It carries ready = true, the state that would end the job if the
    // message were taken.
    other.talkbackAddress = first.toUpper();
    other.ready = true;
    EXPECT_FALSE(tracker.take(other));
    EXPECT_FALSE(tracker.current());

    // Undecodable text never ends the job, even when it names the address.
    EXPECT_FALSE(
        tracker.takeJsonText("{\"talkbackAddress\":\"" + first.toUtf8() + "\",\"ready\":\"yes\"}"));
    EXPECT_FALSE(tracker.isEnded());

    // A percent of 140 doesn't make the message invalid; it is accepted and limited to 100 when
    // shown. Reaching 100 doesn't end the job either, as this message has no "ready".
    EXPECT_TRUE(
        tracker.takeJsonText("{\"talkbackAddress\":\"" + first.toUtf8() + "\",\"percent\":140}"));
    EXPECT_EQ(tracker.current()->percentShown(), 100);
    EXPECT_FALSE(tracker.isEnded());
    EXPECT_TRUE(
        tracker.takeJsonText("{\"talkbackAddress\":\"" + first.toUtf8() + "\",\"ready\":true}"));
    EXPECT_TRUE(tracker.isEnded());
    // The new message replaces the earlier one and isn't merged with it. It has no percent, so 0
    // is shown although the job has ended and the previous message showed 100.
    EXPECT_EQ(tracker.current()->percentShown(), 0);

    CorvaneCampaignCreateProductionPackageTalkback package;
    // This type ends by its zip file id and not by a ready flag. An id of 0 counts as no file, so
    // only the 77 below ends it.
    EXPECT_FALSE(package.isEnded());
    package.zipFileId = 0;
    EXPECT_FALSE(package.isEnded());
    package.zipFileId = 77;
    EXPECT_TRUE(package.isEnded());
    CorvaneJsonImporterTalkback importer;
    EXPECT_FALSE(importer.isEnded());
    // For the importer the presence of a result is what counts. A default-constructed one is
    // enough, whatever its contents.
    importer.result = CorvaneJsonImporterResult();
    EXPECT_TRUE(importer.isEnded());
}

TEST(WireTalkback, PercentOfACounterPair)
{
    // The percentage is cut off and not rounded, so 2 of 3 gives 66. A maximum of 0 gives 0 and so
    // avoids a division by zero, and values outside the range are limited: 4 of 3 gives 100 and -1
    // of 3 gives 0.
    const struct
    {
        qint64 current, maximum;
        int percent;
    } rows[] = {{0, 0, 0}, {5, 0, 0}, {1, 3, 33}, {2, 3, 66}, {3, 3, 100}, {4, 3, 100}, {-1, 3, 0}};
    for (const auto &row : rows)
        EXPECT_EQ(progressPercent(row.current, row.maximum), row.percent)
            << row.current << "/" << row.maximum;
}

TEST(WireBrandList, CopiesShareNothingAndTheConstructorDefaults)
{
    // The constructor takes the values only. The total stays 0 and isn't computed from them,
    // although they add up to 3.
    const BrandListItem item({1, 2, 0, 0, 0});
    EXPECT_EQ(item.name, QString());
    EXPECT_EQ(item.total, 0);

    BrandListItems list;
    list.items = {item};
    list.names = {QStringLiteral("a")};
    list.actives = {true};
    // Without arguments every list is carried over. The writes that follow go into a nested value
    // and into a plain list, so sharing at either depth would show in the original.
    BrandListItems copy = list.copyWith();
    copy.items[0].values[0] = 9;
    copy.names[0] = QStringLiteral("b");
    EXPECT_EQ(list.items[0].values[0], 1);
    EXPECT_EQ(list.names[0], QStringLiteral("a"));
    // An optional that holds an empty list replaces the names, whereas std::nullopt means that no
    // new value is given. Treating empty as "not given" would make it impossible to clear a list.
    EXPECT_EQ(
        list.copyWith({.items = std::nullopt, .names = QList<QString>{}, .actives = std::nullopt})
            .names.size(),
        0);
}

TEST(WireDashboard, UserOrderInfoReadsBackWhatItWrites)
{
    CorvaneCampaignUserOrderInfoResult info;
    info.year = QStringLiteral("2026");
    // An absent folder and folder 0 are different states and must both survive writing and
    // reading. Comparing the text a second time also catches a key that is written in one state
    // but lost in the other.
    for (const std::optional<qint64> folder : {std::optional<qint64>(), std::optional<qint64>(0)}) {
        info.orderFolder = folder;
        const auto back = CorvaneCampaignUserOrderInfoResult::fromJsonText(info.toJsonText());
        EXPECT_EQ(back.orderFolder, folder);
        EXPECT_EQ(back.toJsonText(), info.toJsonText());
    }
}

// The trailing "Z" is what makes a timestamp UTC. Without it the same digits are read as a time
// that isn't marked as UTC, and decoding still succeeds.
TEST(WireChat, ChatTimestampsKeepTheirZone)
{
    const auto utc = CorvaneChatMessage::fromJsonText(
        R"({"customerId":2,"userId":9,"userName":"A","message":"","timestamp":"2024-05-01T10:00:00Z"})");
    EXPECT_TRUE(utc.timestamp.isUtc());
    const auto local = CorvaneChatMessage::fromJsonText(
        R"({"customerId":2,"userId":9,"userName":"A","message":"","timestamp":"2024-05-01T10:00:00"})");
    EXPECT_FALSE(local.timestamp.isUtc());
}

} // namespace
