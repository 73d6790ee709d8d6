/*
 * Keeps a button style and an accent flag for listeners; each setter stores a changed value before
 * it notifies, so listeners read the new one, and stays silent when nothing changed.
 */
#include "pkg_widgets/models/zt_button_style_model.h"

namespace zt {

ZTButtonStyleModel::ZTButtonStyleModel(Init init, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_style(init.style)
    , m_withAccentColor(init.withAccentColor)
{}

void ZTButtonStyleModel::setStyle(ZTButtonStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    notifyListeners();
}

void ZTButtonStyleModel::setWithAccentColor(bool on)
{
    if (on == m_withAccentColor)
        return;
    m_withAccentColor = on;
    notifyListeners();
}

std::shared_ptr<ZTButtonStyleModel>
ZTButtonStyleModel::copyWith(ZTButtonStyle style, std::optional<bool> withAccentColor) const
{
    // An omitted flag falls back to this model's value.
    return std::make_shared<ZTButtonStyleModel>(
        Init{.style = style, .withAccentColor = withAccentColor.value_or(m_withAccentColor)});
}

} // namespace zt
