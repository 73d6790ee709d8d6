#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace zt {

// The local per-machine preference store (QSettings with the application's names), opened anew
// on every call. Never for secrets: the session key lives in the desktop's secret store.
class ZTPreferences final
{
public:
    static QCoro::Task<> set(QString key, QString text);
    static QCoro::Task<std::optional<QString>> getString(QString key);
};

} // namespace zt
