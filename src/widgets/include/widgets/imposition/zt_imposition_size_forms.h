#pragma once

#include "core/imposition/zt_imposition_form_rules.h"
#include "widgets/imposition/zt_imposition_form.h"

#include "pkg_rate_limit/zt_keyed_debounce.h"

#include <chrono>

namespace zt {

class ZTTypedNumberInput;

// The sheet's or the page's rows: width, height (typed, stored after a quiet time) and the
// orientation button. A typed size that contradicts the orientation turns it; a click on it
// swaps the sizes. A focused input keeps its typed text; a new orientation shows the stored
// sizes in both.
class ZTImpositionSizeForm : public ZTImpositionForm
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kQuietTime{300};

    ZTImpositionRect rect() const { return m_rect; }
    ZTTypedNumberInput *widthInput() const { return m_width; }
    ZTTypedNumberInput *heightInput() const { return m_height; }
    ZTImpositionValueButton *positionButton() const { return m_position; }
    ZTCorvaneFormField *widthRow() const { return m_widthRow; }
    ZTCorvaneFormField *heightRow() const { return m_heightRow; }

    // Drops the pending size handlers, so that none runs after the panel's body is gone (the
    // form's end drops them too).
    void dispose();
    // Whether a typed size still waits for its quiet time.
    bool isPending() const;

protected:
    ZTImpositionSizeForm(ZTImpositionParametersModel *model, ZTImpositionRect rect,
                         std::chrono::milliseconds quietTime, QWidget *parent);
    void refresh() override;

private:
    ZTTypedNumberInput *sizeInput(const QString &name, ZTImpositionAxis axis);
    void typed(ZTImpositionAxis axis, const QString &text);
    void showStoredSizes(bool always);

    ZTImpositionRect m_rect;
    std::chrono::milliseconds m_quietTime;
    ZTKeyedDebounce m_debounce;
    ZTTypedNumberInput *m_width = nullptr;
    ZTTypedNumberInput *m_height = nullptr;
    ZTImpositionValueButton *m_position = nullptr;
    ZTCorvaneFormField *m_widthRow = nullptr;
    ZTCorvaneFormField *m_heightRow = nullptr;
    std::optional<QString> m_shownPosition;
};

// The sheet in whole millimetres; each typed size is checked against the output device's
// largest sheet, and its row shows the finding.
class ZTImpositionSheetForm final : public ZTImpositionSizeForm
{
    Q_OBJECT
public:
    explicit ZTImpositionSheetForm(ZTImpositionParametersModel *model, QWidget *parent = nullptr,
                                   std::chrono::milliseconds quietTime = kQuietTime);
};

// The page in millimetres with decimals.
class ZTImpositionPageForm final : public ZTImpositionSizeForm
{
    Q_OBJECT
public:
    explicit ZTImpositionPageForm(ZTImpositionParametersModel *model, QWidget *parent = nullptr,
                                  std::chrono::milliseconds quietTime = kQuietTime);
};

} // namespace zt
