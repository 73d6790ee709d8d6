#pragma once

#include <QString>

namespace zt::penrova {

// Reloads the document from its written form with state; carries nothing.
struct ReloadAndSelectByIdAction
{
    QString toString() const { return QStringLiteral("action: ReloadAndSelectByIdAction()"); }
};

} // namespace zt::penrova
