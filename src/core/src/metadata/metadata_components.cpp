/*
 * Keeps rows by tag, a later row replacing an earlier one of the same tag, and tells whether a tag
 * fits a kind and view type.
 */
#include "core/metadata/metadata_components.h"

namespace zt {

MetadataComponents::MetadataComponents(const QList<Row> &rows)
{
    for (const Row &row : rows)
        add(row);
}

void MetadataComponents::add(Row row)
{
    // Copied out first, because the row that holds it is moved from in the insert.
    const QString tag = row.tag;
    m_rows.insert(tag, std::move(row));
}

bool MetadataComponents::has(Kind kind, const QString &tag, ViewType viewType) const
{
    const auto row = m_rows.constFind(tag);
    return row != m_rows.cend() && row->kind == kind && row->viewTypes.contains(viewType);
}

} // namespace zt
