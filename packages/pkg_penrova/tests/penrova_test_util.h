#pragma once

#include "pkg_core/json_value.h"

#include <QByteArray>
#include <QString>

namespace zt::penrova::testing {

// The object of a JSON text.
inline JsonMapPtr object(const char *json)
{
    return parseJson(QByteArrayView(json)).toMap();
}

inline QString text(const JsonValue &value)
{
    return QString::fromUtf8(writeJson(value));
}

} // namespace zt::penrova::testing
