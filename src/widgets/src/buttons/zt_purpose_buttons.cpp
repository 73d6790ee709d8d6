#include "widgets/buttons/zt_purpose_buttons.h"

#include "l10n/corvane_text.h"

#include <array>

namespace zt {

namespace {

constexpr std::array kPurposeRows = {
#define ZT_PURPOSE_BUTTON(Class, FieldOrder, labelEn, labelNl, tipEn, tipNl, icon, accent, shown)  \
    ZTPurposeButtonRow{#Class,        {labelEn, labelNl},      {tipEn, tipNl},                     \
                       ZTIcons::icon, ZTPurposeAccent::accent, ZTLabelShown::shown},
#include "widgets/buttons/zt_purpose_buttons.inc"
#undef ZT_PURPOSE_BUTTON
};

} // namespace

QString ZTEnglishDutch::current() const
{
    return QString::fromUtf8(CorvaneText::current().isDutch() ? nl : en);
}

std::span<const ZTPurposeButtonRow> ZTPurposeButton::rows()
{
    return kPurposeRows;
}

const ZTPurposeButtonRow &ZTPurposeButton::rowOf(ZTPurposeButtonKind kind)
{
    return kPurposeRows.at(static_cast<std::size_t>(kind));
}

ZTButtonFields ZTPurposeButton::buttonFields(const ZTPurposeButtonRow &row, Given given)
{
    const ZTPurposeButtonRow *r = &row; // the table lives as long as the program
    ZTTextProvider label;
    if (given.withLabel || row.labelShown == ZTLabelShown::always)
        label = [r] { return r->label.current(); };
    ZTTextProvider tooltip = std::move(given.tooltip);
    if (!tooltip)
        tooltip = [r] { return (r->tooltip.isEmpty() ? r->label : r->tooltip).current(); };
    std::optional<QColor> accent;
    if (row.accent)
        accent = QColor::fromRgba(*row.accent);
    return {.onPressed = std::move(given.onPressed),
            .label = std::move(label),
            .tooltip = std::move(tooltip),
            .accentColor = accent,
            .icon = row.icon,
            .disabled = given.disabled};
}

ZTPurposeButton::ZTPurposeButton(ZTPurposeButtonKind kind, Given given, QWidget *parent)
    : ZTButton(buttonFields(rowOf(kind), given), parent)
    , m_kind(kind)
    , m_showsLabel(given.withLabel || rowOf(kind).labelShown == ZTLabelShown::always)
{}

} // namespace zt
