#pragma once

#include "pkg_core/enum_names.h"
#include "pkg_core/logging.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QCoro/QCoroTask>

#include <array>

namespace zt {

// The toolkit's three theme modes; the model only ever switches between light and dark.
enum class ZTThemeMode { system, light, dark };

template <>
struct EnumNames<ZTThemeMode>
{
    static constexpr const char *type = "ThemeMode";
    static constexpr std::array<const char *, 3> members = {"system", "light", "dark"};
};

// Whether the light or the dark variant of the theme is shown; the choice is kept in the local
// preference "theme.mode".
class ZTDarkModeModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDarkModeModel")
    static inline const QString kPreferenceKey = QStringLiteral("theme.mode");

    explicit ZTDarkModeModel(QObject *parent = nullptr);

    ZTThemeMode mode() const { return m_mode; }
    bool isDark() const { return m_mode == ZTThemeMode::dark; }
    // Sets and notifies when it changes; never stores (the reset on a lost connection).
    void setMode(ZTThemeMode mode);
    // Dark after light, light after anything else; stores the name without waiting; notifies.
    void toggleMode();
    // Brings the model in line with the stored choice: a stored mode other than the current one
    // toggles. Nothing stored, or a text that names no mode (logged), changes nothing.
    QCoro::Task<> load();

private:
    ZTThemeMode m_mode = ZTThemeMode::light;
};

} // namespace zt
