#include "widgets/buttons/zt_button.h"

#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"

#include <QEvent>

namespace zt {

ZTButton::Look ZTButton::lookOf(const ZTButtonStyleModel *model)
{
    if (!model)
        return {};
    return {.style = model->style(), .withAccent = model->withAccentColor()};
}

ZTButton::ZTButton(Fields fields, QWidget *parent)
    : ZTButtonBase(ZTButtonStyle::icon, {}, parent)
    , m_fields(std::move(fields))
{
    // A button without callback still looks and acts enabled.
    if (!m_fields.onPressed)
        m_fields.onPressed = [] {};
    m_look = currentLook();
    remake();
    // Placed below a new scope: the style model may differ.
    whenPlaced(this, [this] { restyle(); });
}

ZTButton::Look ZTButton::currentLook() const
{
    return m_fields.ignoresStyleModel ? Look{} : lookOf(maybeOf<ZTButtonStyleModel>(this));
}

void ZTButton::setFields(Fields fields)
{
    if (!fields.onPressed)
        fields.onPressed = [] {};
    m_fields = std::move(fields);
    m_look = currentLook();
    remake();
}

void ZTButton::setDisabled(bool disabled)
{
    if (disabled == m_fields.disabled)
        return;
    m_fields.disabled = disabled;
    setDisabledButton(disabled);
}

void ZTButton::restyle()
{
    const Look look = currentLook();
    if (look == m_look)
        return;
    m_look = look;
    remake();
}

ZTButtonBase::KindLook ZTButton::kindLook(const ThemeData &theme) const
{
    const std::optional<QColor> accent =
        m_look.withAccent ? m_fields.accentColor : std::optional<QColor>();
    switch (m_look.style) {
    case ZTButtonStyle::outlined:
        return outlinedKindLook(theme);
    case ZTButtonStyle::filled:
        return filledKindLook(theme, {.color = accent}, ZTFilledButton::defaultPadding());
    case ZTButtonStyle::icon:
        break;
    }
    return iconKindLook({.color = accent});
}

void ZTButton::remake()
{
    const bool icon = m_look.style == ZTButtonStyle::icon;
    reset(m_look.style,
          {.onPressed = m_fields.onPressed,
           .icon = m_fields.icon,
           .label = m_fields.label,
           .tooltip = m_fields.tooltip,
           .disabled = m_fields.disabled,
           .toUpperCase = icon,
           .iconSize = icon ? std::nullopt : std::optional<double>(ZTFilledButton::kIconSize),
           .iconBesideLabel = m_fields.iconBesideLabel});
}

bool ZTButton::event(QEvent *event)
{
    // Shown for the first time: the style model above may have come since.
    if (event->type() == QEvent::Polish)
        restyle();
    return ZTButtonBase::event(event);
}

} // namespace zt
