/*
 * Holds the current theme mode, tells listeners when it changes and keeps it in step with the
 * stored preference. load() applies a differing stored mode through toggleMode(), so loading can
 * also write the preference and notify.
 */
#include "core/theme/zt_dark_mode_model.h"

#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_preferences.h"

#include <QPointer>

namespace zt {

ZTDarkModeModel::ZTDarkModeModel(QObject *parent)
    : ZTChangeNotifier(parent)
{}

void ZTDarkModeModel::setMode(ZTThemeMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    notifyListeners();
}

void ZTDarkModeModel::toggleMode()
{
    m_mode = m_mode == ZTThemeMode::light ? ZTThemeMode::dark : ZTThemeMode::light;
    detach(ZTPreferences::set(kPreferenceKey, enumName(m_mode)), "dark mode preference write");
    notifyListeners();
}

QCoro::Task<> ZTDarkModeModel::load()
{
    // The model may be destroyed while the read is awaited; the pointer is then null and no member
    // is touched afterwards.
    QPointer<ZTDarkModeModel> self(this);
    const std::optional<QString> stored = co_await ZTPreferences::getString(kPreferenceKey);
    if (!self || !stored)
        co_return;
    const std::optional<ZTThemeMode> mode = enumFromName<ZTThemeMode>(*stored);
    if (!mode) {
        logger().log(Level::WARNING,
                     QStringLiteral("load(stored theme mode \"%1\" names no mode)").arg(*stored));
        co_return;
    }
    if (*mode != m_mode)
        toggleMode();
}

} // namespace zt
