#pragma once

#include "pkg_core/logging.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <optional>

namespace zt {

class ZTShownAnimation;

// An icon that turns clockwise at an even speed, one turn per duration, while it is shown.
class ZTSpinner : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTSpinner")

    struct Settings
    {
        ZTIcons icon = ZTControlIcons::refresh;
        int durationMs = 1000; // one turn
        double size = 24;
        std::optional<QColor> color = {}; // absent: the theme's primary colour
    };

    explicit ZTSpinner(Settings settings, QWidget *parent = nullptr);

    const Settings &settings() const { return m_settings; }
    bool isRunning() const;
    // The turn done so far, 0 to 1.
    double phase() const;
    QColor effectiveColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void makeIcon();

    Settings m_settings;
    ZTShownAnimation *m_controller = nullptr;
    // The icon drawn once (again when the theme changes); frames only rotate it.
    QPixmap m_child;
};

// The busy indicator: a gear of 70.5 points in the theme's primary colour, one turn in 3.6 s.
class ZTProcessingAnimation final : public ZTSpinner
{
    Q_OBJECT
public:
    static constexpr int kTurnMs = 3600;
    explicit ZTProcessingAnimation(QWidget *parent = nullptr, int turnMs = kTurnMs);
};

} // namespace zt
