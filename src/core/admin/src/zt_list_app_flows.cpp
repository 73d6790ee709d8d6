/*
 * Carries out the actions of a list app: opening editors and connectors, viewing, adding,
 * duplicating, exporting and deleting. Each action begins with a Running guard, which lets one
 * through at a time and drives the busy signal. Editing, connecting and deleting first check that
 * the selection is free and then lock it; the locks pass to the child that opens or to the
 * deletions, or else they go back. The coroutines test a QPointer to this object after their
 * waits, because it may have been destroyed meanwhile.
 */
#include "core/admin/zt_list_app_flows.h"

#include "core/admin/zt_customers_export.h"
#include "core/admin/zt_list_app_export.h"
#include "core/admin/zt_list_app_payloads.h"
#include "core/admin/zt_list_app_state.h"
#include "core/admin/zt_metadata_definitions_export.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/i_file_io.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/user_settings_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <vector>

namespace zt {

namespace zt_list_app_flows {

// One user setting's deletion under its own lock, released after the answer whatever it was.
QCoro::Task<> deleteUserSetting(ZTLockContext context, QString className, qint64 id,
                                RecordPtr<CorvaneUserSetting> record)
{
    // deleteSelected has already let go of this lock with handOver, so from here on this coroutine
    // alone answers for giving it back.
    ZTSelectionLock held = ZTSelectionLock::adopt(context, std::move(className), {id});
    const QPointer<Client> client = context.client;
    // A setting that has left the store, or a client that is gone, means no deletion, but the lock
    // is still released below.
    if (record && client) {
        const CorvaneUserSetting setting = *record;
        const CallResult<bool> deleted = co_await ZTClientCallMixin::doClientCall(
            [client, setting] { return client->corvaneUserSettingPersister.delete_(setting); },
            QStringLiteral("delete(user setting %1)").arg(id));
        if (deleted.isFailed() && context.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*context.bus, *deleted.failure());
        else if (!deleted.valueOr(false)) {
            // Refused: the setting stays listed; the user hears it.
            ZTListAppFlows::logger().log(
                Level::WARNING, QStringLiteral("delete of user setting %1 answered false").arg(id));
            if (context.bus)
                context.bus->fire(SimpleErrorEvent{
                    CorvaneText::of(context.language).deleteUserSettingRefused(setting.name), {}});
        }
    }
    // None of the branches above returns early, as every one of them has to reach this release.
    co_await held.doUnlockAllEntities();
}

} // namespace zt_list_app_flows

// Claims the busy flag for as long as the guard lives. A guard made during another action claims
// nothing, and its action has to ask started() before it does any work.
ZTListAppFlows::Running::Running(ZTListAppFlows &flows)
    : m_flows(&flows)
    , m_started(!flows.m_busy)
{
    if (m_started)
        flows.setBusy(true);
    else
        logger().log(Level::INFO, QStringLiteral("an action is under way: refused"));
}

ZTListAppFlows::Running::~Running()
{
    // Only the guard that set the flag clears it; otherwise a refused action would open the way
    // while the first one still runs.
    if (m_started && m_flows)
        m_flows->setBusy(false);
}

ZTListAppFlows::ZTListAppFlows(ZTListAppState &state, IListAppPort &port, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_port(port)
{}

ZTListAppFlows::~ZTListAppFlows() = default;

void ZTListAppFlows::setBusy(bool busy)
{
    // The signal goes out on a real change only.
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

// Gathers customer, user and language as they are now. The actions take it before their first
// wait, so checking, locking and deleting go by the same values even if the state changes
// meanwhile.
ZTLockContext ZTListAppFlows::lockContext() const
{
    const ZTListAppServices &services = m_state.services();
    ZTLockContext context{.client = services.client, .bus = services.bus};
    context.customerId = m_state.workingCustomerId();
    if (const ZTUserInfoModel *users = services.userInfo)
        context.userId = users->userId();
    context.language = CorvaneText::current().language();
    return context;
}

ZTSelection ZTListAppFlows::selection() const
{
    return ZTSelection{m_state.profile().className, m_state.selectedRecordIds()};
}

std::optional<ZTApplicationInfo> ZTListAppFlows::childInfo(QString tag, QString payload, bool modal,
                                                           bool fullWidth) const
{
    IUuidFactory *uuids = m_state.services().uuids;
    // Without a factory the child can get no id, so nothing is described; launch and open both
    // accept the empty result and do nothing.
    if (!uuids)
        return std::nullopt;
    ZTApplicationInfo info;
    info.componentId = uuids->newUuid();
    info.componentTag = std::move(tag);
    info.parentId = m_state.componentId();
    info.payload = std::move(payload);
    info.modal = modal;
    info.fullWidth = fullWidth;
    return info;
}

// The editor gets the record itself, as text, and is always modal.
std::optional<ZTApplicationInfo> ZTListAppFlows::editorInfo(const ZTListAppProfile &profile,
                                                            const IDatabaseObject &record) const
{
    return childInfo(profile.editorTag, record.toString(), true, profile.editorFullWidth);
}

void ZTListAppFlows::launch(std::optional<ZTApplicationInfo> info)
{
    if (info)
        m_port.launchChild(std::move(*info));
}

void ZTListAppFlows::open(ZTSelectionLock &held, std::optional<ZTApplicationInfo> info)
{
    if (!info)
        return; // nothing opens: the ids go back when the continuation returns
    // The locks change hands before the child is launched, so it does not start on records still
    // held here. The tag is also read before launch moves `info` away.
    held.handOverTo(info->componentTag, m_state.services().factory);
    launch(std::move(info));
}

QCoro::Task<bool> ZTListAppFlows::selectionIsFree(ZTLockContext lock, ZTSelection chosen)
{
    // Callers rely on this check: firstId() and held.ids().first() need at least one id.
    if (!ZTSelectionLock::checkSelectionNotEmpty(lock, chosen))
        co_return false;
    QPointer<ZTListAppFlows> self(this);
    // The callback answers false once this object is gone or its tab is no longer shown.
    co_return co_await ZTSelectionLock::checkSelectionNotLocked(
        std::move(lock), std::move(chosen), [self] { return self && self->m_port.isShown(); });
}

QCoro::Task<> ZTListAppFlows::edit()
{
    return lockAndOpen(Child::editor);
}

QCoro::Task<> ZTListAppFlows::metadata()
{
    return lockAndOpen(Child::metadata);
}

QCoro::Task<> ZTListAppFlows::users()
{
    return lockAndOpen(Child::users);
}

QCoro::Task<> ZTListAppFlows::userGroups()
{
    return lockAndOpen(Child::userGroups);
}

// Opens the child that fits the selection, under lock: a single id goes to the editor or connector
// for one record, two or more go to the batch form. The ids are locked before anything opens, and
// open() then passes the locks on to the child.
QCoro::Task<> ZTListAppFlows::lockAndOpen(Child child)
{
    using Connector = ZTListAppPayloads::Connector;
    // It sits in the coroutine's frame, so the app stays busy over all the waits below.
    const Running running(*this);
    // Copied: the action may end after the state went.
    const ZTListAppProfile profile = m_state.profile();
    const ZTListAppGate gate = child == Child::metadata     ? profile.metadataGate
                               : child == Child::users      ? profile.usersGate
                               : child == Child::userGroups ? profile.userGroupsGate
                                                            : ZTListAppGate::atLeastOne;
    // Of the gate's values only never matters here. The editor has no gate in the profile and uses
    // atLeastOne.
    if (!running.started() || gate == ZTListAppGate::never)
        co_return;
    QPointer<ZTListAppFlows> self(this);
    const ZTLockContext lock = lockContext();
    // Selection and fields are taken before the first wait, so the action keeps to what was chosen
    // when it began.
    const ZTSelection chosen = selection();
    const QStringList fields = m_state.fields();
    // The check waits, and this object may be destroyed during it, so `self` is tested before
    // going on.
    if (!co_await selectionIsFree(lock, chosen) || !self)
        co_return;
    const bool editor = child == Child::editor;
    const Connector connector = child == Child::users        ? Connector::users
                                : child == Child::userGroups ? Connector::userGroups
                                                             : Connector::metadata;
    if (chosen.ids.size() > 1) {
        co_await ZTSelectionLock::doLockAllEntities(
            lock, chosen,
            [self, editor, connector, profile, fields](ZTSelectionLock &held) -> QCoro::Task<> {
                if (!self)
                    co_return;
                // The ids come from the lock and not from `chosen`, so the child is given the
                // records that are held for it.
                if (editor) {
                    self->open(held, self->childInfo(ZTComponentTags::batchRecordEditorSlideout,
                                                     ZTListAppPayloads::batchRecordEditor(
                                                         profile, held.ids(), fields),
                                                     true, profile.batchEditorFullWidth));
                } else {
                    self->open(held,
                               self->childInfo(ZTListAppPayloads::batchConnectorTag(connector),
                                               ZTListAppPayloads::batchConnector(connector, profile,
                                                                                 held.ids()),
                                               true, false));
                }
            },
            {.refusalOfSeveralIsFailure = true});
        co_return;
    }
    co_await ZTSelectionLock::doLockEntity(
        lock, chosen, [self, editor, connector, profile](ZTSelectionLock &held) -> QCoro::Task<> {
            if (!self)
                co_return;
            // The record is read only once the lock is held, so the child starts from what the
            // store has now and not from what it had before the checks.
            const IRecordProviderBase *records = self->m_state.records();
            const std::shared_ptr<const IDatabaseObject> stored =
                records ? records->findObjectById(held.ids().first()) : nullptr;
            if (!stored)
                co_return; // gone from the store: nothing opens, the lock goes back
            if (editor) {
                const std::unique_ptr<IDatabaseObject> record = ZTListAppPayloads::transformed(
                    profile, *stored, self->m_state.services().definitions, logger());
                self->open(held, self->editorInfo(profile, *record));
            } else {
                self->open(held, self->childInfo(ZTListAppPayloads::connectorTag(connector),
                                                 ZTListAppPayloads::connector(connector, profile,
                                                                              stored->name,
                                                                              held.ids().first()),
                                                 true, false));
            }
        });
}

// Viewing takes no lock and opens a child that is not modal, unlike editing.
void ZTListAppFlows::itemInfo(qint64 recordId)
{
    const Running running(*this);
    const IRecordProviderBase *records = m_state.records();
    const std::shared_ptr<const IDatabaseObject> stored =
        running.started() && records ? records->findObjectById(recordId) : nullptr;
    // A refused start, a missing provider and an unknown id all end here.
    if (!stored)
        return;
    const ZTListAppProfile &profile = m_state.profile();
    const std::unique_ptr<IDatabaseObject> record =
        ZTListAppPayloads::transformed(profile, *stored, m_state.services().definitions, logger());
    launch(childInfo(profile.viewerTag, record->toString(), false, profile.viewerFullWidth));
}

QCoro::Task<> ZTListAppFlows::duplicate()
{
    const Running running(*this);
    if (!running.started())
        co_return;
    QPointer<ZTListAppFlows> self(this);
    const ZTLockContext lock = lockContext();
    const ZTSelection chosen = selection();
    // The selection has to be free but is not locked, as the original is only read.
    if (!co_await selectionIsFree(lock, chosen) || !self)
        co_return;
    // Only the first selected record is duplicated, however many are chosen.
    const IRecordProviderBase *records = m_state.records();
    const std::shared_ptr<const IDatabaseObject> stored =
        records ? records->findObjectById(chosen.firstId()) : nullptr;
    if (!stored)
        co_return;
    const ZTListAppProfile &profile = m_state.profile();
    const std::unique_ptr<IDatabaseObject> copy = ZTListAppPayloads::duplicateOf(
        profile, *stored, m_state.services().definitions, lock.language, logger());
    launch(editorInfo(profile, *copy));
}

// There is no record to lock yet, so the editor opens without a check or a wait.
QCoro::Task<> ZTListAppFlows::add()
{
    const Running running(*this);
    const ZTListAppProfile &profile = m_state.profile();
    const bool forUser = profile.kind == ZTListAppKind::userSettings;
    // A user setting belongs to the chosen user: none chosen, none made.
    if (!running.started() || (forUser && !m_state.hasSelectedUser()))
        co_return;
    const std::unique_ptr<IDatabaseObject> record = ZTListAppPayloads::newRecord(
        profile,
        {.customerId = m_state.workingCustomerId(),
         .userId = forUser ? std::optional(m_state.selectedUserId()) : std::nullopt,
         .language = CorvaneText::current().language()},
        m_state.services().definitions);
    launch(editorInfo(profile, *record));
}

// Builds the id to name tables from the stores. A missing store leaves its table empty, and
// records without an id share key 0.
ZTRecordExportNames ZTListAppFlows::exportNames() const
{
    const ZTListAppServices &services = m_state.services();
    ZTRecordExportNames names;
    if (const MetadataDefinitionsStore *definitions = services.definitions)
        definitions->forEachRecord([&names](const RecordPtr<CorvaneMetadataDefinition> &d) {
            names.definitions.insert(d->id.value_or(0), d->name);
        });
    if (const UserGroupsStore *groups = services.userGroups)
        groups->forEachRecord([&names](const RecordPtr<CorvaneUserGroup> &group) {
            names.userGroups.insert(group->id.value_or(0), group->name);
        });
    return names;
}

// Reads the provider at the moment of the call, which is why jsonExport calls it after its
// fetches. Without a provider the list is empty.
QList<std::shared_ptr<const IDatabaseObject>> ZTListAppFlows::exportedRecords() const
{
    const IRecordProviderBase *provider = m_state.records();
    QList<std::shared_ptr<const IDatabaseObject>> records;
    if (!provider)
        return records;
    for (qint64 id : provider->findObjectIds(std::nullopt))
        records.append(provider->findObjectById(id));
    return ZTRecordJsonExport::selectedOrAll(records, m_state.selectedRecordIds());
}

// Writes the chosen records to a JSON file in the download folder. Names come first, then the
// definitions of the customers and the link paths where the profile asks for them, and the records
// last. A fetch that fails ends the action before a file is written.
QCoro::Task<> ZTListAppFlows::jsonExport()
{
    const Running running(*this);
    const ZTListAppServices &services = m_state.services();
    if (!running.started() || !m_state.records() || !services.fileIo)
        co_return;
    // Copied: the fetches below may outlast the state.
    const ZTListAppProfile profile = m_state.profile();
    const QPointer<ZTEventBus> bus = services.bus;
    QPointer<ZTListAppFlows> self(this);
    ZTListAppExport::Names names = exportNames();
    if (profile.exportFetchesCustomerDefinitions) {
        // Every listed customer's definitions, whatever is selected.
        std::optional<QHash<qint64, QString>> fetched = co_await ZTCustomersExport::definitionNames(
            services.client, bus, m_state.records()->findObjectIds(std::nullopt));
        // Either this object is gone or the fetch gave no table; definitionNames reports a failed
        // call itself, so nothing is said here.
        if (!self || !fetched)
            co_return;
        // The fetched table replaces the names from the store and is not merged with them; the
        // user group names stay.
        names.definitions = std::move(*fetched);
    }
    std::optional<ZTDefinitionLinkPaths> paths;
    if (profile.exportLinkPaths && services.definitions) {
        const ZTMetadataDefinitionsExport::Requests asked =
            ZTMetadataDefinitionsExport::requests(*services.definitions);
        // One link default that is not an id stops the export before any path is fetched, and the
        // message names it.
        if (!asked.notAnId.isNull()) {
            if (bus)
                bus->fire(SimpleErrorEvent{
                    CorvaneText::current().exportLinkDefaultNotAnId(asked.notAnId), std::nullopt});
            co_return;
        }
        paths = co_await ZTMetadataDefinitionsExport::fetch(
            services.client, bus, m_state.workingCustomerId(), asked.paths);
        if (!self || !paths)
            co_return;
    }
    // The records as they are now, after the fetches.
    IFileIo *fileIo = m_state.services().fileIo;
    // Both are looked up again, since the provider or the file service may have gone during the
    // fetches.
    if (!m_state.records() || !fileIo)
        co_return;
    // Without paths a null pointer goes in, and the defaults in the records are left as they are.
    const QByteArray text =
        ZTListAppExport::text(profile, exportedRecords(), names, paths ? &*paths : nullptr);
    const QString fileName =
        ZTListAppExport::fileName(profile, m_state.workingCustomerName(), ZTDateTime::now());
    // Everything is read before the wait: the write outlives its owner.
    co_await fileIo->writeStringToDownloadFolderWithNotification(QString::fromUtf8(text), fileName);
}

// Asks the user under lock and then deletes the chosen user settings. The locks belong to `held`
// until the answer is yes, and after that each deletion owns the lock of its own record.
QCoro::Task<> ZTListAppFlows::deleteSelected()
{
    const Running running(*this);
    if (!running.started() || !m_state.profile().hasDelete)
        co_return;
    QPointer<ZTListAppFlows> self(this);
    const ZTLockContext lock = lockContext();
    const ZTSelection chosen = selection();
    if (!co_await selectionIsFree(lock, chosen) || !self)
        co_return;
    co_await ZTSelectionLock::doLockAllEntities(
        lock, chosen,
        [self, lock](ZTSelectionLock &held) -> QCoro::Task<> {
            if (!self)
                co_return;
            // Taken before handOver, as the deletions below still need the ids.
            const QList<qint64> ids = held.ids();
            const UserSettingsStore *store = self->m_state.ownUserSettings();
            const RecordPtr<CorvaneUserSetting> first =
                store ? store->findById(ids.first()) : nullptr;
            // A first record that is not in the store gives the question an empty name, but the
            // count is right all the same.
            const std::optional<bool> yes =
                co_await self->m_port.ask(ZTListAppPayloads::deleteQuestion(
                    first ? first->name : QString(), ids.size(), lock.language));
            // No, closed unanswered, or the tab gone: the locks go back when this returns.
            if (!self || yes != std::optional(true))
                co_return;
            // Looked up anew, because the store may have been replaced or changed while the
            // question was open.
            store = self->m_state.ownUserSettings();
            QList<RecordPtr<CorvaneUserSetting>> settings;
            // A missing record is kept as null so that settings[i] still belongs to ids[i]: for
            // ids 4 and 7 with 7 gone the list is the record of 4, then null. Such a deletion only
            // releases its lock.
            for (qint64 id : ids)
                settings.append(store ? store->findById(id) : nullptr);
            // Each deletion releases its own record from here on.
            held.handOver();
            // All deletions are created before the first is awaited, so they need not wait for
            // each other. Each has its own copy of the lock context and does not use this object.
            std::vector<QCoro::Task<>> deletions;
            deletions.reserve(ids.size());
            for (qsizetype i = 0; i < ids.size(); ++i)
                deletions.push_back(zt_list_app_flows::deleteUserSetting(lock, held.className(),
                                                                         ids[i], settings[i]));
            // Waiting for all of them keeps the app busy until the last lock has been given back.
            for (const QCoro::Task<> &deletion : deletions)
                co_await deletion;
        },
        {.refusalOfSeveralIsFailure = true});
}

} // namespace zt
