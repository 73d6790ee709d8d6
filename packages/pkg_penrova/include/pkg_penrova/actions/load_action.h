#pragma once

#include "pkg_core/json_value.h"

#include <QString>

namespace zt::penrova {

// Replaces the document with json (a layout document or the empty map).
struct LoadAction
{
    JsonMapPtr json;

    QString toString() const { return QStringLiteral("action: LoadAction(json: json))"); }
};

} // namespace zt::penrova
