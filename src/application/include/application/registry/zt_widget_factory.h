#pragma once

#include "core/apps/zt_component_kind.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_table.h"
#include "pkg_core_ui/zt_interfaces.h"

#include <QList>
#include <QString>

namespace zt {

class ZTLaunchers;

// The component registry of the client: one fixed table from tag to kind and constructor,
// built on first use and shared by every instance (an instance holds nothing). The registry
// names the tags and their kinds; the constructors come from the areas, each folder with
// components registering its own (register<Area>Components), so it includes no screen. Every tag
// the client names has a row; a row without a constructor is pending (its component does not exist
// yet), so it is not registered: asking for it gives nothing and is logged, and the launch
// protocol opens its kind's placeholder instead.
class ZTWidgetFactory final : public IWidgetFactory
{
public:
    ZT_DECLARE_LOGGER("ZTWidgetFactory")

    struct Row
    {
        QString tag;
        ZTComponentKind kind;
        Constructor constructor; // empty: pending
    };

    static const QList<Row> &table();
    // What the areas registered, in their order; a tag of no row is a programming error.
    static const QList<ZTComponentTable::Row> &areaComponents();
    // The drawer's entries the features declared beside their components.
    static const ZTLaunchers &launchers();
    // The row of exactly this tag, nullptr for none.
    static const Row *row(const QString &tag);

    // Absent for a tag without a constructor; a non-empty one is logged at SEVERE as
    // "No component for <tag>".
    std::optional<Constructor> factory(const QString &tag) const override;
    // The registered constructor's component for the key and the parameters unchanged.
    QWidget *create(const QString &tag, const ZTComponentContext &context,
                    const std::optional<QString> &key = {},
                    const std::optional<JsonMap> &parameters = {},
                    QWidget *parent = nullptr) const override;
    // Never logs.
    bool isRegistered(const QString &tag) const override;
};

} // namespace zt
