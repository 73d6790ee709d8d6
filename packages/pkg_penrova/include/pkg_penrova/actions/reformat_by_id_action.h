#pragma once

#include <QString>

#include <functional>

namespace zt::penrova {

// The text element of that id lays out its text again and calls readyCallback.
struct ReformatByIdAction
{
    QString id;
    std::function<void()> readyCallback;

    QString toString() const
    {
        return QStringLiteral("action: ReformatByIdAction(id: ") + id + u')';
    }
};

} // namespace zt::penrova
