#include "core/theme/zt_theme_model.h"

#include "core/theme/zt_themes.h"

namespace zt {

ZTThemeModel::ZTThemeModel(ZTTheme theme, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_theme(theme)
{
    // A theme's data is made when it is first read (a few tens of microseconds each), not
    // every theme's before the first window.
}

void ZTThemeModel::setTheme(ZTTheme theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    m_lightOverride.reset();
    notifyListeners();
}

const ThemeData &ZTThemeModel::light() const
{
    return m_lightOverride ? *m_lightOverride : ZTThemes::light(m_theme);
}

void ZTThemeModel::setLight(const ThemeData &data)
{
    if (light() == data)
        return;
    m_lightOverride = data;
    notifyListeners();
}

const ThemeData &ZTThemeModel::dark() const
{
    return ZTThemes::dark(m_theme);
}

} // namespace zt
