/*
 * Checks the customer configuration, a set of replaceable provider functions that can also be read
 * by key, as JSON or as indented text. The first tests pin the defaults, the import and reset
 * cycle, the text form and the lookups by key. The last one goes through the endpoint table, calls
 * the methods that take configuration parameters on a test server, and compares what arrived with
 * the configuration. TestEdition links the two halves: its values differ from the defaults, so a
 * default that slips through shows up.
 */
#include "../../../protocol/tests/endpoints/endpoint_samples.h"
#include "../stores/files_store_fixture.h"
#include "core/configuration/zt_customer_configuration.h"
#include "protocol/endpoints/endpoint_call.h"
#include "test_server/endpoint_answers.h"

#include <QSet>

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// An edition as the editions write one: a subclass whose constructor replaces some providers.
// It names every field the endpoints read from the configuration; the distribution filter
// 2 stays empty, so the media category falls back to filter 1.
class TestEdition final : public ZTCustomerConfiguration
{
public:
    // The text values all begin with "edition_", and the wire test relies on that prefix to tell
    // an edition's value from a default. A field that an endpoint starts to read from the
    // configuration needs such a value here too.
    TestEdition()
    {
        campaignModeProvider = [] { return CampaignMode::period; };
        metaCampaignDistributionFilterField1 = [] { return u"edition_category"_s; };
        metaDnaRegio = [] { return u"edition_region"_s; };
        metaDnaShopType = [] { return u"edition_shop_type"_s; };
        metaBrevoEmailSenderAddress = [] { return u"edition_sender_address"_s; };
        metaBrevoEmailSenderName = [] { return u"edition_sender_name"_s; };
        metaCampaignItemMediaSides = [] { return u"edition_sides"_s; };
        metaCampaignItemProductionType = [] { return u"edition_production_type"_s; };
        metaCampaignItemShopType = [] { return u"edition_item_shop_type"_s; };
        metaCampaignWeekAbroadToggle = [] { return u"edition_abroad"_s; };
        // The default for this field is an empty list, so any entry at all makes the edition's
        // list differ from it, as the wire test demands.
        metaCampaignStackVerdelingenExtraMediaMetadataFields = [] {
            return QStringList{u"edition_extra_1"_s, u"edition_extra_2"_s};
        };
    }
};

// Anything that is not a list gives an empty result, so a missing key and an empty list look alike
// to the caller.
QStringList textsOf(const JsonValue &value)
{
    QStringList out;
    if (const JsonList *list = value.listIf()) {
        for (const JsonValue &item : *list)
            out.append(item.toString());
    }
    return out;
}

TEST(CustomerConfiguration, AFreshInstanceHoldsTheDefaultsInTableOrder)
{
    const ZTCustomerConfiguration configuration;
    const JsonMapPtr json = configuration.toJson();
    // The count is fixed as a number as well as compared with kSettingCount, so a setting added or
    // dropped in the class has to be acknowledged here. It is an ASSERT because the checks that
    // follow make little sense on a table of another size.
    ASSERT_EQ(json->size(), 73);
    EXPECT_EQ(json->size(), ZTCustomerConfiguration::kSettingCount);
    EXPECT_EQ(ZTCustomerConfiguration::keys().size(), 73);
    QStringList jsonKeys;
    for (const auto &entry : *json)
        jsonKeys.append(entry.first);
    // Compares the order too, not just the content: the JSON must list its entries in the order
    // keys() gives.
    EXPECT_EQ(jsonKeys, ZTCustomerConfiguration::keys());
    EXPECT_EQ(jsonKeys.first(), u"campaignFoldersVisibleForUsers"_s);
    EXPECT_EQ(jsonKeys.last(), u"metaUserDnaLinks"_s);
    // A set drops duplicates, so 73 entries left in it means that no key occurs twice.
    EXPECT_EQ(QSet<QString>(jsonKeys.begin(), jsonKeys.end()).size(), 73);

    struct Row
    {
        const char *key;
        JsonValue expected;
    };
    // A sample over the kinds of value: switches are JSON booleans, the campaign mode is written
    // as the text "week", and an unset field name is an empty text, not a missing entry.
    const std::vector<Row> texts{
        {"campaignFoldersVisibleForUsers", false},
        {"campaignModeProvider", u"week"_s},
        {"campaignPrepareAllUserOrderFoldersAfterPublish", false},
        {"folderCampaign", u"Campagnes"_s},
        {"folderDna", u"DNA"_s},
        {"folderHelp", u"Help"_s},
        {"metaDnaFiliaalnaam", u"filiaalnaam"_s},
        {"metaDnaNawTelefoonnummer", u"dna_n_a_w_telefoonnummer"_s},
        {"metaDnaRegio", u"regio"_s},
        {"metaDnaShopType", u""_s},
        {"metaCampaignWeekDisapprovedManagersEmailLink",
         u"campaignWeekDisapprovedManagersEmailLink"_s},
        {"metaCampaignItemDisplayName", u""_s},
        {"metaCampaignItemOrderAmountMaximumInput", u"campaignItemOrderAmountMaximum"_s},
        {"metaCampaignItemMediaSides", u"campaignItemProductionEZDZ"_s},
        {"metaCampaignDistributionFilterField1", u""_s},
        {"importDefinitionCampaign", u"Campagne"_s},
        {"importDefinitionCampaignProduction", u""_s},
        {"metaUserDnaLink", u"userShopDnaLink"_s},
        {"metaUserDnaLinks", u"userShopDnaLinks"_s},
    };
    for (const Row &row : texts) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(json->value(QString::fromLatin1(row.key)), row.expected);
    }
    // Each list is read in two ways, from the JSON and through metaValues(), and both must give
    // the same texts in the same order.
    const std::vector<std::pair<const char *, QStringList>> lists{
        {"campaignWeekSuffixes", {}},
        {"metaCampaignStackVerdelingenExtraMediaMetadataFields", {}},
        {"metaCampaignItemMandatoryFields",
         {u"campaignItemOrderAmountFixed"_s, u"campaignItemOrderAmount"_s,
          u"campaignItemOrderAmountMaximum"_s, u"campaignItemOrderAmountMinimum"_s,
          u"campaignItemOrder"_s}},
        {"metaCampaignWeekFolderMandatoryFields",
         {u"campaignWeekPublished"_s, u"campaignWeekApproved"_s,
          u"campaignWeekDeadlineMailDateTime"_s}},
        {"metaCampaignListColumns", {u"name"_s}},
    };
    for (const auto &[key, expected] : lists) {
        SCOPED_TRACE(key);
        EXPECT_EQ(textsOf(json->value(QString::fromLatin1(key))), expected);
        EXPECT_EQ(configuration.metaValues(QString::fromLatin1(key)), expected);
    }
}

// Three stages on one instance: import from an edition that is then destroyed, import from a plain
// configuration with one provider changed, and a reset. The address is held from the start because
// other code keeps pointing to the instance, so its contents must change in place.
TEST(CustomerConfiguration, ImportKeepsTheInstanceAndResetRestoresTheDefaults)
{
    ZTCustomerConfiguration appWide;
    const ZTCustomerConfiguration *held = &appWide;
    {
        TestEdition edition;
        appWide.importFrom(edition);
    } // the edition object is gone; its providers live on in the app-wide instance
    EXPECT_EQ(held, &appWide);
    EXPECT_EQ(appWide.metaCampaignDistributionFilterField1(), u"edition_category"_s);
    // The JSON is built from the providers when toJson() is called, so it follows the import at
    // once.
    EXPECT_EQ(appWide.toJson()->value(u"metaCampaignDistributionFilterField1"),
              JsonValue(u"edition_category"_s));
    EXPECT_EQ(appWide.toJson()->value(u"campaignModeProvider"), JsonValue(u"period"_s));
    EXPECT_EQ(appWide.metaDnaRegio(), u"edition_region"_s);
    EXPECT_EQ(appWide.folderDna(), u"DNA"_s) << "what the edition leaves stays the default";

    // A provider is asked each time: an edition may compute its value.
    int asked = 0;
    ZTCustomerConfiguration counting;
    // The lambda keeps a reference to the counter, and the import carries it into appWide, so
    // folderMedia must not be asked once the counter is gone. The first direct call returns "Media
    // 1" and the lookup by key returns "Media 2", which shows that neither caches a value nor asks
    // twice.
    counting.folderMedia = [&asked] { return u"Media %1"_s.arg(++asked); };
    appWide.importFrom(counting);
    EXPECT_EQ(appWide.folderMedia(), u"Media 1"_s);
    EXPECT_EQ(appWide.metaValue(u"folderMedia"_s), u"Media 2"_s);
    // The region came from the edition a moment ago. The counting configuration has the default
    // there, and importing it overwrites the edition's provider instead of merging with it.
    EXPECT_EQ(appWide.metaDnaRegio(), u"regio"_s) << "an import takes every provider";

    // Imports from a temporary, destroyed at the end of this statement, so that reset() starts
    // from changed values.
    appWide.importFrom(TestEdition());
    appWide.reset();
    const ZTCustomerConfiguration defaults;
    // Comparing the whole text covers all the settings at once, and a failure prints both texts.
    EXPECT_EQ(appWide.toString(), defaults.toString());
}

TEST(CustomerConfiguration, TextIsTheJsonIndentedByTwoSpaces)
{
    const TestEdition edition;
    const QString text = edition.toString();
    // An empty list stays on one line as [], while a filled one puts each entry on a line of its
    // own, indented by four spaces.
    EXPECT_TRUE(text.startsWith(u"{\n  \"campaignFoldersVisibleForUsers\": false,\n"
                                u"  \"campaignWeekSuffixes\": [],\n"_s))
        << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(u"\n  \"metaCampaignStackVerdelingenExtraMediaMetadataFields\": [\n"
                              u"    \"edition_extra_1\",\n"_s));
    // Both sides go through writeJson(), so the layout drops out and the content and its order are
    // compared.
    EXPECT_EQ(writeJson(parseJson(text)), writeJson(JsonValue(edition.toJson())));
}

TEST(CustomerConfiguration, AnswersTheMetaParameterLookups)
{
    const TestEdition edition;
    // The two lookups treat the kinds of value differently. metaValues() wraps a single text in a
    // list of one, but an empty text becomes an empty list, not a list holding an empty string.
    // metaValue() on a list gives an empty text rather than its first entry.
    EXPECT_EQ(edition.metaValue(u"metaDnaRegio"_s), u"edition_region"_s);
    EXPECT_EQ(edition.metaValues(u"metaDnaRegio"_s), QStringList{u"edition_region"_s});
    EXPECT_EQ(edition.metaValues(u"metaCampaignStackVerdelingenExtraMediaMetadataFields"_s),
              (QStringList{u"edition_extra_1"_s, u"edition_extra_2"_s}));
    EXPECT_EQ(edition.metaValue(u"metaCampaignStackVerdelingenExtraMediaMetadataFields"_s),
              QString());
    EXPECT_TRUE(edition.metaValues(u"metaCampaignDistributionFilterField2"_s).isEmpty());
    EXPECT_EQ(edition.metaValue(u"campaignModeProvider"_s), QString()) << "not a field name";
    // An unknown key gives the same empty answer as an unset field, so isKey() is the way to tell
    // the two apart.
    EXPECT_EQ(edition.metaValue(u"noSuchKey"_s), QString());
    EXPECT_FALSE(ZTCustomerConfiguration::isKey(u"noSuchKey"_s));

    // The field names the user-info model and the folders store ask for, with the defaults
    // they fall back to without a configuration.
    const ZTCustomerConfiguration defaults;
    const std::vector<std::pair<QString, QString>> asked{
        {u"metaUserDnaLink"_s, u"userShopDnaLink"_s},
        {u"metaUserDnaLinks"_s, u"userShopDnaLinks"_s},
        {u"metaDnaFiliaalClosedDate"_s, u"dna_filiaal_closed_date"_s},
        {u"metaDnaFiliaalnaam"_s, u"filiaalnaam"_s},
    };
    for (const auto &[key, fallback] : asked) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(ZTCustomerConfiguration::isKey(key));
        EXPECT_EQ(defaults.metaValue(key), fallback);
    }
}

// The client asks the app-wide configuration at each call, so the edition imported after the
// client was made is what the server receives.
class ConfigurationOnTheWireTest : public FilesStoreTest
{
protected:
    // The base class must run first, since it provides the client used here. The configuration is
    // handed over while it still holds defaults and the edition is imported afterwards; a client
    // that copied the values on the first call would send the defaults and fail the test.
    void SetUp() override
    {
        FilesStoreTest::SetUp();
        answerEveryEndpointMethod(m_server);
        m_client->setMetaParameterSource(m_configuration);
        m_configuration->importFrom(TestEdition());
    }

    // Shared with the client. The test keeps its own handle to import the edition and to work out
    // the expected values from the same instance.
    std::shared_ptr<ZTCustomerConfiguration> m_configuration =
        std::make_shared<ZTCustomerConfiguration>();
};

TEST_F(ConfigurationOnTheWireTest, EveryConfigurationParameterIsSentWithTheEditionsValue)
{
    const ZTCustomerConfiguration defaults;
    // Owns the opened streams until the test ends. A returned stream left as a temporary would be
    // destroyed before the wait below has seen it arrive at the server.
    std::vector<ZTStream<std::any>> streams;
    int checked = 0;
    for (const EndpointGroup &group : endpointGroups()) {
        for (const EndpointMethod &method : group.methods) {
            std::vector<const EndpointParameter *> configured;
            for (const EndpointParameter &p : method.parameters) {
                // Picks the parameters whose value comes from the configuration. A method without
                // any is skipped: it is neither called nor counted.
                if (p.source == EndpointValueSource::Configuration)
                    configured.push_back(&p);
            }
            if (configured.empty())
                continue;
            const QString groupName = tableText(group.wireName);
            const QString methodName = tableText(method.name);
            SCOPED_TRACE(QString(groupName + u'.' + methodName).toStdString());
            EndpointRef *ref = m_client->lookupEndpoint(groupName);
            ASSERT_NE(ref, nullptr);
            JsonMapPtr arguments;
            // A streaming call returns before the server has seen it, so the test waits for the
            // stream to show up; a plain call is run to its end first. Either way the latest
            // recorded request supplies the arguments.
            if (method.call == EndpointCallKind::Streaming) {
                streams.push_back(m_client->callStreamingEndpoint(
                    groupName, methodName,
                    endpointParameters(*ref, method.name, sampleArguments(method))));
                ASSERT_TRUE(until([&] { return !openedStreams(groupName, methodName).isEmpty(); }));
                arguments = openedStreams(groupName, methodName).last();
            } else {
                runTask(callEndpoint(*ref, method, sampleArguments(method)));
                const QList<RecordedRequest> calls = m_server.calls(groupName, methodName);
                ASSERT_FALSE(calls.isEmpty());
                arguments = calls.last().arguments;
            }
            ASSERT_TRUE(arguments);

            for (const EndpointParameter *p : configured) {
                SCOPED_TRACE(std::string(p->name));
                // A misspelt key in the endpoint table would otherwise pass unnoticed, as looking
                // it up just gives an empty text.
                for (const std::string_view key : p->configurationKeys)
                    EXPECT_TRUE(ZTCustomerConfiguration::isKey(tableText(key))) << key;
                const JsonValue sent = arguments->value(tableText(p->name));
                // A list parameter is read from its first key alone; the fallback over several
                // keys further down applies to single texts.
                if (p->kind == EndpointValueKind::TextList) {
                    const QString key = tableText(p->configurationKeys.front());
                    EXPECT_EQ(textsOf(sent), m_configuration->metaValues(key));
                    // Guards against a pass by accident, when the list sent and the one expected
                    // are both just the default.
                    EXPECT_NE(textsOf(sent), defaults.metaValues(key)) << "edition not used";
                    continue;
                }
                // The first key the edition names is the one sent.
                QString expected;
                // Keys are tried in table order until one has a value. If a parameter lists
                // distribution filter field 2 before field 1, the first lookup gives "" and the
                // second gives "edition_category", which is then the value expected on the wire.
                for (const std::string_view key : p->configurationKeys) {
                    expected = m_configuration->metaValue(tableText(key));
                    if (!expected.isEmpty())
                        break;
                }
                // Stops the test when TestEdition has no value for any of the parameter's keys;
                // comparing a default or an empty text would prove nothing about the edition.
                ASSERT_TRUE(expected.startsWith(u"edition_"_s)) << "the edition names it";
                EXPECT_EQ(sent, JsonValue(expected));
            }
            ++checked;
        }
    }
    // The counter goes up once per method, not per parameter. Without this check an empty endpoint
    // table would let the test pass with nothing compared.
    EXPECT_GT(checked, 10);
}

} // namespace
} // namespace zt
