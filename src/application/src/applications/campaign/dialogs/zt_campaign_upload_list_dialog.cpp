/*
 * Runs the modal dialog through which a user picks one spreadsheet, uploads it and imports it as a
 * campaign list. The import state object owns the rules: the button callbacks report browsing and
 * uploaded files to it, its signals come back as changed and logChanged, and refresh copies its
 * values into the widgets. The dialog itself decides only when the browse button and the status
 * view are made or removed. Import runs as a detached coroutine, so code that resumes after it
 * must first check that the dialog still exists. The answer handed to the opener is the state's
 * result, whichever way the dialog closes.
 */
#include "application/applications/campaign/dialogs/zt_campaign_upload_list_dialog.h"

#include "application/applications/campaign/dialogs/zt_campaign_dialogs.h"
#include "application/l10n/application_text.h"
#include "application/slideouts/imports/zt_import_form_parts.h"
#include "application/slideouts/imports/zt_spreadsheet_import_status.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/editors/zt_spreadsheet_import_status.h"
#include "core/events/app_events.h"
#include "core/models/zt_configuration_model.h"
#include "l10n/shared_text.h"
#include "pkg_core/int_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/buttons/zt_snackbar.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/platform/zt_file_upload_controls.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_campaign_upload_list_dialog {

using Parts = ZTImportFormParts;

// Picks the header text by list kind. It returns a pointer to the SharedText member and not the
// words, so reading them is left to currentText.
SharedText::Member titleOf(ZTCampaignListKind kind)
{
    switch (kind) {
    case ZTCampaignListKind::campaign:
        return &SharedText::campaignUploadList;
    case ZTCampaignListKind::variable:
        return &SharedText::campaignUploadListVariable;
    case ZTCampaignListKind::production:
        return &SharedText::campaignUploadListProduction;
    }
    // Reached only by a value outside the enumerators above. The switch has no default branch, so
    // a compiler can still warn when a new kind is added without a title.
    return &SharedText::campaignUploadList;
}

const QStringList &sheetExtensions()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The entries carry no leading dot.
    static const QStringList list{u"xlsx"_s, u"xlsm"_s, u"ods"_s, u"csv"_s, u"tsv"_s};
    return list;
}

// Prefers the name in the file's description and falls back to the response's own name, then cuts
// everything up to the last separator of either style. For "a/b\list.xlsx" the last slash is at 1
// and the last backslash at 3, so the text from 4 on, "list.xlsx", remains. Without a separator
// both searches give -1 and the name is returned whole.
QString shownName(const UploadResponse &file)
{
    const QString name = file.description ? file.description->name : file.name;
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return slash < 0 ? name : name.mid(slash + 1);
}

} // namespace zt_campaign_upload_list_dialog

ZTCampaignUploadListDialog::ZTCampaignUploadListDialog(const ZTComponentContext &context,
                                                       ZTCampaignModel *model,
                                                       ZTCampaignListKind kind,
                                                       ZTCampaignListImportOptions options,
                                                       int width, QWidget *parent)
    : ZTDialog({.width = width, .height = 640}, parent)
    , m_context(context)
    , m_model(model)
    , m_answer(this)
{
    namespace D = zt_campaign_upload_list_dialog;
    using Parts = D::Parts;
    setObjectName(u"campaignUploadListDialog"_s);
    // Callbacks below capture this guarded pointer instead of the bare this, because the port and
    // the buttons may call them after the dialog has been deleted.
    QPointer<ZTCampaignUploadListDialog> self(this);
    // The port is how the import state reaches the user interface without knowing this dialog. Its
    // formatter stays empty when the context offers no maker.
    ZTCampaignListImportPort port;
    if (context.dialogs && context.dialogs->penrovaFormatter) {
        const auto maker = context.dialogs->penrovaFormatter;
        // Must be read before options is moved into the import state further down; afterwards the
        // id could be gone.
        const QString caller = options.applicationId;
        // The inner lambda takes its own copies of the maker, the caller and the ids, so it
        // depends on nothing in this constructor when the formatter dialog gets made. With the
        // upload dialog gone the task finishes without opening anything.
        port.formatter = [self, maker, caller](QList<qint64> ids) -> QCoro::Task<> {
            if (self)
                co_await openMadeDialog(
                    self,
                    [maker, caller, ids] { return maker(caller, ids, /*withCloseButton=*/false); },
                    u"PENROVA FORMATTER"_s, logger());
        };
    }
    port.snackbar = [self](const QString &text) {
        if (self)
            ZTSnackbar::show(self, text, ZTAppIcons::server, Parts::kRebuildBlue);
    };
    // Parented to the dialog, so Qt deletes it with the dialog; the destructor only has to dispose
    // it first.
    m_state = new ZTCampaignListImport(model, kind, std::move(port), std::move(options), this);

    m_size = Parts::plainText();
    auto *target = new QWidget;
    auto *targetLine = tightRow(target);
    // Without folders there is no path to show, and the placeholder text keeps the row from being
    // empty.
    if (m_state->hasFolders())
        targetLine->addWidget(
            new ZTFolderPath(m_context, {.folderId = m_state->targetId(), .hideRoot = true}));
    else
        targetLine->addWidget(Parts::plainText(Parts::kNone));
    targetLine->addStretch(1);
    m_file = Parts::plainText(Parts::kNone);
    m_file->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_file->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_progressRow = Parts::progressBox();
    m_statusRow = Parts::busyBox(Parts::kStatusHeight);
    // This column stays empty until showStatus puts a status view into it, and is emptied again
    // when processing ends.
    m_statusColumn = new QVBoxLayout(m_statusRow);

    // The result, with its copy button in the top right corner.
    m_logRow = new QWidget;
    auto *stack = new QGridLayout(m_logRow);
    stack->setContentsMargins(0, 0, 0, 0);
    m_log = Parts::plainText();
    m_log->setWordWrap(true);
    m_log->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *scroll = new QScrollArea;
    scroll->setWidget(m_log);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Caps the result's height, so that a long log scrolls inside its row and does not push the
    // footer away.
    scroll->setMaximumHeight(300);
    m_copy = Parts::copyButton([self] {
        if (self)
            self->pressCopy();
    });
    // The result row and the copy button share grid cell 0, 0. The button is added second, which
    // puts it above the row in the stacking order and keeps it clickable.
    stack->addWidget(Parts::row(currentText(&ApplicationText::spreadsheetImportResult), scroll,
                                ZTFormFieldDividerLines::bottomOnly),
                     0, 0);
    stack->addWidget(m_copy, 0, 0, Qt::AlignTop | Qt::AlignRight);
    m_copy->setContentsMargins(0, 10, 10, 0);

    auto *content = new QWidget;
    auto *column = tightColumn(content);
    column->addWidget(Parts::row([] { return WidgetsText::current().uploadSize(); }, m_size,
                                 ZTFormFieldDividerLines::both));
    column->addWidget(Parts::row([] { return WidgetsText::current().uploadTarget(); }, target,
                                 ZTFormFieldDividerLines::bottomOnly));
    column->addWidget(Parts::row([] { return WidgetsText::current().uploadFiles(1); }, m_file,
                                 ZTFormFieldDividerLines::bottomOnly));
    column->addWidget(m_progressRow);
    column->addWidget(m_statusRow);
    column->addWidget(m_logRow);
    column->addStretch(1);

    // Holds the browse button's place in the footer. rebuildBrowse deletes and remakes that
    // button, and the slot lets it do so without touching the footer's layout.
    m_browseSlot = new QWidget;
    tightRow(m_browseSlot);
    m_import = new ZTImportButton({.onPressed =
                                       [self] {
                                           if (self)
                                               self->pressImport();
                                       },
                                   .withLabel = true});
    m_close = new ZTCloseButton({.onPressed =
                                     [self] {
                                         if (self)
                                             self->pressClose();
                                     },
                                 .withLabel = true});
    setParts(new ZTDialogHeader(currentText(D::titleOf(kind))),
             new ZTDialogBody({.children = {content}}),
             new ZTDialogFooter(
                 {.children = {m_browseSlot, ZTDialogFooter::flexibleSpace(), m_import, m_close},
                  .spacing = 10}));
    // The status view is updated before refresh, because refresh shows the status row only if
    // m_status exists at that moment.
    connect(m_state, &ZTCampaignListImport::changed, this, [this] {
        showStatus(m_state->isProcessing());
        // Made again after the call that may come from inside the button's own batch.
        QTimer::singleShot(0, this, [this] { rebuildBrowse(); });
        refresh();
    });
    // A new log line changes neither the browse button nor the status view, so redrawing the
    // values is enough here.
    connect(m_state, &ZTCampaignListImport::logChanged, this, &ZTCampaignUploadListDialog::refresh);
    rebuildBrowse();
    refresh();
    // Started last: the signals are connected and the widgets exist by now, so a change reported
    // during start already reaches them.
    m_state->start();
}

// Disposes the status model and the import state while both still exist. As children they are
// deleted only later, when the widget's base destructor runs.
ZTCampaignUploadListDialog::~ZTCampaignUploadListDialog()
{
    if (m_statusModel)
        m_statusModel->dispose();
    m_state->dispose();
}

// Opens the dialog and waits for its answer. A dialog that ends without an answer counts as false.
// The dialog works on the model's address, so the caller must keep the model alive until this task
// has finished.
QCoro::Task<bool> ZTCampaignUploadListDialog::open(QWidget *opener,
                                                   const ZTComponentContext &context,
                                                   ZTCampaignModel &model, ZTCampaignListKind kind)
{
    // Without a uuid source the application id is an empty string, and without a configuration the
    // generator flag is false.
    ZTCampaignListImportOptions options{
        .applicationId = context.uuids ? context.uuids->newUuid() : QString(),
        .generatorFlag = context.configuration && context.configuration->generatorHasConsumers()};
    auto *dialog = new ZTCampaignUploadListDialog(context, &model, kind, std::move(options),
                                                  campaignDialogWidth(opener));
    // Pressing beside the dialog does not close it, so a running upload or import is not dropped
    // by a stray click.
    const std::optional<bool> answer =
        co_await ModalHost::open(opener, dialog, dialog->answer(), {.dismissOnBarrier = false});
    co_return answer.value_or(false);
}

// Asks the state again although refresh disables the button, since a press can arrive after the
// state has changed. The import is detached because a button callback cannot wait for it.
void ZTCampaignUploadListDialog::pressImport()
{
    if (!m_state->canImport())
        return;
    detach(runImport(), "campaign list import");
}

// The dialog may be deleted while the import is awaited, so self is tested before any member is
// touched. If import yields false the dialog stays open. The isAnswered test keeps a dialog that
// was closed in the meantime from being answered twice.
QCoro::Task<> ZTCampaignUploadListDialog::runImport()
{
    QPointer<ZTCampaignUploadListDialog> self(this);
    const bool closes = co_await m_state->import();
    if (self && closes && !m_answer.isAnswered())
        m_answer.closeAfter(m_state->result(), std::chrono::milliseconds(0));
}

// Closing hands back the state's result and not a plain false, so the opener still learns the
// outcome of an import that left the dialog open.
void ZTCampaignUploadListDialog::pressClose()
{
    if (m_state->canClose() && !m_answer.isAnswered())
        m_answer.closeAfter(m_state->result(), std::chrono::milliseconds(0));
}

// An empty log leaves the clipboard as it was. Without a bus the text is still copied, and only
// the notice is left out.
void ZTCampaignUploadListDialog::pressCopy()
{
    const QString log = m_state->log();
    if (log.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(log);
    if (m_context.bus)
        m_context.bus->fire(
            AlertEvent{SharedText::current().copied(), QString(), NotificationSeverity::ok});
}

// Can be called on each change: it builds the view only if there is none and removes it only if
// there is one. Nothing is built during browsing or without a bus, which the status model needs.
void ZTCampaignUploadListDialog::showStatus(bool shown)
{
    if (shown && !m_statusModel && !m_state->isBrowsing() && m_context.bus) {
        // The counts of this run: a model of its own, made again at each start.
        m_statusModel =
            new ZTSpreadsheetImportStatusModel(*m_context.bus, m_state->address(), m_statusRow);
        m_status = new ZTSpreadsheetImportStatus(m_statusModel, m_statusRow);
        m_statusColumn->addWidget(m_status);
    } else if (!shown && m_statusModel) {
        // The model stops first and is deleted later, while the view is deleted at once, so the
        // view is gone before the model it was built on.
        m_statusModel->dispose();
        m_statusModel->deleteLater();
        m_statusModel = nullptr;
        delete m_status;
        m_status = nullptr;
    }
}

// Replaces the browse button when its enabled state no longer fits, because that state is set as
// the button is made. With canBrowse true and an enabled button the comparison reads false ==
// false, so the button stays; a disabled one gives true == false and is remade.
void ZTCampaignUploadListDialog::rebuildBrowse()
{
    namespace D = zt_campaign_upload_list_dialog;
    const bool enabled = m_state->canBrowse();
    if (m_browse) {
        // The button that picks and uploads stays until its batch has ended.
        if (m_state->isBrowsing() || m_browse->desktop()->batch()->isRunning() ||
            m_browse->desktop()->isDisabled() == !enabled)
            return;
        delete m_browse;
    }
    // The callbacks talk to the import state alone, so they guard the state and not the dialog or
    // the button.
    QPointer<ZTCampaignListImport> state(m_state);
    // browseStarted needs a matching browseEnded, which comes either from onBrowseReady or from
    // the cancel handler further down. Until it arrives isBrowsing holds back both a new browse
    // button and the copy button.
    ZTUploadCallbacks callbacks{
        .onFilename = [](const QString &path) { ZTTracerMixin::trace(logger(), path); },
        .onUpload =
            [state](const UploadResponse &response) {
                if (state)
                    state->uploaded(response);
            },
        .onBrowseStart =
            [state] {
                if (state)
                    state->browseStarted();
            },
        .onBrowseReady =
            [state] {
                if (state)
                    state->browseEnded();
            },
        .onProgress =
            [](int index, int count) {
                ZTTracerMixin::trace(logger(), u"%1/%2"_s.arg(index).arg(count));
            },
        .onFileProgress = {},
        .isCancelled = {}};
    // The file goes to persistent storage in the week's "data" folder; its limit is that
    // storage's, the one the server checks.
    m_browse = new ZTBrowseFileAndUploadButton(
        m_context,
        {.callbacks = callbacks,
         .onBrowseCancel =
             [state] {
                 if (state)
                     state->browseEnded();
             },
         .disabled = !enabled,
         .multiple = false,
         .withLabel = true,
         .skipExisting = false,
         .allowedExtensions = D::sheetExtensions(),
         .maximumContentLength = m_state->limit(),
         .storage = CorvaneFileStorageEnum::persistent,
         .folderId =
             m_state->dataFolderId() > 0 ? std::optional(m_state->dataFolderId()) : std::nullopt},
        m_browseSlot);
    m_browseSlot->layout()->addWidget(m_browse);
}

// Copies the state into the widgets and keeps nothing of its own, so it can run at any time and as
// often as needed once the constructor has made them.
void ZTCampaignUploadListDialog::refresh()
{
    namespace D = zt_campaign_upload_list_dialog;
    m_size->setText(
        WidgetsText::current().uploadMaximumSize(IntExtension::formatBytes(m_state->limit())));
    QStringList names;
    for (const UploadResponse &file : m_state->files())
        names.append(D::shownName(file));
    // One file name per line, or the placeholder when nothing has been uploaded.
    m_file->setText(names.isEmpty() ? D::Parts::kNone : names.join(u'\n'));
    m_progressRow->setVisible(m_state->isProcessing());
    // Also tests m_status, because without a bus no status view is made and the row would be an
    // empty box.
    m_statusRow->setVisible(m_state->isProcessing() && m_status);
    const QString log = m_state->log();
    // A log that holds just the placeholder counts as no result, so neither the row nor its copy
    // button appears for it.
    const bool logShown = !log.isEmpty() && log != D::Parts::kNone;
    m_log->setText(D::Parts::shownLog(log));
    m_logRow->setVisible(logShown);
    m_copy->setVisible(logShown && !m_state->isBrowsing());
    m_import->setDisabled(!m_state->canImport());
    m_close->setDisabled(!m_state->canClose());
}

} // namespace zt
