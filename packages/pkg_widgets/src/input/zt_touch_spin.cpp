/*
 * A number between a minus and a plus button, with the shown value kept in m_value apart from the
 * value in the options. Taps go to adjustValue() and the owner's changes to setOptions(); both end
 * in rebuild(), which sets the button states from the limits and builds the value display anew.
 * Both call onChanged last, through a copy of the callback.
 */
#include "pkg_widgets/input/zt_touch_spin.h"

#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/input/zt_number_step_button.h"

#include <QHBoxLayout>

namespace zt {

TouchSpin::TouchSpin(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_value(m_options.value)
{
    auto *row = tightRow(this);
    const auto button = [this](ZTIcons icon, bool add) {
        // Icon, size and padding are read once here, while the tap reads the step when it happens
        // and so follows later options.
        return new ZTNumberStepButton(
            {.icon = icon,
             .iconSize = m_options.iconSize,
             .padding = m_options.iconPadding,
             .onTap = [this, add] { adjustValue(add ? m_options.step : -m_options.step); },
             .splashRadius = kSplashRadius});
    };
    m_subtract = button(m_options.subtractIcon, false);
    m_add = button(m_options.addIcon, true);
    m_valueBox = new QWidget;
    auto *valueLayout = new QHBoxLayout(m_valueBox);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    // Space evenly: equal gaps before, between and after the three.
    row->addStretch(1);
    row->addWidget(m_subtract, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_valueBox, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_add, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Comes last, as it needs both buttons and the layout of m_valueBox.
    rebuild();
}

// The new value is compared with the previous option, not with m_value. If the option was 5 and
// taps led to 7, passing 5 again keeps 7, while passing 6 shows 6 and reports it.
void TouchSpin::setOptions(Options options)
{
    const bool newValue = options.value != m_options.value;
    m_options = std::move(options);
    if (newValue)
        m_value = m_options.value;
    rebuild();
    if (newValue && m_options.onChanged) {
        const auto onChanged = m_options.onChanged;
        onChanged(m_value);
    }
}

QString TouchSpin::valueText() const
{
    return ZTNumberFormat::format(m_value, m_options.kind);
}

bool TouchSpin::minusBtnDisabled() const
{
    // With minimum 0 and step 2, a value of 1 disables the button, since 1 - 2 would pass the
    // limit. The first test matters for a step of 0, where the second is false at the limit.
    return m_value <= m_options.minimum || m_value - m_options.step < m_options.minimum ||
           m_options.readOnly;
}

bool TouchSpin::addBtnDisabled() const
{
    // Mirrors the lower limit: with maximum 10 and step 3, a value of 8 disables the button
    // because 11 would be too much.
    return m_value >= m_options.maximum || m_value + m_options.step > m_options.maximum ||
           m_options.readOnly;
}

void TouchSpin::adjustValue(double change)
{
    // Nothing is clamped here; the limits are judged in minusBtnDisabled() and addBtnDisabled(),
    // whose answers rebuild() gives to the buttons.
    m_value += change;
    rebuild();
    // The owner may delete the spin from its handler: nothing of it is touched afterwards.
    const auto onChanged = m_options.onChanged;
    const double value = m_value;
    if (onChanged)
        onChanged(value);
}

void TouchSpin::rebuild()
{
    for (auto [b, disabled] :
         {std::pair{m_subtract, minusBtnDisabled()}, std::pair{m_add, addBtnDisabled()}}) {
        b->setActive(!disabled);
        b->setColor(disabled ? m_options.disabledColor : m_options.activeColor);
    }
    buildValue();
}

// Replaces the text instead of changing it, because the options decide whether it is wrapped in a
// tappable area.
void TouchSpin::buildValue()
{
    const bool tappable = !m_options.readOnly && m_options.onValueTap;
    // takeAt() returns null on the first call, when the box is still empty.
    if (QLayoutItem *old = m_valueBox->layout()->takeAt(0)) {
        if (QWidget *w = old->widget()) {
            // Hidden at once, since deleteLater() leaves the widget in place until control is back
            // in the event loop.
            w->hide();
            w->deleteLater(); // may be inside its own tap
        }
        // Frees only the layout item; the widget it held is dealt with above.
        delete old;
    }
    m_text = new ZTText(valueText(), {.style = m_options.textStyle,
                                      .textAlign = Qt::AlignCenter,
                                      .disabled = m_options.readOnly});
    QWidget *shown = m_text;
    m_valueArea = nullptr;
    if (tappable) {
        m_valueArea = new ZTInkArea(m_text);
        // Captured by value, so the action stays usable even if the handler calls setOptions(),
        // which replaces m_options.
        const auto onValueTap = m_options.onValueTap;
        m_valueArea->setAction([onValueTap] { onValueTap(); });
        shown = m_valueArea;
    }
    m_valueBox->layout()->addWidget(shown);
}

} // namespace zt
