#pragma once

#include "core/theme/zt_theme.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "pkg_widgets/theme/theme_data.h"

#include <optional>

namespace zt {

// The selected theme and the window's light and dark data. A light override (the customer
// record's colours) replaces the selected theme's light data until another theme is selected.
class ZTThemeModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    explicit ZTThemeModel(ZTTheme theme, QObject *parent = nullptr);

    ZTTheme theme() const { return m_theme; }
    // Another theme: store it, drop the light override, notify. The same theme: nothing.
    void setTheme(ZTTheme theme);

    const ThemeData &light() const;
    // Stores and notifies only when the data differ from the light data shown now.
    void setLight(const ThemeData &data);
    const ThemeData &dark() const;
    bool hasLightOverride() const { return m_lightOverride.has_value(); }

private:
    ZTTheme m_theme;
    std::optional<ThemeData> m_lightOverride;
};

} // namespace zt
