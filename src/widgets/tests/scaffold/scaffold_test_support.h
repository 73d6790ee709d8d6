#pragma once

#include "core/apps/zt_applications_store.h"

#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"

#include <QLabel>

#include <memory>

namespace zt::test {

// Builds a label for every tag, so a real store can build tabs and slideouts.
class LabelFactory final : public IWidgetFactory
{
public:
    std::optional<Constructor> factory(const QString &) const override
    {
        return Constructor([](const ZTComponentContext &, const std::optional<QString> &,
                              const std::optional<JsonMap> &, QWidget *parent) {
            return static_cast<QWidget *>(new QLabel(parent));
        });
    }
    QWidget *create(const QString &tag, const ZTComponentContext &, const std::optional<QString> &,
                    const std::optional<JsonMap> &, QWidget *parent) const override
    {
        return new QLabel(tag, parent);
    }
    bool isRegistered(const QString &) const override { return true; }
};

inline ZTApplicationInfo appInfo(const QString &id, const QString &tag, QString unique = {})
{
    ZTApplicationInfo info;
    info.componentId = id;
    info.componentTag = tag;
    info.componentUnique = std::move(unique);
    return info;
}

} // namespace zt::test
