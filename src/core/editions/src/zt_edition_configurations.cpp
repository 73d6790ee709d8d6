/*
 * Fills in the settings and callbacks that differ per customer edition. Each configuration
 * constructor assigns constant providers over its base part, so a reader calls a setting and gets
 * the value fixed at construction. Two editions go through one shared helper and differ in the
 * values and the flag they pass; the third assigns its own set. Lists of metadata names are
 * cleaned of empty names, and in some cases of repeats, before they are wrapped. The last part
 * installs a visibility provider and a rule that recognises order uploads by their path.
 */
#include "core/editions/zt_edition_configurations.h"

#include "core/editions/zt_rq_visibility_provider.h"
#include "pkg_core/string_extension.h"
#include "pkg_core/zt_tracer_mixin.h"

namespace zt {

using namespace Qt::StringLiterals;

namespace {

// Wraps a value in a callable that owns its own copy, so constructor locals and the values struct
// may go out of scope while the setting lives on. T is deduced from the argument, which is why
// list arguments spell out QStringList: a bare braced list cannot be deduced.
template <class T>
ZTCustomerConfiguration::Provider<T> constant(T value)
{
    return [value = std::move(value)] { return value; };
}

QStringList withoutEmptyNames(QStringList names)
{
    // Works on the by-value parameter, so the caller's list stays as it was. An optional name can
    // therefore sit in a braced list and vanish when it is empty.
    names.removeIf([](const QString &name) { return name.isEmpty(); });
    return names;
}

// The first occurrence of each name, in order.
QStringList distinctNames(const QStringList &names)
{
    QStringList out;
    for (const QString &name : names) {
        // A linear search keeps the order of the input, which a set would lose; the lists are a
        // dozen or so names, so the repeated scan costs little. Given a, a, b, a this yields a, b.
        if (!out.contains(name))
            out.append(name);
    }
    return out;
}

// What the fixed-drawer campaign editions (fandel_co and rq) share. The mandatory lists are
// built from these values here; rq adds its abroad toggle and removes the repeats.
struct FixedDrawerCampaignValues
{
    QString filter1 = u"sortCampaign"_s;
    QString filter2 = u"sortItem"_s;
    QString shopType = u"campaignWinkeltypes"_s;
    // Empty by default. The toggle setting then returns an empty string, while the week folder
    // list drops the name altogether.
    QString abroadToggle;
};

// The distinct flag affects just the two mandatory lists; the other settings come out the same
// either way. A value changed here reaches both editions that call this helper.
void setFixedDrawerCampaignValues(ZTCustomerConfiguration &c, const FixedDrawerCampaignValues &v,
                                  bool distinct)
{
    c.campaignFoldersVisibleForUsers = constant(true);
    c.campaignWeekSuffixes = constant(QStringList{u"Generiek"_s, u"Regulier"_s, u"ActieX"_s});
    c.campaignPrepareAllUserOrderFoldersAfterPublish = constant(true);
    c.metaDnaRegio = constant(u"dna_n_a_w_land"_s);
    c.metaDnaShopType = constant(u"dna_n_a_w_winkeltype"_s);
    c.metaCampaignWeekAbroadToggle = constant(v.abroadToggle);
    c.metaCampaignItemShopType = constant(v.shopType);
    c.metaCampaignItemProductionType = constant(u"campaignProductionType"_s);
    c.metaCampaignItemMediaSides = constant(u"campaignProductionEzDZ"_s);
    // The same value also forms list A and opens the mandatory item list, so a change to filter1
    // moves all three together.
    c.metaCampaignDistributionFilterField1 = constant(v.filter1);
    c.metaCampaignDistributionFilterField2 = constant(v.filter2);
    c.metaCampaignViewOrderedItemsFilterField = constant(u"campaignSortItemsOrdered"_s);
    c.metaBrevoEmailSenderName = constant(u"campaignEmailSenderName"_s);
    c.metaBrevoEmailSenderAddress = constant(QString());
    c.importDefinitionCampaignProduction = constant(u"Production"_s);
    // List A: nothing dropped.
    c.metaCampaignStackVerdelingenExtraMediaMetadataFields = constant(QStringList{v.filter1});
    // List B.
    c.metaCampaignListColumns = constant(withoutEmptyNames(
        {u"name"_s, u"campaignItemDescription"_s, u"campaignItemKind"_s,
         u"campaignProductionSize"_s, u"campaignItemOrderAmount"_s, u"campaignItemOrder"_s,
         u"campaignItemOrderAmountOriginalViewer"_s, u"campaignItemOrderAmountFixed"_s}));
    // List E.
    const QStringList weekFields =
        withoutEmptyNames({u"campaignWeekPublished"_s, u"campaignWeekApproved"_s,
                           u"campaignWeekDeadlineMailDateTime"_s, v.abroadToggle});
    // With the toggle set this holds four names, without it three. No name repeats in either case,
    // so distinct changes nothing unless the toggle equals one of the fixed names.
    c.metaCampaignWeekFolderMandatoryFields =
        constant(distinct ? distinctNames(weekFields) : weekFields);
    // List G: each filter field twice, as the editions list them.
    const QStringList itemFields =
        withoutEmptyNames({v.filter1, v.filter1, v.filter2, v.filter2, u"campaignItemDescription"_s,
                           u"campaignItemKind"_s, u"campaignItemOrderAmountFixed"_s,
                           u"campaignItemOrderAmount"_s, u"campaignItemOrderAmountMaximum"_s,
                           u"campaignItemOrder"_s, v.shopType, u"campaignProductionSize"_s});
    // The list has twelve entries with the filter fields doubled; with distinct set it shrinks to
    // ten, each filter field keeping its first place.
    c.metaCampaignItemMandatoryFields = constant(distinct ? distinctNames(itemFields) : itemFields);
}

} // namespace

FandelCoConfiguration::FandelCoConfiguration()
{
    // The empty braces take every default of the struct, so there is no abroad toggle, and the
    // doubled filter fields stay in the list.
    setFixedDrawerCampaignValues(*this, {}, false);
}

RqConfiguration::RqConfiguration()
{
    setFixedDrawerCampaignValues(*this, {.abroadToggle = u"campaignWeekAbroadToggle"_s}, true);
    importDefinitionCampaignVariable = constant(u"Campagne met variabele data"_s);
}

PorveltConfiguration::PorveltConfiguration()
{
    const QString filter1 = u"campaignSortWeek"_s;
    // List C writes this name as a literal of its own, so renaming the field means changing both
    // places.
    const QString filter2 = u"campaignSortItem"_s;
    // List H names this twice among its 17 entries. distinctNames keeps the first, in seventh
    // place, and leaves 16.
    const QString mediaSides = u"campaignProductionEzDZ"_s;
    const QString productionType = u"campaignProductionType"_s;
    campaignFoldersVisibleForUsers = constant(true);
    campaignModeProvider = constant(CampaignMode::period);
    campaignPrepareAllUserOrderFoldersAfterPublish = constant(false);
    metaCampaignItemDisplayName = constant(u"displayName"_s);
    metaCampaignItemProductionType = constant(productionType);
    metaCampaignItemMediaSides = constant(mediaSides);
    metaCampaignDistributionFilterField1 = constant(filter1);
    metaCampaignDistributionFilterField2 = constant(filter2);
    metaCampaignViewOrderedItemsFilterField = constant(u"campaignSortItemsOrdered"_s);
    metaBrevoEmailSenderName = constant(u"campaignEmailSenderName"_s);
    metaBrevoEmailSenderAddress = constant(QString());
    importDefinitionCampaignVariable = constant(u"Templates VariableData"_s);
    importDefinitionCampaignProduction = constant(u"Campagne Productie"_s);
    // List C.
    metaCampaignListColumns = constant(withoutEmptyNames(
        {u"name"_s, u"campaignItemDescription"_s, u"campaignItemKind"_s,
         u"campaignProductionSize"_s, u"campaignSortItem"_s, u"campaignItemOrderAmount"_s,
         u"campaignItemOrder"_s, u"campaignItemOrderAmountOriginalViewer"_s,
         u"campaignItemOrderAmountFixed"_s}));
    // List D.
    metaCampaignWeekFolderMandatoryFields = constant(
        distinctNames(withoutEmptyNames({u"campaignWeekPublished"_s, u"campaignWeekApproved"_s,
                                         u"campaignWeekDeadlineMailDateTime"_s})));
    // List H: the media sides twice, the repeat removed.
    metaCampaignItemMandatoryFields = constant(distinctNames(withoutEmptyNames(
        {filter1, filter2, u"campaignItemOrderAmountFixed"_s, u"campaignItemOrderAmount"_s,
         u"campaignItemOrderAmountMaximum"_s, u"campaignItemOrder"_s, mediaSides, productionType,
         u"campaignItemDescription"_s, u"campaignItemKind"_s, u"campaignProductionSize"_s,
         mediaSides, u"campaignProductionOutputType"_s, u"campaignProductionMaterial"_s,
         u"campaignProductionFinishing"_s, u"campaignProductionPrinting"_s,
         u"campaignProductionProducer"_s})));
}

RqCallbackProviders::RqCallbackProviders(const IMetadataDefinitionLookup *definitions)
{
    // The lookup pointer is passed on unchecked, and this constructor takes no ownership of it.
    visibilityProvider = std::make_shared<RqVisibilityProvider>(definitions);
}

TovaniCallbackProviders::TovaniCallbackProviders()
{
    categorizeUploadByTrimbox = &TovaniCallbackProviders::onCategorizeUploadByTrimbox;
}

// Accepts a path of exactly four parts whose third part is a positive number:
// TOVANI/Orders/42/sheet.pdf passes, TOVANI/Orders/0/sheet.pdf does not. A leading slash adds an
// empty first part and fails the test.
bool TovaniCallbackProviders::onCategorizeUploadByTrimbox(const QString &path)
{
    ZTTracerMixin::trace(logger(), path);
    // The search covers the whole path, not just the last part. A path without any dot skips the
    // extension test and goes on to the folder test; .PDF counts as pdf.
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot >= 0 && path.mid(dot + 1).compare(u"pdf", Qt::CaseInsensitive) != 0)
        return false;
    const QStringList parts = path.split(u'/');
    // The size test must come first, since it guards the indexing that follows. The folder names
    // are compared with case.
    return parts.size() == 4 && parts[0] == u"TOVANI" && parts[1] == u"Orders" &&
           StringExtension::toInt(parts[2]) > 0;
}

} // namespace zt
