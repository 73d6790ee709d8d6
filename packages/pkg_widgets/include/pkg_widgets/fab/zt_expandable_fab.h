#pragma once

#include "pkg_core/logging.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QEasingCurve>
#include <QList>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>

namespace zt {

enum class ZTExpandableFabMode { circular, horizontal, vertical };

// One action of an expandable button: a round button raised by 4 in its colour with its icon,
// under the kit's tooltip. The expandable button turns its icon (drawn through a transform
// about its centre: Qt cannot rotate a widget) and fades it while it moves into place.
class ZTExpandableFabActionButton final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDiameter = 40; // the 24-point icon inside 8 of padding
    static constexpr double kElevation = 4;

    struct Options
    {
        std::function<void()> onPressed = {};
        ZTIcons icon = ZTControlIcons::add;
        QColor color = Qt::blue;
        QColor iconColor = Qt::white;
        ZTTextProvider tooltip = {};
    };
    explicit ZTExpandableFabActionButton(Options options, QWidget *parent = nullptr);
    ~ZTExpandableFabActionButton() override;

    // Clockwise quarter turns of the icon, in degrees, and the opacity of the whole button.
    void setTurn(double degrees);
    double turn() const { return m_turn; }
    void setOpacity(double opacity);
    double opacity() const { return m_opacity; }
    bool hasTooltip() const;
    void press();
    // A button that shows a state changes its icon in place.
    void setIcon(ZTIcons icon);
    ZTIcons icon() const { return m_options.icon; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    Options m_options;
    std::unique_ptr<ZTTooltipPopup> m_tooltip;
    double m_turn = 0;
    double m_opacity = 1;
};

struct ZTExpandableFabParams
{
    // Rows of action buttons (the fab takes them over); vertical and circular take all of them
    // in order, horizontal lays each row on its own level.
    QList<QList<QWidget *>> children = {};
    ZTIcons icon = ZTControlIcons::add;
    QColor color = Qt::blue;
    ZTExpandableFabMode mode = ZTExpandableFabMode::vertical;
    bool disabled = false;
    bool rotateFirst = false;
    double distance = 50;
    std::chrono::milliseconds duration{350};
};

// A round button in the bottom-right corner of the space it is given that opens its action
// buttons with one animation: in a column, in rows or on a quarter circle. Nested as an action
// of another (found up the parent chain, `of`), it shows a small opening button with a badge and
// no closing button. Only its drawn parts take input: the rest of its area lets presses through
// to what lies beneath.
class ZTExpandableFab final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTExpandableFabState")

    using Params = ZTExpandableFabParams;

    static constexpr int kLargeSize = 56;
    static constexpr int kSmallBox = 42;
    static constexpr int kEdge = 4;
    static constexpr QRgb kDisabledColor = 0xFFDCDCDC;

    explicit ZTExpandableFab(Params params, QWidget *parent = nullptr);
    ~ZTExpandableFab() override;

    // The nearest expandable button above widget, or none.
    static ZTExpandableFab *of(const QWidget *widget);

    bool isOpen() const { return m_open; }
    bool isNested() const;
    bool isDisabled() const { return m_params.disabled; }
    // The animation's own value (0 closed, 1 open) and the shaped progress the parts follow.
    double value() const { return m_value; }
    double progress() const;
    bool isAnimating() const;
    void toggle();
    // Jumps to the end of a running animation (tests, screenshots).
    void finishAnimation();

    // Where the drawn buttons stand, in this widget.
    QRect openButtonRect() const;
    QRect closeButtonRect() const; // empty when nested or disabled
    // The opening button's scale and opacity now (the large one shrinks and fades while open).
    double openButtonScale() const;
    double openButtonOpacity() const;
    const QList<QWidget *> &actionButtons() const { return m_buttons; }
    // An action button's box: its widget and the 2 points below it in the column and row modes.
    QRect actionBox(int index) const;
    // Presses at a point as a user's tap would (the drawn buttons only).
    void tapAt(QPoint point);

Q_SIGNALS:
    // The buttons moved and the input mask changed (a holder that covers the same area
    // follows the mask).
    void placed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Slot
    {
        double direction = 0; // degrees, 0 straight left, 90 straight up
        double distance = 0;
        double cross = 0;
        double below = 0; // space under the button
        bool rotate = false;
    };
    void place();
    void setValue(double value);
    QList<Slot> placements() const;

    Params m_params;
    QList<QWidget *> m_buttons;
    QVariantAnimation m_animation;
    QEasingCurve m_openCurve;
    QEasingCurve m_closeCurve;
    double m_value = 0;
    bool m_open = false;
};

} // namespace zt
