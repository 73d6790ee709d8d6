#pragma once

#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_interfaces.h"

#include <QHash>

namespace zt {

// The component registry: a table of component tags and their constructors, filled once by
// whoever builds it (the application registers its components) and then only read. Tags are
// compared exactly: no case folding, no trimming.
class ZTWidgetFactory final : public IWidgetFactory
{
public:
    ZT_DECLARE_LOGGER("ZTWidgetFactory")

    // A later registration of a tag replaces the earlier one.
    void registerComponent(const QString &tag, Constructor constructor);

    // Absent for a tag without a row; a non-empty one is logged at SEVERE as
    // "No component for <tag>".
    std::optional<Constructor> factory(const QString &tag) const override;
    // The component the tag's constructor builds with the key and the parameters unchanged;
    // nullptr (logged as for factory) for a tag without a row.
    QWidget *create(const QString &tag, const std::optional<QString> &key = {},
                    const std::optional<JsonMap> &parameters = {}) const override;
    // Never logs.
    bool isRegistered(const QString &tag) const override;

private:
    const Constructor *find(const QString &tag) const;

    QHash<QString, Constructor> m_table;
};

} // namespace zt
