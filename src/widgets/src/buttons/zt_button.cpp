#include "widgets/buttons/zt_button.h"

#include "pkg_state_management/zt_provider.h"

#include <QEvent>
#include <QVBoxLayout>

namespace zt {

ZTButton::Look ZTButton::lookOf(const ZTButtonStyleModel *model)
{
    if (!model)
        return {};
    return {.style = model->style(), .withAccent = model->withAccentColor()};
}

ZTButton::ZTButton(Fields fields, QWidget *parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // A button without callback still looks and acts enabled.
    if (!m_fields.onPressed)
        m_fields.onPressed = [] {};
    m_look = currentLook();
    remake();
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
    remake();
}

void ZTButton::restyle()
{
    const Look look = currentLook();
    if (look == m_look)
        return;
    m_look = look;
    remake();
}

ZTInkArea *ZTButton::ink() const
{
    return m_kit ? m_kit->ink() : nullptr;
}

QString ZTButton::labelText() const
{
    return m_kit ? m_kit->labelText() : QString();
}

QString ZTButton::tooltipText() const
{
    return m_kit ? m_kit->tooltipText() : QString();
}

void ZTButton::remake()
{
    const std::optional<QColor> accent =
        m_look.withAccent ? m_fields.accentColor : std::optional<QColor>();
    ZTButtonBase *kit = nullptr;
    switch (m_look.style) {
    case ZTButtonStyle::icon:
        kit = new ZTIconButton({.onPressed = m_fields.onPressed,
                                .icon = m_fields.icon,
                                .label = m_fields.label,
                                .tooltip = m_fields.tooltip,
                                .color = accent,
                                .disabled = m_fields.disabled,
                                .toUpperCase = true});
        break;
    case ZTButtonStyle::outlined:
        kit = new ZTOutlinedButton({.onPressed = m_fields.onPressed,
                                    .icon = m_fields.icon,
                                    .label = m_fields.label,
                                    .tooltip = m_fields.tooltip,
                                    .iconSize = ZTOutlinedButton::kIconSize,
                                    .disabled = m_fields.disabled,
                                    .toUpperCase = false});
        break;
    case ZTButtonStyle::filled:
        kit = new ZTFilledButton({.onPressed = m_fields.onPressed,
                                  .icon = m_fields.icon,
                                  .label = m_fields.label,
                                  .tooltip = m_fields.tooltip,
                                  .color = accent,
                                  .iconSize = ZTFilledButton::kIconSize,
                                  .disabled = m_fields.disabled,
                                  .toUpperCase = false});
        break;
    }
    if (m_kit) {
        // The old one may be inside its own press (an owner disabling the button there), so
        // it goes once that has returned.
        m_layout->removeWidget(m_kit);
        m_kit->hide();
        m_kit->deleteLater();
    }
    m_kit = kit;
    m_layout->addWidget(kit);
    setSizePolicy(kit->sizePolicy());
    updateGeometry();
}

bool ZTButton::event(QEvent *event)
{
    // Placed below a new scope, or shown for the first time: the style model may differ.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish)
        restyle();
    return QWidget::event(event);
}

} // namespace zt
