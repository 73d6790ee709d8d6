/*
 * Lays out the labelled rows of an imposition form and keeps its inputs in step with the
 * parameters model. A derived form creates its inputs, hands them to addRow() and calls follow()
 * last, which subscribes to the model and runs the first refresh. While refresh() runs,
 * m_refreshing is set, so the spins made by addSpin() do not store back what the form itself
 * writes into them. The value button is separate from this: it shows the icon and text it is given
 * and reports a press.
 */
#include "widgets/imposition/zt_imposition_form.h"

#include "core/imposition/zt_imposition_form_rules.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/inputs/zt_numeric_inputs.h"

#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/input/zt_text_input.h"

#include <QLineEdit>

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt {

ZTImpositionValueButton::ZTImpositionValueButton(std::function<void()> onPressed, bool disabled,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_onPressed(std::move(onPressed))
    , m_disabled(disabled)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
}

// Replaces the button instead of changing it, and does so only when the icon or text differs. A
// missing icon counts as the neutral one, so going from no icon to the neutral icon with the same
// text rebuilds nothing.
void ZTImpositionValueButton::showValue(const std::optional<ZTIcons> &icon, const QString &text)
{
    const ZTIcons shown = icon.value_or(ZTImpositionFormRules::neutralIcon());
    if (m_button && shown == m_icon && text == m_text)
        return;
    m_icon = shown;
    m_text = text;
    if (m_button) {
        // The old button may be inside its own press.
        m_button->hide();
        // Deletion waits for the event loop; until then the hidden button takes no room in the
        // layout beside its replacement.
        m_button->deleteLater();
    }
    // The stored text as it is: a wire text, or what a template holds ("<b>" stays text).
    m_button = new ZTIconButton({.onPressed = m_onPressed,
                                 .icon = shown,
                                 .label = fixedText(text),
                                 .disabled = m_disabled,
                                 .toUpperCase = false});
    layout()->addWidget(m_button);
}

ZTImpositionForm::ZTImpositionForm(ZTImpositionParametersModel *model, QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
    , m_model(model)
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

ZTCorvaneFormField *ZTImpositionForm::addRow(WidgetsText::Member label, QWidget *child,
                                             ZTFormFieldDividerLines lines, RowOptions options)
{
    ZTTextProvider text = currentText(label);
    // The lambda holds its own copy of the plain provider, so assigning the result back to text
    // does not make it call itself. The label is looked up again at each reading.
    if (options.dependent)
        text = [text] { return ZTImpositionFormRules::dependentLabel(text()); };
    std::optional<CorvaneMetadataDefinition> definition;
    // A row without a name gets no definition at all, rather than an empty one.
    if (options.definitionName) {
        definition = CorvaneMetadataDefinition::empty();
        definition->name = *options.definitionName;
    }
    auto *row = new ZTCorvaneFormField({.definition = std::move(definition),
                                        .validationErrors = QList<CorvaneValidationError>{},
                                        .label = std::move(text),
                                        .child = child,
                                        .dividerLines = lines},
                                       this);
    m_column->addWidget(row);
    return row;
}

ZTIntegerInput *ZTImpositionForm::addSpin(const QString &name, double minimum, double maximum,
                                          std::function<void(const QString &)> onChanged,
                                          bool readOnly)
{
    auto *spin =
        new ZTIntegerInput({.onChanged =
                                [this, onChanged = std::move(onChanged)](const QString &text) {
                                    if (!m_refreshing && m_model)
                                        onChanged(text);
                                },
                            .withSteppers = true,
                            .disabled = readOnly,
                            .minimum = minimum,
                            .maximum = maximum});
    spin->setObjectName(name);
    return spin;
}

// Writes through the options, under the same guard as runRefresh(). The earlier flag is put back
// instead of false: called from within a refresh it was true, and must stay true for the inputs
// that are written next.
void ZTImpositionForm::showSpin(ZTIntegerInput *spin, const QString &text)
{
    if (spin->text() == text)
        return;
    ZTTypedNumberOptions options = spin->options();
    options.text = text;
    const bool was = std::exchange(m_refreshing, true);
    spin->setOptions(std::move(options));
    m_refreshing = was;
}

// Leaves a focused input alone unless always is set, so a model change does not overwrite a number
// the user is halfway through typing.
void ZTImpositionForm::showTyped(ZTTypedNumberInput *input, const QString &text, bool always)
{
    if (input->text() == text)
        return;
    const bool typing = input->input() && input->input()->lineEdit()->hasFocus();
    if (always || !typing)
        input->setText(text);
}

// To be called at the end of the derived constructor: refresh() is reached through the virtual
// call and uses the inputs and rows, which must exist by then.
void ZTImpositionForm::follow()
{
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this, [this] { runRefresh(); });
    runRefresh();
}

// Checks the model once, which is why the refresh() overrides dereference m_model without a check
// of their own.
void ZTImpositionForm::runRefresh()
{
    if (!m_model)
        return;
    const bool was = std::exchange(m_refreshing, true);
    refresh();
    m_refreshing = was;
}

ZTTextLanguage ZTImpositionForm::language()
{
    return WidgetsText::current().language();
}

} // namespace zt
