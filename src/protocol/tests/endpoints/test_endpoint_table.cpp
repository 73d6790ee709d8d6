/*
 * Checks the run-time table of endpoint groups, methods and parameters against expected values
 * written out here, with no client or server involved. The tests reach an entry through method(),
 * which throws when it is missing, or walk endpointGroups() to catch entries that no row names.
 * Together they pin group order, method counts, names, streaming methods, fixed values, parameter
 * order, kinds and result types. The last test resolves configuration parameters through a fake
 * source. A deliberate change to the table needs the matching row or total changed here.
 */
#include "protocol/endpoints/endpoint_table.h"
#include "protocol/endpoints/meta_parameter_source.h"

#include <gtest/gtest.h>

#include <QHash>

#include <cctype>
#include <set>
#include <stdexcept>
#include <string>

namespace zt {
namespace {

// Joins the names in the order given, which is how a whole parameter order fits in one comparison.
// With callerOnly, getStorageUsed's "storageId,customerId,folderId" becomes "customerId,folderId".
// No parameters give an empty string.
std::string joinNames(const std::vector<EndpointParameter> &params, bool callerOnly = false)
{
    std::string out;
    for (const auto &p : params) {
        if (callerOnly && !p.isCallerSupplied())
            continue;
        // The comma depends on what was written, not on the position in the list, so a skipped
        // first parameter leaves no leading comma.
        if (!out.empty())
            out += ',';
        out += p.name;
    }
    return out;
}

// The value a fixed parameter sends, in its JSON form.
std::string fixedJson(const EndpointParameter &p)
{
    // Null is tested before the kind, because a null value can belong to a parameter of any kind
    // and would otherwise print as that kind's stored value.
    if (p.fixed.isNull)
        return "null";
    // Text gets quotes, so the text "0" and the integer 0 print differently. It is not escaped, so
    // an expected value has to be plain text without quotes or backslashes.
    switch (p.kind) {
    case EndpointValueKind::Bool:
        return p.fixed.boolValue ? "true" : "false";
    case EndpointValueKind::Text:
        return '"' + std::string(p.fixed.textValue) + '"';
    default:
        // Kinds other than Bool and Text print their integer, which covers the storage ids as well
        // as plain numbers.
        return std::to_string(p.fixed.intValue);
    }
}

// "metaX" parameters name metadata fields; "metadataDefinition" is a record.
bool isMetadataFieldName(std::string_view name)
{
    // The length test comes first so that name[4] exists: "meta" alone is false. "metaDnaShopType"
    // has 'D' at index 4 and is true; "metadataDefinition" has 'd' there and is false.
    return name.size() > 4 && name.starts_with("meta") && std::isupper(name[4]);
}

const EndpointMethod &method(std::string_view group, std::string_view name)
{
    const EndpointMethod *m = endpointMethod(group, name);
    if (!m)
        throw std::runtime_error(std::string(group) + "." + std::string(name) + " missing");
    return *m;
}

// Pins the list of groups by position, so a moved group fails even when its contents are
// unchanged. Groups without methods have a row too.
TEST(EndpointTable, GroupsInFieldOrderWithTheirMethodCounts)
{
    struct Row
    {
        std::string_view wireName;
        std::size_t methods;
        // Whether the group has the method named by kNotificationsMethod. That method is part of
        // the count beside it: corvaneServerTime has 1 method, and it is this one.
        bool notifications;
    };
    const std::vector<Row> expected{
        {"corvaneAddressCustomerPersister", 0, false},
        {"corvaneAddressPersister", 0, false},
        {"corvaneAddressPlacePersister", 0, false},
        {"corvaneAdmin", 6, true},
        {"corvaneApplication", 1, false},
        {"corvaneBatchProcessor", 1, false},
        {"corvaneCampaign", 33, true},
        {"corvaneCardPersister", 3, false},
        {"corvaneChat", 7, true},
        {"corvaneCrashReport", 0, false},
        {"corvaneCustomerPersister", 7, false},
        {"corvaneDnaUtilities", 4, true},
        {"corvaneEntityLocks", 8, true},
        {"corvaneEntityNotifier", 1, true},
        {"corvaneFilePersister", 22, true},
        {"corvaneFilenameComposer", 1, false},
        {"corvaneFolderPersister", 18, true},
        {"corvaneFontInfo", 1, false},
        {"corvaneFutureCalls", 3, true},
        {"corvaneHistoryPersister", 4, false},
        {"corvaneImportDefinitionPersister", 6, false},
        {"corvaneImpositionGenerator", 2, false},
        {"corvaneJsonImporter", 2, true},
        {"corvaneMachineMetrics", 1, true},
        {"corvaneMailer", 1, true},
        {"corvaneMetadataDefinitionPersister", 5, false},
        {"corvaneNominatim", 0, false},
        {"corvaneOpenSearch", 0, false},
        {"corvanePdfInfo", 4, false},
        {"corvanePdflibBlocks", 3, false},
        {"corvanePreviewGenerator", 1, false},
        {"corvanePublicApi", 5, false},
        {"corvaneQueueMetrics", 1, true},
        {"corvaneRabbitMq", 2, false},
        {"corvanePenrovaDefinitionPersister", 3, false},
        {"corvanePenrova", 2, false},
        {"corvaneServerTime", 1, true},
        {"corvaneShopCartItemPersister", 6, false},
        {"corvaneShopCartPersister", 6, false},
        {"corvaneSimpleOrderProcessor", 3, true},
        {"corvaneSpreadsheetProcessor", 4, true},
        {"corvaneStockItemHistoryPersister", 1, false},
        {"corvaneStorage", 12, false},
        {"corvaneTempFile", 4, true},
        {"corvaneThumbnailGenerator", 1, false},
        {"corvaneUserGroupPersister", 5, false},
        {"corvaneUserPersister", 14, true},
        {"corvaneUserSettingPersister", 7, false},
    };
    const auto groups = endpointGroups();
    // An assertion, because the loop indexes both lists with the same i.
    ASSERT_EQ(groups.size(), expected.size());
    std::size_t total = 0;
    std::size_t pushing = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto &g = groups[i];
        SCOPED_TRACE(std::string(expected[i].wireName));
        EXPECT_EQ(g.wireName, expected[i].wireName);
        EXPECT_EQ(g.methods.size(), expected[i].methods);
        // The proxy class name is derived from the wire name. "Endpoint" has 8 characters, so
        // index 8 is the first letter of the wire name: "EndpointcorvaneAdmin" becomes
        // "EndpointCorvaneAdmin".
        std::string proxy = "Endpoint" + std::string(g.wireName);
        proxy[8] = static_cast<char>(std::toupper(proxy[8]));
        EXPECT_EQ(g.className, proxy);
        // The presence of the method must match the row in both directions: a group that gains one
        // fails just as a group that loses one does.
        const EndpointMethod *n = g.method(kNotificationsMethod);
        EXPECT_EQ(n != nullptr, expected[i].notifications);
        if (n) {
            EXPECT_EQ(n->call, EndpointCallKind::Streaming);
            // A "notifications" method is called without arguments, and it must not carry fixed or
            // configuration values either.
            EXPECT_TRUE(n->parameters.empty());
            ++pushing;
        }
        total += g.methods.size();
    }
    // The rows add up to 222 methods, 18 of them "notifications". The call and proxy tests rely on
    // the same two figures, so they change together.
    EXPECT_EQ(total, 222u);
    EXPECT_EQ(pushing, 18u);
}

TEST(EndpointTable, NamesAreUniqueAndNoParameterIsCalledMethod)
{
    for (const auto &g : endpointGroups()) {
        // The set is made anew for each group, since a name need be unique only within its group:
        // "create" exists in both corvanePreviewGenerator and corvaneThumbnailGenerator.
        std::set<std::string_view> methods;
        for (const auto &m : g.methods) {
            SCOPED_TRACE(std::string(g.wireName) + "." + std::string(m.name));
            // insert() answers false in second when the name is already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(methods.insert(m.name).second);
            EXPECT_FALSE(m.resultType.empty());
            std::set<std::string_view> params;
            for (const auto &p : m.parameters) {
                EXPECT_TRUE(params.insert(p.name).second) << p.name;
                // A request body holds the parameters and the method's name side by side, the
                // latter under "method", so a parameter of that name would collide with it.
                EXPECT_NE(p.name, "method");
                // Compared as an equality, this works both ways: a record or a list of records
                // must name its record type, and any other kind must leave it empty.
                const bool isRecord =
                    p.kind == EndpointValueKind::Record || p.kind == EndpointValueKind::RecordList;
                EXPECT_EQ(isRecord, !p.recordType.empty()) << p.name;
                // Metadata field names never come from the caller, except the one that
                // getMediaDistribution is asked for.
                if (isMetadataFieldName(p.name) && p.name != "metaFieldName") {
                    EXPECT_FALSE(p.isCallerSupplied()) << p.name;
                }
            }
        }
    }
}

// Collects the streaming methods that are not "notifications", which the group test already
// covers. The sets are compared whole, so a method that turns streaming without a row fails, and
// so does a row whose method turned unary.
TEST(EndpointTable, StreamingMethods)
{
    std::set<std::string> streaming;
    for (const auto &g : endpointGroups()) {
        for (const auto &m : g.methods) {
            if (m.call == EndpointCallKind::Streaming && m.name != kNotificationsMethod)
                streaming.insert(std::string(g.wireName) + "." + std::string(m.name));
        }
    }
    const std::set<std::string> expected{
        "corvaneCampaign.getDashboardManagerInfos",
        "corvaneCampaign.getDashboardManagerDetails",
        "corvaneCampaign.getDashboardUploaderInfos",
        "corvaneCampaign.getDashboardUserOrderInfos",
        "corvaneCampaign.getDashboardManagerEmailLijstDNA",
        "corvaneCardPersister.findByParentId",
        "corvaneCustomerPersister.find",
        "corvaneDnaUtilities.findUserIdsLinkedToDnaRecord",
        "corvaneFilePersister.findByIds",
        "corvaneFilePersister.findByParentId",
        "corvaneFolderPersister.findByParentId",
        "corvaneImportDefinitionPersister.find",
        "corvaneMetadataDefinitionPersister.find",
        "corvaneShopCartItemPersister.findByParentId",
        "corvaneShopCartPersister.findByCustomerAndUserId",
        "corvaneUserGroupPersister.find",
        "corvaneUserPersister.findByCustomerId",
    };
    EXPECT_EQ(streaming, expected);
}

// Checks the values that the table supplies itself, first row by row and then in the other
// direction, so that a fixed value added to the table without a row is noticed.
TEST(EndpointTable, FixedValues)
{
    struct Row
    {
        // json is the text that fixedJson() gives, so a text value carries its quotes: "\"Shop\""
        // for a text, "0" for an integer, "null" for null.
        std::string_view group, method, parameter, json;
    };
    const std::vector<Row> rows{
        {"corvaneCampaign", "checkUserOrderFolder", "withThumbnailsAndPreviews", "false"},
        {"corvaneCampaign", "createUserOrderFolder", "withThumbnailsAndPreviews", "false"},
        {"corvaneCampaign", "createAllUserOrderFolders", "withThumbnailsAndPreviews", "false"},
        {"corvaneCampaign", "syncItemsToUserOrderFolder", "withThumbnailsAndPreviews", "true"},
        {"corvaneCampaign", "getMailVariables", "mailTemplateId", "0"},
        {"corvaneCampaign", "createProductionPackage", "withTruvello", "true"},
        {"corvaneCampaign", "createProductionPackage", "withTruvelloChecksums", "false"},
        {"corvaneCampaign", "getProductionArchiveId", "withTruvello", "true"},
        {"corvaneCampaign", "getProductionArchiveId", "withTruvelloChecksums", "false"},
        {"corvaneCampaign", "getDashboardManagerInfos", "folderCampaignRoot", "\"Campagnes\""},
        {"corvaneCampaign", "getDashboardManagerDetails", "folderCampaignRoot", "\"Campagnes\""},
        {"corvaneCampaign", "getDashboardUploaderInfos", "folderCampaignRoot", "\"Campagnes\""},
        {"corvaneCampaign", "getDashboardUserOrderInfos", "folderCampaignRoot", "\"Campagnes\""},
        {"corvaneCampaign", "getDashboardManagerEmailLijstDNA", "folderCampaignRoot",
         "\"Campagnes\""},
        {"corvaneCampaign", "checkUserOrderFolder", "metaCampaignItemOrderAmountFixedInput",
         "\"campaignItemOrderAmountFixed\""},
        {"corvaneCampaign", "mailCampaignWeekPublishedToAllDnaShops", "metaDnaFiliaalnaam",
         "\"filiaalnaam\""},
        {"corvaneCampaign", "mailCampaignWeekPublishedToAllDnaShops", "metaDnaNawFiliaalnaam",
         "\"filiaalnaam\""},
        {"corvaneCampaign", "checkUserOrderFolder", "metaUserDnaLink", "\"userShopDnaLink\""},
        {"corvaneCampaign", "createProductionPackage", "metaDnaNawTelefoonnummer",
         "\"dna_n_a_w_telefoonnummer\""},
        {"corvaneStorage", "verifyUpload", "storageId", "0"},
        {"corvaneStorage", "getDownloadDescription", "storageId", "0"},
        {"corvaneStorage", "getFileLink", "storageId", "0"},
        {"corvaneStorage", "getThumbnailLink", "storageId", "0"},
        {"corvaneStorage", "getFontLink", "storageId", "0"},
        {"corvaneStorage", "getFontLink", "version", "0"},
        {"corvaneStorage", "getStorageUsed", "storageId", "0"},
        {"corvaneStorage", "rename", "storageId", "0"},
        {"corvaneStorage", "delete", "storageId", "0"},
        {"corvanePreviewGenerator", "create", "sourceStorageId", "0"},
        {"corvanePreviewGenerator", "create", "targetStorageId", "0"},
        {"corvanePreviewGenerator", "create", "withIsolate", "false"},
        {"corvaneThumbnailGenerator", "create", "sourceStorageId", "0"},
        {"corvaneThumbnailGenerator", "create", "targetStorageId", "0"},
        {"corvaneThumbnailGenerator", "create", "withOptimize", "false"},
        {"corvaneThumbnailGenerator", "create", "withIsolate", "false"},
        {"corvanePdfInfo", "getMediabox", "pageIndex", "0"},
        {"corvanePdfInfo", "getTrimbox", "pageIndex", "0"},
        {"corvanePdflibBlocks", "toVolatilePDF", "withIsolate", "false"},
        {"corvaneImpositionGenerator", "createSvg", "storageId", "1"},
        {"corvaneImpositionGenerator", "createSvg", "showLayout", "true"},
        {"corvaneImpositionGenerator", "createSvg", "withInlineStyles", "true"},
        {"corvaneFontInfo", "getInfo", "storageId", "0"},
        {"corvaneSpreadsheetProcessor", "getColumns", "row", "0"},
        {"corvaneSimpleOrderProcessor", "getImpositionTemplates", "folderImposition",
         "\"Imposition\""},
        {"corvaneFilePersister", "findIdsByParentId", "withRecursion", "false"},
        {"corvaneFilePersister", "existsById", "withPhysicalFile", "true"},
        {"corvaneFilePersister", "validate", "checkDuplicates", "null"},
        {"corvaneFilePersister", "getDuplicateFileNamesFromFileGroup", "includeRoot", "true"},
        {"corvaneFilePersister", "getDuplicateFileNamesFromFileGroup", "fileGroup", "\"Shop\""},
        {"corvaneFilePersister", "getDuplicateIdsByFileNameFromFileGroup", "includeRoot", "true"},
        {"corvaneFilePersister", "getDuplicateIdsByFileNameFromFileGroup", "fileGroup", "\"Shop\""},
        {"corvaneFolderPersister", "findIdsByParentId", "withRecursion", "false"},
        {"corvaneFolderPersister", "getFolderTree", "includeRoot", "true"},
        {"corvaneFolderPersister", "getFolderTreeIds", "includeRoot", "true"},
        {"corvaneFolderPersister", "validate", "checkDuplicates", "null"},
        {"corvaneCardPersister", "findByParentId", "parentId", "null"},
        {"corvaneShopCartPersister", "findByCustomerAndUserId", "maxRecords", "500"},
        {"corvanePublicApi", "findFolderByName", "parentId", "0"},
        {"corvanePublicApi", "findFolderByName", "name", "\"Fonts\""},
        {"corvanePublicApi", "generatePassword", "length", "10"},
        {"corvaneFutureCalls", "list", "limit", "100"},
        {"corvaneDnaUtilities", "getDnaLinkDescription", "metaDnaFiliaalnaam", "\"filiaalnaam\""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.method) + "." + std::string(row.parameter));
        // A missing method throws inside method(), while a missing parameter comes back as null
        // and is caught by the assertion below.
        const EndpointParameter *p = method(row.group, row.method).parameter(row.parameter);
        ASSERT_NE(p, nullptr);
        // The value alone would not prove that it is sent: the source must say that the parameter
        // is fixed and not taken from the caller or the configuration.
        EXPECT_EQ(p->source, EndpointValueSource::Fixed);
        EXPECT_EQ(fixedJson(*p), row.json);
    }
    // No fixed value goes unpinned: every fixed parameter that is not a metadata field name
    // is a row above, apart from the validate methods' checkDuplicates.
    std::set<std::string> inTable;
    // Filled from the rows, while inTable is filled from the table, both with keys of the same
    // form.
    std::set<std::string> pinned;
    // Joins the three names with dots, giving for example "corvaneFontInfo.getInfo.storageId". The
    // method is needed in the key because names such as storageId recur in many methods.
    const auto key = [](std::string_view g, std::string_view m, std::string_view p) {
        return std::string(g) + "." + std::string(m) + "." + std::string(p);
    };
    for (const auto &g : endpointGroups()) {
        for (const auto &m : g.methods) {
            for (const auto &p : m.parameters) {
                // Metadata field names are left out on both sides, so the rows that have them are
                // samples and not a complete list.
                if (p.source != EndpointValueSource::Fixed || isMetadataFieldName(p.name))
                    continue;
                // The validate methods are checked right here instead of by key: their only fixed
                // parameter may be checkDuplicates, and it must be null. That is why no row is
                // needed for each of them.
                if (m.name == "validate") {
                    EXPECT_EQ(p.name, "checkDuplicates");
                    EXPECT_TRUE(p.fixed.isNull);
                    continue;
                }
                inTable.insert(key(g.wireName, m.name, p.name));
            }
        }
    }
    for (const auto &row : rows) {
        // The same two exclusions as in the loop over the table. If they differed, the sets could
        // not be equal.
        if (!isMetadataFieldName(row.parameter) && row.method != "validate")
            pinned.insert(key(row.group, row.method, row.parameter));
    }
    // Equality reports both a fixed parameter without a row and a row whose parameter is no longer
    // in the table.
    EXPECT_EQ(inTable, pinned);
}

// The order is part of the contract: callers pass their arguments by position, and the body lists
// its entries in table order. Both orders are therefore pinned as joined text.
TEST(EndpointTable, WireOrderOfParameters)
{
    struct Row
    {
        // all lists the method's parameters; caller lists those left once fixed and configuration
        // values are taken out. For getFontLink the fixed storageId and version drop out, leaving
        // "host,customerId,fileId".
        std::string_view group, method, all, caller;
    };
    const std::vector<Row> rows{
        {"corvanePublicApi", "isEmpty", "", ""},
        {"corvaneCustomerPersister", "find", "", ""},
        {"corvaneCustomerPersister", "findById", "id", "id"},
        {"corvaneFolderPersister", "findByName", "customerId,parentId,name",
         "customerId,parentId,name"},
        {"corvaneFilePersister", "validate", "file,checkDuplicates,locale", "file,locale"},
        {"corvaneFilePersister", "copy", "customerId,fileId,targetFolderId,targetName",
         "customerId,fileId,targetFolderId,targetName"},
        {"corvaneFilePersister", "export",
         "customerId,fileIds,fileExtension,headers,withSelectedFields,locale",
         "customerId,fileIds,fileExtension,headers,withSelectedFields,locale"},
        {"corvaneUserPersister", "export",
         "customerId,userIds,fileExtension,headers,withSelectedFields,locale",
         "customerId,userIds,fileExtension,headers,withSelectedFields,locale"},
        {"corvanePenrovaDefinitionPersister", "findById", "customerId,belongsToId",
         "customerId,belongsToId"},
        {"corvaneShopCartItemPersister", "exists", "customerId,parentId,belongsToId,belongsToClass",
         "customerId,parentId,belongsToId,belongsToClass"},
        {"corvaneEntityLocks", "unlock", "customerId,className,recordId,userId",
         "customerId,className,recordId,userId"},
        {"corvaneChat", "say", "customerId,userId,timestamp,message",
         "customerId,userId,timestamp,message"},
        {"corvaneAdmin", "activateScriptExecutables", "locale,talkbackAddress",
         "locale,talkbackAddress"},
        {"corvanePublicApi", "findFolderByName", "customerId,parentId,name", "customerId"},
        {"corvaneStorage", "getFontLink", "host,storageId,customerId,fileId,version",
         "host,customerId,fileId"},
        {"corvaneStorage", "getStorageUsed", "storageId,customerId,folderId",
         "customerId,folderId"},
        {"corvaneImpositionGenerator", "createSvg",
         "storageId,customerId,fileId,templateDefinition,showDebugInfo,showDimensions,"
         "showPageBoxes,showLayout,withInlineStyles",
         "customerId,fileId,templateDefinition,showDebugInfo,showDimensions,showPageBoxes"},
        {"corvaneCampaign", "isDnaRecordValidForCampaignWeek",
         "customerId,weekFolderId,dnaRecordId,metaDnaFiliaalOpenDate,metaDnaFiliaalClosedDate",
         "customerId,weekFolderId,dnaRecordId"},
        {"corvaneCampaign", "mailCampaignWeekApprovedToAllManagers",
         "customerId,dnaFolderId,weekFolderId,metaBrevoEmailSenderAddress,"
         "metaBrevoEmailSenderName,metaCampaignWeekApprovedManagersEmailLink",
         "customerId,dnaFolderId,weekFolderId"},
        {"corvaneCampaign", "mailCampaignWeekDisapprovedToAllDnaShops",
         "customerId,dnaFolderId,weekFolderId,locale,metaBrevoEmailSenderAddress,"
         "metaBrevoEmailSenderName,metaCampaignItemDescription,metaCampaignItemFileLink,"
         "metaCampaignItemKind,metaCampaignItemOrderAmount,metaCampaignItemOrder,"
         "metaCampaignItemShopType,metaCampaignProductionSize,metaCampaignWeekAbroadToggle,"
         "metaCampaignWeekDisapprovedShopsEmailLink,metaDnaFiliaalClosedDate,"
         "metaDnaFiliaalOpenDate,metaDnaFiliaalnaam,metaDnaNawEmail,metaDnaNawFiliaalnaam,"
         "metaDnaShopType,metaMediaCategory,metaUserDnaLink",
         "customerId,dnaFolderId,weekFolderId,locale"},
        {"corvaneCampaign", "getMediaDistribution",
         "customerId,folderId,forManager,metaCampaignItemOrder,metaFieldName,locale",
         "customerId,folderId,forManager,metaFieldName,locale"},
        {"corvaneCampaign", "syncItemsToUserOrderFolder",
         "customerId,weekFolderId,sourceFileIds,targetDnaFileId,locale,"
         "withThumbnailsAndPreviews,metaCampaignItemOrderAmount,metaCampaignItemOrder,"
         "metaDnaFiliaalnaam,genericTalkbackAddress",
         "customerId,weekFolderId,sourceFileIds,targetDnaFileId,locale,genericTalkbackAddress"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.group) + "." + std::string(row.method));
        const auto &m = method(row.group, row.method);
        // The text is compared whole, so a parameter that is renamed, moved, added or removed
        // fails the row.
        EXPECT_EQ(joinNames(m.parameters), row.all);
        EXPECT_EQ(joinNames(m.parameters, true), row.caller);
        // The caller's parameters are joined a second time through callerParameters(), so that
        // this accessor and isCallerSupplied() are shown to select the same parameters in the same
        // order.
        std::string viaAccessor;
        for (const auto *p : m.callerParameters()) {
            // Appending in two steps: GCC 12 at -O2 warns falsely on `"," + std::string`.
            if (!viaAccessor.empty())
                viaAccessor += ',';
            viaAccessor += p->name;
        }
        EXPECT_EQ(viaAccessor, row.caller);
    }
    // The production package lists the production report's metadata fields, then four more.
    const auto &report = method("corvaneCampaign", "createCampaignManagerProductionReport");
    const auto &package = method("corvaneCampaign", "createProductionPackage");
    EXPECT_EQ(report.parameters.size(), 32u);
    // An assertion, because the next line steps 34 elements in and needs the vector to be that
    // long.
    ASSERT_EQ(package.parameters.size(), 38u);
    // The braces build a new vector from the iterator pair. Of 38 parameters, those at index 34 to
    // 37 remain, which are the four names expected here.
    EXPECT_EQ(joinNames({package.parameters.begin() + 34, package.parameters.end()}),
              "metaCampaignItemDescription,metaCampaignItemKind,metaCampaignProductionSize,"
              "metaCampaignStackVerdelingenExtraMediaMetadataFields");
}

// Samples the kinds, null rules and result types, which are what a call's arguments are checked
// against and its answer is decoded by.
TEST(EndpointTable, ParameterKindsAndResultTypes)
{
    struct Row
    {
        std::string_view group, method, parameter;
        EndpointValueKind kind;
        // Speaks of the parameter only. A result that may be missing is marked in its own text by
        // a trailing "?": copy takes a nullable targetName and also answers "int?", while
        // getFileCount takes a nullable userId and answers a plain "int".
        bool nullable;
        std::string_view result;
    };
    using K = EndpointValueKind;
    // Parameters with the same name can differ between groups: parentId may be null for
    // corvaneFolderPersister.findByParentId but not for the method of that name in
    // corvaneFilePersister.
    const std::vector<Row> rows{
        {"corvaneFolderPersister", "findByParentId", "parentId", K::Int, true, "CorvaneFolder"},
        {"corvaneFilePersister", "findByParentId", "parentId", K::Int, false, "CorvaneFile"},
        {"corvaneFilePersister", "copy", "targetName", K::Text, true, "int?"},
        {"corvaneFilePersister", "export", "headers", K::JsonBlobList, false,
         "CorvaneStorageDescriptionResult?"},
        {"corvaneFilePersister", "getPreviewCountById", "storageId", K::StorageEnum, false, "int"},
        {"corvaneFolderPersister", "getFileCount", "userId", K::Int, true, "int"},
        {"corvaneStorage", "getStorageUsed", "folderId", K::Int, true, "int"},
        {"corvaneEntityLocks", "lockMultiple", "recordIds", K::IntList, false, "bool"},
        {"corvaneEntityLocks", "unlock", "userId", K::Int, true, "bool"},
        {"corvaneChat", "say", "timestamp", K::DateTime, false, "bool"},
        {"corvaneDnaUtilities", "getHistoryChanges", "fields", K::TextList, false, "void"},
        {"corvaneCampaign", "mailCampaignAdHoc", "emails", K::RecordList, false, "void"},
        {"corvaneCampaign", "createProductionPackage",
         "metaCampaignStackVerdelingenExtraMediaMetadataFields", K::TextList, false, "void"},
        {"corvaneCampaign", "createUserOrderPackingSlip", "dnaId", K::Int, false, "ByteData?"},
        {"corvaneCampaign", "getDashboardManagerDetails", "yearFolderId", K::Int, false,
         "CorvaneCampaignManagerInfoResult?"},
        {"corvanePenrova", "toPDF", "pdflibTokens", K::JsonBlob, false, "bool"},
        {"corvanePdflibBlocks", "toArchive", "fileId", K::Int, false, "ByteData"},
        {"corvaneSpreadsheetProcessor", "getRowSamples", "uploadResult", K::Record, false,
         "List<List<String>>"},
        {"corvaneSimpleOrderProcessor", "getImpositionTemplates", "customerId", K::Int, false,
         "Map<String,String>"},
        {"corvaneSimpleOrderProcessor", "doProcess", "parameters", K::Record, false,
         "CorvaneSimpleOrderProcessorResult"},
        {"corvaneUserSettingPersister", "findByUserId", "userId", K::Int, false,
         "List<CorvaneUserSetting>"},
        {"corvaneShopCartPersister", "findShopCartLogsById", "shopCartId", K::Int, false,
         "JsonBlob"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.method) + "." + std::string(row.parameter));
        const auto &m = method(row.group, row.method);
        const EndpointParameter *p = m.parameter(row.parameter);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind, row.kind);
        EXPECT_EQ(p->nullable, row.nullable);
        // The result type belongs to the method, so rows for two parameters of one method must
        // repeat the same text.
        EXPECT_EQ(m.resultType, row.result);
    }
    // recordType names the record itself for a single record and for a list alike. The list is
    // told by the kind, so emails has "CorvaneEmailInfo" and not "List<CorvaneEmailInfo>".
    EXPECT_EQ(method("corvaneFilePersister", "insert").parameter("file")->recordType,
              "CorvaneFile");
    EXPECT_EQ(method("corvaneCampaign", "mailCampaignAdHoc").parameter("emails")->recordType,
              "CorvaneEmailInfo");
}

// An in-memory source whose entries a test fills directly. Texts and lists are kept apart, so a
// key set in one is not found through the other.
class FakeConfiguration final : public IMetaParameterSource
{
public:
    QHash<QString, QString> texts;
    QHash<QString, QStringList> lists;
    // QHash::value() answers a default-constructed value for an unknown key: a null QString here,
    // an empty list from metaValues(). A test can therefore leave a field out.
    QString metaValue(const QString &key) const override { return texts.value(key); }
    QStringList metaValues(const QString &key) const override { return lists.value(key); }
};

// Covers a parameter with two source fields and a fallback, one with a single field and no
// fallback, and a list, with and without a source.
TEST(EndpointTable, ConfigurationParametersResolveThroughTheSource)
{
    const auto &shops = method("corvaneCampaign", "mailCampaignWeekPublishedToAllDnaShops");
    const EndpointParameter &category = *shops.parameter("metaMediaCategory");
    const EndpointParameter &region =
        *method("corvaneCampaign", "createProductionPackage").parameter("metaDnaRegio");
    struct Row
    {
        const char *field1;
        const char *field2;
        const char *expected;
    };
    // The second field wins when it has text, then the first, and "sortKey" is used when both are
    // empty. With "first" and "second" both set the result is "second"; with only "first" set it
    // is "first".
    const std::vector<Row> rows{
        {"", "", "sortKey"},
        {"first", "", "first"},
        {"", "second", "second"},
        {"first", "second", "second"},
    };
    for (const auto &row : rows) {
        // A new source for each row, so no field is carried over from the row before.
        FakeConfiguration config;
        config.texts.insert(QStringLiteral("metaCampaignDistributionFilterField1"),
                            QString::fromLatin1(row.field1));
        config.texts.insert(QStringLiteral("metaCampaignDistributionFilterField2"),
                            QString::fromLatin1(row.field2));
        EXPECT_EQ(resolveMetaText(category, &config), QString::fromLatin1(row.expected));
    }
    // Having no source at all gives the same fallback as a source with both fields empty.
    EXPECT_EQ(resolveMetaText(category, nullptr), QStringLiteral("sortKey"));

    FakeConfiguration config;
    config.texts.insert(QStringLiteral("metaDnaRegio"), QStringLiteral("regio"));
    EXPECT_EQ(resolveMetaText(region, &config), QStringLiteral("regio"));
    // QString() compares equal to any empty string, so this line alone would accept a null string
    // too; the isNull() check after it tells the two apart.
    EXPECT_EQ(resolveMetaText(region, nullptr), QString());
    EXPECT_FALSE(resolveMetaText(region, nullptr).isNull()); // sent as "", never null

    const EndpointParameter &extra =
        *method("corvaneCampaign", "createProductionPackage")
             .parameter("metaCampaignStackVerdelingenExtraMediaMetadataFields");
    // The key is the parameter's own name, and it is set in lists because this parameter is read
    // as a list and not as a text.
    config.lists.insert(QStringLiteral("metaCampaignStackVerdelingenExtraMediaMetadataFields"),
                        {QStringLiteral("a"), QStringLiteral("b")});
    // The values must come back in the order in which the source gives them.
    EXPECT_EQ(resolveMetaTextList(extra, &config),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Without a source the list is empty, and the call does not fail.
    EXPECT_TRUE(resolveMetaTextList(extra, nullptr).isEmpty());
}

} // namespace
} // namespace zt
