#pragma once

#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icons.h"
#include "pkg_widgets/input/zt_number_format.h"
#include "pkg_widgets/theme/theme_values.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace zt {

class ZTInkArea;
class ZTNumberStepButton;
class ZTText;

// A simple stepper: subtract button, value, add button spread evenly. A button that would step
// past a bound, or any button when read-only, is grey and does nothing. The spin keeps its own
// value between updates that pass the same value.
class TouchSpin final : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kActiveColor = 0xFF4CAF50;
    static constexpr QRgb kDisabledColor = 0xFF9E9E9E;
    static constexpr double kSplashRadius = 12;

    struct Options
    {
        ZTNumberKind kind = ZTNumberKind::whole;
        double value = 0;
        double minimum = 0;
        double maximum = 0;
        double step = 1;
        double iconSize = 24;
        std::function<void(double)> onChanged = {};
        ZTIcons subtractIcon = ZTControlIcons::minus;
        ZTIcons addIcon = ZTControlIcons::plus;
        double iconPadding = 4;
        std::optional<ZTTextStyle> textStyle = std::nullopt;
        QColor activeColor = QColor::fromRgba(kActiveColor);
        QColor disabledColor = QColor::fromRgba(kDisabledColor);
        bool readOnly = false;
        std::function<void()> onValueTap = {};
    };
    explicit TouchSpin(Options options, QWidget *parent = nullptr);

    // New parameters from the owner: a new value replaces the spin's own and is reported at once.
    void setOptions(Options options);
    const Options &options() const { return m_options; }

    double value() const { return m_value; }
    QString valueText() const;
    bool minusBtnDisabled() const;
    bool addBtnDisabled() const;

    ZTNumberStepButton *subtractButton() const { return m_subtract; }
    ZTNumberStepButton *addButton() const { return m_add; }
    ZTText *valueView() const { return m_text; }
    // The tappable area around the value; nullptr when read-only or without `onValueTap`.
    ZTInkArea *valueArea() const { return m_valueArea; }

private:
    void adjustValue(double change);
    void rebuild();
    void buildValue();

    Options m_options;
    double m_value = 0;
    ZTNumberStepButton *m_subtract = nullptr;
    ZTNumberStepButton *m_add = nullptr;
    QWidget *m_valueBox = nullptr;
    ZTText *m_text = nullptr;
    ZTInkArea *m_valueArea = nullptr;
};

} // namespace zt
