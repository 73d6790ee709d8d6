#include "core/models/zt_conditional_dna_link_models.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"

namespace zt {

namespace {

// The user record's branch links, none when it holds no list of ids.
QList<qint64> linksOf(const CorvaneUser &user, const QString &field)
{
    try {
        return user.getIntegers(field);
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

ZTDnaLinkSources dnaLinkSourcesOf(FilesStore &files, FoldersStore *folders,
                                  const ICampaignWeek *campaign)
{
    ZTDnaLinkSources sources;
    sources.files = &files;
    sources.fetchFileById = [store = &files](qint64 id) { return store->fetchById(id); };
    sources.fetchFolder = [store = &files](qint64 folderId) { return store->fetch(folderId); };
    if (folders) {
        sources.findFolderByName = [folders](const QString &name) {
            return folders->findByName(name);
        };
    }
    sources.campaign = campaign;
    return sources;
}

// ---- the user persister

QCoro::Task<CallResult<std::optional<CorvaneUser>>> UserRecordAccess::findById(qint64 customerId,
                                                                               qint64 id)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, id] {
            return client->corvaneUserPersister.findById(customerId, id);
        },
        QStringLiteral("fetching the user record"));
}

QCoro::Task<CallResult<bool>> UserRecordAccess::update(CorvaneUser user)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, user = std::move(user)] {
            return client->corvaneUserPersister.update(user);
        },
        QStringLiteral("saving the user record"));
}

// ---- the models

ZTConditionalDnaLinkModel::ZTConditionalDnaLinkModel(ZTEventBus &bus, ZTUserInfoModel &userInfo,
                                                     FilesStore *files, bool forManagers)
    : m_bus(bus)
    , m_userInfo(userInfo)
    , m_forManagers(forManagers)
{
    EventBusExtension::registerHandler(m_bus, this, &ZTConditionalDnaLinkModel::EB_UserInfoModel);
    if (files) {
        m_filesListener = files->addChangedListener(
            [this](qint64 id, qint64 parentId) { ON_FileChanged(id, parentId); });
    }
    scheduleUpdate();
}

ZTConditionalDnaLinkModel::~ZTConditionalDnaLinkModel()
{
    m_filesListener.cancel();
}

void ZTConditionalDnaLinkModel::dispose()
{
    EventBusExtension::unregisterHandler(this, &ZTConditionalDnaLinkModel::EB_UserInfoModel);
    m_filesListener.cancel();
    ZTChangeNotifier::dispose();
}

void ZTConditionalDnaLinkModel::scheduleUpdate()
{
    scheduleMicrotask([self = QPointer<ZTConditionalDnaLinkModel>(this)] {
        if (self)
            self->update();
    });
}

void ZTConditionalDnaLinkModel::update()
{
    const RecordPtr<CorvaneMetadataDefinition> link = m_userInfo.getUserDnaLinkMetadataDefinition();
    const RecordPtr<CorvaneMetadataDefinition> links =
        m_userInfo.getUserDnaLinksMetadataDefinition();
    if ((!link || !link->id) && (!links || !links->id))
        return;
    const RecordPtr<CorvaneUser> &user = m_userInfo.user();
    if (!user)
        return;
    if (m_userInfo.isNotCampaign() || m_userInfo.isManager() != m_forManagers)
        return;
    if (!links || user->notHasMetadataDefinitionId(*links))
        return;
    m_multiple = linksOf(*user, links->name).size() > 1;
    notifyListenersDebounced();
}

void ZTConditionalDnaLinkModel::ON_FileChanged(qint64 id, qint64)
{
    const RecordPtr<CorvaneUser> &user = m_userInfo.user();
    const RecordPtr<CorvaneMetadataDefinition> links =
        m_userInfo.getUserDnaLinksMetadataDefinition();
    if (!user || !links || !linksOf(*user, links->name).contains(id))
        return;
    ++m_revision;
    notifyListeners();
}

void ZTConditionalDnaLinkModel::EB_UserInfoModel(const UserInfoModelEvent &)
{
    scheduleUpdate();
}

ZTConditionalDnaLinkUserModel::ZTConditionalDnaLinkUserModel(IUserRecordAccess &users,
                                                             ZTEventBus &bus,
                                                             ZTUserInfoModel &userInfo,
                                                             FilesStore *files)
    : ZTConditionalDnaLinkModel(bus, userInfo, files, false)
    , m_users(users)
    , m_controller(*this)
{}

ZTConditionalDnaLinkManagerModel::ZTConditionalDnaLinkManagerModel(ZTEventBus &bus,
                                                                   ZTUserInfoModel &userInfo,
                                                                   FilesStore *files)
    : ZTConditionalDnaLinkModel(bus, userInfo, files, true)
    , m_controller(*this)
{
    userInfo.doImpersonateManagerForDnaFilialen();
}

void ZTConditionalDnaLinkManagerModel::doSetUserDnaLinkField(qint64 id)
{
    userInfo().doImpersonateDnaFiliaal(id);
}

// ---- the controllers

QCoro::Task<bool> ZTConditionalDnaLinkUserController::setActiveDnaLink(qint64 id)
{
    if (id < 1)
        co_return false;
    ZTUserInfoModel &userInfo = m_model.userInfo();
    ZTEventBus &bus = m_model.bus();
    const QPointer<ZTConditionalDnaLinkUserModel> model(&m_model);
    const RecordPtr<CorvaneUser> &own = userInfo.user();
    const RecordPtr<CorvaneMetadataDefinition> link = userInfo.getUserDnaLinkMetadataDefinition();
    const std::optional<qint64> customerId = userInfo.customerId();
    if (!own || !own->id || !link || !customerId)
        co_return false;
    const QString field = link->name;
    IUserRecordAccess &users = m_model.users();
    // The server's copy with its version, never the model's own record (a manager's acting
    // links live there).
    const CallResult<std::optional<CorvaneUser>> found =
        co_await users.findById(*customerId, *own->id);
    if (!model)
        co_return false;
    if (found.isFailed()) {
        ZTErrorHandlingMixin::doReportErrorResult(bus, *found.failure());
        co_return false;
    }
    if (!found.isAnswered()) // no such record
        co_return false;
    CorvaneUser copy = found.value();
    copy.setField(field, id);
    const CallResult<bool> saved = co_await users.update(copy);
    if (!model)
        co_return false;
    if (saved.isFailed()) {
        ZTErrorHandlingMixin::doReportErrorResult(bus, *saved.failure());
        co_return false;
    }
    if (!saved.isAnswered() || !saved.value()) {
        bus.fire(SimpleErrorEvent{CorvaneText::current().dnaLinkNotSaved(), std::nullopt});
        co_return false;
    }
    bus.fire(ZTDashboardUpdateRequestEvent{});
    co_return true;
}

QCoro::Task<bool> ZTConditionalDnaLinkManagerController::setActiveDnaLink(qint64 id)
{
    m_model.doSetUserDnaLinkField(id > 0 ? id : 0);
    m_model.bus().fire(ZTDashboardUpdateRequestEvent{});
    co_return true;
}

} // namespace zt
