/*
 * Imports uploaded spreadsheets into a folder through a chosen import definition, with an optional
 * dry run and a rebuild of the imported layouts. Data moves from the browse button into m_files,
 * then through importAll() to the run, whose log is shown as the result. Handlers change members
 * and call refresh(), which redraws the form from them, while rebuildBrowse() replaces the browse
 * button when its enabled state changes. m_processing covers both uploading and importing, and
 * m_uploading tells the two apart. Coroutines hold the slideout weakly and check it after each
 * wait, because it may be closed meanwhile.
 */
#include "application/slideouts/imports/zt_spreadsheet_import_slideout.h"

#include "application/l10n/application_text.h"
#include "application/slideouts/imports/zt_import_form_parts.h"
#include "application/slideouts/imports/zt_spreadsheet_import_status.h"
#include "application/slideouts/zt_launched_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_slideout_parameters.h"
#include "core/edit/zt_selection_lock.h"
#include "core/editors/zt_spreadsheet_import_status.h"
#include "core/events/app_events.h"
#include "core/file_system/zt_spreadsheet_import_run.h"
#include "core/file_system/zt_template_actions.h"
#include "core/models/zt_configuration_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/uploads/zt_upload_limit.h"
#include "l10n/shared_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/int_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "protocol/client/client.h"
#include "protocol/endpoints/endpoint_table.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/buttons/zt_snackbar.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/pickers/zt_import_definition_picker.h"
#include "widgets/platform/zt_file_upload_controls.h"
#include "widgets/slideout/zt_slideout.h"

#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace zt {

namespace zt_spreadsheet_import_slideout {

// Both values are shared by all slideouts. The job timeout of 60'000 ms, one minute, is read in
// startRun(), so a change affects slideouts built afterwards; the pause is read each time a browse
// button is made.
std::chrono::milliseconds jobTimeout{60'000};
std::chrono::milliseconds browsePause{100};

using Parts = ZTImportFormParts;
const QString &kNone = Parts::kNone;

// Cuts the path off at the last slash of either kind: for "a/b\c.csv" the positions are 1 and 3,
// so "c.csv" remains. With no slash both searches give -1 and the name is kept whole. The
// description's name wins over the upload's own.
QString shownName(const UploadResponse &file)
{
    const QString name = file.description ? file.description->name : file.name;
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return slash < 0 ? name : name.mid(slash + 1);
}

} // namespace zt_spreadsheet_import_slideout

const QStringList &ZTSpreadsheetImportSlideout::extensions()
{
    static const QStringList list{u"xlsx"_qs, u"xlsm"_qs, u"ods"_qs, u"csv"_qs, u"tsv"_qs};
    return list;
}

QWidget *ZTSpreadsheetImportSlideout::create(const ZTComponentContext &context,
                                             const std::optional<QString> &,
                                             const std::optional<JsonMap> &parameters,
                                             QWidget *parent)
{
    return new ZTSpreadsheetImportSlideout(context, parameters, parent);
}

void ZTSpreadsheetImportSlideout::setJobTimeoutForTests(std::chrono::milliseconds timeout)
{
    zt_spreadsheet_import_slideout::jobTimeout = timeout;
}

void ZTSpreadsheetImportSlideout::setBrowsePauseForTests(std::chrono::milliseconds pause)
{
    zt_spreadsheet_import_slideout::browsePause = pause;
}

ZTSpreadsheetImportSlideout::ZTSpreadsheetImportSlideout(const ZTComponentContext &context,
                                                         std::optional<JsonMap> parameters,
                                                         QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_applicationInfo(parameters ? ZTApplicationInfo::fromMap(*parameters) : ZTApplicationInfo{})
    , m_client(context.client())
    , m_bus(context.bus)
    , m_userInfo(context.userInfo)
    , m_filesStore(context.stores.files)
{
    namespace S = zt_spreadsheet_import_slideout;
    using A = ApplicationText;
    const ZTSpreadsheetImportSlideoutParameters params =
        ZTSpreadsheetImportSlideoutParameters::fromJsonText(m_applicationInfo.payload);
    // Reading the target can throw, and the slideout still has to open then, so the failure is
    // turned into 0, which the checks below treat as no target.
    try {
        m_targetId = params.targetId();
    } catch (const std::exception &) {
        m_targetId = 0; // a payload without one imports into no folder
    }
    m_applicationId = params.applicationId();
    // A payload without an application id falls back to the launching parent's id, or to an empty
    // text.
    if (m_applicationId.isEmpty())
        m_applicationId = m_applicationInfo.parentId.value_or(QString());

    (new ZTProvider(this))->provide<ZTFormFieldModel>([](const ZTProvider &) {
        return std::make_shared<ZTFormFieldModel>(
            ZTFormFieldValues{.dataWidth = kDataWidth, .labelWidth = kLabelWidth});
    });

    m_sizeText = S::Parts::plainText();
    auto *target = new QWidget;
    auto *targetLine = new QHBoxLayout(target);
    targetLine->setContentsMargins(0, 0, 0, 0);
    // Just one of the two widgets is made, so m_targetPath or m_targetText stays unset.
    if (m_targetId > 0) {
        m_targetPath = new ZTFolderPath(m_context, {.folderId = m_targetId}, target);
        targetLine->addWidget(m_targetPath);
    } else {
        m_targetText = S::Parts::plainText(S::kNone);
        targetLine->addWidget(m_targetText);
    }
    targetLine->addStretch(1);

    QPointer<ZTSpreadsheetImportSlideout> self(this);
    m_picker =
        new ZTImportDefinitionPicker(m_context, {.onImportDefinitionSelect =
                                                     [self](qint64 id) {
                                                         if (self)
                                                             self->ON_ImportDefinitionSelected(id);
                                                     },
                                                 .needsParentId = m_targetId > 0});
    m_dryRunBox = new ZTCheckBox(
        {.value = m_dryRun, .onChanged = [this](bool value) { ON_DryRunChanged(value); }});
    m_rebuildBox = new ZTCheckBox({.value = m_rebuildThumbnails, .onChanged = [this](bool value) {
                                       ON_RebuildMediaChanged(value);
                                   }});
    auto *filesBox = new QWidget;
    filesBox->setFixedWidth(kDataWidth); // the names end at the cell's end
    m_fileColumn = tightColumn(filesBox, 2);

    m_progressRow = S::Parts::progressBox();
    // Stays an empty box until setProcessing() puts the counters of an import into its column.
    m_statusRow = S::Parts::busyBox(S::Parts::kStatusHeight);
    m_statusColumn = new QVBoxLayout(m_statusRow);

    // The result, with its copy button in the top right corner.
    auto *result = new QWidget;
    auto *resultStack = new QGridLayout(result);
    resultStack->setContentsMargins(0, 0, 0, 0);
    m_logText = S::Parts::plainText();
    m_logText->setWordWrap(true);
    m_logText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_copy = S::Parts::copyButton([this] { ON_CopyClick(); });
    auto *resultRow = S::Parts::row(currentText(&A::spreadsheetImportResult), m_logText,
                                    ZTFormFieldDividerLines::bottomOnly);
    // Both widgets share cell 0,0, so they overlap. The button is added second and therefore lies
    // above the text, where it can be clicked.
    resultStack->addWidget(resultRow, 0, 0);
    resultStack->addWidget(m_copy, 0, 0, Qt::AlignTop | Qt::AlignRight);
    resultStack->setContentsMargins(0, 0, 0, 0);
    m_copy->setContentsMargins(0, 10, 10, 0);

    auto *content = new QWidget;
    auto *column = tightColumn(content);
    column->addWidget(S::Parts::row([] { return WidgetsText::current().uploadSize(); }, m_sizeText,
                                    ZTFormFieldDividerLines::both));
    column->addWidget(S::Parts::row([] { return WidgetsText::current().uploadTarget(); }, target,
                                    ZTFormFieldDividerLines::bottomOnly));
    column->addWidget(S::Parts::row(currentText(&A::spreadsheetImportDefinition), m_picker,
                                    ZTFormFieldDividerLines::bottomOnly));
    column->addWidget(S::Parts::row(currentText(&A::spreadsheetImportDryRun), m_dryRunBox,
                                    ZTFormFieldDividerLines::bottomOnly));
    column->addWidget(S::Parts::row(currentText(&A::connectRebuildThumbnails), m_rebuildBox,
                                    ZTFormFieldDividerLines::bottomOnly));
    // The text is worked out when the label is refreshed, not once: one file asks for the
    // singular, while none or several ask with 2 for the plural.
    m_filesRow = S::Parts::row(
        [self] {
            return WidgetsText::current().uploadFiles(self && self->m_files.size() == 1 ? 1 : 2);
        },
        filesBox, ZTFormFieldDividerLines::bottomOnly);
    column->addWidget(m_filesRow);
    column->addWidget(m_progressRow);
    column->addWidget(m_statusRow);
    column->addWidget(result);
    column->addStretch(1);

    // A fixed place in the button row for the browse button, which rebuildBrowse() deletes and
    // makes again without disturbing the order of the other buttons.
    m_browseSlot = new QWidget;
    auto *browseLine = new QHBoxLayout(m_browseSlot);
    browseLine->setContentsMargins(0, 0, 0, 0);
    m_import = new ZTImportButton({.onPressed = [this] { ON_Import(); }, .withLabel = true});
    m_close = new ZTCloseButton({.onPressed = [this] { ON_CloseClick(); }, .withLabel = true});
    auto *space = new QWidget;
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_slideout = launchedSlideout(
        m_context, m_applicationInfo.componentId,
        {.content = content, .buttons = {m_browseSlot, space, m_import, m_close}, .scroll = true},
        this);
    layout->addWidget(m_slideout);
    // The first browse button is disabled, since the upload limit is not known yet. startRun()
    // comes last because the limit's answer calls rebuildBrowse() and refresh(), which need the
    // finished widgets.
    rebuildBrowse();
    refresh();
    startRun();
}

ZTSpreadsheetImportSlideout::~ZTSpreadsheetImportSlideout()
{
    if (m_statusModel)
        m_statusModel->dispose();
    if (m_run)
        m_run->dispose();
    // The opener's lock on the target goes back once the import under way has settled; signed
    // out, the server dropped it already.
    ZTSpreadsheetImportRun *run = m_run;
    ZTSelectionLock::releaseAdopted(std::move(m_lock), m_userInfo && m_userInfo->isSignedIn(),
                                    [run](std::function<void()> release) {
                                        if (run)
                                            run->releaseWhenSettled(std::move(release));
                                    });
}

std::function<QString()> ZTSpreadsheetImportSlideout::caption(QWidget *) const
{
    return [] { return SharedText::current().drawerSpreadsheetImport(); };
}

// Without a client, bus or user info there is no run and the limit is not asked for. The browse
// button then stays disabled and ON_Import() returns early.
void ZTSpreadsheetImportSlideout::startRun()
{
    if (!m_client || !m_bus || !m_userInfo)
        return;

    ZTDrawerFlowContext context;
    context.lock = ZTLockContext{.client = m_client, .bus = m_bus};
    context.lock.customerId = m_userInfo->customerId().value_or(0);
    context.lock.userId = m_userInfo->userId();
    context.lock.language = SharedText::current().language();
    context.applicationId = m_applicationId;
    IUuidFactory *uuids = m_context.uuids;
    // The job's address, made once for every import of this slideout.
    const QString address =
        uuids ? uuids->newUuid() : QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Gives the same address on every call, because the text is made beforehand and captured by
    // copy.
    context.newAddress = [address] { return address; };
    context.locale = ApplicationText::current().regionalLocaleName();
    context.jobTimeout = zt_spreadsheet_import_slideout::jobTimeout;
    // The opener already holds the lock on the folder, so it is adopted here, not taken anew; with
    // no target folder there is nothing to lock and m_lock stays empty.
    if (m_targetId > 0)
        m_lock = std::make_shared<ZTSelectionLock>(
            ZTSelectionLock::adopt(context.lock, u"CorvaneFolder"_qs, {m_targetId}));
    m_run = new ZTSpreadsheetImportRun(context, this);
    // Each change of the log redraws the form, so progress appears while the import is still
    // running.
    connect(m_run, &ZTSpreadsheetImportRun::logChanged, this, [this] { refresh(); });
    detach(askLimit(QPointer(this)), "spreadsheet import upload limit");
}

// Runs once per slideout. The first use of self needs no check, as startRun() calls this on a live
// object; after the wait it may be gone.
QCoro::Task<> ZTSpreadsheetImportSlideout::askLimit(QPointer<ZTSpreadsheetImportSlideout> self)
{
    Client *client = self->m_client;
    // Asks for the volatile storage because that is where the browse button uploads to.
    const CallResult<qint64> limit = co_await askUploadLimit(*client, StorageId::Volatile);
    if (!self)
        co_return;
    if (limit) {
        self->m_maximumContentLength = *limit;
        self->m_limitKnown = true;
    } else {
        // m_limitKnown stays false here, so browsing remains disabled, and the size row says that
        // the maximum is unknown.
        self->m_limitFailed = true;
    }
    self->rebuildBrowse();
    self->refresh();
}

QString ZTSpreadsheetImportSlideout::logText() const
{
    return m_run ? m_run->log() : QString();
}

QStringList ZTSpreadsheetImportSlideout::fileNames() const
{
    QStringList names;
    for (const UploadResponse &file : m_files)
        names << zt_spreadsheet_import_slideout::shownName(file);
    return names;
}

void ZTSpreadsheetImportSlideout::ON_ImportDefinitionSelected(qint64 id)
{
    ZTTracerMixin::trace(logger(), QString::number(id));
    m_importDefinitionId = id;
    // The browse button is enabled only with a definition above 0, so a choice may need a new
    // button.
    rebuildBrowse();
    refresh();
}

void ZTSpreadsheetImportSlideout::ON_DryRunChanged(bool value)
{
    ZTTracerMixin::trace(logger());
    // Storing is enough: importAll() copies the value when an import starts, and no other control
    // depends on it.
    m_dryRun = value;
}

void ZTSpreadsheetImportSlideout::ON_RebuildMediaChanged(bool value)
{
    ZTTracerMixin::trace(logger());
    m_rebuildThumbnails = value;
}

void ZTSpreadsheetImportSlideout::ON_BrowseStart()
{
    ZTTracerMixin::trace(logger());
    // A new browse starts from nothing: files uploaded before are dropped.
    m_files.clear();
    if (m_run)
        m_run->clear();
    // Must be set before setProcessing(true), which would otherwise take the upload for an import
    // and create the counters for it.
    m_uploading = true;
    setProcessing(true);
}

void ZTSpreadsheetImportSlideout::ON_Upload(const UploadResponse &response)
{
    ZTTracerMixin::trace(logger(), response.name);
    m_files.append(response);
    // Adds the name to the list and may switch the row's label from plural to singular or back.
    // The import button stays disabled until the batch ends and m_processing is cleared.
    refresh();
}

void ZTSpreadsheetImportSlideout::ON_BrowseReady()
{
    ZTTracerMixin::trace(logger());
    // Cleared before setProcessing(false), because rebuildBrowse(), queued there, returns early
    // while an upload is marked as running. The uploaded files stay in m_files for the import.
    m_uploading = false;
    if (m_run)
        m_run->clear();
    setProcessing(false);
}

// A cancelled browse ends like a finished one, so files uploaded before the cancel remain ready to
// import.
void ZTSpreadsheetImportSlideout::ON_BrowseCancel()
{
    ON_BrowseReady();
}

void ZTSpreadsheetImportSlideout::ON_Import()
{
    ZTTracerMixin::trace(logger());
    // Repeats the conditions of the import button and adds the run itself, so a call by another
    // way cannot start a second import or one without files.
    if (m_processing || !m_run || m_files.isEmpty() || m_importDefinitionId <= 0)
        return;
    detach(importAll(QPointer(this)), "spreadsheet import");
}

// Runs the whole import: marks the slideout busy, sends the files through the run, then either
// rebuilds layouts and closes, or returns to the idle form with the log showing.
QCoro::Task<> ZTSpreadsheetImportSlideout::importAll(QPointer<ZTSpreadsheetImportSlideout> self)
{
    self->setProcessing(true);
    // A snapshot of the choices, so the check for a dry run after the wait uses the values the
    // import was started with.
    const ZTSpreadsheetImportRequest request{.targetId = self->m_targetId,
                                             .importDefinitionId = self->m_importDefinitionId,
                                             .dryRun = self->m_dryRun,
                                             .rebuildThumbnails = self->m_rebuildThumbnails};
    // The files leave m_files at the start, so the same uploads are not sent twice. Even after a
    // dry run, importing again needs a new browse.
    const QList<UploadResponse> files = std::exchange(self->m_files, {});
    const ZTSpreadsheetImportOutcome outcome = co_await self->m_run->run(files, request);
    if (!self)
        co_return;
    // A dry run writes nothing, so nothing is rebuilt; a run that ended early shows its log.
    if (!request.dryRun && !outcome.failed && !outcome.cancelled) {
        // Narrows the imported records down to the layouts. With none, control falls through to
        // the end, and the slideout stays open with its log.
        const QList<qint64> layouts = co_await ZTSpreadsheetImportRun::importedLayouts(
            self->m_filesStore, request.targetId, self->m_run->recordIds());
        if (!self)
            co_return;
        if (!layouts.isEmpty()) {
            co_await rebuildLayouts(self, layouts);
            // On this path the slideout asks to be stopped; processing is not switched off and
            // settled() is not emitted.
            if (self)
                self->close();
            co_return;
        }
    }
    self->setProcessing(false);
    Q_EMIT self->settled();
}

// Describes the rebuild as a job of callbacks and waits for it. The callbacks hold the slideout
// and the store weakly, as either may go away while the job runs.
QCoro::Task<>
ZTSpreadsheetImportSlideout::rebuildLayouts(QPointer<ZTSpreadsheetImportSlideout> self,
                                            QList<qint64> layouts)
{
    const auto *configuration = self->m_context.configuration;
    QPointer<FilesStore> files = self->m_filesStore;
    ZTPdfFormatJob job{
        .selectedFileIds = layouts,
        .cached = [files](qint64 id) { return files ? files->findById(id) : nullptr; },
        .generatorFlag = configuration && configuration->generatorHasConsumers()};
    const auto *factories = self->m_context.dialogs;
    // Without a dialog factory the job's formatter stays unset. The factory and the component id
    // are copied, so the callback does not reach into the slideout for them.
    if (factories && factories->penrovaFormatter) {
        const auto maker = factories->penrovaFormatter;
        const QString caller = self->m_applicationInfo.componentId;
        job.formatter = [self, maker, caller](QList<qint64> ids) -> QCoro::Task<> {
            if (self)
                co_await openMadeDialog(
                    self,
                    [maker, caller, ids] { return maker(caller, ids, /*withCloseButton=*/false); },
                    u"PENROVA FORMATTER"_qs, logger());
        };
    }
    job.snackbar = [self](const QString &text) {
        if (self)
            ZTSnackbar::show(self, text, ZTAppIcons::server,
                             zt_spreadsheet_import_slideout::Parts::kRebuildBlue);
    };
    ZTLockContext context{.client = self->m_client, .bus = self->m_bus};
    // Missing user info gives customer 0 and no user id, the same fallback for the customer as in
    // startRun().
    context.customerId = self->m_userInfo ? self->m_userInfo->customerId().value_or(0) : 0;
    context.userId = self->m_userInfo ? self->m_userInfo->userId() : std::nullopt;
    co_await ZTPdfFormat::run(std::move(context), std::move(job));
}

// Cancelling comes before the stop request, so the run knows of it before the slideout can be
// taken down.
void ZTSpreadsheetImportSlideout::ON_CloseClick()
{
    ZTTracerMixin::trace(logger());
    // An import under way stops after its file; the lock goes back once it has settled.
    if (m_run)
        m_run->cancel();
    close();
}

void ZTSpreadsheetImportSlideout::ON_CopyClick()
{
    // Copies the run's own log, not the text on display, which has passed through shownLog(). An
    // empty log leaves the clipboard untouched and raises no notice.
    const QString log = m_run ? m_run->log() : QString();
    if (log.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(log);
    if (m_bus)
        m_bus->fire(
            AlertEvent{SharedText::current().copied(), QString(), NotificationSeverity::ok});
}

// Hides QWidget::close(): it fires a stop event for this component and does not close or delete
// the widget itself. Without a component id it does nothing.
void ZTSpreadsheetImportSlideout::close()
{
    if (m_bus && !m_applicationInfo.componentId.isEmpty())
        m_bus->fire(ZTApplicationStopEvent{m_applicationInfo.componentId});
}

// Switches the busy state for uploads and imports alike, but makes counters for an import alone.
// The old m_processing is compared first and overwritten afterwards, so a repeated true does not
// add a second set of counters.
void ZTSpreadsheetImportSlideout::setProcessing(bool processing)
{
    if (processing && !m_processing && m_run && !m_uploading) {
        // The counts of this run: a model of its own, made again at each start.
        m_statusModel = new ZTSpreadsheetImportStatusModel(*m_bus, m_run->address(), m_statusRow);
        m_status = new ZTSpreadsheetImportStatus(m_statusModel, m_statusRow);
        m_statusColumn->addWidget(m_status);
    } else if (!processing && m_statusModel) {
        m_statusModel->dispose();
        m_statusModel->deleteLater();
        // The view goes at once, while deleteLater() keeps its model until the event loop runs
        // again, so the view does not outlive the model it reads. The null pointer then hides the
        // status row in refresh().
        delete m_status;
        m_status = nullptr;
    }
    m_processing = processing;
    // Rebuilt after the call that may come from inside the button's own batch.
    QTimer::singleShot(0, this, [this] { rebuildBrowse(); });
    refresh();
}

void ZTSpreadsheetImportSlideout::rebuildBrowse()
{
    // Say the limit is known and definition 7 is picked while idle: enabled is true, the existing
    // button is disabled, and the comparison below becomes true == false, so the button is
    // replaced. Picking definition 8 next gives false == false and keeps it.
    const bool enabled = m_limitKnown && !m_processing && m_importDefinitionId > 0;
    if (m_browse) {
        // The button that picks and uploads stays until its batch has ended (a new one would
        // drop the picked files); one that already shows the state stays too.
        if (m_uploading || m_browse->desktop()->batch()->isRunning() ||
            m_browse->desktop()->isDisabled() == !enabled)
            return;
        delete m_browse;
    }
    ZTUploadCallbacks callbacks{
        .onFilename = [](const QString &path) { ZTTracerMixin::trace(logger(), path); },
        .onUpload = [this](const UploadResponse &response) { ON_Upload(response); },
        .onBrowseStart = [this] { ON_BrowseStart(); },
        .onBrowseReady = [this] { ON_BrowseReady(); },
        .onProgress =
            [](int index, int count) {
                ZTTracerMixin::trace(logger(), QStringLiteral("%1/%2").arg(index).arg(count));
            },
        .onFileProgress = {},
        .isCancelled = {}};
    // The disabled state and the size limit are passed in at construction, which is why a change
    // of state needs a new button.
    m_browse =
        new ZTBrowseFileAndUploadButton(m_context,
                                        {.callbacks = callbacks,
                                         .onBrowseCancel = [this] { ON_BrowseCancel(); },
                                         .disabled = !enabled,
                                         .multiple = true,
                                         .withLabel = true,
                                         .skipExisting = false,
                                         .allowedExtensions = extensions(),
                                         .maximumContentLength = m_maximumContentLength,
                                         .storage = CorvaneFileStorageEnum::volatile_,
                                         .folderId = std::nullopt,
                                         .pause = zt_spreadsheet_import_slideout::browsePause},
                                        m_browseSlot);
    m_browseSlot->layout()->addWidget(m_browse);
}

// Redraws the form from the members and changes none of them, so it may be called at any time
// after the widgets exist, even before there is a run. The browse button is left to
// rebuildBrowse().
void ZTSpreadsheetImportSlideout::refresh()
{
    const WidgetsText &texts = WidgetsText::current();
    if (m_limitFailed)
        m_sizeText->setText(texts.uploadMaximumUnknown());
    else
        m_sizeText->setText(
            texts.uploadMaximumSize(IntExtension::formatBytes(m_maximumContentLength)));
    // The choices are locked while busy, so what the form shows stays in step with the request
    // under way.
    m_picker->setDisabled(m_processing);
    m_dryRunBox->setEnabled(!m_processing);
    m_rebuildBox->setEnabled(!m_processing);

    zt_spreadsheet_import_slideout::Parts::showFileNames(m_fileColumn, fileNames());
    // The label counts the files.
    static_cast<ZTFormField *>(m_filesRow)->refreshLabel();

    // The spinner shows for uploads and imports; the counters show just for an import, because
    // m_status is null during an upload.
    m_progressRow->setVisible(m_processing);
    m_statusRow->setVisible(m_processing && m_status);
    const QString log = m_run ? m_run->log() : QString();
    m_logText->setText(zt_spreadsheet_import_slideout::Parts::shownLog(log));
    // A log that is empty or holds only the placeholder offers nothing to copy.
    m_copy->setVisible(!log.isEmpty() && log != zt_spreadsheet_import_slideout::kNone);
    m_import->setEnabled(!m_processing && !m_files.isEmpty() && m_importDefinitionId > 0);
}

void ZTSpreadsheetImportSlideout::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The size text is put together in refresh() from a translated pattern and the limit, so it
    // has to be set again in the new language. The null check covers an event that arrives before
    // the widgets are made.
    if (event->type() == QEvent::LanguageChange && m_sizeText)
        refresh();
}

// Ties the component tag to this class, so the slideout can be created by its tag.
void registerSpreadsheetImportSlideout(ZTComponentRegistrar &registrar)
{
    registrar.add<ZTSpreadsheetImportSlideout>(ZTComponentTags::spreadsheetImportSlideout);
}

} // namespace zt
