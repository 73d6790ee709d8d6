#pragma once

#include <QString>

namespace zt::penrova {

// Rebuilds the document from its own written form.
struct ReloadAction
{
    QString toString() const { return QStringLiteral("action: ReloadAction()"); }
};

} // namespace zt::penrova
