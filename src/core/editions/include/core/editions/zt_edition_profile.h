#pragma once

#include "pkg_widgets/models/zt_button_style_model.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zt {

class IMetadataDefinitionLookup;
class ZTCustomerCallbackProviders;
class ZTCustomerConfiguration;

// The two designs of the editions with a scaffold of their own: A (fixed drawer that collapses
// to icons, a per-user compact-menu setting, stricter folder tests) and B (sliding drawer,
// looser folder tests). The default edition has neither.
enum class ZTEditionFamily { none, A, B };

// Which dashboard tiles a scaffold opens for its users.
enum class ZTDashboardSet { none, campaign, status };

// The drawer flags a scaffold writes into the app-wide scaffold model.
struct ZTEditionDrawerFlags
{
    bool fixedDrawer = false;
    bool fixedDrawerOnlyIcons = false;
    bool showTabs = true;
    bool operator==(const ZTEditionDrawerFlags &) const = default;
};

// One customer edition: what its scaffold sets and what it installs once the customer's data is
// loaded. Every value is plain, so a row says all an edition differs in; the scaffolds and
// their model read the row, none keeps a copy of its own.
struct EditionProfile
{
    // The dash-case of the edition's customer name ("fandel-co"); empty for the default edition.
    QString key;
    ZTEditionFamily family = ZTEditionFamily::none;
    // The part of the scaffold's tag between "zt-" and "-scaffold".
    QString tagStem;
    // The start of the compact-menu cookie's name, before the customer's name; empty: none.
    QString cookiePrefix;
    // A fresh instance of the edition's configuration, every key not replaced at its base.
    std::unique_ptr<ZTCustomerConfiguration> (*configuration)() = nullptr;
    // A fresh instance of the edition's hooks, every hook not replaced at its default; the
    // definitions are the rq edition's visibility provider's.
    std::unique_ptr<ZTCustomerCallbackProviders> (*hooks)(
        const IMetadataDefinitionLookup *definitions) = nullptr;
    ZTDashboardSet dashboards = ZTDashboardSet::none;
    // None: the default edition leaves the button style and the drawer as they are.
    std::optional<ZTButtonStyleModelInit> buttonStyle;
    std::optional<ZTEditionDrawerFlags> drawer;

    bool isDefault() const { return key.isEmpty(); }
    // "zt-" + tagStem + "-scaffold".
    QString scaffoldTag() const;

    // The edition of a customer name by its dash-case form ("_" read as "-"): "RQ" and "rq",
    // "Fandel & Co" and "fandel_co" each find one row; any other name (or none) finds the
    // default edition. The command line's customer option finds its edition the same way.
    static const EditionProfile &find(const std::optional<QString> &customerName);
    static const EditionProfile &defaultEdition();
    // The five editions with a scaffold of their own, in table order.
    static const QList<EditionProfile> &editions();
};

} // namespace zt
