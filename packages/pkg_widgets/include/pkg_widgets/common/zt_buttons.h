#pragma once

#include "pkg_core/logging.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_icons.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "pkg_widgets/theme/theme_values.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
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
};

// What the three framed and unframed buttons share: icon and label in a row with the theme's
// gap, the show-icon, tooltip and disabled rules. The kind decides colours, padding and frame.
class ZTButtonBase : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTButton")

    ZTButtonStyle kind() const { return m_kind; }
    bool isDisabledButton() const { return m_options.disabled; }
    // The label text as its provider now gives it ("" without a label).
    QString labelText() const;
    // Takes the current theme and inherited colours again (a bar above it changed its own).
    void refreshLook() { applyTheme(); }
    QString tooltipText() const;
    bool showsIcon() const;
    bool showsTooltip() const;

    ZTIcon *iconWidget() const { return m_icon; }
    ZTLabel *labelWidget() const { return m_label; }
    ZTInkArea *ink() const { return m_ink; }
    ZTDisabled *disabledWrapper() const { return m_disabled; }
    ZTTooltip *tooltipWrapper() const { return m_tooltip; }

protected:
    ZTButtonBase(ZTButtonStyle kind, ZTButtonOptions options, QWidget *parent);
    // Builds the tree once; the subclass calls it at the end of its constructor.
    void build();
    // Sets colours, padding, gap and sizes from the current theme.
    void applyTheme();
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

    struct KindLook
    {
        std::optional<QColor> iconColor;
        std::optional<QColor> labelColor;
        ZTEdgeInsets padding;
        double minWidth = 0;
        double minHeight = 0;
        QSizeF platformMinSize = {0, 0};
        ZTInkArea::Look ink;
        bool framed = true; // filled and outlined: the disabled wrapper is around the frame
    };
    virtual KindLook kindLook(const ThemeData &theme) const = 0;
    const ZTButtonOptions &options() const { return m_options; }

private:
    ZTLabel *makeLabel() const;

    ZTButtonStyle m_kind;
    ZTButtonOptions m_options;
    QVBoxLayout *m_outer = nullptr;
    ZTInkArea *m_ink = nullptr;
    QWidget *m_row = nullptr;
    QHBoxLayout *m_rowLayout = nullptr;
    ZTIcon *m_icon = nullptr;
    ZTLabel *m_label = nullptr;
    std::optional<QColor> m_labelColor;
    ZTDisabled *m_disabled = nullptr;
    ZTTooltip *m_tooltip = nullptr;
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
    };
    explicit ZTIconButton(Options options, QWidget *parent = nullptr);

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
        ZTIcons icon = ZTIcons::refresh;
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
