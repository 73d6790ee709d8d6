/*
 * Runs the default label, short label, tooltip and caption providers on hand-built records, then
 * the bundle that holds these hooks. The label tests need no store: a fake application holds the
 * label tables, and the hook context points to it. The caption tests seed metadata definitions
 * into a store, because whether a file counts as a shop depends on which definitions it carries.
 * The last test takes one bundle through defaults, import of an edition's hooks and reset, in that
 * order, since each stage starts from the state the one before left.
 */
#include "../stores/customer_records_fixture.h"
#include "core/configuration/zt_bilingual_labels.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "pkg_core_ui/zt_interfaces.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// The label tables as the desktop configuration leaves them; no cookies.
class TestApplication final : public IApplication
{
public:
    QCoro::Task<QString> getCookie(QString) override { co_return QString(); }
    QCoro::Task<> setCookie(QString, QString) override { co_return; }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_names; }

    // Public so that tests can fill and empty the tables directly, while the providers reach the
    // same objects through the references labels() and labelNames() return.
    JsonMap m_labels;
    QStringList m_names;
};

// Builds one level of a label tree: the children under their codes, and the level's own text under
// "_text" beside them. Nested calls give the deeper levels, so "xx" can hold "01", which in turn
// holds "02".
JsonValue node(const QString &text, std::initializer_list<JsonMap::Entry> children = {})
{
    JsonMapPtr map = JsonMap::create(children);
    map->set(u"_text"_s, text);
    return map;
}

// The English and Dutch texts differ by the suffix " (nl)", so an expected string shows which
// locale was used: "Price" or "Price (nl)". The help text is the same in both languages, and
// without one d.help stays as empty() made it.
CorvaneMetadataDefinition labelled(const QString &name, const QString &label,
                                   const std::optional<QString> &help = std::nullopt)
{
    CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
    d.id = 40;
    d.name = name;
    d.label = JsonBlob(*getLabelObject(label, label + u" (nl)"_s).toMap());
    if (help)
        d.help = JsonBlob(*getLabelObject(*help, *help).toMap());
    return d;
}

class LabelProviderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // "dna" label set: xx > 01 > 02; region "noord" stored as "rsnoord".
        m_application.m_labels.set(
            u"xx"_s,
            node(u"Algemeen"_s, {{u"01"_s, node(u"Prijzen"_s, {{u"02"_s, node(u"Actie"_s)}})}}));
        m_application.m_labels.set(u"ff"_s, node(u"Media"_s));
        m_application.m_labels.set(
            u"rsnoord"_s,
            node(u"Regio noord"_s, {{u"01"_s, node(u"R1"_s, {{u"02"_s, node(u"R2"_s)}})}}));
        // The names list decides which sets may be walked, apart from what the tree holds. "media"
        // is left out on purpose: "media_xx_01_02_price" must stay plain although "xx", "01" and
        // "02" all exist in the tree.
        m_application.m_names = {u"dna"_s, u"noord"_s};
    }

    TestApplication m_application;
    // Holds a pointer to m_application, not a copy, so a change a test makes to the tables is seen
    // by the next provider call. A copied context shares that application too.
    ZTHookContext m_context{
        .texts = &appTextEN(), .locale = u"en_US"_s, .application = &m_application};
};

// A name of exactly five parts is read as label set, three levels and field. For
// "dna_xx_01_02_price" the walk takes "xx", then "01", then "02", and puts their texts before the
// definition's own label, joined by ", ".
TEST_F(LabelProviderTest, DefinitionNamesOfFivePartsWalkTheLoadedLabelSets)
{
    struct Row
    {
        const char *name;
        QString definitionName;
        QString expected;
    };
    // One missing level drops the whole prefix, not just that level: with "09" as the second
    // level, "Algemeen" is not shown either. In the region row the second part is "rs" and the
    // first names the region, so the tree key is "rs" + "noord" = "rsnoord", and the region in
    // capitals leads the result.
    const std::vector<Row> rows{
        {"one word", u"price"_s, u"Price"_s},
        {"three levels found", u"dna_xx_01_02_price"_s, u"Algemeen, Prijzen, Actie, Price"_s},
        {"second level missing", u"dna_xx_09_02_price"_s, u"Price"_s},
        {"third level missing", u"dna_xx_01_09_price"_s, u"Price"_s},
        {"first level missing", u"dna_yy_01_02_price"_s, u"Price"_s},
        {"region set under rs and the region", u"noord_rs_01_02_price"_s,
         u"NOORD, Regio noord, R1, R2, Price"_s},
        {"label set not loaded", u"media_xx_01_02_price"_s, u"Price"_s},
        {"four parts", u"dna_xx_01_price"_s, u"Price"_s},
        {"six parts", u"dna_xx_01_02_03_price"_s, u"Price"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(defaultLabelProvider(m_context, labelled(row.definitionName, u"Price"_s)),
                  row.expected);
    }

    // Only the definition's own label changes with the locale. The texts from the loaded tables
    // have one language and stay as they are.
    ZTHookContext dutch = m_context;
    dutch.locale = u"nl_NL"_s;
    EXPECT_EQ(defaultLabelProvider(dutch, labelled(u"dna_xx_01_02_price"_s, u"Price"_s)),
              u"Algemeen, Prijzen, Actie, Price (nl)"_s);

    // Only metadata definitions are walked; no labels loaded, no walk.
    CorvaneFile file = testFile(1, std::nullopt, u"dna_xx_01_02_price"_s);
    file.setField(u"label"_s, FieldValue(getLabelString(u"File label"_s)));
    EXPECT_EQ(defaultLabelProvider(m_context, file), u"File label"_s);
    // The names list still holds "dna" here, so it is the emptied tree alone that brings the
    // result back to the plain label.
    m_application.m_labels = JsonMap();
    EXPECT_EQ(defaultLabelProvider(m_context, labelled(u"dna_xx_01_02_price"_s, u"Price"_s)),
              u"Price"_s);
}

// The two fallbacks differ. The short label never gets the level texts, even for a five-part name,
// while a tooltip without help takes the full default label, level texts included.
TEST_F(LabelProviderTest, ShortLabelAndTooltipFallBackToTheDefaultLabel)
{
    const auto plain = labelled(u"dna_xx_01_02_price"_s, u"Price"_s, u"The price"_s);
    EXPECT_EQ(defaultShortLabelProvider(m_context, plain), u"Price"_s);
    EXPECT_EQ(defaultTooltipProvider(m_context, plain), u"The price"_s);

    const auto noHelp = labelled(u"dna_xx_01_02_price"_s, u"Price"_s);
    EXPECT_EQ(defaultTooltipProvider(m_context, noHelp), u"Algemeen, Prijzen, Actie, Price"_s);

    CorvaneMetadataDefinition noLabel = noHelp;
    noLabel.label = JsonBlob(*getLabelObject(u"--"_s, u"--"_s).toMap());
    EXPECT_EQ(defaultShortLabelProvider(m_context, noLabel), u"--"_s)
        << "the placeholder is a text";
    // With no label at all the result is empty; the definition's name does not step in. QString()
    // compares equal to any empty text, so the check does not tell a null string from an empty
    // one.
    noLabel.label = JsonBlob();
    noLabel.name = u"price"_s;
    EXPECT_EQ(defaultShortLabelProvider(m_context, noLabel), QString());
}

// Definitions of the branch name and the region on the server; the context reads them from a
// metadata definitions store.
class CaptionTest : public CustomerRecordsStoreTest<MetadataDefinitionsStore>
{
protected:
    // Builds a file named "12" that carries both definitions. It reads m_nameId and m_regionId at
    // the call, so both must be seeded first. An empty id makes the record a new one, whatever
    // testFile() gave it.
    CorvaneFile branch(std::optional<qint64> id, const QString &branchName, const QString &region)
    {
        CorvaneFile f = testFile(0, 2, u"12"_s);
        f.id = id;
        f.metadataDefinitionIds = QList<qint64>{m_nameId, m_regionId};
        f.setField(u"filiaalnaam"_s, FieldValue(branchName));
        f.setField(u"regio"_s, FieldValue(region));
        return f;
    }

    // Zero until the test body stores what seed() returned.
    qint64 m_nameId = 0;
    qint64 m_regionId = 0;
};

TEST_F(CaptionTest, BranchesAndFilesAreCaptionedInTheContextsLanguage)
{
    MetadataDefinitionsStore &store = makeCustomerStore();
    m_nameId = seed(record(u"filiaalnaam"_s));
    m_regionId = seed(record(u"regio"_s));
    // This definition exists in the store, but no record below carries its id or sets its field.
    // It is there for the last check, where the configuration names it as the region.
    seed(record(u"region"_s));
    announceUser(store, 3);
    ZTCustomerConfiguration configuration;
    // Captions take their words from the texts table, so no locale or application is set. The
    // Dutch context is a copy that keeps the same configuration and store pointers.
    const ZTHookContext english{
        .texts = &appTextEN(), .configuration = &configuration, .definitions = &store};
    ZTHookContext dutch = english;
    dutch.texts = &appTextNL();

    // Carries the region definition but not the one for the branch name, which makes it a "File"
    // with a region rather than a "Shop".
    CorvaneFile regionOnly = testFile(8, 2, u"12"_s);
    regionOnly.metadataDefinitionIds = QList<qint64>{m_regionId};
    regionOnly.setField(u"regio"_s, FieldValue(u"zuid"_s));
    CorvaneFile notCarried = branch(9, u"Centrum"_s, u"noord"_s);
    // The field values stay on the record; only the list of carried definitions goes. The caption
    // must then ignore both fields and fall back to the file name.
    notCarried.metadataDefinitionIds.reset();

    struct Row
    {
        const char *name;
        CorvaneFile record;
        QString english;
        QString dutch;
    };
    // The quoted part is the file name, the branch name and the region in capitals, joined by " /
    // ": "12", "Centrum" and "noord" give '12 / Centrum / NOORD'. A blank branch name is left out
    // of the join but does not turn the shop into a file. New records get the bare word without a
    // name.
    const std::vector<Row> rows{
        {"branch", branch(7, u"Centrum"_s, u"noord"_s), u"Shop '12 / Centrum / NOORD'"_s,
         u"Winkel '12 / Centrum / NOORD'"_s},
        {"blank branch name is still a shop", branch(7, u"  "_s, u"noord"_s),
         u"Shop '12 / NOORD'"_s, u"Winkel '12 / NOORD'"_s},
        {"new branch", branch(std::nullopt, u"Centrum"_s, u"noord"_s), u"Shop"_s, u"Winkel"_s},
        {"file with a region", regionOnly, u"File '12 / ZUID'"_s, u"Bestand '12 / ZUID'"_s},
        {"fields without the definitions carried", notCarried, u"File '12'"_s, u"Bestand '12'"_s},
        {"new file", testFile(0, 2, u"new"_s), u"File"_s, u"Bestand"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(defaultFileRecordCaptionProvider(english, row.record), row.english);
        EXPECT_EQ(defaultFileRecordCaptionProvider(dutch, row.record), row.dutch);
    }

    // The region field is the configuration's: an edition that names another field.
    configuration.metaDnaRegio = [] { return u"region"_s; };
    EXPECT_EQ(defaultFileRecordCaptionProvider(english, branch(7, u"Centrum"_s, u"noord"_s)),
              u"Shop '12 / Centrum'"_s);
}

// The signed-in user is number 21, which is the id the visibility checks give to the "own" record;
// 22 stands for somebody else.
struct OwnUser final : IStoreUserInfo
{
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return 3; }
    std::optional<qint64> userId() const override { return 21; }
};

TEST(CustomerCallbackProviders, DefaultsImportAndReset)
{
    ZTCustomerCallbackProviders appWide;
    // No application, configuration or store is set, so the default hooks must manage with those
    // pointers null: the label stays plain and the caption uses the file name alone.
    const ZTHookContext context{.texts = &appTextEN(), .locale = u"en_US"_s};
    const CorvaneMetadataDefinition definition = labelled(u"price"_s, u"Price"_s);

    EXPECT_EQ(appWide.foldersForFilesWithTabs(), QStringList{u"DNA"_s});
    EXPECT_FALSE(appWide.categorizeUploadByTrimbox(u"customer/3/media"_s));
    EXPECT_EQ(appWide.shopFilteredFieldsProvider({u"a"_s, u"b"_s}), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_TRUE(appWide.dnaExcludeSelectableFieldsProvider(context, definition).isEmpty());
    EXPECT_TRUE(appWide.formulaProvider->formulaSourceFields().isEmpty());
    EXPECT_TRUE(appWide.formulaProvider->formulaTargetFields().isEmpty());
    EXPECT_EQ(appWide.labelProvider(context, definition), u"Price"_s);
    EXPECT_EQ(appWide.fileRecordCaptionProvider(context, testFile(5, 2, u"a.pdf"_s)),
              u"File 'a.pdf'"_s);
    // The three providers have unrelated types; casting to const void * lets one loop test them
    // all for null.
    for (const auto *provider :
         {static_cast<const void *>(appWide.penrovaScriptingProvider.get()),
          static_cast<const void *>(appWide.penrovaInterpolationProvider.get()),
          static_cast<const void *>(appWide.metadataProvider.get())})
        EXPECT_NE(provider, nullptr);

    // The base validation answers nothing at once.
    auto validation = appWide.validationProvider->doValidate(definition);
    // Readiness is checked before runTask(), because the task is moved from in the next statement.
    EXPECT_TRUE(validation.isReady());
    EXPECT_EQ(runTask(std::move(validation)), nullptr);

    // The base visibility: no sources, no targets; the own user record hides "active" and the
    // configured region.
    ZTCustomerConfiguration configuration;
    // Differs from the default "regio" on purpose: the checks below then show that the hidden
    // region field follows the configuration passed in, since "regio" itself stays visible.
    configuration.metaDnaRegio = [] { return u"edition_region"_s; };
    const OwnUser user;
    // Refers into appWide's own provider, and is used only before the import and the reset further
    // down.
    const VisibilityProvider &visibility = *appWide.visibilityProvider;
    CorvaneUser own = CorvaneUser::empty();
    own.id = 21;
    CorvaneUser other = own;
    other.id = 22;
    const auto hidden = [&](const QString &name, const IDatabaseObject &record) {
        return visibility.doCalculateHidden(name, record, u"DNA"_s, user, configuration,
                                            ZTMetadataContainerMode::edit);
    };
    EXPECT_TRUE(hidden(u"active"_s, own));
    EXPECT_TRUE(hidden(u"edition_region"_s, own));
    EXPECT_FALSE(hidden(u"regio"_s, own));
    EXPECT_FALSE(hidden(u"active"_s, other));
    // The file has the same number, 21, as the signed-in user, so a comparison of ids without a
    // look at the record type would wrongly hide the field.
    EXPECT_FALSE(hidden(u"active"_s, testFile(21, 2, u"f"_s))) << "only user records";
    EXPECT_FALSE(visibility.isVisibilitySource(u"active"_s, own, u"DNA"_s, user,
                                               ZTMetadataContainerMode::view));
    EXPECT_FALSE(visibility.isVisibilityTarget(u"active"_s, own, u"DNA"_s, user, configuration,
                                               ZTMetadataContainerMode::view));

    // An edition's hooks replace the app-wide ones; the instance stays.
    const ZTCustomerCallbackProviders *held = &appWide;
    {
        // The inner scope destroys the edition before its hooks are called. The checks after it
        // pass only if importFrom() left appWide with callables of its own.
        ZTCustomerCallbackProviders edition;
        edition.labelProvider = [](const ZTHookContext &,
                                   const IDatabaseObject &record) -> QString {
            return u"edition "_s + record.name;
        };
        edition.categorizeUploadByTrimbox = [](const QString &path) {
            return path.contains(u"print"_s);
        };
        edition.foldersForFilesWithTabs = [] { return QStringList{u"DNA"_s, u"Shop"_s}; };
        appWide.importFrom(edition);
    }
    EXPECT_EQ(held, &appWide);
    EXPECT_EQ(appWide.labelProvider(context, definition), u"edition price"_s);
    EXPECT_TRUE(appWide.categorizeUploadByTrimbox(u"customer/3/print"_s));
    EXPECT_EQ(appWide.foldersForFilesWithTabs().size(), 2);

    // Reset must undo each imported hook, so the same three calls as after the import are made
    // again, now with the default answers.
    appWide.reset();
    EXPECT_EQ(appWide.labelProvider(context, definition), u"Price"_s);
    EXPECT_FALSE(appWide.categorizeUploadByTrimbox(u"customer/3/print"_s));
    EXPECT_EQ(appWide.foldersForFilesWithTabs(), QStringList{u"DNA"_s});
}

} // namespace
} // namespace zt
