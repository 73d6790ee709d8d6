/*
 * Shows a dialog that uploads files into one target folder and lists what became of each. The
 * constructor builds the fixed rows; the first show runs attach(), which asks the server for the
 * size limit, and files are taken only after that answer. The browse button and the drop area
 * report through the same ON_ handlers: ON_BrowseStart opens a batch, ON_Upload adds a result and
 * queues an optional asynchronous step, ON_BrowseReady closes the batch once the steps are done.
 * refresh() redraws from the members, so handlers change those first and call it afterwards.
 */
#include "widgets/dialogs/zt_file_upload_dialog.h"

#include "core/events/app_events.h"
#include "core/fonts/zt_font_registry.h"
#include "core/mixins/zt_font_loader_mixin.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "core/uploads/zt_upload_limit.h"
#include "pkg_core/int_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/animations/zt_spinner.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "protocol/endpoints/endpoint_table.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/platform/zt_file_upload_controls.h"

#include <QEvent>

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace zt {

namespace {

constexpr int kUploadLogMinHeight = 42;
constexpr int kUploadLogMaxHeight = 224;
constexpr QRgb kUploadGreen = 0xFF198754;
const QString kUploadNone = QStringLiteral("--");

QFrame *uploadDivider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    return line;
}

QLabel *plainLabel(const QString &text = {})
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText); // names come from the user's disk and the server
    return label;
}

// Finds the last separator of either kind, so "docs/a.txt" gives "a.txt": the index is 4 and the
// text from 5 on is kept. Without a separator both searches return -1 and the whole string comes
// back; a path ending in a separator gives an empty name.
QString lastSegment(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace

// Labels and texts are created empty and filled by refresh(), so the order of the last calls
// matters: rebuildBrowse() must have made m_browse before refresh() touches it. The drop area
// starts hidden, as the limit is unknown until askLimit() has its answer.
ZTFileUploadDialog::ZTFileUploadDialog(const ZTComponentContext &context, Params params,
                                       QWidget *parent)
    : ZTDialog(
          [] {
              ZTDialog::Params frame{.width = kLabelWidth + kDataWidth + 60, .height = kHeight};
              frame.header =
                  new ZTDialogHeader([] { return WidgetsText::current().drawerUpload(); });
              return frame;
          }(),
          parent)
    , m_params(std::move(params))
    , m_answer(this)
    , m_context(context)
    , m_hasTarget(m_params.targetId > 0)
{
    m_sizeText = plainLabel();
    m_targetText = plainLabel(kUploadNone);
    auto *target = new QWidget;
    auto *targetRow = new QHBoxLayout(target);
    targetRow->setContentsMargins(0, 0, 0, 0);
    targetRow->addWidget(m_targetText);
    // A target id of 0 or below means no target: no path is made, the text stays "--", and
    // takesFiles() stays false for the dialog's whole life.
    if (m_hasTarget) {
        m_targetPath = new ZTFolderPath(m_context, {.folderId = m_params.targetId}, target);
        m_targetPath->hide();
        targetRow->addWidget(m_targetPath);
    }
    targetRow->addStretch(1);

    auto *skip = new QWidget;
    auto *skipRow = new QHBoxLayout(skip);
    skipRow->setContentsMargins(0, 0, 0, 0);
    m_skipBox = new ZTCheckBox(
        {.value = false, .onChanged = [this](bool value) { ON_SkipExistingChanged(value); }});
    skipRow->addWidget(m_skipBox);
    skipRow->addStretch(1);

    auto *progress = new QWidget;
    auto *progressRow = new QHBoxLayout(progress);
    progressRow->setContentsMargins(0, 0, 0, 0);
    m_progressText = plainLabel();
    progressRow->addWidget(m_progressText);
    progressRow->addStretch(1);
    m_bar = new ZTLinearProgressIndicator(
        {.color = QColor::fromRgba(kUploadGreen), .value = 0, .maximum = 0, .width = 150});
    progressRow->addWidget(m_bar, 0, Qt::AlignVCenter);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_logBox = new QWidget;
    m_logColumn = new QVBoxLayout(m_logBox);
    m_logColumn->setContentsMargins(0, 0, 20, 0);
    m_logColumn->setSpacing(2);
    scroll->setWidget(m_logBox);
    scroll->setMinimumHeight(kUploadLogMinHeight);
    scroll->setMaximumHeight(kUploadLogMaxHeight);

    m_drop = new ZTDragDropFileUpload(m_context, {.hidden = true});

    QList<QWidget *> rows;
    rows.append(uploadDivider());
    rows.append(row(m_sizeLabel, m_sizeText, 0));
    rows.append(uploadDivider());
    rows.append(row(m_targetLabel, target, 0));
    rows.append(uploadDivider());
    rows.append(row(m_skipLabel, skip, 0));
    rows.append(uploadDivider());
    rows.append(row(m_progressLabel, progress, 0));
    rows.append(uploadDivider());
    rows.append(row(m_logLabel, scroll, 0));
    rows.append(uploadDivider());
    auto *dropGap = new QWidget;
    dropGap->setFixedHeight(20);
    rows.append(dropGap);
    rows.append(m_drop);
    auto *body = new ZTDialogBody({.children = rows, .flex = 1});

    m_browseSlot = new QWidget;
    auto *browseRow = new QHBoxLayout(m_browseSlot);
    browseRow->setContentsMargins(0, 0, 0, 0);
    m_spinner = new ZTSpinner({.size = 24, .color = QColor::fromRgba(kUploadGreen)});
    m_cancelButton = new ZTCancelButton(
        {.onPressed = [this] { ON_CancelClick(); },
         .withLabel = true,
         .tooltip = [] { return WidgetsText::current().uploadCancelTooltip(); }});
    m_closeButton =
        new ZTCloseButton({.onPressed = [this] { ON_CloseClick(); }, .withLabel = true});
    auto *footer = new ZTDialogFooter(
        {.children = {m_browseSlot, ZTDialogFooter::flexibleSpace(), m_spinner,
                      ZTDialogFooter::flexibleSpace(), m_cancelButton, m_closeButton},
         .spacing = 10});
    setParts(header(), body, footer);
    rebuildBrowse();
    rebuildLog();
    refresh();
}

// The reload is not tied to what was uploaded: once attach() has filled these pointers, the end of
// the dialog asks for it, even if no font or no file at all was sent.
ZTFileUploadDialog::~ZTFileUploadDialog()
{
    // Fonts uploaded into the customer's fonts folder become usable at once.
    if (m_bus && m_users && m_fontAvailability && m_fontRegistry && m_context.server)
        detach(ZTFontLoaderMixin::doLoadFonts(*m_context.client(), *m_bus, *m_users,
                                              *m_fontAvailability, *m_fontRegistry),
               "fonts after an upload");
}

QCoro::Task<std::optional<bool>>
ZTFileUploadDialog::open(QWidget *opener, const ZTComponentContext &context, Params params)
{
    auto *dialog = new ZTFileUploadDialog(context, std::move(params));
    return ModalHost::open(opener, dialog, dialog->answer());
}

// Builds one line of the dialog, label at the left and data at the right. The label is handed back
// through the reference, without text, for refresh() to fill; that is why a language change needs
// no new rows.
QWidget *ZTFileUploadDialog::row(QLabel *&label, QWidget *data, int)
{
    auto *box = new QWidget;
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 7, 0, 7);
    line->setSpacing(20);
    label = plainLabel();
    label->setFixedWidth(kLabelWidth - 2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    line->addWidget(label, 0, Qt::AlignTop);
    data->setFixedWidth(kDataWidth);
    line->addWidget(data, 0, Qt::AlignTop);
    line->addStretch(1);
    return box;
}

// The size test comes first, so with a limit of 1000 a file of 1500 is shown as too large whatever
// else the response says; a file of exactly 1000 passes. After that a description gives a plain
// line with the name from its path, success without a description means the file was skipped, and
// neither means it was rejected.
ZTFileUploadDialog::LogLine ZTFileUploadDialog::logLine(const UploadResponse &response,
                                                        qint64 maximumContentLength,
                                                        const WidgetsText &texts)
{
    const QString bullet = QStringLiteral("\u2022\u2002");
    const QString name = lastSegment(response.name);
    if (response.fileSize > maximumContentLength)
        return {bullet + name + QStringLiteral(": ") +
                    texts.uploadFileTooLarge(IntExtension::formatBytes(response.fileSize),
                                             IntExtension::formatBytes(maximumContentLength)),
                red()};
    if (response.description)
        return {bullet + lastSegment(response.description->pathFragment), std::nullopt};
    if (response.success)
        return {bullet + name + QStringLiteral(": ") + texts.uploadSkipped(), amber()};
    return {bullet + name + QStringLiteral(": ") + texts.uploadRejected(), red()};
}

// Sorts by the same size test as logLine(), then asks for more: a response counts as uploaded just
// when it has both a description and success. Every response adds to exactly one counter, so three
// stored files, one skipped and one over the limit give 3, 1 and 1.
ZTFileUploadDialog::Counts ZTFileUploadDialog::countsOf(const QList<UploadResponse> &responses,
                                                        qint64 maximumContentLength)
{
    Counts counts;
    for (const UploadResponse &response : responses) {
        if (response.fileSize > maximumContentLength)
            ++counts.rejected;
        else if (response.description && response.success)
            ++counts.uploaded;
        else if (response.success && !response.description)
            ++counts.skipped;
        else
            ++counts.rejected; // not stored, or stored but not verified
    }
    return counts;
}

// The one gate for both ways of adding files: a target, a known limit and no batch in progress.
// refresh() and rebuildBrowse() both derive their state from it, so a new condition belongs here.
bool ZTFileUploadDialog::takesFiles() const
{
    return m_hasTarget && m_limitKnown && !m_processing;
}

void ZTFileUploadDialog::showEvent(QShowEvent *event)
{
    ZTDialog::showEvent(event);
    if (!m_attached)
        attach();
}

void ZTFileUploadDialog::changeEvent(QEvent *event)
{
    ZTDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void ZTFileUploadDialog::attach()
{
    m_attached = true;
    m_bus = m_context.bus;
    m_users = m_context.userInfo;
    m_fontAvailability = m_context.fontAvailability;
    m_fontRegistry = m_context.fonts;
    if (FoldersStore *folders = m_context.stores.folders) {
        // Uploads go to the id whether or not the store holds the folder.
        if (m_hasTarget && folders->findById(m_params.targetId) && m_targetPath) {
            m_targetPath->show();
            m_targetText->hide();
        }
    }
    detach(askLimit(), "upload limit");
}

QCoro::Task<> ZTFileUploadDialog::askLimit()
{
    // The server is asked through the context's wrapper: widgets never hold the client.
    if (!m_users || !m_context.server) {
        m_limitFailed = true;
        refresh();
        co_return;
    }
    // The dialog can be closed and deleted while the server is asked. After the co_await no member
    // may be touched before self has been tested.
    QPointer<ZTFileUploadDialog> self(this);
    const CallResult<qint64> limit =
        co_await askUploadLimit(*m_context.client(), StorageId::Persistent);
    if (!self)
        co_return;
    if (limit) {
        m_maximumContentLength = *limit;
        m_limitKnown = true;
        m_limitFailed = false;
        rebuildBrowse();
        rebuildLog(); // the lines read the limit
    } else {
        m_limitFailed = true;
    }
    refresh();
}

void ZTFileUploadDialog::rebuildBrowse()
{
    // Made anew for a new limit or choice, never while its own batch runs.
    if (m_browse && m_browse->desktop()->batch()->isRunning())
        return;
    // The first call finds no button, and delete accepts null. The old button goes at once, not
    // later, so this must not run from inside one of its own callbacks; ON_BrowseReady() and
    // refresh() therefore get here through a zero timer.
    delete m_browse;
    ZTUploadCallbacks callbacks{
        .onFilename = [this](const QString &name) { ON_Filename(name); },
        .onUpload = [this](const UploadResponse &response) { ON_Upload(response); },
        .onBrowseStart = [this] { ON_BrowseStart(); },
        .onBrowseReady = [this] { ON_BrowseReady(); },
        .onProgress = [this](int current, int total) { ON_Progress(current, total); },
        .onFileProgress =
            [](qint64 sent, qint64 total, qint64 size) {
                ZTTracerMixin::trace(logger(),
                                     QStringLiteral("%1/%2/%3").arg(sent).arg(total).arg(size));
            },
        .isCancelled = [this] { return m_cancel; }};
    m_browse = new ZTBrowseFileAndUploadButton(
        m_context,
        {.callbacks = callbacks,
         .onBrowseCancel = [this] { ON_BrowseCancel(); },
         .disabled = !takesFiles(),
         .multiple = true,
         .withLabel = true,
         .skipExisting = m_skipExisting,
         .allowedExtensions = m_params.allowedExtensions,
         .maximumContentLength = m_maximumContentLength,
         .storage = CorvaneFileStorageEnum::persistent,
         .folderId = m_hasTarget ? std::optional<qint64>(m_params.targetId) : std::nullopt,
         .pause = m_params.browsePause},
        m_browseSlot);
    m_browseSlot->layout()->addWidget(m_browse);
}

void ZTFileUploadDialog::refresh()
{
    const WidgetsText &texts = WidgetsText::current();
    m_sizeLabel->setText(texts.uploadSize());
    m_targetLabel->setText(texts.uploadTarget());
    m_skipLabel->setText(texts.uploadSkipExisting());
    m_progressLabel->setText(texts.uploadProgress());
    // The count only picks the singular or plural text: one file gives 1, and none or several give
    // 2.
    m_logLabel->setText(texts.uploadFiles(m_fileInfo.size() == 1 ? 1 : 2));
    if (m_limitFailed) {
        m_sizeText->setText(texts.uploadMaximumUnknown());
        m_sizeText->setStyleSheet(QStringLiteral("color: %1").arg(red().name()));
    } else {
        m_sizeText->setText(
            texts.uploadMaximumSize(IntExtension::formatBytes(m_maximumContentLength)));
        m_sizeText->setStyleSheet(QString());
    }
    m_skipBox->setEnabled(!m_processing);
    m_progressText->setText(QStringLiteral("%1 / %2").arg(m_current).arg(m_total));
    m_bar->setMaximum(m_total);
    m_bar->setValue(m_current);
    m_bar->setVisible(m_processing);

    // The drop area takes its whole settings at each refresh, with callbacks made anew, whereas
    // the browse button gets its own at construction. It stays visible while its own batch runs,
    // even though takesFiles() may be false by then.
    ZTDragDropFileUploadSettings drop{
        .callbacks = {.onFilename = [this](const QString &name) { ON_Filename(name); },
                      .onUpload = [this](const UploadResponse &response) { ON_Upload(response); },
                      .onBrowseStart = [this] { ON_BrowseStart(); },
                      .onBrowseReady = [this] { ON_BrowseReady(); },
                      .onProgress = [this](int current, int total) { ON_Progress(current, total); },
                      .onFileProgress = {},
                      .isCancelled = [this] { return m_cancel; }},
        .hidden = !takesFiles(),
        .skipExisting = m_skipExisting,
        .allowedExtensions = m_params.allowedExtensions,
        .maximumContentLength = m_maximumContentLength,
        .folderId = m_hasTarget ? m_params.targetId : 0,
        .pause = m_params.dropPause};
    m_drop->desktop()->setSettings(std::move(drop));
    m_drop->setVisible(takesFiles() || m_drop->desktop()->batch()->isRunning());
    // A running batch keeps its button, which is only shut while it runs; any other is made
    // anew to show the state, after the call that may come from inside it.
    m_browse->setEnabled(takesFiles());
    // An up-to-date button is disabled exactly when no files are taken, so equal values mean it is
    // stale: disabled while takesFiles() is true, or the reverse. The timer is bound to this and
    // does not fire once the dialog is gone, and its body does not call refresh(), which keeps the
    // two from calling each other forever.
    if (m_browse->desktop()->isDisabled() == takesFiles() &&
        !m_browse->desktop()->batch()->isRunning())
        QTimer::singleShot(0, this, [this] {
            rebuildBrowse();
            m_browse->setEnabled(takesFiles());
        });
    m_spinner->setVisible(m_processing);
    m_cancelButton->setVisible(m_processing);
    m_cancelButton->setEnabled(!m_cancel);
    m_closeButton->setVisible(!m_processing);
}

void ZTFileUploadDialog::rebuildLog()
{
    // takeAt(0) hands over the layout item but not its widget, so both are deleted. The closing
    // stretch is an item without a widget, for which the first delete gets null and does nothing.
    while (QLayoutItem *item = m_logColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_fileInfo.isEmpty()) {
        m_logColumn->addWidget(plainLabel(kUploadNone));
    } else {
        const WidgetsText &texts = WidgetsText::current();
        for (const UploadResponse &response : m_fileInfo) {
            const LogLine line = logLine(response, m_maximumContentLength, texts);
            QLabel *label = plainLabel(line.text);
            label->setWordWrap(true);
            if (line.color)
                label->setStyleSheet(QStringLiteral("color: %1").arg(line.color->name()));
            m_logColumn->addWidget(label);
            label->show();
        }
    }
    m_logColumn->addStretch(1);
}

QList<QLabel *> ZTFileUploadDialog::logLines() const
{
    return m_logBox->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
}

// The results of the previous batch are dropped here and not at its end, so its log stays readable
// until the next one starts. m_cancel is reset too, or isCancelled would report the old cancel to
// the new batch.
void ZTFileUploadDialog::ON_BrowseStart()
{
    ZTTracerMixin::trace(logger());
    m_fileInfo.clear();
    m_cancel = false;
    m_processing = true;
    rebuildLog();
    refresh();
}

void ZTFileUploadDialog::ON_Filename(const QString &name)
{
    ZTTracerMixin::trace(logger(), name);
}

void ZTFileUploadDialog::ON_Progress(int current, int total)
{
    m_current = current;
    m_total = total;
    refresh();
}

void ZTFileUploadDialog::ON_Upload(const UploadResponse &response)
{
    m_fileInfo.append(response);
    rebuildLog();
    refresh();
    if (auto *scroll = qobject_cast<QScrollArea *>(m_logBox->parentWidget()->parentWidget()))
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    if (m_params.onUpload)
        m_params.onUpload(response);
    // The response is queued in any case; a runner is started just when none is at work, so steps
    // run one after another in the order of the uploads.
    if (m_params.uploadStep) {
        m_pendingSteps.append(response);
        if (!m_stepping)
            detach(runUploadSteps(), "the upload's step after each file");
    }
}

// Works through m_pendingSteps, which ON_Upload() may lengthen during an await. The response and
// the step function are copied out of the dialog first, since it may be deleted while the step is
// suspended; the loop condition tests self before reading the queue. A step that throws a
// std::exception is logged and the next one follows.
QCoro::Task<> ZTFileUploadDialog::runUploadSteps()
{
    QPointer<ZTFileUploadDialog> self(this);
    m_stepping = true;
    while (self && !self->m_pendingSteps.isEmpty()) {
        const UploadResponse next = self->m_pendingSteps.takeFirst();
        const auto step = self->m_params.uploadStep;
        try {
            co_await step(next);
        } catch (const std::exception &error) {
            logger().log(Level::WARNING, QString::fromUtf8(error.what()));
        }
    }
    if (!self)
        co_return;
    m_stepping = false;
    // ON_BrowseReady() arrived while steps were running and left just this flag; with m_stepping
    // now false the repeated call goes through.
    if (m_readyAfterSteps) {
        m_readyAfterSteps = false;
        ON_BrowseReady();
    }
}

void ZTFileUploadDialog::ON_BrowseReady()
{
    if (m_stepping) {
        m_readyAfterSteps = true;
        return;
    }
    const WidgetsText &texts = WidgetsText::current();
    if (m_bus) {
        // m_cancel is read here, before the reset below. Otherwise the counts choose the event: 3
        // uploaded, 1 skipped and 0 rejected give an ok message, while a single rejected file
        // turns it into a warning. Without a bus no message goes out, yet the state is still
        // reset.
        if (m_cancel) {
            m_bus->fire(
                AlertEvent{texts.uploadCancelled(), QString(), NotificationSeverity::warning});
        } else {
            const Counts counts = countsOf(m_fileInfo, m_maximumContentLength);
            const QString ready =
                texts.uploadReady(counts.uploaded, counts.skipped, counts.rejected);
            if (counts.rejected > 0)
                m_bus->fire(SimpleWarningEvent{ready});
            else
                m_bus->fire(SimpleOkEvent{ready});
        }
    }
    m_cancel = false;
    m_processing = false;
    refresh();
    // The button that ran the batch is still on the stack: its successor comes after it.
    QTimer::singleShot(0, this, [this] {
        rebuildBrowse();
        refresh();
    });
}

void ZTFileUploadDialog::ON_BrowseCancel()
{
    m_cancel = false;
    m_processing = false;
    refresh();
}

// Only raises the flag: the batch reads it through isCancelled, and the dialog stays in its
// processing state until ON_BrowseReady() or ON_BrowseCancel() ends it. refresh() meanwhile
// disables the button against a second press.
void ZTFileUploadDialog::ON_CancelClick()
{
    m_cancel = true;
    refresh();
}

void ZTFileUploadDialog::ON_CloseClick()
{
    if (m_processing)
        return;
    logger().log(Level::FINEST, QStringLiteral("DIALOG RETURNED true"));
    m_answer.closeAfter(true, std::chrono::milliseconds(0));
}

// m_skipExisting is stored before setValue(), so a repeated report of the same value would end at
// the first test. During a batch the choice is fixed. The browse button reads it at construction
// and so is made anew; the drop area gets it from refresh().
void ZTFileUploadDialog::ON_SkipExistingChanged(bool value)
{
    if (m_processing || value == m_skipExisting)
        return;
    m_skipExisting = value;
    m_skipBox->setValue(value);
    rebuildBrowse();
    refresh();
}

} // namespace zt
