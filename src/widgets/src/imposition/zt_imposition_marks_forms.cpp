/*
 * Provides two forms: one for crop marks, lines and slug lines, the other for the start and
 * direction of the flow. User input goes to the model through its setters or the form rules, and
 * refresh() copies the stored values back into the widgets after a model change. The rows that
 * depend on a check box are hidden while it is off. Both constructors create inputs first, then
 * rows, and call follow() at the end.
 */
#include "widgets/imposition/zt_imposition_marks_forms.h"

#include "core/imposition/zt_imposition_form_rules.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/inputs/zt_numeric_inputs.h"

#include "pkg_widgets/common/zt_choices.h"

namespace zt {

namespace {

using L = ZTFormFieldDividerLines;
using Key = imposition::ParameterKey;
namespace Rules = ZTImpositionFormRules;

// The text is fetched and lowered at each call, so the hint follows the current language.
ZTTextProvider lowerHint(WidgetsText::Member hint)
{
    return [hint] { return (WidgetsText::current().*hint)().toLower(); };
}

} // namespace

ZTImpositionMarksForm::ZTImpositionMarksForm(ZTImpositionParametersModel *model, QWidget *parent)
    : ZTImpositionForm(model, parent)
{
    // Makes a change handler for one parameter. The returned lambda holds copies of this and the
    // key, so it stays valid after the constructor's locals are gone.
    const auto typed = [this](Key key) {
        return [this, key](const QString &text) {
            if (m_model)
                Rules::storeTypedNumber(*m_model, key, text);
        };
    };
    // Same pattern for the line lists; the handler replaces the whole list under its key, not a
    // single line.
    const auto lines = [this](Key key) {
        return [this, key](const QList<double> &values) {
            if (m_model)
                m_model->setLines(key, values);
        };
    };
    m_cropmarks = new ZTCheckBox({.onChanged = [this](bool on) {
        if (m_model)
            m_model->setCropmarksAdd(on);
    }});
    m_length = new ZTIntegerInput({.hint = lowerHint(&WidgetsText::impositionLengthHint),
                                   .onChanged = typed(Key::cropmarks_length),
                                   .withBorder = true,
                                   .minimum = 1,
                                   .maximum = 50});
    m_length->setObjectName(QStringLiteral("length"));
    m_weight = new ZTFloatInput({.hint = lowerHint(&WidgetsText::impositionWeightHint),
                                 .onChanged = typed(Key::cropmarks_width),
                                 .withBorder = true,
                                 .minimum = 0.1,
                                 .maximum = 5.0});
    m_weight->setObjectName(QStringLiteral("weight"));
    // The page's size bounds the entry field; with a minimum of 0 the field applies no bounds,
    // so lines beyond the page are taken.
    m_horizontal =
        new ZTFloatArrayInput({.maximum = model ? model->pageWidth().value() : 0,
                               .values = model ? model->horizontalLines() : QList<double>{},
                               .onChanged = lines(Key::horizontal_lines)});
    // Like the horizontal input, this reads the constructor's model, which may be null: the
    // maximum is then 0 and the list starts empty.
    m_vertical = new ZTFloatArrayInput({.maximum = model ? model->pageHeight().value() : 0,
                                        .values = model ? model->verticalLines() : QList<double>{},
                                        .onChanged = lines(Key::vertical_lines)});
    m_sluglines = new ZTCheckBox({.onChanged = [this](bool on) {
        if (m_model)
            m_model->setSluglinesAdd(on);
    }});
    // The press changes the model and leaves the button as it is; refresh() puts the new value on
    // it.
    m_location = new ZTImpositionValueButton([this] {
        if (m_model)
            Rules::clickNext(*m_model, Key::sluglines_location);
    });

    addRow(&WidgetsText::impositionCropmarksLabel, m_cropmarks, L::topOnly);
    // This row and the other ones kept in members are those that refresh() hides or gives other
    // divider lines.
    m_lengthRow =
        addRow(&WidgetsText::impositionLengthLabel, m_length, L::topOnly, {.dependent = true});
    m_weightRow =
        addRow(&WidgetsText::impositionWeightLabel, m_weight, L::topOnly, {.dependent = true});
    addRow(&WidgetsText::impositionHorizontalLabel, m_horizontal, L::topOnly);
    addRow(&WidgetsText::impositionVerticalLabel, m_vertical, L::topOnly);
    m_sluglinesRow = addRow(&WidgetsText::impositionSluglinesLabel, m_sluglines, L::topOnly);
    // As the last row it draws both lines, the lower one closing the form.
    m_locationRow =
        addRow(&WidgetsText::impositionLocationLabel, m_location, L::both, {.dependent = true});
    follow();
}

void ZTImpositionMarksForm::refresh()
{
    const ZTImpositionParametersModel &model = *m_model;
    const bool cropmarks = model.cropmarksAdd();
    // Must be read before the rows are shown below, as it compares the new state with the old one.
    // With crop marks just switched on the row is still hidden, so appeared is true and the stored
    // texts replace whatever the inputs held, focused or not. On the next refresh it is false and
    // a focused input is left alone.
    const bool appeared = cropmarks && m_lengthRow->isRowHidden();
    m_cropmarks->setValue(cropmarks);
    m_lengthRow->setRowHidden(!cropmarks);
    m_weightRow->setRowHidden(!cropmarks);
    // A row shown again starts from the stored value.
    showTyped(m_length, model.cropmarksLength().text(), appeared);
    showTyped(m_weight, model.cropmarksWidth().text(), appeared);
    // Values are set only when they differ, so an input whose own edit caused this refresh is not
    // filled again.
    if (const QList<double> stored = model.horizontalLines(); stored != m_horizontal->values())
        m_horizontal->setValues(stored);
    if (const QList<double> stored = model.verticalLines(); stored != m_vertical->values())
        m_vertical->setValues(stored);
    const bool sluglines = model.sluglinesAdd();
    m_sluglines->setValue(sluglines);
    // With slug lines off, the location row and its lower line are gone, so the slug lines row has
    // to take over that line.
    m_locationRow->setRowHidden(!sluglines);
    // The last row present draws the divider below.
    m_sluglinesRow->setDividerLines(sluglines ? L::topOnly : L::both);
    // Updated while the row is hidden too, so that it is right as soon as the row appears.
    m_location->showValue(model.sluglinesLocationIcon(), model.sluglinesLocation());
}

ZTImpositionFlowForm::ZTImpositionFlowForm(ZTImpositionParametersModel *model, QWidget *parent)
    : ZTImpositionForm(model, parent)
{
    // Makes a press handler that moves the parameter under the given key on to its next value.
    const auto next = [this](Key key) {
        return [this, key] {
            if (m_model)
                Rules::clickNext(*m_model, key);
        };
    };
    m_start = new ZTImpositionValueButton(next(Key::flow_start));
    m_direction = new ZTImpositionValueButton(next(Key::flow_direction));
    addRow(&WidgetsText::impositionStartLabel, m_start, L::topOnly);
    addRow(&WidgetsText::impositionDirectionLabel, m_direction, L::both);
    follow();
}

// Runs at each model change, whichever parameter changed; showValue() returns early for a button
// whose icon and text are the same.
void ZTImpositionFlowForm::refresh()
{
    m_start->showValue(m_model->flowStartIcon(), m_model->flowStart());
    m_direction->showValue(m_model->flowDirectionIcon(), m_model->flowDirection());
}

} // namespace zt
