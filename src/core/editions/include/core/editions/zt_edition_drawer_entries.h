#pragma once

#include "core/apps/zt_launchers.h"
#include "core/editions/zt_customer_scaffold_controller.h"
#include "core/models/zt_user_info_model.h"
#include "l10n/corvane_text.h"

#include <QList>
#include <QString>

#include <functional>

namespace zt {

class IWidgetFactory;

// What an entry's launch carries.
enum class ZTDrawerPayload {
    none,
    dashboard,
    imagebank,
    shopDna,
    shopDnaReadOnly,
    ownShops,
    ownShop
};

// The sub-menu an entry opens instead of an application.
enum class ZTDrawerSubMenu { none, management, metrics };

// What the entries' gates and payloads read at each build: the edition's rules over the user,
// the top folders and the configuration; the linked stores already fetched; and the registry,
// whose unbuilt tags are left out (none: every tag counts as built).
struct ZTDrawerEntryInputs
{
    const ZTScaffoldRules *rules = nullptr;
    ZTDnaLinkSources dna = {};
    const IWidgetFactory *registry = nullptr;
};

// One row of an edition's drawer: an application by tag (a sub-menu's rows have no sub-menu of
// their own) or a sub-menu; shown while its gate passes and, for an application, its tag is
// built. Plain data, so an edition's drawer is read off its table.
struct ZTEditionDrawerRow
{
    ZTIcons icon{};
    CorvaneText::Member label = nullptr;
    // Family A's campaign entry: the label of those who are no manager.
    CorvaneText::Member nonManagerLabel = nullptr;
    QString tag = {};
    QString unique = {};
    ZTDrawerPayload payload = ZTDrawerPayload::none;
    ZTDrawerSubMenu opens = ZTDrawerSubMenu::none;
    // Only this edition's drawer has it (its key); empty: every edition of the table.
    QString onlyIn = {};
    std::function<bool(const ZTDrawerEntryInputs &)> shown = {}; // none: always
};

// The drawers of the editions with a scaffold of their own: family A's fourteen entries, family
// B's thirteen (zelmo_tarrowin without the order processor) and the two sub-menus.
namespace ZTEditionDrawerEntries {

const QList<ZTEditionDrawerRow> &familyA();
const QList<ZTEditionDrawerRow> &familyB();
const QList<ZTEditionDrawerRow> &managementMenu();
const QList<ZTEditionDrawerRow> &metricsMenu();

// The entries that show now, in order: hidden ones leave no gap, a sub-menu without a shown
// row is left out. The default edition has no table (its drawer is the features' launchers).
QList<ZTLauncherItem> shown(const ZTDrawerEntryInputs &inputs);
// The launch of one row: its tag, unique part and payload, no id yet.
ZTApplicationInfo infoOf(const ZTEditionDrawerRow &row, const ZTDrawerEntryInputs &inputs);
// The payload's JSON text ("" for none); the dashboard's names only the tiles the registry builds.
QString payloadOf(ZTDrawerPayload payload, const ZTDrawerEntryInputs &inputs);
// What family A's logo and its opening at start open: the dashboard with the user's tiles (of
// those the registry builds; none: all), whether or not the entry shows.
ZTApplicationInfo dashboardInfo(const ZTScaffoldRules &rules,
                                const IWidgetFactory *registry = nullptr);

} // namespace ZTEditionDrawerEntries

// The sizes of an edition's drawer: family A narrows to icons in compact mode, family B keeps
// its one size.
struct ZTEditionDrawerSizes
{
    double menuWidth = 500;
    int heightLess = 0; // the menu's height: the window's less this
    int headerHeight = 56;
    int logoWidth = 0;    // family A's framed logo
    double footWidth = 0; // family A's storage bar; none in family B
    int footHeight = 0;

    static ZTEditionDrawerSizes of(ZTEditionFamily family, bool compact);
    bool operator==(const ZTEditionDrawerSizes &) const = default;
};

// The header controls of an edition's scaffold, left to right; a divider stands before each
// (the empty box leads).
enum class ZTEditionHeaderControl {
    emptyBox,
    customerPicker,
    userInfo,
    shopCart,
    debugUserGroupsPicker,
    userRecordEdit,
    logout,
    localePicker,
    darkModeToggle
};

// The controls that show for the user now, by the edition's rules.
QList<ZTEditionHeaderControl> shownHeaderControls(const ZTScaffoldRules &rules);

} // namespace zt
