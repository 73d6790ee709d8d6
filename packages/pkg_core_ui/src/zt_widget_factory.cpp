/*
 * Keeps a table from component tags to constructors, which registerComponent fills and the other
 * methods only read. factory and create share find, so both report an unknown tag in the same way.
 */
#include "pkg_core_ui/zt_widget_factory.h"

namespace zt {

void ZTWidgetFactory::registerComponent(const QString &tag, Constructor constructor)
{
    m_table.insert(tag, std::move(constructor));
}

// The pointer leads into the hash and may dangle after another registration, so callers use it at
// once.
const ZTWidgetFactory::Constructor *ZTWidgetFactory::find(const QString &tag) const
{
    const auto found = m_table.constFind(tag);
    // An empty constructor counts as none, though isRegistered still finds its tag.
    if (found != m_table.cend())
        return *found ? &*found : nullptr;
    if (!tag.isEmpty())
        logger().log(Level::SEVERE, QStringLiteral("No component for ") + tag);
    return nullptr;
}

std::optional<IWidgetFactory::Constructor> ZTWidgetFactory::factory(const QString &tag) const
{
    if (const Constructor *constructor = find(tag))
        return *constructor;
    return std::nullopt;
}

QWidget *ZTWidgetFactory::create(const QString &tag, const std::optional<QString> &key,
                                 const std::optional<JsonMap> &parameters) const
{
    if (const Constructor *constructor = find(tag))
        return (*constructor)(key, parameters);
    return nullptr;
}

bool ZTWidgetFactory::isRegistered(const QString &tag) const
{
    return m_table.contains(tag);
}

} // namespace zt
