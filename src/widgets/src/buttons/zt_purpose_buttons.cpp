#include "widgets/buttons/zt_purpose_buttons.h"

#include "core/models/maintenance_model.h"
#include "pkg_state_management/zt_consumer.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "widgets/l10n/widgets_text.h"

#include <QEvent>

#include <array>

namespace zt {

namespace {

constexpr std::array kPurposeRows = {
#define ZT_PURPOSE_BUTTON(Class, FieldOrder, label, tip, icon, accent, shown, drawn)               \
    ZTPurposeButtonRow{#Class,                                                                     \
                       {label, tip, icon, ZTPurposeAccent::accent},                                \
                       std::nullopt,                                                               \
                       ZTLabelShown::shown,                                                        \
                       ZTPurposeDrawn::drawn},
#define ZT_PURPOSE_BUTTON_TWO_STATE(Class, FieldOrder, offLabel, offTip, offIcon, offAccent,       \
                                    onLabel, onTip, onIcon, onAccent, shown)                       \
    ZTPurposeButtonRow{#Class,                                                                     \
                       {offLabel, offTip, offIcon, ZTPurposeAccent::offAccent},                    \
                       ZTPurposeLook{onLabel, onTip, onIcon, ZTPurposeAccent::onAccent},           \
                       ZTLabelShown::shown,                                                        \
                       ZTPurposeDrawn::byStyle},
#include "widgets/buttons/zt_purpose_buttons.inc"
#undef ZT_PURPOSE_BUTTON_TWO_STATE
#undef ZT_PURPOSE_BUTTON
};

} // namespace

std::span<const ZTPurposeButtonRow> ZTPurposeButton::rows()
{
    return kPurposeRows;
}

const ZTPurposeButtonRow &ZTPurposeButton::rowOf(ZTPurposeButtonKind kind)
{
    return kPurposeRows.at(static_cast<std::size_t>(kind));
}

ZTButtonFields ZTPurposeButton::buttonFields(const ZTPurposeButtonRow &row, const Given &given)
{
    const ZTPurposeLook *look = &row.lookFor(given.on); // the table lives as long as the program
    ZTTextProvider label;
    if (given.withLabel || row.labelShown == ZTLabelShown::always)
        label = given.label ? given.label : currentText(look->label);
    ZTTextProvider tooltip = given.tooltip;
    if (!tooltip)
        tooltip = currentText(look->shownTooltip());
    std::optional<QColor> accent;
    if (look->accent)
        accent = QColor::fromRgba(*look->accent);
    return {.onPressed = given.onPressed,
            .label = std::move(label),
            .tooltip = std::move(tooltip),
            .accentColor = accent,
            .icon = look->icon,
            .disabled = given.disabled,
            .ignoresStyleModel = row.drawn == ZTPurposeDrawn::kitIcon,
            .iconBesideLabel = given.iconBesideLabel};
}

ZTPurposeButton::ZTPurposeButton(ZTPurposeButtonKind kind, Given given, QWidget *parent)
    : ZTButton(buttonFields(rowOf(kind), given), parent)
    , m_kind(kind)
    , m_given(std::move(given))
    , m_showsLabel(m_given.withLabel || rowOf(kind).labelShown == ZTLabelShown::always)
{}

void ZTPurposeButton::setOn(bool on)
{
    if (on == m_given.on)
        return;
    m_given.on = on;
    m_given.disabled = isDisabledButton(); // as the owner last set it
    setFields(buttonFields(row(), m_given));
}

namespace {

template <class Button>
ZTPurposeButton *madePurposeButton(ZTPurposeButtonOptions options, QWidget *parent)
{
    typename Button::Fields fields;
    fields.onPressed = std::move(options.onPressed);
    if constexpr (requires { fields.withLabel; })
        fields.withLabel = options.withLabel;
    if constexpr (requires { fields.disabled; })
        fields.disabled = options.disabled;
    if constexpr (requires { fields.expanded; })
        fields.expanded = options.on;
    if constexpr (requires { fields.label; })
        fields.label = std::move(options.label);
    if constexpr (std::is_same_v<Button, ZTMaintenanceButton>)
        return new Button(nullptr, std::move(fields), parent);
    else
        return new Button(std::move(fields), parent);
}

} // namespace

ZTPurposeButton *ZTPurposeButton::make(QLatin1StringView className, ZTPurposeButtonOptions options,
                                       QWidget *parent)
{
#define ZT_PURPOSE_BUTTON(Class, ...)                                                              \
    if (className == QLatin1StringView(#Class))                                                    \
        return madePurposeButton<Class>(std::move(options), parent);
#define ZT_PURPOSE_BUTTON_TWO_STATE(Class, ...) ZT_PURPOSE_BUTTON(Class)
#include "widgets/buttons/zt_purpose_buttons.inc"
#undef ZT_PURPOSE_BUTTON_TWO_STATE
#undef ZT_PURPOSE_BUTTON
    return nullptr;
}

ZTMaintenanceButton::ZTMaintenanceButton(ZTMaintenanceModel *model, Fields fields, QWidget *parent)
    : ZTPurposeButton(ZTPurposeButtonKind::ZTMaintenanceButton, given(std::move(fields)), parent)
{
    // Without debounce.
    if (!model) {
        setOn(false);
        return;
    }
    new ZTConsumer<ZTMaintenanceModel>(
        this, std::tie(*model), [this](ZTMaintenanceModel &value) { setOn(value.maintenance()); });
}

} // namespace zt
