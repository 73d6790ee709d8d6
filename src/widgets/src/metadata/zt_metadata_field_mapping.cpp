/*
 * Shows and edits a field whose value is a JSON mapping, with the editor and the viewer each
 * working through a provider created with itself as owner. In the editor the provider holds the
 * mapping: the selector and the mapping builder share it through one board, their edits call
 * reportChange(), and getValue() reads the mapping back out of it. The viewer loads its text into
 * the provider while rendering, and its label asks the provider for status and counts. A list cell
 * creates no provider and counts straight from the text.
 */
#include "widgets/metadata/zt_metadata_field_mapping.h"

#include "core/composition/zt_component_context.h"
#include "core/imposition/zt_pdf_wendrik_form_parameters_provider.h"
#include "core/metadata/zt_metadata_editor_rules.h"
#include "core/models/zt_busy_model.h"
#include "pkg_server_utils/json_blob.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/wendrik/pdf_wendrik_controls.h"

#include <QVBoxLayout>

namespace zt {

namespace zt_metadata_field_mapping {

// The mapping a component starts from: the field's value, else "defaultValue", else "{}".
QString startText(const FieldValue &value)
{
    const QString text = ZTMetadataEditorRules::textOf(value);
    // Trimming decides only whether the text counts as empty. A value of two spaces becomes "{}",
    // while one with content is returned with its outer spaces intact.
    return text.trimmed().isEmpty() ? QStringLiteral("{}") : text;
}

// A missing record and one without an id both reach the provider's options as id 0.
PdfWendrikFormParametersProvider *providerFor(const ZTComponentContext &context,
                                              const IDatabaseObject *record, QObject *owner)
{
    return new PdfWendrikFormParametersProvider(
        PdfWendrikFormParametersProvider::optionsFor(context, record ? record->id.value_or(0) : 0),
        owner);
}

} // namespace zt_metadata_field_mapping

using namespace zt_metadata_field_mapping;

// ---- editor

ZTMetadataEditorPdflibBlocksFieldMapping::ZTMetadataEditorPdflibBlocksFieldMapping(
    QString key, MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::plain)
    , m_provider(providerFor(this->parameters().context(), entity().get(), this))
    , m_busy(new ZTBusyModel(this))
{
    // The mapping is loaded before the two widgets are built, so they start on a provider that
    // already holds it.
    m_provider->setValue(startText(storedValue()));
    // Both widgets get the same provider and busy model, and "edited" turns a change they announce
    // into a report to the form.
    const PdfWendrikBoard board{
        .provider = m_provider, .busy = m_busy, .edited = [this] { reportChange(); }};
    auto *column = new QWidget;
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    // Set on the column before its children are added: Qt hands a parent's font down to children
    // that set none of their own.
    QFont small = column->font();
    small.setPointSizeF(11);
    column->setFont(small);
    m_fields = new PdfWendrikSpreadsheetFieldsSelector(board);
    m_board = new PdfWendrikSpreadsheetMappingBuilder(board);
    stack->addWidget(m_fields);
    stack->addWidget(m_board);
    // The whole column is wrapped, so selector and builder are locked together. The state is
    // worked out here, once, at construction.
    m_disabled = new ZTDisabled(column, shouldRenderDisabled());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_disabled);
}

ZTMetadataEditorPdflibBlocksFieldMapping::~ZTMetadataEditorPdflibBlocksFieldMapping() = default;

FieldValue ZTMetadataEditorPdflibBlocksFieldMapping::getValue() const
{
    return JsonBlob(*m_provider->toJson());
}

// The base class also calls this when the session announces another value for the field.
void ZTMetadataEditorPdflibBlocksFieldMapping::setValue(const FieldValue &value)
{
    m_provider->setValue(ZTMetadataEditorRules::textOf(value));
}

// ---- viewer

ZTMetadataViewerPdflibBlocksFieldMapping::ZTMetadataViewerPdflibBlocksFieldMapping(
    QString key, MetadataViewerParameters parameters)
    : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))
    , m_provider(providerFor(this->parameters().context(), entity().get(), this))
{
    // The counts follow the blocks as they arrive and every load of the mapping.
    connect(m_provider, &ZTChangeNotifier::changed, this, [this] {
        // The content may be something other than a label, or not there yet; the cast then gives
        // null and nothing is refreshed.
        if (auto *label = dynamic_cast<ZTLabel *>(content()))
            label->refresh();
    });
    // Comes last because render() uses m_provider.
    rebuild();
}

ZTMetadataViewerPdflibBlocksFieldMapping::~ZTMetadataViewerPdflibBlocksFieldMapping() = default;

QString ZTMetadataViewerPdflibBlocksFieldMapping::valueText() const
{
    return startText(metadataFieldValue(parameters()));
}

QString ZTMetadataViewerPdflibBlocksFieldMapping::tooltipOf(int fields, int blocks)
{
    const WidgetsText &texts = WidgetsText::current();
    return texts.wendrikDataFieldCount(fields) + u'\n' + texts.wendrikPdfBlockCount(blocks);
}

// Loads the provider if the text has changed, then returns a label whose text and tooltip are
// asked of the provider at refresh, so counts that arrive later show without a new render.
QWidget *ZTMetadataViewerPdflibBlocksFieldMapping::render()
{
    const QString text = valueText();
    // The same text is not loaded twice, so a second render leaves the provider's state as it is.
    if (text != m_loaded) {
        m_loaded = text;
        m_provider->setValue(text);
    }
    // The label's callbacks hold a guarded pointer and not the viewer. Should the provider go
    // first, they give an empty text and zero counts.
    const QPointer<PdfWendrikFormParametersProvider> provider = m_provider;
    return new ZTLabel([provider] { return provider ? provider->getStatus() : QString(); },
                       ViewType::form,
                       {.tooltip =
                            [provider] {
                                const PdfWendrikMappingCounts counts =
                                    provider ? provider->counts() : PdfWendrikMappingCounts{};
                                return tooltipOf(counts.fields, counts.blocks);
                            },
                        .disabled = shownDisabled()});
}

// The list's form of the value, made from the parameters alone. With 3 fields and 5 blocks the
// text is "3 / 5", and the tooltip spells out the same two counts on two lines.
ZTMetadataCell
ZTMetadataViewerPdflibBlocksFieldMapping::cell(const MetadataViewerParameters &parameters,
                                               const ZTMetadataCellContext &)
{
    const PdfWendrikMappingCounts counts =
        PdfWendrikFormParametersProvider::countsOf(startText(metadataFieldValue(parameters)));
    ZTMetadataCell face;
    face.text =
        QString::number(counts.fields) + QStringLiteral(" / ") + QString::number(counts.blocks);
    face.tooltip = tooltipOf(counts.fields, counts.blocks);
    face.greyed = metadataShownDisabled(parameters);
    return face;
}

} // namespace zt
