#include "pkg_widgets/common/zt_buttons.h"

#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"

#include "common/pixels.h"
#include "pkg_colors/extensions/color_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

QColor withAlphaF(QColor c, double alpha)
{
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

// The toolkit's own framed buttons are at least this large.
constexpr QSizeF kPlatformMinSize(64, 40);

QColor orTransparent(const std::optional<QColor> &c)
{
    return c.value_or(QColor(Qt::transparent));
}

// Calls a text provider; one that throws counts as the empty text.
QString call(const ZTTextProvider &provider)
{
    if (!provider)
        return {};
    try {
        return provider();
    } catch (const std::exception &error) {
        ZTButtonBase::logger().log(Level::SEVERE, QString::fromUtf8(error.what()));
        return {};
    }
}

// What every button kind's options have in common.
template <class Options>
ZTButtonOptions commonOptions(const Options &o)
{
    return {.onPressed = o.onPressed,
            .icon = o.icon,
            .label = o.label,
            .tooltip = o.tooltip,
            .disabled = o.disabled,
            .toUpperCase = o.toUpperCase,
            .iconSize = o.iconSize};
}

// The shape, highlights and platform minimum of a framed kind from the theme's style for it;
// where the theme sets none, the toolkit's own button: a stadium of at least 64 by 40.
template <class Look>
void framedLook(Look &look, const ZTButtonStyleData &style, const QColor &overlay)
{
    if (style == ZTButtonStyleData{})
        look.platformMinSize = kPlatformMinSize;
    look.ink.shape = ZTInkArea::Shape::rounded;
    look.ink.radius = style.cornerRadius.value_or(1e6);
    look.ink.hover = orTransparent(style.overlayColor.value_or(withAlphaF(overlay, 0.08)));
    look.ink.pressed = orTransparent(style.pressedOverlayColor.value_or(withAlphaF(overlay, 0.1)));
}

} // namespace

ZTButtonMetrics ZTButtonMetrics::of(const ThemeData &theme)
{
    ZTButtonMetrics m;
    if (const auto *e = theme.extension<ZTButtonThemeExtension>()) {
        m.minWidth = e->minWidth.value_or(kMinSizeFallback);
        m.minHeight = e->minHeight.value_or(kMinSizeFallback);
        m.horizontalPadding = e->horizontalPadding.value_or(kHorizontalPaddingFallback);
        m.iconSpacing = e->iconSpacing.value_or(kIconSpacingFallback);
    }
    return m;
}

bool ZTButtonRules::showIcon(const ThemeData &theme, ZTButtonStyle kind, bool hasIcon,
                             const QString &label)
{
    if (!hasIcon)
        return false;
    const auto *e = theme.extension<ZTButtonThemeExtension>();
    if (!e || label.isEmpty())
        return true;
    const std::optional<bool> flag = kind == ZTButtonStyle::filled     ? e->filledShowIcon
                                     : kind == ZTButtonStyle::outlined ? e->outlinedShowIcon
                                                                       : e->iconShowIcon;
    return flag.value_or(true);
}

bool ZTButtonRules::showTooltip(const QString &tooltip, const QString &label)
{
    return !tooltip.isEmpty() && tooltip != label;
}

// ---------------------------------------------------------------------------------------------

ZTInkArea::ZTInkArea(QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    if (m_content)
        m_layout->addWidget(m_content);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::ArrowCursor);
}

void ZTInkArea::setAction(std::function<void()> action)
{
    m_action = std::move(action);
    setCursor(m_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ZTInkArea::setLook(const Look &look)
{
    m_look = look;
    update();
}

void ZTInkArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double inset = m_look.border ? m_look.borderWidth / 2 : 0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath shape;
    switch (m_look.shape) {
    case Shape::circle: {
        const double d = std::min(box.width(), box.height());
        shape.addEllipse(QRectF(box.center() - QPointF(d / 2, d / 2), QSizeF(d, d)));
        break;
    }
    case Shape::rectangle:
        shape.addRect(box);
        break;
    case Shape::rounded: {
        const double r = std::min(m_look.radius, box.height() / 2);
        shape.addRoundedRect(box, r, r);
        break;
    }
    }
    if (m_look.fill)
        p.fillPath(shape, *m_look.fill);
    if (m_action && m_pressed)
        p.fillPath(shape, m_look.pressed);
    else if (m_action && m_hovered)
        p.fillPath(shape, m_look.hover);
    if (m_look.border && m_look.borderWidth > 0) {
        p.setPen(QPen(*m_look.border, m_look.borderWidth));
        p.drawPath(shape);
    }
}

void ZTInkArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_action) {
        m_pressed = true;
        update();
    }
    event->accept();
}

void ZTInkArea::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    update();
    event->accept();
    if (click && m_action) {
        // The action may delete this button; nothing of it is touched after the call.
        const auto action = m_action;
        action();
    }
}

void ZTInkArea::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    Q_EMIT hovered(true);
    QWidget::enterEvent(event);
}

void ZTInkArea::leaveEvent(QEvent *event)
{
    m_hovered = false;
    m_pressed = false;
    update();
    Q_EMIT hovered(false);
    QWidget::leaveEvent(event);
}

// ---------------------------------------------------------------------------------------------

ZTButtonBase::ZTButtonBase(ZTButtonStyle kind, ZTButtonOptions options, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_options(std::move(options))
{}

QString ZTButtonBase::labelText() const
{
    return call(m_options.label);
}

QString ZTButtonBase::tooltipText() const
{
    return call(m_options.tooltip);
}

bool ZTButtonBase::showsIcon() const
{
    return ZTButtonRules::showIcon(ThemeQt::current(), m_kind, m_options.icon.has_value(),
                                   labelText());
}

bool ZTButtonBase::showsTooltip() const
{
    return m_tooltip && m_tooltip->hasMessage();
}

void ZTButtonBase::build()
{
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);

    m_row = new QWidget;
    m_rowLayout = new QHBoxLayout(m_row);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    m_rowLayout->addStretch(1);
    if (m_options.icon) {
        m_icon = new ZTIcon(*m_options.icon, std::nullopt, m_options.iconSize);
        m_rowLayout->addWidget(m_icon);
    }
    if (m_options.label) {
        m_labelColor = kindLook(ThemeQt::current()).labelColor;
        m_label = makeLabel();
        m_rowLayout->addWidget(m_label);
    }
    m_rowLayout->addStretch(1);

    const bool disabled = m_options.disabled;
    const bool framed = kindLook(ThemeQt::current()).framed;
    QWidget *pressable = nullptr;
    if (framed) {
        m_ink = new ZTInkArea(m_row);
        m_disabled = new ZTDisabled(m_ink, disabled);
        pressable = m_disabled;
    } else {
        m_disabled = new ZTDisabled(m_row, disabled);
        m_ink = new ZTInkArea(m_disabled);
        pressable = m_ink;
    }
    if (!disabled && m_options.onPressed)
        m_ink->setAction(m_options.onPressed);
    else
        m_ink->setAction({});

    if (m_options.tooltip) {
        // Read each time the tooltip would show, so it follows its provider and the label.
        m_tooltip = new ZTTooltip(
            [this] {
                const QString tip = tooltipText();
                return ZTButtonRules::showTooltip(tip, labelText()) ? tip : QString();
            },
            pressable);
        m_outer->addWidget(m_tooltip);
    } else {
        m_outer->addWidget(pressable);
    }
    applyTheme();
}

ZTLabel *ZTButtonBase::makeLabel() const
{
    std::optional<ZTTextStyle> style;
    if (m_labelColor)
        style = ZTTextStyle{.color = m_labelColor, .fontSize = {}, .fontWeight = {}};
    return new ZTLabel(m_options.label, ViewType::form,
                       {.style = style, .toUpperCase = m_options.toUpperCase.value_or(false)});
}

void ZTButtonBase::applyTheme()
{
    if (!m_row)
        return;
    const ThemeData &theme = ThemeQt::current();
    const KindLook look = kindLook(theme);
    const bool icon = showsIcon();
    const bool label = m_label != nullptr;
    if (m_icon) {
        m_icon->setColor(look.iconColor);
        m_icon->setVisible(icon);
    }
    if (m_label && look.labelColor != m_labelColor) {
        // The label takes its colour as a text style when made: a new theme makes a new one.
        // The old one is deleted later, as the theme's change may still be on its way to it.
        m_labelColor = look.labelColor;
        ZTLabel *label = makeLabel();
        m_rowLayout->replaceWidget(m_label, label);
        m_label->hide();
        m_label->deleteLater();
        m_label = label;
    }
    // Gap only between a shown icon and a label.
    m_rowLayout->setSpacing(icon && label ? px(ZTButtonMetrics::of(theme).iconSpacing) : 0);
    // Framed buttons with icon and label start at the leading edge; all else is centred.
    const bool leading = look.framed && icon && label;
    m_rowLayout->setStretch(0, leading ? 0 : 1);
    m_rowLayout->setStretch(m_rowLayout->count() - 1, 1);
    m_ink->layout()->setContentsMargins(px(look.padding.left), px(look.padding.top),
                                        px(look.padding.right), px(look.padding.bottom));
    // The theme's minimum is the content row's; the platform's own button keeps its minimum
    // where the theme gives no style for the kind.
    m_row->setMinimumSize(px(look.minWidth), px(look.minHeight));
    m_ink->setMinimumSize(px(look.platformMinSize.width()), px(look.platformMinSize.height()));
    m_ink->setLook(look.ink);
}

void ZTButtonBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange ||
        event->type() == QEvent::LanguageChange)
        applyTheme();
    QWidget::changeEvent(event);
}

bool ZTButtonBase::event(QEvent *event)
{
    // A new place may give the label another inherited colour.
    if (event->type() == QEvent::ParentChange)
        applyTheme();
    return QWidget::event(event);
}

// ---------------------------------------------------------------------------------------------

ZTIconButton::ZTIconButton(Options options, QWidget *parent)
    : ZTButtonBase(ZTButtonStyle::icon, commonOptions(options), parent)
    , m_hoverColor(options.hoverColor)
    , m_color(options.color)
    , m_labelColor(options.labelColor)
{
    build();
    if (options.width)
        setFixedWidth(px(*options.width));
}

QColor ZTIconButton::effectiveColor() const
{
    return m_color.value_or(ThemeQt::iconColor(ThemeQt::current()));
}

QColor ZTIconButton::hoverColor() const
{
    return m_hoverColor.value_or(withAlphaF(effectiveColor(), 0.08));
}

QColor ZTIconButton::pressedColor() const
{
    return withAlphaF(effectiveColor(), 0.01);
}

ZTButtonBase::KindLook ZTIconButton::kindLook(const ThemeData &) const
{
    KindLook look;
    look.iconColor = m_color;
    look.labelColor = m_labelColor ? m_labelColor : inheritedTextColor(this);
    look.framed = false;
    look.ink.shape = labelText().isEmpty() ? ZTInkArea::Shape::circle : ZTInkArea::Shape::rectangle;
    look.ink.hover = hoverColor();
    look.ink.pressed = pressedColor();
    return look;
}

// ---------------------------------------------------------------------------------------------

ZTFilledButton::ZTFilledButton(Options options, QWidget *parent)
    : ZTButtonBase(ZTButtonStyle::filled, commonOptions(options), parent)
    , m_color(options.color)
    , m_iconColor(options.iconColor)
    , m_labelColor(options.labelColor)
    , m_padding(options.padding)
{
    build();
}

QColor ZTFilledButton::background() const
{
    return m_color.value_or(ThemeQt::current().colorScheme.primary);
}

ZTButtonBase::KindLook ZTFilledButton::kindLook(const ThemeData &theme) const
{
    const QColor bg = background();
    const QColor contrast = ColorExtension::mostContrastingBlackOrWhite(bg);
    const ZTButtonStyleData &style = theme.filledButton;
    const ZTButtonMetrics metrics = ZTButtonMetrics::of(theme);
    KindLook look;
    look.iconColor = m_iconColor.value_or(contrast);
    if (m_labelColor)
        look.labelColor = m_labelColor;
    else if (!m_iconColor)
        look.labelColor = contrast;
    else
        look.labelColor = style.foregroundColor.value_or(contrast);
    look.padding = m_padding;
    look.minWidth = metrics.minWidth;
    look.minHeight = metrics.minHeight;
    framedLook(look, style, contrast);
    look.ink.fill = bg;
    return look;
}

// ---------------------------------------------------------------------------------------------

ZTOutlinedButton::ZTOutlinedButton(Options options, QWidget *parent)
    : ZTButtonBase(ZTButtonStyle::outlined, commonOptions(options), parent)
{
    build();
}

ZTButtonBase::KindLook ZTOutlinedButton::kindLook(const ThemeData &theme) const
{
    const ZTButtonStyleData &style = theme.outlinedButton;
    const ZTButtonMetrics metrics = ZTButtonMetrics::of(theme);
    KindLook look;
    if (theme.isDark()) {
        QColor c = ColorExtension::mostContrastingBlackOrWhite(theme.colorScheme.primary);
        // A light primary on a dark surface would give black on black; the button stays
        // readable on the surface it is drawn on.
        const QColor onSurface =
            ColorExtension::mostContrastingBlackOrWhite(theme.colorScheme.surface);
        if (c != onSurface)
            c = onSurface;
        look.iconColor = c;
        look.labelColor = c;
    } else {
        // The toolkit's outlined button writes in the primary colour.
        look.labelColor = style.foregroundColor.value_or(theme.colorScheme.primary);
    }
    look.padding = ZTEdgeInsets::symmetric(metrics.horizontalPadding, 0);
    look.minWidth = metrics.minWidth;
    look.minHeight = metrics.minHeight;
    framedLook(look, style, theme.colorScheme.primary);
    look.ink.border = style.sideColor.value_or(theme.colorScheme.outline);
    look.ink.borderWidth = style.sideWidth.value_or(1);
    return look;
}

// ---------------------------------------------------------------------------------------------

namespace {

// The icon turned by a fraction of a full turn, drawn in its own repaint.
class TurnedIcon final : public QWidget
{
public:
    TurnedIcon(ZTIcons icon, std::optional<QColor> color, std::function<double()> turn)
        : m_icon(icon)
        , m_color(color)
        , m_turn(std::move(turn))
    {
        setFixedSize(px(ZTRotatingIconButton::kIconSize), px(ZTRotatingIconButton::kIconSize));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        ZTAnimations::turnAboutCentre(p, rect(), m_turn());
        ZTIconPainter::paint(p, rect(), m_icon,
                             m_color.value_or(ThemeQt::iconColor(ThemeQt::current())),
                             ZTRotatingIconButton::kIconSize);
    }

private:
    ZTIcons m_icon;
    std::optional<QColor> m_color;
    std::function<double()> m_turn;
};

} // namespace

ZTRotatingIconButton::ZTRotatingIconButton(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_iconView = new TurnedIcon(m_options.icon, m_options.color, [this] { return turn(); });
    m_ink = new ZTInkArea(m_iconView);
    m_ink->setLook({.shape = ZTInkArea::Shape::circle,
                    .hover = withAlphaF(
                        m_options.color.value_or(ThemeQt::iconColor(ThemeQt::current())), 0.08)});
    if (!m_options.disabled && m_options.onPressed)
        m_ink->setAction(m_options.onPressed);
    m_disabled = new ZTDisabled(m_ink, m_options.disabled);
    layout->addWidget(m_disabled);
    m_animation = new ZTShownAnimation(
        m_iconView,
        {.durationMs = m_options.turnMs, .from = 0.5, .to = 1.0, .startWhenShown = false});
    m_animation->holdAt(0.5);
    connect(m_ink, &ZTInkArea::hovered, this, &ZTRotatingIconButton::onHover);
}

double ZTRotatingIconButton::turn() const
{
    return m_animation ? m_animation->value() : 0.5;
}

bool ZTRotatingIconButton::isTurning() const
{
    return m_animation->isRunning();
}

void ZTRotatingIconButton::onHover(bool inside)
{
    if (inside && !m_animation->isRunning())
        m_animation->play();
}

} // namespace zt
