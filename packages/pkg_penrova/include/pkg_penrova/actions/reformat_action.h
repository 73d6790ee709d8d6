#pragma once

#include <QString>

#include <functional>

namespace zt::penrova {

// Lays out every text again, then calls onReady.
struct ReformatAction
{
    std::function<void()> onReady;

    QString toString() const { return QStringLiteral("action: ReformatAction()"); }
};

} // namespace zt::penrova
