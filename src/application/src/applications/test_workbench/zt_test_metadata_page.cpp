/*
 * Builds a test page from a spec: form rows with a text, an editor or a viewer on the left, a
 * framed metadata form and, where the spec asks for it, a brand list on the right. The values live
 * in m_state: editors and form report into it, and its rowsChanged signal comes back to
 * ON_RowsChanged(), which remakes rows, hands values to kept editors and remakes the brand list. A
 * component that cannot be made is logged and replaced by a placeholder, so the rest of the page
 * still appears. Much of the remaining code keeps layout passes few, by laying out from the
 * innermost widget outwards and once per change.
 */
#include "application/applications/test_workbench/zt_test_metadata_page.h"

#include "core/metadata/metadata_parameters.h"
#include "core/metadata/zt_metadata_forms.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/test_workbench/zt_test_metadata_page_specs.h"
#include "core/test_workbench/zt_test_metadata_page_state.h"
#include "core/test_workbench/zt_test_settings_model.h"
#include "core/test_workbench/zt_test_type_ahead.h"
#include "pkg_core/enum_names.h"
#include "pkg_core/zt_lorem_ipsum.h"
#include "pkg_server_utils/json_blob.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_shown_updates.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/generic/i_database_object.h"
#include "protocol/records/entity_records.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/metadata/metadata_type_registrations.h"
#include "widgets/metadata/zt_brand_list_cards.h"
#include "widgets/metadata/zt_metadata_frames.h"
#include "widgets/metadata/zt_metadata_text_fields.h"
#include "widgets/metadata_forms/zt_metadata_forms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace zt {

namespace {

// Gives null when no registration has the input type; makeComponent() then ends in a placeholder.
const ZTMetadataTypeRegistration *registrationOf(const QString &inputType)
{
    for (const ZTMetadataTypeRegistration &row : ZTMetadataTypeRegistrations::instance().rows()) {
        if (row.inputType == inputType)
            return &row;
    }
    return nullptr;
}

// The suggestions callback has to return a task, though the names are already at hand. They are
// taken by value, so the coroutine frame owns them.
QCoro::Task<QStringList> readySuggestions(QStringList names)
{
    co_return names;
}

std::optional<ZTMetadataInputtypesEditorsTextInputMode> textModeOf(const QString &name)
{
    using Mode = ZTMetadataInputtypesEditorsTextInputMode;
    for (const Mode mode : {Mode::text, Mode::password, Mode::uuid, Mode::json}) {
        // The dot makes the whole last part of the enum text count: "uuid" fits a text ending in
        // ".uuid", while "id" does not. A name that fits no mode, such as an empty one, gives
        // none, and the caller then leaves the parameter out.
        if (toString(mode).endsWith(QLatin1Char('.') + name))
            return mode;
    }
    return std::nullopt;
}

// Lays out a widget's layouts from the innermost out. Each layout laid out marks the layout
// around it for another pass: a component shown into a shown row lays its layouts out from the
// outside in, and each would be laid out again for the one inside it.
void layOutInnermostFirst(QWidget *widget)
{
    for (QObject *child : widget->children()) {
        // A child that is a window of its own is not placed by this widget's layouts, so it is
        // passed over.
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            layOutInnermostFirst(static_cast<QWidget *>(child));
    }
    // Comes after the children, because activating a child's layout marks this one for another
    // pass.
    if (QLayout *layout = widget->layout())
        layout->activate();
}

ZTFormFieldDividerLines linesOf(ZTTestDividers dividers)
{
    return dividers == ZTTestDividers::both ? ZTFormFieldDividerLines::both
                                            : ZTFormFieldDividerLines::bottomOnly;
}

} // namespace

ZTTestMetadataPage::ZTTestMetadataPage(const ZTTestMetadataPageSpec &spec,
                                       const ZTTestAppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_spec(spec)
    , m_services(services)
    , m_pageLogger(Logger::get(spec.logger))
{
    setObjectName(QStringLiteral("workbench-metadata-page"));
    // Set up here for the first showing; showEvent() takes up what has been queued by then.
    awaitShownChildrenUpdates(this);
    // The text area's placeholder is drawn anew at each opening unless a seed is given; the
    // pages that show none make none.
    QString placeholder;
    if (spec.placeholder) {
        // A seed of 0 counts as none given, so 0 cannot be asked for as a fixed seed.
        const quint32 seed = services.placeholderSeed ? services.placeholderSeed
                                                      : QRandomGenerator::global()->generate();
        placeholder = ZTLoremIpsum(seed).paragraphs(2, 30);
    }
    // Made before the rows and the form, which read their models and settings from it while they
    // are built.
    m_state = new ZTTestMetadataPageState(
        spec,
        {.userName =
             services.userInfo ? services.userInfo->userName().value_or(QString()) : QString(),
         .placeholderText = placeholder},
        this);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    row->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Sized once, before the loop, and not changed afterwards: makeRow() holds a reference into
    // it, and the editor callbacks keep row indexes.
    m_rows.resize(spec.rows.size());
    for (int i = 0; i < spec.rows.size(); ++i) {
        const ZTTestRowSpec &rowSpec = spec.rows.at(i);
        if (rowSpec.gapAbove > 0)
            rows->addSpacing(rowSpec.gapAbove);
        // Made in the page: the row finds its model at once instead of laying itself out
        // over a default one first and again when placed.
        m_rows[i].field =
            new ZTCorvaneFormField({.label = [label = rowSpec.label] { return label; },
                                    .childKeepsItsWidth = true,
                                    .dividerLines = linesOf(rowSpec.dividers)},
                                   this);
        // The field is stored and placed first, because makeRow() puts the component into
        // entry.field.
        rows->addWidget(m_rows[i].field);
        makeRow(i);
    }
    rows->addStretch(1);
    row->addLayout(rows);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    auto *formHolder = new QWidget;
    auto *box = new ZTDecoratedBox(
        ZTBorderDecoration::all({.borderColor = ThemeQt::current().primaryColor}), formHolder,
        kFormMargin);
    box->setObjectName(QStringLiteral("workbench-form-box"));
    right->addWidget(box, 0, Qt::AlignTop | Qt::AlignLeft);
    // Runs after the frame has been given the holder, since buildForm() finds the frame as the
    // holder's parent and sets its width.
    buildForm(formHolder);
    if (spec.brandList) {
        auto *brandBox = new QWidget;
        brandBox->setFixedSize(kBrandListWidth, kBrandListHeight);
        // A holder that is set also marks a page with a brand list; on other pages it stays null
        // and remakeBrandList() returns at once.
        m_brandListHolder = new QVBoxLayout(brandBox);
        m_brandListHolder->setContentsMargins(0, 0, 0, 0);
        right->addWidget(brandBox, 0, Qt::AlignTop | Qt::AlignLeft);
        remakeBrandList();
    }
    right->addStretch(1);
    row->addLayout(right);
    row->addStretch(1);

    // Connected last, so a change reported while the page is still being built does not remake
    // rows that are half made.
    connect(m_state, &ZTTestMetadataPageState::rowsChanged, this,
            &ZTTestMetadataPage::ON_RowsChanged);
}

ZTTestMetadataPage::~ZTTestMetadataPage() = default;

void ZTTestMetadataPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The rows', the form's and their components' queued updates become one of the page.
    takeShownChildrenUpdates(this, [this] { layOutInnermostFirst(this); });
}

// Sets the wait up again, so that the next showing also ends in one update instead of one per
// component.
void ZTTestMetadataPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    awaitShownChildrenUpdates(this);
}

// Gives null for a row out of range as well as for a component that no longer exists, so callers
// have to check.
QWidget *ZTTestMetadataPage::component(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).component.data() : nullptr;
}

void ZTTestMetadataPage::buildForm(QWidget *box)
{
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // The box follows the page's row model; the form lays itself out in a copy narrowed by the
    // box's two inner margins, made once, so that the form keeps its state.
    const ZTFormFieldModel *page = ZTFormFieldModel::above(parentWidget() ? parentWidget() : this);
    // With no row model above the page, the default values are used for both the frame's width and
    // the form.
    const ZTFormFieldValues pageValues = page ? page->values() : ZTFormFieldValues{};
    // Paddings of 10, 10 and 10 with a label width of 200 and a data width of 400 would give 630.
    // The cast below drops any fraction.
    const double boxWidth = pageValues.leftPadding + pageValues.labelWidth +
                            pageValues.betweenPadding + pageValues.dataWidth +
                            pageValues.rightPadding;
    // The framed box is as wide as one row of the page; its margins hold the form inside it.
    if (QWidget *frame = box->parentWidget())
        frame->setFixedWidth(int(boxWidth));
    ZTFormFieldValues formValues = pageValues;
    // The data column alone gives way to the margins; label width and paddings stay those of the
    // page.
    if (m_spec.narrowForm)
        formValues.dataWidth = pageValues.dataWidth - ZTTestMetadataPageSpecs::kFormMarginTotal;
    // m_formModel owns the copy, as the provider gets a raw pointer. The provider sits on the box,
    // so the copy reaches the form and not the page's rows, and it is in place before the form is
    // constructed inside the box.
    m_formModel = std::make_shared<ZTFormFieldModel>(formValues);
    if (m_spec.narrowForm)
        (new ZTProvider(box))->provideExternal<ZTFormFieldModel>(m_formModel.get());

    const std::optional<ZTMetadataFormKind> kind = metadataFormKindOf(m_spec.inputType);
    const QString tag = metadataFormTag(m_spec.inputType);
    // An input type without a form kind has no constructor to call, so the placeholder goes in and
    // the method ends here.
    if (!kind) {
        m_form = new ZTMetadataPlaceholder(tag, ViewType::form);
        m_pageLogger.log(Level::WARNING, QStringLiteral("%1 is not built yet").arg(tag));
        column->addWidget(m_form);
        return;
    }
    MetadataFormParameters parameters;
    parameters.setSettings(m_state->model()->settings());
    parameters.setDebug(true);
    QPointer<ZTTestMetadataPage> self(this);
    // The form's way into the state: its settings go to formChanged(), and the rows they touch
    // come back through rowsChanged. The guard covers a report that arrives when the page is gone.
    parameters.setOnValueChanged([self](IMetadataFormState &form) {
        if (self)
            self->m_state->formChanged(form.settings());
    });
    try {
        m_form = metadataFormConstructor(*kind)(m_services.context, tag, parameters.map(), box);
    } catch (const std::exception &error) {
        m_pageLogger.log(Level::WARNING,
                         QStringLiteral("%1 failed: %2").arg(tag, QString::fromUtf8(error.what())));
        m_form = nullptr;
    }
    // Reached both after an exception and after a constructor that returned null; the first has
    // been logged above, the second is not.
    if (!m_form)
        m_form = new ZTMetadataPlaceholder(tag, ViewType::form);
    column->addWidget(m_form);
}

// Used for the first build and for each row the state wants remade. The row's field must already
// exist.
void ZTTestMetadataPage::makeRow(int row)
{
    Row &entry = m_rows[row];
    // A component may be remade from its own report: the row deletes the old one later.
    QWidget *made = makeComponent(row);
    // Into a shown page it is shown at once: laid out before, it is not laid out twice.
    if (isVisible())
        layOutInnermostFirst(made);
    entry.component = made;
    entry.field->replaceChild(made);
}

// Does not return null: a row gets its text, its component or a placeholder, so makeRow() can use
// the result unchecked. The component is made without a parent and gets one when it is placed in
// the row.
QWidget *ZTTestMetadataPage::makeComponent(int row)
{
    const ZTTestRowSpec &spec = m_spec.rows.at(row);
    if (spec.kind == ZTTestRowKind::text) {
        auto *text = new QLabel(spec.text);
        text->setTextFormat(Qt::PlainText);
        return text;
    }
    const bool editor = spec.kind == ZTTestRowKind::editor;
    // A spec can show its viewers with another input type than its editors; when none is named,
    // both use the same one.
    const QString inputType =
        !editor && !m_spec.viewerInputType.isEmpty() ? m_spec.viewerInputType : m_spec.inputType;
    const ZTMetadataTypeRegistration *registration = registrationOf(inputType);
    const QString tag = !registration ? QString()
                        : editor      ? ZTMetadataTypeRegistrations::editorTagOf(*registration)
                                      : ZTMetadataTypeRegistrations::viewerTagOf(*registration);
    // An empty or unknown name counts as form, which also gives the placeholder a view type.
    const ViewType viewType = enumFromName<ViewType>(spec.viewType).value_or(ViewType::form);
    const IWidgetFactory::Constructor constructor = !registration ? IWidgetFactory::Constructor()
                                                    : editor      ? registration->editor
                                                                  : registration->viewer;
    // Covers both an input type without registration and a registration that lacks this
    // constructor. In the first case the tag is empty, so the warning names the input type
    // instead.
    if (!constructor) {
        m_pageLogger.log(
            Level::WARNING,
            QStringLiteral("%1 is not built yet").arg(tag.isEmpty() ? inputType : tag));
        return new ZTMetadataPlaceholder(tag, viewType);
    }

    const ZTTestSettingsModel *model = m_state->modelOfRow(row);
    std::shared_ptr<IDatabaseObject> record =
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    // The definition is put together from the row's spec and its model's current settings rather
    // than looked up in the store, so a remade row shows settings changed since the last build.
    CorvaneMetadataDefinition definition;
    definition.name = spec.definitionName;
    definition.active = spec.active;
    definition.settings = JsonBlob::fromMap(model->settings().data());

    JsonMap parameters;
    // Setting the field, wrapping the parameters and constructing can each throw; whatever is
    // caught here ends in the placeholder at the bottom.
    try {
        record->setField(spec.fieldName, model->value());
        if (spec.definitionIds && m_services.definitions)
            record->metadataDefinitionIds = m_services.definitions->findIds({});
        parameters.set(QStringLiteral("metadataDefinitionId"),
                       MetadataViewerParameters::definitionValue(definition));
        // Without a name in the spec the component is not told a view type at all, whereas an
        // unknown name has become form above and is passed as such.
        if (!spec.viewType.isEmpty())
            parameters.set(QStringLiteral("viewtype"),
                           MetadataViewerParameters::viewTypeValue(viewType));
        if (const std::optional<ZTMetadataInputtypesEditorsTextInputMode> mode =
                textModeOf(spec.mode))
            parameters.set(QStringLiteral("mode"), ZTMetadataEditorTextInput::modeValue(*mode));
        if (editor) {
            parameters.set(QStringLiteral("entity"), MetadataEditorParameters::entityValue(record));
            if (spec.reports) {
                // The callback keeps the row's index and a guarded page pointer, not the
                // component, which may have been replaced by the time it reports.
                QPointer<ZTTestMetadataPage> self(this);
                parameters.set(
                    QStringLiteral("valueChangedCallback"),
                    MetadataEditorParameters::callbackValue(
                        [self, row](IMetadataEditorComponent &, IMetadataEditorState &state) {
                            if (!self)
                                return;
                            try {
                                // If getValue() throws, editorChanged() is not reached: the state
                                // keeps the value it had, and the exception does not travel back
                                // into the editor that reported.
                                self->m_state->editorChanged(row, state.getValue());
                            } catch (const std::exception &error) {
                                self->m_pageLogger.log(Level::WARNING,
                                                       QStringLiteral("row %1 gave no value: %2")
                                                           .arg(row)
                                                           .arg(QString::fromUtf8(error.what())));
                            }
                        }));
            }
            if (spec.suggestions) {
                const MetadataDefinitionsStore *store = m_services.definitions;
                parameters.set(QStringLiteral("suggestionsCallback"),
                               ZTMetadataEditorTextInput::suggestionsValue([store](QString typed) {
                                   // The names are read at each call, so definitions added after
                                   // the editor was made are offered too. Without a store the list
                                   // is empty.
                                   return readySuggestions(ZTTestTypeAhead::suggestions(
                                       store ? store->findAllNames() : QStringList(), typed));
                               }));
            }
        } else {
            // A viewer gets the record as const, and the reference held here is moved along
            // because nothing below needs it; an editor gets the same record open to changes.
            parameters.set(QStringLiteral("entity"),
                           MetadataViewerParameters::entityValue(
                               std::shared_ptr<const IDatabaseObject>(std::move(record))));
        }
        if (QWidget *made =
                constructor(m_services.context, QStringLiteral("test"), parameters, nullptr))
            return made;
        m_pageLogger.log(Level::WARNING, QStringLiteral("%1 made nothing").arg(tag));
    } catch (const std::exception &error) {
        m_pageLogger.log(Level::WARNING,
                         QStringLiteral("%1 failed: %2").arg(tag, QString::fromUtf8(error.what())));
    }
    // Common end for a constructor that returned null and for a caught exception.
    return new ZTMetadataPlaceholder(tag, viewType);
}

void ZTTestMetadataPage::handValue(int row)
{
    // Casts across from the widget to the editor interface. A missing component and a widget
    // without that interface, such as a text label, both give null, and the row is left as it is.
    auto *editor = dynamic_cast<IMetadataEditorState *>(component(row));
    if (!editor)
        return;
    try {
        // Keeps the editor and changes its value alone, unlike makeRow(), which replaces the
        // component. If the editor throws, the failure is logged and the other rows still get
        // their values.
        editor->setValue(m_state->modelOfRow(row)->value());
    } catch (const std::exception &error) {
        m_pageLogger.log(Level::WARNING, QStringLiteral("row %1 took no value: %2")
                                             .arg(row)
                                             .arg(QString::fromUtf8(error.what())));
    }
}

void ZTTestMetadataPage::remakeBrandList()
{
    if (!m_brandListHolder)
        return;
    // The old list is deleted later, when control is back in the event loop, as this may run
    // inside a signal still being handled. Until then it is hidden and out of the layout, so it
    // does not show beside the new one.
    if (QWidget *old = m_brandList) {
        m_brandListHolder->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    std::optional<JsonBlob> value;
    // The model's value can hold other kinds of data; anything but an object with a map leaves
    // value empty, and the list is made without one.
    if (const auto *object = std::get_if<JsonObjectV2>(&m_state->model()->value());
        object && object->data().isMap()) {
        try {
            value = JsonBlob::fromMap(object->data());
        } catch (const std::exception &error) {
            m_pageLogger.log(Level::WARNING, QString::fromUtf8(error.what()));
        }
    }
    // The amount callback does nothing, so amounts reported by the list do not flow back into the
    // state.
    m_brandList = new ZTBrandList(
        {.value = value, .onAmount = [](qint64) {}, .itemHeight = kBrandListItemHeight});
    m_brandListHolder->addWidget(m_brandList);
}

void ZTTestMetadataPage::ON_RowsChanged(const ZTTestRowChange &change)
{
    // The rows remade together are laid out in the page once: each component shown would
    // otherwise lay out the page and everything above it again.
    QLayout *page = layout();
    // While disabled, the page's layout ignores the requests the new components cause; it has to
    // be enabled again before this method ends, or the page would stop laying itself out.
    page->setEnabled(false);
    for (const int row : change.remade)
        makeRow(row);
    // Handed after the remaking, so a row named in both lists gets the value in its new component
    // and not in the one being replaced.
    for (const int row : change.handed)
        handValue(row);
    remakeBrandList();
    // A kept editor handed a value asks for its layouts one level after the other: the rows
    // touched are laid out from the inside here, before the page.
    if (isVisible()) {
        // A hidden page skips this, since showEvent() lays out the whole page from the inside when
        // it appears.
        for (const QList<int> *rows : {&change.remade, &change.handed}) {
            for (const int row : *rows)
                layOutInnermostFirst(m_rows[row].field);
        }
    }
    // Comes before activate(), which does nothing on a disabled layout. The call then runs the one
    // pass for all rows at once instead of waiting for the event loop.
    page->setEnabled(true);
    page->activate();
}

} // namespace zt
