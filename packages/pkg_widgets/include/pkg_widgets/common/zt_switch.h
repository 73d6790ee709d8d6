#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace zt {

// An on/off switch: a rounded track with its knob at the left (off) or the right (on). A click,
// Space or Enter reports the opposite value; the switch never flips itself, its owner sets the
// new value. Drawn at `scale` of its 52 by 32 size; colours unset take the theme's primary
// colour (on) and greys (off).
class ZTSwitch final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kWidth = 52;
    static constexpr double kHeight = 32;

    struct Options
    {
        bool value = false;
        bool disabled = false;
        std::function<void(bool)> onChanged = {};
        std::optional<QColor> activeThumb = std::nullopt;
        std::optional<QColor> activeTrack = std::nullopt;
        std::optional<QColor> inactiveThumb = std::nullopt;
        std::optional<QColor> inactiveTrack = std::nullopt;
        double scale = 1;
        // A check mark on the thumb while on, a cross while off.
        bool thumbIcons = false;
    };
    explicit ZTSwitch(Options options, QWidget *parent = nullptr);

    bool value() const { return m_options.value; }
    void setValue(bool value);
    bool isDisabledSwitch() const { return m_options.disabled; }
    void setDisabledSwitch(bool disabled);
    // Reports the opposite value, as a click does; nothing while disabled.
    void toggle();
    QColor thumbColor() const;
    QColor trackColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Options m_options;
};

} // namespace zt
