#pragma once

#include "widgets/buttons/zt_button.h"

#include <QRgb>
#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace zt {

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

namespace ZTPurposeAccent {
inline constexpr std::optional<QRgb> green = 0xFF198754;
inline constexpr std::optional<QRgb> red = 0xFFDC3545;
inline constexpr std::optional<QRgb> amber = 0xFFFFC107;
inline constexpr std::optional<QRgb> theme = std::nullopt;
} // namespace ZTPurposeAccent

enum class ZTLabelShown { byFlag, always };

// A fixed text in English and Dutch (UTF-8).
struct ZTEnglishDutch
{
    const char *en;
    const char *nl;
    bool isEmpty() const { return !en || !*en; }
    // Dutch when the client's current texts are Dutch, else English.
    QString current() const;
};

// One row of the table: what makes a one-purpose button what it is.
struct ZTPurposeButtonRow
{
    const char *className;
    ZTEnglishDutch label;
    ZTEnglishDutch tooltip; // empty: the label
    ZTIcons icon;
    std::optional<QRgb> accent;
    ZTLabelShown labelShown;
};

enum class ZTPurposeButtonKind {
#define ZT_PURPOSE_BUTTON(Class, ...) Class,
#include "widgets/buttons/zt_purpose_buttons.inc"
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

    ZTPurposeButtonKind kind() const { return m_kind; }
    const ZTPurposeButtonRow &row() const { return rowOf(m_kind); }
    bool showsLabel() const { return m_showsLabel; }

protected:
    struct Given
    {
        std::function<void()> onPressed;
        bool disabled;
        bool withLabel;
        ZTTextProvider tooltip;
    };
    static Given given(ZTPurposeFieldsPlain f)
    {
        return {std::move(f.onPressed), f.disabled, f.withLabel, {}};
    }
    static Given given(ZTPurposeFieldsWithTooltip f)
    {
        return {std::move(f.onPressed), f.disabled, f.withLabel, std::move(f.tooltip)};
    }
    static Given given(ZTPurposeFieldsLabelFirst f)
    {
        return {std::move(f.onPressed), f.disabled, f.withLabel, {}};
    }

    ZTPurposeButton(ZTPurposeButtonKind kind, Given given, QWidget *parent);

private:
    static ZTButtonFields buttonFields(const ZTPurposeButtonRow &row, Given given);

    ZTPurposeButtonKind m_kind;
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
#include "widgets/buttons/zt_purpose_buttons.inc"
#undef ZT_PURPOSE_BUTTON
// clang-format on

} // namespace zt
