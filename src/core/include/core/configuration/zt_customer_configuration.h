#pragma once

#include "core/enums/zt_enums.h"
#include "pkg_core/json_value.h"
#include "protocol/endpoints/meta_parameter_source.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zt {

// The settings in which the customer editions differ, one row each: the value type, the key
// and the default (written with Qt's string literals; expanded where those are in scope). The
// order is the order of toJson.
// clang-format off
#define ZT_CUSTOMER_CONFIGURATION_SETTINGS(X)                                                      \
    X(bool, campaignFoldersVisibleForUsers, false)                                                 \
    X(QStringList, campaignWeekSuffixes, {})                                                       \
    X(QStringList, metaCampaignStackVerdelingenExtraMediaMetadataFields, {})                       \
    X(CampaignMode, campaignModeProvider, CampaignMode::week)                                      \
    X(bool, campaignPrepareAllUserOrderFoldersAfterPublish, false)                                 \
    X(QString, folderCampaign, u"Campagnes"_s)                                                     \
    X(QString, folderBeeldbank, u"Beeldbank"_s)                                                    \
    X(QString, folderDna, u"DNA"_s)                                                                \
    X(QString, folderEmail, u"Email"_s)                                                            \
    X(QString, folderMedia, u"Media"_s)                                                            \
    X(QString, folderShop, u"Shop"_s)                                                              \
    X(QString, folderImposition, u"Imposition"_s)                                                  \
    X(QString, folderOrders, u"Orders"_s)                                                          \
    X(QString, folderHelp, u"Help"_s)                                                              \
    X(QString, metaDnaFiliaalnaam, u"filiaalnaam"_s)                                               \
    X(QString, metaDnaNawAdres, u"dna_n_a_w_adres"_s)                                              \
    X(QString, metaDnaNawHuisnummer, u"dna_n_a_w_huisnummer"_s)                                    \
    X(QString, metaDnaNawPostcode, u"dna_n_a_w_postcode"_s)                                        \
    X(QString, metaDnaNawPlaats, u"dna_n_a_w_plaats"_s)                                            \
    X(QString, metaDnaNawLand, u"dna_n_a_w_land"_s)                                                \
    X(QString, metaDnaNawEmail, u"dna_n_a_w_email"_s)                                              \
    X(QString, metaDnaNawTelefoonnummer, u"dna_n_a_w_telefoonnummer"_s)                            \
    X(QString, metaDnaRegio, u"regio"_s)                                                           \
    X(QString, metaDnaFiliaalOpenDate, u"dna_filiaal_open_date"_s)                                 \
    X(QString, metaDnaFiliaalClosedDate, u"dna_filiaal_closed_date"_s)                             \
    X(QString, metaDnaShopType, u""_s)                                                             \
    X(QString, metaCampaignWeekPublishedShopsEmailLink, u"campaignWeekPublishedShopsEmailLink"_s)  \
    X(QString, metaCampaignWeekUnpublishedShopsEmailLink,                                          \
      u"campaignWeekUnpublishedShopsEmailLink"_s)                                                  \
    X(QString, metaCampaignWeekApprovedShopsEmailLink, u"campaignWeekApprovedShopsEmailLink"_s)    \
    X(QString, metaCampaignWeekDisapprovedShopsEmailLink,                                          \
      u"campaignWeekDisapprovedShopsEmailLink"_s)                                                  \
    X(QString, metaCampaignWeekDeadlineShopsEmailLink, u"campaignWeekDeadlineShopsEmailLink"_s)    \
    X(QString, metaCampaignWeekDeadlineManagersEmailLink,                                          \
      u"campaignWeekDeadlineManagersEmailLink"_s)                                                  \
    X(QString, metaCampaignWeekPublishedManagersEmailLink,                                         \
      u"campaignWeekPublishedManagersEmailLink"_s)                                                 \
    X(QString, metaCampaignWeekUnpublishedManagersEmailLink,                                       \
      u"campaignWeekUnpublishedManagersEmailLink"_s)                                               \
    X(QString, metaCampaignWeekApprovedManagersEmailLink,                                          \
      u"campaignWeekApprovedManagersEmailLink"_s)                                                  \
    X(QString, metaCampaignWeekDisapprovedManagersEmailLink,                                       \
      u"campaignWeekDisapprovedManagersEmailLink"_s)                                               \
    X(QString, metaCampaignUserOrderApprovedEmailLink, u"campaignUserOrderApprovedEmailLink"_s)    \
    X(QString, metaCampaignUserOrderDisapprovedEmailLink,                                          \
      u"campaignUserOrderDisapprovedEmailLink"_s)                                                  \
    X(QString, metaCampaignWeekDeadlineMailDateTime, u"campaignWeekDeadlineMailDateTime"_s)        \
    X(QString, metaCampaignWeekAbroadToggle, u""_s)                                                \
    X(QString, metaCampaignWeekPublished, u"campaignWeekPublished"_s)                              \
    X(QString, metaCampaignWeekApproved, u"campaignWeekApproved"_s)                                \
    X(QString, metaCampaignItemDisplayName, u""_s)                                                 \
    X(QString, metaCampaignItemDescription, u"campaignItemDescription"_s)                          \
    X(QString, metaCampaignItemKind, u"campaignItemKind"_s)                                        \
    X(QString, metaCampaignProductionSize, u"campaignProductionSize"_s)                            \
    X(QString, metaCampaignSortItem, u"campaignSortItem"_s)                                        \
    X(QString, metaCampaignOrderClosed, u"campaignOrderClosed"_s)                                  \
    X(QString, metaCampaignItemFileLink, u"campaignItemFileLink"_s)                                \
    X(QStringList, metaCampaignItemMandatoryFields,                                                \
      (QStringList{u"campaignItemOrderAmountFixed"_s, u"campaignItemOrderAmount"_s,                \
                   u"campaignItemOrderAmountMaximum"_s, u"campaignItemOrderAmountMinimum"_s,       \
                   u"campaignItemOrder"_s}))                                                       \
    X(QStringList, metaCampaignWeekFolderMandatoryFields,                                          \
      (QStringList{u"campaignWeekPublished"_s, u"campaignWeekApproved"_s,                          \
                   u"campaignWeekDeadlineMailDateTime"_s}))                                        \
    X(QStringList, metaCampaignListColumns, QStringList{u"name"_s})                                \
    X(QString, metaCampaignItemOrder, u"campaignItemOrder"_s)                                      \
    X(QString, metaCampaignItemOrderAmount, u"campaignItemOrderAmount"_s)                          \
    X(QString, metaCampaignItemOrderAmountOriginalViewer,                                          \
      u"campaignItemOrderAmountOriginalViewer"_s)                                                  \
    X(QString, metaCampaignItemOrderAmountMaximumInput, u"campaignItemOrderAmountMaximum"_s)       \
    X(QString, metaCampaignItemOrderAmountMinimumInput, u"campaignItemOrderAmountMinimum"_s)       \
    X(QString, metaCampaignItemOrderAmountFixedInput, u"campaignItemOrderAmountFixed"_s)           \
    X(QString, metaCampaignItemShopType, u"campaignItemShopType"_s)                                \
    X(QString, metaCampaignItemProductionType, u"campaignItemProductionType"_s)                    \
    X(QString, metaCampaignDistributionFilterField1, u""_s)                                        \
    X(QString, metaCampaignDistributionFilterField2, u""_s)                                        \
    X(QString, metaCampaignDistributionFilterField3, u""_s)                                        \
    X(QString, metaCampaignDistributionFilterField4, u""_s)                                        \
    X(QString, metaCampaignViewOrderedItemsFilterField, u""_s)                                     \
    X(QString, metaCampaignItemMediaSides, u"campaignItemProductionEZDZ"_s)                        \
    X(QString, metaBrevoEmailSenderName, u""_s)                                                    \
    X(QString, metaBrevoEmailSenderAddress, u""_s)                                                 \
    X(QString, importDefinitionCampaign, u"Campagne"_s)                                            \
    X(QString, importDefinitionCampaignVariable, u""_s)                                            \
    X(QString, importDefinitionCampaignProduction, u""_s)                                          \
    X(QString, metaUserDnaLink, u"userShopDnaLink"_s)                                              \
    X(QString, metaUserDnaLinks, u"userShopDnaLinks"_s)
// clang-format on

// The customer edition's settings: root-folder names, the metadata field names that the
// campaign, branch and mail features read and send, a few campaign switches and the import
// definitions of the campaign uploads.
//
// Each setting is a provider, called each time the value is needed, so that an edition may
// compute a value: `configuration.metaDnaRegio()`. One app-wide instance lives for the whole
// run; an edition builds its own (a subclass whose constructor replaces some providers) and
// copies it in with importFrom. Readers keep the app-wide instance and never cache a value.
// A provider must not capture the edition object it came from: only the providers are kept.
//
// As the endpoints' IMetaParameterSource it answers a text setting by its key.
class ZTCustomerConfiguration : public IMetaParameterSource
{
public:
    template <class T>
    using Provider = std::function<T()>;

    static constexpr int kSettingCount = 73;

    ZTCustomerConfiguration();
    ~ZTCustomerConfiguration() override;
    // One instance is shared and its providers copied with importFrom, never the object.
    ZTCustomerConfiguration(const ZTCustomerConfiguration &) = delete;
    ZTCustomerConfiguration &operator=(const ZTCustomerConfiguration &) = delete;

#define ZT_CUSTOMER_CONFIGURATION_MEMBER(type, key, fallback) Provider<type> key;
    ZT_CUSTOMER_CONFIGURATION_SETTINGS(ZT_CUSTOMER_CONFIGURATION_MEMBER)
#undef ZT_CUSTOMER_CONFIGURATION_MEMBER

    // Takes every provider of the other configuration; this instance stays the one readers
    // hold.
    void importFrom(const ZTCustomerConfiguration &other);
    // Every provider back to its default; an edition's import runs this first, so nothing of
    // an earlier edition stays.
    void reset();

    // The keys in table order.
    static const QStringList &keys();
    static bool isKey(const QString &key);

    // Each key with its provider's current value, in table order; the campaign mode by name.
    JsonMapPtr toJson() const;
    // toJson as JSON text, indented by two spaces.
    QString toString() const;

    // IMetaParameterSource: metaValue gives a text setting's value, metaValues a list
    // setting's items or a non-empty text setting as one item. Anything else gives nothing.
    QString metaValue(const QString &configurationKey) const override;
    QStringList metaValues(const QString &configurationKey) const override;
};

} // namespace zt
