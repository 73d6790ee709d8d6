#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace zt {

class ZTShownAnimation;

// A round progress indicator in a square box: a ring filled clockwise from the top to `value`
// (0 to 1), or, without a value, an arc that turns while it is shown.
class ZTCircularProgressIndicator final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTurnMs = 1400; // one turn of the arc without a value

    struct Settings
    {
        QColor color = QColor(0xFF4CAF50); // green
        std::optional<double> value = {};
        double size = 24;
        double strokeWidth = 4;
        int turnMs = kTurnMs;
    };

    explicit ZTCircularProgressIndicator(Settings settings, QWidget *parent = nullptr);

    const Settings &settings() const { return m_settings; }
    void setValue(std::optional<double> value);
    std::optional<double> value() const { return m_settings.value; }
    // Only the indicator without a value animates.
    bool isRunning() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Settings m_settings;
    ZTShownAnimation *m_spin = nullptr;
};

} // namespace zt
