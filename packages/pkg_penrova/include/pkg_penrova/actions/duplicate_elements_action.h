#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zt::penrova {

// Duplicates the selection; onDone gets the ids of the copies after the next load.
struct DuplicateElementsAction
{
    std::function<void(const QStringList &)> onDone;

    QString toString() const { return QStringLiteral("action: DuplicateElementsAction()"); }
};

} // namespace zt::penrova
