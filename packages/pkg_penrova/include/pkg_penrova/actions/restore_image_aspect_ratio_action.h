#pragma once

#include <QString>

namespace zt::penrova {

// Gives the first selected element the proportions of its image.
struct RestoreImageAspectRatioAction
{
    QString toString() const { return QStringLiteral("action: RestoreImageAspectRatioAction()"); }
};

} // namespace zt::penrova
