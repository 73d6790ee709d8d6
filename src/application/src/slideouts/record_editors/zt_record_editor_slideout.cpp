/*
 * Builds the slideout panels that edit or view one database record, driven by a traits object that
 * supplies the store lookup, the JSON parser, the caption word and the entity class. A shared base
 * keeps the context pointers, the two-page frame and the stop event. The constructors only build
 * widgets; start() then reads the context, takes the record from the launch payload and shows it.
 * In the editor, an edit session holds the user's changes, its signals refresh the form, and
 * button presses run through it as coroutines. The viewer instead replaces its record when the
 * store reports another version.
 */
#include "application/slideouts/record_editors/zt_record_editor_slideout.h"

#include "application/slideouts/zt_launched_slideout.h"
#include "core/apps/zt_application_events.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/edit/zt_selection_lock.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/metadata/metadata_type_registrations.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/slideout/zt_slideout.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace zt {

namespace {

// The expanding policy takes the spare width of a footer row, so buttons added after the gap sit
// at the far end.
QWidget *spacer()
{
    auto *gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return gap;
}

} // namespace

const MetadataComponents &registryMetadataComponents()
{
    // Filled once, on the first call, and kept until the program ends. Rows registered after that
    // call are not picked up.
    static const MetadataComponents components = [] {
        MetadataComponents made;
        const QList<ViewType> every{ViewType::form,      ViewType::list,  ViewType::shop,
                                    ViewType::orderLine, ViewType::table, ViewType::tile,
                                    ViewType::grid};
        for (const ZTMetadataTypeRegistration &row :
             ZTMetadataTypeRegistrations::instance().rows()) {
            // A row with both a viewer and an editor yields two entries. Viewers are offered for
            // the seven view types above, editors for forms only.
            if (row.viewer)
                made.add({ZTMetadataTypeRegistrations::viewerTagOf(row),
                          MetadataComponents::Kind::viewer, every});
            if (row.editor)
                made.add({ZTMetadataTypeRegistrations::editorTagOf(row),
                          MetadataComponents::Kind::editor,
                          {ViewType::form}});
        }
        return made;
    }();
    return components;
}

// The payload is either a record id or JSON text. A stored record is cloned, so the caller may
// change the result without touching the store. A miss gives a blank object of the entity class,
// which looks the same as a new record; a caller that needs to tell them apart must ask findStored
// itself, as takeRecord() does.
std::unique_ptr<IDatabaseObject>
ZTRecordSlideoutTraits::payloadRecord(const ZTComponentContext &context,
                                      const QString &payload) const
{
    if (isRecordId(payload)) {
        if (findStored) {
            if (const auto stored = findStored(context, toRecordId(payload)))
                return stored->cloneObject();
        }
        return IDatabaseObject::forClass(entityClass);
    }
    // Bad JSON must not stop the panel from opening. A parse error, a value that is not a map
    // (such as a list) or a missing fromJson all end in the blank record below.
    try {
        const JsonValue value = parseJson(QByteArrayView(payload.toUtf8()));
        if (value.isMap() && fromJson)
            return fromJson(value);
    } catch (const std::exception &) {
    }
    return IDatabaseObject::forClass(entityClass);
}

// With the word Folder and a record named Invoices the result is Folder 'Invoices'. A record
// without an id gives just Folder, unless named is true, as the viewer passes it.
QString ZTRecordSlideoutTraits::caption(const SharedText &texts, const IDatabaseObject &record,
                                        bool named) const
{
    const QString bare = word ? word(texts) : QString();
    if (!named && !isRecordId(record.id))
        return bare;
    return bare + QStringLiteral(" '") + record.name + u'\'';
}

// ---- shared

ZTRecordSlideoutBase::ZTRecordSlideoutBase(const ZTComponentContext &context,
                                           const ZTRecordSlideoutTraits &traits,
                                           std::optional<JsonMap> parameters, bool named,
                                           QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_traits(traits)
    , m_parameters(std::move(parameters))
    , m_applicationInfo(ZTContentViewerRules::applicationInfoOf(m_parameters))
    , m_named(named)
{}

ZTRecordSlideoutBase::~ZTRecordSlideoutBase() = default;

std::function<QString()> ZTRecordSlideoutBase::caption(QWidget *) const
{
    // The returned function can outlive this widget, so it holds a guarded pointer and gives an
    // empty string once the widget is gone. It reads the record and the texts at each call, so the
    // caption follows later changes.
    QPointer<const ZTRecordSlideoutBase> self(this);
    return [self] {
        return self ? self->m_traits.caption(SharedText::current(), self->shownRecord(),
                                             self->m_named)
                    : QString();
    };
}

// These pointers can be null while the context is incomplete, so the code that uses them tests
// them first. Calling this again picks up whatever has been provided since.
void ZTRecordSlideoutBase::readProvided()
{
    m_client = m_context.client();
    m_bus = m_context.bus;
    m_userInfo = m_context.userInfo;
    m_definitions = m_context.stores.definitions;
    m_folders = m_context.stores.folders;
}

void ZTRecordSlideoutBase::makeFrame(QWidget *form, QList<QWidget *> buttons)
{
    // The rows keep their own height: the space below a short form stays empty.
    auto *top = new QWidget;
    auto *topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(0, 0, 0, 0);
    topColumn->addWidget(form);
    topColumn->addStretch(1);
    // The page order is a contract with showProgress(): index 0 is the form, index 1 the progress
    // indicator.
    m_pages = new QStackedWidget;
    m_pages->addWidget(top);
    auto *busy = new QWidget;
    auto *column = new QVBoxLayout(busy);
    column->addWidget(new ZTCircularProgressIndicator({}, busy), 0, Qt::AlignCenter);
    m_pages->addWidget(busy);
    auto *layout = tightColumn(this);
    m_slideout =
        launchedSlideout(m_context, m_applicationInfo.componentId,
                         {.content = m_pages, .buttons = std::move(buttons), .scroll = true}, this);
    layout->addWidget(m_slideout);
}

// Only the visible page changes. The form stays alive behind the indicator and keeps its contents.
void ZTRecordSlideoutBase::showProgress(bool busy)
{
    m_pages->setCurrentIndex(busy ? 1 : 0);
}

// Nothing is closed here directly: the event asks for the component to be stopped. Without a bus
// or a component id the call does nothing.
void ZTRecordSlideoutBase::stop()
{
    if (m_bus && !m_applicationInfo.componentId.isEmpty())
        m_bus->fire(ZTApplicationStopEvent{m_applicationInfo.componentId});
}

// ---- editor

ZTRecordEditorWaits &ZTRecordEditorSlideout::waits()
{
    // One instance is shared by the editors and handed out by mutable reference. connectSession()
    // reads the delay once per editor, so a change reaches only sessions connected afterwards.
    static ZTRecordEditorWaits given;
    return given;
}

// m_record starts as a blank object so that code reading it before start() has something to
// dereference. The session does not exist yet, which is why the button handlers test for it.
ZTRecordEditorSlideout::ZTRecordEditorSlideout(const ZTComponentContext &context,
                                               const ZTRecordSlideoutTraits &traits,
                                               std::optional<JsonMap> parameters, QWidget *parent,
                                               FooterExtras extras)
    : ZTRecordSlideoutBase(context, traits, std::move(parameters), false, parent)
    , m_record(IDatabaseObject::forClass(traits.entityClass))
{
    m_container = new ZTMetadataContainer(m_context, nullptr);
    m_validate =
        new ZTValidateButton({.onPressed = [this] { onValidateClick(); }, .withLabel = true});
    m_cancel = new ZTCancelButton({.onPressed = [this] { onCancelClick(); }, .withLabel = true});
    m_save = new ZTSaveButton({.onPressed = [this] { onSaveClick(); }, .withLabel = true});
    // With no extras, Validate stands at the start of the row, and Cancel and Save at its end,
    // behind the gap.
    QList<QWidget *> buttons{m_validate};
    buttons << extras.afterValidate << spacer() << m_cancel << m_save << extras.afterSave;
    makeFrame(m_container, std::move(buttons));
}

// Kept apart from construction because a hook overridden in a subclass would resolve to the base
// version if it were called from this class's constructor.
void ZTRecordEditorSlideout::start()
{
    readDependencies();
}

ZTRecordEditorSlideout::~ZTRecordEditorSlideout()
{
    // The opener's lock goes back once any save in flight has settled; signed out, the server
    // dropped it already.
    ZTSelectionLock::releaseAdopted(std::move(m_lock), m_userInfo && m_userInfo->isSignedIn(),
                                    [session = m_session](std::function<void()> release) {
                                        // The lambda owns a share of the session, so a save that
                                        // outlasts this widget can still settle before the lock is
                                        // released. Without a session there is nothing to wait
                                        // for.
                                        if (session)
                                            session->whenSettled(std::move(release));
                                        else
                                            release();
                                    });
}

// The order matters: takeRecord() needs the stores just read, and connectSession() needs the
// session that takeRecord() creates. Taking, connecting and adopting each happen once, guarded by
// flags, so this may run again when more of the context is known; showRecord() runs each time.
void ZTRecordEditorSlideout::readDependencies()
{
    readProvided();
    takeRecord();
    connectSession();
    adoptLock();
    dependenciesRead();
    showRecord();
}

void ZTRecordEditorSlideout::adoptLock()
{
    // The opener's lock on the id it launched with, captured once: the record edited may be
    // another (an id no store holds is edited as a new record) or none (a file not found).
    if (m_lockAdopted || !m_client || !m_userInfo)
        return;
    m_lockAdopted = true;
    // An id payload of 42 gives a list holding 42, even if no store knows that record. JSON
    // without an id leaves the list empty.
    QList<qint64> ids;
    const QString payload = m_applicationInfo.payload;
    if (isRecordId(payload)) {
        ids << toRecordId(payload);
    } else {
        // A JSON record names its own id; no store is read for it.
        const std::unique_ptr<IDatabaseObject> launched =
            m_traits.payloadRecord(m_context, payload);
        if (isRecordId(launched->id))
            ids << *launched->id;
    }
    ZTLockContext context{.client = m_client, .bus = m_bus};
    context.customerId = m_userInfo->customerId().value_or(0);
    context.userId = m_userInfo->userId();
    m_lock = std::make_shared<ZTSelectionLock>(ZTSelectionLock::adopt(
        std::move(context), entityClassName(m_traits.entityClass), std::move(ids)));
}

void ZTRecordEditorSlideout::takeRecord()
{
    const QString payload = m_applicationInfo.payload;
    // payloadRecord() would hide a miss behind a blank record, so the store is asked here. The
    // answer decides both whether to wait for the definitions and whether to fetch the record
    // below.
    const bool uncached =
        isRecordId(payload) && !m_traits.findStored(m_context, toRecordId(payload));
    // An id needs the store to be read (placed); a JSON record is taken at once. Either is
    // taken once.
    if (m_taken || (uncached && !m_definitions))
        return;
    m_taken = true;
    m_record = m_traits.payloadRecord(m_context, payload);
    // Must run before the clone below, so that what it sets is part of the record the session
    // starts from.
    prepareRecord(*m_record);
    // The session gets its own copy, so later changes to m_record do not alter the session's
    // starting point.
    m_session = std::make_shared<ZTRecordEditSession>(
        std::shared_ptr<const IDatabaseObject>(m_record->cloneObject()));
    // A running save can keep the session alive after this widget is destroyed, hence the guarded
    // pointer. With the widget gone, the record is left as it is.
    QPointer<const ZTRecordEditorSlideout> member(this);
    m_session->setShape([member](IDatabaseObject &record, ZTSendStep step) {
        if (!member)
            return;
        // The choices are applied at each step except the store step, while shapeSend() runs at
        // every one and is told which it is.
        if (step != ZTSendStep::store)
            member->applyChoices(record);
        member->shapeSend(record, step);
    });
    // Passing this as the context object ends these connections when the widget is destroyed, so
    // the lambdas never run on a dead editor.
    connect(m_session.get(), &ZTRecordEditSession::fieldValueChanged, this,
            [this](const QString &key) { onSessionValueChanged(key); });
    connect(m_session.get(), &ZTRecordEditSession::busyChanged, this, [this] { updateBusy(); });
    connect(m_session.get(), &ZTRecordEditSession::reportChanged, this,
            [this] { m_container->doUpdateValidationReport(m_session->report()); });
    // Only an id that the store lacks is fetched, and only if launchedFetch() supplies a function;
    // otherwise the blank record is edited. The phase signal is connected before load(), so a
    // change during that call is not missed.
    if (const auto fetch = uncached ? launchedFetch() : nullptr) {
        connect(m_session.get(), &ZTRecordEditSession::phaseChanged, this,
                [this](ZTRecordEditSession::Phase phase) { onPhaseChanged(phase); });
        m_session->load(fetch(toRecordId(payload)));
    }
}

// While loading, the form shows a blank record. On success m_record is replaced and the form drawn
// again; if the record is missing, recordMissing() decides what happens.
void ZTRecordEditorSlideout::onPhaseChanged(ZTRecordEditSession::Phase phase)
{
    if (phase == ZTRecordEditSession::Phase::editing) {
        // The fetched record, as the store holds it now.
        m_record = m_session->original()->cloneObject();
        dependenciesRead();
        showRecord();
    } else if (phase == ZTRecordEditSession::Phase::missing) {
        recordMissing();
    }
    updateBusy();
}

void ZTRecordEditorSlideout::connectSession()
{
    // Until the client and the bus are known nothing can be sent: the presses stay disabled.
    if (m_connected || !m_session || !m_client || !m_bus)
        return;
    m_connected = true;
    // storeSaysConflicts is set for editors that do not validate, the same ones for which press()
    // calls store() instead of save().
    m_session->setOptions({.persister = persister(),
                           .bus = m_bus,
                           .delay = waits().delay,
                           .afterStore = afterStore(),
                           .storeSaysConflicts = !validates()});
}

// Builds a complete new settings object at each call, so it can be repeated after a fetch or a
// change of the active flag. The entity is a clone, which keeps the form from writing into
// m_record.
void ZTRecordEditorSlideout::showRecord()
{
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = ZTMetadataContainerMode::edit;
    settings->viewType = ViewType::form;
    settings->session = m_session;
    settings->setEntity(std::shared_ptr<IDatabaseObject>(m_record->cloneObject()));
    const MetadataDefinitionsStore *store = definitions();
    settings->metadataDefinitionsStore = store;
    if (store)
        settings->hiddenFields =
            store->findExcludedEditorFieldsForViewType(registryMetadataComponents());
    if (m_folders)
        settings->parentFolderNames = ZTMetadataSettings::fromFoldersStore(*m_folders);
    settings->extraDefinitions = extraDefinitions();
    settings->suffixItems = extraControls();
    settings->showInactive = false;
    settings->showSystemFields = false;
    settings->validationResult = validationReport();
    // Runs last, so it can override anything set above, and before the settings are handed to the
    // container.
    adjustSettings(*settings);
    m_container->setSettings(std::move(settings));
    updateBusy();
}

// Uses the session's original rather than the edited values, so the caption does not change while
// the user types a new name.
const IDatabaseObject &ZTRecordEditorSlideout::shownRecord() const
{
    return m_session && m_session->original() ? *m_session->original() : *m_record;
}

const MetadataDefinitionsStore *ZTRecordEditorSlideout::definitions() const
{
    return m_definitions;
}

const std::optional<CorvaneValidationResult> &ZTRecordEditorSlideout::validationReport() const
{
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::optional<CorvaneValidationResult> none;
    return m_session ? m_session->report() : none;
}

// Covers a running press, a launch fetch and whatever else isLoading() reports.
bool ZTRecordEditorSlideout::isBusy() const
{
    return (m_session &&
            (m_session->isBusy() || m_session->phase() == ZTRecordEditSession::Phase::loading)) ||
           isLoading();
}

void ZTRecordEditorSlideout::updateBusy()
{
    const bool busy = isBusy();
    showProgress(busy);
    // Editors without validation hide the Validate button and ask mayStore() instead of
    // mayPress(). saveAllowed() affects Save alone: when it is false and nothing else refuses,
    // Validate stays enabled and Save does not.
    const bool refused = busy || isBlocked() || !m_session ||
                         !(validates() ? m_session->mayPress() : m_session->mayStore());
    if (!validates())
        m_validate->hide();
    m_validate->setDisabled(refused);
    m_save->setDisabled(refused || !saveAllowed());
}

ZTRecordPersister ZTRecordEditorSlideout::persister() const
{
    return ZTRecordPersister::of(m_traits.entityClass, m_client);
}

// Reached only after a save that succeeded; the default is to close the panel.
void ZTRecordEditorSlideout::saved(const ZTEditOutcome &)
{
    close();
}

void ZTRecordEditorSlideout::onSessionValueChanged(const QString &key)
{
    // An edit of the active flag draws the form again, its fields enabled or not.
    if (key != u"active" || !m_session)
        return;
    // m_record's flag records the state the form was last drawn with. Going from true to false
    // redraws once, and a further signal with false does nothing. The flag must be updated before
    // showRecord(), which clones m_record for the form.
    const bool active = m_session->edited().active;
    if (active == m_record->active)
        return;
    m_record->active = active;
    showRecord();
}

// Returns null without a session or while fields have findings; three such fields raise one error
// event that names the count 3. Otherwise the caller gets its own copy, with the choices applied.
std::shared_ptr<IDatabaseObject> ZTRecordEditorSlideout::readBack()
{
    if (!m_session)
        return nullptr;
    if (m_session->hasFindings()) {
        if (m_bus)
            m_bus->fire(SimpleErrorEvent{
                SharedText::current().invalidFieldCount(int(m_session->keysWithFindings().size())),
                std::nullopt});
        return nullptr;
    }
    std::shared_ptr<IDatabaseObject> record = m_session->editedCopy();
    applyChoices(*record);
    return record;
}

void ZTRecordEditorSlideout::onValidateClick()
{
    ZTTracerMixin::trace(*m_traits.editorLogger);
    press(false);
}

void ZTRecordEditorSlideout::onSaveClick()
{
    ZTTracerMixin::trace(*m_traits.editorLogger);
    press(true);
}

// Checks the state again instead of relying on disabled buttons, so a second press during a
// running one is dropped. A validate press is also dropped where the editor does not validate.
void ZTRecordEditorSlideout::press(bool saving)
{
    if (!m_session || !(validates() ? m_session->mayPress() : m_session->mayStore()) || isBusy() ||
        isBlocked() || (!saving && !validates()))
        return;
    // The record as last read back: what the caption and the member's rules name from now on.
    if (!m_session->hasFindings()) {
        std::shared_ptr<IDatabaseObject> record = m_session->editedCopy();
        applyChoices(*record);
        m_record = std::move(record);
    }
    // The lambda captures nothing on purpose. Parameters are moved into the coroutine frame and
    // survive suspension, while captures would live in the lambda object, which is gone once
    // press() returns.
    auto run = [](QPointer<ZTRecordEditorSlideout> self, QCoro::Task<ZTEditOutcome> task,
                  bool saving) -> QCoro::Task<> {
        const ZTEditOutcome outcome = co_await std::move(task);
        // The user may have closed the panel during the wait, so the widget is tested again before
        // use.
        if (self)
            self->finished(outcome, saving);
    };
    const ZTEditLocale locale = ZTEditLocale::current();
    QCoro::Task<ZTEditOutcome> pressed = !validates() ? m_session->store()
                                         : saving     ? m_session->save(locale)
                                                      : m_session->validate(locale);
    // Nobody awaits this task, so it runs on after press() returns and reports back through
    // finished().
    detach(run(this, std::move(pressed), saving),
           saving ? "saving a record" : "validating a record");
}

// settled() is emitted for failed saves and plain validations too. It comes before saved(), which
// by default asks for the panel to be closed.
void ZTRecordEditorSlideout::finished(const ZTEditOutcome &outcome, bool saving)
{
    updateBusy();
    Q_EMIT settled();
    if (saving && outcome.isSaved())
        saved(outcome);
}

void ZTRecordEditorSlideout::onCancelClick()
{
    ZTTracerMixin::trace(*m_traits.editorLogger);
    // A save in flight still settles; no press is taken from now on.
    if (m_session)
        m_session->close();
    close();
}

void ZTRecordEditorSlideout::close()
{
    stop();
}

// ---- viewer

ZTRecordViewerSlideout::ZTRecordViewerSlideout(const ZTComponentContext &context,
                                               const ZTRecordSlideoutTraits &traits,
                                               std::optional<JsonMap> parameters, QWidget *parent,
                                               QList<QWidget *> footerStart)
    : ZTRecordSlideoutBase(context, traits, std::move(parameters), true, parent)
    , m_record(IDatabaseObject::forClass(traits.entityClass))
{
    m_form = new QWidget;
    auto *column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    m_close = new ZTCloseButton({.onPressed = [this] { onCloseClick(); }, .withLabel = true});
    // Buttons given by the caller come first, and the gap moves Close to the end of the row.
    footerStart << spacer() << m_close;
    makeFrame(m_form, std::move(footerStart));
}

void ZTRecordViewerSlideout::start()
{
    readDependencies();
}

ZTRecordViewerSlideout::~ZTRecordViewerSlideout() = default;

void ZTRecordViewerSlideout::readDependencies()
{
    readProvided();
    const QString payload = m_applicationInfo.payload;
    // JSON is taken at once, while an id waits until the definitions are there. Once taken, the
    // payload is not read again, so a later call does not undo an update from the store.
    if (!m_taken && (!isRecordId(payload) || m_definitions)) {
        m_taken = true;
        std::unique_ptr<IDatabaseObject> record = m_traits.payloadRecord(m_context, payload);
        prepareRecord(*record);
        // The store's records stay as they are: the fields are added to a copy.
        if (m_definitions)
            record = ZTRecordEditorRules::addViewerFields(*record, m_traits.viewerFields,
                                                          *m_definitions);
        m_record = std::shared_ptr<const IDatabaseObject>(std::move(record));
    }
    QPointer<ZTRecordViewerSlideout> self(this);
    // The subscription is made anew at each call. Its callback goes through a guarded pointer,
    // since the store can outlive this panel.
    m_listening = m_traits.listen ? m_traits.listen(m_context,
                                                    [self] {
                                                        if (self)
                                                            self->onStoreChanged();
                                                    })
                                  : ZTSubscription();
    dependenciesRead();
    showRecord();
}

const MetadataDefinitionsStore *ZTRecordViewerSlideout::definitions() const
{
    return m_definitions;
}

// The notification does not say which record changed, so the shown one is looked up again. With
// version 3 on screen and 4 in the store, the form is redrawn; an equal version is ignored. A
// record that has left the store stays on screen as last seen.
void ZTRecordViewerSlideout::onStoreChanged()
{
    if (!isRecordId(m_record->id))
        return;
    const std::shared_ptr<const IDatabaseObject> stored =
        m_traits.findStored(m_context, *m_record->id);
    if (!stored || stored->version == m_record->version)
        return;
    m_record = stored;
    showRecord();
}

void ZTRecordViewerSlideout::showRecord()
{
    showProgress(isLoading());
    m_close->setDisabled(isLoading());
    // A new version or active state is a new container, as its key is a new key.
    const QString key = m_record->getRecordKey(QStringLiteral("ZTMetadataContainer"));
    QWidget *form = m_form;
    if (!m_container || key != m_shownKey) {
        // deleteLater() lets pending events of the old container finish. The new one goes in at
        // index 0, above the parts added through addBelowForm().
        if (m_container)
            m_container->deleteLater();
        m_container = new ZTMetadataContainer(m_context, nullptr, {}, form);
        m_container->setObjectName(key);
        static_cast<QVBoxLayout *>(form->layout())->insertWidget(0, m_container);
        m_shownKey = key;
    }
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = ZTMetadataContainerMode::view;
    settings->viewType = ViewType::form;
    settings->readOnly = true;
    settings->disabled = greysInactive() && !m_record->active;
    // The record is shared rather than cloned, unlike in the editor, because it is held as const.
    settings->setEntity(m_record);
    const MetadataDefinitionsStore *store = definitions();
    settings->metadataDefinitionsStore = store;
    if (m_definitions)
        settings->hiddenFields =
            m_definitions->findExcludedViewerFieldsForViewType(registryMetadataComponents());
    if (m_folders)
        settings->parentFolderNames = ZTMetadataSettings::fromFoldersStore(*m_folders);
    settings->extraDefinitions = extraDefinitions();
    settings->suffixItems = extraControls();
    // Inactive entries and system fields are shown here, while the editor hides both.
    settings->showInactive = true;
    settings->showSystemFields = true;
    m_container->setSettings(std::move(settings));
}

// Parts are appended after the container and stay in place when showRecord() replaces it.
void ZTRecordViewerSlideout::addBelowForm(QWidget *part)
{
    m_form->layout()->addWidget(part);
}

void ZTRecordViewerSlideout::onCloseClick()
{
    ZTTracerMixin::trace(*m_traits.viewerLogger);
    stop();
}

} // namespace zt
