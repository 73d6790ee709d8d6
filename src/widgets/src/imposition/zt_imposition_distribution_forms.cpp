/*
 * Builds the distribution and fitbox forms over an imposition parameters model. Input goes one way
 * and display the other: clicks and typed text are written to the model, and refresh() reads the
 * model back into the buttons and spins. The handlers never update a widget themselves. Both
 * constructors create the editors, then add the rows, and call follow() last.
 */
#include "widgets/imposition/zt_imposition_distribution_forms.h"

#include "core/imposition/zt_imposition_form_rules.h"
#include "widgets/inputs/zt_numeric_inputs.h"

namespace zt {

namespace {

using L = ZTFormFieldDividerLines;
using Key = imposition::ParameterKey;
namespace Rules = ZTImpositionFormRules;

} // namespace

ZTImpositionDistributionForm::ZTImpositionDistributionForm(ZTImpositionParametersModel *model,
                                                           QWidget *parent)
    : ZTImpositionForm(model, parent)
{
    // Makes a click handler for one key. The inner lambda copies the key and this, because the
    // outer one is a local that is gone by the time of a click.
    const auto next = [this](Key key) {
        return [this, key] {
            // A click does nothing once the model is gone.
            if (m_model)
                Rules::clickNext(*m_model, key);
        };
    };
    // The same pattern for spins: the typed text goes to the rule unconverted, together with its
    // key.
    const auto number = [this](Key key) {
        return [this, key](const QString &text) { Rules::storeTypedNumber(*m_model, key, text); };
    };
    m_type = new ZTImpositionValueButton(next(Key::imposition_type));
    // The horizontal anchor comes from the template; this form does not change it.
    m_horizontalAnchor = new ZTImpositionValueButton({}, /*disabled=*/true);
    m_verticalAnchor = new ZTImpositionValueButton(next(Key::vertical_anchor));
    // Columns and rows start at 1, while bleed and gutters may be 0.
    m_gridX = addSpin(QStringLiteral("gridx"), 1, 255, number(Key::columns));
    m_gridY = addSpin(QStringLiteral("gridy"), 1, 255, number(Key::rows));
    m_bleed = addSpin(QStringLiteral("bleed"), 0, 255, number(Key::bleed));
    // The gutters are texts: the spin's text is stored as it is.
    m_gutterX = addSpin(QStringLiteral("gutterx"), 0, 255,
                        [this](const QString &text) { m_model->setHorizontalInterspace(text); });
    m_gutterY = addSpin(QStringLiteral("guttery"), 0, 255,
                        [this](const QString &text) { m_model->setVerticalInterspace(text); });
    // Each row brings its own top line, and the last one also closes the bottom: eight rows give
    // nine lines. A row added at the end has to take over L::both.
    addRow(&WidgetsText::impositionTypeLabel, m_type, L::topOnly);
    addRow(&WidgetsText::impositionAnchorHLabel, m_horizontalAnchor, L::topOnly);
    addRow(&WidgetsText::impositionAnchorVLabel, m_verticalAnchor, L::topOnly);
    addRow(&WidgetsText::impositionGridXLabel, m_gridX, L::topOnly);
    addRow(&WidgetsText::impositionGridYLabel, m_gridY, L::topOnly);
    addRow(&WidgetsText::impositionBleedLabel, m_bleed, L::topOnly);
    addRow(&WidgetsText::impositionGuttersHLabel, m_gutterX, L::topOnly);
    addRow(&WidgetsText::impositionGuttersVLabel, m_gutterY, L::both);
    // Comes last, when the editors that refresh() uses exist.
    follow();
}

void ZTImpositionDistributionForm::refresh()
{
    // Needs a live model, as the pointer is dereferenced without a check.
    const ZTImpositionParametersModel &model = *m_model;
    m_type->showValue(model.impositionTypeIcon(), model.impositionType());
    m_horizontalAnchor->showValue(model.horizontalAnchorIcon(), model.horizontalAnchor());
    m_verticalAnchor->showValue(model.verticalAnchorIcon(), model.verticalAnchor());
    showSpin(m_gridX, Rules::spinText(model.columns()));
    showSpin(m_gridY, Rules::spinText(model.rows()));
    showSpin(m_bleed, Rules::spinText(model.bleed()));
    // The gutters are held as text, yet pass through spinText like the numbers above.
    showSpin(m_gutterX, Rules::spinText(model.horizontalInterspace()));
    showSpin(m_gutterY, Rules::spinText(model.verticalInterspace()));
}

ZTImpositionFitboxForm::ZTImpositionFitboxForm(ZTImpositionParametersModel *model, QWidget *parent)
    : ZTImpositionForm(model, parent)
{
    // Works like the click handlers of the distribution form, including the check for a model that
    // is gone.
    const auto next = [this](Key key) {
        return [this, key] {
            if (m_model)
                Rules::clickNext(*m_model, key);
        };
    };
    // Facing and orientation both get a click handler; the read-only flag is set on the rotation
    // alone.
    m_facing = new ZTImpositionValueButton(next(Key::fitbox_facing));
    m_orientation = new ZTImpositionValueButton(next(Key::fitbox_orientation));
    // Shown, not edited: both buttons stay disabled.
    m_rotation = addSpin(
        QStringLiteral("rotation"), 0, 255,
        [this](const QString &text) {
            // The handler stays connected although the spin is read-only.
            Rules::storeTypedNumber(*m_model, Key::fitbox_rotation, text);
        },
        /*readOnly=*/true);
    addRow(&WidgetsText::impositionFacingLabel, m_facing, L::topOnly);
    addRow(&WidgetsText::impositionOrientationLabel, m_orientation, L::topOnly);
    // As the last row it draws both lines, so three rows show four.
    addRow(&WidgetsText::impositionRotationLabel, m_rotation, L::both);
    follow();
}

void ZTImpositionFitboxForm::refresh()
{
    const ZTImpositionParametersModel &model = *m_model;
    m_facing->showValue(model.fitboxFacingIcon(), model.fitboxFacing());
    m_orientation->showValue(model.fitboxOrientationIcon(), model.fitboxOrientation());
    // The user cannot type a rotation here, but a change in the model still has to reach the spin.
    showSpin(m_rotation, Rules::spinText(model.fitboxRotation()));
}

} // namespace zt
