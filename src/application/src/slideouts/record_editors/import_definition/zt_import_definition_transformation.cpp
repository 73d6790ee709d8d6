/*
 * Shows one transformation of an import field as a card and, in edit mode, lets the user change
 * it. build() draws the content from m_params.transformation, choosing a body by the entry's
 * function and laying the buttons over its top right corner. Typing writes straight into the entry
 * and leaves the widgets alone, while adding or removing a replace pair changes the entry and then
 * calls build() again. The card has a form field model of its own, whose widths are derived from
 * the model above it once the widget is placed.
 */
#include "application/slideouts/record_editors/import_definition/zt_import_definition_transformation.h"

#include "application/l10n/application_text.h"
#include "application/slideouts/record_editors/zt_record_editor_rows.h"
#include "core/editors/zt_import_field_list.h"
#include "core/editors/zt_transformation.h"
#include "core/metadata/zt_metadata_value_rules.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt {

using namespace Qt::StringLiterals;

namespace zt_import_definition_transformation {

constexpr int kPadding = 10;
// Room above the card in edit mode, which the button row overlaps.
constexpr int kEditTop = 20;
constexpr int kMediumWeight = 500;

// A card as wide as the row, its content padded 10 on all sides.
QWidget *paddedCard(QWidget *content)
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(0);
    column->addWidget(content);
    return new ZTCard({.child = inner});
}

// Returns a pointer to the text's member function, not the text, so the language is settled when
// the caller fetches it.
ApplicationText::Member textOfFunction(ZTTransformFunction function)
{
    switch (function) {
    case ZTTransformFunction::uppercase:
        return &ApplicationText::importTransformUppercase;
    case ZTTransformFunction::lowercase:
        return &ApplicationText::importTransformLowercase;
    case ZTTransformFunction::isEmpty:
        return &ApplicationText::importTransformIsEmpty;
    case ZTTransformFunction::isNotEmpty:
        return &ApplicationText::importTransformIsNotEmpty;
    case ZTTransformFunction::padding:
        return &ApplicationText::importTransformPadding;
    case ZTTransformFunction::prefix:
        return &ApplicationText::importTransformPrefix;
    case ZTTransformFunction::suffix:
        return &ApplicationText::importTransformSuffix;
    // Leaves the switch for the return below it, which also gives a value outside the enumeration
    // a text. There is no default label, so a compiler can warn about an enumerator that is not
    // handled.
    case ZTTransformFunction::replace:
        break;
    }
    return &ApplicationText::importTransformReplace;
}

QString textOf(const FieldValue &value)
{
    return ZTMetadataValueRules::rawText(value, QString());
}

} // namespace zt_import_definition_transformation

namespace transformation_row = zt_import_definition_transformation;

ZTImportDefinitionServices ZTImportDefinitionServices::of(const ZTComponentContext &context)
{
    ZTImportDefinitionServices services;
    services.uuids = context.uuids;
    services.definitions = context.stores.definitions;
    // Without user info the customer id keeps its initial value.
    if (const ZTUserInfoModel *user = context.userInfo)
        services.customerId = user->customerId();
    // The whole context is kept as well, because textParameterBody passes it on to the container
    // it creates.
    services.context = context;
    return services;
}

IUuidFactory &ZTImportDefinitionServices::uuidFactory() const
{
    return uuids ? *uuids : ZTUuidFactory::instance();
}

ZTImportDefinitionTransformation::ZTImportDefinitionTransformation(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_scope(new ZTProvider(this))
{
    // Stored entries get what they lack; an entry made here has it already.
    ZTTransformation::addMissingParamIdentity(
        m_params.transformation, m_params.services.uuidFactory(), m_params.services.customerId);
    // This model belongs to the card's own scope, so narrowing it leaves the widths of the
    // surrounding form as they are.
    m_formModel = m_scope->provide<ZTFormFieldModel>(
        [](const ZTProvider &) { return std::make_shared<ZTFormFieldModel>(); });
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    build();
    // The model above is found through the parent widgets, and a card made without a parent has
    // none yet. The widths are therefore taken over when the card is placed, not here.
    whenPlaced(this, [this] { narrowFormModel(); });
}

ZTImportDefinitionTransformation::~ZTImportDefinitionTransformation() = default;

// Keeps the host's own model in step with the model above it. The caller says through narrow how
// the widths differ, and followed remembers which model is already being watched.
void followNarrowedFormModel(
    QWidget *host, ZTFormFieldModel *own, QPointer<QObject> &followed,
    const std::function<void(ZTFormFieldValues &values, const ZTFormFieldValues &outer)> &narrow)
{
    // The model above the host's own scope.
    ZTFormFieldModel *outer =
        host->parentWidget() ? ZTFormFieldModel::above(host->parentWidget()) : nullptr;
    // Being placed again under the same model must not connect a second time. Without a model
    // above, the own values stay as they are.
    if (!outer || outer == followed.data())
        return;
    followed = outer;
    const auto follow = [own, outer, narrow] {
        // Starts from the model's present values, so whatever narrow does not set is kept.
        ZTFormFieldValues values = own->values();
        narrow(values, outer->values());
        own->setValues(values);
    };
    // The signal reports later changes only, so the present widths are taken over by a direct
    // call.
    follow();
    // With own as context object the connection ends when either model is destroyed, so the raw
    // pointers in follow are not used after that.
    QObject::connect(outer, &ZTChangeNotifier::changed, own, follow);
}

void ZTImportDefinitionTransformation::narrowFormModel()
{
    // The card's rows are narrower by the label's indent and the card's padding.
    followNarrowedFormModel(this, m_formModel, m_outerModel,
                            [](ZTFormFieldValues &values, const ZTFormFieldValues &outer) {
                                values.labelWidth = outer.labelWidth - 20;
                                // With an outer label width of 200 and data width of 600, the
                                // card's rows get a label of 180 and data of 600 - 200 - 20 = 380.
                                values.dataWidth = outer.dataWidth - outer.labelWidth - 20;
                            });
}

// Replaces the whole content, at the start and after a pair was added or removed. It can be called
// again at any time, since it reads everything from the entry.
void ZTImportDefinitionTransformation::build()
{
    // The click that leads here may come from a button inside the old content, so that content is
    // not deleted until control is back in the event loop. It is hidden right away because old and
    // new share the same grid cell.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    // These point into the old content and must not be used any longer. Those the new body does
    // not need, such as m_add in view mode, stay null.
    m_form = nullptr;
    m_pairInputs.clear();
    m_pairRemoves.clear();
    m_add = nullptr;
    m_remove = nullptr;
    m_shownText.clear();

    m_content = new QWidget(this);
    // The body and the buttons go into the same cell of this grid, so the buttons float above the
    // card and take no row of their own.
    auto *stack = new QGridLayout(m_content);
    stack->setContentsMargins(0, 0, 0, 0);
    auto *bodyBox = new QVBoxLayout;
    const bool edit = m_params.mode == ZTMetadataContainerMode::edit;
    bodyBox->setContentsMargins(0, edit ? transformation_row::kEditTop : 0, 0,
                                transformation_row::kPadding);
    QWidget *body = nullptr;
    // Reading a malformed entry can throw. The entry is then shown as text with the error as the
    // reason, and can still be removed in edit mode.
    try {
        body = buildBody();
    } catch (const std::exception &error) {
        body = placeholderBody(QString::fromUtf8(error.what()));
    }
    bodyBox->addWidget(body);
    stack->addLayout(bodyBox, 0, 0);
    // Must come after buildBody, because buttonRow reads the m_body set there. Being added later
    // also puts the buttons on top of the card.
    if (edit && !m_params.disabled)
        stack->addWidget(buttonRow(), 0, 0, Qt::AlignTop | Qt::AlignRight);
    m_grid->addWidget(m_content, 0, 0);
}

QWidget *ZTImportDefinitionTransformation::buildBody()
{
    const JsonObjectV2 &entry = m_params.transformation;
    const std::optional<ZTTransformFunction> function = ZTTransformation::functionOf(entry);
    // The function is settled first, as every later choice depends on it.
    if (!function)
        return placeholderBody(u"unknown function"_s);
    // Tested before the bodies below read any parameter; an entry that fails here is shown as its
    // text.
    if (!ZTTransformation::paramsReadable(entry))
        return placeholderBody(u"parameters that are no objects"_s);
    if (ZTTransformation::textParamKey(*function))
        return textParameterBody(*function);
    if (*function == ZTTransformFunction::replace)
        return replaceBody(m_params.mode == ZTMetadataContainerMode::edit);
    // The functions that get this far have no text parameter and no pairs, so there is nothing to
    // edit and a description is enough.
    const ApplicationText::Member description = transformation_row::textOfFunction(*function);
    return descriptionBody((ApplicationText::current().*description)());
}

QWidget *ZTImportDefinitionTransformation::descriptionBody(const QString &text)
{
    m_body = Body::description;
    m_shownText = text;
    return transformation_row::paddedCard(
        new ZTText(text, {.style = ZTTextStyle{.color = std::nullopt,
                                               .fontSize = std::nullopt,
                                               .fontWeight = transformation_row::kMediumWeight},
                          .disabled = m_params.disabled,
                          .softWrap = true}));
}

QWidget *ZTImportDefinitionTransformation::placeholderBody(const QString &why)
{
    m_body = Body::placeholder;
    // Turning the entry into text may fail for the same reason that led here, so the raw data's
    // display form stands in for it.
    try {
        m_shownText = m_params.transformation.toString();
    } catch (const std::exception &) {
        m_shownText = m_params.transformation.data().toDisplayString();
    }
    // build() can run many times for one entry; the flag keeps the log to one warning per widget.
    if (!m_placeholderLogged) {
        m_placeholderLogged = true;
        logger().log(Level::WARNING, u"shown as its text (%1): %2"_s.arg(why, m_shownText));
    }
    return transformation_row::paddedCard(
        new ZTText(m_shownText, {.disabled = m_params.disabled, .softWrap = true}));
}

QWidget *ZTImportDefinitionTransformation::textParameterBody(ZTTransformFunction function)
{
    m_body = Body::textParameter;
    const QString name = function == ZTTransformFunction::padding ? u"padding"_s : u"text"_s;
    const CorvaneMetadataDefinition definition = record_editor_rows::ownDefinition(
        name, transformation_row::textOfFunction(function), u"TextInput"_s);

    // A stand-in record that holds the parameter, so that the editor starts from it.
    std::shared_ptr<IDatabaseObject> record(
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord));
    record->active = true;
    record->setField(name, ZTTransformation::textParam(m_params.transformation));

    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = m_params.mode;
    settings->disabled = m_params.disabled;
    settings->viewType = ViewType::form;
    settings->metadataDefinitionsStore = m_params.services.definitions;
    // The parameter's definition is made here and handed over directly, next to the store's.
    settings->extraDefinitions = {definition};
    settings->showFileType = false;
    settings->withDividers = false;
    settings->withTopBorder = false;
    // View mode passes the record as const, which selects the other setEntity overload.
    if (m_params.mode == ZTMetadataContainerMode::edit)
        settings->setEntity(record);
    else
        settings->setEntity(std::shared_ptr<const IDatabaseObject>(record));
    // Only the parameter's own key changes; the row keeps its editor, so no rebuild.
    settings->valueChangedCallback = [self = QPointer(this)](IMetadataEditorComponent &,
                                                             IMetadataEditorState &state) {
        if (self)
            ZTTransformation::setTextParam(self->m_params.transformation,
                                           transformation_row::textOf(state.getValue()));
    };
    m_form = new ZTMetadataContainer(m_params.services.context, settings);
    return transformation_row::paddedCard(m_form);
}

// Draws a block for each pair, with the search text above its replacement. The callbacks refer to
// a pair by its index, which holds just until a pair is added or removed; addPair and removePair
// therefore build everything again.
QWidget *ZTImportDefinitionTransformation::replaceBody(bool edit)
{
    m_body = edit ? Body::replaceEdit : Body::replaceView;
    auto *blocks = new QWidget;
    auto *column = tightColumn(blocks);
    const QList<JsonObjectV2> pairs = ZTTransformation::replacePairs(m_params.transformation);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const bool first = i == 0;
        const bool last = i == pairs.size() - 1;
        // The row captures by reference, which works because it is called within the same pass of
        // the loop. The callbacks inside it run later and so copy the index and the search flag.
        const auto row = [&](bool search, ZTFormFieldDividerLines lines) -> ZTCorvaneFormField * {
            const QString text =
                ZTImportFieldList::textOf(pairs[i], search ? u"search" : u"replace");
            QWidget *value = nullptr;
            if (edit) {
                auto *input = new ZTTextInput(
                    {.text = text,
                     .onChanged = [self = QPointer(this), i, search](const QString &changed) {
                         if (self)
                             ZTTransformation::setReplaceText(self->m_params.transformation, i,
                                                              search, changed);
                     }});
                input->setObjectName(search ? u"search_%1"_s.arg(i) : u"replace_%1"_s.arg(i));
                // The search input opens the pair in m_pairInputs and the replace input completes
                // it, so the search row has to be made first.
                if (search)
                    m_pairInputs.append({input, nullptr});
                else
                    m_pairInputs.last().second = input;
                value = input;
            } else {
                value = new ZTText(text, {.softWrap = true});
            }
            return new ZTCorvaneFormField(
                {.label = currentText(search ? &ApplicationText::importTransformSearch
                                             : &ApplicationText::importTransformReplace),
                 .child = value,
                 .dividerLines = lines});
        };
        auto *block = new QWidget;
        auto *line = new QHBoxLayout(block);
        line->setContentsMargins(0, 0, 0, 0);
        auto *rows = new QVBoxLayout;
        rows->setSpacing(0);
        // Lines are drawn towards neighbouring pairs only. Of three pairs, the first has a line at
        // the bottom, the second at top and bottom, the third at the top; a single pair has none.
        rows->addWidget(
            row(true, first ? ZTFormFieldDividerLines::none : ZTFormFieldDividerLines::topOnly));
        rows->addWidget(
            row(false, last ? ZTFormFieldDividerLines::none : ZTFormFieldDividerLines::bottomOnly));
        line->addLayout(rows, 1);
        if (edit) {
            auto *remove = new ZTCircularRemoveButton(
                [self = QPointer(this), i] {
                    if (self)
                        self->removePair(i);
                },
                currentText(&SharedText::remove));
            // Appended in the order of the pairs, so an index means the same pair here and in
            // m_pairInputs.
            m_pairRemoves.append(remove);
            line->addWidget(remove, 0, Qt::AlignVCenter);
        }
        column->addWidget(block);
    }
    return transformation_row::paddedCard(blocks);
}

QWidget *ZTImportDefinitionTransformation::buttonRow()
{
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, transformation_row::kPadding, 0);
    row->setSpacing(0);
    // Both tests count: a replace entry with unreadable parameters still has its function but is
    // shown as a placeholder, and there the add button is left out.
    if (ZTTransformation::functionOf(m_params.transformation) == ZTTransformFunction::replace &&
        m_body == Body::replaceEdit) {
        m_add = new ZTCircularAddButton(
            [self = QPointer(this)] {
                if (self)
                    self->addPair();
            },
            currentText(&SharedText::add));
        row->addWidget(m_add);
    }
    m_remove = new ZTCircularRemoveButton(
        [self = QPointer(this)] {
            // The card does not remove itself; whoever owns the entry does that through onRemove,
            // which may be empty.
            if (self && self->m_params.onRemove)
                self->m_params.onRemove();
        },
        currentText(&SharedText::remove));
    row->addWidget(m_remove);
    return buttons;
}

void ZTImportDefinitionTransformation::addPair()
{
    // The entry is changed first, because build() reads the pairs from it.
    ZTTransformation::addReplacePair(m_params.transformation, m_params.services.uuidFactory());
    build();
}

void ZTImportDefinitionTransformation::removePair(qsizetype index)
{
    ZTTransformation::removeReplacePair(m_params.transformation, index,
                                        m_params.services.uuidFactory());
    // Gives the remaining pairs new indexes: after pair 1 of 0, 1 and 2 is removed, the old pair 2
    // is pair 1, and its new callbacks carry that number.
    build();
}

} // namespace zt
