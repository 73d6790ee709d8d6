#pragma once

#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class ZTIcon;

// The minus or plus button of the number controls: an icon inside a padding. Active, it shows
// the pointing hand and reports a tap (press and release inside); with a long-press delay it
// reports the start of a held press and its end (release anywhere, or a cancel). Inactive, it
// takes no pointer input at all.
class ZTNumberStepButton final : public QWidget
{
public:
    struct Options
    {
        ZTIcons icon = ZTControlIcons::add;
        double iconSize = 24;
        double padding = 0;
        std::optional<QColor> color = std::nullopt; // unset: the theme's icon colour
        bool active = true;
        std::function<void()> onTap = {};
        // Held presses are recognised only with a delay.
        std::optional<std::chrono::milliseconds> longPressDelay = std::nullopt;
        std::function<void()> onLongPressStart = {};
        // After a tap, a cancelled press and the end of a long press.
        std::function<void()> onPressEnd = {};
        std::optional<double> splashRadius = std::nullopt; // a round highlight while pressed
    };
    explicit ZTNumberStepButton(Options options, QWidget *parent = nullptr);

    bool isActive() const { return m_options.active; }
    void setActive(bool active);
    void setColor(std::optional<QColor> color);
    bool isPressed() const { return m_pressed; }
    ZTIcon *icon() const { return m_icon; }
    // Ends a press under way as a cancel (no tap).
    void cancelPress();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void endPress();

    Options m_options;
    ZTIcon *m_icon = nullptr;
    QTimer m_longPress;
    bool m_pressed = false;
    bool m_longPressed = false;
};

} // namespace zt
