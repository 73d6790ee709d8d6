#pragma once

#include <QString>

namespace zt::penrova {

// A reformat has ended.
struct ReformatReadyEvent
{
    QString toString() const { return QStringLiteral("event:  ReformatReadyEvent()"); }
};

} // namespace zt::penrova
