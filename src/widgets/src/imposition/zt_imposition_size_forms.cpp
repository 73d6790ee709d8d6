/*
 * Edits the width, height and orientation of one rectangle, the sheet or the page, as m_rect says.
 * Typed text waits in a debouncer for the quiet time before it goes to the model, while a press on
 * the position button is stored at once. Model changes come back through refresh(), which leaves a
 * focused input alone unless the orientation turned. For the sheet, refresh() also passes the
 * validation findings to the two size rows.
 */
#include "widgets/imposition/zt_imposition_size_forms.h"

#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/inputs/zt_numeric_inputs.h"

namespace zt {

namespace {

using L = ZTFormFieldDividerLines;
using Axis = ZTImpositionAxis;
using Key = imposition::ParameterKey;

} // namespace

ZTImpositionSizeForm::ZTImpositionSizeForm(ZTImpositionParametersModel *model,
                                           ZTImpositionRect rect,
                                           std::chrono::milliseconds quietTime, QWidget *parent)
    : ZTImpositionForm(model, parent)
    , m_rect(rect)
    , m_quietTime(quietTime)
{
    const bool sheet = rect == ZTImpositionRect::sheet;
    // sizeInput() reads m_rect to pick the kind of input, so the member has to be set before this
    // call.
    m_width = sizeInput(QStringLiteral("width"), Axis::width);
    m_height = sizeInput(QStringLiteral("height"), Axis::height);
    // The rows name the sheet's keys, so that the report's findings for them show there.
    m_widthRow = addRow(
        &WidgetsText::impositionWidthLabel, m_width, L::topOnly,
        {.definitionName = sheet ? std::optional(asString(Key::sheet_width)) : std::nullopt});
    m_heightRow = addRow(
        &WidgetsText::impositionHeightLabel, m_height, L::topOnly,
        {.definitionName = sheet ? std::optional(asString(Key::sheet_height)) : std::nullopt});
    // A press first stores the new orientation, during which refresh() may run with the sizes not
    // yet swapped. The second showing corrects that: a rectangle of 210 by 297 ends up as 297 by
    // 210 in the inputs, even in a focused one.
    m_position = new ZTImpositionValueButton([this] {
        if (!m_model)
            return;
        ZTImpositionFormRules::clickPosition(*m_model, m_rect);
        // The sizes are swapped after the orientation turned: show them as they end up.
        showStoredSizes(/*always=*/true);
    });
    addRow(sheet ? &WidgetsText::impositionSheetPositionLabel
                 : &WidgetsText::impositionPagePositionLabel,
           m_position, L::both);
    follow();
}

ZTTypedNumberInput *ZTImpositionSizeForm::sizeInput(const QString &name, ZTImpositionAxis axis)
{
    const WidgetsText::Member hint = axis == Axis::width ? &WidgetsText::impositionWidthHint
                                                         : &WidgetsText::impositionHeightHint;
    ZTTypedNumberOptions options{
        .hint = [hint] { return (WidgetsText::current().*hint)().toLower(); },
        // The latest text wins; the handler reads the model when it runs.
        .onChanged =
            [this, axis](const QString &text) {
                // The addresses of the two members serve as keys, so a height typed shortly after
                // a width does not replace the width still waiting. They are fixed from the start,
                // although the members themselves are assigned only after this function returns.
                m_debounce.call(
                    axis == Axis::width ? &m_width : &m_height, m_quietTime,
                    [this, axis](const QString &latest) { typed(axis, latest); }, text);
            },
        .withBorder = true,
        .minimum = 1,
        .maximum = 5000,
    };
    ZTTypedNumberInput *input = nullptr;
    // The sheet takes whole numbers, the page decimals; both share the options above.
    if (m_rect == ZTImpositionRect::sheet)
        input = new ZTIntegerInput(std::move(options));
    else
        input = new ZTFloatInput(std::move(options));
    input->setObjectName(name);
    return input;
}

// Runs after the quiet time, when the model may be gone, hence the check. The language is also the
// one in use at that moment.
void ZTImpositionSizeForm::typed(ZTImpositionAxis axis, const QString &text)
{
    if (m_model)
        ZTImpositionFormRules::storeTypedSize(*m_model, m_rect, axis, text, language());
}

// Drops what is still waiting: a size typed within the last quiet time is not stored.
void ZTImpositionSizeForm::dispose()
{
    m_debounce.cancelAll();
}

bool ZTImpositionSizeForm::isPending() const
{
    return m_debounce.isPending(&m_width) || m_debounce.isPending(&m_height);
}

// Needs a model. The button handler checks for one before calling, and refresh() is run by
// runRefresh(), which does the same.
void ZTImpositionSizeForm::showStoredSizes(bool always)
{
    const bool sheet = m_rect == ZTImpositionRect::sheet;
    showTyped(m_width, (sheet ? m_model->sheetWidth() : m_model->pageWidth()).text(), always);
    showTyped(m_height, (sheet ? m_model->sheetHeight() : m_model->pageHeight()).text(), always);
}

void ZTImpositionSizeForm::refresh()
{
    const bool sheet = m_rect == ZTImpositionRect::sheet;
    const QString position = sheet ? m_model->sheetPosition() : m_model->pagePosition();
    // A new orientation shows the stored sizes even in a focused input.
    const bool turned = m_shownPosition && *m_shownPosition != position;
    // On the first refresh nothing is remembered yet, so turned is false; the inputs are filled
    // all the same, as they do not have the focus. Later refreshes compare with the position kept
    // here.
    m_shownPosition = position;
    showStoredSizes(turned);
    m_position->showValue(sheet ? m_model->sheetPositionIcon() : m_model->pagePositionIcon(),
                          position);
    // The page rows were made without a definition name and get no findings.
    if (sheet) {
        m_widthRow->setValidationErrors(m_model->sheetWidthValidationReport());
        m_heightRow->setValidationErrors(m_model->sheetHeightValidationReport());
    }
}

// This class and the page form below fix the rectangle and pass the quiet time on; the behaviour
// is all in the base.
ZTImpositionSheetForm::ZTImpositionSheetForm(ZTImpositionParametersModel *model, QWidget *parent,
                                             std::chrono::milliseconds quietTime)
    : ZTImpositionSizeForm(model, ZTImpositionRect::sheet, quietTime, parent)
{}

ZTImpositionPageForm::ZTImpositionPageForm(ZTImpositionParametersModel *model, QWidget *parent,
                                           std::chrono::milliseconds quietTime)
    : ZTImpositionSizeForm(model, ZTImpositionRect::page, quietTime, parent)
{}

} // namespace zt
