/*
 * Holds the settings models behind a metadata test page and reports which of its rows need
 * refreshing. The constructor puts the form's model at index 0 of m_models and the variants after
 * it, and a row finds its model through the index in its spec. A form change flows from the form
 * into the listed variants, while an editor's report goes back into the one model of its row. Both
 * paths finish by emitting rowsChanged, after the models hold their new state.
 */
#include "core/test_workbench/zt_test_metadata_page_state.h"

#include "core/test_workbench/zt_test_settings_model.h"
#include "pkg_core/logging.h"

namespace zt {

// Only the address of spec is kept, so the spec must outlive this object.
ZTTestMetadataPageState::ZTTestMetadataPageState(const ZTTestMetadataPageSpec &spec,
                                                 const ZTTestPageInputs &inputs, QObject *parent)
    : QObject(parent)
    , m_spec(&spec)
{
    // Settings go in before the value because initialValue reads them back from the form.
    auto *form = new ZTTestSettingsModel(this);
    form->setSettings(spec.initialSettings(inputs));
    form->setValue(spec.initialValue(form->settings(), inputs));
    m_models.append(form);
    // The text page's variants start from the form's settings with values of their own.
    static const QList<FieldValue> variantValues = {
        QStringLiteral("Text"), QStringLiteral("Typeahead"), QStringLiteral("Password"),
        QStringLiteral("660e6f30-991f-11eb-8f0a-dbf23a9bd28c")};
    // Each variant gets its own clone of the settings. With five variants, models 1 to 4 take the
    // listed texts and model 5 an empty FieldValue.
    for (int i = 0; i < spec.variants; ++i) {
        auto *variant = new ZTTestSettingsModel(this);
        variant->setSettings(form->settings().clone());
        variant->setValue(i < variantValues.size() ? variantValues.at(i) : FieldValue());
        m_models.append(variant);
    }
}

ZTTestMetadataPageState::~ZTTestMetadataPageState()
{
    // The models are children of this object, so they still exist here; QObject deletes them after
    // this body has run.
    for (ZTTestSettingsModel *model : std::as_const(m_models))
        model->dispose();
}

// The row must be a valid index into the spec's rows; nothing is checked here.
ZTTestSettingsModel *ZTTestMetadataPageState::modelOfRow(int row) const
{
    return m_models.at(m_spec->rows.at(row).model);
}

void ZTTestMetadataPageState::formChanged(const JsonObjectV2 &settings)
{
    ZTTestSettingsModel *form = m_models.first();
    // Copied before the settings change, so formValue can derive the new value from the one held
    // until now.
    const FieldValue held = form->value();
    form->setSettings(settings);
    if (m_spec->formValue)
        form->setValue(m_spec->formValue(form->settings(), held));
    // Variants are updated in the spec's order, and those it leaves out keep what they had. Index
    // 0 is the form itself and is skipped, as is an index without a model.
    for (const int index : m_spec->variantOrder) {
        if (index <= 0 || index >= m_models.size())
            continue;
        m_models.at(index)->setSettings(settings.clone());
        m_models.at(index)->setValue(form->value());
    }
    Logger &logger = Logger::get(m_spec->logger);
    if (logger.isLoggable(Level::INFO)) {
        QString text;
        // A failure to render the settings is logged as its error text, so rowsChanged below is
        // still emitted.
        try {
            text = settings.toString(2);
        } catch (const std::exception &error) {
            text = QString::fromUtf8(error.what());
        }
        logger.log(Level::INFO, QStringLiteral("formChanged(%1)").arg(text));
    }
    ZTTestRowChange change;
    for (int row = 0; row < m_spec->rows.size(); ++row) {
        if (m_spec->rows.at(row).kind != ZTTestRowKind::text)
            change.remade.append(row);
    }
    Q_EMIT rowsChanged(change);
}

void ZTTestMetadataPageState::editorChanged(int row, const FieldValue &reported)
{
    // Reports from a row out of range, or from one whose spec does not report, are dropped.
    if (row < 0 || row >= m_spec->rows.size() || !m_spec->rows.at(row).reports)
        return;
    const int modelIndex = m_spec->rows.at(row).model;
    m_models.at(modelIndex)
        ->setValue(m_spec->editorValue ? m_spec->editorValue(reported) : reported);
    ZTTestRowChange change;
    for (int other = 0; other < m_spec->rows.size(); ++other) {
        const ZTTestRowSpec &spec = m_spec->rows.at(other);
        if (spec.model != modelIndex || spec.kind == ZTTestRowKind::text)
            continue;
        // Viewers and rows that do not keep their control are remade, even the reporting row
        // itself. Other editors on the same model are handed the value; a kept reporter is left
        // out, as the report came from it.
        if (spec.kind == ZTTestRowKind::viewer || spec.recreate != ZTTestRecreate::keep)
            change.remade.append(other);
        else if (other != row)
            change.handed.append(other);
    }
    Q_EMIT rowsChanged(change);
}

} // namespace zt
