/*
 * Builds the static catalogue of server endpoint groups with their methods, and looks entries up
 * by wire name. Small builder functions describe a parameter's kind and where its value comes
 * from: the caller, the table itself or the customer configuration. buildGroups and
 * buildAuthModuleGroups assemble these into two separate lists, each made once on first request
 * and then shared, so the pointers handed out stay valid. The order of a method's parameters
 * matters, since arguments are matched by position to those the caller supplies. Notification
 * streams carry a rank that decides the order in which notifyingEndpointGroups returns their
 * groups.
 */
#include "protocol/endpoints/endpoint_table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zt {

namespace {

using K = EndpointValueKind;
using Params = std::vector<EndpointParameter>;

// Base of the parameter builders. It leaves source at its default, which the caller builders keep
// and which fixed() and meta() replace, so a parameter is the caller's to supply unless one of
// those says otherwise. The names passed in this table are string literals, so views of them stay
// valid for the whole run; the same could not be said of a name taken from a temporary string.
EndpointParameter arg(std::string_view name, K kind, bool nullable = false,
                      std::string_view recordType = {})
{
    EndpointParameter p;
    p.name = name;
    p.kind = kind;
    p.nullable = nullable;
    // REC and RECS are the builders that pass a class name; for the other kinds it stays empty.
    p.recordType = recordType;
    return p;
}

// Caller-supplied parameters, one short name per kind so the table below reads like a list.
template <EndpointValueKind Kind, bool Nullable = false>
EndpointParameter caller(std::string_view n)
{
    // Kind and nullability are template arguments because the short names below are plain function
    // pointers, and a function pointer carries no default arguments. This way each of them is
    // called with the parameter name alone.
    return arg(n, Kind, Nullable);
}
constexpr auto *I = &caller<K::Int>;
// The caller may pass null here, as for userId in corvaneEntityLocks.lock, but may not leave the
// argument out: it still counts towards the number of arguments.
constexpr auto *NI = &caller<K::Int, true>;
constexpr auto *B = &caller<K::Bool>;
constexpr auto *T = &caller<K::Text>;
// corvaneFilePersister.copy takes targetName this way, so null is accepted for it, while a T
// parameter refuses null.
constexpr auto *NT = &caller<K::Text, true>;
// The list is tested item by item, so one text among the ids makes the call fail, while an empty
// list is accepted.
constexpr auto *IL = &caller<K::IntList>;
constexpr auto *TL = &caller<K::TextList>;
constexpr auto *DT = &caller<K::DateTime>;
// Accepts the number of a StorageId, with its range tested when the call is built. Methods that
// leave the storage open use it, such as existsById of corvaneStorage; those bound to one storage
// use FS, which takes the choice away from the caller.
constexpr auto *ST = &caller<K::StorageEnum>;
// The argument test treats a blob just as it treats a record. What sets it apart from REC is the
// kind and the missing class name, as a blob is not tied to a wire class.
constexpr auto *BLOB = &caller<K::JsonBlob>;
constexpr auto *BLOBS = &caller<K::JsonBlobList>;
// The two names are independent: n is the key under which the record is sent and type the wire
// class it belongs to, so REC("file", file) sends a CorvaneFile under the key file. Null is
// refused.
EndpointParameter REC(std::string_view n, std::string_view type)
{
    return arg(n, K::Record, false, type);
}
// An empty list is accepted but null is not. mailCampaignAdHoc takes its emails this way, as
// records of CorvaneEmailInfo.
EndpointParameter RECS(std::string_view n, std::string_view type)
{
    return arg(n, K::RecordList, false, type);
}

// Fixed parameters.
EndpointParameter fixed(EndpointParameter p)
{
    // From here on the parameter no longer counts among the arguments. Nothing but the source
    // changes; the value has to be set by the builder that calls this, in the member that matches
    // the kind.
    p.source = EndpointValueSource::Fixed;
    return p;
}
// The kind decides which member of fixed is read when a call is built: boolValue for Bool,
// textValue for Text and intValue for the rest. Starting from B keeps kind and member in step. A
// false value is still sent: FB("withRecursion", false) puts the key withRecursion in the map,
// which is not the same as leaving it out.
EndpointParameter FB(std::string_view n, bool v)
{
    EndpointParameter p = fixed(B(n));
    p.fixed.boolValue = v;
    return p;
}
// The number goes out as a 64-bit integer, as in FI("limit", 100). Zero is a real value here, as
// in FI("pageIndex", 0), and does not mean absent; for a null there is FNULL.
EndpointParameter FI(std::string_view n, std::int64_t v)
{
    EndpointParameter p = fixed(I(n));
    p.fixed.intValue = v;
    return p;
}
// The text goes out exactly as it stands in the table, whatever locale the same call carries:
// folderCampaignRoot is "Campagnes" in getDashboardManagerInfos even though locale is a parameter
// there. meta() uses this builder too, for the field names that do not depend on the customer.
EndpointParameter FT(std::string_view n, std::string_view v)
{
    EndpointParameter p = fixed(T(n));
    p.fixed.textValue = v;
    return p;
}
// Kept as its number in intValue, the member read for kinds other than Bool and Text. Fixed values
// do not pass through the range test that a caller's storage gets, so the parameter type StorageId
// is what keeps a stray integer out of the table.
EndpointParameter FS(std::string_view n, StorageId v)
{
    EndpointParameter p = fixed(ST(n));
    p.fixed.intValue = static_cast<std::int64_t>(v);
    return p;
}
// Takes a finished parameter instead of a name, so that null can be given for different kinds:
// FNULL(I("parentId")) in corvaneCardPersister and FNULL(B("checkDuplicates")) in validate. The
// key is still sent, with null as its value.
EndpointParameter FNULL(EndpointParameter p)
{
    p = fixed(std::move(p));
    p.nullable = true;
    // This mark is looked at before the kind, so the value members need no setting.
    p.fixed.isNull = true;
    return p;
}

constexpr auto persistent = StorageId::Persistent;
// The plain word volatile is a keyword of the language and could not serve as the name.
constexpr auto volatileStorage = StorageId::Volatile;

// The metadata field-name parameters: the same value in every method that sends them.
EndpointParameter meta(std::string_view n)
{
    // Ties a wire name to the field name it stands for. The text cannot be worked out from the
    // name: metaUserDnaLink stands for "userShopDnaLink" and metaDnaFiliaalOpenDate for
    // "dna_filiaal_open_date". Two names may also share one text, as metaDnaFiliaalnaam and
    // metaDnaNawFiliaalnaam do with "filiaalnaam".
    struct Row
    {
        std::string_view name;
        std::string_view fixedText; // empty: asked of the customer configuration
        // Read just for rows without a fixed text; a row that had both would go out as a single
        // text. One row sets it, metaCampaignStackVerdelingenExtraMediaMetadataFields.
        bool list = false;
    };
    // Made at compile time and shared by all calls, which come while the catalogue is being built.
    // Rows are found by their full name, so their order is free; with a name listed twice, the
    // first row would count. metaMediaCategory has no row, as it is dealt with before the search.
    static constexpr std::array rows{
        Row{"metaBrevoEmailSenderAddress", {}},
        Row{"metaBrevoEmailSenderName", {}},
        Row{"metaCampaignItemDescription", "campaignItemDescription"},
        Row{"metaCampaignItemFileLink", "campaignItemFileLink"},
        Row{"metaCampaignItemKind", "campaignItemKind"},
        Row{"metaCampaignItemMediaSides", {}},
        Row{"metaCampaignItemOrder", "campaignItemOrder"},
        Row{"metaCampaignItemOrderAmount", "campaignItemOrderAmount"},
        Row{"metaCampaignItemOrderAmountFixedInput", "campaignItemOrderAmountFixed"},
        Row{"metaCampaignItemOrderAmountOriginalViewer", "campaignItemOrderAmountOriginalViewer"},
        Row{"metaCampaignItemProductionType", {}},
        Row{"metaCampaignItemShopType", {}},
        Row{"metaCampaignOrderClosed", "campaignOrderClosed"},
        Row{"metaCampaignProductionSize", "campaignProductionSize"},
        Row{"metaCampaignStackVerdelingenExtraMediaMetadataFields", {}, true},
        Row{"metaCampaignUserOrderApprovedEmailLink", "campaignUserOrderApprovedEmailLink"},
        Row{"metaCampaignUserOrderDisapprovedEmailLink", "campaignUserOrderDisapprovedEmailLink"},
        Row{"metaCampaignWeekAbroadToggle", {}},
        Row{"metaCampaignWeekApproved", "campaignWeekApproved"},
        Row{"metaCampaignWeekApprovedManagersEmailLink", "campaignWeekApprovedManagersEmailLink"},
        Row{"metaCampaignWeekApprovedShopsEmailLink", "campaignWeekApprovedShopsEmailLink"},
        Row{"metaCampaignWeekDeadlineMailDateTime", "campaignWeekDeadlineMailDateTime"},
        Row{"metaCampaignWeekDeadlineManagersEmailLink", "campaignWeekDeadlineManagersEmailLink"},
        Row{"metaCampaignWeekDeadlineShopsEmailLink", "campaignWeekDeadlineShopsEmailLink"},
        Row{"metaCampaignWeekDisapprovedManagersEmailLink",
            "campaignWeekDisapprovedManagersEmailLink"},
        Row{"metaCampaignWeekDisapprovedShopsEmailLink", "campaignWeekDisapprovedShopsEmailLink"},
        Row{"metaCampaignWeekPublished", "campaignWeekPublished"},
        Row{"metaCampaignWeekPublishedManagersEmailLink", "campaignWeekPublishedManagersEmailLink"},
        Row{"metaCampaignWeekPublishedShopsEmailLink", "campaignWeekPublishedShopsEmailLink"},
        Row{"metaCampaignWeekUnpublishedManagersEmailLink",
            "campaignWeekUnpublishedManagersEmailLink"},
        Row{"metaCampaignWeekUnpublishedShopsEmailLink", "campaignWeekUnpublishedShopsEmailLink"},
        Row{"metaDnaFiliaalClosedDate", "dna_filiaal_closed_date"},
        Row{"metaDnaFiliaalOpenDate", "dna_filiaal_open_date"},
        Row{"metaDnaFiliaalnaam", "filiaalnaam"},
        Row{"metaDnaNawAdres", "dna_n_a_w_adres"},
        Row{"metaDnaNawEmail", "dna_n_a_w_email"},
        Row{"metaDnaNawFiliaalnaam", "filiaalnaam"},
        Row{"metaDnaNawHuisnummer", "dna_n_a_w_huisnummer"},
        Row{"metaDnaNawLand", "dna_n_a_w_land"},
        Row{"metaDnaNawPlaats", "dna_n_a_w_plaats"},
        Row{"metaDnaNawPostcode", "dna_n_a_w_postcode"},
        Row{"metaDnaNawTelefoonnummer", "dna_n_a_w_telefoonnummer"},
        Row{"metaDnaRegio", {}},
        Row{"metaDnaShopType", {}},
        Row{"metaUserDnaLink", "userShopDnaLink"},
    };
    // Here the name on the wire is not itself a configuration key, and there are two keys and a
    // default. A row cannot express that, so the parameter is put together by hand.
    if (n == "metaMediaCategory") {
        EndpointParameter p = T(n);
        p.source = EndpointValueSource::Configuration;
        // The order of the keys is kept in the parameter, with Field2 ahead of Field1. Swapping
        // them changes the order in which the resolver is given them.
        p.configurationKeys = {"metaCampaignDistributionFilterField2",
                               "metaCampaignDistributionFilterField1"};
        // This is the one parameter in the table with a default of its own; the others asked of
        // the configuration leave it unset.
        p.configurationDefault = "sortKey";
        return p;
    }
    const auto row =
        std::find_if(rows.begin(), rows.end(), [n](const Row &r) { return r.name == n; });
    // No error is raised for an unknown name. A name misspelt in a metas() list would thus become
    // a T parameter, and the method would ask its caller for one argument more.
    if (row == rows.end())
        return T(n); // not a metadata field-name parameter: left to the caller
    // A row with a text is settled here, without asking the caller or the configuration:
    // metaCampaignItemKind goes out as "campaignItemKind".
    if (!row->fixedText.empty())
        return FT(n, row->fixedText);
    // The kind also picks how the configuration is read when the call is built: TextList yields a
    // list of texts, Text a single one.
    EndpointParameter p = row->list ? TL(n) : T(n);
    p.source = EndpointValueSource::Configuration;
    // The wire name doubles as the key: metaDnaRegio is looked up under "metaDnaRegio". Renaming
    // the parameter therefore changes the configuration key as well.
    p.configurationKeys = {n};
    return p;
}

// Describes a method that answers once. The kind stored here is compared when a call is made, so
// using streamEndpoint on it throws. Left without params, the method takes no arguments:
// U("restart", "void") is called with an empty list, and passing even one value is refused.
EndpointMethod U(std::string_view name, std::string_view result, Params params = {})
{
    return {name, EndpointCallKind::Unary, std::move(params), result};
}
// The item string names one element, not the whole answer: getDashboardManagerInfos says
// CorvaneCampaignManagerInfoResult although many may arrive. Arriving items are compared with it
// by class name, so it has to be spelt as the protocol spells the class. A trailing "?" lets an
// empty item through as well, as in getDashboardManagerDetails.
EndpointMethod S(std::string_view name, std::string_view item, Params params = {})
{
    return {name, EndpointCallKind::Streaming, std::move(params), item};
}
// Pushed records of any wire class; rank is the stream's place in the order of subscription.
EndpointMethod notifications(std::uint8_t rank)
{
    // "Any" is a special item name: a stream declared with it gets no class check, so records of
    // different classes can share it.
    EndpointMethod m = S(kNotificationsMethod, "Any");
    // Ranks 1 to 18 are in use, one group each. A new stream needs a rank of its own, since the
    // sort in notifyingEndpointGroups does not keep entries of equal rank in a defined order.
    m.notificationRank = rank;
    return m;
}

// The persister family's validate: the record, checkDuplicates (never set) and the locale.
EndpointMethod validate(std::string_view key, std::string_view type)
{
    // Two arguments are left for the caller, the record and the locale. validate("user",
    // "CorvaneUser") sends the keys user, checkDuplicates and locale, the second with null. The
    // key of the record differs from group to group, which is why it is passed in.
    return U("validate", "CorvaneValidationResult",
             {REC(key, type), FNULL(B("checkDuplicates")), T("locale")});
}

// The parameters come out in the order of the names. However long the list, it adds nothing to
// what the caller must pass, provided each name has a row in meta() or is metaMediaCategory.
Params metas(std::initializer_list<std::string_view> names)
{
    Params out;
    out.reserve(names.size());
    for (const auto n : names)
        out.push_back(meta(n));
    return out;
}

// The first list is taken by value and grown, while the second is copied from and left as it was,
// so that productionMetas can serve two methods. Order is kept, so parameters in b follow those in
// a: in checkUserOrderFolder, genericTalkbackAddress comes after the metadata names and is the
// fifth and last argument, although sixteen parameters are sent.
Params concat(Params a, const Params &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The eight week mails share two shapes; only the link parameter differs.
EndpointMethod weekMailToShops(std::string_view method, std::string_view link)
{
    // The caller passes four arguments and metas() adds nineteen, which makes twenty-three
    // parameters. Of the nineteen, six are asked of the configuration, the sender address among
    // them, and thirteen are fixed. link must be a name that meta() knows, such as
    // metaCampaignWeekApprovedShopsEmailLink; otherwise it would turn into a fifth argument.
    return U(method, "void",
             concat({I("customerId"), I("dnaFolderId"), I("weekFolderId"), T("locale")},
                    metas({"metaBrevoEmailSenderAddress", "metaBrevoEmailSenderName",
                           "metaCampaignItemDescription", "metaCampaignItemFileLink",
                           "metaCampaignItemKind", "metaCampaignItemOrderAmount",
                           "metaCampaignItemOrder", "metaCampaignItemShopType",
                           "metaCampaignProductionSize", "metaCampaignWeekAbroadToggle", link,
                           "metaDnaFiliaalClosedDate", "metaDnaFiliaalOpenDate",
                           "metaDnaFiliaalnaam", "metaDnaNawEmail", "metaDnaNawFiliaalnaam",
                           "metaDnaShopType", "metaMediaCategory", "metaUserDnaLink"})));
}
EndpointMethod weekMailToManagers(std::string_view method, std::string_view link)
{
    // There is no locale here, unlike in the mail to shops. The three ids are the caller's
    // arguments and three metadata names follow, six parameters in all. Passing a locale as a
    // fourth argument, as for the shops, is refused by the argument count.
    return U(method, "void",
             concat({I("customerId"), I("dnaFolderId"), I("weekFolderId")},
                    metas({"metaBrevoEmailSenderAddress", "metaBrevoEmailSenderName", link})));
}

// Makes the methods of the corvaneCampaign group. Methods with similar parameters need not take
// them in the same order: createUserOrderFolder takes customerId, weekFolderId and then name,
// whereas mailCampaignUserOrderApproved takes customerId, name and then weekFolderId. Swapping a
// text with an id is caught by the kind test, but two swapped ids are both Int and pass it, so the
// order written here is the one callers must follow.
std::vector<EndpointMethod> campaignMethods()
{
    // Twenty-six names used by both createCampaignManagerProductionReport and
    // createProductionPackage, so a name added here reaches both. The package puts eight
    // parameters before them and four further names after them, 8 + 26 + 4 = 38 in all. Its caller
    // gives six of these, as withTruvello and withTruvelloChecksums are fixed.
    const Params productionMetas = metas({"metaCampaignItemFileLink",
                                          "metaCampaignItemMediaSides",
                                          "metaCampaignItemOrderAmountFixedInput",
                                          "metaCampaignItemOrderAmount",
                                          "metaCampaignItemOrderAmountOriginalViewer",
                                          "metaCampaignItemOrder",
                                          "metaCampaignItemProductionType",
                                          "metaCampaignItemShopType",
                                          "metaCampaignOrderClosed",
                                          "metaCampaignWeekAbroadToggle",
                                          "metaCampaignWeekApproved",
                                          "metaCampaignWeekPublished",
                                          "metaDnaFiliaalClosedDate",
                                          "metaDnaFiliaalOpenDate",
                                          "metaDnaFiliaalnaam",
                                          "metaDnaNawAdres",
                                          "metaDnaNawEmail",
                                          "metaDnaNawHuisnummer",
                                          "metaDnaNawLand",
                                          "metaDnaNawPlaats",
                                          "metaDnaNawPostcode",
                                          "metaDnaNawTelefoonnummer",
                                          "metaDnaRegio",
                                          "metaDnaShopType",
                                          "metaMediaCategory",
                                          "metaUserDnaLink"});
    // Fixed flags are stated per method because they differ: withThumbnailsAndPreviews is false
    // for the methods that check or create order folders and true for syncItemsToUserOrderFolder.
    // createProductionPackage and getProductionArchiveId carry the same two truvello flags with
    // equal values, so a change to one entry does not reach the other. In getMediaDistribution,
    // metaFieldName is built with T and not with meta(): despite its prefix it is the caller's
    // fourth argument, after customerId, folderId and forManager.
    return {
        // Order folders and stores.
        U("checkUserOrderFolder", "int",
          concat({I("customerId"), I("weekFolderId"), T("name"), T("locale"),
                  FB("withThumbnailsAndPreviews", false)},
                 concat(metas({"metaCampaignItemFileLink", "metaCampaignItemOrderAmountFixedInput",
                               "metaCampaignItemOrderAmount",
                               "metaCampaignItemOrderAmountOriginalViewer",
                               "metaCampaignItemProductionType", "metaCampaignItemShopType",
                               "metaDnaShopType", "metaUserDnaLink", "metaDnaFiliaalOpenDate",
                               "metaDnaFiliaalClosedDate"}),
                        {T("genericTalkbackAddress")}))),
        U("createUserOrderFolder", "int",
          concat({I("customerId"), I("weekFolderId"), T("name"), T("locale"),
                  FB("withThumbnailsAndPreviews", false)},
                 concat(metas({"metaCampaignItemFileLink", "metaCampaignItemKind",
                               "metaCampaignItemOrder", "metaCampaignItemOrderAmount",
                               "metaCampaignItemOrderAmountFixedInput",
                               "metaCampaignItemOrderAmountOriginalViewer",
                               "metaCampaignItemProductionType", "metaCampaignItemShopType",
                               "metaCampaignOrderClosed", "metaDnaFiliaalClosedDate",
                               "metaDnaFiliaalOpenDate", "metaDnaShopType", "metaUserDnaLink"}),
                        {T("genericTalkbackAddress")}))),
        U("createAllUserOrderFolders", "void",
          concat({I("customerId"), I("dnaFolderId"), I("weekFolderId"), T("locale"),
                  T("talkbackAddress"), FB("withThumbnailsAndPreviews", false)},
                 metas({"metaBrevoEmailSenderAddress",
                        "metaBrevoEmailSenderName",
                        "metaCampaignItemDescription",
                        "metaCampaignItemFileLink",
                        "metaCampaignItemKind",
                        "metaCampaignItemOrder",
                        "metaCampaignItemOrderAmount",
                        "metaCampaignItemOrderAmountFixedInput",
                        "metaCampaignItemOrderAmountOriginalViewer",
                        "metaCampaignItemProductionType",
                        "metaCampaignItemShopType",
                        "metaCampaignOrderClosed",
                        "metaCampaignProductionSize",
                        "metaCampaignWeekAbroadToggle",
                        "metaCampaignWeekPublishedManagersEmailLink",
                        "metaCampaignWeekPublishedShopsEmailLink",
                        "metaDnaFiliaalClosedDate",
                        "metaDnaFiliaalOpenDate",
                        "metaDnaNawEmail",
                        "metaDnaNawFiliaalnaam",
                        "metaDnaShopType",
                        "metaMediaCategory",
                        "metaUserDnaLink"}))),
        U("isDnaRecordValidForCampaignWeek", "bool",
          concat({I("customerId"), I("weekFolderId"), I("dnaRecordId")},
                 metas({"metaDnaFiliaalOpenDate", "metaDnaFiliaalClosedDate"}))),
        U("syncItemsToUserOrderFolder", "String",
          concat({I("customerId"), I("weekFolderId"), IL("sourceFileIds"), I("targetDnaFileId"),
                  T("locale"), FB("withThumbnailsAndPreviews", true)},
                 concat(metas({"metaCampaignItemOrderAmount", "metaCampaignItemOrder",
                               "metaDnaFiliaalnaam"}),
                        {T("genericTalkbackAddress")}))),
        U("syncProductionTypeFromWeekFilesToUserOrderFiles", "String",
          {I("customerId"), I("weekFolderId"), meta("metaCampaignItemProductionType"), B("dryRun"),
           T("locale"), T("genericTalkbackAddress")}),

        // Mails and the deadline reminder.
        weekMailToShops("mailCampaignWeekPublishedToAllDnaShops",
                        "metaCampaignWeekPublishedShopsEmailLink"),
        weekMailToManagers("mailCampaignWeekPublishedToAllManagers",
                           "metaCampaignWeekPublishedManagersEmailLink"),
        U("mailCampaignUserOrderApproved", "void",
          concat({I("customerId"), T("name"), I("weekFolderId")},
                 metas({"metaBrevoEmailSenderAddress", "metaBrevoEmailSenderName",
                        "metaCampaignUserOrderApprovedEmailLink", "metaDnaNawEmail",
                        "metaDnaNawFiliaalnaam", "metaDnaFiliaalOpenDate",
                        "metaDnaFiliaalClosedDate"}))),
        U("mailCampaignUserOrderDisapproved", "void",
          concat({I("customerId"), T("name"), I("weekFolderId")},
                 metas({"metaBrevoEmailSenderAddress", "metaBrevoEmailSenderName",
                        "metaCampaignUserOrderDisapprovedEmailLink", "metaDnaNawEmail",
                        "metaDnaNawFiliaalnaam", "metaDnaFiliaalOpenDate",
                        "metaDnaFiliaalClosedDate"}))),
        U("updateWeekDeadlineEmailFutureCall", "bool",
          concat({I("customerId"), I("dnaFolderId"), I("weekFolderId"), T("locale")},
                 metas({"metaBrevoEmailSenderAddress",
                        "metaBrevoEmailSenderName",
                        "metaCampaignItemDescription",
                        "metaCampaignItemFileLink",
                        "metaCampaignItemKind",
                        "metaCampaignItemOrderAmount",
                        "metaCampaignItemOrder",
                        "metaCampaignItemShopType",
                        "metaCampaignOrderClosed",
                        "metaCampaignProductionSize",
                        "metaCampaignWeekAbroadToggle",
                        "metaCampaignWeekApproved",
                        "metaCampaignWeekDeadlineMailDateTime",
                        "metaCampaignWeekDeadlineManagersEmailLink",
                        "metaCampaignWeekDeadlineShopsEmailLink",
                        "metaCampaignWeekPublished",
                        "metaDnaFiliaalClosedDate",
                        "metaDnaFiliaalOpenDate",
                        "metaDnaFiliaalnaam",
                        "metaDnaNawEmail",
                        "metaDnaNawFiliaalnaam",
                        "metaDnaShopType",
                        "metaMediaCategory",
                        "metaUserDnaLink"}))),
        U("removeWeekDeadlineEmailFutureCall", "void", {I("customerId"), I("weekFolderId")}),
        U("getMailVariables", "List<String>",
          {I("customerId"), FI("mailTemplateId", 0), I("yearFolderId"), I("weekFolderId"),
           I("dnaId")}),
        U("mailCampaignAdHoc", "void",
          concat({I("customerId"), I("mailTemplateId"), I("yearFolderId"), I("weekFolderId"),
                  RECS("emails", "CorvaneEmailInfo")},
                 metas({"metaBrevoEmailSenderAddress", "metaBrevoEmailSenderName"}))),
        weekMailToShops("mailCampaignWeekUnpublishedToAllDnaShops",
                        "metaCampaignWeekUnpublishedShopsEmailLink"),
        weekMailToManagers("mailCampaignWeekUnpublishedToAllManagers",
                           "metaCampaignWeekUnpublishedManagersEmailLink"),
        weekMailToShops("mailCampaignWeekApprovedToAllDnaShops",
                        "metaCampaignWeekApprovedShopsEmailLink"),
        weekMailToManagers("mailCampaignWeekApprovedToAllManagers",
                           "metaCampaignWeekApprovedManagersEmailLink"),
        weekMailToShops("mailCampaignWeekDisapprovedToAllDnaShops",
                        "metaCampaignWeekDisapprovedShopsEmailLink"),
        weekMailToManagers("mailCampaignWeekDisapprovedToAllManagers",
                           "metaCampaignWeekDisapprovedManagersEmailLink"),

        // Production and export.
        U("createCampaignManagerProductionReport", "void",
          concat({I("customerId"), I("dataFolderId"), I("dnaFolderId"), I("weekFolderId"),
                  T("locale"), T("talkbackAddress")},
                 productionMetas)),
        U("createProductionPackage", "void",
          concat(concat({I("customerId"), I("dataFolderId"), I("dnaFolderId"), I("weekFolderId"),
                         FB("withTruvello", true), FB("withTruvelloChecksums", false), T("locale"),
                         T("talkbackAddress")},
                        productionMetas),
                 metas({"metaCampaignItemDescription", "metaCampaignItemKind",
                        "metaCampaignProductionSize",
                        "metaCampaignStackVerdelingenExtraMediaMetadataFields"}))),
        U("getSheetsZipId", "int?",
          {I("customerId"), I("dataFolderId"), I("dnaFolderId"), I("weekFolderId")}),
        U("getProductionArchiveId", "int?",
          {I("customerId"), I("dataFolderId"), I("dnaFolderId"), I("weekFolderId"),
           FB("withTruvello", true), FB("withTruvelloChecksums", false)}),
        U("createUserOrderPackingSlip", "ByteData?",
          concat({I("customerId"), I("weekFolderId"), I("dnaFolderId"), I("dnaId"), T("locale")},
                 metas({"metaCampaignItemDescription",
                        "metaCampaignItemFileLink",
                        "metaCampaignItemKind",
                        "metaCampaignItemOrderAmount",
                        "metaCampaignItemOrder",
                        "metaCampaignItemShopType",
                        "metaCampaignOrderClosed",
                        "metaCampaignProductionSize",
                        "metaCampaignWeekAbroadToggle",
                        "metaCampaignWeekApproved",
                        "metaCampaignWeekPublished",
                        "metaDnaFiliaalClosedDate",
                        "metaDnaFiliaalOpenDate",
                        "metaDnaFiliaalnaam",
                        "metaDnaNawAdres",
                        "metaDnaNawHuisnummer",
                        "metaDnaNawPlaats",
                        "metaDnaNawPostcode",
                        "metaDnaNawTelefoonnummer",
                        "metaDnaRegio",
                        "metaDnaShopType",
                        "metaMediaCategory",
                        "metaUserDnaLink"}))),
        U("exportCampaignToShop", "int",
          {I("customerId"), I("yearFolderId"), I("weekFolderId"), I("shopFolderId"),
           meta("metaCampaignItemFileLink")}),

        // Figures and dashboard overviews.
        U("getMediaDistribution", "JsonBlob",
          {I("customerId"), I("folderId"), B("forManager"), meta("metaCampaignItemOrder"),
           T("metaFieldName"), T("locale")}),
        S("getDashboardManagerInfos", "CorvaneCampaignManagerInfoResult",
          concat({I("customerId"), I("dnaFolderId"), FT("folderCampaignRoot", "Campagnes"),
                  T("locale")},
                 metas({"metaMediaCategory", "metaCampaignWeekPublished",
                        "metaCampaignWeekApproved", "metaCampaignOrderClosed",
                        "metaCampaignItemOrder", "metaCampaignItemOrderAmount",
                        "metaDnaFiliaalOpenDate", "metaDnaFiliaalClosedDate"}))),
        S("getDashboardManagerDetails", "CorvaneCampaignManagerInfoResult?",
          concat({I("customerId"), I("dnaFolderId"), I("yearFolderId"), I("weekFolderId"),
                  FT("folderCampaignRoot", "Campagnes"), T("locale")},
                 metas({"metaCampaignItemOrderAmount", "metaCampaignItemOrder",
                        "metaCampaignItemShopType", "metaCampaignOrderClosed",
                        "metaCampaignWeekApproved", "metaCampaignWeekPublished",
                        "metaDnaFiliaalClosedDate", "metaDnaFiliaalOpenDate", "metaDnaShopType",
                        "metaMediaCategory"}))),
        S("getDashboardUploaderInfos", "CorvaneCampaignUploaderInfoResult",
          concat({I("customerId"), I("dnaFolderId"), FT("folderCampaignRoot", "Campagnes")},
                 metas({"metaCampaignWeekPublished", "metaCampaignWeekApproved",
                        "metaCampaignOrderClosed", "metaCampaignItemOrder",
                        "metaCampaignItemOrderAmount", "metaDnaFiliaalOpenDate",
                        "metaDnaFiliaalClosedDate"}))),
        S("getDashboardUserOrderInfos", "CorvaneCampaignUserOrderInfoResult",
          concat({I("customerId"), I("userId"), FT("folderCampaignRoot", "Campagnes"), T("locale")},
                 metas({"metaCampaignItemOrderAmount", "metaCampaignItemOrder",
                        "metaCampaignOrderClosed", "metaCampaignWeekApproved",
                        "metaCampaignWeekPublished", "metaDnaFiliaalClosedDate",
                        "metaDnaFiliaalOpenDate", "metaDnaFiliaalnaam", "metaMediaCategory",
                        "metaUserDnaLink"}))),
        S("getDashboardManagerEmailLijstDNA", "CorvaneCampaignEmailLijstDnaItem",
          concat({I("customerId"), I("dnaFolderId"), I("weekFolderId"),
                  FT("folderCampaignRoot", "Campagnes")},
                 metas({"metaCampaignOrderClosed", "metaCampaignWeekAbroadToggle",
                        "metaDnaFiliaalClosedDate", "metaDnaFiliaalOpenDate", "metaDnaFiliaalnaam",
                        "metaDnaNawEmail", "metaDnaShopType"}))),
        notifications(5),
    };
}

// The spreadsheet-style exports of the file and user persisters.
EndpointMethod exportMethod(std::string_view idsKey)
{
    // The caller gives all six arguments, as none is fixed. Files and users differ just in the key
    // of the id list, fileIds or userIds. The three list arguments may be empty but not null.
    return U("export", "CorvaneStorageDescriptionResult?",
             {I("customerId"), IL(idsKey), T("fileExtension"), BLOBS("headers"),
              TL("withSelectedFields"), T("locale")});
}

// Makes the list that endpointGroups() keeps. An entry holds the group's wire name, a second name
// that begins with Endpoint, and the methods. Wire names have to be unique, because endpointGroup
// returns the first match. Method names need to be unique within their group alone: findById
// appears in many groups, and its arguments may differ, as corvaneCustomerPersister asks for id
// where corvaneFilePersister asks for customerId and id.
std::vector<EndpointGroup> buildGroups()
{
    // These constants are views of literals, so the entries may hold on to them after this
    // function returns. A nullable result is written out in full in the entries, since the "?" is
    // part of the text and "CorvaneFile?" is a different name from this one.
    constexpr std::string_view file = "CorvaneFile";
    constexpr std::string_view folder = "CorvaneFolder";
    // In REC("user", user) the literal is the key in the parameter map and this constant the class
    // of the record.
    constexpr std::string_view user = "CorvaneUser";
    // Groups with an empty method list, such as corvaneNominatim, can be found, but asking them
    // for a method gives null. One name can be treated in different ways: parentId is required in
    // corvaneFilePersister.findByParentId, may be null in corvaneFolderPersister.findByParentId,
    // and is sent as null in corvaneCardPersister.findByParentId, which so takes customerId alone.
    // Turning a fixed parameter into a caller's, or back, changes the number of arguments, so the
    // callers must change with it. Ranks do not follow the order of entries:
    // corvaneSimpleOrderProcessor has 16 and stands before corvaneSpreadsheetProcessor with 15.
    return {
        {"corvaneAddressCustomerPersister", "EndpointCorvaneAddressCustomerPersister", {}},
        {"corvaneAddressPersister", "EndpointCorvaneAddressPersister", {}},
        {"corvaneAddressPlacePersister", "EndpointCorvaneAddressPlacePersister", {}},
        {"corvaneAdmin",
         "EndpointCorvaneAdmin",
         {
             U("restart", "void"),
             U("getMaintenanceMode", "bool"),
             U("setMaintenanceMode", "void", {B("maintenance")}),
             // Each activation talks back to an address of its own, so that two operators'
             // runs never mix.
             U("activateScriptExecutables", "void", {T("locale"), T("talkbackAddress")}),
             U("activateServerExecutables", "void", {T("locale"), T("talkbackAddress")}),
             notifications(4),
         }},
        {"corvaneApplication", "EndpointCorvaneApplication", {U("runMode", "String")}},
        {"corvaneBatchProcessor",
         "EndpointCorvaneBatchProcessor",
         {U("workflowNames", "List<String>")}},
        {"corvaneCampaign", "EndpointCorvaneCampaign", campaignMethods()},
        {"corvaneCardPersister",
         "EndpointCorvaneCardPersister",
         {
             U("findById", "CorvaneCard?", {I("customerId"), I("id")}),
             S("findByParentId", "CorvaneCard", {I("customerId"), FNULL(I("parentId"))}),
             U("update", "bool", {REC("card", "CorvaneCard")}),
         }},
        {"corvaneChat",
         "EndpointCorvaneChat",
         {
             U("enter", "List<CorvaneChatMessage>", {I("customerId"), I("userId")}),
             U("leave", "int", {I("customerId"), I("userId")}),
             U("say", "bool", {I("customerId"), I("userId"), DT("timestamp"), T("message")}),
             U("whoIsHere", "bool", {I("customerId"), I("userId")}),
             U("getUsers", "CorvaneChatUsers?", {I("customerId")}),
             U("getUserCount", "int", {I("customerId")}),
             notifications(6),
         }},
        {"corvaneCrashReport", "EndpointCorvaneCrashReport", {}},
        {"corvaneCustomerPersister",
         "EndpointCorvaneCustomerPersister",
         {
             S("find", "CorvaneCustomer"),
             U("findById", "CorvaneCustomer?", {I("id")}),
             U("findByNameIgnoreCase", "CorvaneCustomer?", {T("name")}),
             U("insert", "int", {REC("customer", "CorvaneCustomer")}),
             U("update", "bool", {REC("customer", "CorvaneCustomer")}),
             validate("customer", "CorvaneCustomer"),
             U("createDevelopmentData", "void", {I("customerId")}),
         }},
        {"corvaneDnaUtilities",
         "EndpointCorvaneDnaUtilities",
         {
             U("getDnaLinkDescription", "String",
               {I("customerId"), I("dnaFileId"), meta("metaDnaFiliaalnaam")}),
             S("findUserIdsLinkedToDnaRecord", "int", {I("customerId"), I("dnaFileId")}),
             U("getHistoryChanges", "void",
               {I("customerId"), I("userId"), DT("startDate"), DT("endDate"), TL("fields"),
                IL("ids"), T("fileName"), T("fileExtension"), T("locale"), T("talkbackAddress")}),
             notifications(7),
         }},
        {"corvaneEntityLocks",
         "EndpointCorvaneEntityLocks",
         {
             U("lock", "bool", {I("customerId"), T("className"), I("recordId"), NI("userId")}),
             U("lockMultiple", "bool",
               {I("customerId"), T("className"), IL("recordIds"), NI("userId")}),
             U("unlock", "bool", {I("customerId"), T("className"), I("recordId"), NI("userId")}),
             U("unlockMultiple", "bool",
               {I("customerId"), T("className"), IL("recordIds"), NI("userId")}),
             U("unlockAll", "bool", {I("customerId"), I("userId")}),
             U("isLocked", "CorvaneEntityLocksIsLockedResult",
               {I("customerId"), T("className"), I("recordId")}),
             U("areLocked", "CorvaneEntityLocksAreLockedResult",
               {I("customerId"), T("className"), IL("recordIds")}),
             notifications(1),
         }},
        {"corvaneEntityNotifier", "EndpointCorvaneEntityNotifier", {notifications(2)}},
        {"corvaneFilePersister",
         "EndpointCorvaneFilePersister",
         {
             U("findById", "CorvaneFile?", {I("customerId"), I("id")}),
             S("findByIds", file, {I("customerId"), IL("ids")}),
             S("findByParentId", file, {I("customerId"), I("parentId")}),
             U("findIdsByParentId", "List<int>",
               {I("customerId"), I("parentId"), FB("withRecursion", false)}),
             U("findByName", "CorvaneFile?", {I("customerId"), I("parentId"), T("name")}),
             U("findByPathFragment", "int?", {I("customerId"), T("pathFragment")}),
             U("getFileStack", "CorvaneFileStackResult?", {I("customerId"), I("fileId")}),
             U("getPathFragment", "String", {I("customerId"), I("fileId")}),
             U("getPreviewCountById", "int", {I("customerId"), I("fileId"), ST("storageId")}),
             U("existsById", "bool",
               {I("customerId"), I("parentId"), I("id"), FB("withPhysicalFile", true)}),
             U("existsByName", "bool",
               {I("customerId"), I("parentId"), T("name"), B("withPhysicalFile")}),
             U("insert", "int", {REC("file", file), B("withThumbnailsAndPreviews")}),
             U("update", "bool", {REC("file", file), B("withThumbnailsAndPreviews")}),
             U("syncFieldsById", "void",
               {I("customerId"), I("id"), B("withThumbnailsAndPreviews")}),
             U("delete", "bool", {REC("file", file)}),
             U("deleteById", "CorvaneFile?", {I("customerId"), I("id")}),
             U("copy", "int?",
               {I("customerId"), I("fileId"), I("targetFolderId"), NT("targetName")}),
             validate("file", file),
             exportMethod("fileIds"),
             U("getDuplicateFileNamesFromFileGroup", "List<String>",
               {I("customerId"), I("userId"), I("folderId"), IL("folderIds"),
                FB("includeRoot", true), FT("fileGroup", "Shop")}),
             U("getDuplicateIdsByFileNameFromFileGroup", "List<int>",
               {I("customerId"), I("userId"), I("folderId"), IL("folderIds"),
                FB("includeRoot", true), FT("fileGroup", "Shop"), T("filename")}),
             notifications(8),
         }},
        {"corvaneFilenameComposer",
         "EndpointCorvaneFilenameComposer",
         {U("extractFilenameComposerDefinition", "String",
            {ST("storageId"), I("customerId"), I("fileId")})}},
        {"corvaneFolderPersister",
         "EndpointCorvaneFolderPersister",
         {
             U("findById", "CorvaneFolder?", {I("customerId"), I("id")}),
             S("findByParentId", folder, {I("customerId"), NI("parentId")}),
             U("findIdsByParentId", "List<int>",
               {I("customerId"), NI("parentId"), FB("withRecursion", false)}),
             U("findByName", "CorvaneFolder?", {I("customerId"), NI("parentId"), T("name")}),
             U("findByPathFragment", "int?", {I("customerId"), T("pathFragment")}),
             U("createByPathFragment", "int?", {I("customerId"), T("pathFragment")}),
             U("getFolderStack", "List<CorvaneFolder>", {I("customerId"), I("folderId")}),
             U("getPathFragment", "String", {I("customerId"), I("folderId")}),
             U("getFolderTree", "List<JsonBlob>",
               {I("customerId"), I("userId"), I("folderId"), FB("includeRoot", true)}),
             U("getFolderTreeIds", "List<int>",
               {I("customerId"), I("userId"), I("folderId"), FB("includeRoot", true)}),
             U("getFileCount", "int", {I("customerId"), NI("userId"), I("parentId")}),
             U("getFolderCount", "int", {I("customerId"), I("parentId")}),
             U("insert", "int", {REC("folder", folder)}),
             U("update", "bool", {REC("folder", folder)}),
             U("deleteById", "CorvaneFolder?", {I("customerId"), I("id")}),
             U("deleteRecursiveById", "CorvaneDeleteRecursiveResult",
               {I("customerId"), I("id"), B("reportOnly"), T("talkbackAddress"), T("locale")}),
             validate("folder", folder),
             notifications(9),
         }},
        {"corvaneFontInfo",
         "EndpointCorvaneFontInfo",
         {U("getInfo", "CorvaneFontInfoResult?",
            {FS("storageId", persistent), I("customerId"), I("parentId"), I("fileId")})}},
        {"corvaneFutureCalls",
         "EndpointCorvaneFutureCalls",
         {
             U("list", "List<FutureCallInfo>", {FI("limit", 100)}),
             U("report", "CorvaneFutureCallQueue"),
             notifications(10),
         }},
        {"corvaneHistoryPersister",
         "EndpointCorvaneHistoryPersister",
         {
             U("findById", "CorvaneHistory?", {I("customerId"), I("id")}),
             U("findIdsByParentId", "List<int>",
               {I("customerId"), I("parentId"), T("parentClass")}),
             U("getCountByParentId", "int", {I("customerId"), I("parentId"), T("parentClass")}),
             U("update", "bool", {REC("history", "CorvaneHistory")}),
         }},
        {"corvaneImportDefinitionPersister",
         "EndpointCorvaneImportDefinitionPersister",
         {
             S("find", "CorvaneImportDefinition", {I("customerId")}),
             U("findById", "CorvaneImportDefinition?", {I("customerId"), I("id")}),
             U("findByName", "CorvaneImportDefinition?", {I("customerId"), T("name")}),
             U("insert", "int", {REC("importDefinition", "CorvaneImportDefinition")}),
             U("update", "bool", {REC("importDefinition", "CorvaneImportDefinition")}),
             validate("importDefinition", "CorvaneImportDefinition"),
         }},
        {"corvaneImpositionGenerator",
         "EndpointCorvaneImpositionGenerator",
         {
             U("createSvg", "String",
               {FS("storageId", volatileStorage), I("customerId"), I("fileId"),
                T("templateDefinition"), B("showDebugInfo"), B("showDimensions"),
                B("showPageBoxes"), FB("showLayout", true), FB("withInlineStyles", true)}),
             U("extractTemplateDefinition", "String",
               {ST("storageId"), I("customerId"), I("fileId")}),
         }},
        {"corvaneJsonImporter",
         "EndpointCorvaneJsonImporter",
         {
             U("import", "void",
               {I("customerId"), I("targetId"),
                REC("storageDescription", "CorvaneStorageDescriptionResult"), T("locale"),
                T("talkbackAddress")}),
             notifications(11),
         }},
        {"corvaneMachineMetrics", "EndpointCorvaneMachineMetrics", {notifications(3)}},
        {"corvaneMailer", "EndpointCorvaneMailer", {notifications(12)}},
        {"corvaneMetadataDefinitionPersister",
         "EndpointCorvaneMetadataDefinitionPersister",
         {
             S("find", "CorvaneMetadataDefinition", {I("customerId")}),
             U("findById", "CorvaneMetadataDefinition?", {I("customerId"), I("id")}),
             U("insert", "int", {REC("metadataDefinition", "CorvaneMetadataDefinition")}),
             U("update", "bool", {REC("metadataDefinition", "CorvaneMetadataDefinition")}),
             validate("metadataDefinition", "CorvaneMetadataDefinition"),
         }},
        {"corvaneNominatim", "EndpointCorvaneNominatim", {}},
        {"corvaneOpenSearch", "EndpointCorvaneOpenSearch", {}},
        {"corvanePdfInfo",
         "EndpointCorvanePdfInfo",
         {
             U("getPageCount", "int", {I("customerId"), I("fileId")}),
             U("getMediabox", "CorvanePdfMediaboxResult",
               {I("customerId"), I("fileId"), FI("pageIndex", 0)}),
             U("getTrimbox", "CorvanePdfTrimboxResult",
               {I("customerId"), I("fileId"), FI("pageIndex", 0)}),
             U("getBlockDim", "List<CorvanePdfBlockDim>", {I("customerId"), I("fileId")}),
         }},
        {"corvanePdflibBlocks",
         "EndpointCorvanePdflibBlocks",
         {
             U("update", "void", {REC("file", file)}),
             U("toVolatilePDF", "bool",
               {I("customerId"), I("parentId"), REC("file", file), FB("withIsolate", false)}),
             U("toArchive", "ByteData", {I("customerId"), I("parentId"), I("fileId")}),
         }},
        {"corvanePreviewGenerator",
         "EndpointCorvanePreviewGenerator",
         {U("create", "void",
            {I("customerId"), I("parentId"), I("fileId"), FS("sourceStorageId", persistent),
             FS("targetStorageId", persistent), B("withOptimize"), FB("withIsolate", false)})}},
        {"corvanePublicApi",
         "EndpointCorvanePublicApi",
         {
             U("isEmpty", "bool"),
             U("getMaintenanceMode", "bool"),
             U("findFolderByName", "CorvaneFolder?",
               {I("customerId"), FI("parentId", 0), FT("name", "Fonts")}),
             U("findFilesByParentId", "List<CorvaneFile>", {I("customerId"), I("parentId")}),
             U("generatePassword", "String", {FI("length", 10)}),
         }},
        {"corvaneQueueMetrics", "EndpointCorvaneQueueMetrics", {notifications(13)}},
        {"corvaneRabbitMq",
         "EndpointCorvaneRabbitMq",
         {
             U("enabled", "bool"),
             U("getConsumerCount", "int", {T("queueName")}),
         }},
        {"corvanePenrovaDefinitionPersister",
         "EndpointCorvanePenrovaDefinitionPersister",
         {
             U("findById", "CorvanePenrovaDefinition?", {I("customerId"), I("belongsToId")}),
             U("insert", "int", {REC("penrovaDefinition", "CorvanePenrovaDefinition")}),
             U("update", "bool", {REC("penrovaDefinition", "CorvanePenrovaDefinition")}),
         }},
        {"corvanePenrova",
         "EndpointCorvanePenrova",
         {
             U("update", "void", {REC("file", file)}),
             U("toPDF", "bool",
               {I("customerId"), I("parentId"), I("fileId"), BLOB("pdflibTokens")}),
         }},
        {"corvaneServerTime", "EndpointCorvaneServerTime", {notifications(14)}},
        {"corvaneShopCartItemPersister",
         "EndpointCorvaneShopCartItemPersister",
         {
             U("findById", "CorvaneShopCartItem?", {I("customerId"), I("id")}),
             S("findByParentId", "CorvaneShopCartItem", {I("customerId"), I("parentId")}),
             U("exists", "CorvaneShopCartItem?",
               {I("customerId"), I("parentId"), I("belongsToId"), T("belongsToClass")}),
             U("insert", "int", {REC("shopCartItem", "CorvaneShopCartItem")}),
             U("update", "bool", {REC("shopCartItem", "CorvaneShopCartItem")}),
             U("delete", "bool", {REC("shopCartItem", "CorvaneShopCartItem")}),
         }},
        {"corvaneShopCartPersister",
         "EndpointCorvaneShopCartPersister",
         {
             U("findById", "CorvaneShopCart?", {I("customerId"), I("id")}),
             U("exists", "CorvaneShopCart?", {I("customerId"), I("userId")}),
             S("findByCustomerAndUserId", "CorvaneShopCart",
               {I("customerId"), I("userId"), FI("maxRecords", 500)}),
             U("findShopCartLogsById", "JsonBlob", {I("customerId"), I("shopCartId")}),
             U("insert", "int", {REC("shopCart", "CorvaneShopCart")}),
             U("update", "bool", {REC("shopCart", "CorvaneShopCart")}),
         }},
        {"corvaneSimpleOrderProcessor",
         "EndpointCorvaneSimpleOrderProcessor",
         {
             U("getImpositionTemplates", "Map<String,String>",
               {I("customerId"), FT("folderImposition", "Imposition")}),
             U("doProcess", "CorvaneSimpleOrderProcessorResult",
               {REC("parameters", "CorvaneSimpleOrderProcessorParameters")}),
             notifications(16),
         }},
        {"corvaneSpreadsheetProcessor",
         "EndpointCorvaneSpreadsheetProcessor",
         {
             U("getColumns", "List<String>",
               {I("customerId"), REC("uploadResult", "CorvaneStorageDescriptionResult"),
                FI("row", 0)}),
             U("getRowSamples", "List<List<String>>",
               {I("customerId"), REC("uploadResult", "CorvaneStorageDescriptionResult"),
                I("rows")}),
             U("import", "void",
               {I("customerId"), I("parentId"), B("dryRun"), I("importDefinitionId"),
                REC("uploadResult", "CorvaneStorageDescriptionResult"),
                B("withThumbnailsAndPreviews"), T("locale"), T("talkbackAddress")}),
             notifications(15),
         }},
        {"corvaneStockItemHistoryPersister",
         "EndpointCorvaneStockItemHistoryPersister",
         {U("find", "CorvaneStockItemHistoryFetchResult",
            {I("customerId"), I("fileId"), T("name")})}},
        {"corvaneStorage",
         "EndpointCorvaneStorage",
         {
             U("getUploadDescription", "CorvaneStorageDescriptionResult?",
               {ST("storageId"), I("customerId"), I("parentId"), T("name")}),
             U("verifyUpload", "bool", {FS("storageId", persistent), T("path")}),
             U("maximumUploadContentLength", "int", {ST("storageId")}),
             U("getDownloadDescription", "CorvaneStorageDescriptionResult?",
               {FS("storageId", persistent), I("customerId"), I("parentId"), T("name")}),
             U("getFileLink", "String?",
               {T("host"), FS("storageId", persistent), I("customerId"), I("fileId"),
                I("version")}),
             U("getThumbnailLink", "String?",
               {T("host"), FS("storageId", persistent), I("customerId"), I("fileId"),
                I("version")}),
             U("getPreviewLink", "String?",
               {T("host"), ST("storageId"), I("customerId"), I("fileId"), I("version"),
                I("index")}),
             U("getFontLink", "String?",
               {T("host"), FS("storageId", persistent), I("customerId"), I("fileId"),
                FI("version", 0)}),
             U("existsById", "bool", {ST("storageId"), I("customerId"), I("fileId")}),
             U("getStorageUsed", "int",
               {FS("storageId", persistent), I("customerId"), NI("folderId")}),
             U("rename", "bool", {FS("storageId", persistent), T("source"), T("target")}),
             U("delete", "bool", {FS("storageId", persistent), T("path")}),
         }},
        {"corvaneTempFile",
         "EndpointCorvaneTempFile",
         {
             U("createFromFileId", "CorvaneStorageDescriptionResult?",
               {I("customerId"), I("userId"), I("fileId")}),
             U("createFromFileIds", "CorvaneStorageDescriptionResult?",
               {I("customerId"), I("userId"), I("parentId"), IL("fileIds"), B("withTruvello"),
                B("withTruvelloChecksums"), T("locale"), T("talkbackAddress")}),
             U("createFromFolderId", "CorvaneStorageDescriptionResult?",
               {I("customerId"), I("userId"), I("folderId"), B("withRecursion"), B("withTruvello"),
                B("withTruvelloChecksums"), T("locale"), T("talkbackAddress")}),
             notifications(17),
         }},
        {"corvaneThumbnailGenerator",
         "EndpointCorvaneThumbnailGenerator",
         {U("create", "void",
            {I("customerId"), I("parentId"), I("fileId"), FS("sourceStorageId", persistent),
             FS("targetStorageId", persistent), FB("withOptimize", false),
             FB("withIsolate", false)})}},
        {"corvaneUserGroupPersister",
         "EndpointCorvaneUserGroupPersister",
         {
             S("find", "CorvaneUserGroup", {I("customerId")}),
             U("findById", "CorvaneUserGroup?", {I("customerId"), I("id")}),
             U("insert", "int", {REC("userGroup", "CorvaneUserGroup")}),
             U("update", "bool", {REC("userGroup", "CorvaneUserGroup")}),
             validate("userGroup", "CorvaneUserGroup"),
         }},
        {"corvaneUserPersister",
         "EndpointCorvaneUserPersister",
         {
             U("findById", "CorvaneUser?", {I("customerId"), I("id")}),
             S("findByCustomerId", user, {I("customerId")}),
             U("findByAuthId", "CorvaneUser?", {I("authId")}),
             U("findUserInfoByAuthId", "UserInfo?", {I("authId")}),
             U("countByCustomerId", "int", {I("customerId")}),
             U("insert", "int", {REC("user", user)}),
             U("update", "bool", {REC("user", user)}),
             U("delete", "bool", {REC("user", user)}),
             U("deleteById", "CorvaneUser?", {I("customerId"), I("id")}),
             validate("user", user),
             exportMethod("userIds"),
             U("blockedByFailedSignInRequests", "bool", {REC("user", user)}),
             U("unblockFailedSignInRequests", "bool", {REC("user", user)}),
             notifications(18),
         }},
        {"corvaneUserSettingPersister",
         "EndpointCorvaneUserSettingPersister",
         {
             U("findById", "CorvaneUserSetting?", {I("customerId"), I("id")}),
             U("findByUserId", "List<CorvaneUserSetting>", {I("customerId"), I("userId")}),
             U("findByName", "CorvaneUserSetting?", {I("customerId"), I("userId"), T("name")}),
             U("insert", "int", {REC("userSetting", "CorvaneUserSetting")}),
             U("update", "bool", {REC("userSetting", "CorvaneUserSetting")}),
             U("delete", "bool", {REC("userSetting", "CorvaneUserSetting")}),
             validate("userSetting", "CorvaneUserSetting"),
         }},
    };
}

// The authentication module's groups that the program calls, under their names after the
// module's prefix.
std::vector<EndpointGroup> buildAuthModuleGroups()
{
    // endpointGroup() and endpointMethod() do not search this list, so "email" and "status" are
    // unknown to them, and a caller has to take the method from authModuleEndpointGroups().
    // Arguments go by position here too: resetPassword takes the verification code before the
    // password, and as both are texts, the kind test cannot tell them apart. The status methods
    // take no arguments.
    return {
        {"email",
         "EndpointAuthEmail",
         {
             U("authenticate", "AuthenticationResponse", {T("email"), T("password")}),
             U("createAccountRequest", "bool", {T("userName"), T("email"), T("password")}),
             U("createAccount", "UserInfo?", {T("email"), T("verificationCode")}),
             U("initiatePasswordReset", "bool", {T("email")}),
             U("resetPassword", "bool", {T("verificationCode"), T("password")}),
         }},
        {"status",
         "EndpointAuthStatus",
         {
             U("getUserInfo", "UserInfo?"),
             U("signOutDevice", "void"),
             U("signOutAllDevices", "void"),
         }},
    };
}

} // namespace

// The pointers lead into this method's own parameter list, so they hold while the method lives and
// the list stays unchanged. Their order is the order of the arguments, and their number is what a
// call must pass: corvaneFilePersister.existsById has four parameters and yields three pointers,
// as withPhysicalFile is fixed.
std::vector<const EndpointParameter *> EndpointMethod::callerParameters() const
{
    std::vector<const EndpointParameter *> out;
    for (const auto &p : parameters) {
        if (p.isCallerSupplied())
            out.push_back(&p);
    }
    return out;
}

// Fixed and configuration parameters are found as well as the caller's. The name has to match in
// full, upper and lower case included; otherwise the result is null. The pointer leads into the
// method's list and must not be deleted.
const EndpointParameter *EndpointMethod::parameter(std::string_view wireName) const
{
    const auto it =
        std::find_if(parameters.begin(), parameters.end(),
                     [wireName](const EndpointParameter &p) { return p.name == wireName; });
    return it == parameters.end() ? nullptr : &*it;
}

// Names are compared exactly, case included, and a group without methods gives null at once. The
// first match wins, so a second method of the same name in a group would never be reached through
// this lookup.
const EndpointMethod *EndpointGroup::method(std::string_view methodName) const
{
    const auto it =
        std::find_if(methods.begin(), methods.end(),
                     [methodName](const EndpointMethod &m) { return m.name == methodName; });
    return it == methods.end() ? nullptr : &*it;
}

// The groups come in the order in which buildGroups lists them, not by notification rank, and
// those of the authentication module are not among them.
std::span<const EndpointGroup> endpointGroups()
{
    // Built during the first call; the language guarantees that this happens once, even when
    // several threads arrive together. The vector is const and never grows, so spans and pointers
    // into it hold until static objects are destroyed at the end of the program.
    static const std::vector<EndpointGroup> groups = buildGroups();
    return groups;
}

std::span<const EndpointGroup> authModuleEndpointGroups()
{
    // Independent of the main list: asking for one does not build the other.
    static const std::vector<EndpointGroup> groups = buildAuthModuleGroups();
    return groups;
}

// Null for a group that pushes nothing, such as corvaneStorage, and this is what
// notifyingEndpointGroups sorts the groups out by. Where there is a stream, the returned method
// also carries its rank.
const EndpointMethod *EndpointGroup::notificationsMethod() const
{
    return method(kNotificationsMethod);
}

// Yields eighteen groups with the present table, from corvaneEntityLocks with rank 1 to
// corvaneUserPersister with rank 18. The vector is made anew on each call and belongs to the
// caller, while the groups it points to stay in the static list.
std::vector<const EndpointGroup *> notifyingEndpointGroups()
{
    std::vector<const EndpointGroup *> out;
    for (const EndpointGroup &g : endpointGroups()) {
        // The sort relies on this filter, as its comparison reads the rank through the returned
        // pointer without testing for null.
        if (g.notificationsMethod())
            out.push_back(&g);
    }
    // The lowest rank comes first. corvaneSpreadsheetProcessor with 15 thus ends up ahead of
    // corvaneSimpleOrderProcessor with 16, although the table lists them the other way round.
    std::sort(out.begin(), out.end(), [](const EndpointGroup *a, const EndpointGroup *b) {
        return a->notificationsMethod()->notificationRank <
               b->notificationsMethod()->notificationRank;
    });
    return out;
}

// Expects a wire name such as "corvaneFilePersister"; the entry's second name,
// "EndpointCorvaneFilePersister", is not compared. An unknown name gives null, and so does the
// name of an authentication module group.
const EndpointGroup *endpointGroup(std::string_view wireName)
{
    const auto groups = endpointGroups();
    const auto it = std::find_if(groups.begin(), groups.end(), [wireName](const EndpointGroup &g) {
        return g.wireName == wireName;
    });
    // The span is local, but the element lies in the static vector, so its address stays good
    // after the return.
    return it == groups.end() ? nullptr : &*it;
}

// Null stands for an unknown group as well as for a group without that method, so the result does
// not tell the two apart; where that matters, ask endpointGroup first.
const EndpointMethod *endpointMethod(std::string_view groupWireName, std::string_view methodName)
{
    const EndpointGroup *group = endpointGroup(groupWireName);
    return group ? group->method(methodName) : nullptr;
}

} // namespace zt
