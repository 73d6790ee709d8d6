#include "application/applications/file_system/zt_file_copy_to_slideout.h"

#include "application/applications/file_system/zt_file_copy_to_parts.h"
#include "application/applications/file_system/zt_file_overwrite_dialog.h"
#include "application/l10n/application_text.h"
#include "application/slideouts/zt_launched_slideout.h"
#include "core/apps/zt_application_events.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/enum_names.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/slideout/zt_slideout.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr int kFolderListHeight = 336;

} // namespace

QWidget *ZTFileCopyToSlideout::create(const ZTComponentContext &context,
                                      const std::optional<QString> &key,
                                      const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new ZTFileCopyToSlideout(context, key, parameters, parent);
}

ZTFileCopyToSlideout::ZTFileCopyToSlideout(const ZTComponentContext &context,
                                           std::optional<QString> key,
                                           std::optional<JsonMap> parameters, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_key(std::move(key))
    , m_parameters(std::move(parameters))
    , m_applicationInfo(ZTContentViewerRules::applicationInfoOf(m_parameters))
    , m_params(ZTFileCopyToSlideoutParameters::fromPayload(m_applicationInfo.payload))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_sourcePath = new ZTFolderPath(m_context, {});
    m_targetPath = new ZTFolderPath(m_context, {.onClick =
                                                    [this](const CorvaneFolder &folder) {
                                                        ON_FolderPathClick(folder.id.value_or(0));
                                                    },
                                                .clickable = true});

    m_progress = new ZTFileCopyProgressBlock(m_params.recordIds.size());

    // The folder list takes this place; until it is there the place stays empty.
    m_browse = new QWidget;
    m_browser = new QVBoxLayout(m_browse);
    m_browser->setContentsMargins(0, 0, 0, 0);
    m_listPlace = new QWidget;
    m_listPlace->setFixedHeight(kFolderListHeight);
    (new QVBoxLayout(m_listPlace))->setContentsMargins(0, 0, 0, 0);
    m_browser->addWidget(m_listPlace);

    m_notice = new QLabel;
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);

    auto *content = new QWidget;
    auto *column = tightColumn(content);
    column->addWidget(copyToFormRow(&ApplicationText::copySource, m_sourcePath));
    column->addWidget(copyToFormRow(&ApplicationText::copyTarget, m_targetPath));
    column->addWidget(m_notice);
    column->addWidget(m_progress);
    column->addWidget(m_browse);
    column->addStretch(1);

    m_cancelButton =
        new ZTCancelButton({.onPressed = [this] { ON_CancelClick(); }, .withLabel = true});
    QPointer<ZTFileCopyToSlideout> self(this);
    auto start = [self] {
        if (self)
            detach(self->ON_CopyOrMoveClick(), "copy or move files");
    };
    if (m_params.mode == CopyMoveMode::copy)
        m_start = new ZTCopyButton({.onPressed = start, .withLabel = true});
    else
        m_start = new ZTMoveButton({.onPressed = start, .withLabel = true});
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_slideout = launchedSlideout(
        m_context, m_applicationInfo.componentId,
        {.content = content, .buttons = {spacer, m_cancelButton, m_start}, .scroll = false}, this);
    layout->addWidget(m_slideout);

    if (!m_params.isUsable())
        logger().log(Level::WARNING, QStringLiteral("nothing to do: mode %1, %2 ids")
                                         .arg(enumName(m_params.mode))
                                         .arg(m_params.recordIds.size()));
    setBrowseFolder(0);
    refresh();
    takeOverSelection();
}

ZTFileCopyToSlideout::~ZTFileCopyToSlideout()
{
    // The locks of every file of the launch, whatever became of it; nobody signed in: none.
    if (m_userInfo && m_userInfo->isSignedIn())
        detach(m_lock.doUnlockAllEntities(), "releasing the copied files' locks");
    else
        m_lock.handOver();
}

std::function<QString()> ZTFileCopyToSlideout::caption(QWidget *) const
{
    const ZTFileCopyToSlideoutParameters params = m_params;
    return [params] { return captionOf(params, ApplicationText::current()); };
}

QString ZTFileCopyToSlideout::captionOf(const ZTFileCopyToSlideoutParameters &params,
                                        const ApplicationText &texts)
{
    const qint64 n = params.recordIds.size();
    return params.mode == CopyMoveMode::copy ? texts.copyFilesCaption(n)
                                             : texts.moveFilesCaption(n);
}

void ZTFileCopyToSlideout::takeOverSelection()
{
    m_client = m_context.client();
    m_bus = m_context.bus;
    m_userInfo = m_context.userInfo;
    m_files = m_context.stores.files;
    m_folders = m_context.stores.folders;
    if (m_client && m_userInfo && m_userInfo->customerId()) {
        // The launching application locked these ids and handed them over.
        m_lock = ZTSelectionLock::adopt(
            ZTLockContext{m_client, m_bus, *m_userInfo->customerId(), m_userInfo->userId()},
            QStringLiteral("CorvaneFile"), m_params.recordIds);
    }
    renderFolderList();
    if (m_parameters)
        update(m_params.recordIds);
}

void ZTFileCopyToSlideout::update(const QList<qint64> &ids)
{
    if (ids.isEmpty() || !m_files || !m_folders)
        return;
    const RecordPtr<CorvaneFile> file = m_files->findById(ids.first());
    const RecordPtr<CorvaneFolder> folder = file ? m_folders->findById(file->parentId) : nullptr;
    if (!folder || !m_target.setSource(folder->id.value_or(0)))
        return;
    setBrowseFolder(m_target.browseFolderId());
    refresh();
}

bool ZTFileCopyToSlideout::canStart() const
{
    return m_params.isUsable() && !m_processing && m_target.targetIsElsewhere() && m_client &&
           m_files;
}

QString ZTFileCopyToSlideout::progressText() const
{
    return ApplicationText::current().copyProgress(m_index + 1, m_params.recordIds.size());
}

QWidget *ZTFileCopyToSlideout::progressBlock() const
{
    return m_progress;
}

ZTLinearProgressIndicator *ZTFileCopyToSlideout::progressBar() const
{
    return m_progress->bar();
}

QString ZTFileCopyToSlideout::notice() const
{
    return m_notice->isVisibleTo(this) ? m_notice->text() : QString();
}

void ZTFileCopyToSlideout::setBrowseFolder(qint64 folderId)
{
    m_target.browse(folderId);
    // The link reads its folder once: a new one for a new folder.
    if (m_navigator)
        m_navigator->deleteLater();
    m_navigator = new ZTParentFolderNavigator(
        m_context,
        {.folderId = ZTCopyTargetChoice::folderOrTop(folderId),
         .onNavigate =
             [this](const CorvaneFolder &folder) {
                 ON_ParentNavigatorClick(folder.id.value_or(m_target.browseFolderId()));
             }},
        m_browse);
    m_navigator->setVisible(folderId > 0);
    m_browser->insertWidget(0, m_navigator);
    renderFolderList();
}

void ZTFileCopyToSlideout::renderFolderList()
{
    if (m_listStore != m_folders) {
        delete m_folderList; // another folders store: a list of its own
        m_folderList = nullptr;
        m_listStore = m_folders;
    }
    if (!m_folders)
        return;
    ZTRecordListParams params =
        m_folderList ? m_folderList->params()
                     : ZTRecordListParams{
                           .componentId = m_applicationInfo.componentId,
                           .viewType = ViewType::table,
                           .toolbar = copyToListToolbar(m_context.application),
                           .fixedFields = {u"name"_qs},
                           .transformFields = {u"active"_qs, u"name"_qs},
                           .display = {.countLabel =
                                           [](const QWidget *, int count) {
                                               return ApplicationText::current().folderCount(count);
                                           }},
                       };
    const std::optional<qint64> parent = m_target.browsed();
    const QList<qint64> selection = m_target.targetSelection();
    const bool inactive = m_userInfo && m_userInfo->isRootUser();
    if (m_folderList && params.parentId == parent && params.defaultSelection == selection &&
        params.showInactive == inactive)
        return;
    params.parentId = parent;
    params.defaultSelection = selection;
    params.showInactive = inactive;
    if (m_folderList) {
        m_folderList->setParams(std::move(params));
        return;
    }
    const QPointer<ZTFileCopyToSlideout> self(this);
    params.actions.set(ZTRecordListAction::childFolders,
                       {.run = [self](const ZTRecordListActionArgs &args) {
                           if (self)
                               detach(self->ON_ChildFolderClick(args.id), "copy-to child folders");
                       }});
    m_folderList = new ZTRecordList<FoldersStore, CorvaneFolder>(m_context, std::move(params),
                                                                 *m_folders, m_listPlace);
    connect(m_folderList, &ZTRecordListWidget::selectionReported, this,
            [self](const QList<qint64> &ids) {
                // The selection the slideout gave the list comes back: nothing was chosen.
                if (!self || !self->m_folderList ||
                    (ids.size() == self->m_folderList->params().defaultSelection.size() &&
                     ids == self->m_folderList->params().defaultSelection))
                    return;
                detach(self->ON_FolderSelectionChanged(ids), "copy-to target");
            });
    m_listPlace->layout()->addWidget(m_folderList);
}

void ZTFileCopyToSlideout::refresh()
{
    m_sourcePath->setSettings({.folderId = m_target.sourceFolderId()});
    m_targetPath->setSettings(
        {.folderId = m_target.targetFolderId(),
         .onClick =
             [this](const CorvaneFolder &folder) { ON_FolderPathClick(folder.id.value_or(0)); },
         .clickable = true});
    m_progress->setVisible(m_processing);
    m_browse->setVisible(!m_processing);
    m_progress->setProgress(m_index, progressText());
    m_notice->setText(ApplicationText::current().copyNothingToDo());
    m_notice->setVisible(!m_params.isUsable());
    m_cancelButton->setDisabled(m_cancel);
    m_start->setDisabled(!canStart());
    renderFolderList();
}

QCoro::Task<> ZTFileCopyToSlideout::ON_FolderSelectionChanged(QList<qint64> ids)
{
    ZTTracerMixin::trace(logger());
    const QPointer<ZTFileCopyToSlideout> self(this);
    std::optional<qint64> selected;
    if (!ids.isEmpty() && m_folders) {
        if (const RecordPtr<CorvaneFolder> folder = m_folders->findById(ids.first())) {
            selected = folder->id;
            m_target.choose(folder->id.value_or(0));
            refresh();
        }
    }
    // An emptied selection keeps the target.
    co_await doUpdateFolders(selected, m_target.browseFolderId());
    if (self)
        refresh();
}

QCoro::Task<> ZTFileCopyToSlideout::doUpdateFolders(std::optional<qint64> selected, qint64 browsed)
{
    const QPointer<ZTFileCopyToSlideout> self(this);
    const QPointer<FoldersStore> folders = m_folders;
    const QPointer<FilesStore> files = m_files;
    if (!folders || !files)
        co_return;
    if (!folders->isListed(ZTCopyTargetChoice::folderOrTop(browsed)))
        co_await folders->fetch(ZTCopyTargetChoice::folderOrTop(browsed));
    if (!folders)
        co_return;
    if (selected && !folders->isListed(selected))
        co_await folders->fetch(selected);
    if (!files)
        co_return;
    if (!files->hasRecordsWithParent(selected.value_or(-1)))
        co_await files->fetch(selected.value_or(-1));
    scheduleMicrotask([self, browsed] {
        // Browsing elsewhere while the folders came in wins over the folder browsed then.
        if (!self || self->m_target.browseFolderId() != browsed)
            return;
        self->setBrowseFolder(browsed);
        detach(self->doFetchFolders(), "copy-to folders");
    });
}

QCoro::Task<> ZTFileCopyToSlideout::doFetchFolders()
{
    const QPointer<FoldersStore> folders = m_folders;
    const std::optional<qint64> parent = m_target.browsed();
    if (folders && !folders->isListed(parent))
        co_await folders->fetch(parent);
}

QCoro::Task<> ZTFileCopyToSlideout::ON_ChildFolderClick(qint64 folderId)
{
    ZTTracerMixin::trace(logger());
    const QPointer<FoldersStore> folders = m_folders;
    const RecordPtr<CorvaneFolder> folder = folders ? folders->findById(folderId) : nullptr;
    setBrowseFolder(folder ? folder->id.value_or(0) : 0);
    if (folders)
        co_await folders->fetch(m_target.browsed());
}

void ZTFileCopyToSlideout::ON_ParentNavigatorClick(qint64 folderId)
{
    ZTTracerMixin::trace(logger());
    const RecordPtr<CorvaneFolder> folder = m_folders ? m_folders->findById(folderId) : nullptr;
    const RecordPtr<CorvaneFolder> parent =
        folder && m_folders ? m_folders->findById(folder->parentId) : nullptr;
    setBrowseFolder(parent ? parent->id.value_or(0) : 0);
}

void ZTFileCopyToSlideout::ON_FolderPathClick(qint64 folderId)
{
    ZTTracerMixin::trace(logger());
    setBrowseFolder(folderId);
}

QCoro::Task<> ZTFileCopyToSlideout::ON_CopyOrMoveClick()
{
    if (!canStart())
        co_return;
    ZTTracerMixin::trace(logger());
    const QPointer<ZTFileCopyToSlideout> self(this);
    const QPointer<ZTEventBus> bus = m_bus;
    m_processing = true;
    m_index = 0;
    refresh();
    ZTFileCopyJob job{.client = m_client,
                      .files = m_files,
                      .customerId = m_userInfo ? m_userInfo->customerId().value_or(0) : 0,
                      .mode = m_params.mode,
                      .ids = m_params.recordIds,
                      .sourceFolderId = m_target.sourceFolderId(),
                      .targetFolderId = m_target.targetFolderId(),
                      .gap = m_gap};
    ZTFileCopyHooks hooks{.ask = m_ask ? m_ask : ZTFileOverwriteDialog::asker(this, m_context),
                          .onFile =
                              [self](int index) {
                                  if (!self)
                                      return;
                                  self->m_index = index;
                                  self->refresh();
                              },
                          .cancelRequested = [self] { return !self || self->m_cancel; }};
    const ZTFileCopyOutcome outcome =
        co_await ZTFileCopyLoop::run(std::move(job), std::move(hooks));
    const QString summary = outcome.message(ApplicationText::current());
    if (bus) {
        if (outcome.isOk())
            bus->fire(SimpleOkEvent{summary});
        else
            bus->fire(SimpleErrorEvent{summary, std::nullopt});
    }
    if (!self)
        co_return;
    logger().log(Level::FINEST, QStringLiteral("ready"));
    m_processing = false;
    refresh();
    Q_EMIT finished(summary);
    close();
}

void ZTFileCopyToSlideout::ON_CancelClick()
{
    ZTTracerMixin::trace(logger());
    if (!m_processing) {
        close();
        return;
    }
    m_cancel = true; // the file under way ends first
    refresh();
}

void ZTFileCopyToSlideout::close()
{
    if (m_bus && !m_applicationInfo.componentId.isEmpty())
        m_bus->fire(ZTApplicationStopEvent{m_applicationInfo.componentId});
}

} // namespace zt
