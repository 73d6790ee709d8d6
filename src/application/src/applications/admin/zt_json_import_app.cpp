/*
 * Lets a user choose JSON files, upload them and import them, and shows the progress and the
 * resulting log in a tab. The run object holds the state: limit, target, files, log and busy
 * flags. The widgets send it calls, it answers with signals, and refresh() then reads everything
 * anew from it. The browse button is replaced when its enabled state changes, and a status widget
 * with its own model exists only for the length of a run. The signals are connected and the first
 * state is drawn before the run is started.
 */
#include "application/applications/admin/zt_json_import_app.h"

#include "application/applications/admin/zt_json_importer_status.h"
#include "application/l10n/application_text.h"
#include "application/slideouts/imports/zt_import_form_parts.h"
#include "core/admin/zt_json_import_run.h"
#include "core/admin/zt_json_importer_status_model.h"
#include "core/events/app_events.h"
#include "core/models/zt_configuration_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/int_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/buttons/zt_snackbar.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/platform/zt_file_upload_controls.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace zt {

namespace zt_json_import_app {

// Variables and not constants, so that tests can shorten the waits. They are shared by all
// instances of the tab.
std::chrono::milliseconds silence = ZTJsonImportRun::kSilence;
std::chrono::milliseconds browsePause{100};

using Parts = ZTImportFormParts;
const QString &kNone = Parts::kNone;

ZTJsonImportServices servicesOf(const ZTComponentContext &context)
{
    return {.client = context.client(),
            .bus = context.bus,
            .userInfo = context.userInfo,
            .configuration = context.configuration,
            .files = context.stores.files,
            .folders = context.stores.folders,
            .uuids = context.uuids};
}

} // namespace zt_json_import_app

// The list is built on the first call and lives until the program ends, so the reference stays
// valid.
const QStringList &ZTJsonImportApp::extensions()
{
    static const QStringList list{u"json"_qs};
    return list;
}

// The key is ignored and the frame gets an empty one; the parameters are passed on.
QWidget *ZTJsonImportApp::create(const ZTComponentContext &context, const std::optional<QString> &,
                                 const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new ZTJsonImportApp(context, zt_json_import_app::servicesOf(context), parameters,
                               parent);
}

// Reaches only tabs built afterwards, since the constructor copies the value into its run.
void ZTJsonImportApp::setSilenceForTests(std::chrono::milliseconds silence)
{
    zt_json_import_app::silence = silence;
}

// Takes effect with the next browse button that is built, which can also happen in a tab already
// open.
void ZTJsonImportApp::setBrowsePauseForTests(std::chrono::milliseconds pause)
{
    zt_json_import_app::browsePause = pause;
}

ZTJsonImportApp::ZTJsonImportApp(const ZTComponentContext &context, ZTJsonImportServices services,
                                 std::optional<JsonMap> parameters, QWidget *parent)
    : ZTTabFrame(context, {}, std::move(parameters), parent)
{
    namespace S = zt_json_import_app;
    QPointer<ZTJsonImportApp> self(this);
    // The port is how the run reaches the user interface without knowing the tab. It has to be
    // filled before it is moved into the run.
    ZTJsonImportPort port;
    // A tab that is gone or hidden shows no message; the text is dropped, not kept for later.
    port.snackbar = [self](const QString &text) {
        if (self && self->isVisible())
            ZTSnackbar::show(self, text, ZTAppIcons::server, S::Parts::kRebuildBlue);
    };
    // The formatter stays empty when no factory is given. The maker and the component id are
    // copied into the callback, so it does not depend on the factories object later.
    const ZTDialogFactories *factories = this->context().dialogs;
    if (factories && factories->penrovaFormatter) {
        const auto maker = factories->penrovaFormatter;
        const QString caller = applicationInfo().componentId;
        port.formatter = [self, maker, caller](QList<qint64> ids) -> QCoro::Task<> {
            if (self && self->isVisible())
                co_await openMadeDialog(
                    self,
                    [maker, caller, ids] { return maker(caller, ids, /*withCloseButton=*/true); },
                    u"PENROVA FORMATTER"_qs, logger());
        };
    }
    m_run =
        new ZTJsonImportRun(std::move(services), applicationInfo().payload, std::move(port), this);
    m_run->setSilence(S::silence);

    // Starts without text; refresh() writes the size limit into it, or the message that the limit
    // is unknown.
    m_sizeText = S::Parts::plainText();
    m_targetBox = new QWidget;
    auto *targetLine = new QHBoxLayout(m_targetBox);
    targetLine->setContentsMargins(0, 0, 0, 0);
    m_targetText = S::Parts::plainText(S::kNone);
    targetLine->addWidget(m_targetText);
    targetLine->addStretch(1);

    auto *filesBox = new QWidget;
    m_fileColumn = tightColumn(filesBox, 2);

    m_progressRow = S::Parts::progressBox();
    m_statusRow = S::Parts::busyBox(S::Parts::kStatusHeight);
    m_statusColumn = new QVBoxLayout(m_statusRow);

    // The result, with its copy button in the top right corner.
    m_resultRow = new QWidget;
    // The result row and the copy button share cell 0, 0, which lays the button over the row
    // instead of giving it a column of its own.
    auto *resultStack = new QGridLayout(m_resultRow);
    resultStack->setContentsMargins(0, 0, 0, 0);
    m_logText = S::Parts::plainText();
    // Wrapped within the data cell, clear of the copy button at its top right.
    m_logText->setWordWrap(true);
    // The data width comes from the form model above the parent, or from default form values if
    // there is none. kCopyRoom is taken off so that wrapped lines end before the button.
    const ZTFormFieldModel *rows = ZTFormFieldModel::above(parent);
    m_logText->setFixedWidth(int((rows ? rows->values() : ZTFormFieldValues{}).dataWidth) -
                             kCopyRoom);
    m_logText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_copy = S::Parts::copyButton([this] { ON_CopyClick(); });
    resultStack->addWidget(S::Parts::row(currentText(&ApplicationText::spreadsheetImportResult),
                                         m_logText, ZTFormFieldDividerLines::bottomOnly),
                           0, 0);
    resultStack->addWidget(m_copy, 0, 0, Qt::AlignTop | Qt::AlignRight);
    m_copy->setContentsMargins(0, 10, 10, 0);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kInset, kInset, kInset, kInset);
    column->setSpacing(0);
    column->addWidget(S::Parts::row([] { return WidgetsText::current().uploadSize(); }, m_sizeText,
                                    ZTFormFieldDividerLines::both));
    column->addWidget(S::Parts::row([] { return WidgetsText::current().uploadTarget(); },
                                    m_targetBox, ZTFormFieldDividerLines::bottomOnly));
    // The label is a function, evaluated again on each refreshLabel(). One file asks for the text
    // with 1; no file and three files both ask for it with 2.
    m_filesRow = S::Parts::row(
        [self] {
            return WidgetsText::current().uploadFiles(self && self->m_run->files().size() == 1 ? 1
                                                                                               : 2);
        },
        filesBox, ZTFormFieldDividerLines::bottomOnly);
    column->addWidget(m_filesRow);
    column->addWidget(m_progressRow);
    column->addWidget(m_statusRow);
    column->addWidget(m_resultRow);
    // Takes up the spare height, so the rows stay together at the top when some of them are
    // hidden.
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);

    // A fixed place in the footer for the browse button, so that rebuildBrowse() can swap the
    // button without touching the footer's layout.
    m_browseSlot = new QWidget;
    auto *browseLine = new QHBoxLayout(m_browseSlot);
    browseLine->setContentsMargins(0, 0, 0, 0);
    m_import = new ZTImportButton({.onPressed = [this] { ON_Import(); }, .withLabel = true});
    auto *footer =
        new ZTDialogFooter({.children = {m_browseSlot, ZTDialogFooter::flexibleSpace(), m_import}});

    // The panel: centred, as wide as a slideout, in the dialog colour with a border.
    auto *panel = new QFrame;
    panel->setObjectName(u"jsonImportPanel"_qs);
    panel->setStyleSheet(QStringLiteral("QFrame#jsonImportPanel { background: palette(window); "
                                        "border: 1px solid palette(mid); border-radius: 10px; }"));
    const ZTFormFieldModel *form = ZTFormFieldModel::above(parent);
    panel->setFixedWidth(
        int(form ? form->slideoutWidth() : ZTFormFieldModel(ZTFormFieldValues{}).slideoutWidth()));
    auto *panelColumn = new QVBoxLayout(panel);
    // Leaves the one pixel border of the style sheet uncovered.
    panelColumn->setContentsMargins(1, 1, 1, 1);
    panelColumn->setSpacing(0);
    panelColumn->addWidget(scroll, 1);
    panelColumn->addWidget(footer);

    auto *body = new QWidget;
    auto *bodyLine = new QHBoxLayout(body);
    bodyLine->setContentsMargins(0, 0, 0, kBottomRoom);
    bodyLine->addStretch(1);
    bodyLine->addWidget(panel);
    bodyLine->addStretch(1);

    placeFrame({.body = body, .closeButtonRoom = false});

    // A new limit concerns both the browse button, which receives it when built, and the size
    // text.
    connect(m_run, &ZTJsonImportRun::limitChanged, this, [this] {
        rebuildBrowse();
        refresh();
    });
    connect(m_run, &ZTJsonImportRun::targetChanged, this, [this] { refreshTarget(); });
    connect(m_run, &ZTJsonImportRun::filesChanged, this, [this] { refresh(); });
    connect(m_run, &ZTJsonImportRun::logChanged, this, [this] { refresh(); });
    // The rest of the tab is refreshed at once; just the button waits for the next turn of the
    // event loop. With this as the timer's context, a destroyed tab drops the pending call.
    connect(m_run, &ZTJsonImportRun::busyChanged, this, [this] {
        // Rebuilt after the call that may come from inside the button's own batch.
        QTimer::singleShot(0, this, [this] { rebuildBrowse(); });
        refresh();
    });
    connect(m_run, &ZTJsonImportRun::runStarted, this,
            [this](const QString &address) { showStatus(address); });
    connect(m_run, &ZTJsonImportRun::runEnded, this, [this] { hideStatus(); });
    // Draws the state before the start, since the signals only report what changes from then on.
    // The connections stand first, so a signal sent from within start() is not lost.
    rebuildBrowse();
    refreshTarget();
    refresh();
    m_run->start();
}

ZTJsonImportApp::~ZTJsonImportApp()
{
    ZTTracerMixin::trace(logger());
    // Nothing is drawn again while the children go.
    m_run->dispose();
    if (m_statusModel)
        m_statusModel->dispose();
}

std::function<QString()> ZTJsonImportApp::caption(QWidget *) const
{
    return [] { return SharedText::current().drawerJsonImport(); };
}

// Reads the names back from the labels in layout order, so it tells what is on screen and not what
// the run holds. Items that are not labels are passed over.
QStringList ZTJsonImportApp::shownFileNames() const
{
    QStringList names;
    for (int i = 0; i < m_fileColumn->count(); ++i) {
        if (const auto *label = qobject_cast<QLabel *>(m_fileColumn->itemAt(i)->widget()))
            names << label->text();
    }
    return names;
}

void ZTJsonImportApp::ON_Import()
{
    ZTTracerMixin::trace(logger());
    // Asked again at the press, although the button is disabled to match, because the state may
    // have moved on since the last refresh.
    if (m_run->canImport())
        detach(m_run->import(), "JSON import");
}

void ZTJsonImportApp::ON_CopyClick()
{
    // An empty log and the placeholder for no result are not worth copying, and the clipboard
    // keeps its content. The notice is sent only when there is a bus; the copy does not depend on
    // it.
    const QString log = m_run->log();
    if (log.isEmpty() || log == zt_json_import_app::kNone)
        return;
    QGuiApplication::clipboard()->setText(log);
    if (ZTEventBus *bus = this->context().bus)
        bus->fire(AlertEvent{SharedText::current().copied(), QString(), NotificationSeverity::ok});
}

void ZTJsonImportApp::showStatus(const QString &address)
{
    // Clears the status of an earlier run first, so the column holds one status widget at a time.
    hideStatus();
    ZTEventBus *bus = this->context().bus;
    // The status lives on bus events, so without a bus none is shown and the status row stays
    // hidden.
    if (!bus)
        return;
    // Each run counts from zeros, for its own address.
    m_statusModel = new ZTJsonImporterStatusModel(*bus, address, m_statusRow);
    m_status = new ZTJsonImporterStatus(m_statusModel, m_statusRow);
    m_statusColumn->addWidget(m_status);
    // The status row is visible only if m_status is set, hence the refresh after the widget is in
    // place.
    refresh();
}

void ZTJsonImportApp::hideStatus()
{
    if (!m_statusModel)
        return;
    // The widget is deleted at once and the model only when control returns to the event loop, so
    // the widget does not outlive the model it draws from.
    m_statusModel->dispose();
    m_statusModel->deleteLater();
    delete m_status;
    m_status = nullptr;
    if (m_progressRow)
        refresh();
}

void ZTJsonImportApp::rebuildBrowse()
{
    // The button is kept if it already shows this state: with enabled true and a button that is
    // not disabled, both sides of the comparison are false and nothing is built. With enabled
    // false the same button differs and is replaced, unless a browse or a batch is going on.
    const bool enabled = m_run->canBrowse();
    if (m_browse) {
        // The button that picks and uploads stays until its batch has ended (a new one would
        // drop the picked files); one that already shows the state stays too.
        if (m_run->isBrowsing() || m_browse->desktop()->batch()->isRunning() ||
            m_browse->desktop()->isDisabled() == !enabled)
            return;
        delete m_browse;
    }
    // The upload and browse callbacks feed the run, whose signals then update the tab. File names
    // and progress counts are only traced.
    ZTUploadCallbacks callbacks{
        .onFilename = [](const QString &path) { ZTTracerMixin::trace(logger(), path); },
        .onUpload = [this](const UploadResponse &response) { m_run->upload(response); },
        .onBrowseStart = [this] { m_run->browseStart(); },
        .onBrowseReady = [this] { m_run->browseReady(); },
        .onProgress =
            [](int index, int count) {
                ZTTracerMixin::trace(logger(), QStringLiteral("%1/%2").arg(index).arg(count));
            },
        .onFileProgress = {},
        .isCancelled = {}};
    // The limit, the disabled state and the pause are handed over as values at this point; the
    // button gets no later update of them from here.
    m_browse =
        new ZTBrowseFileAndUploadButton(this->context(),
                                        {.callbacks = callbacks,
                                         .onBrowseCancel = [this] { m_run->browseCancel(); },
                                         .disabled = !enabled,
                                         .multiple = true,
                                         .withLabel = true,
                                         .skipExisting = false,
                                         .allowedExtensions = extensions(),
                                         .maximumContentLength = m_run->maximumContentLength(),
                                         .storage = CorvaneFileStorageEnum::volatile_,
                                         .folderId = std::nullopt,
                                         .pause = zt_json_import_app::browsePause},
                                        m_browseSlot);
    m_browseSlot->layout()->addWidget(m_browse);
}

void ZTJsonImportApp::refreshTarget()
{
    const qint64 id = m_run->targetId();
    // The path widget is made at the first positive id and put before the text. The null check
    // keeps repeated signals from adding a second one.
    if (id > 0 && !m_targetPath) {
        m_targetPath = new ZTFolderPath(this->context(), {.folderId = id}, m_targetBox);
        static_cast<QHBoxLayout *>(m_targetBox->layout())->insertWidget(0, m_targetPath);
    }
    // Text and path exclude each other. With id 0 and no error the placeholder is shown, with id 0
    // and an error the error text, and with a positive id the text is hidden.
    m_targetText->setVisible(id <= 0);
    const QString error = m_run->targetError();
    m_targetText->setText(error.isEmpty() ? zt_json_import_app::kNone : error);
    refresh();
}

// Writes every shown value from the run's present state, so it may be called at any time and
// repeatedly. It leaves the browse button alone, which has its own rules for being replaced.
void ZTJsonImportApp::refresh()
{
    const WidgetsText &texts = WidgetsText::current();
    if (m_run->isLimitFailed())
        m_sizeText->setText(texts.uploadMaximumUnknown());
    else
        m_sizeText->setText(
            texts.uploadMaximumSize(IntExtension::formatBytes(m_run->maximumContentLength())));

    zt_json_import_app::Parts::showFileNames(m_fileColumn, m_run->fileNames());
    // The label counts the files.
    static_cast<ZTFormField *>(m_filesRow)->refreshLabel();

    const bool processing = m_run->isProcessing();
    m_progressRow->setVisible(processing);
    // Needs both a run in progress and a status widget; without a bus the first can hold while the
    // second does not.
    m_statusRow->setVisible(processing && m_status);
    const QString &log = m_run->log();
    // Three cases: an empty log hides the row, the placeholder shows the row without the copy
    // button, and a real log shows both.
    m_resultRow->setVisible(!log.isEmpty());
    m_logText->setText(zt_json_import_app::Parts::shownLog(log));
    m_logText->updateGeometry();
    m_copy->setVisible(!log.isEmpty() && log != zt_json_import_app::kNone);
    // Drawn greyed and refusing the press while a run or a browse goes.
    const bool canImport = m_run->canImport();
    // One call sets the greyed look and the other stops the input; both follow the same value so
    // that look and behaviour agree.
    m_import->setDisabledButton(!canImport);
    m_import->setEnabled(canImport);
}

void ZTJsonImportApp::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Texts set with setText() do not follow a language change by themselves and are fetched
    // again. The check on m_sizeText passes over an event that comes before the labels exist.
    if (event->type() == QEvent::LanguageChange && m_sizeText) {
        refreshTarget();
        refresh();
    }
}

} // namespace zt
