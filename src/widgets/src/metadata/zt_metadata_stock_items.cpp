/*
 * Shows and edits stock data within metadata forms and lists. The figure viewer draws "--" first,
 * asks the figure service once it is placed, and redraws itself when the answer arrives. Lists
 * take another path: a static cell() hands out a key, and the figure comes from the states in the
 * cell context. The editor nests a whole metadata container over a record made from the held
 * value, gives it a form model of its own, and turns the edited record back into a field value.
 * The stock item viewer hides itself, and the editor of the figure field is a fixed "--" label.
 */
#include "widgets/metadata/zt_metadata_stock_items.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "core/metadata/zt_stock_item_rules.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/stock_figure_service.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "zt_metadata_editor_parts.h"

#include <QLocale>
#include <QVBoxLayout>

namespace zt {

using namespace Qt::StringLiterals;
namespace Stock = ZTStockItemRules;

// ---- the stock figure viewer

ZTMetadataViewerStockItemViewer::ZTMetadataViewerStockItemViewer(
    QString key, MetadataViewerParameters parameters)
    : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))
{
    // Called from this constructor because a call made in the base constructor could not yet reach
    // this class's render(). m_answer is still empty here, so the first face is "--".
    rebuild();
    askWhenPlaced();
}

QString ZTMetadataViewerStockItemViewer::figureText() const
{
    if (!m_answer)
        return u"--"_s;
    const QString text = QString::number(m_answer->value);
    return text.isEmpty() ? u"--"_s : text;
}

QString ZTMetadataViewerStockItemViewer::tooltipText() const
{
    // The label is a JSON string of translations; the default locale's name, such as "nl_NL",
    // picks the text.
    return m_answer ? translationFromJsonString(m_answer->label, QLocale().name()) : QString();
}

QWidget *ZTMetadataViewerStockItemViewer::render()
{
    // "hidden" is not read: the figure always shows.
    if (!m_answer)
        return new ZTLabel([] { return u"--"_s; }, ViewType::form, {.disabled = shownDisabled()});
    // Both texts are passed as functions that read m_answer through this, not as strings fixed at
    // build time.
    return new ZTLabel([this] { return figureText(); }, ViewType::form,
                       {.tooltip = [this] { return tooltipText(); }, .disabled = shownDisabled()});
}

void ZTMetadataViewerStockItemViewer::askWhenPlaced()
{
    // The question waits for placement, so a viewer that is built but never put in a window costs
    // no call to the service.
    whenPlaced(this, [this] {
        if (m_asked)
            return;
        // Without a service or a user m_asked stays false, so a later placement may still ask.
        IStockFigureService *service = parameters().context().services.stockFigures;
        const ZTUserInfoModel *user = parameters().context().userInfo;
        if (!service || !user)
            return;
        // Asked once, whatever the answer: a record without id or a user without customer
        // asks nothing and shows "--".
        m_asked = true;
        const std::optional<qint64> customerId = user->customerId();
        const std::optional<qint64> fileId = entity() ? entity()->id : std::nullopt;
        if (!customerId || !fileId)
            return;
        // The ids go along as plain values. The coroutine runs detached, so nobody waits for it
        // and it has to check by itself whether the viewer still exists.
        detach(DA_Find(service, *customerId, *fileId), "stock figure");
    });
}

QCoro::Task<> ZTMetadataViewerStockItemViewer::DA_Find(IStockFigureService *service,
                                                       qint64 customerId, qint64 fileId)
{
    ZTTracerMixin::trace(logger());
    // The viewer can be deleted while the call is under way. After the co_await, self must be
    // tested before any member is touched.
    const QPointer<ZTMetadataViewerStockItemViewer> self(this);
    // Read before the wait and kept in the coroutine's own frame, so the call does not lean on the
    // viewer's definition.
    const QString field = metadataDefinition().settings.getField(u"value").toString();
    const CallResult<CorvaneStockItemHistoryFetchResult> answer =
        co_await service->find(customerId, fileId, field);
    // The wrapper reported a failure; the viewer keeps "--". A viewer gone drops the answer.
    if (!self || !answer.isAnswered())
        co_return;
    m_answer = answer.value();
    // The answer must be stored first: render() chooses between the plain "--" label and the
    // figure with its tooltip by looking at m_answer.
    rebuild();
}

ZTMetadataCell ZTMetadataViewerStockItemViewer::cell(const MetadataViewerParameters &parameters,
                                                     const ZTMetadataCellContext &context)
{
    // "--" until the list's cell states found the figure, asked once the row shows.
    ZTMetadataCell face;
    face.text = u"--"_s;
    face.greyed = metadataShownDisabled(parameters);
    const std::shared_ptr<const IDatabaseObject> record = parameters.entity();
    // A missing id counts as 0, so a new record gets the plain "--" face without a key, and no
    // figure is looked up for it.
    if (!record || record->id.value_or(0) <= 0)
        return face;
    // Class name, record id and field name together make the key. Two columns on the same record
    // that differ in their "value" setting therefore keep separate figures.
    face.state = ZTCellKey{ZTCellKind::stockFigure, record->className(), *record->id,
                           parameters.metadataDefinition().settings.getField(u"value").toString()};
    return face.answered(context.states);
}

// ---- the stock item viewer

ZTMetadataViewerStockItem::ZTMetadataViewerStockItem(QString key,
                                                     MetadataViewerParameters parameters)
    : ZTMetadataViewerBase(std::move(key), std::move(parameters))
{
    // The field takes no room in a form, and its list cell is empty to match.
    hide();
}

ZTMetadataCell ZTMetadataViewerStockItem::cell(const MetadataViewerParameters &,
                                               const ZTMetadataCellContext &)
{
    return {};
}

// ---- the stock item editor

ZTMetadataEditorStockItem::ZTMetadataEditorStockItem(QString key,
                                                     MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::plain)
    , m_scope(new ZTProvider(this))
{
    logger().log(Level::INFO, u"stock item of %1"_s.arg(metadataDefinition().name));
    // Provided before the container below is built, so that the nested fields find this model and
    // not the one of the surrounding form.
    m_formModel = m_scope->provide<ZTFormFieldModel>(
        [](const ZTProvider &) { return std::make_shared<ZTFormFieldModel>(); });

    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->setEntity(Stock::formRecordOf(heldValue()));
    settings->extraDefinitions = Stock::pseudoDefinitions(metadataDefinition());
    settings->mode = ZTMetadataContainerMode::edit;
    settings->viewType = ViewType::form;
    settings->disabled = shouldRenderDisabled();
    settings->withTopBorder = false;
    settings->showFileType = false;
    // The callback holds a QPointer because the settings are shared and may outlive the editor.
    // m_edited is set before reportChange(), since a listener that calls getValue() at once must
    // already get the edited record.
    settings->showSystemFields = false;
    // Every edit in the nested form is an edit of this field.
    settings->valueChangedCallback = [self = QPointer<ZTMetadataEditorStockItem>(this)](
                                         IMetadataEditorComponent &, IMetadataEditorState &) {
        if (self) {
            self->m_edited = true;
            self->reportChange();
        }
    };
    auto *column = tightColumn(this);
    m_form = new ZTMetadataContainer(this->parameters().context(), settings, {}, this);
    column->addWidget(m_form);
    metadataEditorFillsWidth(this);
    // The surrounding model is found through the parent widget, which may not be final during
    // construction.
    whenPlaced(this, [this] { fit(); });
}

ZTMetadataEditorStockItem::~ZTMetadataEditorStockItem() = default;

void ZTMetadataEditorStockItem::fit()
{
    // The surrounding form's model, above this editor's own scope.
    ZTFormFieldModel *outer = parentWidget() ? ZTFormFieldModel::above(parentWidget()) : nullptr;
    // The same outer model again needs no second connection, so a repeated placement does nothing.
    if (!outer || outer == m_outerModel.data())
        return;
    m_outerModel = outer;
    const auto follow = [this, outer] {
        // Starts from the nested model's present values, so only the two widths change. With an
        // outer label width of 120 and data width of 400, the nested data width becomes 400 - 120
        // - 20 = 260.
        ZTFormFieldValues values = m_formModel->values();
        values.labelWidth = outer->values().labelWidth;
        values.dataWidth = outer->values().dataWidth - outer->values().labelWidth - 20;
        m_formModel->setValues(values);
    };
    // Run once by hand, because the connection below reacts only to later changes.
    follow();
    connect(outer, &ZTChangeNotifier::changed, this, follow);
}

FieldValue ZTMetadataEditorStockItem::getValue() const
{
    // Until the nested form is edited the stored value goes back as it is: a field without one
    // is not written a record of four nulls.
    if (!m_edited)
        return heldValue();
    if (m_form) {
        const ZTMetadataFetchResult data = m_form->fetchData();
        if (data.record)
            return Stock::valueOf(*data.record);
    }
    // Reached after an edit when the form yields no record; the stored value is then converted
    // instead.
    return Stock::valueOfStored(heldValue());
}

void ZTMetadataEditorStockItem::setValue(const FieldValue &value)
{
    // The nested form was filled in the constructor and takes no value from outside afterwards;
    // the call is only logged.
    logger().log(Level::INFO, u"stock item set value ignored: %1"_s.arg(fieldKindName(value)));
}

// ---- the stock figure field's editor

ZTMetadataEditorStockItemViewer::ZTMetadataEditorStockItemViewer(
    QString key, MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::plain)
{
    tightRow(this)->addWidget(
        metadataValueLabel([] { return u"--"_s; }, shouldRenderDisabled(), hidden()));
}

} // namespace zt
