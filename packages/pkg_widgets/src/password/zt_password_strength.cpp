/*
 * Shows a password's strength as an outlined bar that fills and changes colour, with a word and
 * sometimes an icon beneath it. The combined widget hands a new strength to both parts and hides
 * them when there is none. The bar stores the target strength and the fraction and colour a change
 * began from; what it paints is worked out from these and the animation's value. A change must
 * therefore read the current fraction and colour before it replaces the strength. The word and
 * icon switch without animation.
 */
#include "pkg_widgets/password/zt_password_strength.h"

#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zt {

namespace {

QColor strengthColor(PasswordStrength strength)
{
    return QColor::fromRgba(PasswordStrengths::color(strength));
}

// Moves each channel, alpha included, in a straight line from one colour to the other: red 0.2 to
// 0.6 at t 0.25 gives 0.3. The result stays a valid colour as long as t is within 0 to 1, which
// progress() ensures.
QColor mix(const QColor &from, const QColor &to, double t)
{
    const auto channel = [t](double a, double b) { return a + (b - a) * t; };
    return QColor::fromRgbF(static_cast<float>(channel(from.redF(), to.redF())),
                            static_cast<float>(channel(from.greenF(), to.greenF())),
                            static_cast<float>(channel(from.blueF(), to.blueF())),
                            static_cast<float>(channel(from.alphaF(), to.alphaF())));
}

} // namespace

QEasingCurve PasswordStrengthCheckerConfiguration::curve()
{
    // The control points mirror each other about the middle, so a change starts and ends slowly
    // and is half done at half time.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

// ---------------------------------------------------------------------------------------------

PasswordStrengthChecker::PasswordStrengthChecker(std::optional<PasswordStrength> strength,
                                                 PasswordStrengthCheckerConfiguration configuration,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(configuration))
    , m_strength(strength)
{
    m_animation =
        new ZTShownAnimation(this, {.durationMs = m_config.animationMs,
                                    .easing = PasswordStrengthCheckerConfiguration::curve(),
                                    .startWhenShown = false});
    // At 1 the starting fraction and colour have no weight, so the first strength shows in full
    // without a change to animate from.
    m_animation->holdAt(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(m_strength ? static_cast<int>(m_config.height) : 0);
}

void PasswordStrengthChecker::setStrength(std::optional<PasswordStrength> strength)
{
    if (strength == m_strength)
        return;
    const bool hadStrength = m_strength.has_value();
    // Both reads depend on m_strength and the animation's value, so they come before either is
    // touched. Halfway through a change from 0.2 to 0.6 the fraction is 0.4, and the next change
    // sets off from there instead of jumping.
    if (hadStrength && strength) {
        // The new change starts where the one under way has come to.
        m_fromFraction = fraction();
        m_fromColor = filledColor();
    }
    m_strength = strength;
    setFixedHeight(m_strength ? static_cast<int>(m_config.height) : 0);
    if (!hadStrength || !strength || !isVisible())
        m_animation->holdAt(1); // a bar that appears shows its strength at once
    else
        m_animation->play();
    // Two strengths share one height, so the resize alone would not bring a repaint.
    update();
}

double PasswordStrengthChecker::progress() const
{
    // Keeps the fraction and the mixed colour between their two ends even when the animation's
    // value strays outside 0 to 1.
    return std::clamp(m_animation->value(), 0.0, 1.0);
}

double PasswordStrengthChecker::fraction() const
{
    if (!m_strength)
        return 0;
    const double to = std::clamp(PasswordStrengths::barFraction(*m_strength), 0.0, 1.0);
    // From 0.25 to 0.75, a progress of 0.5 gives 0.5; at progress 1 the starting fraction cancels
    // out.
    return m_fromFraction + (to - m_fromFraction) * progress();
}

QColor PasswordStrengthChecker::filledColor() const
{
    if (!m_strength)
        return Qt::transparent;
    const QColor to = strengthColor(*m_strength);
    const double t = progress();
    // A finished change returns the target itself, and so does one without a valid starting
    // colour, as there is nothing to mix from.
    return t >= 1 || !m_fromColor.isValid() ? to : mix(m_fromColor, to, t);
}

bool PasswordStrengthChecker::isAnimating() const
{
    return m_animation->isRunning();
}

QRectF PasswordStrengthChecker::filledRect() const
{
    if (!m_strength)
        return {};
    // The outline lies inside the box; the margin inside the outline.
    const double inset = m_config.borderWidth + m_config.innerMargin;
    // With a border of 1 and a margin of 2, a box of 100 by 20 leaves 94 by 14 inside; a fraction
    // of 0.5 then fills 47 of the 94. A box too small for its insets yields an empty rectangle,
    // which paintEvent skips.
    const QRectF inner = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (inner.width() <= 0 || inner.height() <= 0)
        return {};
    return {inner.topLeft(), QSizeF(inner.width() * fraction(), inner.height())};
}

QColor PasswordStrengthChecker::outlineColor() const
{
    // The dark outline would vanish on the dark theme's background: there its light mirror.
    QColor c = m_config.borderColor;
    // Each channel is mirrored and the alpha kept: a red of 30 becomes 225.
    if (!ThemeQt::current().isLight())
        c.setRgb(255 - c.red(), 255 - c.green(), 255 - c.blue(), c.alpha());
    return c;
}

QSize PasswordStrengthChecker::sizeHint() const
{
    // The width hint is 0 because the Expanding policy takes what the layout offers; only the
    // height matters here.
    return m_strength ? QSize(0, static_cast<int>(m_config.height)) : QSize(0, 0);
}

QSize PasswordStrengthChecker::minimumSizeHint() const
{
    return sizeHint();
}

void PasswordStrengthChecker::paintEvent(QPaintEvent *)
{
    if (!m_strength || width() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen draws centred on its path, so the path moves in by half the border width; otherwise
    // the outer half of the stroke would be cut off at the widget's edge.
    const double half = m_config.borderWidth / 2;
    const QRectF outline = QRectF(rect()).adjusted(half, half, -half, -half);
    const double outer = std::min(m_config.outerRadius, outline.height() / 2);
    p.setPen(QPen(outlineColor(), m_config.borderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outline, outer, outer);
    const QRectF fill = filledRect();
    if (fill.width() <= 0)
        return;
    // The radius is held to half the fill's shorter side: a fill just 4 wide gets at most 2, so a
    // nearly empty bar still has proper round ends.
    const double inner = std::min({m_config.innerRadius, fill.height() / 2, fill.width() / 2});
    QPainterPath path;
    path.addRoundedRect(fill, inner, inner);
    p.fillPath(path, filledColor());
}

// ---------------------------------------------------------------------------------------------

ZTPasswordStrengthStatusWidget::ZTPasswordStrengthStatusWidget(PasswordStrength strength,
                                                               QWidget *parent)
    : QWidget(parent)
    , m_strength(strength)
    , m_row(tightRow(this, kGap))
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    rebuild();
}

QString ZTPasswordStrengthStatusWidget::wordFor(PasswordStrength strength, const QWidget *context)
{
    const PkgWidgetsText &t = PkgWidgetsText::of(context);
    switch (strength) {
    case PasswordStrength::alreadyExposed:
        return t.passwordForbidden();
    case PasswordStrength::weak:
        return t.passwordWeak();
    case PasswordStrength::medium:
        return t.passwordMedium();
    case PasswordStrength::strong:
        return t.passwordStrong();
    case PasswordStrength::secure:
        return t.passwordSecure();
    }
    // Reached only by a value that is none of the enumerators above.
    return {};
}

// Only the two extremes carry an icon; the strengths between them are told by the word alone.
std::optional<ZTIcons> ZTPasswordStrengthStatusWidget::iconFor(PasswordStrength strength)
{
    switch (strength) {
    case PasswordStrength::alreadyExposed:
        return ZTControlIcons::error;
    case PasswordStrength::secure:
        return ZTControlIcons::ok; // the check in a circle
    default:
        return std::nullopt;
    }
}

void ZTPasswordStrengthStatusWidget::setStrength(PasswordStrength strength)
{
    if (strength == m_strength)
        return;
    m_strength = strength;
    rebuild();
}

// Brings the row in line with m_strength. The word is made on the first call, from the
// constructor, and reused later; the icon exists only while the strength has one.
void ZTPasswordStrengthStatusWidget::rebuild()
{
    if (!m_word) {
        m_word = new ZTText(QString());
        m_row->addWidget(m_word);
    }
    m_word->setText(wordFor(m_strength, this));
    const std::optional<ZTIcons> icon = iconFor(m_strength);
    if (icon && !m_icon) {
        m_icon = new ZTIcon(*icon);
        m_row->addWidget(m_icon);
    } else if (!icon && m_icon) {
        // Deleting the widget also takes it out of the row's layout; the pointer is cleared
        // because the test below and the next rebuild read it.
        delete m_icon;
        m_icon = nullptr;
    }
    if (m_icon) {
        // An icon kept from the strength before, as when alreadyExposed turns into secure, still
        // needs the new picture and colour. Dereferencing is valid because m_icon is left set only
        // when there is an icon to show.
        m_icon->setIcon(*icon);
        m_icon->setColor(strengthColor(m_strength));
    }
}

void ZTPasswordStrengthStatusWidget::changeEvent(QEvent *event)
{
    // The icon does not depend on the language, so the word alone is fetched again.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)
        m_word->setText(wordFor(m_strength, this));
    QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------------------------

ZTPasswordStrengthChecker::ZTPasswordStrengthChecker(std::optional<PasswordStrength> strength,
                                                     QWidget *parent, int animationMs)
    : QWidget(parent)
    , m_bar(new PasswordStrengthChecker(strength, {.animationMs = animationMs}))
    , m_status(new ZTPasswordStrengthStatusWidget(strength.value_or(PasswordStrength::weak)))
{
    auto *column = tightColumn(this);
    column->setSpacing(kGap);
    column->addWidget(m_bar);
    column->addWidget(m_status, 0, Qt::AlignLeft);
    column->addStretch();
    m_bar->setVisible(strength.has_value());
    // The weak strength given to the status when there is none is never seen: the status stays
    // hidden until setStrength has given it a real one.
    m_status->setVisible(strength.has_value());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void ZTPasswordStrengthChecker::setStrength(std::optional<PasswordStrength> strength)
{
    m_bar->setStrength(strength);
    // Without a strength the status keeps its last word, hidden, until the next one replaces it.
    if (strength)
        m_status->setStrength(*strength); // the word changes at once
    m_bar->setVisible(strength.has_value());
    m_status->setVisible(strength.has_value());
}

} // namespace zt
