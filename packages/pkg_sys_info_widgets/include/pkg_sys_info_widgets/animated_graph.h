#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include <chrono>

class QVariantAnimation;

namespace zt {

struct AnimatedGraphOptions
{
    // The drawing's size in points, one point of width per value.
    double width = 100.0;
    int height = 20;
    // The samples, oldest first; the newest is drawn at the right edge.
    QList<double> values;
    QColor backgroundColor = QColor::fromRgba(0xFFF5F5F5);
    // The value drawn at the top edge.
    double maximum = 0.0;
    // The entry slide; zero shows the curve in place at once.
    std::chrono::milliseconds slideDuration{1000};
};

// A small area graph of recent metric values (AnimatedGraphPainter). The first time it is
// shown the curve slides one point to the left, once; new values later only redraw it.
class AnimatedGraph final : public QWidget
{
    Q_OBJECT
public:
    using Options = AnimatedGraphOptions;

    explicit AnimatedGraph(Options options, QWidget *parent = nullptr);

    const Options &options() const { return m_options; }
    // A new series (and its maximum), drawn at the current shift.
    void setValues(QList<double> values, double maximum);

    // The curve's current horizontal offset: -1 when the slide begins, 0 at its end.
    double shift() const { return m_shift; }
    bool isSliding() const;
    // Whether the entry slide was started (it runs only once).
    bool slideStarted() const { return m_slideStarted; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void startSlide();

    Options m_options;
    double m_shift = 0.0;
    bool m_slideStarted = false;
    QVariantAnimation *m_slide = nullptr;
};

} // namespace zt
