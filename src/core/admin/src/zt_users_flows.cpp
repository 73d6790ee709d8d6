#include "core/admin/zt_users_flows.h"

#include "core/admin/zt_list_app_export.h"
#include "core/admin/zt_list_app_state.h"
#include "core/admin/zt_users_export.h"
#include "core/admin/zt_users_rules.h"
#include "core/admin/zt_users_state.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/services/i_file_io.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/users_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

namespace zt {

namespace zt_users_flows {

// Deletes the users one at a time, in order; stops at the first failure, which is reported.
// True when every one was deleted.
QCoro::Task<bool> deleteEach(ZTLockContext context, QList<CorvaneUser> users)
{
    const QPointer<Client> client = context.client;
    for (const CorvaneUser &user : std::as_const(users)) {
        if (!client)
            co_return false;
        const qint64 id = user.id.value_or(0);
        const CallResult<bool> deleted = co_await ZTClientCallMixin::doClientCall(
            [client, user] { return client->corvaneUserPersister.delete_(user); },
            QStringLiteral("delete(user %1)").arg(id));
        if (deleted.isFailed()) {
            if (context.bus)
                ZTErrorHandlingMixin::doReportErrorResult(*context.bus, *deleted.failure());
            co_return false;
        }
        if (!deleted.valueOr(false)) {
            // Refused: the user stays, and so does the list; the user hears why it stopped.
            ZTUsersFlows::logger().log(
                Level::WARNING,
                QStringLiteral("delete of user %1 answered false: stopped").arg(id));
            if (context.bus)
                context.bus->fire(SimpleErrorEvent{
                    CorvaneText::of(context.language).deleteUserRefused(user.name), {}});
            co_return false;
        }
    }
    co_return true;
}

} // namespace zt_users_flows

ZTUsersFlows::ZTUsersFlows(ZTUsersState &users, ZTListAppFlows &flows, IListAppPort &port,
                           IUsersAppPort &usersPort, QObject *parent)
    : QObject(parent)
    , m_users(users)
    , m_flows(flows)
    , m_port(port)
    , m_usersPort(usersPort)
{}

ZTUsersFlows::~ZTUsersFlows() = default;

QCoro::Task<> ZTUsersFlows::add()
{
    const ZTListAppFlows::Running running(m_flows);
    if (!running.started())
        co_return;
    ZTTracerMixin::trace(logger());
    QPointer<ZTUsersFlows> self(this);
    QPointer<UsersStore> users = m_users.list().services().users;
    const QList<RecordPtr<CorvaneUser>> templates =
        users ? ZTUsersRecords::templates(users->find()) : QList<RecordPtr<CorvaneUser>>{};
    std::optional<QString> answer;
    if (!templates.isEmpty()) {
        answer = co_await m_usersPort.chooseUserTemplate(templates);
        if (!self)
            co_return;
    }
    // No template chosen (none offered, or Cancel): the user named "*" stands in.
    const QString name = answer.value_or(ZTUsersRecords::jokerName());
    const RecordPtr<CorvaneUser> templateUser = users ? users->findByName(name) : nullptr;
    const ZTListAppState &list = m_users.list();
    const std::unique_ptr<IDatabaseObject> record =
        ZTUsersRecords::newUser(list.workingCustomerId(), templateUser.get(),
                                list.services().definitions, CorvaneText::current().language());
    m_flows.launch(m_flows.editorInfo(list.profile(), *record));
}

QCoro::Task<> ZTUsersFlows::deleteUser()
{
    return lockAndDelete(Several::no);
}

QCoro::Task<> ZTUsersFlows::deleteUsers()
{
    return lockAndDelete(Several::yes);
}

QCoro::Task<> ZTUsersFlows::lockAndDelete(Several several)
{
    const ZTListAppFlows::Running running(m_flows);
    if (!running.started())
        co_return;
    QPointer<ZTUsersFlows> self(this);
    const ZTLockContext lock = m_flows.lockContext();
    const ZTSelection chosen = m_flows.selection();
    if (!co_await m_flows.selectionIsFree(lock, chosen) || !self)
        co_return;
    // Whatever path the continuation takes, the locks go back once when it returns.
    co_await ZTSelectionLock::doLockAllEntities(
        lock, chosen,
        [self, lock, several](ZTSelectionLock &held) -> QCoro::Task<> {
            if (!self)
                co_return;
            const QList<qint64> ids = held.ids();
            QPointer<UsersStore> store = self->m_users.list().services().users;
            const RecordPtr<CorvaneUser> first = store ? store->findById(ids.first()) : nullptr;
            std::optional<bool> yes;
            if (several == Several::no) {
                if (!first)
                    co_return; // gone from the store: nothing to ask about
                yes = co_await self->m_port.ask(
                    ZTUsersRecords::deleteOneQuestion(first->name, lock.language));
            } else {
                yes = co_await self->m_port.ask(
                    ZTUsersRecords::deleteSeveralQuestion(ids.size(), lock.language));
            }
            if (!self || yes != std::optional(true))
                co_return;
            if (several == Several::yes && ids.size() >= 2) {
                co_await self->m_usersPort.deleteUsersWithProgress(ids);
                co_return;
            }
            QList<CorvaneUser> users;
            const QList<qint64> deleted = several == Several::no ? ids.mid(0, 1) : ids;
            for (const qint64 id : deleted) {
                if (const RecordPtr<CorvaneUser> user = store ? store->findById(id) : nullptr)
                    users.append(*user);
            }
            co_await zt_users_flows::deleteEach(lock, std::move(users));
        },
        {.refusalOfSeveralIsFailure = true});
}

QCoro::Task<> ZTUsersFlows::spreadsheetImport()
{
    const ZTListAppFlows::Running running(m_flows);
    if (!running.started())
        co_return;
    QPointer<ZTUsersFlows> self(this);
    const ZTSelection chosen = m_flows.selection();
    // Nothing selected passes: the import names no user.
    if (!chosen.ids.isEmpty() &&
        (!co_await ZTSelectionLock::checkSelectionNotLocked(
             m_flows.lockContext(), chosen, [self] { return self && self->m_port.isShown(); }) ||
         !self))
        co_return;
    m_flows.launch(m_flows.childInfo(
        ZTComponentTags::spreadsheetImportSlideout,
        ZTUsersRecords::spreadsheetImport(m_users.list().componentId()), true, false));
}

QCoro::Task<> ZTUsersFlows::spreadsheetExport()
{
    const ZTListAppFlows::Running running(m_flows);
    if (!running.started())
        co_return;
    co_await m_usersPort.spreadsheetExport(m_users.spreadsheetExportIds(), m_users.unfilteredIds(),
                                           m_users.list().fields());
}

QCoro::Task<> ZTUsersFlows::jsonExport()
{
    const ZTListAppFlows::Running running(m_flows);
    const ZTListAppState &list = m_users.list();
    const ZTListAppServices &services = list.services();
    IFileIo *fileIo = services.fileIo;
    if (!running.started() || !fileIo)
        co_return;
    // Everything is read before the first wait: the export outlives its owner.
    const QPointer<ZTEventBus> bus = services.bus;
    const SharedText::Language language = CorvaneText::current().language();
    const QString fileName =
        ZTListAppExport::fileName(list.profile(), list.workingCustomerName(), ZTDateTime::now());
    ZTJsonExportStacks stacks;
    if (Client *client = services.client)
        stacks = ZTJsonExportStacks::of(*client, list.workingCustomerId());
    const std::variant<QByteArray, ZTJsonExportStep> text = co_await ZTUsersJsonExport::text(
        m_flows.exportedRecords(), m_flows.exportNames(), services.definitions, std::move(stacks));
    if (const ZTJsonExportStep *failed = std::get_if<ZTJsonExportStep>(&text)) {
        ZTJsonExport::reportStop(*failed, bus, language);
        co_return;
    }
    co_await fileIo->writeStringToDownloadFolderWithNotification(
        QString::fromUtf8(std::get<QByteArray>(text)), fileName);
}

} // namespace zt
