/*
 * Edits one metadata field across a batch of records, either with one value for the whole batch
 * (uniform) or with a value per record (unique). The launch parameters give the ids and the class;
 * readDependencies() starts the load, and loaded() works out which definitions the records share.
 * Choosing a field resets the earlier results and redraws form and table. Validate and Save both
 * go through runBatch() and end in finished(), and a save needs a clean validation that no later
 * edit has undone. State lives in the members, and updateState() turns it into enabled and visible
 * widgets after each change.
 */
#include "application/slideouts/batch_editor/zt_batch_record_editor_slideout.h"

#include "application/applications/file_system/zt_file_copy_to_parts.h"
#include "application/l10n/application_text.h"
#include "application/slideouts/batch_editor/zt_batch_record_table.h"
#include "application/slideouts/zt_launched_slideout.h"
#include "core/apps/penrova_formatter_dialog_payload.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/events/app_events.h"
#include "core/mixins/zt_filter_mixin.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/cards_store.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/histories_store.h"
#include "core/stores/import_definitions_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/user_settings_store.h"
#include "core/stores/users_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_input_error.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/slideout/zt_slideout.h"

#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include <vector>

namespace zt {

namespace zt_batch_record_editor_slideout {

constexpr int kSearchWidth = 200;
constexpr int kFieldFaceWidth = 406;
// QRgb puts the alpha byte first, so the leading FF makes this light green opaque.
constexpr QRgb kUniformGreen = 0xFFE8F5E9;

// The QPointer is a by-value parameter and so is copied into the coroutine frame. A store
// destroyed before the fetch starts turns the call into a no-op.
template <class Store>
QCoro::Task<> fetchInto(QPointer<Store> store, qint64 id)
{
    if (store)
        co_await store->fetchById(id);
}

// A null store yields a default-constructed source, which readDependencies() tests with isValid().
// The fetch function holds the store weakly, but provider is a bare pointer, so the store has to
// outlive the lookups made through it.
template <class Store>
ZTBatchRecordSource sourceOf(Store *store)
{
    ZTBatchRecordSource source;
    if (!store)
        return source;
    source.provider = store;
    QPointer<Store> held(store);
    source.fetch = [held](qint64 id) { return fetchInto(held, id); };
    return source;
}

QWidget *formRow(ApplicationText::Member label, QWidget *child)
{
    return new ZTCorvaneFormField({.label = currentText(label),
                                   .child = child,
                                   .dividerLines = ZTFormFieldDividerLines::bottomOnly});
}

// The stretch takes the spare width: with stretchFirst the children are pushed to the trailing
// edge, as for the search box, otherwise they stay at the leading edge, as for the field mode
// check box.
QWidget *rowOf(QList<QWidget *> children, bool stretchFirst)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (stretchFirst)
        layout->addStretch(1);
    for (QWidget *child : children)
        layout->addWidget(child);
    if (!stretchFirst)
        layout->addStretch(1);
    return row;
}

} // namespace zt_batch_record_editor_slideout

// Maps the record class to the store that fetches and finds its records. A class without a case
// gets an empty source. An additional class also has to work with ZTRecordPersister::of(), which
// readDependencies() calls with the same value.
ZTBatchRecordSource ZTBatchRecordSource::of(EntityClass entityClass,
                                            const ZTComponentContext &context)
{
    using zt_batch_record_editor_slideout::sourceOf;
    switch (entityClass) {
    case EntityClass::CorvaneCard:
        return sourceOf(context.stores.cards);
    case EntityClass::CorvaneCustomer:
        return sourceOf(context.stores.customers);
    case EntityClass::CorvaneFile:
        return sourceOf(context.stores.files);
    case EntityClass::CorvaneFolder:
        return sourceOf(context.stores.folders);
    case EntityClass::CorvaneHistory:
        return sourceOf(context.stores.histories);
    case EntityClass::CorvaneImportDefinition:
        return sourceOf(context.stores.importDefinitions);
    case EntityClass::CorvaneMetadataDefinition:
        return sourceOf(context.stores.definitions);
    case EntityClass::CorvaneUser:
        return sourceOf(context.stores.users);
    case EntityClass::CorvaneUserGroup:
        return sourceOf(context.stores.userGroups);
    case EntityClass::CorvaneUserSetting:
        return sourceOf(context.stores.userSettings);
    default:
        return {};
    }
}

// One instance for the whole process, returned by mutable reference. readDependencies() copies the
// values into the run and the load when it creates them, so a later change reaches only editors
// that have not created theirs yet.
ZTBatchEditorWaits &ZTBatchRecordEditorSlideout::waits()
{
    static ZTBatchEditorWaits given;
    return given;
}

QWidget *ZTBatchRecordEditorSlideout::create(const ZTComponentContext &context,
                                             const std::optional<QString> &,
                                             const std::optional<JsonMap> &parameters,
                                             QWidget *parent)
{
    return new ZTBatchRecordEditorSlideout(context, parameters, parent);
}

// The parameters argument is moved into m_parameters, and m_applicationInfo is then computed from
// the member. Members are initialised in declaration order, so m_parameters has to be declared
// before m_applicationInfo.
ZTBatchRecordEditorSlideout::ZTBatchRecordEditorSlideout(const ZTComponentContext &context,
                                                         std::optional<JsonMap> parameters,
                                                         QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_parameters(std::move(parameters))
    , m_applicationInfo(ZTContentViewerRules::applicationInfoOf(m_parameters))
{
    using namespace zt_batch_record_editor_slideout;
    // A payload that cannot be read does not stop construction. The three assignments run in
    // order, so whatever was set before the exception stays; without m_class, readDependencies()
    // later shows batchNotEditable in place of a form.
    try {
        m_params = ZTBatchRecordEditorParameters::fromJsonText(m_applicationInfo.payload);
        m_ids = m_params.recordIds();
        m_class = m_params.entityClass();
    } catch (const std::exception &error) {
        logger().log(Level::WARNING,
                     QStringLiteral("no batch to edit: %1").arg(QString::fromUtf8(error.what())));
    }

    auto *search = new ZTListFilterSimple<CorvaneMetadataDefinition>(
        {.labelProvider =
             [this](const IDatabaseObject &record) {
                 // The pointer form of dynamic_cast gives null for another record type, where the
                 // reference form would throw; such a record is then listed by its plain name.
                 const auto *definition = dynamic_cast<const CorvaneMetadataDefinition *>(&record);
                 return definition ? labelOf(*definition) : record.name;
             },
         .caching = m_context.stores.caching},
        [this](ZTListFilter<CorvaneMetadataDefinition> filter) {
            ZTTracerMixin::finest(logger(), QStringLiteral("filter on: the fields"));
            m_filter = std::move(filter);
            // The chosen field may not pass the new filter, so the choice is dropped before the
            // redraw. m_validated can stay set here: Save is still off because updateState() also
            // asks for a chosen field, and the next chooseField() resets the flag.
            m_selected.clear();
            showFieldChoice();
            showForm();
            showTable();
            updateState();
        });
    search->setFixedWidth(kSearchWidth);
    m_searchRow = formRow(&ApplicationText::batchEditorSearch, rowOf({search}, true));
    m_field = new ZTDropdown({});
    // updateState() writes the mode back into this box. Should that write report a change, it ends
    // in setFieldsMode(), which returns at once for the mode already set; the uniform box below
    // relies on the same test in setMode().
    m_fieldModeBox = new ZTCheckBox({.onChanged = [this](bool selected) {
        setFieldsMode(selected ? ZTBatchRecordEditorFields::selected
                               : ZTBatchRecordEditorFields::all);
    }});
    m_fieldModeRow =
        formRow(&ApplicationText::batchEditorFieldMode, rowOf({m_fieldModeBox}, false));
    m_modeBox = new ZTCheckBox({.onChanged = [this](bool uniform) {
        setMode(uniform ? ZTBatchRecordEditorMode::uniform : ZTBatchRecordEditorMode::unique);
    }});
    m_paste = new ZTPasteButton({.onPressed = [this] { onPasteClick(); }, .withLabel = true});
    m_paste->setToolTip(pasteHelpText(CorvaneText::current()));
    // Built by hand because rowOf() can put its stretch only at one end, while here it has to sit
    // between the check box and the paste button.
    auto *modeLine = new QWidget;
    modeLine->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *modeLayout = new QHBoxLayout(modeLine);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    modeLayout->addWidget(m_modeBox);
    modeLayout->addStretch(1);
    modeLayout->addWidget(m_paste);
    m_modeRow = formRow(&ApplicationText::batchEditorUniform, modeLine);

    m_formBox = new QFrame;
    // A child widget does not paint its own background by default; without this the green set in
    // the palette would not show.
    m_formBox->setAutoFillBackground(true);
    QPalette green = m_formBox->palette();
    green.setColor(QPalette::Window, QColor::fromRgba(kUniformGreen));
    m_formBox->setPalette(green);
    (new QVBoxLayout(m_formBox))->setContentsMargins(0, 0, 0, 0);
    // The progress and error places are empty widgets that keep a fixed position in the column.
    // runBatch() and setInputError() fill them later without having to find the right index in
    // m_column.
    m_progressPlace = new QWidget;
    (new QVBoxLayout(m_progressPlace))->setContentsMargins(0, 0, 0, 0);
    m_errorPlace = new QWidget;
    (new QVBoxLayout(m_errorPlace))->setContentsMargins(0, 0, 0, 0);
    m_table = new ZTBatchRecordTable(m_context);
    // An edit in the table makes an earlier validation stale, so Save goes off until the batch is
    // validated again.
    connect(m_table, &ZTBatchRecordTable::edited, this, [this] { clearValidation(); });

    auto *content = new QWidget;
    m_column = tightColumn(content);
    // A braced list in a range-for deduces one element type, so every entry has to be a QWidget
    // pointer; m_table has its own class and is cast for that reason.
    for (QWidget *part :
         {m_searchRow, formRow(&ApplicationText::batchEditorField, m_field), m_fieldModeRow,
          m_modeRow, m_formBox, m_progressPlace, m_errorPlace, static_cast<QWidget *>(m_table)})
        m_column->addWidget(part);
    m_column->addStretch(1);

    m_validate =
        new ZTValidateButton({.onPressed = [this] { onValidateClick(); }, .withLabel = true});
    m_cancel = new ZTCancelButton({.onPressed = [this] { onCancelClick(); }, .withLabel = true});
    m_save = new ZTSaveButton({.onPressed = [this] { onSaveClick(); }, .withLabel = true});
    // The expanding spacer keeps Validate apart from Cancel and Save.
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = tightColumn(this);
    layout->addWidget(launchedSlideout(
        m_context, m_applicationInfo.componentId,
        {.content = content, .buttons = {m_validate, spacer, m_cancel, m_save}, .scroll = true},
        this));

    // The first drawing happens with nothing loaded: records() is empty and isProcessing() copes
    // with a null load and run. readDependencies() comes last because it may call setInputError()
    // and updateState(), which use the widgets created above.
    showFieldChoice();
    showForm();
    updateState();
    readDependencies();
}

// m_run is a child object, so it still exists while this body runs and is deleted afterwards by
// the base class. The weak pointer lets a callback that comes later than that release at once.
ZTBatchRecordEditorSlideout::~ZTBatchRecordEditorSlideout()
{
    // Every id of the launch goes back, fetched or not, once the record of a save under way has
    // settled; signed out, the server dropped them.
    ZTSelectionLock::releaseAdopted(
        std::move(m_lock), m_userInfo && m_userInfo->isSignedIn(),
        [run = QPointer<ZTBatchRun>(m_run)](std::function<void()> release) {
            if (run)
                run->releaseWhenSettled(std::move(release));
            else
                release();
        });
}

// The dropdown options hold finished label strings and have to be rebuilt. The error line is made
// anew from m_inputErrorText, which stores the text's member pointer so that the same message can
// be read in the new language.
void ZTBatchRecordEditorSlideout::changeEvent(QEvent *event)
{
    // A language change only retranslates: the records, fields and choice stay.
    if (event->type() == QEvent::LanguageChange) {
        showFieldChoice();
        m_paste->setToolTip(pasteHelpText(CorvaneText::current()));
        if (m_inputErrorText)
            setInputError(m_inputErrorText);
    }
    QWidget::changeEvent(event);
}

// The returned function captures nothing: it reads the text of the current language at each call
// and does not depend on the slideout still being there.
std::function<QString()> ZTBatchRecordEditorSlideout::caption(QWidget *) const
{
    return [] { return ApplicationText::current().batchEditorCaption(); };
}

// The common gate for input: a paste, a root folder lookup or a batch run under way. It does not
// ask whether records are still being fetched; until loaded() fills m_common, updateState() keeps
// the inputs off on that account.
bool ZTBatchRecordEditorSlideout::isProcessing() const
{
    return m_pasting || (m_load && m_load->isLookingUpRoot()) || (m_run && m_run->isBusy());
}

const QList<std::shared_ptr<const IDatabaseObject>> &ZTBatchRecordEditorSlideout::records() const
{
    // The result is a reference, so the empty list needs static storage to outlive the call;
    // rootFolderName() does the same with its empty name.
    static const QList<std::shared_ptr<const IDatabaseObject>> none;
    return m_load ? m_load->records() : none;
}

const QString &ZTBatchRecordEditorSlideout::rootFolderName() const
{
    static const QString none;
    return m_load ? m_load->rootFolderName() : none;
}

// Laid out so that it can be called repeatedly: dependencies are read again and the lock is tried
// again each time, while m_load and m_unloadable ensure that loading starts at most once. The
// folders store is not required here and is passed to rootNamesOf() as it is.
void ZTBatchRecordEditorSlideout::readDependencies()
{
    m_client = m_context.client();
    m_bus = m_context.bus;
    m_userInfo = m_context.userInfo;
    m_definitions = m_context.stores.definitions;
    m_folders = m_context.stores.folders;
    adoptLock();
    if (m_load || m_unloadable || !m_client || !m_bus || !m_userInfo || !m_definitions)
        return;
    ZTTracerMixin::trace(logger(), QStringLiteral("onDependenciesChanged"));
    if (m_class)
        m_source = ZTBatchRecordSource::of(*m_class, m_context);
    if (!m_class || !m_source.isValid()) {
        // Ends further attempts. m_run stays null on this path, which keeps Validate and Save
        // disabled.
        m_unloadable = true;
        setInputError(&CorvaneText::batchNotEditable);
        updateState();
        return;
    }
    m_run = new ZTBatchRun({.persister = ZTRecordPersister::of(*m_class, m_client),
                            .bus = m_bus,
                            .delay = waits().delay},
                           this);
    connect(m_run, &ZTBatchRun::busyChanged, this, [this] { updateState(); });
    // The lambda copies the provider pointer, so it does not reach back into m_source or the
    // slideout when the load looks up a record.
    const IRecordProviderBase *provider = m_source.provider;
    m_load =
        new ZTBatchLoad({.fetch = m_source.fetch,
                         .find = [provider](qint64 id) { return provider->findObjectById(id); },
                         .rootName = ZTBatchLoad::rootNamesOf(m_folders),
                         .inFolders = m_class == EntityClass::CorvaneFile,
                         .inFlight = waits().fetchesInFlight,
                         .rootWait = waits().rootLookup},
                        this);
    // Both signals are connected before start(), so nothing emitted during that call is missed.
    connect(m_load, &ZTBatchLoad::rootLookupChanged, this, [this] { rootLookupChanged(); });
    connect(m_load, &ZTBatchLoad::loaded, this, [this] { loaded(); });
    m_load->start(m_ids);
}

// showForm() builds no form while the lookup runs, so the form has to be asked for again when the
// lookup's state changes. The table does not use the root folder name and is left alone.
void ZTBatchRecordEditorSlideout::rootLookupChanged()
{
    showFieldChoice();
    showForm();
    updateState();
}

// readDependencies() calls this before it checks whether the class is editable, so the ids of a
// batch that cannot be edited are adopted too and go back when the slideout is destroyed. The
// customer id is dereferenced below and therefore has to be present.
void ZTBatchRecordEditorSlideout::adoptLock()
{
    // The opener locked every id of the launch and handed them over; captured once.
    if (m_lock || !m_client || !m_userInfo || !m_userInfo->customerId())
        return;
    m_lock = std::make_shared<ZTSelectionLock>(ZTSelectionLock::adopt(
        ZTLockContext{m_client, m_bus, *m_userInfo->customerId(), m_userInfo->userId()},
        m_params.getString(u"@class"), m_ids));
}

// m_fieldNames has to be set before loadSettings(), which reads it. The first drawing uses the
// default settings; stored ones arrive later and redraw if they differ. showForm() is not needed
// because no field can be chosen while m_common is still empty.
void ZTBatchRecordEditorSlideout::loaded()
{
    QPointer<ZTUserInfoModel> user = m_userInfo;
    const ZTGroupsAdmit admits = [user](const QSet<qint64> &groups) {
        // The model is held weakly; once it is gone, no group is admitted.
        return user && ZTFilterMixin::isValidForUserGroups(*user, groups);
    };
    m_fieldNames = ZTBatchEditRules::usableFieldNames(m_params.fields(), *m_definitions, admits);
    m_common = ZTBatchEditRules::commonDefinitions(records(), *m_definitions, admits);
    // Without records there are no common definitions either, so the missing records are tested
    // first and get the more exact message.
    if (records().isEmpty())
        setInputError(&CorvaneText::batchNoneLoaded);
    else if (m_common.isEmpty())
        setInputError(&CorvaneText::batchNoDefinitions);
    loadSettings();
    showFieldChoice();
    showTable();
    updateState();
}

// Without an application the defaults stay, and m_settingsLoaded stays false, so saveSettings()
// stores nothing either.
void ZTBatchRecordEditorSlideout::loadSettings()
{
    auto *application = m_context.application;
    if (!application)
        return;
    m_cookie.setName(
        ZTBatchEditSettings::cookieName(ZTCookieSettings::workingCustomerName(m_userInfo)));
    // A coroutine lambda's captures live in the closure object, which is gone once this method
    // returns. Everything it needs is passed as by-value parameters instead, which the coroutine
    // frame keeps.
    auto run = [](QPointer<ZTBatchRecordEditorSlideout> self, ZTCookieSettings cookie,
                  IApplication *application) -> QCoro::Task<> {
        const JsonObjectV2 stored = co_await cookie.load(*application);
        if (!self)
            co_return;
        // Set before the comparison below, because equal settings also have to unlock
        // saveSettings().
        self->m_settingsLoaded = true;
        const ZTBatchEditSettings read =
            ZTBatchEditSettings::read(stored, !self->m_fieldNames.isEmpty());
        // With equal settings the redraw is skipped, so a field the user has chosen in the
        // meantime stays chosen.
        if (read.fields == self->m_settings.fields && read.mode == self->m_settings.mode)
            co_return;
        // The stored settings replace the current ones, including a mode switched before they
        // arrived. The field is dropped because the stored field mode may not offer it.
        self->m_settings = read;
        self->m_selected.clear();
        self->showFieldChoice();
        self->showForm();
        self->showTable();
        self->updateState();
    };
    detach(run(this, m_cookie, application), "loading the batch editor's settings");
}

void ZTBatchRecordEditorSlideout::saveSettings()
{
    // Before the stored settings arrived a change is not stored: it would overwrite them.
    auto *application = m_context.application;
    if (!m_settingsLoaded || !application)
        return;
    m_settings.writeInto(m_cookie.settings());
    detach(m_cookie.save(*application), "saving the batch editor's settings");
}

// The customer's label callback comes first when there is one, otherwise the default provider. A
// definition without an id has no label to ask for and shows as "--".
QString ZTBatchRecordEditorSlideout::labelOf(const CorvaneMetadataDefinition &definition) const
{
    if (!definition.id)
        return QStringLiteral("--");
    ZTHookContext context;
    context.application = m_context.application;
    const auto *callbacks = m_context.callbacks;
    return callbacks && callbacks->labelProvider ? callbacks->labelProvider(context, definition)
                                                 : defaultLabelProvider(context, definition);
}

// Looks the selected name up again at each call and returns a copy, so no pointer into m_common is
// kept. An empty m_selected means no choice and is kept from matching a definition whose name is
// empty.
std::optional<CorvaneMetadataDefinition> ZTBatchRecordEditorSlideout::chosen() const
{
    for (const CorvaneMetadataDefinition &definition : m_common) {
        if (!m_selected.isEmpty() && definition.name == m_selected)
            return definition;
    }
    return std::nullopt;
}

// Narrows the shared definitions in two steps, first by field mode, then by the search filter.
// With A, B and C in common and B and C named by the launch, selected mode offers B and C; a
// filter that keeps only C leaves C. The "--" entry comes before them in any case and clears the
// choice.
void ZTBatchRecordEditorSlideout::showFieldChoice()
{
    using namespace zt_batch_record_editor_slideout;
    QList<RecordPtr<CorvaneMetadataDefinition>> offered;
    for (const CorvaneMetadataDefinition &definition : m_common) {
        if (m_settings.fields == ZTBatchRecordEditorFields::all ||
            m_fieldNames.contains(definition.name))
            offered.append(std::make_shared<const CorvaneMetadataDefinition>(definition));
    }
    if (m_filter)
        offered = m_filter(offered);
    // The options belong to the dropdown, so their handlers hold the slideout weakly and do
    // nothing once it is gone.
    QPointer<ZTBatchRecordEditorSlideout> self(this);
    QList<ZTDropdownOption> options{{.value = QString(),
                                     .label = [] { return QStringLiteral("--"); },
                                     .onSelect =
                                         [self](const QVariant &) {
                                             if (self)
                                                 self->chooseField(QString());
                                         }}};
    for (const auto &definition : offered) {
        const QString label = labelOf(*definition);
        options.append({.value = definition->name,
                        .label = [label] { return label; },
                        .onSelect =
                            [self](const QVariant &name) {
                                if (self)
                                    self->chooseField(name.toString());
                            }});
    }
    const std::optional<CorvaneMetadataDefinition> current = chosen();
    auto *face = new QLabel(current ? labelOf(*current) : QStringLiteral("--"));
    // QLabel otherwise detects rich text by itself, and a field label that contains markup would
    // be rendered instead of shown as written.
    face->setTextFormat(Qt::PlainText);
    face->setFixedWidth(kFieldFaceWidth);
    m_field->setOptions({.options = std::move(options),
                         .child = face,
                         .disabled = isProcessing() || m_common.isEmpty()});
}

// The central reset for a change of field. A name that is not among the shared definitions counts
// as no choice. Results are cleared before the redraw, since showForm() and showTable() read
// m_results. The uniform start value is worked out in unique mode as well, because setMode()
// switches to the form without computing it again.
void ZTBatchRecordEditorSlideout::chooseField(const QString &name)
{
    ZTTracerMixin::trace(logger(), QStringLiteral("ON_FieldItem"));
    m_selected = name;
    const std::optional<CorvaneMetadataDefinition> definition = chosen();
    if (!definition)
        m_selected.clear();
    m_results.clear();
    m_uniformValue = definition ? ZTBatchEditRules::mostFrequentValue(records(), definition->name)
                                : FieldValue();
    m_validated = false;
    showFieldChoice();
    showForm();
    showTable();
    updateState();
}

// Replaces the form completely; it is never updated in place. The old one goes through
// deleteLater(), so it lives until control returns to the event loop and a call from one of its
// own handlers does not destroy it underneath itself.
void ZTBatchRecordEditorSlideout::showForm()
{
    if (m_form) {
        m_form->deleteLater();
        m_form = nullptr;
    }
    m_uniformSession.reset();
    const std::optional<CorvaneMetadataDefinition> definition = chosen();
    m_formBox->setVisible(definition && m_settings.mode == ZTBatchRecordEditorMode::uniform);
    // Built once the records' root folder is known (or known to be missing).
    if (!m_formBox->isVisibleTo(this) || !m_definitions || !m_load || m_load->isLookingUpRoot())
        return;
    // The dummy record behind the form carries only the chosen field, at its start value.
    auto dummy = std::make_shared<CorvaneDummyRecord>(CorvaneDummyRecord::empty());
    dummy->metadataDefinitionIds = QList<qint64>{definition->id.value_or(0)};
    if (!isNone(m_uniformValue))
        dummy->setField(definition->name, m_uniformValue, definition->valueType);
    m_uniformSession = std::make_shared<ZTRecordEditSession>(dummy);
    const QString name = definition->name;
    connect(m_uniformSession.get(), &ZTRecordEditSession::fieldValueChanged, this,
            [this, name](const QString &key) {
                // The old form may still hold its session after m_uniformSession was reset, so a
                // late signal can find no current session. Other keys are ignored because the
                // dummy record stands for the chosen field alone.
                if (key != name || !m_uniformSession)
                    return;
                m_uniformValue = m_uniformSession->value(name);
                clearValidation();
                m_table->setUniformValue(m_uniformValue);
            });
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = ZTMetadataContainerMode::edit;
    settings->viewType = ViewType::form;
    settings->session = m_uniformSession;
    // The form gets a clone as its entity, owned by the shared pointer, while the session keeps
    // the dummy itself.
    settings->setEntity(std::shared_ptr<IDatabaseObject>(dummy->cloneObject()));
    settings->metadataDefinitionsStore = m_definitions;
    settings->rootFolderName = rootFolderName();
    settings->hiddenFields = {QStringLiteral("fileType")};
    settings->showSystemFields = false;
    settings->disabled = isProcessing();
    // One form stands for all records and takes one validation result, so the first invalid one
    // wins: with results valid, invalid, invalid it is the second.
    for (const ZTBatchRecordResult &result : std::as_const(m_results)) {
        if (!result.validation.isValid()) {
            settings->validationResult = result.validation;
            break;
        }
    }
    m_form = new ZTMetadataContainer(m_context, nullptr, {}, m_formBox);
    m_formBox->layout()->addWidget(m_form);
    m_form->setSettings(std::move(settings));
}

// chooseField() and setMode() clear m_results before they come here, so findings made for the
// previous field or mode do not reach the new rows.
void ZTBatchRecordEditorSlideout::showTable()
{
    m_table->show(records(), chosen(), m_settings.mode, m_uniformValue);
    m_table->setResults(m_results);
}

// Writes through the session and not to m_uniformValue, so that the handler connected in
// showForm() updates the value, the validation state and the table just as for typed input.
// Without a form there is no session and the call does nothing.
void ZTBatchRecordEditorSlideout::setUniformValue(const FieldValue &value)
{
    const std::optional<CorvaneMetadataDefinition> definition = chosen();
    if (m_uniformSession && definition)
        m_uniformSession->setValue(definition->name, value);
}

// Keeps the chosen field and the uniform value but drops the results, because items() builds its
// values differently in the two modes.
void ZTBatchRecordEditorSlideout::setMode(ZTBatchRecordEditorMode mode)
{
    if (mode == m_settings.mode || isProcessing())
        return;
    ZTTracerMixin::trace(logger(), QStringLiteral("ON_EditorMode"));
    m_settings.mode = mode;
    m_results.clear();
    m_validated = false;
    saveSettings();
    showForm();
    showTable();
    updateState();
}

void ZTBatchRecordEditorSlideout::setFieldsMode(ZTBatchRecordEditorFields fields)
{
    if (fields == m_settings.fields || isProcessing())
        return;
    ZTTracerMixin::trace(logger(), QStringLiteral("ON_FieldMode"));
    m_settings.fields = fields;
    saveSettings();
    // The chosen field may not be on offer in the new mode. Choosing the empty name drops it and
    // also does the reset and the redraw.
    chooseField(QString());
}

// Shows one message at a time: the place is emptied before the new one goes in. The message then
// stays until another call replaces it.
void ZTBatchRecordEditorSlideout::setInputError(CorvaneText::Member text)
{
    m_inputErrorText = text;
    const QString message = (CorvaneText::current().*text)();
    m_inputError = message;
    QLayout *place = m_errorPlace->layout();
    // takeAt() passes the layout item to the caller, and deleting the item does not delete its
    // widget, so both are deleted here, the widget first while the item can still name it.
    while (QLayoutItem *item = place->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    place->addWidget(new ZTInputError(message));
}

// Returns early when there is nothing to undo, so repeated edits do not refresh the widgets each
// time. m_results is kept, and the findings stay on display until the next run or a change of
// field or mode.
void ZTBatchRecordEditorSlideout::clearValidation()
{
    if (!m_validated)
        return;
    m_validated = false;
    updateState();
}

// Derives the widgets' state from the members and changes none of them, so it may be called after
// any change. Callers set their members first.
void ZTBatchRecordEditorSlideout::updateState()
{
    const bool busy = isProcessing();
    const bool usable = !m_common.isEmpty();
    const std::optional<CorvaneMetadataDefinition> definition = chosen();
    // Only the findings kind blocks; other result kinds leave the batch clean for this purpose.
    bool clean = true;
    for (const ZTBatchRecordResult &result : std::as_const(m_results))
        clean = clean && result.kind != ZTBatchRecordResult::Kind::findings;
    m_field->setEnabled(!busy && usable);
    m_searchRow->setEnabled(!busy && usable);
    // Without usable field names from the launch, the choice between all and selected fields has
    // no meaning, so the row is hidden.
    m_fieldModeRow->setVisible(!m_fieldNames.isEmpty());
    m_fieldModeRow->setEnabled(!busy && usable);
    m_fieldModeBox->setValue(m_settings.fields == ZTBatchRecordEditorFields::selected);
    m_modeRow->setEnabled(!busy && usable && definition);
    m_modeBox->setValue(m_settings.mode == ZTBatchRecordEditorMode::uniform);
    static const QStringList pasteTypes{
        QStringLiteral("CheckBox"),     QStringLiteral("ComboBox"), QStringLiteral("FloatInput"),
        QStringLiteral("IntegerInput"), QStringLiteral("TextArea"), QStringLiteral("TextInput")};
    m_paste->setVisible(m_settings.mode == ZTBatchRecordEditorMode::unique && definition &&
                        pasteTypes.contains(definition->inputType));
    m_paste->setEnabled(!busy);
    m_validate->setEnabled(!busy && usable && definition && m_run);
    // Cancel stays available during a run, where onCancelClick() asks the run to stop.
    m_cancel->setEnabled(true);
    // After a clean validation Save is on; one edit makes clearValidation() reset m_validated, and
    // Save goes off until the next clean validation.
    m_save->setEnabled(m_validated && clean && !busy && usable && definition && m_run);
    if (m_form)
        m_form->setEnabled(!busy);
    m_table->setEnabled(!busy);
}

// Makes one item per loaded record, in the order of records(). In uniform mode they share
// m_uniformValue. In unique mode, if record 7 has an editor holding "x" and record 9 has none, 7
// gets "x" and 9 gets the value it already has.
QList<ZTBatchItem> ZTBatchRecordEditorSlideout::items() const
{
    const std::optional<CorvaneMetadataDefinition> definition = chosen();
    QList<ZTBatchItem> made;
    for (const auto &record : records()) {
        FieldValue value = m_uniformValue;
        if (m_settings.mode == ZTBatchRecordEditorMode::unique) {
            // A field without an editor keeps the record's own value.
            value = m_table->editorValue(record->id.value_or(0))
                        .value_or(definition ? record->getField(definition->name) : FieldValue());
        }
        made << ZTBatchItem{record, value};
    }
    return made;
}

// Gives an empty field when nothing is chosen; the ways into runBatch() test chosen() before they
// start it.
ZTBatchField ZTBatchRecordEditorSlideout::field() const
{
    const std::optional<CorvaneMetadataDefinition> definition = chosen();
    if (!definition)
        return {};
    return {definition->name, definition->id.value_or(0), definition->valueType};
}

void ZTBatchRecordEditorSlideout::onValidateClick()
{
    ZTTracerMixin::trace(logger(), QStringLiteral("ON_ValidateClick"));
    if (!m_run || isProcessing() || !chosen())
        return;
    detach(runBatch(false), "validating the batch");
}

// Tests m_validated itself and does not leave it to the button state, so a call that comes in
// another way cannot save an unvalidated batch.
void ZTBatchRecordEditorSlideout::onSaveClick()
{
    ZTTracerMixin::trace(logger(), QStringLiteral("ON_SaveClick"));
    if (!m_run || isProcessing() || !m_validated || !chosen())
        return;
    detach(runBatch(true), "saving the batch");
}

// Shared by validating, saving and pasting. Items and field are taken before the first suspension,
// so the run works on the values as they were at the start. Callers make sure that m_run exists.
QCoro::Task<> ZTBatchRecordEditorSlideout::runBatch(bool saving)
{
    QPointer<ZTBatchRecordEditorSlideout> self(this);
    const QList<ZTBatchItem> batch = items();
    const ZTBatchField chosenField = field();
    m_results.clear();
    m_table->setResults(m_results);
    // Progress counts changed records, not the whole batch: with 3 of 5 changed it starts at "0 /
    // 3".
    const int total = ZTBatchRun::changedCount(batch, chosenField);
    m_progress = new ZTFileCopyProgressBlock(total, m_progressPlace);
    m_progress->setProgress(0, QStringLiteral("0 / %1").arg(total));
    m_progressPlace->layout()->addWidget(m_progress);
    QPointer<ZTFileCopyProgressBlock> progress = m_progress;
    // The block is the connection's context object, so deleting it after the run also ends the
    // connection, and the next run does not report to an old block.
    connect(m_run, &ZTBatchRun::progressChanged, m_progress, [progress](int count, int all) {
        if (progress)
            progress->setProgress(count, QStringLiteral("%1 / %2").arg(count).arg(all));
    });
    QPointer<ZTBatchRun> run = m_run;
    ZTBatchOutcome outcome;
    if (saving)
        outcome = co_await run->save(batch, chosenField, SharedText::current().language());
    else
        outcome = co_await run->validate(batch, chosenField, ZTEditLocale::current());
    if (!self)
        co_return; // closed meanwhile: nothing is applied
    // From here on members are reached through self, after the check above. If the slideout was
    // closed, the block went with its parent m_progressPlace; deleting a null pointer would do
    // nothing.
    delete progress.data();
    self->m_progress = nullptr;
    self->finished(outcome, saving);
}

// Results are stored first because showForm() takes its finding from them. The signal comes last,
// so that a close waiting in onCancelClick() happens after the outcome has been applied.
void ZTBatchRecordEditorSlideout::finished(const ZTBatchOutcome &outcome, bool saving)
{
    m_results = outcome.results;
    m_table->setResults(m_results);
    const bool clean = outcome.isClean();
    // Only a clean validation started by the user unlocks Save. One made by a paste does not, and
    // neither does a save, after which a batch that was not clean has to be validated again.
    m_validated = !saving && clean && !m_pasting;
    if (saving && clean) {
        // The formatter is launched before stop(), while the slideout whose component id it is
        // given has not yet been told to close.
        launchFormatter(outcome.layoutFileIds);
        stop();
    } else if (m_settings.mode == ZTBatchRecordEditorMode::uniform && !clean) {
        showForm(); // the finding at its field
    }
    updateState();
    Q_EMIT settled();
}

// Does nothing when the save reported no layout files. As the service hangs on the bus and not on
// this widget, it can go on after the slideout has closed.
void ZTBatchRecordEditorSlideout::launchFormatter(const QList<qint64> &fileIds)
{
    if (fileIds.isEmpty() || !m_bus)
        return;
    auto *uuids = m_context.uuids;
    ZTApplicationInfo info;
    // Without a factory in the context, QUuid supplies the id, written without braces.
    info.componentId =
        uuids ? uuids->newUuid() : QUuid::createUuid().toString(QUuid::WithoutBraces);
    info.componentTag = ZTComponentTags::penrovaFormatterDialog;
    info.modal = true;
    info.payload =
        PenrovaFormatterDialogPayload{m_applicationInfo.componentId, fileIds, true}.toString();
    // The service ends itself when its exchange is over; the bus is its parent.
    (new ZTApplicationLauncherService(std::move(info), m_applicationInfo.componentId, *m_bus))
        ->doLaunch();
}

// Without a run under way the slideout closes at once. A root folder lookup does not hold it back,
// although isProcessing() counts it as busy.
void ZTBatchRecordEditorSlideout::onCancelClick()
{
    ZTTracerMixin::trace(logger(), QStringLiteral("ON_CancelClick"));
    if (m_run && m_run->isBusy()) {
        // The call under way is answered first; then the slideout closes.
        m_run->cancel();
        QPointer<ZTBatchRecordEditorSlideout> self(this);
        connect(this, &ZTBatchRecordEditorSlideout::settled, this, [self] {
            if (self)
                self->stop();
        });
        return;
    }
    stop();
}

void ZTBatchRecordEditorSlideout::onPasteClick()
{
    ZTTracerMixin::trace(logger(), QStringLiteral("ON_PasteClick"));
    if (isProcessing())
        return;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    // A missing clipboard is treated as empty text; the paste then goes its normal way and reports
    // its outcome.
    paste(clipboard ? clipboard->text() : QString());
}

// Pasting needs a chosen field and the per-record editors of unique mode. The rows are matched to
// the table's targets and written before validation, so that items() picks up the pasted values.
void ZTBatchRecordEditorSlideout::paste(const QString &text)
{
    if (isProcessing() || m_settings.mode != ZTBatchRecordEditorMode::unique || !chosen())
        return;
    // Set before any other step so that isProcessing() holds for the whole paste, including the
    // time between validation and message.
    m_pasting = true;
    m_validated = false;
    updateState();
    const ZTPastedRows rows = ZTPastedRows::parse(text);
    const ZTPasteOutcome outcome =
        matchPastedRows(rows, m_table->pasteTargets(), CorvaneText::current());
    m_table->setPasted(outcome.changedIds);
    auto run = [](QPointer<ZTBatchRecordEditorSlideout> self, ZTPasteOutcome outcome,
                  bool validate) -> QCoro::Task<> {
        if (validate && self && self->m_run) {
            // The paste's validation comes first; its messages before the paste's own.
            co_await self->runBatch(false);
        }
        if (!self)
            co_return;
        self->m_pasting = false;
        self->m_validated = false;
        self->updateState();
        if (self->m_bus) {
            if (outcome.isError())
                self->m_bus->fire(SimpleErrorEvent{outcome.message(), std::nullopt});
            else
                self->m_bus->fire(SimpleInfoEvent{outcome.message()});
        }
        // When rows were validated, finished() has already emitted this signal once while
        // m_pasting was still set. This second one marks the end of the paste, after its message;
        // a paste without rows emits it only here.
        Q_EMIT self->settled();
    };
    detach(run(this, outcome, !rows.rows.isEmpty()), "pasting into the batch");
}

// Does not close or delete the widget itself but announces the stop for its component id on the
// bus. Without a bus or an id nothing is sent.
void ZTBatchRecordEditorSlideout::stop()
{
    if (m_bus && !m_applicationInfo.componentId.isEmpty())
        m_bus->fire(ZTApplicationStopEvent{m_applicationInfo.componentId});
}

} // namespace zt
