/*
 * Carries out what a user does to one item in the campaign list: download, duplicate, edit, view
 * its information or content, and delete. Each action first makes the item the only selection and
 * then reads its record from the file store where it needs one. Editors and viewers are opened
 * through launch, which turns a request into application information and hands it to the port.
 * Only the slideout editor takes a lock, which passes from this class to the editor once it opens.
 * After a wait the actions check that this object still exists before they touch its members.
 */
#include "core/campaign/zt_campaign_item_actions.h"

#include "core/edit/zt_definition_ids.h"
#include "core/edit/zt_selection_lock.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/file_system/zt_editor_choice.h"
#include "core/metadata/zt_link_editing.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/file_io.h"
#include "core/stores/files_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

using namespace Qt::StringLiterals;

namespace zt {

namespace {

const QString kCampaignItemClass = u"CorvaneFile"_s;

QString campaignAnswerText(const std::optional<bool> &answer)
{
    return answer ? (*answer ? u"yes"_s : u"no"_s) : u"none"_s;
}

} // namespace

// The defaults describe a window that belongs to the asking screen, and each kind then changes
// only what differs. The defaults must therefore be set before the switch.
ZTCampaignLaunch campaignLaunch(const ZTCampaignLaunchRequest &request)
{
    ZTCampaignLaunch launch;
    ZTApplicationInfo &info = launch.info;
    info.componentId = request.componentId;
    info.componentUnique = QString();
    info.ignorePayload = false;
    info.payload = request.payload;
    info.parentId = request.screenId;
    launch.concerned = request.screenId;
    switch (request.kind) {
    case ZTCampaignLaunchKind::duplicate:
        info.componentTag = u"zt-file-record-editor-slideout"_s;
        info.modal = true;
        break;
    case ZTCampaignLaunchKind::editSlideout:
        info.componentTag = request.tag;
        info.modal = true;
        info.fullWidth = request.fullWidth;
        info.requestEditNext = request.editNext;
        break;
    case ZTCampaignLaunchKind::editApplication:
        info.componentTag = request.tag;
        // An editor application stands alone: it has no parent, and the concerned id is its own
        // component id and not the screen's.
        info.parentId.reset();
        launch.concerned = request.componentId;
        break;
    case ZTCampaignLaunchKind::information:
        info.componentTag = u"zt-file-record-viewer-slideout"_s;
        info.pushValue = u"{\"readOnly\":true}"_s;
        break;
    case ZTCampaignLaunchKind::content:
        // The content type becomes part of the component tag: "pdf" gives
        // zt-file-content-viewer-pdf-slideout. A viewer must exist under that tag.
        info.componentTag = u"zt-file-content-viewer-"_s + request.tag + u"-slideout"_s;
        break;
    }
    return launch;
}

// Both the edit payload and the duplicate pass through here, so an editor receives records
// prepared in the same way.
void campaignTransformRecord(IDatabaseObject &record, const IMetadataDefinitionLookup &definitions)
{
    ZTDefinitionIds::append(record, definitions, {u"active"_s, u"name"_s, u"sortKey"_s},
                            &ZTCampaignItemActions::logger());
}

ZTCampaignItemActions::ZTCampaignItemActions(ZTCampaignServices services, QPointer<FileIo> fileIo,
                                             Port port, QString screenId, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_fileIo(std::move(fileIo))
    , m_port(std::move(port))
    , m_screenId(std::move(screenId))
{}

ZTCampaignItemActions::~ZTCampaignItemActions() = default;

// Replaces the whole selection, even if several items were selected, and signals even when the
// same id is selected again.
void ZTCampaignItemActions::select(qint64 id)
{
    m_selected = {id};
    Q_EMIT selectionChanged();
}

// Looks in the store only and asks no server. Callers must handle null, which is also the answer
// when there is no store.
RecordPtr<CorvaneFile> ZTCampaignItemActions::cached(qint64 id) const
{
    return m_services.files ? m_services.files->findById(id) : nullptr;
}

QString ZTCampaignItemActions::preparedPayload(const CorvaneFile &item) const
{
    // Works on a clone, so the ids that are appended for the editor do not end up in the record
    // that the store shares.
    CorvaneFile copy = item.clone();
    if (m_services.definitions)
        campaignTransformRecord(copy, *m_services.definitions);
    return copy.toString();
}

void ZTCampaignItemActions::fireError(const QString &message) const
{
    if (m_services.bus)
        m_services.bus->fire(SimpleErrorEvent{message, std::nullopt});
}

void ZTCampaignItemActions::launch(ZTCampaignLaunchKind kind, QString payload, QString tag,
                                   bool fullWidth, bool editNext)
{
    if (!m_port.open)
        return;
    ZTCampaignLaunch launch =
        campaignLaunch({.kind = kind,
                        .componentId = m_services.uuids ? m_services.uuids->newUuid() : QString(),
                        .screenId = m_screenId,
                        .tag = std::move(tag),
                        .payload = std::move(payload),
                        .fullWidth = fullWidth,
                        .editNext = editNext});
    m_port.open(std::move(launch.info), std::move(launch.concerned));
}

// Built anew for each use from the current services. Without a user the customer id is 0 and the
// user id is empty.
ZTLockContext ZTCampaignItemActions::lockContext() const
{
    const ZTUserInfoModel *user = m_services.userInfo;
    return {.client = m_services.client,
            .bus = m_services.bus,
            .customerId = user ? user->customerId().value_or(0) : 0,
            .userId = user ? user->userId() : std::nullopt};
}

// The check for an empty selection comes first because it needs no wait. Context and selection are
// locals, so they stay alive while the lock check is awaited.
QCoro::Task<bool> ZTCampaignItemActions::selectionIsFree()
{
    const ZTLockContext context = lockContext();
    const ZTSelection selection{kCampaignItemClass, m_selected};
    if (!ZTSelectionLock::checkSelectionNotEmpty(context, selection))
        co_return false;
    co_return co_await ZTSelectionLock::checkSelectionNotLocked(context, selection, m_port.shown);
}

// Works in three steps: find the file that really holds the content, have the server create a
// temporary file from it, and write that to the downloads folder. A missing file is reported under
// the name from the list, whichever step finds it missing.
QCoro::Task<> ZTCampaignItemActions::download(qint64 id, QString name)
{
    ZTTracerMixin::trace(logger(), QString::number(id));
    select(id);
    // This object may be destroyed while a call is pending, so each wait is followed by a check of
    // self before a member is used.
    QPointer<ZTCampaignItemActions> self(this);
    const QString missing = CorvaneText::current().physicalFileMissing(name);
    const RecordPtr<CorvaneFile> item = cached(id);
    const QPointer<Client> client = m_services.client;
    const ZTUserInfoModel *user = m_services.userInfo;
    // A record that is not in the store, a missing client and a missing user all end with the
    // message about the missing file.
    if (!item || !client || !user) {
        fireError(missing);
        co_return;
    }
    const qint64 customerId = user->customerId().value_or(0);
    const qint64 userId = user->userId().value_or(0);
    // The file that holds the content: the item, or the file it belongs to, and so on (a cycle
    // or a long chain ends); every way it fails names the list item.
    CorvaneFile start = item->clone();
    start.name = name;
    const std::optional<CorvaneFile> holder =
        co_await ZTLinkEditing::contentFile(*client, nullptr, customerId, std::move(start));
    if (!self)
        co_return;
    // The client is held weakly and may have gone during the wait, so it is tested again before
    // the next call.
    if (!holder || !client) {
        fireError(missing);
        co_return;
    }
    // From here on the holder's id is used and not the item's. If item 7 is a link to file 3, the
    // temporary file is made from 3.
    const qint64 holderId = holder->id.value_or(0);
    const CallResult<std::optional<CorvaneStorageDescriptionResult>> description =
        co_await ZTClientCallMixin::doClientCall(
            [&] { return client->corvaneTempFile.createFromFileId(customerId, userId, holderId); },
            u"createFromFileId"_s);
    if (!self)
        co_return;
    // A failed call shows its own error, while an empty answer below means that the file is
    // missing.
    if (description.isFailed()) {
        if (m_services.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *description.failure());
        co_return;
    }
    if (!description.isAnswered()) {
        fireError(missing);
        co_return;
    }
    ZTTracerMixin::trace(logger(), u"temporary file created"_s);
    if (!m_fileIo)
        co_return;
    // The application that is active now, after the calls, owns the status of the download, not
    // the one that was active when the user clicked.
    const QString owner = m_port.activeApplicationId ? m_port.activeApplicationId() : QString();
    try {
        // The server's name stays inside the downloads folder, never over a file.
        co_await m_fileIo->writeUploadToDownloadFolder(owner, *description);
    } catch (const FileSaveError &) {
        // The file service told the user already.
    }
}

QCoro::Task<> ZTCampaignItemActions::duplicate(qint64 id)
{
    ZTTracerMixin::trace(logger(), QString::number(id));
    select(id);
    QPointer<ZTCampaignItemActions> self(this);
    // The wait must stand on the left, so that self is tested after it and not before.
    if (!co_await selectionIsFree() || !self)
        co_return;
    // The record is read after the lock check, so the copy starts from what the store holds at
    // that moment.
    const RecordPtr<CorvaneFile> item = cached(id);
    if (!item)
        co_return;
    // A new record: the editor creates it on save, so no lock is taken.
    CorvaneFile copy = item->clone();
    copy.name = QString();
    // Id and version 0 mark the copy as new, and copyOfId keeps the link to the source:
    // duplicating item 42 gives id 0 with copyOfId 42. The name is emptied, so the user has to
    // enter one.
    copy.id = 0;
    copy.version = 0;
    copy.copyOfId = item->id;
    if (m_services.definitions)
        campaignTransformRecord(copy, *m_services.definitions);
    launch(ZTCampaignLaunchKind::duplicate, copy.toString());
}

void ZTCampaignItemActions::openApplication(const CorvaneFile &item, const QString &tag)
{
    // An editor application of its own takes no lock.
    launch(ZTCampaignLaunchKind::editApplication, preparedPayload(item), tag);
}

// The editor choice decides the route: straight into an application, a question first, or the
// slideout. Only the slideout route checks and takes a lock.
QCoro::Task<> ZTCampaignItemActions::edit(qint64 id)
{
    ZTTracerMixin::trace(logger(), QString::number(id));
    select(id);
    QPointer<ZTCampaignItemActions> self(this);
    const RecordPtr<CorvaneFile> item = cached(id);
    if (!item)
        co_return;
    // Without a list from the port the count is 0.
    const qsizetype listed = m_port.filteredIds ? m_port.filteredIds().size() : 0;
    const ZTEditorChoice choice = chooseEditor(*item, 1, listed);
    switch (choice.launch) {
    case ZTEditorLaunch::application:
        openApplication(*item, choice.tag);
        co_return;
    case ZTEditorLaunch::askThenApplication: {
        // Stays empty if there is no way to ask, which answeredChoice receives as a case different
        // from yes and no.
        std::optional<bool> answer;
        if (m_port.ask) {
            const SharedText &texts = SharedText::current();
            answer = co_await m_port.ask({.title = texts.drawerEdit(),
                                          .question = texts.drawerEditAsType(choice.askedType),
                                          .icon = ZTControlIcons::edit});
        }
        if (!self)
            co_return;
        ZTTracerMixin::finest(logger(), u"YESNO DIALOG RETURNED "_s + campaignAnswerText(answer));
        const std::optional<ZTEditorChoice> answered = answeredChoice(choice, answer);
        // The record is read again because it may have changed or left the store while the
        // question was open.
        const RecordPtr<CorvaneFile> now = cached(id);
        if (!answered || !now)
            co_return;
        if (answered->launch == ZTEditorLaunch::application)
            openApplication(*now, answered->tag);
        else
            co_await editInSlideout(answered->tag, answered->fullWidth);
        co_return;
    }
    default:
        co_await editInSlideout(choice.tag, choice.fullWidth);
        co_return;
    }
}

// The order matters: check that the selection is free, take the lock, take ownership of it, read
// the record, and only then hand the lock over and open the editor. Each early return before the
// lock leaves nothing to release.
QCoro::Task<> ZTCampaignItemActions::editInSlideout(QString tag, bool fullWidth)
{
    QPointer<ZTCampaignItemActions> self(this);
    const ZTLockContext context = lockContext();
    const ZTSelection selection{kCampaignItemClass, m_selected};
    if (!co_await selectionIsFree() || !self)
        co_return;
    // The id is captured now: the lock and its release address it whatever is selected later.
    const qint64 lockedId = selection.firstId();
    const CallResult<bool> locked = co_await ZTSelectionLock::lockOrRelease(
        ZTSelectionLock::Kind::one, context, kCampaignItemClass, {lockedId});
    // A failed call counts as not locked, so the editor never opens without a confirmed lock.
    if (!locked.valueOr(false)) {
        // Refused or failed: nothing opens, and the user hears why.
        if (self && (!m_port.shown || m_port.shown()))
            fireError(context.texts().itemLocked());
        co_return;
    }
    // From here a return gives the lock back by itself, so this has to follow the successful lock
    // directly.
    ZTSelectionLock held = ZTSelectionLock::adopt(context, kCampaignItemClass, {lockedId});
    const RecordPtr<CorvaneFile> item = self ? cached(lockedId) : nullptr;
    if (!item)
        co_return; // the lock goes back as `held` ends
    // Going on to the next item makes sense with at least two in the list: one listed item gives
    // false, two give true.
    const bool editNext = m_port.filteredIds && m_port.filteredIds().size() > 1;
    // The payload is built while the lock is still held here, so a failure in building it releases
    // the lock.
    const QString payload = preparedPayload(*item);
    // The editor adopts the lock from its record and releases it once, when it closes.
    held.handOver();
    launch(ZTCampaignLaunchKind::editSlideout, payload, tag, fullWidth, editNext);
}

QCoro::Task<> ZTCampaignItemActions::editNext(qint64 id)
{
    ZTTracerMixin::trace(logger(), QString::number(id));
    // An id of 0 or less means that there is no next item. A valid one goes through edit in full,
    // with its own selection, editor choice and lock.
    if (id <= 0)
        co_return;
    co_await edit(id);
}

// Nothing is awaited here; the closing co_return makes the method a coroutine like the other
// actions. The viewer is opened read-only, so no lock is needed.
QCoro::Task<> ZTCampaignItemActions::info(qint64 id)
{
    ZTTracerMixin::trace(logger(), QString::number(id));
    select(id);
    if (const RecordPtr<CorvaneFile> item = cached(id))
        launch(ZTCampaignLaunchKind::information, preparedPayload(*item));
    co_return;
}

// The server is asked by name whether the file exists before a viewer opens, so the user gets a
// message and not an empty viewer.
QCoro::Task<> ZTCampaignItemActions::content(qint64 id, QString name, QString contentType)
{
    ZTTracerMixin::trace(logger(), QString::number(id));
    select(id);
    QPointer<ZTCampaignItemActions> self(this);
    const QString missing = CorvaneText::current().physicalFileMissing(name);
    const QPointer<Client> client = m_services.client;
    const qint64 customerId =
        m_services.userInfo ? m_services.userInfo->customerId().value_or(0) : 0;
    // Copies bear their week item's name, so the selected week answers for them too.
    const qint64 weekId = m_port.weekFolderId ? m_port.weekFolderId() : 0;
    if (!client) {
        fireError(missing);
        co_return;
    }
    const CallResult<bool> exists = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvaneFilePersister.existsByName(customerId, weekId, name, true); },
        u"existsByName"_s);
    if (!self)
        co_return;
    // A failed call is treated like a file that does not exist: both show the missing message.
    if (!exists.valueOr(false)) {
        fireError(missing);
        co_return;
    }
    // The payload is only the id as text, not the prepared record that the editors and the
    // information viewer get.
    launch(ZTCampaignLaunchKind::content, QString::number(id), contentType);
}

QCoro::Task<> ZTCampaignItemActions::remove(qint64 id)
{
    ZTTracerMixin::trace(logger(), QString::number(id));
    select(id);
    QPointer<ZTCampaignItemActions> self(this);
    const RecordPtr<CorvaneFile> item = cached(id);
    // Without a way to ask, nothing is deleted.
    if (!item || !m_port.ask)
        co_return;
    const SharedText &texts = SharedText::current();
    const std::optional<bool> answer =
        co_await m_port.ask({.title = texts.drawerDelete(),
                             .question = texts.deleteFileQuestion(item->name),
                             .icon = ZTFileIcons::trash});
    if (!self)
        co_return;
    ZTTracerMixin::finest(logger(), u"YESNO DIALOG RETURNED "_s + campaignAnswerText(answer));
    // Only a clear yes goes on; no and a dialog closed without an answer both stop here.
    if (answer != true)
        co_return;
    const QPointer<Client> client = m_services.client;
    // The copy lives in this coroutine, so the lambda can refer to it for as long as the call
    // runs.
    const CorvaneFile record = *item;
    const CallResult<bool> deleted = co_await ZTClientCallMixin::doClientCall(
        [&]() -> QCoro::Task<bool> {
            if (!client)
                throw std::runtime_error("no server client");
            return client->corvaneFilePersister.delete_(record);
        },
        u"delete"_s);
    if (!self)
        co_return;
    // A failure is reported to the user, while an answer of false is only logged. Success does
    // nothing here, so the list is not changed by this method.
    if (deleted.isFailed() && m_services.bus)
        ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *deleted.failure());
    else if (deleted.isAnswered() && !*deleted)
        ZTTracerMixin::warning(logger(), u"delete of item %1 answered false"_s.arg(id));
}

} // namespace zt
