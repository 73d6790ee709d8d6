#pragma once

#include <QString>

namespace zt::penrova {

// Adds a page: a copy of the selected page with its grids, or an A4 page.
struct AddPageAction
{
    QString toString() const { return QStringLiteral("action: AddPageAction()"); }
};

} // namespace zt::penrova
