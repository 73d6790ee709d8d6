#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace zt {

struct ZTLinearProgressIndicatorSettings
{
    QColor color;
    std::optional<QColor> backgroundColor = std::nullopt; // kDefaultBackground when absent
    double value = 0;
    double maximum = 100;
    double width = 100;
};

// A flat bar of a fixed width and a height of 10: the background over the whole box and, from
// the left, the part value / maximum of it in the bar colour. The part is clamped to 0..1 and
// is 0 when the maximum is 0, so a negative value (nothing known yet) draws an empty bar.
class ZTLinearProgressIndicator final : public QWidget
{
public:
    using Settings = ZTLinearProgressIndicatorSettings;

    static constexpr int kHeight = 10;
    static QColor defaultBackground() { return QColor::fromRgba(0xFFEAEAEA); }

    explicit ZTLinearProgressIndicator(Settings settings, QWidget *parent = nullptr);

    double value() const { return m_settings.value; }
    double maximum() const { return m_settings.maximum; }
    QColor color() const { return m_settings.color; }
    QColor backgroundColor() const;
    void setValue(double value);
    void setMaximum(double maximum);
    void setColors(const QColor &color, std::optional<QColor> backgroundColor);

    // The filled part, 0 to 1.
    double fraction() const;
    // The filled width in the widget's own coordinates.
    double filledWidth() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateOpaque();

    Settings m_settings;
};

} // namespace zt
