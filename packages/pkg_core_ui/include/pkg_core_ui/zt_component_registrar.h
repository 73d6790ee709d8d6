#pragma once

#include "pkg_core_ui/zt_component_table.h"

#include <QList>
#include <QString>

#include <utility>

namespace zt {

// What the areas of a program hand the component registry: each folder that has components
// adds its own tags' constructors (register<Area>Components(registrar)), so the registry knows
// no screen. The registry decides what a tag is; a registrar only gathers the constructors.
class ZTComponentRegistrar final
{
public:
    using Constructor = IWidgetFactory::Constructor;

    void add(QString tag, Constructor constructor)
    {
        m_rows.append({std::move(tag), std::move(constructor)});
    }
    // A component class with a static create(context, key, parameters, parent).
    template <class T>
    void add(QString tag)
    {
        add(std::move(tag), [](const ZTComponentContext &context, const std::optional<QString> &key,
                               const std::optional<JsonMap> &parameters, QWidget *parent) {
            return T::create(context, key, parameters, parent);
        });
    }

    // In the order added.
    const QList<ZTComponentTable::Row> &rows() const { return m_rows; }

private:
    QList<ZTComponentTable::Row> m_rows;
};

} // namespace zt
