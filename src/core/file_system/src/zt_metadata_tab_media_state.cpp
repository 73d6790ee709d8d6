/*
 * Keeps the state behind a metadata tab's media: the folder, the selected file ids and the busy
 * and read-only flags. `options` builds the menu from that state, and `choose` starts the chosen
 * flow detached, so each flow checks the state again for itself. As this object can be destroyed
 * during a wait, the flows hold a `QPointer` to it and test that before touching members again.
 * `m_generation` counts changes of folder, which tells a flow after a wait whether its folder is
 * still the current one. Downloads and deletions run elsewhere, with a context from `flowContext`.
 */
#include "core/file_system/zt_metadata_tab_media_state.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/client_call/zt_server_calls.h"
#include "core/events/app_events.h"
#include "core/file_system/zt_file_actions.h"
#include "core/file_system/zt_file_deletion.h"
#include "core/file_system/zt_file_transfer.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/file_io.h"
#include "core/stores/files_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "protocol/client/client.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QUuid>

namespace zt {

ZTMetadataTabMediaState::ZTMetadataTabMediaState(ZTMetadataTabMediaServices services,
                                                 IMetadataTabMediaPort &port,
                                                 std::optional<CorvaneFolder> folder, bool readOnly,
                                                 QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_port(port)
    , m_folder(std::move(folder))
    , m_readOnly(readOnly)
{}

// `nullopt` covers two cases: no folder at all, and a folder that has no id.
std::optional<qint64> ZTMetadataTabMediaState::folderId() const
{
    return m_folder ? m_folder->id : std::nullopt;
}

QList<ZTMetadataTabMediaState::MenuOption> ZTMetadataTabMediaState::options() const
{
    // The method is `const`, but the actions start flows that change the object, hence the cast.
    // The guarded pointer turns an action into a no-op if a menu keeps it longer than this object
    // lives.
    QPointer<ZTMetadataTabMediaState> self(const_cast<ZTMetadataTabMediaState *>(this));
    const auto run = [self](QCoro::Task<> (ZTMetadataTabMediaState::*flow)(), const char *what) {
        return [self, flow, what] {
            if (self)
                detach((self.data()->*flow)(), what);
        };
    };
    // Read-only with two files selected leaves just the download; writable with nothing selected
    // leaves just the upload.
    QList<MenuOption> out;
    if (!m_readOnly)
        out.append({menuUpload, &SharedText::drawerUpload, ZTFileIcons::fileUpload,
                    run(&ZTMetadataTabMediaState::upload, "media upload")});
    if (!m_selected.isEmpty())
        out.append({menuDownload, &SharedText::downloadLabel, ZTFileIcons::fileDownload,
                    run(&ZTMetadataTabMediaState::download, "media download")});
    if (!m_readOnly && !m_selected.isEmpty())
        out.append({menuDelete, &SharedText::drawerDelete, ZTFileIcons::trash,
                    run(&ZTMetadataTabMediaState::deleteFirst, "media delete")});
    return out;
}

void ZTMetadataTabMediaState::choose(int value)
{
    if (!menuEnabled())
        return;
    // The options are built anew at the moment of choice, so a value whose option has gone since,
    // such as delete after the selection was cleared, does nothing.
    for (const MenuOption &option : options()) {
        if (option.value == value && option.action) {
            option.action();
            return;
        }
    }
}

void ZTMetadataTabMediaState::setFolder(std::optional<CorvaneFolder> folder)
{
    // Only the id decides: folder 5 under a new name is the same folder and keeps the selection,
    // while going from 5 to 6, or from none to 5, clears it.
    const bool other = folder.has_value() != m_folder.has_value() ||
                       (folder && m_folder && folder->id != m_folder->id);
    m_folder = std::move(folder);
    if (other) {
        ++m_generation;
        m_selected.clear();
        Q_EMIT selectionChanged();
    }
    // Sent for the same folder too, since its other fields may have changed.
    Q_EMIT folderChanged();
}

void ZTMetadataTabMediaState::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    Q_EMIT readOnlyChanged();
}

void ZTMetadataTabMediaState::ON_SelectionChanged(QList<qint64> ids)
{
    m_selected = std::move(ids);
    Q_EMIT selectionChanged();
}

void ZTMetadataTabMediaState::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

ZTDrawerFlowContext ZTMetadataTabMediaState::flowContext()
{
    ZTLockContext lock{.client = m_services.server ? &m_services.server->client() : nullptr,
                       .bus = m_services.bus};
    // Without a user record `userId` stays unset, which the transfer can tell and report, whereas
    // an unknown customer becomes 0.
    if (const ZTUserInfoModel *users = m_services.userInfo) {
        lock.customerId = users->customerId().value_or(0);
        lock.userId = users->userId();
    }
    const SharedText &texts = CorvaneText::current();
    lock.language = texts.language();
    QPointer<ZTMetadataTabMediaState> self(this);
    ZTDrawerFlowContext context{.lock = lock, .applicationId = m_services.applicationId};
    context.ask = [self](ZTFlowQuestion question) -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        const bool yes = co_await self->m_port.ask(std::move(question));
        // A "yes" that arrives after this object was destroyed counts as "no", so the flow behind
        // the question does not go ahead.
        co_return self &&yes;
    };
    // Each archive talks back to an address of its own.
    IUuidFactory *uuids = m_services.uuids;
    context.newAddress = [uuids] {
        return uuids ? newTalkbackAddress(*uuids)
                     : QUuid::createUuid().toString(QUuid::WithoutBraces);
    };
    context.locale = texts.regionalLocaleName();
    return context;
}

QCoro::Task<> ZTMetadataTabMediaState::fetchFiles()
{
    QPointer<FilesStore> files = m_services.files;
    const std::optional<qint64> id = folderId();
    if (!files || !id)
        co_return;
    // Nothing of this object is used after the wait, so it needs no guard here.
    co_await files->fetch(*id);
}

QCoro::Task<> ZTMetadataTabMediaState::upload()
{
    ZTTracerMixin::trace(logger());
    // `m_ensuring` keeps a second upload from asking for another folder while the first request is
    // still under way.
    if (m_readOnly || m_ensuring)
        co_return;
    QPointer<ZTMetadataTabMediaState> self(this);
    if (!m_folder) {
        if (!m_services.ensureFolder)
            co_return;
        m_ensuring = true;
        const int generation = m_generation;
        std::optional<CorvaneFolder> made = co_await m_services.ensureFolder();
        if (!self)
            co_return;
        // Lowered before the checks that can leave, as uploads would otherwise stay blocked after
        // a failure or a change of folder.
        m_ensuring = false;
        if (generation != m_generation)
            co_return; // another folder came meanwhile
        if (!made || !made->id) {
            if (m_services.bus)
                m_services.bus->fire(
                    SimpleErrorEvent{CorvaneText::current().mediaFolderNotCreated(), std::nullopt});
            co_return;
        }
        setFolder(std::move(made));
    }
    // Read again, because the signals of `setFolder` may have led a listener to change the folder.
    // This also stops an upload into a folder that has no id.
    const std::optional<qint64> id = folderId();
    if (!id)
        co_return;
    const std::optional<bool> result = co_await m_port.openUpload(*id);
    if (!self)
        co_return;
    logger().log(Level::FINEST,
                 QStringLiteral("DIALOG RETURNED ") +
                     (result ? (*result ? QStringLiteral("true") : QStringLiteral("false"))
                             : QStringLiteral("none")));
}

QCoro::Task<> ZTMetadataTabMediaState::download()
{
    ZTTracerMixin::trace(logger());
    if (m_busy)
        co_return;
    // An empty selection is said by the transfer itself.
    ZTDrawerFlowContext context = flowContext();
    QPointer<ZTMetadataTabMediaState> self(this);
    // The selection is copied, so later changes to it do not reach a running download. `withTool`
    // is set, so an archive of several files starts without the question about the tool.
    ZTFileTransfer::Download asked{.selection =
                                       fileSystemSelection(FileSystemFocusMode::files, m_selected),
                                   .filesFolderId = folderId(),
                                   .files = m_services.fileIo,
                                   .withTool = false};
    // Raised before the first wait, so a second download or a delete chosen meanwhile finds it set
    // and returns.
    setBusy(true);
    co_await ZTFileTransfer::downloadFiles(std::move(context), std::move(asked));
    if (self)
        setBusy(false);
}

QCoro::Task<> ZTMetadataTabMediaState::deleteFirst()
{
    ZTTracerMixin::trace(logger());
    if (m_busy || m_readOnly)
        co_return;
    ZTDrawerFlowContext context = flowContext();
    if (m_selected.isEmpty()) {
        context.fireError(context.texts().selectSomethingFirst());
        co_return;
    }
    QPointer<FilesStore> files = m_services.files;
    if (!files)
        co_return;
    QPointer<ZTMetadataTabMediaState> self(this);
    // Only the first selected file is deleted: with {8, 3} selected, 8 goes and 3 stays.
    const qint64 id = m_selected.first();
    const int generation = m_generation;
    setBusy(true);
    const RecordPtr<CorvaneFile> file = co_await files->fetchById(id);
    if (!self)
        co_return;
    // If the folder changed during the fetch, the id belongs to a selection that no longer stands,
    // so nothing is deleted. Busy has to be lowered here, or the menu's later flows would stay
    // blocked.
    if (generation != m_generation || !file) {
        setBusy(false);
        co_return;
    }
    // The question is logged here: the port only shows it.
    context.ask = [ask = context.ask](ZTFlowQuestion question) -> QCoro::Task<bool> {
        // `ask` is the context's earlier function, copied before the assignment replaces it, so
        // this call reaches the port and not itself.
        const bool yes = co_await ask(std::move(question));
        logger().log(Level::FINEST, QStringLiteral("YESNO DIALOG RETURNED ") +
                                        (yes ? QStringLiteral("yes") : QStringLiteral("no")));
        co_return yes;
    };
    // The record is already at hand, so the lambda returns it for whatever id it is given; the
    // selection holds just this one.
    co_await ZTFileDeletion::deleteFile(
        std::move(context), fileSystemSelection(FileSystemFocusMode::files, {id}), false,
        ZTDeletionRecords{.file = [file](qint64) { return file; }});
    if (self)
        setBusy(false);
}

void ZTMetadataTabMediaState::launchViewer(qint64 fileId, const QString &tag)
{
    ZTTracerMixin::trace(logger(), QStringLiteral("%1 %2").arg(tag).arg(fileId));
    const FilesStore *files = m_services.files;
    ZTEventBus *bus = m_services.bus;
    if (!files || !bus || !m_services.uuids)
        return;
    // Looked up without a fetch, so a file the store does not find opens nothing.
    const RecordPtr<CorvaneFile> file = files->findById(fileId);
    if (!file)
        return;
    const QString id = m_services.uuids->newUuid();
    ZTApplicationInfo info =
        ZTFileSystemLaunch::own(id, tag, QString::fromUtf8(file->toJsonText()));
    // The viewer is told to be read-only even when this tab itself can be edited.
    info.pushValue = QStringLiteral("{\"readOnly\":true}");
    ZTFileSystemLaunch::launch(std::move(info), id, *bus);
}

void ZTMetadataTabMediaState::openInfo(qint64 fileId)
{
    launchViewer(fileId, ZTComponentTags::fileRecordViewerApp);
}

void ZTMetadataTabMediaState::openContent(qint64 fileId)
{
    launchViewer(fileId, ZTComponentTags::fileContentViewerApp);
}

} // namespace zt
