#include "pkg_widgets/common/zt_buttons.h"

#include "pkg_state_management/zt_placement.h"
#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"

#include "common/pixels.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_widgets/common/zt_box_layouts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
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

ZTButtonOptions iconButtonOptions(const ZTIconButton::Options &o)
{
    ZTButtonOptions common = commonOptions(o);
    common.iconBesideLabel = o.iconBesideLabel;
    return common;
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
    , m_layout(tightRow(this))
{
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

QPainterPath ZTInkArea::shapeIn(const Look &look, const QRectF &rect)
{
    const double inset = look.border ? look.borderWidth / 2 : 0;
    const QRectF box = rect.adjusted(inset, inset, -inset, -inset);
    QPainterPath shape;
    switch (look.shape) {
    case Shape::circle: {
        const double d = std::min(box.width(), box.height());
        shape.addEllipse(QRectF(box.center() - QPointF(d / 2, d / 2), QSizeF(d, d)));
        break;
    }
    case Shape::rectangle:
        shape.addRect(box);
        break;
    case Shape::rounded: {
        const double r = std::min(look.radius, box.height() / 2);
        shape.addRoundedRect(box, r, r);
        break;
    }
    }
    return shape;
}

void ZTInkArea::paint(QPainter &p, const QRect &rect, const Look &look, bool active, bool hovered,
                      bool pressed)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = shapeIn(look, QRectF(rect));
    if (look.fill)
        p.fillPath(shape, *look.fill);
    if (active && pressed)
        p.fillPath(shape, look.pressed);
    else if (active && hovered)
        p.fillPath(shape, look.hover);
    if (look.border && look.borderWidth > 0) {
        p.setPen(QPen(*look.border, look.borderWidth));
        p.drawPath(shape);
    }
    p.restore();
}

void ZTInkArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect(), m_look, static_cast<bool>(m_action), m_hovered, m_pressed);
}

namespace {

// A left press on a pressable surface; taken either way, so it reaches nothing behind it.
bool startsPress(QMouseEvent *event, bool active)
{
    event->accept();
    return active && event->button() == Qt::LeftButton;
}

// A press that ends inside the surface with the left button is a click.
bool endsClick(QMouseEvent *event, bool pressed, const QRect &surface)
{
    event->accept();
    return pressed && event->button() == Qt::LeftButton &&
           surface.contains(event->position().toPoint());
}

} // namespace

void ZTInkArea::mousePressEvent(QMouseEvent *event)
{
    if (startsPress(event, static_cast<bool>(m_action))) {
        m_pressed = true;
        update();
    }
}

void ZTInkArea::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = endsClick(event, m_pressed, rect());
    m_pressed = false;
    update();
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

namespace detail {

namespace {

// The icon's place: a fixed square, centred in what the row gives it, placed as a fixed-size
// widget is.
class FixedBox final : public QLayoutItem
{
public:
    void set(QSize size, bool shown)
    {
        m_size = size;
        m_shown = shown;
    }
    // Not shown, it takes no room, as a hidden widget.
    QSize sizeHint() const override { return m_shown ? m_size : QSize(0, 0); }
    QSize minimumSize() const override { return sizeHint(); }
    QSize maximumSize() const override { return sizeHint(); }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool isEmpty() const override { return !m_shown; }
    void setGeometry(const QRect &r) override
    {
        // Placed by the size it is given, as large as it is even where that is too small.
        const QSize s = r.size().boundedTo(m_size);
        m_geometry = QRect(
            QPoint(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2),
            m_size);
    }
    QRect geometry() const override { return m_shown ? m_geometry : QRect(); }

private:
    QSize m_size;
    QRect m_geometry;
    bool m_shown = false;
};

// A button label's measures at each width, shared by every button that shows it in that font:
// the same few labels (Cancel, OK) are measured again by every dialog made, each measure a new
// layout of the text.
struct ButtonTextMeasureKey
{
    QString text;
    QFont font;
    int dpi = 0;
    int width = 0;
    friend bool operator==(const ButtonTextMeasureKey &, const ButtonTextMeasureKey &) = default;
};

size_t qHash(const ButtonTextMeasureKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.text, key.font, key.dpi, key.width);
}

QSize sharedTextMeasure(const QWidget &owner, const QFontMetrics &fm, const QString &text,
                        int width, int flags)
{
    // Never destroyed: the keys hold fonts that must not outlive the font caches at exit. A font
    // installed or removed may change what a font resolves to: everything is measured again.
    static auto *kept = [] {
        auto *table = new QHash<ButtonTextMeasureKey, QSize>;
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app,
                             [table] { table->clear(); });
        return table;
    }();
    constexpr qsizetype kLimit = 1024; // past it the table starts again
    ButtonTextMeasureKey key{text, owner.font(), owner.logicalDpiY(), width};
    if (const auto found = kept->constFind(key); found != kept->cend())
        return *found;
    if (kept->size() >= kLimit)
        kept->clear();
    const QSize size = fm.boundingRect(0, 0, width, 2000, flags, text).size();
    kept->insert(std::move(key), size);
    return size;
}

// The label's place, measured as the kit's word-wrapping plain text label measures itself in
// the button's font: one line up to ZTTextLabel::kPreferredWrapWidth, the longest word at the
// least.
class TextBox final : public QLayoutItem
{
public:
    static constexpr int kFlags = Qt::AlignLeft | Qt::TextExpandTabs | Qt::TextWordWrap;

    explicit TextBox(const QWidget *owner)
        : m_owner(owner)
    {}
    void set(const QString &text, bool shown)
    {
        if (text != m_text)
            m_sizes.clear();
        m_text = text;
        m_shown = shown;
    }
    QSize sizeHint() const override
    {
        if (!m_shown)
            return {0, 0};
        const int line = size(2000).width();
        int width = std::min(line, ZTTextLabel::kPreferredWrapWidth);
        if (line <= ZTTextLabel::kPreferredWrapWidth) {
            const int oneLine = heightForWidth(2000);
            for (int more = 0; more < 8 && heightForWidth(width) > oneLine; ++more)
                ++width;
        }
        return QSize(width, heightForWidth(width)).expandedTo(minimumSize());
    }
    QSize minimumSize() const override
    {
        if (!m_shown)
            return {0, 0};
        const int hint = unboundedHint().height();
        return {size(0).width(), std::min(hint, size(QWIDGETSIZE_MAX).height())};
    }
    QSize maximumSize() const override
    {
        return m_shown ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : QSize(0, 0);
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool isEmpty() const override { return !m_shown; }
    bool hasHeightForWidth() const override { return m_shown; }
    int heightForWidth(int width) const override { return size(width).height(); }
    void setGeometry(const QRect &r) override { m_geometry = r; }
    QRect geometry() const override { return m_shown ? m_geometry : QRect(); }

private:
    // Kept while the text and the font's metrics (any change of the owner's font, its screen's
    // density included) stay the same.
    QSize size(int width) const
    {
        const QFontMetrics fm = m_owner->fontMetrics();
        if (fm != m_measuredWith) {
            m_measuredWith = fm;
            m_sizes.clear();
        }
        return m_sizes.get(
            width, [&](int w) { return sharedTextMeasure(*m_owner, fm, m_text, w, kFlags); });
    }
    // What a wrapping label asks for without a width: a line of 80 average characters, halved
    // while that keeps it short.
    QSize unboundedHint() const
    {
        const QFontMetrics fm = m_owner->fontMetrics();
        const int w = fm.averageCharWidth() * 80;
        QSize box = size(w);
        if (box.height() < 4 * fm.lineSpacing() && box.width() > w / 2)
            box = size(w / 2);
        if (box.height() < 2 * fm.lineSpacing() && box.width() > w / 4)
            box = size(w / 4);
        return box;
    }

    const QWidget *m_owner;
    QString m_text;
    mutable QFontMetrics m_measuredWith{QFont()};
    mutable ZTMeasuresByWidth<QSize> m_sizes;
    QRect m_geometry;
    bool m_shown = false;
};

// A layout placed as a widget holding it would be: a minimum of the widget's own replaces the
// layout's in that direction, and the box is never smaller than it.
class MinimumBox final : public QLayoutItem
{
public:
    explicit MinimumBox(QLayout *inner)
        : m_inner(inner)
    {}
    ~MinimumBox() override { delete m_inner; }
    MinimumBox(const MinimumBox &) = delete;
    MinimumBox &operator=(const MinimumBox &) = delete;

    void setMinimum(QSize minimum) { m_minimum = minimum; }
    QSize sizeHint() const override
    {
        return m_inner->totalSizeHint()
            .expandedTo(m_inner->totalMinimumSize())
            .expandedTo(m_minimum);
    }
    QSize minimumSize() const override
    {
        QSize s = m_inner->totalMinimumSize();
        if (m_minimum.width() > 0)
            s.setWidth(m_minimum.width());
        if (m_minimum.height() > 0)
            s.setHeight(m_minimum.height());
        return s;
    }
    QSize maximumSize() const override { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }
    Qt::Orientations expandingDirections() const override { return m_inner->expandingDirections(); }
    bool isEmpty() const override { return false; }
    bool hasHeightForWidth() const override { return m_inner->hasHeightForWidth(); }
    int heightForWidth(int width) const override
    {
        return std::max(m_inner->totalHeightForWidth(width), m_minimum.height());
    }
    void invalidate() override { m_inner->invalidate(); }
    // Never narrower than its own minimum, even where it overflows what it is given. In height it
    // keeps to what it is given: a bar lower than the theme's least button height (a dialog's
    // footer) would otherwise push the label below the middle of the button drawn, and cut it.
    void setGeometry(const QRect &r) override
    {
        m_inner->setGeometry(
            QRect(r.topLeft(), QSize(std::max(r.width(), m_minimum.width()), r.height())));
    }
    QRect geometry() const override { return m_inner->geometry(); }

private:
    QLayout *m_inner;
    QSize m_minimum;
};

} // namespace

// Where a button's parts go, without a widget for any of them: the ink (the platform's minimum,
// the kind's padding) around the content row (the theme's minimum): a stretch, the icon, the
// label, a stretch.
class ZTButtonLayout final : public QVBoxLayout
{
public:
    struct Parts
    {
        QSize iconSize;
        bool iconShown = false;
        QString label;
        bool labelShown = false;
        int gap = 0;
        bool leading = false;
        QMargins padding;
        QSize rowMinimum;
        QSize inkMinimum;
    };

    ZTButtonLayout(QWidget *button)
        : QVBoxLayout(button)
        , m_text(new TextBox(button))
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(0);
        m_row = tightRow(nullptr);
        m_row->addStretch(1);
        m_row->addItem(m_icon);
        m_row->addItem(m_text);
        m_row->addStretch(1);
        m_rowBox = new MinimumBox(m_row);
        m_ink = tightRow(nullptr);
        m_ink->addItem(m_rowBox);
        m_inkBox = new MinimumBox(m_ink);
        addItem(m_inkBox);
    }

    void set(const Parts &parts)
    {
        m_icon->set(parts.iconSize, parts.iconShown);
        m_text->set(parts.label, parts.labelShown);
        m_row->setSpacing(parts.gap);
        m_row->setStretch(0, parts.leading ? 0 : 1);
        m_row->setStretch(m_row->count() - 1, 1);
        m_rowBox->setMinimum(parts.rowMinimum);
        m_ink->setContentsMargins(parts.padding);
        m_inkBox->setMinimum(parts.inkMinimum);
        m_row->invalidate();
        m_ink->invalidate();
        invalidate();
    }
    QRect iconRect() const { return m_icon->geometry(); }
    QRect labelRect() const { return m_text->geometry(); }

private:
    FixedBox *m_icon = new FixedBox;
    TextBox *m_text;
    QBoxLayout *m_row = nullptr;
    MinimumBox *m_rowBox = nullptr;
    QBoxLayout *m_ink = nullptr;
    MinimumBox *m_inkBox = nullptr;
};

} // namespace detail

namespace {

// A screen reader's view of a painted button: a button named by its label (else its tooltip)
// that it can press.
class ButtonAccessible final : public QAccessibleWidget
{
public:
    explicit ButtonAccessible(ZTButtonBase *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (button()->isDisabledButton())
            s.disabled = true;
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            button()->press();
    }

private:
    ZTButtonBase *button() const { return static_cast<ZTButtonBase *>(widget()); }
};

QAccessibleInterface *buttonAccessible(const QString &, QObject *object)
{
    if (auto *button = qobject_cast<ZTButtonBase *>(object))
        return new ButtonAccessible(button);
    return nullptr;
}

void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&buttonAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace

ZTButtonBase::ZTButtonBase(ZTButtonStyle kind, ZTButtonOptions options, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_options(std::move(options))
    , m_layout(new detail::ZTButtonLayout(this))
{
    installAccessibleFactory();
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    // A new place may give the label another inherited colour.
    whenPlaced(this, [this] { applyTheme(); });
}

ZTButtonBase::~ZTButtonBase() = default;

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
    if (m_options.iconBesideLabel && m_options.icon)
        return true;
    const QString label = labelText();
    if (!label.isEmpty()) {
        for (const QWidget *above = parentWidget(); above; above = above->parentWidget()) {
            if (above->property(kLabelledButtonsWithoutIcon).toBool())
                return false;
        }
    }
    return ZTButtonRules::showIcon(ThemeQt::current(), m_kind, m_options.icon.has_value(),
                                   labelText());
}

bool ZTButtonBase::showsTooltip() const
{
    return m_tooltip && m_tooltip->hasMessage();
}

QLabel *ZTButtonBase::tooltipPopup() const
{
    return m_tooltip ? m_tooltip->popup() : nullptr;
}

bool ZTButtonBase::isDimming() const
{
    return m_options.disabled && !ZTDisabled::ignoresPointer(parentWidget());
}

void ZTButtonBase::build()
{
    m_built = true;
    if (m_options.tooltip) {
        // Read each time the tooltip would show, so it follows its provider and the label.
        m_tooltip = std::make_unique<ZTTooltipPopup>(this, [this] {
            const QString tip = tooltipText();
            return ZTButtonRules::showTooltip(tip, labelText()) ? tip : QString();
        });
    } else {
        m_tooltip.reset();
    }
    applyTheme();
}

void ZTButtonBase::reset(ZTButtonStyle kind, ZTButtonOptions options)
{
    m_kind = kind;
    m_options = std::move(options);
    m_pressed = false;
    build();
}

void ZTButtonBase::setDisabledButton(bool disabled)
{
    if (disabled == m_options.disabled)
        return;
    m_options.disabled = disabled;
    m_pressed = false;
    setCursor(hasAction() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void ZTButtonBase::applyTheme()
{
    if (!m_built)
        return;
    const ThemeData &theme = ThemeQt::current();
    m_look = kindLook(theme);
    const bool label = hasLabel();
    m_shownLabel =
        label && m_options.toUpperCase.value_or(false) ? labelText().toUpper() : labelText();
    const bool icon = m_options.icon && showsIcon();
    m_iconShown = icon;
    const int side = px(iconSize());
    m_layout->set({
        .iconSize = QSize(side, side),
        .iconShown = icon,
        .label = m_shownLabel,
        .labelShown = label,
        // Gap only between a shown icon and a label.
        .gap = icon && label ? px(ZTButtonMetrics::of(theme).iconSpacing) : 0,
        // Framed buttons with icon and label start at the leading edge; all else is centred.
        .leading = m_look.framed && icon && label,
        .padding = QMargins(px(m_look.padding.left), px(m_look.padding.top),
                            px(m_look.padding.right), px(m_look.padding.bottom)),
        // The theme's minimum is the content row's; the platform's own button keeps its
        // minimum where the theme gives no style for the kind.
        .rowMinimum = QSize(px(m_look.minWidth), px(m_look.minHeight)),
        .inkMinimum =
            QSize(px(m_look.platformMinSize.width()), px(m_look.platformMinSize.height())),
    });
    setCursor(hasAction() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    updateAccessibleName();
    updateGeometry();
    update();
}

void ZTButtonBase::updateAccessibleName()
{
    const QString name = m_shownLabel.isEmpty() ? tooltipText() : labelText();
    if (accessibleName() != name)
        setAccessibleName(name);
}

QColor ZTButtonBase::iconColor() const
{
    if (m_look.iconColor)
        return *m_look.iconColor;
    const QVariant own = property(ZTIconPainter::kInheritedIconColor);
    if (own.isValid())
        return own.value<QColor>();
    if (const auto inherited = ZTIconPainter::inheritedColor(this))
        return *inherited;
    return ThemeQt::iconColor(ThemeQt::current());
}

double ZTButtonBase::iconSize() const
{
    if (m_options.iconSize)
        return *m_options.iconSize;
    return ThemeQt::current().iconTheme.size.value_or(24.0);
}

QColor ZTButtonBase::labelColor() const
{
    // A style sheet that colours the widgets below it colours this label too, as it did the
    // label widget.
    const QPalette &own = palette();
    if (testAttribute(Qt::WA_StyleSheetTarget) &&
        own.isBrushSet(QPalette::Active, QPalette::WindowText))
        return own.color(QPalette::WindowText);
    return m_look.labelColor.value_or(own.color(QPalette::WindowText));
}

QRect ZTButtonBase::iconRect() const
{
    return m_layout->iconRect();
}

QRect ZTButtonBase::labelRect() const
{
    return m_layout->labelRect();
}

void ZTButtonBase::paintEvent(QPaintEvent *)
{
    const auto draw = [this](QPainter &p) {
        ZTInkArea::paint(p, rect(), m_look.ink, hasAction(), m_hovered, m_pressed);
        if (const QRect icon = iconRect(); !icon.isEmpty() && m_options.icon)
            ZTIconPainter::paint(p, icon, *m_options.icon, iconColor(), iconSize());
        if (const QRect label = labelRect(); !label.isEmpty() && !m_shownLabel.isEmpty()) {
            p.setPen(labelColor());
            p.drawText(label, detail::TextBox::kFlags | Qt::AlignVCenter, m_shownLabel);
        }
        if (showsFocusRing()) {
            p.setRenderHint(QPainter::Antialiasing);
            const double inset = kFocusRingWidth / 2;
            ZTInkArea::Look ring = m_look.ink;
            ring.border = std::nullopt;
            p.setPen(QPen(labelColor(), kFocusRingWidth));
            p.setBrush(Qt::NoBrush);
            p.drawPath(
                ZTInkArea::shapeIn(ring, QRectF(rect()).adjusted(inset, inset, -inset, -inset)));
        }
    };
    QPainter painter(this);
    if (!isDimming()) {
        draw(painter);
        return;
    }
    // Disabled: the whole button drawn once, then laid down at half opacity, so that the
    // parts do not show through one another.
    const qreal ratio = devicePixelRatioF();
    QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setFont(font());
        draw(p);
    }
    painter.setOpacity(ZTDisabled::kOpacity);
    painter.drawImage(QPoint(0, 0), layer);
}

void ZTButtonBase::press()
{
    if (!hasAction())
        return;
    // The action may delete this button; nothing of it is touched after the call.
    const auto action = m_options.onPressed;
    action();
}

void ZTButtonBase::mousePressEvent(QMouseEvent *event)
{
    if (startsPress(event, hasAction())) {
        m_pressed = true;
        update();
    }
}

void ZTButtonBase::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = endsClick(event, m_pressed, rect());
    m_pressed = false;
    update();
    if (click)
        press();
}

void ZTButtonBase::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !event->isAutoRepeat() && hasAction()) {
        event->accept();
        press();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZTButtonBase::focusInEvent(QFocusEvent *event)
{
    // The ring marks where the keyboard is; a window's own focus or a program's shows none.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason ||
                      event->reason() == Qt::BacktabFocusReason ||
                      event->reason() == Qt::ShortcutFocusReason;
    update();
    QWidget::focusInEvent(event);
}

void ZTButtonBase::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    update();
    QWidget::focusOutEvent(event);
}

void ZTButtonBase::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void ZTButtonBase::leaveEvent(QEvent *event)
{
    m_hovered = false;
    m_pressed = false;
    update();
    QWidget::leaveEvent(event);
}

void ZTButtonBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange ||
        event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange)
        applyTheme();
    QWidget::changeEvent(event);
}

bool ZTButtonBase::event(QEvent *event)
{
    if (m_tooltip && m_tooltip->handle(event))
        return true;
    // Placed in its tree only now: a subtree that turns off labelled buttons' icons counts.
    if (event->type() == QEvent::Polish && m_built && m_iconShown && !showsIcon())
        applyTheme();
    return QWidget::event(event);
}

ZTButtonBase::KindLook ZTButtonBase::iconKindLook(const IconColors &colors) const
{
    const QColor color = iconColorOf(colors.color);
    KindLook look;
    look.iconColor = colors.color;
    look.labelColor = colors.labelColor ? colors.labelColor : inheritedTextColor(this);
    look.framed = false;
    look.ink.shape = labelText().isEmpty() ? ZTInkArea::Shape::circle : ZTInkArea::Shape::rectangle;
    look.ink.hover = colors.hover.value_or(withAlphaF(color, 0.08));
    look.ink.pressed = withAlphaF(color, 0.01);
    return look;
}

QColor ZTButtonBase::iconColorOf(const std::optional<QColor> &color)
{
    return color.value_or(ThemeQt::iconColor(ThemeQt::current()));
}

QColor ZTButtonBase::filledBackgroundOf(const std::optional<QColor> &color)
{
    return color.value_or(ThemeQt::current().colorScheme.primary);
}

ZTButtonBase::KindLook ZTButtonBase::filledKindLook(const ThemeData &theme,
                                                    const FilledColors &colors,
                                                    const ZTEdgeInsets &padding)
{
    const QColor bg = filledBackgroundOf(colors.color);
    const QColor contrast = ColorExtension::mostContrastingBlackOrWhite(bg);
    const ZTButtonStyleData &style = theme.filledButton;
    const ZTButtonMetrics metrics = ZTButtonMetrics::of(theme);
    KindLook look;
    look.iconColor = colors.iconColor.value_or(contrast);
    if (colors.labelColor)
        look.labelColor = colors.labelColor;
    else if (!colors.iconColor)
        look.labelColor = contrast;
    else
        look.labelColor = style.foregroundColor.value_or(contrast);
    look.padding = padding;
    look.minWidth = metrics.minWidth;
    look.minHeight = metrics.minHeight;
    framedLook(look, style, contrast);
    look.ink.fill = bg;
    return look;
}

ZTButtonBase::KindLook ZTButtonBase::outlinedKindLook(const ThemeData &theme)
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

ZTIconButton::ZTIconButton(Options options, QWidget *parent)
    : ZTButtonBase(ZTButtonStyle::icon, iconButtonOptions(options), parent)
    , m_hoverColor(options.hoverColor)
    , m_color(options.color)
    , m_labelColor(options.labelColor)
{
    build();
    if (options.width)
        setFixedWidth(px(*options.width));
}

void ZTIconButton::setColors(const std::optional<QColor> &color,
                             const std::optional<QColor> &labelColor)
{
    if (color == m_color && labelColor == m_labelColor)
        return;
    m_color = color;
    m_labelColor = labelColor;
    refreshLook();
    update();
}

QColor ZTIconButton::effectiveColor() const
{
    return iconColorOf(m_color);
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
    return iconKindLook({.color = m_color, .labelColor = m_labelColor, .hover = m_hoverColor});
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
    return filledBackgroundOf(m_color);
}

ZTButtonBase::KindLook ZTFilledButton::kindLook(const ThemeData &theme) const
{
    return filledKindLook(
        theme, {.color = m_color, .iconColor = m_iconColor, .labelColor = m_labelColor}, m_padding);
}

// ---------------------------------------------------------------------------------------------

ZTOutlinedButton::ZTOutlinedButton(Options options, QWidget *parent)
    : ZTButtonBase(ZTButtonStyle::outlined, commonOptions(options), parent)
{
    build();
}

ZTButtonBase::KindLook ZTOutlinedButton::kindLook(const ThemeData &theme) const
{
    return outlinedKindLook(theme);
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
    auto *layout = tightColumn(this);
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
