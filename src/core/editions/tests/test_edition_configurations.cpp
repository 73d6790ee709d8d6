/*
 * Checks what each edition's configuration and callback hooks change against the shared defaults.
 * The configuration tests write an edition's values as JSON, keep those that differ from a fresh
 * ZTCustomerConfiguration and compare that map whole, so an unexpected extra change fails just as
 * a missing one does. The import tests put several editions one after another into a single
 * app-wide object, which shows that importFrom replaces what the edition before had set. The last
 * test calls the trim-box rule directly on a table of paths.
 */
#include "core/editions/zt_edition_configurations.h"
#include "core/editions/zt_edition_profile.h"
#include "core/editions/zt_rq_visibility_provider.h"
#include "pkg_core/json_value.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// The keys whose value differs from the base, each with its value as compact JSON.
std::map<std::string, std::string> changedKeys(const ZTCustomerConfiguration &edition)
{
    // The base is built afresh on each call, so an import done by another test cannot shift what
    // counts as a change.
    const JsonMapPtr base = ZTCustomerConfiguration().toJson();
    const JsonMapPtr values = edition.toJson();
    // A sorted map makes the comparison independent of the order in which toJson lists its keys.
    std::map<std::string, std::string> changed;
    for (const auto &[key, value] : *values) {
        // Values are compared as written text, so the order and the repeats in a list count:
        // ["sortItem","sortItem"] is not equal to ["sortItem"].
        const QByteArray text = writeJson(value);
        if (text != writeJson(base->value(key)))
            changed[key.toStdString()] = text.toStdString();
    }
    return changed;
}

// The pieces join into one JSON text without spaces, the form writeJson gives. A blank or line
// break inside a piece, or two columns swapped, would break the match.
const char *const kListB = R"(["name","campaignItemDescription","campaignItemKind",)"
                           R"("campaignProductionSize","campaignItemOrderAmount",)"
                           R"("campaignItemOrder","campaignItemOrderAmountOriginalViewer",)"
                           R"("campaignItemOrderAmountFixed"])";

// The table of the editions' values, key by key: what fandel_co and rq share, then rq's own.
std::map<std::string, std::string> fixedDrawerValues()
{
    // The map holds JSON text, so a string value carries its own quotes while true stands bare. It
    // is returned by value, and each test adds its edition's keys to its own copy.
    return {
        {"campaignFoldersVisibleForUsers", "true"},
        {"campaignWeekSuffixes", R"(["Generiek","Regulier","ActieX"])"},
        {"campaignPrepareAllUserOrderFoldersAfterPublish", "true"},
        {"metaDnaRegio", R"("dna_n_a_w_land")"},
        {"metaDnaShopType", R"("dna_n_a_w_winkeltype")"},
        {"metaCampaignItemShopType", R"("campaignWinkeltypes")"},
        {"metaCampaignItemProductionType", R"("campaignProductionType")"},
        {"metaCampaignItemMediaSides", R"("campaignProductionEzDZ")"},
        {"metaCampaignDistributionFilterField1", R"("sortCampaign")"},
        {"metaCampaignDistributionFilterField2", R"("sortItem")"},
        {"metaCampaignViewOrderedItemsFilterField", R"("campaignSortItemsOrdered")"},
        {"metaBrevoEmailSenderName", R"("campaignEmailSenderName")"},
        {"importDefinitionCampaignProduction", R"("Production")"},
        {"metaCampaignStackVerdelingenExtraMediaMetadataFields", R"(["sortCampaign"])"},
        {"metaCampaignListColumns", kListB},
    };
}

TEST(EditionConfigurations, FandelCoKeepsEveryRepeat)
{
    std::map<std::string, std::string> expected = fixedDrawerValues();
    // List G: each filter field twice; list E: the three names, the empty toggle dropped.
    expected["metaCampaignItemMandatoryFields"] =
        R"(["sortCampaign","sortCampaign","sortItem","sortItem","campaignItemDescription",)"
        R"("campaignItemKind","campaignItemOrderAmountFixed","campaignItemOrderAmount",)"
        R"("campaignItemOrderAmountMaximum","campaignItemOrder","campaignWinkeltypes",)"
        R"("campaignProductionSize"])";
    // The maps must match key for key, so a key that the edition sets to the base's own value must
    // not be listed in expected.
    EXPECT_EQ(changedKeys(FandelCoConfiguration()), expected);
    // Rq does change this list, so fandel_co's agreement with the base is asserted separately, on
    // the typed list instead of the JSON text.
    EXPECT_EQ(FandelCoConfiguration().metaCampaignWeekFolderMandatoryFields(),
              ZTCustomerConfiguration().metaCampaignWeekFolderMandatoryFields());
    // In Qt a null and an empty QString compare equal, so either passes here.
    EXPECT_EQ(FandelCoConfiguration().metaBrevoEmailSenderAddress(), QString());
}

TEST(EditionConfigurations, RqAddsItsAbroadToggleAndDropsTheRepeats)
{
    std::map<std::string, std::string> expected = fixedDrawerValues();
    // The toggle's name has to turn up in two places: under its own key here, and as the last of
    // the week folder's mandatory fields below.
    expected["metaCampaignWeekAbroadToggle"] = R"("campaignWeekAbroadToggle")";
    expected["importDefinitionCampaignVariable"] = R"("Campagne met variabele data")";
    // List E with the toggle filled in: the three names and then the toggle as the fourth. The
    // import test below relies on that position when it asks for last().
    expected["metaCampaignWeekFolderMandatoryFields"] =
        R"(["campaignWeekPublished","campaignWeekApproved","campaignWeekDeadlineMailDateTime",)"
        R"("campaignWeekAbroadToggle"])";
    // Ten names where fandel_co has twelve: sortCampaign and sortItem stand here once each, and
    // the rest follow in the same order.
    expected["metaCampaignItemMandatoryFields"] =
        R"(["sortCampaign","sortItem","campaignItemDescription","campaignItemKind",)"
        R"("campaignItemOrderAmountFixed","campaignItemOrderAmount",)"
        R"("campaignItemOrderAmountMaximum","campaignItemOrder","campaignWinkeltypes",)"
        R"("campaignProductionSize"])";
    EXPECT_EQ(changedKeys(RqConfiguration()), expected);
}

TEST(EditionConfigurations, PorveltRunsByPeriod)
{
    // Written out in full instead of starting from fixedDrawerValues(), because porvelt leaves
    // some of those keys at the base, campaignWeekSuffixes and metaDnaRegio among them. A shared
    // start would demand changes that porvelt does not make.
    const std::map<std::string, std::string> expected{
        {"campaignFoldersVisibleForUsers", "true"},
        {"campaignModeProvider", R"("period")"},
        {"metaCampaignItemDisplayName", R"("displayName")"},
        {"metaCampaignItemProductionType", R"("campaignProductionType")"},
        {"metaCampaignItemMediaSides", R"("campaignProductionEzDZ")"},
        {"metaCampaignDistributionFilterField1", R"("campaignSortWeek")"},
        {"metaCampaignDistributionFilterField2", R"("campaignSortItem")"},
        {"metaCampaignViewOrderedItemsFilterField", R"("campaignSortItemsOrdered")"},
        {"metaBrevoEmailSenderName", R"("campaignEmailSenderName")"},
        {"importDefinitionCampaignVariable", R"("Templates VariableData")"},
        {"importDefinitionCampaignProduction", R"("Campagne Productie")"},
        // List C.
        {"metaCampaignListColumns",
         R"(["name","campaignItemDescription","campaignItemKind","campaignProductionSize",)"
         R"("campaignSortItem","campaignItemOrderAmount","campaignItemOrder",)"
         R"("campaignItemOrderAmountOriginalViewer","campaignItemOrderAmountFixed"])"},
        // List H: sixteen names, the media sides once.
        {"metaCampaignItemMandatoryFields",
         R"(["campaignSortWeek","campaignSortItem","campaignItemOrderAmountFixed",)"
         R"("campaignItemOrderAmount","campaignItemOrderAmountMaximum","campaignItemOrder",)"
         R"("campaignProductionEzDZ","campaignProductionType","campaignItemDescription",)"
         R"("campaignItemKind","campaignProductionSize","campaignProductionOutputType",)"
         R"("campaignProductionMaterial","campaignProductionFinishing",)"
         R"("campaignProductionPrinting","campaignProductionProducer"])"},
    };
    EXPECT_EQ(changedKeys(PorveltConfiguration()), expected);
    // List D as the base has it; the explicit false of prepare-all is the base's too.
    EXPECT_FALSE(PorveltConfiguration().campaignPrepareAllUserOrderFoldersAfterPublish());
}

// The base's EZDZ against the editions' EzDZ, both exact.
TEST(EditionConfigurations, TheMediaSidesAreExact)
{
    // The names differ in more than letter case, as the base's also has "Item" in it, so neither
    // can be had from the other by changing case.
    EXPECT_EQ(ZTCustomerConfiguration().metaCampaignItemMediaSides(),
              u"campaignItemProductionEZDZ"_s);
    EXPECT_EQ(RqConfiguration().metaCampaignItemMediaSides(), u"campaignProductionEzDZ"_s);
}

// Imported into the app-wide instance, an edition's lists outlive the edition object; a
// tovani or zelmo_tarrowin import after rq sets every key back to the base.
TEST(EditionConfigurations, AnImportReplacesWhatTheEditionBeforeSet)
{
    ZTCustomerConfiguration appWide;
    // Taken before the first import, this text of all the values is what the later imports have to
    // bring back.
    const QByteArray base = writeJson(JsonValue(appWide.toJson()));
    {
        // The unique_ptr owns the rq object, which is gone at the closing brace. The checks after
        // the block therefore read what importFrom left in appWide itself.
        const std::unique_ptr<ZTCustomerConfiguration> rq =
            EditionProfile::find(u"rq"_s).configuration();
        appWide.importFrom(*rq);
    }
    EXPECT_EQ(appWide.metaCampaignWeekFolderMandatoryFields().last(),
              u"campaignWeekAbroadToggle"_s);
    EXPECT_EQ(appWide.metaCampaignStackVerdelingenExtraMediaMetadataFields(),
              QStringList{u"sortCampaign"_s});
    // Wendrik is no edition's name, so find gives the default edition, and importing that one must
    // restore the base as well.
    for (const char *name : {"Tovani", "ZelmoTarrowin", "Wendrik"}) {
        // Rq goes in again on each round. Without it the second and third names would start from a
        // base already restored, and the comparison would prove nothing.
        appWide.importFrom(*EditionProfile::find(u"rq"_s).configuration());
        appWide.importFrom(*EditionProfile::find(QString::fromLatin1(name)).configuration());
        EXPECT_EQ(writeJson(JsonValue(appWide.toJson())), base) << name;
    }
}

// Each edition's hooks, from the defaults: rq replaces the visibility hook, tovani the trim-box
// hook, the others nothing, so an import after rq or tovani leaves none of theirs.
TEST(EditionHooks, EachEditionReplacesAtMostOneHook)
{
    ZTCustomerCallbackProviders appWide;
    const auto defaultVisibility = appWide.visibilityProvider;
    appWide.importFrom(*EditionProfile::find(u"rq"_s).hooks(nullptr));
    // The cast gives null for a provider of another class, so it tells which provider is installed
    // without calling it.
    EXPECT_TRUE(dynamic_cast<const RqVisibilityProvider *>(appWide.visibilityProvider.get()));
    // This path passes tovani's rule and fails with the default hook, so one call tells which of
    // the two is installed.
    EXPECT_FALSE(appWide.categorizeUploadByTrimbox(u"TOVANI/Orders/1/a.pdf"_s));
    appWide.importFrom(*EditionProfile::find(u"Tovani"_s).hooks(nullptr));
    EXPECT_FALSE(dynamic_cast<const RqVisibilityProvider *>(appWide.visibilityProvider.get()));
    EXPECT_TRUE(appWide.categorizeUploadByTrimbox(u"TOVANI/Orders/1/a.pdf"_s));
    for (const char *name : {"fandel_co", "Porvelt", "ZelmoTarrowin", "Wendrik"}) {
        // Tovani goes in first on each round, so that there is a trim-box hook to remove. The
        // visibility hook was already replaced above; its check shows that none of these four
        // names installs rq's provider.
        appWide.importFrom(*EditionProfile::find(u"Tovani"_s).hooks(nullptr));
        appWide.importFrom(*EditionProfile::find(QString::fromLatin1(name)).hooks(nullptr));
        EXPECT_FALSE(appWide.categorizeUploadByTrimbox(u"TOVANI/Orders/1/a.pdf"_s)) << name;
        EXPECT_FALSE(dynamic_cast<const RqVisibilityProvider *>(appWide.visibilityProvider.get()))
            << name;
    }
}

TEST(EditionHooks, TovanisTrimboxRule)
{
    // Read together, the rows give the rule: the first two folders exactly as written, then a
    // whole number above 0, then exactly one more part. If that part has an extension it must be
    // pdf, in small letters or capitals.
    const struct
    {
        const char16_t *path;
        bool files;
    } cases[] = {
        {u"TOVANI/Orders/12345/folder.pdf", true},
        {u"TOVANI/Orders/12345/FOLDER.PDF", true},
        {u"TOVANI/Orders/12345/folder.jpg", false},
        {u"TOVANI/Orders/0/folder.pdf", false},
        {u"TOVANI/Orders/twelve/folder.pdf", false},
        {u"tovani/orders/12345/folder.pdf", false},
        {u"TOVANI/orders/12345/folder.pdf", false},
        {u"TOVANI/Orders/12345", false},
        {u"TOVANI/Orders/12345/Drukwerk/folder.pdf", false},
        {u"TOVANI/Orders/12345/Drukwerk", true}, // no full stop: a folder name
        {u"TOVANI/Orders/12.5/Drukwerk", false}, // the last "." makes "5/Drukwerk" the extension
        {u"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TovaniCallbackProviders::onCategorizeUploadByTrimbox(QString::fromUtf16(c.path)),
                  c.files)
            << QString::fromUtf16(c.path).toStdString();
}

} // namespace
} // namespace zt
