/*
 * Reads and writes single texts in QSettings from coroutines that await nothing; set syncs before
 * it finishes.
 */
#include "pkg_core_ui/zt_preferences.h"

#include <QSettings>

namespace zt {

QCoro::Task<> ZTPreferences::set(QString key, QString text)
{
    QSettings settings;
    settings.setValue(key, text);
    settings.sync();
    co_return;
}

QCoro::Task<std::optional<QString>> ZTPreferences::getString(QString key)
{
    QSettings settings;
    const QVariant value = settings.value(key);
    // An absent key reads as an invalid QVariant, which becomes nullopt.
    if (!value.isValid())
        co_return std::nullopt;
    co_return value.toString();
}

} // namespace zt
