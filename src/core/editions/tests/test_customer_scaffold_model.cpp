// The edition's scaffold model against the loopback server with the demo tenant: the loads and
// the import after them, the generations of overlapping runs, disposal, the customers' colours,
// the compact-menu cookie, the top-folder pushes and the drawer key.
#include "editions_world.h"

#include "core/editions/zt_edition_configurations.h"
#include "core/editions/zt_rq_visibility_provider.h"
#include "core/theme/zt_themes.h"
#include "pkg_core/json_value.h"
#include "protocol/client/client.h"

namespace zt::editions_test {
namespace {

// "<endpoint>.<method>" of each stream the client opened since the index.
QStringList streamsOpened(const LoopbackServer &server, qsizetype from)
{
    QStringList opened;
    const QStringList &frames = server.sockets().streamFrames();
    for (qsizetype i = from; i < frames.size(); ++i) {
        const JsonMapPtr frame = parseJson(frames[i]).toMap();
        const JsonMapPtr data = frame ? frame->value(u"data").toMap() : JsonMapPtr();
        if (data && frame->value(u"type").toString() == u"omsc")
            opened.append(data->value(u"en").toString() + u'.' + data->value(u"m").toString());
    }
    return opened;
}

bool isRqConfiguration(const ZTCustomerConfiguration &c)
{
    return c.metaCampaignWeekAbroadToggle() == u"campaignWeekAbroadToggle"_s;
}

bool hasRqVisibility(const ZTCustomerCallbackProviders &c)
{
    return dynamic_cast<const RqVisibilityProvider *>(c.visibilityProvider.get()) != nullptr;
}

class CustomerScaffoldModel : public EditionsWorldTest
{
protected:
    void TearDown() override
    {
        m_model.reset();
        m_ownFolders.reset();
        EditionsWorldTest::TearDown();
    }

    // A model whose first run is held at its folders' reads: it reads through a store of
    // folders that nothing has filled, as from the sign-in's filled one it could take them
    // without a read.
    ZTCustomerScaffoldModel &makeModelHeldAtItsFolders()
    {
        m_model.reset();
        m_ownFolders.reset();
        m_served->records.switches.holdFindByIdOf = [](const QString &className, qint64) {
            return className == u"CorvaneFolder";
        };
        m_ownFolders = std::make_unique<FoldersStore>(
            *m_client, m_bus, *m_cache, *m_user, *m_definitions, std::nullopt,
            FoldersStore::Options{.metaSource = &m_configuration});
        // The store takes its customer from the user-info event, as every store does.
        m_bus.fire(UserInfoModelEvent{m_user.get()});
        drainMicrotasks();
        ZTCustomerScaffoldServices services = this->services();
        services.folders = m_ownFolders.get();
        m_model = std::make_unique<ZTCustomerScaffoldModel>(EditionProfile::find(u"rq"_s), services,
                                                            shortOptions());
        EXPECT_TRUE(waitUntil([&] { return m_served->records.heldCount() > 0; }));
        return *m_model;
    }
    void releaseTheFolders()
    {
        m_served->records.switches.holdFindByIdOf = {};
        EXPECT_GT(m_served->records.releaseHeld(), 0);
    }

    std::unique_ptr<FoldersStore> m_ownFolders;
};

// The top folders, the shop cart and the groups are fetched in turn, then the definitions (none
// were held); nothing is imported before the last has come, then the edition's configuration
// and hooks are at once, and the campaign list has the edition's columns, each a definition
// the customer has.
TEST_F(CustomerScaffoldModel, ImportsOnceTheLoadsHaveComeInTurn)
{
    signInAs(kRik);
    // A store of definitions that nothing filled yet: the model fetches them.
    MetadataDefinitionsStore definitions(*m_client, m_bus, *m_user, kRq);
    ASSERT_TRUE(definitions.isEmpty());
    ZTCustomerScaffoldServices services = this->services();
    services.definitions = &definitions;
    const qsizetype framesBefore = m_server.sockets().streamFrames().size();
    m_served->records.switches.holdStreams = true;
    m_model = std::make_unique<ZTCustomerScaffoldModel>(EditionProfile::find(u"rq"_s), services,
                                                        shortOptions());
    ZTCustomerScaffoldModel &model = *m_model;
    QStringList held;
    for (int step = 0; step < 6 && model.appliedGeneration() == 0; ++step) {
        const qsizetype opened = streamsOpened(m_server, framesBefore).size();
        ASSERT_TRUE(waitUntil([&] {
            return streamsOpened(m_server, framesBefore).size() > opened ||
                   model.appliedGeneration() > 0;
        }));
        if (model.appliedGeneration() > 0)
            break;
        held.append(streamsOpened(m_server, framesBefore).last());
        EXPECT_FALSE(isRqConfiguration(m_configuration)) << held.last().toStdString();
        drainMicrotasks();
        m_served->records.releaseHeld();
    }
    m_served->records.switches.holdStreams = false;
    m_served->records.releaseHeld();
    settle(model);
    const qsizetype groups = held.indexOf(u"corvaneUserGroupPersister.find"_s);
    const qsizetype fetched = held.indexOf(u"corvaneMetadataDefinitionPersister.find"_s);
    ASSERT_GE(groups, 0) << held.join(u", ").toStdString();
    EXPECT_GT(fetched, groups) << held.join(u", ").toStdString();
    // The folders came over plain calls before any call of the shop cart.
    qsizetype lastFolderCall = -1;
    qsizetype firstCartCall = -1;
    const QList<RecordedRequest> &requests = m_server.requests();
    for (qsizetype i = 0; i < requests.size(); ++i) {
        if (requests[i].endpoint == u"corvaneFolderPersister")
            lastFolderCall = i;
        if (requests[i].endpoint.startsWith(u"corvaneShopCart") && firstCartCall < 0)
            firstCartCall = i;
    }
    ASSERT_GE(lastFolderCall, 0);
    ASSERT_GE(firstCartCall, 0);
    EXPECT_LT(lastFolderCall, firstCartCall);

    EXPECT_EQ(model.appliedGeneration(), 1u);
    EXPECT_TRUE(isRqConfiguration(m_configuration));
    EXPECT_TRUE(hasRqVisibility(m_callbacks));
    const QStringList columns = m_configuration.metaCampaignListColumns();
    EXPECT_EQ(columns.size(), 8);
    for (const QString &column : columns.mid(1))
        EXPECT_TRUE(definitions.findByName(column)) << column.toStdString();
    m_model.reset();
}

// A root user working for Rq gets its edition; working for Wendrik, a customer without one,
// every key and hook is back at the base.
TEST_F(CustomerScaffoldModel, RqThenACustomerWithoutAnEditionAtTheBase)
{
    const QByteArray base = writeJson(JsonValue(ZTCustomerConfiguration().toJson()));
    signInAs(kRoot);
    actFor(kRq);
    ZTCustomerScaffoldModel &rq = openModel();
    EXPECT_EQ(rq.edition().key, u"rq"_s);
    EXPECT_TRUE(isRqConfiguration(m_configuration));
    EXPECT_TRUE(hasRqVisibility(m_callbacks));
    actFor(kWendrik);
    ZTCustomerScaffoldModel &wendrik = openModel();
    EXPECT_TRUE(wendrik.edition().isDefault());
    EXPECT_EQ(writeJson(JsonValue(m_configuration.toJson())), base);
    EXPECT_FALSE(hasRqVisibility(m_callbacks));
    EXPECT_FALSE(m_callbacks.categorizeUploadByTrimbox(u"TOVANI/Orders/1/a.pdf"_s));
}

// A run of the construction still loading when a user-info event starts another: the later
// run applies, and the older one, ending last, applies nothing.
TEST_F(CustomerScaffoldModel, AnOlderRunEndingLastAppliesNothing)
{
    signInAs(kRik);
    ZTCustomerScaffoldModel &model = makeModelHeldAtItsFolders();
    // The later run reads the folders anew, unheld.
    m_served->records.switches.holdFindByIdOf = {};
    m_bus.fire(UserInfoModelEvent{m_user.get()});
    ASSERT_TRUE(waitUntil([&] { return model.appliedGeneration() == 2; }));
    EXPECT_EQ(model.generation(), 2u);
    EXPECT_TRUE(isRqConfiguration(m_configuration));
    // What the first run would import again if it applied.
    m_configuration.reset();
    m_callbacks.reset();
    QSignalSpy notified(&model, &ZTChangeNotifier::changed);
    releaseTheFolders();
    ASSERT_TRUE(waitUntil([&] { return !model.isBusy(); }));
    drainMicrotasks();
    EXPECT_EQ(model.appliedGeneration(), 2u);
    EXPECT_FALSE(isRqConfiguration(m_configuration));
    EXPECT_FALSE(hasRqVisibility(m_callbacks));
}

// Disposed, or gone, while its loads run: nothing is imported and nothing notified.
TEST_F(CustomerScaffoldModel, ADisposedModelAppliesNothing)
{
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "disposed");
        m_model.reset(); // the model and its store before the world they read
        m_ownFolders.reset();
        signInAs(kRik);
        ZTCustomerScaffoldModel &model = makeModelHeldAtItsFolders();
        if (destroyed)
            m_model.reset();
        else
            model.dispose();
        int notified = 0;
        if (!destroyed)
            QObject::connect(&model, &ZTChangeNotifier::changed, [&notified] { ++notified; });
        releaseTheFolders();
        m_bus.fire(UserInfoModelEvent{m_user.get()});
        // The store's own fetch of the released folders ends; no import follows.
        ASSERT_TRUE(
            waitUntil([&] { return m_ownFolders->findByName(u"Shop"_s).get() != nullptr; }));
        drainMicrotasks();
        EXPECT_FALSE(isRqConfiguration(m_configuration));
        if (!destroyed) {
            EXPECT_EQ(model.appliedGeneration(), 0u);
            EXPECT_EQ(notified, 0);
        }
    }
}

// The header colours from the customer's fields: absent without a definition, an inactive or
// unassigned one; the default colour for an assigned field without a value; a text that is no
// colour is absent with one warning however often it is read.
TEST_F(CustomerScaffoldModel, HeaderColoursFromTheCustomersFields)
{
    const struct
    {
        Account account;
        std::optional<QColor> background;
        std::optional<QColor> foreground;
    } rows[] = {
        {kAnna, QColor(0x1B, 0x5E, 0x20), QColor(Qt::white)},
        {kRik, QColor(0x00, 0xAD, 0xF0), std::nullopt},
        {kFleur, std::nullopt, std::nullopt}, // inactive, unassigned
        {kTim, std::nullopt, std::nullopt},   // "#12345"
        {kRoot, std::nullopt, std::nullopt},  // no definitions
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.account.email);
        signInAs(row.account);
        ZTCustomerScaffoldModel &model = openModel();
        EXPECT_EQ(model.headerBackgroundColor(), row.background);
        EXPECT_EQ(model.headerForegroundColor(), row.foreground);
    }
    // tim again, read twice more: one warning for the customer's field.
    testing::CapturedLog log(u"ZTCustomerScaffoldModel"_s);
    signInAs(kTim);
    ZTCustomerScaffoldModel &model = openModel();
    m_bus.fire(UserInfoModelEvent{m_user.get()});
    ASSERT_TRUE(waitUntil([&] { return model.appliedGeneration() == 2; }));
    settle(model);
    const QStringList warnings = log.messages(u"ZTCustomerScaffoldModel"_s, Level::WARNING);
    ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(warnings.first().contains(u"customer_header_background_color \"#12345\""_s));
}

// The dialog colours go into the light theme over the theme's own, so a customer without them
// shows the theme's own again.
TEST_F(CustomerScaffoldModel, DialogColoursStartFromTheThemesOwn)
{
    // The default theme's dialogs read the scheme; Porvelt's have a dialog extension whose
    // header a dialog reads ahead of the scheme.
    for (const ZTTheme theme : {ZTTheme::Default, ZTTheme::Porvelt}) {
        SCOPED_TRACE(int(theme));
        m_theme.setTheme(theme);
        const ThemeData &own = ZTThemes::light(theme);
        signInAs(kAnna);
        openModel();
        EXPECT_EQ(m_theme.light().colorScheme.secondary, QColor(0x2E, 0x7D, 0x32));
        EXPECT_EQ(m_theme.light().colorScheme.onSecondary, QColor(Qt::white));
        if (const auto *dialog = m_theme.light().extension<ZTDialogThemeExtension>()) {
            EXPECT_EQ(dialog->headerColor, QColor(0x2E, 0x7D, 0x32));
            EXPECT_EQ(dialog->onHeader, QColor(Qt::white));
        } else {
            EXPECT_EQ(theme, ZTTheme::Default);
        }
        signInAs(kRik);
        openModel();
        EXPECT_TRUE(m_theme.light() == own);
    }
}

// Family A keeps the compact menu in "<prefix><customer>-desktop": nothing is stored before the
// cookie was read; afterwards the flag is, and the next model reads it back.
TEST_F(CustomerScaffoldModel, TheCompactMenuCookie)
{
    signInAs(kRik);
    const QString name = u"zt-rq-scaffold-Rq-desktop"_s;
    const auto stored = [&]() -> std::optional<QString> {
        const std::optional<CorvaneUserSetting> setting =
            runTask(m_client->corvaneUserSettingPersister.findByName(kRq, *m_user->userId(), name));
        return setting ? std::optional(setting->setting) : std::nullopt;
    };
    ZTCustomerScaffoldModel &first = makeModel();
    EXPECT_FALSE(first.isCookieLoaded());
    first.setCompactMenu(true);
    first.controller().doSaveCookieSettings();
    settle(first);
    ASSERT_TRUE(waitUntil([&] { return first.isCookieLoaded(); }));
    EXPECT_FALSE(stored());
    EXPECT_EQ(first.cookieSettings().settingName(), name);
    EXPECT_TRUE(first.drawerFlags()->fixedDrawerOnlyIcons);
    first.controller().doSaveCookieSettings();
    ASSERT_TRUE(waitUntil([&] { return stored().has_value(); }));
    EXPECT_EQ(stored(), u"{\"compactMenu\":true}"_s);

    ZTCustomerScaffoldModel &next = makeModel();
    ASSERT_TRUE(waitUntil([&] { return next.isCookieLoaded(); }));
    EXPECT_TRUE(next.compactMenu());
    EXPECT_EQ(next.drawerFlags(),
              (ZTEditionDrawerFlags{
                  .fixedDrawer = true, .fixedDrawerOnlyIcons = true, .showTabs = false}));
}

// Three of the customer's top folders renamed by another client: one notification, and the
// family A key follows each new version. A folder below another and another customer's change
// the nothing.
TEST_F(CustomerScaffoldModel, TopFolderPushesFoldIntoOneNotification)
{
    signInAs(kRik);
    ZTCustomerScaffoldModel &model = openModel();
    const ZTDrawerKey before = model.drawerKey();
    EXPECT_EQ(before.count, 4);
    ASSERT_EQ(before.folders.size(), 4);
    EXPECT_EQ(before.folders.first(), (std::pair<qint64, qint64>{2860, 1}));
    QSignalSpy notified(&model, &ZTChangeNotifier::changed);
    const QList<std::pair<qint64, QString>> renames{
        {kRqShop, u"Winkel"_s}, {kRqHelp, u"Hulp"_s}, {kRqDna, u"DNA"_s}};
    for (const auto &[id, name] : renames)
        ASSERT_TRUE(m_served->editions.rename(u"CorvaneFolder"_s, id, name));
    ASSERT_TRUE(waitUntil([&] { return notified.count() >= 1; }));
    drainMicrotasks();
    EXPECT_FALSE(model.hasPendingNotification());
    EXPECT_EQ(notified.count(), 1);
    ASSERT_TRUE(waitUntil([&] { return m_folders->findByName(u"Winkel"_s).get() != nullptr; }));
    const ZTDrawerKey after = model.drawerKey();
    EXPECT_EQ(after.count, 4);
    EXPECT_NE(after, before);

    CorvaneEntityChanged below;
    below.id = 2866;
    below.customerId = kRq;
    below.version = 9;
    below.parentId = 12;
    below.className = u"CorvaneFolder"_s;
    CorvaneEntityChanged foreign = below;
    foreign.customerId = kPorvelt;
    foreign.parentId = std::nullopt;
    CorvaneEntityChanged file = below;
    file.parentId = std::nullopt;
    file.className = u"CorvaneFile"_s;
    for (const CorvaneEntityChanged &push : {below, foreign, file})
        m_bus.fire(push);
    drainMicrotasks();
    EXPECT_FALSE(model.hasPendingNotification());
    EXPECT_EQ(notified.count(), 1);
}

// Family B's key is the number of top folders: a new version leaves it, a new folder changes it.
TEST_F(CustomerScaffoldModel, FamilyBsDrawerKeyIsTheCount)
{
    signInAs(kTim);
    ZTCustomerScaffoldModel &model = openModel();
    EXPECT_EQ(model.edition().family, ZTEditionFamily::B);
    const ZTDrawerKey before = model.drawerKey();
    // Shop, TOVANI, and the order processor's Imposition and Orders.
    EXPECT_EQ(before, (ZTDrawerKey{.folders = {}, .count = 4}));
    ASSERT_TRUE(m_served->editions.rename(u"CorvaneFolder"_s, 3734, u"Winkel"_s));
    ASSERT_TRUE(waitUntil([&] { return m_folders->findByName(u"Winkel"_s).get() != nullptr; }));
    EXPECT_EQ(model.drawerKey(), before);
    m_served->records.write(u"CorvaneFolder"_s,
                            JsonMap::create({{u"customerId"_s, kTovani},
                                             {u"name"_s, u"Archief"_s},
                                             {u"active"_s, true},
                                             {u"createdAt"_s, u"2027-01-04T08:00:00.000Z"_s}}));
    runTask(m_folders->fetch());
    EXPECT_EQ(model.drawerKey().count, 5);
}

} // namespace
} // namespace zt::editions_test
