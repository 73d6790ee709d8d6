#pragma once

#include "pkg_core/shared_enums.h"

#include <QHash>
#include <QList>
#include <QString>

namespace zt {

// What the viewer and editor components of the metadata input types have something for, by
// their tags: each component states its view types in a plain function, and its registration
// puts them here, so that a store asks without building a widget.
class MetadataComponents final
{
public:
    enum class Kind { viewer, editor };

    struct Row
    {
        QString tag;
        Kind kind;
        QList<ViewType> viewTypes;
    };

    MetadataComponents() = default;
    explicit MetadataComponents(const QList<Row> &rows);

    // A later row of a tag replaces the earlier one.
    void add(Row row);
    // Whether the tag names a component of that kind that has something for the view type; an
    // empty or unknown tag has nothing.
    bool has(Kind kind, const QString &tag, ViewType viewType) const;

private:
    QHash<QString, Row> m_rows;
};

} // namespace zt
