/*
 * Loads desktop configurations from resource files and checks which asset is installed, which
 * labels the application ends up with and which server calls were made. start() begins a load and
 * load() runs one to its end; nearly all the tests differ in the seeded folders and regions, the
 * user's state and the customer name. A load has up to three results to look at: its return value,
 * the installed configuration and the number of change notifications. They are checked separately,
 * since a load that returns false may still have installed the default.
 */
#include "../fonts/font_fixture.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/desktop/zt_desktop_configuration_model.h"
#include "core/stores/metadata_definitions_store.h"

namespace zt {
namespace {

using namespace Qt::StringLiterals;
using testing::CapturedLog;

// The desktop configuration over the fixture assets of this folder's resources
// (desktop_fixtures.qrc): customer "tovani" with label files for the folders "media" and
// "winkels" and the regions "noord" and "zuid", "tovani_foods", "default_config" with the base
// labels of "winkels", "tovani_shops" with labels but no desktop, and an asset that is no JSON
// object.
class DesktopConfigurationTest : public FontsTest
{
protected:
    // The base class comes first because the store and the model are built from its client, bus,
    // user and registry. The counter is connected before any load, so m_installed gives the number
    // of change notifications since the test began.
    void SetUp() override
    {
        FontsTest::SetUp();
        m_records.serveClass(u"CorvaneMetadataDefinition"_s);
        m_definitions = std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, m_user, 3);
        m_model = std::make_unique<ZTDesktopConfigurationModel>(*m_registry);
        QObject::connect(m_model.get(), &ZTChangeNotifier::changed, m_model.get(),
                         [this] { ++m_installed; });
    }
    // Takes things down in the reverse order of SetUp(): the model first, then the store, and last
    // the base class members they were built on.
    void TearDown() override
    {
        m_model.reset();
        m_definitions.reset();
        FontsTest::TearDown();
    }

    // A null user or model stands for the fixture's own. The task is handed back without waiting
    // for it, so a test can have two loads under way at the same time.
    QCoro::Task<bool> start(const QString &name, bool force = false,
                            const IStoreUserInfo *user = nullptr,
                            ZTDesktopConfigurationModel *model = nullptr)
    {
        return (model ? *model : *m_model)
            .loadConfiguration(*m_client, m_bus, m_application, user ? *user : m_user,
                               m_configuration, m_availability, *m_definitions,
                               {.customerName = name, .force = force});
    }
    bool load(const QString &name, bool force = false) { return runTask(start(name, force)); }

    // The first header tag of the public section: which asset is installed.
    QString publicHeader() const
    {
        // Each step may find nothing: a missing section or header list gives an empty text instead
        // of a null access. The fixture assets have different first tags, so this one text tells
        // them apart.
        const JsonMapPtr section = m_model->configuration()->value(u"public").toMap();
        const JsonListPtr header = section ? section->value(u"header").toList() : JsonListPtr();
        return header && !header->empty() ? header->front().toString() : QString();
    }
    // The folder belongs to customer 3, the same customer the definitions store was made for.
    void addFolder(const QString &name)
    {
        CorvaneFolder folder = CorvaneFolder::empty();
        folder.customerId = 3;
        folder.name = name;
        seed(folder);
    }
    // Stores the regions the way the definition keeps its choices: the values "zuid" and "noord"
    // become {"objects":[{"value":"zuid"},{"value":"noord"}]} in the settings, in the order given.
    void addRegions(const QStringList &values)
    {
        CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
        definition.customerId = 3;
        definition.name = u"regio"_s;
        auto objects = std::make_shared<JsonList>();
        for (const QString &value : values)
            objects->push_back(JsonValue(JsonMap::create({{u"value"_s, value}})));
        definition.settings = JsonBlob(JsonMap{{u"objects"_s, JsonValue(objects)}});
        seed(definition);
    }
    // Looks at the top level of the label tree only. A missing key gives an empty text, so
    // comparing with a real text also proves that the key is there.
    QString labelText(const QString &key)
    {
        const JsonMapPtr label = m_application.labels().value(key).toMap();
        return label ? label->value(u"_text").toString() : QString();
    }

    TestApplication m_application;
    ZTCustomerConfiguration m_configuration; // names the region definition "regio"
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    std::unique_ptr<ZTDesktopConfigurationModel> m_model;
    int m_installed = 0;
};

TEST_F(DesktopConfigurationTest, TheAssetListAndTheDefaultComeFromTheResources)
{
    // Compared as written text, which fixes the order of the keys as well as the empty sections.
    EXPECT_EQ(writeJson(JsonValue(ZTDesktopConfigurationModel::defaultConfiguration())),
              QByteArray(R"({"public":{"header":[],"desktop":[],"footer":[]},)"
                         R"("private":{"header":[],"desktop":[],"footer":[]},"filetypes":[]})"));
    EXPECT_TRUE(m_model->assets().isEmpty()) << "read at the first load";
    // Signed out, a load reads no labels or fonts, so this test needs no folders on the server.
    m_user.signedIn = false;
    EXPECT_TRUE(load(u"Tovani"_s));
    // The list covers label files as well as desktops, and its paths start at "assets/" without
    // the ":/" of the resource system.
    EXPECT_TRUE(m_model->assets().contains(u"assets/configuration/desktop/tovani.json"_s));
    EXPECT_TRUE(m_model->assets().contains(
        u"assets/configuration/labels/tovani/winkels_noord_labels.json"_s));
    EXPECT_EQ(publicHeader(), u"zt-user-info"_s);
}

// The name is compared in its snake case form: "Tovani" is kept as "tovani", so both spellings are
// stopped the second time. The return value tells whether the asset was read, and the counter
// confirms that a stopped load notifies nobody.
TEST_F(DesktopConfigurationTest, TheLoadGuardStopsASecondLoadOfTheSameName)
{
    m_user.signedIn = false;
    EXPECT_TRUE(load(u"Tovani"_s));
    EXPECT_EQ(m_model->currentName(), u"tovani"_s);
    EXPECT_FALSE(load(u"Tovani"_s)) << "loaded already: nothing is read";
    EXPECT_FALSE(load(u"tovani"_s));
    EXPECT_EQ(m_installed, 1);
    EXPECT_TRUE(load(u"Tovani"_s, true)) << "forced";
    EXPECT_EQ(m_installed, 2);

    // A name that is not its own snake case is read at every call.
    EXPECT_TRUE(load(u"Tovani Foods"_s));
    EXPECT_TRUE(load(u"Tovani Foods"_s));
    EXPECT_EQ(m_model->loadedName(), u"tovani_foods"_s);
    EXPECT_EQ(publicHeader(), u"zt-tovani-foods"_s);
    // Two notifications from before and one for each of the two loads just made.
    EXPECT_EQ(m_installed, 4);
}

TEST_F(DesktopConfigurationTest, AMissingOrUnusableAssetFallsBackToTheDefault)
{
    m_user.signedIn = false;
    struct Case
    {
        const char16_t *name;
        const char *why;
    };
    // In all three cases the call returns false, yet the default has been installed and one
    // notification sent. "../Tovani" is turned down for its form, although an asset for "tovani"
    // does exist.
    for (const Case &c : {Case{u"Unknown", "no asset"}, Case{u"Not An Object", "not an object"},
                          Case{u"../Tovani", "not a plain name"}}) {
        SCOPED_TRACE(c.why);
        // Set back on each turn so that the count below belongs to this case alone.
        m_installed = 0;
        EXPECT_FALSE(load(QString::fromUtf16(c.name), true));
        EXPECT_EQ(publicHeader(), u"zt-default-header"_s);
        EXPECT_EQ(m_model->loadedName(), u"default_config"_s);
        EXPECT_EQ(m_installed, 1);
    }

    // With an empty name the default is what was asked for, so the same asset that counted as a
    // fallback above now makes the load return true.
    EXPECT_TRUE(load(QString(), true)) << "the default's own asset";
    EXPECT_EQ(m_model->loadedName(), u"default_config"_s);

    // Without the default asset too, the empty default stays.
    ZTDesktopConfigurationModel bare(*m_registry,
                                     {.assetRoot = u":/assets/configuration/labels"_s});
    EXPECT_FALSE(runTask(start(u"Tovani"_s, false, nullptr, &bare)));
    EXPECT_EQ(writeJson(JsonValue(bare.configuration())),
              writeJson(JsonValue(ZTDesktopConfigurationModel::defaultConfiguration())));
}

TEST_F(DesktopConfigurationTest, LabelFilesOfAllowedNamesAreMergedWithTheirRegions)
{
    // The order of the folders matters, as labels are merged folder by folder and a later one
    // overwrites equal keys. Names that do not qualify stand between the good ones, to show that
    // the load passes over them and goes on.
    addFolder(u"Media"_s);
    addFolder(u"x/../Secret"_s);
    addFolder(u"Media Files"_s);
    addFolder(u"Winkels"_s);
    addRegions({u"zuid"_s, u"../noord"_s, u"noord"_s});
    CapturedLog log(u"ZTDesktopConfigurationModel"_s);
    EXPECT_TRUE(load(u"Tovani"_s));

    // A folder's name is followed by the regions it adds: "media" brings "zuid", then "winkels"
    // brings "noord". The order in which the regions were seeded does not decide this.
    EXPECT_EQ(m_application.labelNames(),
              (QStringList{u"media"_s, u"zuid"_s, u"winkels"_s, u"noord"_s}));
    EXPECT_EQ(labelText(u"prod"_s), u"Artikel"_s) << "a later folder wins";
    EXPECT_EQ(labelText(u"ff"_s), u"Beeld"_s) << "a file's own label stays";
    EXPECT_EQ(writeJson(m_application.labels().value(u"xx")),
              QByteArray(R"({"_text":"Algemeen","_sortKey":"#1"})"));
    // A region file's labels are stored under "rs" plus the region, here "rsnoord", so that two
    // regions can be loaded side by side. The default label provider looks region labels up under
    // the same kind of key.
    EXPECT_EQ(writeJson(m_application.labels().value(u"rsnoord")),
              QByteArray(R"({"regio":{"_text":"Noord"}})"));
    EXPECT_EQ(writeJson(m_application.labels().value(u"rszuid")),
              QByteArray(R"({"regio":{"_text":"Zuid"}})"));
    EXPECT_FALSE(m_application.labels().contains(u"secret"));
    EXPECT_FALSE(m_application.labels().contains(u"ignored")) << "only a region file's \"rs\"";

    const QStringList warnings = log.messages(u"ZTDesktopConfigurationModel"_s, Level::WARNING);
    EXPECT_EQ(warnings.size(), 4) << warnings.join(u'\n').toStdString();
    // The message has the name in lower case, although the folder was seeded as "x/../Secret".
    EXPECT_TRUE(warnings.join(u'\n').contains(u"\"x/../secret\""));
    EXPECT_EQ(warnings.filter(u"\"../noord\""_s).size(), 2) << "once per folder";

    // Without the region definition the folders' own files still load.
    m_configuration.metaDnaRegio = [] { return u"none"_s; };
    EXPECT_TRUE(load(u"Tovani"_s, true));
    EXPECT_EQ(m_application.labelNames(), (QStringList{u"media"_s, u"winkels"_s}));
    EXPECT_TRUE(log.messages(u"ZTDesktopConfigurationModel"_s, Level::FINEST)
                    .join(u'\n')
                    .contains(u"No 'none' metadata definition present"));
}

// A customer without a desktop of its own gets the default's desktop and keeps its own store-tab
// labels; a folder without a label file of the customer's takes the base labels.
TEST_F(DesktopConfigurationTest, TheDefaultsDesktopKeepsTheCustomersOrTheBaseLabels)
{
    addFolder(u"Winkels"_s);
    struct Case
    {
        const char16_t *name;
        const char *key;
        const char *text;
    };
    // "Tovani Shops" has labels of its own for this folder and must keep them, which gives
    // "Product". "Unknown" has none and takes the base labels, which gives "Adres". Both get the
    // default's desktop, so both loads return false.
    for (const Case &c :
         {Case{u"Tovani Shops", "prod", "Product"}, Case{u"Unknown", "ad", "Adres"}}) {
        SCOPED_TRACE(c.key);
        // Clears what the previous case left, so that a text found below comes from this load.
        m_application.labels().clear();
        EXPECT_FALSE(load(QString::fromUtf16(c.name), true));
        EXPECT_EQ(publicHeader(), u"zt-default-header"_s);
        EXPECT_EQ(m_model->loadedName(), u"default_config"_s);
        EXPECT_EQ(labelText(QString::fromLatin1(c.key)), QString::fromLatin1(c.text));
        EXPECT_EQ(m_application.labelNames(), QStringList{u"winkels"_s});
    }
}

// Definition names are split at "_" to find their labels, so a key that contains one cannot be
// reached that way: "dna_shop_type_02_price" would look for "shop", not "shop_type". The load
// reports such keys at the severe level but still succeeds and keeps them.
TEST_F(DesktopConfigurationTest, AKeyWithTheSeparatorIsLoggedAndKept)
{
    addFolder(u"Media"_s);
    CapturedLog log(u"ZTDesktopConfigurationModel"_s);
    EXPECT_TRUE(load(u"Tovani"_s));
    const QStringList severe = log.messages(u"ZTDesktopConfigurationModel"_s, Level::SEVERE);
    const QString path = u"assets/configuration/labels/tovani/media_labels.json"_s;
    // An ASSERT, because the lines after it read the first two entries by index.
    ASSERT_EQ(severe.size(), 2) << severe.join(u'\n').toStdString();
    EXPECT_TRUE(severe[0].contains(u"Label-key \"bad_inner\" from " + path +
                                   u" should not contain split-char \"_\""));
    EXPECT_TRUE(severe[1].contains(u"Label-key \"shop_type\" from " + path));
    EXPECT_EQ(labelText(u"shop_type"_s), u"Winkeltype"_s);
    // "_text" and "_sortKey" hold the separator too, but they belong to the label format and must
    // not be reported.
    EXPECT_FALSE(severe.join(u'\n').contains(u"_text"));
    EXPECT_FALSE(severe.join(u'\n').contains(u"_sortKey"));
}

TEST_F(DesktopConfigurationTest, ASignedOutLoadReadsNoLabelsAndNoFonts)
{
    addFolder(u"Media"_s);
    // The customer does have a font folder, so the missing calls below are down to the user's
    // state and not to a lack of fonts.
    m_fontFiles->addFolder(3);
    m_application.labelNames() = {u"earlier"_s};
    // Each pair lacks one half: a user id without being signed in, then signed in without a user
    // id. Neither may lead to a server call, and the "earlier" entry must survive both loads.
    for (const auto &[signedIn, user] :
         {std::pair{false, std::optional<qint64>(7)}, std::pair{true, std::optional<qint64>()}}) {
        m_user.signedIn = signedIn;
        m_user.user = user;
        EXPECT_TRUE(load(u"Tovani"_s, true));
    }
    EXPECT_EQ(m_application.labelNames(), QStringList{u"earlier"_s});
    EXPECT_TRUE(openedStreams(u"corvaneFolderPersister"_s, u"findByParentId"_s).isEmpty());
    EXPECT_TRUE(m_server.calls(u"corvaneFolderPersister"_s, u"findByName"_s).isEmpty());
    EXPECT_TRUE(m_server.calls(u"corvanePublicApi"_s, u"findFolderByName"_s).isEmpty());

    // Signed in with a user and a customer: labels, then fonts.
    m_user.user = 7;
    EXPECT_TRUE(load(u"Tovani"_s, true));
    EXPECT_EQ(m_application.labelNames(), QStringList{u"media"_s});
    EXPECT_EQ(m_server.calls(u"corvaneFolderPersister"_s, u"findByName"_s).size(), 1);
}

TEST_F(DesktopConfigurationTest, AnOverlappingOlderLoadInstallsNothing)
{
    addFolder(u"Media"_s);
    // The signed-in load waits for the server; the signed-out one reads its asset at once.
    QCoro::Task<bool> older = start(u"Tovani"_s);
    // A separate user object, so that the older load, still under way, goes on seeing the
    // signed-in m_user.
    TestUserInfo visitor;
    visitor.signedIn = false;
    EXPECT_TRUE(runTask(start(u"Tovani Foods"_s, false, &visitor)));
    EXPECT_EQ(publicHeader(), u"zt-tovani-foods"_s);
    // Run to its end only now, after the newer load has installed its asset. It must notice that
    // it has been overtaken and return false, leaving the configuration and the labels alone.
    EXPECT_FALSE(runTask(std::move(older)));
    EXPECT_EQ(publicHeader(), u"zt-tovani-foods"_s);
    EXPECT_TRUE(m_application.labelNames().isEmpty()) << "its labels are not installed either";
    EXPECT_EQ(m_installed, 1);
}

TEST_F(DesktopConfigurationTest, AFailedFolderListingSkipsTheFontsButInstallsTheAsset)
{
    // With a font folder present, the absence of a findByName call at the end can be put down to
    // the failed listing.
    m_fontFiles->addFolder(3);
    m_application.labelNames() = {u"earlier"_s};
    m_records.switches.streamErrorAfter = 0;
    // The failure costs the labels and the fonts, not the load: the asset is a local resource, so
    // the call still returns true and installs it.
    EXPECT_TRUE(load(u"Tovani"_s));
    // Unlike a signed-out load, which leaves "earlier" in place, a signed-in one empties the list
    // before it asks the server, so a failure does not bring the old names back.
    EXPECT_TRUE(m_application.labelNames().isEmpty())
        << "the labels are cleared as the load starts";
    EXPECT_EQ(publicHeader(), u"zt-user-info"_s);
    EXPECT_TRUE(m_server.calls(u"corvaneFolderPersister"_s, u"findByName"_s).isEmpty());
}

} // namespace
} // namespace zt
