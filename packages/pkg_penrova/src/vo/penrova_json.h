#pragma once

#include "pkg_core/json_value.h"

#include <QStringList>

namespace zt::penrova {

// A list of texts as a JSON array, in order.
inline JsonValue textListJson(const QStringList &texts)
{
    const JsonListPtr list = makeJsonList();
    list->reserve(size_t(texts.size()));
    for (const QString &t : texts)
        list->emplace_back(t);
    return list;
}

} // namespace zt::penrova
