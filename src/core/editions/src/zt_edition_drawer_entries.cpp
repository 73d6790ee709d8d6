/*
 * Turns fixed tables of drawer rows into the launcher items that one user sees in one edition. The
 * tables are built once and hold no user state; their gates, labels and payloads are worked out
 * against the inputs each time the drawer is asked for. A row passes through its edition key, its
 * gate and the registry, then gets a label, an application info and possibly a sub menu. The rules
 * pointer is checked once at the entry, and the gates rely on that. Layout sizes and the header
 * controls per edition are chosen at the end.
 */
#include "core/editions/zt_edition_drawer_entries.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/dashboard/zt_dashboard_payload.h"
#include "core/file_system/zt_file_system_launchers.h"
#include "core/file_system/zt_file_system_parameters.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "protocol/records/entity_records.h"

namespace zt {

using namespace Qt::StringLiterals;

namespace {

namespace Tags = ZTComponentTags;
using Row = ZTEditionDrawerRow;
using Inputs = ZTDrawerEntryInputs;
using Gate = bool (ZTScaffoldRules::*)() const;

// Adapts an argument-free rule method to the gate signature of a row. The result dereferences
// inputs.rules without a check, so it may run only after the caller has ruled out null, as shown()
// does before it looks at any row.
std::function<bool(const Inputs &)> when(Gate gate)
{
    return [gate](const Inputs &inputs) { return (inputs.rules->*gate)(); };
}

// Returns a borrowed pointer, null when there are no rules. Callers must cope with null; the two
// name helpers below fall back to a fixed name.
const ZTCustomerConfiguration *configurationOf(const Inputs &inputs)
{
    return inputs.rules ? inputs.rules->inputs().configuration : nullptr;
}

const ZTUserInfoModel *userOf(const Inputs &inputs)
{
    return inputs.rules ? inputs.rules->inputs().userInfo : nullptr;
}

// A missing user counts as not being a manager, so labelOf then picks the non-manager label where
// a row has one.
bool isManager(const Inputs &inputs)
{
    const ZTUserInfoModel *user = userOf(inputs);
    return user && user->isValidForUserGroups({ZTUserGroupRef(u"manager"_s)});
}

// Without a registry every tag counts as built, so nothing is filtered on that ground.
bool isBuilt(const Inputs &inputs, const QString &tag)
{
    return !inputs.registry || inputs.registry->isRegistered(tag);
}

QString dnaFolder(const ZTCustomerConfiguration *configuration)
{
    return configuration ? configuration->folderDna() : u"DNA"_s;
}

QString storeNameField(const ZTCustomerConfiguration *configuration)
{
    return configuration ? configuration->metaDnaFiliaalnaam() : u"filiaalnaam"_s;
}

// The linked stores already fetched, opened read-only for a user who may not edit.
QString ownShopsPayload(const Inputs &inputs)
{
    const ZTUserInfoModel *user = userOf(inputs);
    const ZTCustomerConfiguration *configuration = configurationOf(inputs);
    ZTFileSystemAppParameters payload;
    // Editing needs a user who is present and active; a missing user gets a read-only view as well
    // as an empty list of record ids.
    payload.setReadOnly(!(user && user->isActive()));
    payload.setPath(dnaFolder(configuration));
    payload.setRecordIds(user ? user->getUserDnaLinksRecordIds(inputs.dna) : QList<qint64>());
    payload.setFields({storeNameField(configuration)});
    return payload.toString();
}

// The text of the signed-in user's own store link; empty without a user record or a value.
QString ownShopPayload(const Inputs &inputs)
{
    const ZTUserInfoModel *user = userOf(inputs);
    // The user info can exist without a user record, so both are tested before the field is read.
    if (!user || !user->user())
        return {};
    const ZTCustomerConfiguration *configuration = configurationOf(inputs);
    const QString field = configuration ? configuration->metaUserDnaLink() : u"userShopDnaLink"_s;
    const FieldValue value = user->user()->getField(field);
    // The link may be stored as a number or as text, and both come out as text: the number 42
    // gives "42". A value of another type falls through to the empty result.
    if (const auto *id = std::get_if<qint64>(&value))
        return QString::number(*id);
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    return {};
}

// The order here is the order in the drawer. A row with opens leads to a sub menu and has no tag;
// a row with a tag starts that application. Two rows share the unique name dna: one opens the shop
// DNA at large, the other the user's own linked stores.
QList<Row> familyARows()
{
    using R = ZTScaffoldRules;
    return {
        {.icon = ZTAppIcons::dashboard,
         .label = &CorvaneText::editionDashboard,
         .tag = Tags::dashboardApp,
         .payload = ZTDrawerPayload::dashboard,
         .shown = when(&R::shouldRenderDashboard)},
        {.icon = ZTAppIcons::campaign,
         .label = &CorvaneText::editionPackages,
         .nonManagerLabel = &CorvaneText::editionPackage,
         .tag = Tags::campaignApp,
         .shown = when(&R::shouldRenderCampaign)},
        {.icon = ZTAppIcons::settings,
         .label = &CorvaneText::drawerManagement,
         .opens = ZTDrawerSubMenu::management,
         .shown = when(&R::shouldRenderManagement)},
        {.icon = ZTAppIcons::chart,
         .label = &CorvaneText::drawerMetrics,
         .opens = ZTDrawerSubMenu::metrics,
         .shown = when(&R::shouldRenderFileSystem)},
        {.icon = ZTAppIcons::user,
         .label = &CorvaneText::editionUsers,
         .tag = Tags::usersApp,
         .shown = when(&R::shouldRenderUserManagement)},
        {.icon = ZTAppIcons::chatMessage,
         .label = &CorvaneText::chatRoomCaption,
         .tag = Tags::chatRoomApp,
         .shown = when(&R::shouldRenderChat)},
        {.icon = ZTFileIcons::fileSystem,
         .label = &CorvaneText::filesAndFoldersCaption,
         .tag = Tags::fileSystemApp,
         .shown = when(&R::shouldRenderFileSystem)},
        {.icon = ZTFileIcons::imagebank,
         .label = &CorvaneText::imagebankCaption,
         .tag = Tags::fileSystemApp,
         .unique = u"imagebank"_s,
         .payload = ZTDrawerPayload::imagebank,
         .shown = when(&R::shouldRenderBeeldbank)},
        {.icon = ZTAppIcons::dna,
         .label = &CorvaneText::shopDnaCaption,
         .tag = Tags::fileSystemApp,
         .unique = u"dna"_s,
         .payload = ZTDrawerPayload::shopDna,
         .shown = when(&R::shouldRenderShopDnaReadWrite)},
        {.icon = ZTAppIcons::shoppingCart,
         .label = &CorvaneText::editionShopCart,
         .tag = Tags::shopCartApp,
         .shown = when(&R::shouldRenderShopCart)},
        {.icon = ZTAppIcons::shoppingBasket,
         .label = &CorvaneText::editionWebshop,
         .tag = Tags::shopApp,
         .shown = when(&R::shouldRenderWebShop)},
        {.icon = ZTAppIcons::devices,
         .label = &CorvaneText::testAppCaption,
         .tag = Tags::testApp,
         .shown = when(&R::shouldRenderTestApplication)},
        {.icon = ZTAppIcons::dna,
         .label = &CorvaneText::shopDnaCaption,
         .tag = Tags::fileSystemApp,
         .unique = u"dna"_s,
         .payload = ZTDrawerPayload::ownShops,
         .shown =
             [](const Inputs &inputs) {
                 // This rule needs the DNA input as an argument, which the signature behind when()
                 // has no room for, hence the lambda. It too expects rules to be non-null.
                 return inputs.rules->shouldRenderUserDnaMultipleEdit(inputs.dna);
             }},
        {.icon = ZTAppIcons::dna,
         .label = &CorvaneText::shopDnaCaption,
         .tag = Tags::fileRecordEditorUserDnaApp,
         .payload = ZTDrawerPayload::ownShop,
         .shown =
             [](const Inputs &inputs) {
                 // Same reason for a lambda as in the row above. This row opens the record editor
                 // on one store link, where the previous one opens the file system on a list of
                 // stores.
                 return inputs.rules->shouldRenderUserDnaEdit(inputs.dna);
             }},
    };
}

// The editions of family B have their own order and their own set of rows. The chat row has no
// gate, so it appears whenever the drawer shows and its tag is built. The read-only DNA row has a
// unique name of its own, which keeps its application info apart from the writable one.
QList<Row> familyBRows()
{
    using R = ZTScaffoldRules;
    return {
        {.icon = ZTAppIcons::settings,
         .label = &CorvaneText::drawerManagement,
         .opens = ZTDrawerSubMenu::management,
         .shown = when(&R::shouldRenderManagement)},
        {.icon = ZTAppIcons::chart,
         .label = &CorvaneText::drawerMetrics,
         .opens = ZTDrawerSubMenu::metrics,
         .shown = when(&R::shouldRenderMetrics)},
        {.icon = ZTAppIcons::chatMessage,
         .label = &CorvaneText::chatRoomCaption,
         .tag = Tags::chatRoomApp},
        {.icon = ZTFileIcons::fileSystem,
         .label = &CorvaneText::filesAndFoldersCaption,
         .tag = Tags::fileSystemApp,
         .shown = when(&R::shouldRenderFileSystem)},
        {.icon = ZTFileIcons::imagebank,
         .label = &CorvaneText::imagebankCaption,
         .tag = Tags::fileSystemApp,
         .unique = u"imagebank"_s,
         .payload = ZTDrawerPayload::imagebank,
         .shown = when(&R::shouldRenderBeeldbank)},
        {.icon = ZTAppIcons::dna,
         .label = &CorvaneText::shopDnaCaption,
         .tag = Tags::fileSystemApp,
         .unique = u"dna"_s,
         .payload = ZTDrawerPayload::shopDna,
         .shown = when(&R::shouldRenderShopDnaReadWrite)},
        {.icon = ZTAppIcons::dna,
         .label = &CorvaneText::shopDnaReadOnlyCaption,
         .tag = Tags::fileSystemApp,
         .unique = u"dna-readonly"_s,
         .payload = ZTDrawerPayload::shopDnaReadOnly,
         .shown = when(&R::shouldRenderShopDnaReadOnly)},
        {.icon = ZTAppIcons::dashboard,
         .label = &CorvaneText::editionDashboard,
         .tag = Tags::dashboardApp,
         .payload = ZTDrawerPayload::dashboard,
         .shown = when(&R::shouldRenderDashboard)},
        {.icon = ZTAppIcons::application,
         .label = &CorvaneText::editionSimpleOrderProcessor,
         .tag = Tags::simpleOrderProcessorApp,
         .onlyIn = u"tovani"_s,
         .shown = when(&R::shouldRenderSimpleOrderProcessor)},
        {.icon = ZTAppIcons::campaign,
         .label = &CorvaneText::editionPackages,
         .tag = Tags::campaignApp,
         .shown = when(&R::shouldRenderCampaign)},
        {.icon = ZTAppIcons::shoppingCart,
         .label = &CorvaneText::editionShopCart,
         .tag = Tags::shopCartApp,
         .shown = when(&R::shouldRenderShopCart)},
        {.icon = ZTAppIcons::shoppingBasket,
         .label = &CorvaneText::editionWebshop,
         .tag = Tags::shopApp,
         .shown = when(&R::shouldRenderWebShop)},
        {.icon = ZTAppIcons::devices,
         .label = &CorvaneText::testAppCaption,
         .tag = Tags::testApp,
         .shown = when(&R::shouldRenderTestApplication)},
    };
}

// Rows without a gate lean on the parent: shown() reads this table only after the row that opens
// it has passed shouldRenderManagement. A new entry that needs a stricter right must bring its own
// gate.
QList<Row> managementRows()
{
    // Family A lets only those who may see customers have the customers' list; family B always.
    const auto customers = [](const Inputs &inputs) {
        // The family test comes first, so for family B the customers rule is not consulted.
        return inputs.rules->edition().family != ZTEditionFamily::A ||
               inputs.rules->shouldRenderCustomers();
    };
    return {
        {.icon = ZTAppIcons::settings,
         .label = &CorvaneText::drawerAdminTools,
         .tag = Tags::adminApp,
         .onlyIn = u"zelmo-tarrowin"_s,
         .shown = when(&ZTScaffoldRules::shouldRenderCustomers)},
        {.icon = ZTAppIcons::customer,
         .label = &CorvaneText::editionCustomers,
         .tag = Tags::customersApp,
         .shown = customers},
        {.icon = ZTAppIcons::user, .label = &CorvaneText::editionUsers, .tag = Tags::usersApp},
        {.icon = ZTAppIcons::userGroup,
         .label = &CorvaneText::editionUserGroups,
         .tag = Tags::userGroupsApp},
        {.icon = ZTAppIcons::userSettings,
         .label = &CorvaneText::editionUserSettings,
         .tag = Tags::userSettingsApp},
        {.icon = ZTAppIcons::metadata,
         .label = &CorvaneText::editionMetadataDefinitions,
         .tag = Tags::metadataDefinitionsApp},
        {.icon = ZTFileIcons::importExport,
         .label = &CorvaneText::editionImportDefinitions,
         .tag = Tags::importDefinitionsApp},
        {.icon = ZTFileIcons::fileUpload,
         .label = &CorvaneText::drawerJsonImport,
         .tag = Tags::jsonImportApp},
        {.icon = ZTAppIcons::shoppingBasket,
         .label = &CorvaneText::editionWebshopOrders,
         .tag = Tags::shopOrdersApp,
         .shown = when(&ZTScaffoldRules::shouldRenderWebShop)},
    };
}

// Neither row has a gate, so which of them appear depends on the registry alone once the parent
// row shows.
QList<Row> metricsRows()
{
    return {
        {.icon = ZTAppIcons::queue,
         .label = &CorvaneText::metricsQueueCaption,
         .tag = Tags::metricsQueueApp},
        {.icon = ZTAppIcons::server,
         .label = &CorvaneText::metricsMachineCaption,
         .tag = Tags::metricsMachineApp},
    };
}

// All conditions must hold, and a condition that a row leaves out does not restrict it. The same
// test serves top-level rows and sub menu rows. Rules must be non-null here.
bool rowShows(const Row &row, const Inputs &inputs)
{
    // The key is compared exactly. A row marked tovani is dropped for any other edition before its
    // gate runs.
    if (!row.onlyIn.isEmpty() && row.onlyIn != inputs.rules->edition().key)
        return false;
    if (row.shown && !row.shown(inputs))
        return false;
    // A row that merely opens a sub menu has no tag, so there is nothing to look up; shown() drops
    // it later if its sub menu turns out empty.
    return row.tag.isEmpty() || isBuilt(inputs, row.tag);
}

std::function<QString()> labelOf(const Row &row, const Inputs &inputs)
{
    // The choice between the two labels is made now, not when the returned function is called. A
    // user whose group changes needs a fresh call of shown() to get the other label.
    const CorvaneText::Member member =
        row.nonManagerLabel && !isManager(inputs) ? row.nonManagerLabel : row.label;
    return currentText(member);
}

const QList<Row> &subMenuRows(ZTDrawerSubMenu menu)
{
    // The function returns a reference, so the empty list has to outlive the call.
    static const QList<Row> none;
    switch (menu) {
    case ZTDrawerSubMenu::management:
        return ZTEditionDrawerEntries::managementMenu();
    case ZTDrawerSubMenu::metrics:
        return ZTEditionDrawerEntries::metricsMenu();
    // A row without a sub menu ends up with the empty list, which lets shown() loop over the
    // result without a special case.
    case ZTDrawerSubMenu::none:
        break;
    }
    return none;
}

} // namespace

namespace ZTEditionDrawerEntries {

const QList<ZTEditionDrawerRow> &familyA()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. This works for all users because the rows store callbacks and enum values, not
    // their results.
    static const QList<Row> rows = familyARows();
    return rows;
}

const QList<ZTEditionDrawerRow> &familyB()
{
    static const QList<Row> rows = familyBRows();
    return rows;
}

const QList<ZTEditionDrawerRow> &managementMenu()
{
    // One table serves both families; its customers gate looks at the family at the time of the
    // call, so caching the rows does not freeze that choice.
    static const QList<Row> rows = managementRows();
    return rows;
}

const QList<ZTEditionDrawerRow> &metricsMenu()
{
    static const QList<Row> rows = metricsRows();
    return rows;
}

// Computes the start text of an application from the current inputs. Rows store just the enum
// value, so a change of user or configuration takes effect at the next call. Null rules are
// tolerated here, unlike in the gates.
QString payloadOf(ZTDrawerPayload payload, const ZTDrawerEntryInputs &inputs)
{
    const ZTCustomerConfiguration *configuration = configurationOf(inputs);
    switch (payload) {
    case ZTDrawerPayload::none:
        return {};
    case ZTDrawerPayload::dashboard: {
        // Only the tiles the registry builds: a tile of an unbuilt tag would be told as a fault
        // at every dashboard.
        QStringList tiles;
        // The conditional yields a list by value, which the loop keeps alive until it ends. Null
        // rules give an empty list and so a dashboard without tiles.
        for (const QString &tile :
             inputs.rules ? inputs.rules->dashboardContents() : QStringList()) {
            // Skipping keeps the order of the rest: tiles a, b, c with b not registered become a,
            // c.
            if (isBuilt(inputs, tile))
                tiles << tile;
        }
        ZTDashboardAppPayload dashboard;
        dashboard.setWidgets(tiles);
        return dashboard.toString();
    }
    case ZTDrawerPayload::imagebank:
        return ZTFileSystemLaunchers::imagebankPayload(configuration);
    case ZTDrawerPayload::shopDna:
        return ZTFileSystemLaunchers::shopDnaPayload(configuration, false);
    // Differs from the case above just in the flag passed on.
    case ZTDrawerPayload::shopDnaReadOnly:
        return ZTFileSystemLaunchers::shopDnaPayload(configuration, true);
    case ZTDrawerPayload::ownShops:
        return ownShopsPayload(inputs);
    case ZTDrawerPayload::ownShop:
        return ownShopPayload(inputs);
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return {};
}

ZTApplicationInfo infoOf(const ZTEditionDrawerRow &row, const ZTDrawerEntryInputs &inputs)
{
    ZTApplicationInfo info;
    info.componentTag = row.tag;
    // Several rows carry the fileSystemApp tag, so this name and the payload are what tell their
    // infos apart.
    info.componentUnique = row.unique;
    info.payload = payloadOf(row.payload, inputs);
    return info;
}

// Builds the dashboard info outside the drawer, through the same payloadOf path as the drawer row,
// so both filter tiles alike. It does not ask shouldRenderDashboard; a caller that cares must do
// so itself.
ZTApplicationInfo dashboardInfo(const ZTScaffoldRules &rules, const IWidgetFactory *registry)
{
    // User DNA is left at its default, as the dashboard payload reads nothing but the rules and
    // the registry.
    const Inputs inputs{.rules = &rules, .registry = registry};
    ZTApplicationInfo info;
    info.componentTag = Tags::dashboardApp;
    info.payload = payloadOf(ZTDrawerPayload::dashboard, inputs);
    return info;
}

// Produces the items in table order, with one level of sub items. The early returns establish what
// the rest needs: non-null rules, a drawer that may show and a family that has a table.
QList<ZTLauncherItem> shown(const ZTDrawerEntryInputs &inputs)
{
    QList<ZTLauncherItem> items;
    // Nothing while the drawer does not show (an inactive user or customer).
    if (!inputs.rules || !inputs.rules->shouldRenderDrawer())
        return items;
    const ZTEditionFamily family = inputs.rules->edition().family;
    // This test has to precede the loop, whose conditional would treat any family other than A as
    // B.
    if (family == ZTEditionFamily::none)
        return items;
    for (const Row &row : family == ZTEditionFamily::A ? familyA() : familyB()) {
        if (!rowShows(row, inputs))
            continue;
        ZTLauncherItem item{.icon = row.icon,
                            .label = labelOf(row, inputs),
                            .info = infoOf(row, inputs),
                            .subItems = {}};
        // Sub rows pass the same tests as top-level rows, but their own opens value is ignored, so
        // a deeper menu would not appear.
        for (const Row &sub : subMenuRows(row.opens)) {
            if (rowShows(sub, inputs))
                item.subItems << ZTLauncherItem{.icon = sub.icon,
                                                .label = labelOf(sub, inputs),
                                                .info = infoOf(sub, inputs),
                                                .subItems = {}};
        }
        // A menu whose sub rows are all filtered out is dropped rather than shown as an entry that
        // leads nowhere. The test on opens spares ordinary rows, whose sub items are empty by
        // nature.
        if (row.opens != ZTDrawerSubMenu::none && item.subItems.isEmpty())
            continue;
        items << item;
    }
    return items;
}

} // namespace ZTEditionDrawerEntries

ZTEditionDrawerSizes ZTEditionDrawerSizes::of(ZTEditionFamily family, bool compact)
{
    // Covers ZTEditionFamily::none as well as B. Compact makes no difference here, and the logo
    // and foot sizes keep their defaults.
    if (family != ZTEditionFamily::A)
        return {.menuWidth = 500, .heightLess = 0, .headerHeight = 56};
    // The foot is half as wide as the menu in both forms: 62.5 of 125 and 250 of 500. The header
    // is 112 high when compact and 168 otherwise. Change a menu width and the foot width needs the
    // same change by hand.
    return {.menuWidth = compact ? 125.0 : 500.0,
            .heightLess = 50,
            .headerHeight = compact ? 2 * 56 : 3 * 56,
            .logoWidth = compact ? 40 : 80,
            .footWidth = compact ? 62.5 : 250.0,
            .footHeight = 50};
}

// The order of the list is the order of the controls. With user info allowed, no customer picker,
// no cart and family A, the result is emptyBox, userInfo, userRecordEdit, logout, localePicker.
QList<ZTEditionHeaderControl> shownHeaderControls(const ZTScaffoldRules &rules)
{
    using C = ZTEditionHeaderControl;
    QList<C> shown{C::emptyBox};
    if (rules.shouldRenderCustomerPicker())
        shown << C::customerPicker;
    if (rules.shouldRenderUserInfo())
        shown << C::userInfo;
    if (rules.shouldRenderShopCart())
        shown << C::shopCart;
    // The same rule is asked a second time because this picker comes after the user info and the
    // cart; merging the two tests would change the order. The user info rule is repeated below for
    // the same reason.
    if (rules.shouldRenderCustomerPicker())
        shown << C::debugUserGroupsPicker;
    if (rules.shouldRenderUserInfo())
        shown << C::userRecordEdit;
    // These two have no condition, so the way to log out is there whatever the rules say.
    shown << C::logout << C::localePicker;
    if (rules.edition().family == ZTEditionFamily::B)
        shown << C::darkModeToggle;
    return shown;
}

} // namespace zt
