#pragma once

#include "widgets/buttons/zt_button.h"
#include "widgets/l10n/widgets_text.h"

#include <QPointer>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace zt {

class ZTMaintenanceModel;

// The button fields in the order the owners give them (see zt_purpose_buttons.inc).
struct ZTPurposeFieldsPlain
{
    std::function<void()> onPressed = {};
    bool disabled = false;
    bool withLabel = false;
};
struct ZTPurposeFieldsWithTooltip
{
    std::function<void()> onPressed = {};
    bool disabled = false;
    bool withLabel = false;
    ZTTextProvider tooltip = {}; // given: shown instead of the button's own tooltip
};
struct ZTPurposeFieldsLabelFirst
{
    bool withLabel = false;
    bool disabled = false;
    std::function<void()> onPressed = {};
};
struct ZTPurposeFieldsExpanded
{
    std::function<void()> onPressed = {};
    bool disabled = false;
    bool expanded = false; // picks the look; the owner toggles it and the width
    bool withLabel = false;
};
struct ZTPurposeFieldsOwnerLabel
{
    std::function<void()> onPressed = {};
    ZTTextProvider label = {};
};

namespace ZTPurposeAccent {
inline constexpr std::optional<QRgb> green = 0xFF198754;
inline constexpr std::optional<QRgb> red = 0xFFDC3545;
inline constexpr std::optional<QRgb> amber = 0xFFFFC107;
inline constexpr std::optional<QRgb> theme = std::nullopt;
} // namespace ZTPurposeAccent

enum class ZTLabelShown { byFlag, always };
// byStyle: a ZTButton in the style above it; kitIcon: the kit's icon button under every style.
enum class ZTPurposeDrawn { byStyle, kitIcon };

// Words, icon and colour of a member (of a two-state member: in one of its states).
struct ZTPurposeLook
{
    WidgetsText::Member label;   // none: the owner's label callback
    WidgetsText::Member tooltip; // none: the label
    ZTIcons icon;
    std::optional<QRgb> accent;

    WidgetsText::Member shownTooltip() const { return tooltip ? tooltip : label; }
};

// One row of the table: what makes a one-purpose button what it is.
struct ZTPurposeButtonRow
{
    const char *className;
    ZTPurposeLook look;                  // two-state members: while their state is off
    std::optional<ZTPurposeLook> onLook; // two-state members only: while it is on
    ZTLabelShown labelShown;
    ZTPurposeDrawn drawn;

    const ZTPurposeLook &lookFor(bool on) const { return on && onLook ? *onLook : look; }
};

// What ZTPurposeButton::make gives a member, each field where the member takes it.
struct ZTPurposeButtonOptions
{
    std::function<void()> onPressed = {};
    bool withLabel = false;
    bool disabled = false;
    // Two-state members: the expanded form (a maintenance button has no model: never on).
    bool on = false;
    // Members that show their owner's label (the shop cart's count).
    ZTTextProvider label = {};
};

enum class ZTPurposeButtonKind {
#define ZT_PURPOSE_BUTTON(Class, ...) Class,
#define ZT_PURPOSE_BUTTON_TWO_STATE(Class, ...) Class,
#include "widgets/buttons/zt_purpose_buttons.inc"
#undef ZT_PURPOSE_BUTTON_TWO_STATE
#undef ZT_PURPOSE_BUTTON
};

// A button for one action: the same words, icon and colour wherever the action is offered,
// drawn in the button style above it. The action is the owner's press callback.
class ZTPurposeButton : public ZTButton
{
    Q_OBJECT
public:
    static std::span<const ZTPurposeButtonRow> rows();
    static const ZTPurposeButtonRow &rowOf(ZTPurposeButtonKind kind);
    // The member of that class name ("ZTApplyButton"), for pages that show the whole family;
    // none for a name that is no member.
    static ZTPurposeButton *make(QLatin1StringView className, ZTPurposeButtonOptions options = {},
                                 QWidget *parent = nullptr);

    ZTPurposeButtonKind kind() const { return m_kind; }
    const ZTPurposeButtonRow &row() const { return rowOf(m_kind); }
    bool showsLabel() const { return m_showsLabel; }
    // Two-state members: expanded, in maintenance.
    bool isOn() const { return m_given.on; }
    const ZTPurposeLook &currentLook() const { return row().lookFor(m_given.on); }

protected:
    struct Given
    {
        std::function<void()> onPressed;
        bool disabled = false;
        bool withLabel = false;
        ZTTextProvider tooltip = {};
        ZTTextProvider label = {};
        bool on = false;
        bool iconBesideLabel = false;
    };
    static Given given(ZTPurposeFieldsPlain f)
    {
        return {
            .onPressed = std::move(f.onPressed), .disabled = f.disabled, .withLabel = f.withLabel};
    }
    static Given given(ZTPurposeFieldsWithTooltip f)
    {
        return {.onPressed = std::move(f.onPressed),
                .disabled = f.disabled,
                .withLabel = f.withLabel,
                .tooltip = std::move(f.tooltip)};
    }
    static Given given(ZTPurposeFieldsLabelFirst f)
    {
        return {
            .onPressed = std::move(f.onPressed), .disabled = f.disabled, .withLabel = f.withLabel};
    }
    static Given given(ZTPurposeFieldsExpanded f)
    {
        return {.onPressed = std::move(f.onPressed),
                .disabled = f.disabled,
                .withLabel = f.withLabel,
                .on = f.expanded};
    }
    // The owner's label is a count, which says nothing without its glyph.
    static Given given(ZTPurposeFieldsOwnerLabel f)
    {
        return {.onPressed = std::move(f.onPressed),
                .label = std::move(f.label),
                .iconBesideLabel = true};
    }

    ZTPurposeButton(ZTPurposeButtonKind kind, Given given, QWidget *parent);
    // Two-state members: the kit button anew in the look of that state.
    void setOn(bool on);

private:
    static ZTButtonFields buttonFields(const ZTPurposeButtonRow &row, const Given &given);

    ZTPurposeButtonKind m_kind;
    Given m_given;
    bool m_showsLabel;
};

// clang-format off
#define ZT_PURPOSE_BUTTON(Class, FieldOrder, ...)                                                  \
    class Class final : public ZTPurposeButton                                                     \
    {                                                                                              \
    public:                                                                                        \
        using Fields = ZTPurposeFields##FieldOrder;                                                \
        explicit Class(Fields fields = {}, QWidget *parent = nullptr)                              \
            : ZTPurposeButton(ZTPurposeButtonKind::Class, given(std::move(fields)), parent)        \
        {}                                                                                         \
    };
#define ZT_PURPOSE_BUTTON_TWO_STATE(...)
#include "widgets/buttons/zt_purpose_buttons.inc"
#undef ZT_PURPOSE_BUTTON_TWO_STATE
#undef ZT_PURPOSE_BUTTON
// clang-format on

// Follows the expanded flag its owner gives: "Expand" or "Contract", with their icons.
class ZTExpandContractSlideoutButton final : public ZTPurposeButton
{
public:
    using Fields = ZTPurposeFieldsExpanded;
    explicit ZTExpandContractSlideoutButton(Fields fields = {}, QWidget *parent = nullptr)
        : ZTPurposeButton(ZTPurposeButtonKind::ZTExpandContractSlideoutButton,
                          given(std::move(fields)), parent)
    {}
    bool isExpanded() const { return isOn(); }
    void setExpanded(bool expanded) { setOn(expanded); }
};

// Shows the given maintenance model's mode (none: not in maintenance) and turns with it as
// soon as the model notifies; the press callback, the owner's, switches the mode.
class ZTMaintenanceButton final : public ZTPurposeButton
{
public:
    using Fields = ZTPurposeFieldsLabelFirst;
    explicit ZTMaintenanceButton(ZTMaintenanceModel *model, Fields fields = {},
                                 QWidget *parent = nullptr);
};

} // namespace zt
