#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QVariantAnimation>

#include <functional>

class QPainter;
class QRectF;
class QWidget;

namespace zt {

namespace ZTAnimations {
// While on, animations do not run: repeating ones hold a fixed phase and entry animations show
// their rest values at once, so pictures of a page are the same every time. The gallery sets it
// when it writes a screenshot.
void setScreenshotMode(bool on);
bool screenshotMode();
// Turns the painter clockwise by a fraction of a full turn about the box's centre, smoothly.
void turnAboutCentre(QPainter &painter, const QRectF &box, double turns);
} // namespace ZTAnimations

// An animation of a value from `from` to `to` that runs only while its host widget is shown: it
// starts when the host appears and stops when the host is hidden or goes, so a control that
// nobody sees costs nothing. Each frame calls onFrame (by default the host's update()), so only
// the host's own rectangle is repainted.
class ZTShownAnimation final : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        int durationMs = 1000;
        double from = 0;
        double to = 1;
        bool repeat = false; // a repeating animation starts again at `from` after `to`
        QEasingCurve easing = QEasingCurve::Linear;
        // In screenshot mode a repeating animation holds this value; a one-shot one holds `to`.
        double screenshotValue = 0;
        // false: the animation waits for play() instead of starting when the host appears.
        bool startWhenShown = true;
        // false: only the first appearance plays (a fade-in when a control is made).
        bool everyAppearance = true;
    };

    ZTShownAnimation(QWidget *host, Options options, std::function<void()> onFrame = {});

    double value() const { return m_value; }
    bool isRunning() const;
    // Starts from `from` (again), when the host is shown.
    void play();
    // Sets the value and holds it; a running animation stops.
    void holdAt(double value);
    int durationMs() const { return m_options.durationMs; }
    void setDurationMs(int ms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void frame();

    QPointer<QWidget> m_host;
    Options m_options;
    std::function<void()> m_onFrame;
    QVariantAnimation m_animation;
    double m_value = 0;
    bool m_played = false;
};

} // namespace zt
