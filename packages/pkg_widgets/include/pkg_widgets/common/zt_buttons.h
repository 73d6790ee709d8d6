#pragma once

#include "pkg_core/logging.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icons.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "pkg_widgets/theme/theme_values.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPainter;
class QPainterPath;
class QVBoxLayout;

namespace zt {

class ZTDisabled;
class ZTIcon;
class ZTLabel;
class ZTShownAnimation;
struct ThemeData;

// The button values of the current theme's button extension, with the buttons' own fallbacks
// where the theme has no extension or leaves a value unset.
struct ZTButtonMetrics
{
    static constexpr double kMinSizeFallback = 0;
    static constexpr double kHorizontalPaddingFallback = 15;
    static constexpr double kIconSpacingFallback = 15;

    double minWidth = kMinSizeFallback;
    double minHeight = kMinSizeFallback;
    double horizontalPadding = kHorizontalPaddingFallback; // outlined buttons
    double iconSpacing = kIconSpacingFallback;             // between icon and label

    static ZTButtonMetrics of(const ThemeData &theme);
};

// A widget property: set true on a subtree whose labelled buttons show no icon whatever the
// theme says (a sign-in dialog of its own look); a button without a label keeps its icon.
inline constexpr const char *kLabelledButtonsWithoutIcon = "ztLabelledButtonsWithoutIcon";

namespace ZTButtonRules {
// The icon shows when there is one and the theme does not turn icons off for this kind, or
// when there is no label text to show instead.
bool showIcon(const ThemeData &theme, ZTButtonStyle kind, bool hasIcon, const QString &label);
// A tooltip shows unless it is empty or repeats the label.
bool showTooltip(const QString &tooltip, const QString &label);
} // namespace ZTButtonRules

// The pressable surface of a button: paints its fill, border and the hover and press
// highlights in its shape, shows the pointing hand, and calls the action on a click inside it.
// Without an action it does nothing and shows the basic cursor.
class ZTInkArea final : public QWidget
{
    Q_OBJECT
public:
    enum class Shape { circle, rectangle, rounded };
    struct Look
    {
        Shape shape = Shape::rectangle;
        double radius = 0; // rounded: corner radius, capped at half the height
        std::optional<QColor> fill = std::nullopt;
        std::optional<QColor> border = std::nullopt;
        double borderWidth = 0;
        QColor hover = Qt::transparent;
        QColor pressed = Qt::transparent;
    };

    explicit ZTInkArea(QWidget *content, QWidget *parent = nullptr);

    // The shape of a look in a box, and the whole ink in it: fill, then the pressed or hover
    // highlight when `active`, then the border. The painted buttons draw theirs with it too.
    static QPainterPath shapeIn(const Look &look, const QRectF &box);
    static void paint(QPainter &painter, const QRect &rect, const Look &look, bool active,
                      bool hovered, bool pressed);

    void setAction(std::function<void()> action);
    bool hasAction() const { return static_cast<bool>(m_action); }
    void setLook(const Look &look);
    const Look &look() const { return m_look; }
    bool isHovered() const { return m_hovered; }
    QWidget *content() const { return m_content; }
    QHBoxLayout *layout() const { return m_layout; }

Q_SIGNALS:
    void hovered(bool inside);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QWidget *m_content;
    QHBoxLayout *m_layout;
    std::function<void()> m_action;
    Look m_look;
    bool m_hovered = false;
    bool m_pressed = false;
};

struct ZTButtonOptions
{
    std::function<void()> onPressed = {};
    std::optional<ZTIcons> icon = std::nullopt;
    ZTTextProvider label = {};
    ZTTextProvider tooltip = {};
    bool disabled = false;
    std::optional<bool> toUpperCase = std::nullopt; // unset: the kind's default
    std::optional<double> iconSize = std::nullopt;  // unset: the kind's default
    // The icon shows beside a label whatever the theme's show-icon flag for the kind says.
    bool iconBesideLabel = false;
};

namespace detail {
class ZTButtonLayout;
}

// What the three framed and unframed buttons share: one widget that paints its ink (fill,
// border, hover and press), its icon and its label in a row with the theme's gap, its focus
// ring and its disabled look, and lays them out as a row of an icon and a word-wrapping label
// would be. The show-icon, tooltip and disabled rules are here; the kind decides colours,
// padding and frame. Disabling, a new theme or a new kind changes state and repaints; nothing
// below the button is made anew, as there is nothing below it.
class ZTButtonBase : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTButton")

    static constexpr double kFocusRingWidth = 2;

    ~ZTButtonBase() override;

    ZTButtonStyle kind() const { return m_kind; }
    bool isDisabledButton() const { return m_options.disabled; }
    // Enables or disables the button in place: its state, cursor and paint.
    void setDisabledButton(bool disabled);
    // The label text as its provider now gives it ("" without a label).
    QString labelText() const;
    // The label as drawn: upper-cased when the kind asks, read when shown and on a language
    // change; "" without a label.
    QString shownLabel() const { return m_shownLabel; }
    bool hasLabel() const { return static_cast<bool>(m_options.label); }
    std::optional<ZTIcons> icon() const { return m_options.icon; }
    // Takes the current theme and inherited colours again (a bar above it changed its own).
    void refreshLook() { applyTheme(); }
    QString tooltipText() const;
    bool showsIcon() const;
    bool showsTooltip() const;
    // The tooltip box while it shows, else nullptr.
    QLabel *tooltipPopup() const;

    // Calls the action as a click does; nothing while disabled. The action may delete the
    // button.
    void press();
    // Whether a press calls something: enabled and given a callback.
    bool hasAction() const { return !m_options.disabled && static_cast<bool>(m_options.onPressed); }
    // Drawn at half opacity: disabled, unless a disabled wrapper above dims it already.
    bool isDimming() const;
    bool isHovered() const { return m_hovered; }
    bool isPressed() const { return m_pressed; }
    // The focus ring shows while focus came from the keyboard.
    bool showsFocusRing() const { return hasFocus() && m_keyboardFocus; }
    // Where a press lands: the button itself, which draws its own ink (tests click here).
    ZTButtonBase *ink() { return this; }
    const ZTInkArea::Look &inkLook() const { return m_look.ink; }
    QColor iconColor() const;
    double iconSize() const;
    QColor labelColor() const;
    // Where icon and label are drawn, in the button's coordinates; empty when not shown.
    QRect iconRect() const;
    QRect labelRect() const;

protected:
    ZTButtonBase(ZTButtonStyle kind, ZTButtonOptions options, QWidget *parent);
    // Takes the look of the kind; the subclass calls it at the end of its constructor.
    void build();
    // A new kind or new options in place, for buttons whose look follows a state of their own.
    void reset(ZTButtonStyle kind, ZTButtonOptions options);
    // Sets colours, padding, gap and sizes from the current theme.
    void applyTheme();
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

    struct KindLook
    {
        std::optional<QColor> iconColor;
        std::optional<QColor> labelColor;
        ZTEdgeInsets padding;
        double minWidth = 0;
        double minHeight = 0;
        QSizeF platformMinSize = {0, 0};
        ZTInkArea::Look ink;
        bool framed = true; // filled and outlined: icon and label start at the leading edge
    };
    virtual KindLook kindLook(const ThemeData &theme) const = 0;
    const ZTButtonOptions &options() const { return m_options; }

    // The looks of the three kinds, for the kit's buttons and for buttons that switch kinds.
    struct IconColors
    {
        std::optional<QColor> color = std::nullopt;      // unset: the theme's icon colour
        std::optional<QColor> labelColor = std::nullopt; // unset: the surrounding text colour
        std::optional<QColor> hover = std::nullopt;      // unset: the colour at 8 %
    };
    KindLook iconKindLook(const IconColors &colors) const;
    struct FilledColors
    {
        std::optional<QColor> color = std::nullopt; // unset: the theme's primary colour
        std::optional<QColor> iconColor = std::nullopt;
        std::optional<QColor> labelColor = std::nullopt;
    };
    static KindLook filledKindLook(const ThemeData &theme, const FilledColors &colors,
                                   const ZTEdgeInsets &padding);
    static KindLook outlinedKindLook(const ThemeData &theme);
    static QColor iconColorOf(const std::optional<QColor> &color);
    static QColor filledBackgroundOf(const std::optional<QColor> &color);

private:
    void updateAccessibleName();

    ZTButtonStyle m_kind;
    ZTButtonOptions m_options;
    KindLook m_look;
    QString m_shownLabel;
    detail::ZTButtonLayout *m_layout = nullptr;
    std::unique_ptr<ZTTooltipPopup> m_tooltip;
    bool m_built = false;
    bool m_iconShown = false;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_keyboardFocus = false;
};

// An icon with an optional label: the most used button. Its ink is round without label text
// and rectangular with one.
class ZTIconButton final : public ZTButtonBase
{
    Q_OBJECT
public:
    struct Options
    {
        std::function<void()> onPressed = {};
        std::optional<ZTIcons> icon = std::nullopt;
        ZTTextProvider label = {};
        ZTTextProvider tooltip = {};
        std::optional<QColor> hoverColor = std::nullopt;
        std::optional<QColor> color = std::nullopt; // unset: the theme's icon colour
        // Unset: the surrounding text colour. Given with `color` where the button sits on a
        // coloured bar, so that both stay readable on it.
        std::optional<QColor> labelColor = std::nullopt;
        std::optional<double> iconSize = std::nullopt; // unset: the ambient icon size
        std::optional<double> width = std::nullopt;
        bool disabled = false;
        bool toUpperCase = true;
        bool iconBesideLabel = false; // see ZTButtonOptions
    };
    explicit ZTIconButton(Options options, QWidget *parent = nullptr);

    // New colours in place (a toggle that shows its state, an action that becomes unusable),
    // unset: the defaults of Options.
    void setColors(const std::optional<QColor> &color,
                   const std::optional<QColor> &labelColor = std::nullopt);
    QColor effectiveColor() const;
    QColor hoverColor() const;
    QColor pressedColor() const;

protected:
    KindLook kindLook(const ThemeData &theme) const override;

private:
    std::optional<QColor> m_hoverColor;
    std::optional<QColor> m_color;
    std::optional<QColor> m_labelColor;
};

// A filled, framed button in the accent colour (the theme's primary colour by default).
class ZTFilledButton final : public ZTButtonBase
{
    Q_OBJECT
public:
    static constexpr double kIconSize = 24;
    static ZTEdgeInsets defaultPadding() { return ZTEdgeInsets::symmetric(20, 0); }

    struct Options
    {
        std::function<void()> onPressed = {};
        std::optional<ZTIcons> icon = std::nullopt;
        ZTTextProvider label = {};
        ZTTextProvider tooltip = {};
        std::optional<QColor> color = std::nullopt;
        std::optional<QColor> iconColor = std::nullopt;
        std::optional<QColor> labelColor = std::nullopt;
        double iconSize = kIconSize;
        bool disabled = false;
        bool toUpperCase = true;
        ZTEdgeInsets padding = defaultPadding();
    };
    explicit ZTFilledButton(Options options, QWidget *parent = nullptr);

    QColor background() const;

protected:
    KindLook kindLook(const ThemeData &theme) const override;

private:
    std::optional<QColor> m_color;
    std::optional<QColor> m_iconColor;
    std::optional<QColor> m_labelColor;
    ZTEdgeInsets m_padding;
};

// A framed button with the theme's outline; its colours come from the theme.
class ZTOutlinedButton final : public ZTButtonBase
{
    Q_OBJECT
public:
    static constexpr double kIconSize = 24;
    struct Options
    {
        std::function<void()> onPressed = {};
        std::optional<ZTIcons> icon = std::nullopt;
        ZTTextProvider label = {};
        ZTTextProvider tooltip = {};
        double iconSize = kIconSize;
        bool disabled = false;
        bool toUpperCase = false;
    };
    explicit ZTOutlinedButton(Options options, QWidget *parent = nullptr);

protected:
    KindLook kindLook(const ThemeData &theme) const override;
};

// An icon that rests at half a turn and turns on to a full turn when the pointer enters it.
class ZTRotatingIconButton final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTurnMs = 500;
    static constexpr double kIconSize = 24;
    struct Options
    {
        std::function<void()> onPressed = {};
        ZTIcons icon = ZTControlIcons::refresh;
        std::optional<QColor> color = std::nullopt;
        bool disabled = false;
        int turnMs = kTurnMs;
    };
    explicit ZTRotatingIconButton(Options options, QWidget *parent = nullptr);

    // The icon's turn, 0.5 at rest before any hover, up to 1.
    double turn() const;
    bool isTurning() const;
    ZTInkArea *ink() const { return m_ink; }
    ZTDisabled *disabledWrapper() const { return m_disabled; }

private:
    void onHover(bool inside);

    Options m_options;
    ZTInkArea *m_ink = nullptr;
    ZTDisabled *m_disabled = nullptr;
    QWidget *m_iconView = nullptr;
    ZTShownAnimation *m_animation = nullptr;
};

} // namespace zt
