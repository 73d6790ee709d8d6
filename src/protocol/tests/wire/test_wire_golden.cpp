/*
 * Checks the exact JSON text of the protocol records. A table pairs a sample text with a function
 * that decodes it as one record type and encodes it again, and the first test requires the result
 * to equal the input byte for byte. The other two tests start from objects built in code, so they
 * cover what a round trip can't show: the keys written for fields nobody set, record types that
 * share one text form, and a time given with an offset. The constant table is the only thing at
 * file scope apart from the helpers, and no test changes it, so the tests can run in any order.
 */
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

// Each instantiation is an ordinary function with the same signature, so records of unrelated
// types can sit side by side in one table. A type used for R needs a static fromJsonText() that
// returns the record and a toJsonText() whose result converts to QByteArray.
template <class R>
QByteArray roundTrip(const QByteArray &text)
{
    // A decoding error isn't caught here. It leaves the test through the loop, so one sample that
    // can't be read also keeps the rows after it from running, unlike a plain mismatch, which lets
    // the loop go on.
    return R::fromJsonText(text).toJsonText();
}

// One sample of the table. The pointers refer to string literals and to functions, which live as
// long as the program, so a row owns nothing and can be copied freely.
struct GoldenRow
{
    // Shown in the failure output, so it should be distinct for each row. Several record types
    // have more than one sample, for example with and without an optional key, and the type alone
    // wouldn't tell them apart.
    const char *name;
    // Holds the instantiation of the helper template for the row's record type. This is the only
    // place where a row names its type, so pairing a text with the wrong type shows up as a
    // decoding error or as a different text.
    QByteArray (*roundTrip)(const QByteArray &);
    // Serves as input and as expected output, so it must already be in the form the writer
    // produces: no spaces, keys in the writer's order, times with milliseconds and "Z", and whole
    // numbers in floating-point fields with their decimal, as in 595.0. A text that is merely
    // equivalent JSON would fail.
    const char *text;
};

#define C(text) R"(")" text R"(")"

// Each text is in the record's own key order, so reading and writing it back gives it again.
const GoldenRow
    kGolden[] =
        {
            {"created without parent", roundTrip<CorvaneEntityCreated>,
             R"({"id":7,"customerId":2,"className":"CorvaneFile"})"},
            {"created with parent", roundTrip<CorvaneEntityCreated>,
             R"({"id":7,"parentId":5,"customerId":2,"className":"CorvaneFile"})"},
            {"changed", roundTrip<CorvaneEntityChanged>,
             R"({"id":7,"customerId":2,"version":3,"parentId":4,"className":"CorvaneFile","force":true})"},
            {"deleted", roundTrip<CorvaneEntityDeleted>,
             R"({"id":7,"customerId":2,"parentId":4,"className":"CorvaneFolder"})"},
            {"locked", roundTrip<CorvaneEntityLocked>,
             R"({"id":7,"customerId":2,"userId":9,"className":"CorvaneFile"})"},
            {"unlocked", roundTrip<CorvaneEntityUnlocked>,
             R"({"id":7,"customerId":2,"userId":9,"className":"CorvaneFile"})"},
            {"thumbnail", roundTrip<CorvaneThumbnailChanged>,
             R"({"id":7,"version":3,"customerId":2,"className":"CorvaneFile"})"},
            {"preview", roundTrip<CorvanePreviewChanged>,
             R"({"id":7,"version":3,"customerId":2,"className":"CorvaneFile"})"},
            {"mail queue", roundTrip<CorvaneMailQueue>, R"({"count":0})"},
            {"future calls", roundTrip<CorvaneFutureCallQueue>, R"({"count":4})"},
            {"maintenance", roundTrip<CorvaneMaintenanceMode>, R"({"maintenance":true})"},
            {"server time", roundTrip<CorvaneServerTime>, R"({"time":"2024-05-01T10:00:00.000Z"})"},
            {"lock bare", roundTrip<CorvaneEntityLock>,
             R"({"customerId":2,"recordId":7,"className":"CorvaneFile"})"},
            {"lock full", roundTrip<CorvaneEntityLock>,
             R"({"id":1,"customerId":2,"recordId":7,"className":"CorvaneFile","lockedBy":9})"},
            {"chat message", roundTrip<CorvaneChatMessage>,
             R"({"customerId":2,"userId":9,"userName":"Ann","message":"hi","timestamp":"2024-05-01T10:00:00.000Z"})"},
            {"chat messages", roundTrip<CorvaneChatMessages>,
             R"({"messages":[{"customerId":2,"userId":9,"userName":"Ann","message":"","timestamp":"2024-05-01T10:00:00.000Z"}]})"},
            {"chat users", roundTrip<CorvaneChatUsers>,
             R"({"users":[{"customerId":2,"userId":9,"userName":"Ann"}]})"},
            {"chat are you there", roundTrip<CorvaneChatAreYouThere>,
             R"({"customerId":2,"userId":9})"},
            {"chat who is there", roundTrip<CorvaneChatWhoIsThere>, R"({"customerId":2})"},
            {"exception bare", roundTrip<CorvaneException>, R"({"errorType":9})"},
            {"exception full", roundTrip<CorvaneException>,
             R"({"message":"x","errorType":1,"stackTrace":"at a"})"},
            {"validation empty", roundTrip<CorvaneValidationResult>, R"({"report":[]})"},
            {"validation", roundTrip<CorvaneValidationResult>,
             R"({"report":[{"message":"m"},{"instancePath":"/defaultValue","schemaPath":"#/x","message":"n"}]})"},
            {"storage", roundTrip<CorvaneStorageDescriptionResult>,
             R"({"name":"a.zip","customerId":2,"folderId":3,"storageId":1,"pathFragment":"p/a","fileSize":10,"uploadDescriptionData":"{\"url\":\"u\"}"})"},
            {"dna history result", roundTrip<CorvaneDnaHistoryChangesResult>,
             R"({"name":"a","customerId":2,"folderId":3,"storageId":0,"pathFragment":"p","uploadDescriptionData":""})"},
            {"stock fetch", roundTrip<CorvaneStockItemHistoryFetchResult>,
             R"({"label":{"en_US":"Stock","nl_NL":"Voorraad"},"value":12})"},
            {"spreadsheet result empty", roundTrip<CorvaneSpreadsheetImportResult>, R"({})"},
            {"spreadsheet result", roundTrip<CorvaneSpreadsheetImportResult>,
             R"({"ids":[1,2],"created":1,"skipped":0,"updated":1,"rows":3,"messages":["a"],"errors":[]})"},
            {"json importer result", roundTrip<CorvaneJsonImporterResult>,
             R"({"count":1,"customerId":2,"ids":[],"message":"ok","rows":4})"},
            {"json importer result with object", roundTrip<CorvaneJsonImporterResult>,
             R"({"count":1,"customerId":2,"ids":[5],"message":"ok","object":{"a":[1]},"rows":4})"},
            {"order processor result", roundTrip<CorvaneSimpleOrderProcessorResult>,
             R"({"status":4})"},
            {"trim box", roundTrip<CorvanePdfTrimboxResult>,
             R"({"llx":0.0,"lly":1.5,"urx":595.0,"ury":842.0})"},
            {"media box", roundTrip<CorvanePdfMediaboxResult>,
             R"({"llx":0.0,"lly":0.0,"urx":10.0,"ury":20.0})"},
            {"block", roundTrip<CorvanePdfBlockDim>,
             R"({"pageIndex":0,"field":"f","name":"n","subType":"Text","type":"t","llx":1.0,"lly":2.0,"urx":3.0,"ury":4.0,"width":2.0,"height":2.0})"},
            {"is locked", roundTrip<CorvaneEntityLocksIsLockedResult>,
             R"({"locked":true,"lockedBy":9})"},
            {"are locked empty", roundTrip<CorvaneEntityLocksAreLockedResult>, R"({"locked":[]})"},
            {"are locked", roundTrip<CorvaneEntityLocksAreLockedResult>,
             R"({"locked":[{"k":5,"v":3},{"k":7,"v":0}]})"},
            {"delete recursive", roundTrip<CorvaneDeleteRecursiveResult>,
             R"({"files":1,"folders":2,"bytes":3})"},
            {"font info", roundTrip<CorvaneFontInfoResult>,
             R"({"name":"n","postscriptName":"p","family":"f","familyParsed":"fp","style":"s","styleParsed":"sp","weight":"w","weightParsed":"wp","symbol":false,"sha256hash":"00","length":5})"},
            {"manager info", roundTrip<CorvaneCampaignManagerInfoResult>,
             R"({"campaignRoot":1,"dnaFolderId":2,"yearFolder":3,"weekFolder":4,"year":"2026","week":"07","weekPublished":true,"weekApproved":false,"ordersApproved":1,"ordersNotApproved":2,"ordersOpen":3,"ordersChanged":4,"ordersUnchanged":5,"baseAmounts":{"A":1},"orderedAmounts":{}})"},
            {"uploader info", roundTrip<CorvaneCampaignUploaderInfoResult>,
             R"({"campaignRoot":1,"dnaFolderId":2,"yearFolder":3,"weekFolder":4,"year":"2026","week":"07","weekPublished":true,"weekApproved":true,"filesAvailable":6,"filesUnavailable":0})"},
            {"user order info", roundTrip<CorvaneCampaignUserOrderInfoResult>,
             R"({"name":"n","description":"d","year":"2026","week":"07","available":5,"ordered":3,"distribution":{},"weekApproved":false,"orderClosed":true,"campaignRoot":1,"yearFolder":3,"weekFolder":4,"orderFolder":0})"},
            {"email list item", roundTrip<CorvaneCampaignEmailLijstDnaItem>,
             R"({"dnaId":1,"filiaalNummer":"01","filiaalNaam":"A","email":"a@b.c","orderAvailable":true,"orderClosed":false})"},
            {"admin server", roundTrip<CorvaneAdminActivateServerTalkback>,
             R"({"talkbackAddress":"admin.tools","message":"a\nb","ready":true})"},
            {"admin scripts", roundTrip<CorvaneAdminActivateScriptsTalkback>,
             R"({"talkbackAddress":"admin.tools","message":"","ready":false})"},
            {"order folders", roundTrip<CorvaneCampaignCreateAllUserOrderFoldersTalkback>,
             R"({"talkbackAddress":"t","message":"m","path":"/a","progressCurrent":1,"progressMaximum":2,"ready":false})"},
            {"package without zip", roundTrip<CorvaneCampaignCreateProductionPackageTalkback>,
             R"({"talkbackAddress":"t","message":"m","path":"/a","progressCurrent":1,"progressMaximum":2,"progressSecondaryCurrent":3,"progressSecondaryMaximum":4})"},
            {"package with zip", roundTrip<CorvaneCampaignCreateProductionPackageTalkback>,
             R"({"talkbackAddress":"t","message":"m","path":"/a","progressCurrent":2,"progressMaximum":2,"progressSecondaryCurrent":4,"progressSecondaryMaximum":4,"zipFileId":77})"},
            {"dna history", roundTrip<CorvaneDnaGetHistoryChangesTalkback>,
             R"({"talkbackAddress":"t","message":"m","progressCurrent":1,"progressMaximum":1,"customerId":2,"userId":9,"result":{"name":"a","customerId":2,"folderId":3,"storageId":1,"pathFragment":"p","fileSize":1,"uploadDescriptionData":"{}"}})"},
            {"entity talkback", roundTrip<CorvaneEntityTalkback>,
             R"({"id":7,"customerId":2,"className":"CorvaneFolder","message":"m","talkbackAddress":"t"})"},
            {"generic only address", roundTrip<CorvaneGenericProgressTalkback>,
             R"({"talkbackAddress":"t"})"},
            {"generic full", roundTrip<CorvaneGenericProgressTalkback>,
             R"({"talkbackAddress":"t","percent":50,"message":"m","ready":false})"},
            {"json importer talkback", roundTrip<CorvaneJsonImporterTalkback>,
             R"({"talkbackAddress":"t","invalid":0,"created":1,"saved":2,"failed":0,"unhandled":0,"result":{"count":1,"customerId":2,"ids":[1],"message":"m","rows":1}})"},
            {"spreadsheet talkback", roundTrip<CorvaneSpreadsheetImportTalkback>,
             R"({"talkbackAddress":"t","invalid":0,"created":1,"saved":2,"failed":0,"unhandled":0,"message":"m","result":{}})"},
            {"warmup", roundTrip<CorvaneWarmupFileCacheTalkback>,
             R"({"talkbackAddress":"t","progressCurrent":1,"progressMaximum":9})"},
            {"thumbnail payload", roundTrip<RabbitMqThumbnailGeneratorPayload>,
             R"({"customerId":2,"parentId":3,"fileId":4,"storageId":0})"},
            {"managers payload", roundTrip<MailCampaignWeekDeadlineToAllManagersFutureCallPayload>,
             R"({"customerId":2,"dnaFolderId":3,"weekFolderId":4,"metaBrevoEmailSenderAddress":"","metaBrevoEmailSenderName":"","metaCampaignWeekDeadlineManagersEmailLink":"l","metaCampaignWeekApproved":"a","metaCampaignWeekPublished":"p"})"},
            {"scripting payload", roundTrip<PdflibWendrikScriptingPayload>,
             R"({"fileRecord":{"id":7,"customerId":2,"name":"a.pdf","active":true,"version":1,"createdAt":"2024-05-01T10:00:00.000Z"},"pdflibTokens":{"t":[]},"blockDim":[]})"},
            {"address",
             roundTrip<CorvaneAddress>, R"({"customerId":2,"key":"k","addressType":1,"active":true,"version":1,"createdAt":"2024-05-01T10:00:00.000Z","row":["a",null,"c"],"mapping":{"a":0},"city":"Gouda","senderCountry":"NL"})"},
            {"address customer", roundTrip<CorvaneAddressCustomer>,
             R"({"id":1,"name":"n","active":false,"version":2,"createdAt":"2024-05-01T10:00:00.000Z","updatedAt":"2024-05-02T10:00:00.000Z"})"},
            {"nominatim place", roundTrip<NominatimPlace>,
             R"({"placeId":1,"osmType":"way","osmId":2,"boundingBox":["52.0","52.1","4.0","4.1"],"lat":52.0,"lon":4.5,"displayName":"d","placeRank":30,"category":"c","type":"t","importance":0.25})"},
            {"address place", roundTrip<CorvaneAddressPlace>,
             R"({"customerId":2,"key":"k","active":true,"version":1,"createdAt":"2024-05-01T10:00:00.000Z","sortKey":"s","placeId":1,"osmType":"way","osmId":2,"boundingBox":[],"lat":1.0,"lon":2.0,"displayName":"d","placeRank":3,"category":"c","type":"t","importance":0.5,"icon":"i","nameDetails":{}})"},
            {"view box", roundTrip<NominatimViewBox>,
             R"({"northLatitude":53.0,"southLatitude":51.0,"eastLongitude":6.0,"westLongitude":3.0})"},
            {"brand list empty", roundTrip<BrandListItems>,
             R"({"items":[],"names":["","","","",""],"actives":[false,false,false,false,false]})"},
            {"brand list", roundTrip<BrandListItems>,
             R"({"items":[{"name":"A","total":3,"values":[1,2,0,0,0]}],"names":[],"actives":[]})"},
            {"cached int empty", roundTrip<CachedInt>, R"({})"},
            {"cached bool false", roundTrip<CachedBool>, R"({"value":false})"},
            {"cached string", roundTrip<CachedString>, R"({"value":"v"})"},
            {"email bare", roundTrip<CorvaneEmailInfo>,
             R"({"recipientAddress":"a@b.c","recipientName":"A","subject":"s","body":"<p>b</p>"})"},
            {"email full", roundTrip<CorvaneEmailInfo>,
             R"({"dnaId":4,"recipientAddress":"a@b.c","recipientName":"A","subject":"s","body":"b","attachment":[{"content":"c","name":"n"},{"content":"c","name":"n","url":"u"}]})"},
            {"future call", roundTrip<FutureCallInfo>,
             R"({"id":1,"name":"n","time":"2024-05-01T10:00:00.000Z","data":"{\"customerId\":2}","serverId":"s"})"},
            {"stock history", roundTrip<CorvaneStockItemHistory>,
             R"({"customerId":2,"parentId":3,"parentClass":"CorvaneFile","version":1,"createdAt":"2024-05-01T10:00:00.000Z","value":-4})"},
            {"crash report", roundTrip<CorvaneCrashReport>,
             R"({"id":1,"customerId":2,"createdAt":"2024-05-01T10:00:00.000Z","report":"r"})"},
};

#undef C

// Besides key order, the rows pin down how absent values behave. An optional key that is missing
// from the input must stay missing and not come back as null: CachedInt turns {} into {}, while
// CachedBool keeps {"value":false} because false is a value. In the same way an empty list or map
// that was read is written again as [] or {}.
TEST(WireGolden, WritesEveryRecordBackInItsKeyOrder)
{
    // A new record type is covered by adding a row; nothing here needs to change. Rows are
    // independent of each other, because each call decodes into a fresh object.
    for (const GoldenRow &row : kGolden) {
        // The comparison below has the same source line for every row, so this trace is what tells
        // which sample failed. It lasts for one pass of the loop body.
        SCOPED_TRACE(row.name);
        // Compares bytes and not parsed JSON, so a moved key or a number written as 0 in place of
        // 0.0 is a failure. EXPECT rather than ASSERT lets the remaining rows run after a
        // mismatch, which shows the full extent of a change in the writer.
        EXPECT_EQ(row.roundTrip(row.text), QByteArray(row.text));
    }
}

// A decoded sample can only show keys that its text contains. Here the objects start from their
// defaults, so the test sees which keys the writer produces by itself.
TEST(WireGolden, RecordsBuiltInCodeWriteEveryRequiredKey)
{
    CorvaneSimpleOrderProcessorParameters parameters;
    // The only field that is set. The other keys counted below therefore come from default values,
    // which shows that the writer doesn't skip a field because it was left alone.
    parameters.talkbackAddress = QStringLiteral("t");
    // Kept in a named variable because the next statement takes a reference to the map behind it.
    // With a temporary, that reference could outlive the value that holds the map.
    const JsonValue written = parameters.toJson();
    const auto &map = *written.toMap();
    // Must be an ASSERT: the next two checks dereference the first and the last entry, which would
    // be undefined for an empty map. The count has to be raised or lowered together with the
    // record's keys.
    ASSERT_EQ(map.size(), 25);
    // Together with the check of the last entry this pins both ends of the key order. The 23 keys
    // between them are covered by the count alone, so swapping two of those would pass here.
    EXPECT_EQ(map.begin()->first, QStringLiteral("customerId"));
    EXPECT_EQ((map.end() - 1)->first, QStringLiteral("talkbackAddress"));

    MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload shops;
    // No field is set at all, and all 26 keys must still be there. The temporary JSON value lives
    // until the end of the full expression, so reading the size through it needs no named
    // variable.
    EXPECT_EQ(shops.toJson().toMap()->size(), 26);

    // A missing "force" is written as false; the shared forms are the same text.
    CorvaneEntityChanged changed;
    // Looks only at the end of the text, which makes the check independent of how the other
    // default values are written. It also fixes "force" as the last key of the record.
    EXPECT_TRUE(changed.toJsonText().endsWith("\"force\":false}"));
    CorvaneChatUser user;
    user.customerId = 2;
    user.userId = 9;
    user.userName = QStringLiteral("Ann");
    CorvaneChatUserEntered entered;
    // Assigning through the base reference copies just the fields that the two chat records have
    // in common. If one of them later writes a key of its own, the comparison below fails.
    static_cast<ChatUserFields &>(entered) = user;
    EXPECT_EQ(user.toJsonText(), entered.toJsonText());
    RabbitMqPreviewGeneratorPayload preview;
    RabbitMqPenrovaGeneratorPayload penrova;
    // Both payloads are compared in their default state, so equal text here means the same keys,
    // the same order and the same defaults for two separate types.
    EXPECT_EQ(preview.toJsonText(), penrova.toJsonText());
}

// The samples in the table already carry UTC times and would pass even if the writer copied the
// offset through. This test starts from a time with another offset to show the conversion.
TEST(WireGolden, ServerTimeIsWrittenInUtc)
{
    CorvaneServerTime serverTime;
    // 12:00 at two hours ahead of UTC is the instant 10:00 UTC, so the hour must change from 12 to
    // 10 in the text. The offset itself isn't written, which means that a reader gets the instant
    // back but not the zone it was entered in.
    serverTime.time = ZTDateTime::parse(u"2024-05-01T12:00:00+02:00").value();
    EXPECT_EQ(serverTime.toJsonText(), QByteArray(R"({"time":"2024-05-01T10:00:00.000Z"})"));
}

} // namespace
