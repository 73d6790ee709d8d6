#pragma once

#include <QString>

namespace zt::penrova {

// A colour picked in a colour toolbar.
struct ColorSelectedEvent
{
    QString color;

    QString toString() const { return QStringLiteral("event:  ColorSelectedEvent()"); }
};

} // namespace zt::penrova
