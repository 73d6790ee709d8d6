#pragma once

#include "widgets/imposition/zt_imposition_form.h"

namespace zt {

class ZTCheckBox;
class ZTFloatArrayInput;
class ZTTypedNumberInput;

// Crop marks with their length and weight, the horizontal and vertical lines, slug lines with
// their location. The length, weight and location rows show only under their flag (hiding
// them leaves their values); the slug-lines row draws the last divider while slug lines are
// off. Every change is stored at once.
class ZTImpositionMarksForm final : public ZTImpositionForm
{
    Q_OBJECT
public:
    explicit ZTImpositionMarksForm(ZTImpositionParametersModel *model, QWidget *parent = nullptr);

    ZTCheckBox *cropmarks() const { return m_cropmarks; }
    ZTTypedNumberInput *lengthInput() const { return m_length; }
    ZTTypedNumberInput *weightInput() const { return m_weight; }
    ZTFloatArrayInput *horizontalLines() const { return m_horizontal; }
    ZTFloatArrayInput *verticalLines() const { return m_vertical; }
    ZTCheckBox *sluglines() const { return m_sluglines; }
    ZTImpositionValueButton *locationButton() const { return m_location; }
    ZTCorvaneFormField *lengthRow() const { return m_lengthRow; }
    ZTCorvaneFormField *weightRow() const { return m_weightRow; }
    ZTCorvaneFormField *sluglinesRow() const { return m_sluglinesRow; }
    ZTCorvaneFormField *locationRow() const { return m_locationRow; }

protected:
    void refresh() override;

private:
    ZTCheckBox *m_cropmarks = nullptr;
    ZTTypedNumberInput *m_length = nullptr;
    ZTTypedNumberInput *m_weight = nullptr;
    ZTFloatArrayInput *m_horizontal = nullptr;
    ZTFloatArrayInput *m_vertical = nullptr;
    ZTCheckBox *m_sluglines = nullptr;
    ZTImpositionValueButton *m_location = nullptr;
    ZTCorvaneFormField *m_lengthRow = nullptr;
    ZTCorvaneFormField *m_weightRow = nullptr;
    ZTCorvaneFormField *m_sluglinesRow = nullptr;
    ZTCorvaneFormField *m_locationRow = nullptr;
};

// Where the page order starts on the sheet and which way it runs.
class ZTImpositionFlowForm final : public ZTImpositionForm
{
    Q_OBJECT
public:
    explicit ZTImpositionFlowForm(ZTImpositionParametersModel *model, QWidget *parent = nullptr);

    ZTImpositionValueButton *startButton() const { return m_start; }
    ZTImpositionValueButton *directionButton() const { return m_direction; }

protected:
    void refresh() override;

private:
    ZTImpositionValueButton *m_start = nullptr;
    ZTImpositionValueButton *m_direction = nullptr;
};

} // namespace zt
