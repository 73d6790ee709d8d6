// The editions' render rules without a window: one table per user of what each family shows,
// the folder states the families read apart, the menu icon's chain, the DNA-edit counts and the
// dashboard sets, over a user-info model of a fresh loopback server with fake stores.
#include "../../tests/models/user_info/user_info_fixture.h"

#include "core/configuration/zt_customer_configuration.h"
#include "core/editions/zt_customer_scaffold_controller.h"
#include "core/editions/zt_edition_drawer_entries.h"
#include "core/editions/zt_edition_look.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/records/entity_records.h"
#include "zt_captured_log.h"

#include <QFileInfo>
#include <QHash>

namespace zt::user_info_test {
namespace {

using namespace Qt::StringLiterals;
using G = ZTScaffoldGate;

const QString kRoot = u"ZelmoTarrowin"_s;
// Acme is the customer of the ordinary users and the one the root user acts for. The customer with
// kSleeping's id is created inactive.
constexpr qint64 kAcme = 10;
constexpr qint64 kRootCustomer = 1;
constexpr qint64 kSleeping = 20;

// The order of these rows is the order of the words in the strings that shown() builds, so moving
// a row breaks the expected texts of the first test. A gate that is not listed here would go
// unnoticed there. Two texts are shorter than their gates: dnaReadWrite and dnaReadOnly drop the
// "shop", and orderProcessor drops the "simple".
const QList<std::pair<G, const char *>> kGateNames{
    {G::drawer, "drawer"},
    {G::customerPicker, "customerPicker"},
    {G::userInfo, "userInfo"},
    {G::shopCart, "shopCart"},
    {G::webShop, "webShop"},
    {G::shopDnaReadWrite, "dnaReadWrite"},
    {G::shopDnaReadOnly, "dnaReadOnly"},
    {G::beeldbank, "beeldbank"},
    {G::campaign, "campaign"},
    {G::dashboard, "dashboard"},
    {G::fileSystem, "fileSystem"},
    {G::metrics, "metrics"},
    {G::chat, "chat"},
    {G::userManagement, "userManagement"},
    {G::customers, "customers"},
    {G::management, "management"},
    {G::testApplication, "testApplication"},
    {G::simpleOrderProcessor, "orderProcessor"},
};

// The users that signInAs can put in place. The first three are the same user 5 of the root
// customer: plain, with debug groups, and acting for another customer.
enum class Who { root, rootDebugShop, actingForAcme, manager, uploader, storeUser, inactive, none };

// The customer's groups: every name a rule tests, and uploader.
class ScaffoldRulesTest : public UserInfoTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the group store and the user-info model used here
        // belong to it.
        UserInfoTest::SetUp();
        m_groups.clear();
        // The tests name groups by these ids: makeUser(6, kAcme, {1, 11}) is a manager who is also
        // an uploader. Changing an id here silently changes who those users are.
        const QList<std::pair<qint64, const char *>> groups{
            {1, "manager"}, {2, "admin"}, {4, "dev"},        {11, "uploader"},  {12, "campaign"},
            {13, "shop"},   {14, "dna"},  {15, "beeldbank"}, {16, "dnaviewer"}, {17, "tester"}};
        for (const auto &[id, name] : groups)
            m_groups.put(makeGroup(id, QString::fromLatin1(name)));
        // The starting point of each test is that all six folders are there and active; a test
        // that needs another state replaces the set.
        setFolders({{u"Shop"_s, true},
                    {u"DNA"_s, true},
                    {u"Campagnes"_s, true},
                    {u"Beeldbank"_s, true},
                    {u"Imposition"_s, true},
                    {u"Orders"_s, true}});
    }

    // Replaces the whole set and does not add to it, so a folder left out of the list is missing.
    // That is a different state from one listed with false, which is present but inactive, and the
    // two families treat these states differently.
    void setFolders(const QList<std::pair<QString, bool>> &folders)
    {
        m_folders.clear();
        qint64 id = 100;
        for (const auto &[name, active] : folders)
            m_folders.insert(name, std::make_shared<const CorvaneFolder>(
                                       namedRecord<CorvaneFolder>(++id, name, active)));
    }

    // Puts the model into the state of one user, whatever the test did before, so the row loops
    // can go from user to user without a fresh fixture.
    void signInAs(Who who)
    {
        // Debug groups and the customer acted for are cleared first, as they could otherwise carry
        // over: in the first table, rootDebugShop's "shop" would still be set when the row for
        // actingForAcme begins.
        m_model->setDebugUserGroups({});
        m_model->setImpersonateFor(nullptr);
        switch (who) {
        case Who::root:
        case Who::rootDebugShop:
        case Who::actingForAcme:
            // Acme has to be in the store before findById below can return it. The other two root
            // users get it as well but do not look it up.
            m_customers.put(makeCustomer(kAcme, u"Acme"_s));
            signIn(makeUser(5, kRootCustomer), makeCustomer(kRootCustomer, kRoot));
            if (who == Who::rootDebugShop)
                m_model->setDebugUserGroups({u"shop"_s});
            if (who == Who::actingForAcme)
                m_model->setImpersonateFor(m_customers.findById(kAcme));
            break;
        case Who::manager:
            signIn(makeUser(6, kAcme, {1}), makeCustomer(kAcme, u"Acme"_s));
            break;
        case Who::uploader:
            signIn(makeUser(7, kAcme, {11}), makeCustomer(kAcme, u"Acme"_s));
            break;
        case Who::storeUser:
            signIn(makeUser(8, kAcme, {12}), makeCustomer(kAcme, u"Acme"_s));
            break;
        case Who::inactive: // a manager of a customer that is no longer active
            signIn(makeUser(9, kSleeping, {1}), makeCustomer(kSleeping, u"Slapend"_s, false));
            break;
        case Who::none:
            signIn(makeUser(10, kAcme, {}), makeCustomer(kAcme, u"Acme"_s));
            break;
        }
        // Runs the pending microtasks before returning, so that a test can ask the rules straight
        // away.
        drainMicrotasks();
    }

    // Builds a new rules object over the fixture's live state. The model and the configuration go
    // in as pointers and the folder lookup captures this, so the object must not outlive the test.
    // The lookup reads m_folders at the moment it is called. A name that find does not know, such
    // as Wendrik, gives the rules of the default edition.
    ZTScaffoldRules rules(const char *edition)
    {
        return ZTScaffoldRules(
            EditionProfile::find(QString::fromLatin1(edition)),
            {.userInfo = m_model.get(),
             .topFolder = [this](const QString &name) { return m_folders.value(name); },
             .configuration = &m_configurationValues});
    }

    // The gates that show, by name, the menu icon's answer last.
    static QString shown(const ZTScaffoldRules &r)
    {
        // Folds the answers into one line that can be compared with a golden text. The "| menu"
        // part is added just when the menu icon is enabled, so an expected text without it also
        // asserts that the icon is off.
        QStringList names;
        for (const auto &[gate, name] : kGateNames) {
            if (r.shouldRender(gate))
                names.append(QString::fromLatin1(name));
        }
        if (r.shouldRenderMenuIconEnabled())
            names.append(u"| menu"_s);
        return names.join(u' ');
    }

    // QHash::value gives a null RecordPtr for a name it does not hold, and that is how a missing
    // folder reaches the rules.
    QHash<QString, RecordPtr<CorvaneFolder>> m_folders;
    // The tests leave these values at the base, so differences between two editions' answers do
    // not come from the configuration.
    ZTCustomerConfiguration m_configurationValues;
};

// Every folder there and active: what family A (rq) and family B (tovani) offer each user.
TEST_F(ScaffoldRulesTest, WhatEachUserIsOfferedByFamily)
{
    // Rq answers for family A and tovani for family B. A gate absent from a text may be one whose
    // rule refused this user, or one that the edition does not have; the next test tells these
    // apart with has(). That is why "customers" is missing from the whole familyB column: tovani
    // has no such gate.
    const struct
    {
        Who who;
        const char *name;
        const char *familyA;
        const char *familyB;
    } rows[] = {
        {Who::root, "root",
         "drawer customerPicker userInfo shopCart webShop dnaReadWrite beeldbank campaign "
         "dashboard fileSystem chat userManagement customers management testApplication | menu",
         "drawer customerPicker userInfo shopCart webShop dnaReadWrite dnaReadOnly beeldbank "
         "campaign dashboard fileSystem metrics management testApplication orderProcessor | menu"},
        // The groups follow the debug groups; family B still lets a root user manage.
        {Who::rootDebugShop, "root with debug groups",
         "drawer customerPicker userInfo shopCart webShop customers | menu",
         "drawer customerPicker userInfo shopCart webShop management orderProcessor | menu"},
        {Who::actingForAcme, "acting for a customer",
         "drawer customerPicker shopCart webShop dnaReadWrite beeldbank campaign dashboard "
         "fileSystem management testApplication | menu",
         "drawer customerPicker shopCart webShop dnaReadWrite dnaReadOnly beeldbank campaign "
         "dashboard fileSystem metrics management testApplication orderProcessor | menu"},
        {Who::manager, "manager",
         "drawer userInfo shopCart webShop dnaReadWrite beeldbank campaign dashboard "
         "userManagement customers | menu",
         "drawer userInfo shopCart webShop dnaReadWrite dnaReadOnly beeldbank campaign dashboard "
         "fileSystem orderProcessor | menu"},
        {Who::uploader, "uploader", "drawer userInfo customers", "drawer userInfo orderProcessor"},
        {Who::storeUser, "store user", "drawer userInfo campaign dashboard customers",
         "drawer userInfo campaign dashboard orderProcessor"},
        // The entries' own tests still answer, in a drawer that does not show.
        {Who::inactive, "inactive",
         "webShop dnaReadWrite beeldbank campaign dashboard userManagement customers",
         "webShop dnaReadWrite dnaReadOnly beeldbank campaign dashboard fileSystem "
         "orderProcessor"},
        {Who::none, "no groups", "drawer userInfo customers", "drawer userInfo orderProcessor"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The sign-in comes before both calls of rules(), so the two families are asked about the
        // same user in the same state.
        signInAs(row.who);
        EXPECT_EQ(shown(rules("rq")), QString::fromLatin1(row.familyA));
        EXPECT_EQ(shown(rules("Tovani")), QString::fromLatin1(row.familyB));
    }
}

// The members only one edition of family B has; the default edition answers both, as its
// stand-in drawer asks family B's rules.
TEST_F(ScaffoldRulesTest, EachFamilyBEditionLacksOneMember)
{
    signInAs(Who::manager);
    // Asked with has(), because a false from shouldRender could just as well come from the user or
    // the folders.
    EXPECT_FALSE(rules("Tovani").has(G::customers));
    EXPECT_TRUE(rules("Tovani").shouldRenderSimpleOrderProcessor());
    EXPECT_TRUE(rules("ZelmoTarrowin").shouldRenderCustomers());
    EXPECT_FALSE(rules("ZelmoTarrowin").has(G::simpleOrderProcessor));
    EXPECT_TRUE(rules("Wendrik").shouldRenderCustomers());
    EXPECT_TRUE(rules("Wendrik").shouldRenderSimpleOrderProcessor());
    EXPECT_TRUE(rules("Wendrik").shouldRenderFileSystem()); // the looser family's
    for (const G gate : {G::shopDnaReadOnly, G::metrics, G::simpleOrderProcessor})
        EXPECT_FALSE(rules("fandel_co").has(gate));
    // Lacking the chat gate does not mean a drawer without a chat room:
    // DrawerEntriesByFamilyAndUser expects the Chatroom entry for zelmo_tarrowin's manager.
    for (const G gate : {G::chat, G::userManagement})
        EXPECT_FALSE(rules("ZelmoTarrowin").has(gate));
}

// Family A wants its folders active and campaigns a DNA folder too; family B only that they are
// there. The order processor needs both folders and no group.
TEST_F(ScaffoldRulesTest, FolderStatesByFamily)
{
    // The first table shows that a manager passes these gates when all the folders are active, so
    // here the folders alone decide the answers.
    signInAs(Who::manager);
    // Shop and Beeldbank are present but inactive, DNA is active, and Campagnes, Imposition and
    // Orders are missing.
    setFolders({{u"Shop"_s, false}, {u"DNA"_s, true}, {u"Beeldbank"_s, false}});
    EXPECT_FALSE(rules("rq").shouldRenderShopCart());
    EXPECT_FALSE(rules("rq").shouldRenderWebShop());
    EXPECT_TRUE(rules("Tovani").shouldRenderShopCart());
    EXPECT_TRUE(rules("Tovani").shouldRenderWebShop());
    EXPECT_TRUE(rules("rq").shouldRenderBeeldbank()); // present is enough in both
    EXPECT_TRUE(rules("Tovani").shouldRenderBeeldbank());

    // Campagnes stands alone. Family A refuses its campaigns for want of the DNA folder, while
    // family B looks for Campagnes and nothing more.
    setFolders({{u"Campagnes"_s, true}});
    EXPECT_FALSE(rules("rq").shouldRenderCampaign());
    EXPECT_TRUE(rules("Tovani").shouldRenderCampaign());
    EXPECT_FALSE(rules("Tovani").shouldRenderShopDnaReadWrite());
    EXPECT_FALSE(rules("Tovani").shouldRenderSimpleOrderProcessor());

    // From here on the user is an uploader, so a true answer cannot come from a manager's rights.
    signInAs(Who::uploader);
    // Orders is inactive and still counts, as presence is enough for the order processor. Two
    // lines down it is missing, and the entry goes.
    setFolders({{u"Imposition"_s, true}, {u"Orders"_s, false}});
    EXPECT_TRUE(rules("Tovani").shouldRenderSimpleOrderProcessor());
    setFolders({{u"Imposition"_s, true}});
    EXPECT_FALSE(rules("Tovani").shouldRenderSimpleOrderProcessor());
}

// The menu icon follows its family's chain: an entry outside it (the order processor, the
// campaign) does not open the drawer, and nothing opens a drawer that does not show.
TEST_F(ScaffoldRulesTest, MenuIconChains)
{
    signInAs(Who::storeUser);
    // Asserted first so that the false answers below mean something: an entry does show for this
    // user, yet it does not switch the menu icon on.
    EXPECT_TRUE(rules("rq").shouldRenderCampaign());
    EXPECT_FALSE(rules("rq").shouldRenderMenuIconEnabled());
    EXPECT_FALSE(rules("Tovani").shouldRenderMenuIconEnabled());

    // A tester only: the test application is in both chains.
    m_model->setDebugUserGroups({});
    // Group 17 is the tester and nothing else, so no other group's rule can be what enables the
    // icon.
    signIn(makeUser(11, kAcme, {17}), makeCustomer(kAcme, u"Acme"_s));
    EXPECT_TRUE(rules("rq").shouldRenderMenuIconEnabled());
    EXPECT_TRUE(rules("Tovani").shouldRenderMenuIconEnabled());

    // Family B's metrics open it for an administrator without any folder.
    setFolders({});
    signIn(makeUser(12, kAcme, {2}), makeCustomer(kAcme, u"Acme"_s));
    // With the folder set empty even an administrator gets no image bank, so the icon must owe its
    // answer to an entry that needs no folder.
    EXPECT_FALSE(rules("rq").shouldRenderBeeldbank());
    EXPECT_TRUE(rules("rq").shouldRenderMenuIconEnabled()); // the file system
    // Group 16, dnaviewer, may read the DNA without editing it. Family A has no gate for that, so
    // its chain stays empty for this user, while family B's read-only entry enables the icon.
    signIn(makeUser(13, kAcme, {16}), makeCustomer(kAcme, u"Acme"_s));
    setFolders({{u"DNA"_s, true}});
    EXPECT_FALSE(rules("rq").shouldRenderMenuIconEnabled());
    EXPECT_TRUE(rules("Tovani").shouldRenderMenuIconEnabled()); // the read-only DNA

    signInAs(Who::inactive);
    setFolders({{u"Shop"_s, true}});
    // The web shop's own test passes for an inactive customer. The icon is still off, because the
    // drawer's own gate has to pass as well.
    EXPECT_TRUE(rules("rq").shouldRenderWebShop());
    EXPECT_FALSE(rules("rq").shouldRenderMenuIconEnabled());
}

// A customer that defines none of the groups: each rule fails, and each set of names is told
// once however often the drawer asks.
TEST_F(ScaffoldRulesTest, UndefinedGroupsAreToldOncePerSet)
{
    signInAs(Who::manager);
    // The groups go after the sign-in: the user still carries group id 1, but there is no longer
    // any group behind it, nor behind the names that the rules ask for.
    m_groups.clear();
    // The capture starts after the sign-in, so the count below covers the questions asked in the
    // loop.
    testing::CapturedLog log(u"ZTUserInfoModel"_s);
    // Three rounds with two editions make six passes over the gates, each with a new rules object.
    // The memory of what was already told can therefore not lie in the rules themselves.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown(rules("rq")), u"drawer userInfo customers"_s);
        EXPECT_EQ(shown(rules("Tovani")), u"drawer userInfo orderProcessor"_s);
    }
    const QStringList warnings = log.messages(u"ZTUserInfoModel"_s, Level::WARNING);
    // shop, dna, dnaviewer, beeldbank, campaign (campaign and dashboard), tester, the staff and
    // administrators' sets: one line each.
    EXPECT_EQ(warnings.size(), 8) << warnings.join(u'\n').toStdString();
    // The shop's rule asks for four names at once and the warning quotes them as one set, so the
    // eight lines count sets and not names.
    EXPECT_TRUE(warnings.contains(u"Undefined user-groups: {admin, dev, manager, shop}"_s));
}

// A store user's own-store entries: one linked store fetched (or none) edits it, more list them;
// managers and root users get neither.
TEST_F(ScaffoldRulesTest, DnaEditCounts)
{
    // Two definitions, since a user can be linked in two ways: 501 has the input type for a single
    // store and 502 the one for a list.
    CorvaneMetadataDefinition link =
        namedRecord<CorvaneMetadataDefinition>(501, u"userShopDnaLink"_s);
    link.inputType = u"DnaLink"_s;
    CorvaneMetadataDefinition links =
        namedRecord<CorvaneMetadataDefinition>(502, u"userShopDnaLinks"_s);
    links.inputType = u"DnaLinks"_s;
    m_definitions.put(link);
    m_definitions.put(links);
    // The provider starts empty, so the linked stores are known by id but not yet fetched. Sources
    // keeps a pointer to it, and files must therefore live as long as sources is used.
    FakeProvider<CorvaneFile> files;
    ZTDnaLinkSources sources;
    sources.files = &files;
    CorvaneUser user = makeUser(8, kAcme, {12});
    // The user carries both definitions and a value for each. Store 901 is in both fields, so the
    // links name three different stores and not four.
    user.metadataDefinitionIds = QList<qint64>{501, 502};
    user.setField(u"userShopDnaLink"_s, FieldValue(qint64(901)));
    user.setField(u"userShopDnaLinks"_s, FieldValue(QList<qint64>{901, 902, 903}));
    signIn(user, makeCustomer(kAcme, u"Acme"_s));
    // None of the three stores is fetched yet, which counts as the single-store case: the editor
    // shows and the list does not.
    EXPECT_TRUE(rules("rq").shouldRenderUserDnaEdit(sources));
    EXPECT_FALSE(rules("rq").shouldRenderUserDnaMultipleEdit(sources));
    // With all three stores in the provider the count goes from 0 to 3, and the answers swap: the
    // editor goes and the list comes.
    for (const qint64 id : {901, 902, 903})
        files.put(namedRecord<CorvaneFile>(id, QString::number(id)));
    EXPECT_FALSE(rules("rq").shouldRenderUserDnaEdit(sources));
    EXPECT_TRUE(rules("rq").shouldRenderUserDnaMultipleEdit(sources));
    EXPECT_FALSE(rules("Tovani").shouldRenderUserDnaMultipleEdit(sources)); // family A only

    // The three stores are still there, but the DNA folder is now inactive, and for family A that
    // is enough to remove the list.
    setFolders({{u"Campagnes"_s, true}, {u"DNA"_s, false}});
    EXPECT_FALSE(rules("rq").shouldRenderUserDnaMultipleEdit(sources));

    // DNA is made active again first, so that the refusals below come from who the user is and not
    // from the folder.
    setFolders({{u"Campagnes"_s, true}, {u"DNA"_s, true}});
    for (const Who who : {Who::manager, Who::root}) {
        signInAs(who);
        EXPECT_FALSE(rules("rq").shouldRenderUserDnaEdit(sources));
        EXPECT_FALSE(rules("rq").shouldRenderUserDnaMultipleEdit(sources));
    }
}

// A manager or a root user acting for a customer gets the manager's tiles, even when also an
// uploader; the set follows the edition.
TEST_F(ScaffoldRulesTest, DashboardSets)
{
    // Compared as a list, so the order of the tiles counts as well as their names.
    const QStringList managerTiles{u"zt-dashboard-user-count"_s, u"zt-dashboard-customer-storage"_s,
                                   u"zt-dashboard-campaign-manager-status"_s};
    signIn(makeUser(6, kAcme, {1, 11}), makeCustomer(kAcme, u"Acme"_s));
    EXPECT_EQ(rules("rq").dashboardContents(), managerTiles);
    // Zelmo_tarrowin uses the other dashboard set: the first two tiles are the same and the third
    // differs. The parentheses around the list are needed, as the macro would otherwise take the
    // commas between the braces for argument separators.
    EXPECT_EQ(rules("ZelmoTarrowin").dashboardContents(),
              (QStringList{u"zt-dashboard-user-count"_s, u"zt-dashboard-customer-storage"_s,
                           u"zt-dashboard-all-user-count"_s}));
    signInAs(Who::actingForAcme);
    EXPECT_EQ(rules("Porvelt").dashboardContents(), managerTiles);
    signInAs(Who::uploader);
    EXPECT_EQ(rules("fandel_co").dashboardContents(),
              (QStringList{u"zt-dashboard-campaign-header"_s,
                           u"zt-dashboard-campaign-uploader-status"_s}));
    // For the same uploader tovani has one status tile, without the header that comes first in the
    // campaign set.
    EXPECT_EQ(rules("Tovani").dashboardContents(), QStringList{u"zt-dashboard-campaign-status"_s});
    signInAs(Who::storeUser);
    EXPECT_EQ(
        rules("rq").dashboardContents(),
        (QStringList{u"zt-dashboard-campaign-header"_s, u"zt-dashboard-campaign-user-status"_s}));
    // The default edition yields no tiles at all for this store user, so code that uses the list
    // must cope with an empty one.
    EXPECT_TRUE(rules("Wendrik").dashboardContents().isEmpty());
}

// The drawers' labels in English for the test's length, the locale before after it.
struct EnglishTexts
{
    // The member saved is built before this body runs, so it takes the default locale that was in
    // force until now. Setting the locale in an initialiser ahead of it would lose that value.
    EnglishTexts() { QLocale::setDefault(QLocale(u"en_GB"_s)); }
    // Done in the destructor, so the old locale comes back even when a failed ASSERT leaves the
    // test early.
    ~EnglishTexts() { QLocale::setDefault(saved); }
    const QLocale saved;
};

// What an edition's drawer shows: "label" of each entry, "label[sub, ...]" of a sub-menu.
QString drawerOf(const ZTScaffoldRules &r, const ZTDnaLinkSources &dna = {})
{
    // Gives texts such as "Metrics[Queue metrics, Machine metrics] | Users". The entries come out
    // in drawer order, so a moved entry fails the comparison. The drawer's inputs hold a pointer
    // to r, which is valid here because a temporary passed by the caller lives until the whole
    // call is done.
    QStringList entries;
    for (const ZTLauncherItem &item : ZTEditionDrawerEntries::shown({.rules = &r, .dna = dna})) {
        QString entry = item.label();
        // An entry without sub-entries is written as its bare label. One level is followed;
        // sub-entries are not searched for entries of their own.
        if (!item.subItems.isEmpty()) {
            QStringList subs;
            for (const ZTLauncherItem &sub : item.subItems)
                subs << sub.label();
            entry += u'[' + subs.join(u", "_s) + u']';
        }
        entries << entry;
    }
    return entries.join(u" | "_s);
}

// Every folder there and active: the entries of family A (rq), tovani and zelmo_tarrowin by user,
// in English.
TEST_F(ScaffoldRulesTest, DrawerEntriesByFamilyAndUser)
{
    // Declared before the first drawer is built and alive to the end of the test, since the labels
    // follow the default locale.
    const EnglishTexts english;
    // The two editions of family B need a column each: zelmo_tarrowin has no Simple order
    // processor, and it puts Admin tools first under Management for a root user who is not acting
    // for a customer.
    const struct
    {
        Who who;
        const char *name;
        // An entry need not hang on the gate of the same name: rq shows Metrics to root here,
        // while the first table lists no metrics gate for it. The campaign entry also changes its
        // label in this column, from "Packages" for a manager to "Package" for a store user.
        const char *familyA;
        const char *tovani;
        const char *zelmo;
    } rows[] = {
        {Who::root, "root",
         "Dashboard | Packages | "
         "Management[Customers, Users, User-groups, User settings, Metadata-definitions, Import "
         "definitions, JSON import, Webshop orders] | "
         "Metrics[Queue metrics, Machine metrics] | Users | Chatroom | "
         "Files and folders | Imagebank | Shop DNA | Shop cart | Webshop | "
         "Test application",
         "Management[Customers, Users, User-groups, User settings, Metadata-definitions, Import "
         "definitions, JSON import, Webshop orders] | "
         "Metrics[Queue metrics, Machine metrics] | Chatroom | "
         "Files and folders | Imagebank | Shop DNA | Shop DNA (read only) | "
         "Dashboard | Simple order processor | Packages | Shop cart | Webshop | "
         "Test application",
         "Management[Admin tools, Customers, Users, User-groups, User settings, "
         "Metadata-definitions, Import definitions, JSON import, Webshop orders] | "
         "Metrics[Queue metrics, Machine metrics] | Chatroom | "
         "Files and folders | Imagebank | Shop DNA | Shop DNA (read only) | "
         "Dashboard | Packages | Shop cart | Webshop | Test application"},
        {Who::rootDebugShop, "root with debug groups", "Shop cart | Webshop",
         "Management[Customers, Users, User-groups, User settings, Metadata-definitions, Import "
         "definitions, JSON import, Webshop orders] | "
         "Chatroom | Simple order processor | Shop cart | Webshop",
         "Management[Admin tools, Customers, Users, User-groups, User settings, "
         "Metadata-definitions, Import definitions, JSON import, Webshop orders] | "
         "Chatroom | Shop cart | Webshop"},
        {Who::actingForAcme, "acting for a customer",
         "Dashboard | Packages | "
         "Management[Users, User-groups, User settings, Metadata-definitions, Import definitions, "
         "JSON import, Webshop orders] | "
         "Metrics[Queue metrics, Machine metrics] | Files and folders | "
         "Imagebank | Shop DNA | Shop cart | Webshop | Test application",
         "Management[Customers, Users, User-groups, User settings, Metadata-definitions, Import "
         "definitions, JSON import, Webshop orders] | "
         "Metrics[Queue metrics, Machine metrics] | Chatroom | "
         "Files and folders | Imagebank | Shop DNA | Shop DNA (read only) | "
         "Dashboard | Simple order processor | Packages | Shop cart | Webshop | "
         "Test application",
         "Management[Customers, Users, User-groups, User settings, Metadata-definitions, Import "
         "definitions, JSON import, Webshop orders] | "
         "Metrics[Queue metrics, Machine metrics] | Chatroom | "
         "Files and folders | Imagebank | Shop DNA | Shop DNA (read only) | "
         "Dashboard | Packages | Shop cart | Webshop | Test application"},
        {Who::manager, "manager",
         "Dashboard | Packages | Users | Imagebank | Shop DNA | Shop cart | "
         "Webshop",
         "Chatroom | Files and folders | Imagebank | Shop DNA | "
         "Shop DNA (read only) | Dashboard | Simple order processor | "
         "Packages | Shop cart | Webshop",
         "Chatroom | Files and folders | Imagebank | Shop DNA | "
         "Shop DNA (read only) | Dashboard | Packages | Shop cart | Webshop"},
        {Who::storeUser, "store user", "Dashboard | Package",
         "Chatroom | Dashboard | Simple order processor | Packages",
         "Chatroom | Dashboard | Packages"},
        {Who::inactive, "inactive", "", "", ""},
        {Who::none, "no groups", "", "Chatroom | Simple order processor", "Chatroom"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // An inactive user still passes several gates in the first table, yet the three drawers
        // are empty. The drawer's own gate has to pass before the entries' gates matter.
        signInAs(row.who);
        // No DNA sources are passed, so the store user's own-store entries do not appear in these
        // texts; the payload test below covers them.
        EXPECT_EQ(drawerOf(rules("rq")), QString::fromLatin1(row.familyA));
        EXPECT_EQ(drawerOf(rules("Tovani")), QString::fromLatin1(row.tovani));
        EXPECT_EQ(drawerOf(rules("ZelmoTarrowin")), QString::fromLatin1(row.zelmo));
    }
    // The default edition's drawer is the features' own.
    EXPECT_EQ(drawerOf(rules("Wendrik")), QString());
}

// The launches' payloads, golden: a store user with one linked store fetched edits it, with three
// lists them (editable while active); the fixed folders' and the dashboard's.
TEST_F(ScaffoldRulesTest, DrawerPayloads)
{
    CorvaneMetadataDefinition link =
        namedRecord<CorvaneMetadataDefinition>(501, u"userShopDnaLink"_s);
    link.inputType = u"DnaLink"_s;
    CorvaneMetadataDefinition links =
        namedRecord<CorvaneMetadataDefinition>(502, u"userShopDnaLinks"_s);
    links.inputType = u"DnaLinks"_s;
    m_definitions.put(link);
    m_definitions.put(links);
    FakeProvider<CorvaneFile> files;
    ZTDnaLinkSources sources;
    sources.files = &files;
    // The same user as in DnaEditCounts, with three different stores named by two fields, so the
    // two tests can be read side by side.
    CorvaneUser user = makeUser(8, kAcme, {12});
    user.metadataDefinitionIds = QList<qint64>{501, 502};
    user.setField(u"userShopDnaLink"_s, FieldValue(qint64(901)));
    user.setField(u"userShopDnaLinks"_s, FieldValue(QList<qint64>{901, 902, 903}));
    signIn(user, makeCustomer(kAcme, u"Acme"_s));
    // Kept in a named variable because inputs holds its address. With a temporary the pointer
    // would dangle before the first drawer is built.
    const ZTScaffoldRules rq = rules("rq");
    const ZTDrawerEntryInputs inputs{.rules = &rq, .dna = sources};
    // A lambda, since the drawer is read once before and once after the stores arrive. The sources
    // in inputs point to files, so the second call sees what was put there in between.
    const auto launches = [&] {
        QStringList shown;
        // Each text is the tag, a blank and the payload. An entry without a payload therefore ends
        // in the blank, as "zt-campaign-app " does.
        for (const ZTLauncherItem &item : ZTEditionDrawerEntries::shown(inputs))
            shown << item.info.uniqueTag() + u' ' + item.info.payload;
        return shown;
    };
    // No store is fetched yet, so the last entry is the record editor, and its payload is the bare
    // id 901 and not a JSON object.
    EXPECT_EQ(launches(),
              (QStringList{u"zt-dashboard-app {\"widgets\":[\"zt-dashboard-campaign-header\","
                           u"\"zt-dashboard-campaign-user-status\"]}"_s,
                           u"zt-campaign-app "_s, u"zt-file-record-editor-user-dna-app 901"_s}));
    for (const qint64 id : {901, 902, 903})
        files.put(namedRecord<CorvaneFile>(id, QString::number(id)));
    // With three stores the same place in the drawer launches another app: the file system, which
    // takes the record ids inside a JSON object. Store 901 is listed once although both fields
    // name it.
    EXPECT_EQ(launches().last(),
              u"zt-file-system-app-dna {\"readOnly\":false,\"path\":\"DNA\",\"recordIds\":[901,"
              u"902,903],\"fields\":[\"filiaalnaam\"]}"_s);

    using P = ZTDrawerPayload;
    // Payloads are compared as text, so the order of the keys is fixed too. The two DNA payloads
    // below differ from each other in readOnly alone.
    EXPECT_EQ(ZTEditionDrawerEntries::payloadOf(P::imagebank, inputs),
              u"{\"readOnly\":false,\"path\":\"Beeldbank\",\"viewtype\":\"tile\"}"_s);
    EXPECT_EQ(ZTEditionDrawerEntries::payloadOf(P::shopDna, inputs),
              u"{\"readOnly\":false,\"path\":\"DNA\",\"fields\":[\"filiaalnaam\"]}"_s);
    EXPECT_EQ(ZTEditionDrawerEntries::payloadOf(P::shopDnaReadOnly, inputs),
              u"{\"readOnly\":true,\"path\":\"DNA\",\"fields\":[\"filiaalnaam\"]}"_s);
    // The logo opens the dashboard for a user whose entry does not show.
    signInAs(Who::none);
    // Asked for directly, because the drawer leaves the dashboard out for a user without groups,
    // as the next line confirms.
    const ZTApplicationInfo dashboard = ZTEditionDrawerEntries::dashboardInfo(rules("rq"));
    EXPECT_FALSE(rules("rq").shouldRenderDashboard());
    EXPECT_EQ(dashboard.componentTag, u"zt-dashboard-app"_s);
    // A user without any group gets the same two tiles as the store user.
    EXPECT_EQ(dashboard.payload, u"{\"widgets\":[\"zt-dashboard-campaign-header\","
                                 u"\"zt-dashboard-campaign-user-status\"]}"_s);
}

// An entry whose tag the registry does not build is left out; a sub-menu without an entry too.
TEST_F(ScaffoldRulesTest, UnbuiltTagsAreLeftOut)
{
    // A registry that knows tags but builds nothing. It answers isRegistered from its list, and
    // the other two return empty results, so the test needs no real widget.
    struct Built final : IWidgetFactory
    {
        QStringList tags;
        std::optional<Constructor> factory(const QString &) const override { return {}; }
        QWidget *create(const QString &, const ZTComponentContext &, const std::optional<QString> &,
                        const std::optional<JsonMap> &, QWidget *) const override
        {
            return nullptr;
        }
        bool isRegistered(const QString &tag) const override { return tags.contains(tag); }
    } registry;
    // One tag belongs to an entry of the drawer itself and the other to an entry inside the
    // Metrics sub-menu, so both levels are put to the test.
    registry.tags = {u"zt-chat-room-app"_s, u"zt-metrics-queue-app"_s};
    signInAs(Who::root);
    // Named and not a temporary, because its address is used for as long as the drawer is being
    // built.
    const ZTScaffoldRules tovani = rules("Tovani");
    QStringList shown;
    for (const ZTLauncherItem &item :
         ZTEditionDrawerEntries::shown({.rules = &tovani, .registry = &registry})) {
        shown << item.info.uniqueTag();
        // The two blanks in front mark a sub-entry, so the flat list still tells which level a tag
        // came from.
        for (const ZTLauncherItem &sub : item.subItems)
            shown << u"  "_s + sub.info.uniqueTag();
    }
    // The empty text is the Metrics sub-menu, which has no tag of its own and stays because one of
    // its entries is built. Its machine metrics are gone, and so is the whole Management sub-menu,
    // as none of its tags is registered.
    EXPECT_EQ(shown, (QStringList{u""_s, u"  zt-metrics-queue-app"_s, u"zt-chat-room-app"_s}));
}

// Family A narrows to icons; family B keeps its one size whatever the mode.
TEST(EditionDrawerSizes, ByFamilyAndMode)
{
    using S = ZTEditionDrawerSizes;
    // The second argument is the compact mode. In both modes of family A the foot is half as wide
    // as the menu: 250 of 500 here, 62.5 of 125 below, which is why the width cannot be a whole
    // number.
    EXPECT_EQ(S::of(ZTEditionFamily::A, false), (S{.menuWidth = 500,
                                                   .heightLess = 50,
                                                   .headerHeight = 168,
                                                   .logoWidth = 80,
                                                   .footWidth = 250,
                                                   .footHeight = 50}));
    // The menu shrinks to a quarter, the logo to half and the header from 168 to 112, while
    // heightLess and footHeight stay as they are.
    EXPECT_EQ(S::of(ZTEditionFamily::A, true), (S{.menuWidth = 125,
                                                  .heightLess = 50,
                                                  .headerHeight = 112,
                                                  .logoWidth = 40,
                                                  .footWidth = 62.5,
                                                  .footHeight = 50}));
    // The same expected value serves both modes. The fields that are not named take the type's
    // defaults on the expected side.
    for (const bool compact : {false, true})
        EXPECT_EQ(S::of(ZTEditionFamily::B, compact), (S{.menuWidth = 500, .headerHeight = 56}));
}

// The header's controls by user: a root user acting for a customer has the pickers but neither
// the user information nor its edit button; an inactive user only logout and the flags.
TEST_F(ScaffoldRulesTest, HeaderControlsByUser)
{
    using C = ZTEditionHeaderControl;
    // The order in each list is the order in the header and is compared as such. The empty box,
    // logout and the locale picker stand in each row, the inactive user's included; the shop cart
    // is there for the manager but not for the store user, as in the first table.
    const struct
    {
        Who who;
        const char *name;
        QList<C> familyA;
    } rows[] = {
        {Who::root,
         "root",
         {C::emptyBox, C::customerPicker, C::userInfo, C::shopCart, C::debugUserGroupsPicker,
          C::userRecordEdit, C::logout, C::localePicker}},
        {Who::actingForAcme,
         "acting",
         {C::emptyBox, C::customerPicker, C::shopCart, C::debugUserGroupsPicker, C::logout,
          C::localePicker}},
        {Who::manager,
         "manager",
         {C::emptyBox, C::userInfo, C::shopCart, C::userRecordEdit, C::logout, C::localePicker}},
        {Who::storeUser,
         "store user",
         {C::emptyBox, C::userInfo, C::userRecordEdit, C::logout, C::localePicker}},
        {Who::inactive, "inactive", {C::emptyBox, C::logout, C::localePicker}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        signInAs(row.who);
        EXPECT_EQ(shownHeaderControls(rules("rq")), row.familyA);
        // Family B's expectation is built from family A's by adding the dark mode toggle at the
        // end, so a toggle anywhere else in the header fails.
        QList<C> familyB = row.familyA;
        familyB << C::darkModeToggle; // family B's folders are only looked for
        EXPECT_EQ(shownHeaderControls(rules("Tovani")), familyB);
    }
}

// A quarter of the window, within 400 to 800.
TEST(EditionLook, LoginDialogWidth)
{
    // For 1280 the quarter is 320 and is raised to 400, for 2000 it is 500 and stays, and for 4000
    // it is 1000 and is cut to 800. The widths 1600 and 3200 land exactly on the two limits, and a
    // window of width 0 still gives 400.
    const std::pair<int, int> rows[] = {{1280, 400}, {1600, 400}, {2000, 500},
                                        {3200, 800}, {4000, 800}, {0, 400}};
    for (const auto &[window, width] : rows)
        EXPECT_EQ(ZTEditionLook::loginDialogWidth(window), width) << window;
}

// The command line's customer names find their edition's pictures; fandel_co shows rq's.
TEST(EditionLook, CustomerNamesToAssets)
{
    const struct
    {
        const char *name;
        // These are resource paths that start with a colon. The existence check at the end cuts
        // the colon off and puts ZT_ASSET_ROOT in front, so it looks for the picture on disk; an
        // empty path passes.
        const char *logo;
        // One column for two members, since in these rows an edition has either a login
        // illustration or a desktop background, or neither.
        const char *picture;
        const char *subtitle;
    } rows[] = {
        {"RQ", ":/assets/images/rq/logo.png", ":/assets/images/rq/login_illustration.png",
         "POS op Maat"},
        {"Fandel & Co", ":/assets/images/rq/logo.png", ":/assets/images/rq/login_illustration.png",
         "POS Bestellingen"},
        {"Porvelt", ":/assets/images/porvelt/logo.png",
         ":/assets/images/porvelt/login_illustration.png", "POS Bestellingen"},
        {"Tovani", "", ":/assets/images/tovani/desktop-background.jpg", ""},
        {"ZelmoTarrowin", "", ":/assets/images/zelmo_tarrowin/desktop-background.jpg", ""},
        {"Wendrik", "", "", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const ZTEditionLook look =
            ZTEditionLook::of(EditionProfile::find(QString::fromUtf8(row.name)));
        EXPECT_EQ(look.logo, QString::fromLatin1(row.logo));
        // Joining the two paths checks both at once: if an edition had both, the joined text would
        // match no row. The outer QString makes a plain string of the sum, which can be a string
        // builder in Qt.
        EXPECT_EQ(QString(look.loginIllustration + look.desktopBackground),
                  QString::fromLatin1(row.picture));
        EXPECT_EQ(look.loginSubtitle, QString::fromLatin1(row.subtitle));
        // Each picture is one the program carries.
        for (const QString &path : {look.logo, look.loginIllustration, look.desktopBackground})
            EXPECT_TRUE(path.isEmpty() ||
                        QFileInfo::exists(QString::fromLatin1(ZT_ASSET_ROOT) + path.mid(1)))
                << path.toStdString();
    }
}

// Only a web address with a host is handed to the platform.
TEST(EditionLook, OnlyWebAddressesLaunch)
{
    // Both schemes are accepted, and a path after the host does no harm.
    for (const char *address : {"https://www.example.com/", "http://example.com/a"})
        EXPECT_TRUE(ZTEditionLook::isLaunchable(QString::fromLatin1(address))) << address;
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "", "https://",
                                "www.example.com", "ftp://example.com/"})
        EXPECT_FALSE(ZTEditionLook::isLaunchable(QString::fromLatin1(address))) << address;
}

} // namespace
} // namespace zt::user_info_test
