/*
 * Decides which drawer entries and header controls a user gets in an edition, and starts
 * applications. A static table holds the rules by gate and family; ruleOf picks the edition's rule
 * and shouldRender checks it against the user and the top folders. The menu icon's test builds on
 * shouldRender, while the two user DNA entries rest on a count of links. The controller derives
 * from these rules, feeds them from the scaffold model's services, and adds launching and saving
 * the compact menu. No answer is kept, so each one holds only for the moment it is asked.
 */
#include "core/editions/zt_customer_scaffold_controller.h"

#include "core/apps/zt_application_info.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/dashboard/zt_dashboard_payload.h"
#include "core/editions/zt_customer_scaffold_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/records/entity_records.h"

#include <array>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

using FolderName = ZTCustomerConfiguration::Provider<QString> ZTCustomerConfiguration::*;

// Which of the user's own tests a rule makes, and how a folder must be.
enum class RootTest { none, rootUser, withoutDebugGroups };
// A missing folder fails either need; an inactive one fails only active.
enum class FolderNeed { present, active };

struct FolderTest
{
    // Names the configuration member that gives the folder's name, so the name is read from the
    // configuration at each check. Null marks an unused slot, which shouldRender skips.
    FolderName folder = nullptr;
    FolderNeed need = FolderNeed::present;
};

// Every test set in a rule must pass, and a field left at its default asks nothing. An empty rule
// therefore passes for any user, while a missing rule never passes.
struct GateRule
{
    bool validAndActive = false;
    bool notImpersonating = false;
    RootTest root = RootTest::none;
    QStringList groups{}; // none: no group test
    // Both slots must pass: {shopActive} fills the first and leaves the second null, so only one
    // folder is asked for.
    std::array<FolderTest, 2> folders{};
};

// One row per gate: family A's rule and family B's; none where the family has no such member.
struct GateRow
{
    std::optional<GateRule> a;
    std::optional<GateRule> b;
};

constexpr FolderTest shopActive{&ZTCustomerConfiguration::folderShop, FolderNeed::active};
constexpr FolderTest shopPresent{&ZTCustomerConfiguration::folderShop, FolderNeed::present};
constexpr FolderTest dnaActive{&ZTCustomerConfiguration::folderDna, FolderNeed::active};
constexpr FolderTest dnaPresent{&ZTCustomerConfiguration::folderDna, FolderNeed::present};
constexpr FolderTest campaignActive{&ZTCustomerConfiguration::folderCampaign, FolderNeed::active};
constexpr FolderTest campaignPresent{&ZTCustomerConfiguration::folderCampaign, FolderNeed::present};
constexpr FolderTest beeldbankPresent{&ZTCustomerConfiguration::folderBeeldbank,
                                      FolderNeed::present};
constexpr FolderTest impositionPresent{&ZTCustomerConfiguration::folderImposition,
                                       FolderNeed::present};
constexpr FolderTest ordersPresent{&ZTCustomerConfiguration::folderOrders, FolderNeed::present};

QStringList staffAnd(const QString &group)
{
    return {u"admin"_s, u"dev"_s, u"manager"_s, group};
}

// Built once, on the first call, and indexed by the gate's enum value, so each value must stay
// below kScaffoldGateCount. A gate without a row here has no rule in either family and never
// renders.
const std::array<GateRow, kScaffoldGateCount> &gateTable()
{
    static const std::array<GateRow, kScaffoldGateCount> rows = [] {
        const GateRule drawer{.validAndActive = true};
        const GateRule picker{.validAndActive = true, .root = RootTest::rootUser};
        const GateRule userInfo{.validAndActive = true, .notImpersonating = true};
        const QStringList adminDev{u"admin"_s, u"dev"_s};
        const QStringList staff{u"admin"_s, u"dev"_s, u"manager"_s};
        std::array<GateRow, kScaffoldGateCount> t{};
        const auto row = [&t](ZTScaffoldGate gate, std::optional<GateRule> a,
                              std::optional<GateRule> b) {
            t[size_t(gate)] = {std::move(a), std::move(b)};
        };
        row(ZTScaffoldGate::drawer, drawer, drawer);
        row(ZTScaffoldGate::customerPicker, picker, picker);
        row(ZTScaffoldGate::userInfo, userInfo, userInfo);
        // The cart asks for a valid and active user on top of the groups and folder that webShop
        // asks for, so the two gates can differ for one user.
        row(ZTScaffoldGate::shopCart,
            GateRule{
                .validAndActive = true, .groups = staffAnd(u"shop"_s), .folders = {shopActive}},
            GateRule{
                .validAndActive = true, .groups = staffAnd(u"shop"_s), .folders = {shopPresent}});
        row(ZTScaffoldGate::webShop,
            GateRule{.groups = staffAnd(u"shop"_s), .folders = {shopActive}},
            GateRule{.groups = staffAnd(u"shop"_s), .folders = {shopPresent}});
        row(ZTScaffoldGate::shopDnaReadWrite,
            GateRule{.groups = staffAnd(u"dna"_s), .folders = {dnaActive}},
            GateRule{.groups = staffAnd(u"dna"_s), .folders = {dnaPresent}});
        row(ZTScaffoldGate::shopDnaReadOnly, std::nullopt,
            GateRule{.groups = staffAnd(u"dnaviewer"_s), .folders = {dnaPresent}});
        const GateRule beeldbank{.groups = staffAnd(u"beeldbank"_s), .folders = {beeldbankPresent}};
        row(ZTScaffoldGate::beeldbank, beeldbank, beeldbank);
        // Family A wants two active folders, so an inactive DNA folder closes its campaign gate;
        // family B looks only for the campaign folder.
        row(ZTScaffoldGate::campaign,
            GateRule{.groups = staffAnd(u"campaign"_s), .folders = {campaignActive, dnaActive}},
            GateRule{.groups = staffAnd(u"campaign"_s), .folders = {campaignPresent}});
        const GateRule dashboard{.groups = staffAnd(u"campaign"_s)};
        row(ZTScaffoldGate::dashboard, dashboard, dashboard);
        // Only family B's list has the manager group in it.
        row(ZTScaffoldGate::fileSystem, GateRule{.groups = adminDev}, GateRule{.groups = staff});
        row(ZTScaffoldGate::metrics, std::nullopt, GateRule{.groups = adminDev});
        row(ZTScaffoldGate::chat, GateRule{.notImpersonating = true, .groups = adminDev},
            std::nullopt);
        row(ZTScaffoldGate::userManagement, GateRule{.notImpersonating = true, .groups = staff},
            std::nullopt);
        const GateRule notActing{.notImpersonating = true};
        row(ZTScaffoldGate::customers, notActing, notActing);
        row(ZTScaffoldGate::management, GateRule{.root = RootTest::withoutDebugGroups},
            GateRule{.root = RootTest::rootUser});
        const GateRule tester{.groups = {u"tester"_s}};
        row(ZTScaffoldGate::testApplication, tester, tester);
        // No group test: the server refuses what the account may not.
        row(ZTScaffoldGate::simpleOrderProcessor, std::nullopt,
            GateRule{.folders = {impositionPresent, ordersPresent}});
        return t;
    }();
    return rows;
}

// The entries after which the menu icon opens the drawer, in the order they are asked; the
// management entry stands for the root user's test, which it is in either family.
const QList<ZTScaffoldGate> &menuChain(ZTEditionFamily family)
{
    using G = ZTScaffoldGate;
    static const QList<G> a{G::beeldbank,        G::fileSystem,      G::management,     G::shopCart,
                            G::shopDnaReadWrite, G::testApplication, G::customerPicker, G::webShop};
    static const QList<G> b{
        G::beeldbank,       G::fileSystem,       G::management,      G::metrics,        G::shopCart,
        G::shopDnaReadOnly, G::shopDnaReadWrite, G::testApplication, G::customerPicker, G::webShop};
    // Every family but A gets the second list, none included; ruleOf falls back to family B's
    // rules in the same way.
    return family == ZTEditionFamily::A ? a : b;
}

// Null means the edition has no such member: has() answers false and shouldRender() refuses.
// Otherwise the pointer leads into the static table, so the caller does not own it.
const GateRule *ruleOf(const EditionProfile &edition, ZTScaffoldGate gate)
{
    const GateRow &row = gateTable()[size_t(gate)];
    if (edition.family == ZTEditionFamily::A)
        return row.a ? &*row.a : nullptr;
    // Each of family B's editions lacks one member the other has; the default edition has both.
    if ((edition.key == u"tovani" && gate == ZTScaffoldGate::customers) ||
        (edition.key == u"zelmo-tarrowin" && gate == ZTScaffoldGate::simpleOrderProcessor))
        return nullptr;
    return row.b ? &*row.b : nullptr;
}

} // namespace

// The lambda keeps the bare store pointer, so the store must outlive the rules made from these
// inputs. With a null store no folder is found: gates with a folder test close and the others work
// on.
ZTScaffoldRuleInputs ZTScaffoldRuleInputs::of(const ZTUserInfoModel *userInfo,
                                              const FoldersStore *folders,
                                              const ZTCustomerConfiguration *configuration)
{
    return {.userInfo = userInfo,
            .topFolder = [folders](const QString &name) -> RecordPtr<CorvaneFolder> {
                return folders ? folders->findByName(name, FolderNameQuery{}) : nullptr;
            },
            .configuration = configuration};
}

// Keeps the address of the edition and no copy, so the row passed in must outlive these rules.
ZTScaffoldRules::ZTScaffoldRules(const EditionProfile &edition, ZTScaffoldRuleInputs inputs)
    : m_edition(&edition)
    , m_inputs(std::move(inputs))
{}

bool ZTScaffoldRules::has(ZTScaffoldGate gate) const
{
    return ruleOf(*m_edition, gate) != nullptr;
}

// Stops at the first test that fails; without a user every gate is closed. Take webShop with a
// shop folder that exists but is inactive, for a user who passes the group test: family A needs it
// active and gets false, family B needs it present and gets true.
bool ZTScaffoldRules::shouldRender(ZTScaffoldGate gate) const
{
    const GateRule *rule = ruleOf(*m_edition, gate);
    const ZTUserInfoModel *user = m_inputs.userInfo;
    if (!rule || !user)
        return false;
    if (rule->validAndActive && !(user->isValid() && user->isActive()))
        return false;
    if (rule->notImpersonating && !user->isNotImpersonating())
        return false;
    if (rule->root == RootTest::rootUser && !user->isRootUser())
        return false;
    if (rule->root == RootTest::withoutDebugGroups && !user->isRootUserWithoutDebugGroups())
        return false;
    if (!rule->groups.isEmpty()) {
        QList<ZTUserGroupRef> refs;
        for (const QString &group : rule->groups)
            refs.append(group);
        if (!user->isValidForUserGroups(refs))
            return false;
    }
    for (const FolderTest &test : rule->folders) {
        if (!test.folder)
            continue;
        // Reached only by rules with a folder test, so a missing configuration or lookup closes
        // those gates and no others.
        if (!m_inputs.configuration || !m_inputs.topFolder)
            return false;
        const RecordPtr<CorvaneFolder> folder =
            m_inputs.topFolder((m_inputs.configuration->*test.folder)());
        if (!folder || (test.need == FolderNeed::active && !folder->active))
            return false;
    }
    return true;
}

// The drawer's own gate must pass, then one entry of the chain is enough; the chain's order
// changes how soon the search ends, not the answer. The dashboard is not in either chain, so it
// does not enable the icon by itself.
bool ZTScaffoldRules::shouldRenderMenuIconEnabled() const
{
    if (!shouldRenderDrawer())
        return false;
    for (const ZTScaffoldGate gate : menuChain(m_edition->family)) {
        if (shouldRender(gate))
            return true;
    }
    return false;
}

// Nullopt says that the entries do not apply to this user, which is not the same as a count of 0:
// with 0 the single edit entry still shows. The linked records are counted only after all the
// cheaper tests have passed.
std::optional<qsizetype> ZTScaffoldRules::userDnaLinkCount(const ZTDnaLinkSources &sources) const
{
    const ZTUserInfoModel *user = m_inputs.userInfo;
    if (m_edition->family != ZTEditionFamily::A || !user || !m_inputs.configuration ||
        !m_inputs.topFolder)
        return std::nullopt;
    if (!user->isValidForUserGroups({UserGroup::campaign}))
        return std::nullopt;
    // These are the two folders that family A's campaign gate wants active, so both must be
    // changed together.
    for (const FolderName name :
         {&ZTCustomerConfiguration::folderCampaign, &ZTCustomerConfiguration::folderDna}) {
        const RecordPtr<CorvaneFolder> folder =
            m_inputs.topFolder((m_inputs.configuration->*name)());
        if (!folder || !folder->active)
            return std::nullopt;
    }
    // Root users without debug groups are both, so they never get these entries.
    if (!user->isDnaUser() || user->isManager())
        return std::nullopt;
    return user->getUserDnaLinksRecordIds(sources).size();
}

bool ZTScaffoldRules::shouldRenderUserDnaEdit(const ZTDnaLinkSources &sources) const
{
    // A count of 0 or 1 shows this entry and 2 or more shows the multiple one. Without a count
    // neither shows, so for the same sources the two never appear together.
    const std::optional<qsizetype> count = userDnaLinkCount(sources);
    return count && *count < 2;
}

bool ZTScaffoldRules::shouldRenderUserDnaMultipleEdit(const ZTDnaLinkSources &sources) const
{
    const std::optional<qsizetype> count = userDnaLinkCount(sources);
    return count && *count > 1;
}

// The edition picks the set and the user model is handed on to choose within it; an edition whose
// set is none gets an empty list.
QStringList ZTScaffoldRules::dashboardContents() const
{
    switch (m_edition->dashboards) {
    case ZTDashboardSet::campaign:
        return ZTDashboardContents::of(m_inputs.userInfo, ZTDashboardContents::Set::campaign);
    case ZTDashboardSet::status:
        return ZTDashboardContents::of(m_inputs.userInfo, ZTDashboardContents::Set::status);
    case ZTDashboardSet::none:
        break;
    }
    return {};
}

// ---- the controller

ZTCustomerScaffoldController::ZTCustomerScaffoldController(ZTCustomerScaffoldModel &model)
    : ZTScaffoldRules(model.edition(),
                      ZTScaffoldRuleInputs::of(model.services().userInfo, model.services().folders,
                                               model.services().configuration))
    , m_model(model)
{}

// Builds the launcher but does not start it, so a caller can still set it up before doLaunch. The
// result is null without info, with a blank tag, or without a uuid source or bus. The new id goes
// into a copy of the info and to the service, so the caller's info stays as it was.
ZTApplicationLauncherService *ZTCustomerScaffoldController::launch(const ZTApplicationInfo *info)
{
    if (!info || info->componentTag.trimmed().isEmpty())
        return nullptr;
    const ZTCustomerScaffoldServices &services = m_model.services();
    if (!services.uuids || !services.bus)
        return nullptr;
    const QString id = services.uuids->newUuid();
    // The service ends itself when its exchange is over.
    return new ZTApplicationLauncherService(info->copyWith(id), id, *services.bus);
}

std::optional<QString>
ZTCustomerScaffoldController::doStartApplication(const ZTApplicationInfo *info)
{
    ZTTracerMixin::trace(ZTCustomerScaffoldModel::logger());
    // The drawer closes before the info is looked at, so it also closes when nothing can be
    // launched.
    if (m_host.closeDrawer)
        m_host.closeDrawer();
    ZTApplicationLauncherService *launcher = launch(info);
    if (!launcher)
        return std::nullopt;
    launcher->doLaunch();
    return launcher->applicationId();
}

// Leaves the drawer alone, unlike doStartApplication. When it returns false, done is never called,
// so the caller must handle that case itself.
bool ZTCustomerScaffoldController::doOpenStartPage(const ZTApplicationInfo *info, QObject *receiver,
                                                   std::function<void(bool opened)> done)
{
    ZTTracerMixin::trace(ZTCustomerScaffoldModel::logger());
    ZTApplicationLauncherService *launcher = launch(info);
    if (!launcher)
        return false;
    launcher->setStartPage(true);
    // Connected before doLaunch, so an exchange that ends during the launch is still reported. The
    // receiver is the connection's context: once it is destroyed, done is no longer called.
    if (receiver && done)
        QObject::connect(launcher, &ZTApplicationLauncherService::finished, receiver,
                         std::move(done));
    launcher->doLaunch();
    return true;
}

void ZTCustomerScaffoldController::doSaveCookieSettings()
{
    IApplication *application = m_model.services().application;
    ZTCookieSettings &cookie = m_model.m_cookie;
    // Only family A stores this setting. Before the cookie has been loaded nothing is written, so
    // a change of the menu made that early is not saved by this call.
    if (edition().family != ZTEditionFamily::A || !application || !cookie.isLoaded())
        return;
    cookie.settings().set(u"compactMenu"_s, JsonValue(m_model.compactMenu()));
    detach(cookie.save(*application), "saving the compact menu");
}

} // namespace zt
