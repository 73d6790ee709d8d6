#pragma once

#include "pkg_widgets/input/zt_number_format.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class ZTInkArea;
class ZTNumberStepButton;
class ZTText;

enum class NumberPickerAction { increment, decrement };
// "NumberPickerAction.increment", "NumberPickerAction.decrement".
QString toString(NumberPickerAction action);

// A value between a minus and a plus button in a thin grey frame. A tap steps by `step`; a held
// button steps by `repeatStep` every `repeatInterval` until it is let go; the wheel steps by
// `repeatStep`. A step past a bound is not taken, and `onChanged` follows every attempt.
// The picker owns its repeat timer: it stops on release, cancel, hide, disable and deletion.
class ZTNumberPicker final : public QWidget
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRepeatInterval{100};
    static constexpr std::chrono::milliseconds kLongPressDelay{500};
    static constexpr QRgb kBorderColor = 0xFFEEEEEE;
    static constexpr QRgb kDisabledColor = 0xFF9E9E9E;
    static constexpr double kIconSize = 24;
    static constexpr double kValueFontSize = 14;
    static constexpr double kSampleFontSize = 16;

    struct Options
    {
        ZTNumberKind kind = ZTNumberKind::real;
        double value = 0;
        double minimum = 0;
        double maximum = 0;
        std::function<void(double)> onChanged = {};
        double step = 1;
        double repeatStep = 1;
        int decimals = 1;                                 // of a real value
        std::optional<QString> sampleText = std::nullopt; // its width sets the value's width
        std::optional<double> valueWidth = std::nullopt;  // a fixed width of the value
        double iconPadding = 3;
        std::function<void()> onValueTap = {};
        bool enabled = true;
        std::chrono::milliseconds repeatInterval = kRepeatInterval;
        std::chrono::milliseconds longPressDelay = kLongPressDelay;
    };
    explicit ZTNumberPicker(Options options, QWidget *parent = nullptr);
    ~ZTNumberPicker() override;

    // New parameters from the owner: the value shown becomes their value again.
    void setOptions(Options options);
    const Options &options() const { return m_options; }

    double value() const { return m_value; }
    QString valueText() const;
    void increment(std::optional<double> step = std::nullopt);
    void decrement(std::optional<double> step = std::nullopt);
    bool isActionAllowed(NumberPickerAction action, double step) const;
    bool isRepeating() const { return m_repeat.isActive(); }

    ZTNumberStepButton *minusButton() const { return m_minus; }
    ZTNumberStepButton *plusButton() const { return m_plus; }
    ZTText *valueView() const { return m_text; }
    ZTInkArea *valueArea() const { return m_valueArea; }
    // The width of the value box as the sample or `valueWidth` sets it.
    int valueBoxWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void step(NumberPickerAction action, std::optional<double> step);
    void startRepeat(NumberPickerAction action);
    void stopRepeat();
    void refresh();
    bool takesPointer() const;

    Options m_options;
    double m_value = 0;
    NumberPickerAction m_repeatAction = NumberPickerAction::increment;
    QTimer m_repeat;
    ZTNumberStepButton *m_minus = nullptr;
    ZTNumberStepButton *m_plus = nullptr;
    ZTInkArea *m_valueArea = nullptr;
    ZTText *m_text = nullptr;
};

} // namespace zt
