/*
 * Maps component tags to constructors, filled from the rows given at construction and only looked
 * up afterwards. factory hands the constructor out and create calls it; both go through find,
 * which does the logging.
 */
#include "pkg_core_ui/zt_component_table.h"

namespace zt {

ZTComponentTable::ZTComponentTable(const QList<Row> &rows)
{
    m_table.reserve(rows.size());
    for (const Row &row : rows) {
        // Where asserts are active a repeated tag stops the program; elsewhere the first row wins,
        // whereas a plain insert would let the last one win.
        Q_ASSERT_X(!m_table.contains(row.tag), "ZTComponentTable", "a tag given twice");
        if (!m_table.contains(row.tag))
            m_table.insert(row.tag, row.constructor);
    }
}

const ZTComponentTable::Constructor *ZTComponentTable::find(const QString &tag) const
{
    const auto found = m_table.constFind(tag);
    // A row with an empty constructor gives nullptr without a record, so create never calls an
    // empty one.
    if (found != m_table.cend())
        return *found ? &*found : nullptr;
    if (!tag.isEmpty())
        logger().log(Level::SEVERE, QStringLiteral("No component for ") + tag);
    return nullptr;
}

std::optional<IWidgetFactory::Constructor> ZTComponentTable::factory(const QString &tag) const
{
    if (const Constructor *constructor = find(tag))
        return *constructor;
    return std::nullopt;
}

QWidget *ZTComponentTable::create(const QString &tag, const ZTComponentContext &context,
                                  const std::optional<QString> &key,
                                  const std::optional<JsonMap> &parameters, QWidget *parent) const
{
    if (const Constructor *constructor = find(tag))
        return (*constructor)(context, key, parameters, parent);
    return nullptr;
}

bool ZTComponentTable::isRegistered(const QString &tag) const
{
    return m_table.contains(tag);
}

} // namespace zt
