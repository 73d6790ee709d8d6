#pragma once

#include "pkg_core/password_strength.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QEasingCurve>
#include <QRectF>
#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace zt {

class ZTIcon;
class ZTShownAnimation;
class ZTText;

// The look of the strength bar.
struct PasswordStrengthCheckerConfiguration
{
    static constexpr int kAnimationMs = 600;

    double height = 15;
    int animationMs = kAnimationMs;
    double borderWidth = 1;
    QColor borderColor = QColor::fromRgba(0x80000000);
    double outerRadius = 10;
    double innerRadius = 10;
    double innerMargin = 2; // between the outline and the filled part

    // Ease-in-out: the cubic (0.42, 0) (0.58, 1).
    static QEasingCurve curve();
};

// A rounded outline as wide as it is given, filled from the left by the strength's fraction in
// the strength's colour. A change of strength slides and fades the filled part to its new width
// and colour; the first strength shows at once. Without a strength it draws nothing and takes
// no space.
class PasswordStrengthChecker final : public QWidget
{
    Q_OBJECT
public:
    explicit PasswordStrengthChecker(std::optional<PasswordStrength> strength,
                                     PasswordStrengthCheckerConfiguration configuration = {},
                                     QWidget *parent = nullptr);

    std::optional<PasswordStrength> strength() const { return m_strength; }
    void setStrength(std::optional<PasswordStrength> strength);

    const PasswordStrengthCheckerConfiguration &configuration() const { return m_config; }
    // The filled part now: inside the outline and its margin, animated.
    QRectF filledRect() const;
    QColor filledColor() const;
    // The configuration's outline colour; on the dark theme its mirror (white at the same
    // opacity for the black at half), so that the empty part stays visible.
    QColor outlineColor() const;
    // The fraction of the inner width filled now.
    double fraction() const;
    bool isAnimating() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // How far the change under way has come, 0 to 1 after the curve.
    double progress() const;

    PasswordStrengthCheckerConfiguration m_config;
    std::optional<PasswordStrength> m_strength;
    double m_fromFraction = 0;
    QColor m_fromColor;
    ZTShownAnimation *m_animation = nullptr;
};

// The word for a strength, and for the two extremes an icon after it in the strength's colour:
// the error icon for a forbidden password, the check in a circle for a secure one.
class ZTPasswordStrengthStatusWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGap = 5;

    explicit ZTPasswordStrengthStatusWidget(PasswordStrength strength, QWidget *parent = nullptr);

    PasswordStrength strength() const { return m_strength; }
    void setStrength(PasswordStrength strength);
    ZTText *word() const { return m_word; }
    // The icon, or nullptr for the strengths without one.
    ZTIcon *icon() const { return m_icon; }

    static QString wordFor(PasswordStrength strength, const QWidget *context);
    static std::optional<ZTIcons> iconFor(PasswordStrength strength);

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();

    PasswordStrength m_strength;
    QHBoxLayout *m_row;
    ZTText *m_word = nullptr;
    ZTIcon *m_icon = nullptr;
};

// How strong a typed password is: the bar, 5 below it the word. Nothing without a strength.
class ZTPasswordStrengthChecker final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGap = 5;

    explicit ZTPasswordStrengthChecker(
        std::optional<PasswordStrength> strength, QWidget *parent = nullptr,
        int animationMs = PasswordStrengthCheckerConfiguration::kAnimationMs);

    std::optional<PasswordStrength> strength() const { return m_bar->strength(); }
    void setStrength(std::optional<PasswordStrength> strength);

    PasswordStrengthChecker *bar() const { return m_bar; }
    ZTPasswordStrengthStatusWidget *status() const { return m_status; }

private:
    PasswordStrengthChecker *m_bar;
    ZTPasswordStrengthStatusWidget *m_status;
};

} // namespace zt
