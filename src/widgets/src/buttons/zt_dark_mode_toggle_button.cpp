#include "widgets/buttons/zt_dark_mode_toggle_button.h"

#include "core/theme/zt_dark_mode_model.h"
#include "pkg_state_management/zt_consumer.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_icon.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace zt {

ZTDarkModeToggleButton::ZTDarkModeToggleButton(ZTDarkModeModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_icon(new ZTIcon(ZTAppIcons::darkMode, std::nullopt, 24.0, this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 12, 0);
    layout->setSpacing(0);
    layout->addWidget(m_icon);
    setFixedSize(24 + 12, 24);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    new ZTConsumer<ZTDarkModeModel>(this, std::tie(m_model), [this](ZTDarkModeModel &model) {
        m_icon->setIcon(model.isDark() ? ZTAppIcons::lightMode : ZTAppIcons::darkMode);
    });
}

void ZTDarkModeToggleButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ZTDarkModeToggleButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    m_model.toggleMode();
}

} // namespace zt
