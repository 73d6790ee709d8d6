#pragma once

#include "core/editions/zt_edition_profile.h"
#include "protocol/records/entity_records_fwd.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace zt {

class FoldersStore;
class ZTApplicationLauncherService;
class ZTCustomerConfiguration;
class ZTCustomerScaffoldModel;
class ZTUserInfoModel;
struct ZTApplicationInfo;
struct ZTDnaLinkSources;

// What the render rules read: the signed-in user, the customer's fetched top-level folders and
// the configuration's folder names. Nothing else, so a drawer or a launch check outside the
// scaffold asks the same rules.
struct ZTScaffoldRuleInputs
{
    const ZTUserInfoModel *userInfo = nullptr;
    // The customer's top-level folder of that exact name among those fetched, else none.
    std::function<std::shared_ptr<const CorvaneFolder>(const QString &name)> topFolder;
    const ZTCustomerConfiguration *configuration = nullptr;

    // Top folders from the store's cache; nothing is fetched to find one.
    static ZTScaffoldRuleInputs of(const ZTUserInfoModel *userInfo, const FoldersStore *folders,
                                   const ZTCustomerConfiguration *configuration);
};

// The header controls and drawer entries an edition's scaffold offers.
enum class ZTScaffoldGate {
    drawer,
    customerPicker,
    userInfo,
    shopCart,
    webShop,
    shopDnaReadWrite,
    shopDnaReadOnly,
    beeldbank,
    campaign,
    dashboard,
    fileSystem,
    metrics,
    chat,
    userManagement,
    customers,
    management,
    testApplication,
    simpleOrderProcessor,
};
inline constexpr int kScaffoldGateCount = int(ZTScaffoldGate::simpleOrderProcessor) + 1;

// The render predicates of one edition: pure answers from the inputs each time they are asked
// (the group test's "Undefined user-groups" warning aside, told once per set and sign-in), one
// rule table for both families. Tests stop at the first that fails; the user's own tests come
// before the group test and a folder is looked at only after the groups passed. A member the
// edition's scaffold does not have answers false. The default edition answers every member by
// family B's rules, the looser ones its stand-in drawer takes.
class ZTScaffoldRules
{
public:
    ZTScaffoldRules(const EditionProfile &edition, ZTScaffoldRuleInputs inputs);

    const EditionProfile &edition() const { return *m_edition; }
    const ZTScaffoldRuleInputs &inputs() const { return m_inputs; }
    // Whether the edition's scaffold has the member.
    bool has(ZTScaffoldGate gate) const;
    bool shouldRender(ZTScaffoldGate gate) const;

    bool shouldRenderDrawer() const { return shouldRender(ZTScaffoldGate::drawer); }
    bool shouldRenderCustomerPicker() const { return shouldRender(ZTScaffoldGate::customerPicker); }
    bool shouldRenderUserInfo() const { return shouldRender(ZTScaffoldGate::userInfo); }
    bool shouldRenderShopCart() const { return shouldRender(ZTScaffoldGate::shopCart); }
    bool shouldRenderWebShop() const { return shouldRender(ZTScaffoldGate::webShop); }
    bool shouldRenderShopDnaReadWrite() const
    {
        return shouldRender(ZTScaffoldGate::shopDnaReadWrite);
    }
    bool shouldRenderShopDnaReadOnly() const
    {
        return shouldRender(ZTScaffoldGate::shopDnaReadOnly);
    }
    bool shouldRenderBeeldbank() const { return shouldRender(ZTScaffoldGate::beeldbank); }
    bool shouldRenderCampaign() const { return shouldRender(ZTScaffoldGate::campaign); }
    bool shouldRenderDashboard() const { return shouldRender(ZTScaffoldGate::dashboard); }
    bool shouldRenderFileSystem() const { return shouldRender(ZTScaffoldGate::fileSystem); }
    bool shouldRenderMetrics() const { return shouldRender(ZTScaffoldGate::metrics); }
    bool shouldRenderChat() const { return shouldRender(ZTScaffoldGate::chat); }
    bool shouldRenderUserManagement() const { return shouldRender(ZTScaffoldGate::userManagement); }
    bool shouldRenderCustomers() const { return shouldRender(ZTScaffoldGate::customers); }
    bool shouldRenderManagement() const { return shouldRender(ZTScaffoldGate::management); }
    bool shouldRenderTestApplication() const
    {
        return shouldRender(ZTScaffoldGate::testApplication);
    }
    bool shouldRenderSimpleOrderProcessor() const
    {
        return shouldRender(ZTScaffoldGate::simpleOrderProcessor);
    }

    // Whether the menu icon may open the drawer: the drawer shows and one of the family's chain
    // of entries does (the root user's own test in its place).
    bool shouldRenderMenuIconEnabled() const;

    // Family A: the drawer entry that edits a store user's own store record (one linked store
    // or none fetched yet), and the one that lists them (several); the user is in "campaign",
    // "Campagnes" and "DNA" are active, and the user is a DNA user but no manager.
    bool shouldRenderUserDnaEdit(const ZTDnaLinkSources &sources) const;
    bool shouldRenderUserDnaMultipleEdit(const ZTDnaLinkSources &sources) const;

    // The dashboard tiles of the edition's set for this user.
    QStringList dashboardContents() const;

private:
    // The linked store records already fetched; none when the entries do not apply.
    std::optional<qsizetype> userDnaLinkCount(const ZTDnaLinkSources &sources) const;

    const EditionProfile *m_edition;
    ZTScaffoldRuleInputs m_inputs;
};

// The scaffold's rules and its two actions, bound to the model that made it.
class ZTCustomerScaffoldController final : public ZTScaffoldRules
{
public:
    explicit ZTCustomerScaffoldController(ZTCustomerScaffoldModel &model);

    // What only the scaffold can do.
    struct Host
    {
        // Closes the scaffold's drawer when it is open.
        std::function<void()> closeDrawer;
    };
    void setHost(Host host) { m_host = std::move(host); }

    // What a drawer or header entry does: closes the drawer, then (unless there is no info or its
    // tag is blank) launches a copy of the info under a fresh id; the info itself is unchanged.
    // Answers the id launched.
    std::optional<QString> doStartApplication(const ZTApplicationInfo *info);
    // The start page (family A's dashboard): launched as an entry is, the drawer left as it is,
    // landing only while no tab is open, so what the user opened meanwhile keeps the front.
    // `done` hears whether it opened, while `receiver` lives. Answers whether a launch began.
    bool doOpenStartPage(const ZTApplicationInfo *info, QObject *receiver,
                         std::function<void(bool opened)> done);
    // Family A, once the cookie settings are loaded: stores the current compact-menu flag
    // (not awaited); before the load nothing is stored.
    void doSaveCookieSettings();

private:
    ZTApplicationLauncherService *launch(const ZTApplicationInfo *info);

    ZTCustomerScaffoldModel &m_model;
    Host m_host;
};

} // namespace zt
