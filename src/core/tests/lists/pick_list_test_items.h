#pragma once

#include "core/lists/zt_pick_list_model.h"
#include "protocol/records/entity_records.h"

namespace zt::pick_list_items {

// User groups named by the letters and described as "Group <letter>", ids from firstId on in
// the order given.
inline ZTPickListModel::Items lettered(const QString &letters, qint64 firstId = 1)
{
    ZTPickListModel::Items items;
    qint64 id = firstId;
    for (const QChar letter : letters) {
        CorvaneUserGroup group = CorvaneUserGroup::empty();
        group.id = id++;
        group.name = QString(letter);
        group.description = QStringLiteral("Group ") + letter;
        items.append(std::make_shared<const CorvaneUserGroup>(group));
    }
    return items;
}

// The names of the items, one after the other.
inline QString letters(const ZTPickListModel::Items &items)
{
    QString out;
    for (const auto &item : items)
        out += item->name;
    return out;
}

} // namespace zt::pick_list_items
