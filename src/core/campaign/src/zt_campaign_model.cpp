/*
 * Keeps the selected campaign root, year, week and order folder in step with the stores, and
 * derives from them what a user may see and do. Store, busy and user-info signals enter through
 * the listeners, which fetch again, reapply the year and week rules or set a folder anew, and end
 * in a delayed notification. Waiting work runs in coroutines that hold a QPointer to the model and
 * check afterwards that it still lives and the selection still matches. A pushed selection
 * suspends the rules, so that they don't replace the pushed folders. Disposal cuts the connections
 * and turns later calls into no-ops.
 */
#include "zt_campaign_model_parts.h"

#include "core/campaign/zt_campaign_filters.h"
#include "core/campaign/zt_campaign_list_rules.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/models/zt_conditional_dna_link_models.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/shared_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/dashboard/dashboard_records.h"

#include <QSet>

namespace zt {

using namespace campaign_detail;
using Tracer = ZTTracerMixin;

// The constructor connects nothing unless all of these are set, and isLive() repeats the test, so
// code behind isLive() may dereference any of them without a check of its own.
bool ZTCampaignServices::isComplete() const
{
    return client && bus && busy && userInfo && configuration && files && folders && definitions &&
           uuids;
}

ZTCampaignFolders ZTCampaignFolders::of(const ZTCustomerConfiguration &configuration)
{
    // Only the dna and shop names come from the configuration; other names keep their defaults.
    ZTCampaignFolders folders;
    folders.dna = configuration.folderDna();
    folders.shop = configuration.folderShop();
    return folders;
}

ZTCampaignModel::ZTCampaignModel(ZTCampaignServices services, ZTCampaignFilters filters,
                                 ZTCampaignModelOptions options, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_services(std::move(services))
    , m_filters(std::move(filters))
    , m_options(options)
{
    m_notifyTimer.setSingleShot(true);
    // The base class version is called by its full name on purpose of effect: the model's own
    // notifyListeners() would just start this timer again, and listeners would never hear
    // anything.
    connect(&m_notifyTimer, &QTimer::timeout, this, [this] {
        if (!m_disposed)
            ZTChangeNotifier::notifyListeners();
    });
    // An incomplete model stays usable as an object but hears no signals. The null checks on
    // single services in the getters exist for this state.
    if (!m_services.isComplete()) {
        Tracer::error(logger(), QStringLiteral("a service is missing: the model does nothing"));
        return;
    }
    m_busyConnection = connect(m_services.busy, &ZTChangeNotifier::changed, this,
                               &ZTCampaignModel::ON_BusyChanged);
    EventBusExtension::registerHandler(*m_services.bus, this, &ZTCampaignModel::EB_UserInfoModel);
    m_foldersConnection = connect(m_services.folders, &ZTChangeNotifier::changed, this,
                                  &ZTCampaignModel::ON_FoldersStoreChanged);
    m_folderChanges = m_services.folders->addChangedListener(
        [this](qint64 id, qint64 parentId) { ON_FolderChanged(id, parentId); });
    m_fileChanges = m_services.files->addChangedListener(
        [this](qint64 id, qint64 parentId) { ON_FileChanged(id, parentId); });
    // One address serves all popup events of this model, so a later event updates or closes the
    // same popup.
    m_genericTalkbackAddress = m_services.uuids->newUuid();
}

ZTCampaignModel::~ZTCampaignModel()
{
    // dispose() may have run already; its flag makes this second call harmless.
    dispose();
}

void ZTCampaignModel::dispose()
{
    if (m_disposed)
        return;
    Tracer::trace(logger());
    // Set before the rest, so coroutines that resume later and repeated calls see the model as
    // finished. closePopup() does nothing from here on, hence the popup event below is fired
    // directly.
    m_disposed = true;
    m_notifyTimer.stop();
    disconnect(m_busyConnection);
    EventBusExtension::unregisterHandler(this, &ZTCampaignModel::EB_UserInfoModel);
    // Closes the model's popup, should one be open.
    if (m_services.bus)
        m_services.bus->fire(PopupProgressEvent{m_genericTalkbackAddress, {}, {}});
    disconnect(m_foldersConnection);
    m_folderChanges.cancel();
    m_fileChanges.cancel();
    m_rootLoad.drop();
    m_yearListLoad.drop();
    m_yearLoad.drop();
    m_weekLoad.drop();
    m_orderLoad.drop();
    m_distributionLoad.drop();
    ZTChangeNotifier::dispose();
}

bool ZTCampaignModel::isLive() const
{
    // The test to repeat after each wait in a coroutine: the model object can still exist while it
    // is already disposed.
    return !m_disposed && m_services.isComplete();
}

ZTCampaignFolders ZTCampaignModel::folderNames() const
{
    return m_services.configuration ? ZTCampaignFolders::of(*m_services.configuration)
                                    : ZTCampaignFolders();
}

ZTCampaignDistributionFilterModel *ZTCampaignModel::distributionFilterModel(int index) const
{
    // Valid indexes are 0 to 3. Others give null, and the lower bound must be tested before the
    // cast to size_t turns a negative index into a huge one.
    return index >= 0 && index < 4 ? m_filters.models[size_t(index)].data() : nullptr;
}

ZTCampaignFilterValue *ZTCampaignModel::distributionFilterValue(int index) const
{
    return index >= 0 && index < 4 ? m_filters.values[size_t(index)].data() : nullptr;
}

JsonValue ZTCampaignModel::toJson() const
{
    // A level without a selection becomes an empty JSON value, so the four keys are present in any
    // case.
    const auto nameOf = [](const Folder &folder) {
        return folder ? JsonValue(folder->name) : JsonValue();
    };
    return JsonValue(JsonMap::create({{QStringLiteral("root"), nameOf(m_root)},
                                      {QStringLiteral("year"), nameOf(m_year)},
                                      {QStringLiteral("week"), nameOf(m_week)},
                                      {QStringLiteral("order"), nameOf(m_order)}}));
}

qint64 ZTCampaignModel::customerId() const
{
    // 0 stands for "no customer known", both without a user model and without an id.
    return m_services.userInfo ? m_services.userInfo->customerId().value_or(0) : 0;
}

QString ZTCampaignModel::localeCode() const
{
    // The locale model keeps its code in the default locale, which the texts follow.
    return SharedText::current().regionalLocaleName();
}

ZTCampaignModel::Folder ZTCampaignModel::dnaFolder() const
{
    if (!m_services.folders)
        return {};
    return m_services.folders->findByName(folderNames().dna, FolderNameQuery{});
}

// ---- notifications and busy

void ZTCampaignModel::notifyListeners()
{
    if (m_disposed || isDisposed())
        return;
    // Starting a running timer sets it back, so a burst of calls ends in one notification. With a
    // delay of 50 ms, calls at 0 and 20 ms give a single one at about 70 ms.
    m_notifyTimer.start(m_options.notifyDelay);
}

void ZTCampaignModel::busyPush()
{
    if (!m_services.busy)
        return;
    m_services.busy->increment();
    // Only the step from 0 to 1 is announced here; further pushes don't change the busy state.
    // Each push needs a matching pop, or the count never returns to 0.
    if (m_services.busy->count() == 1)
        notifyListeners();
}

void ZTCampaignModel::busyPop()
{
    if (!m_services.busy)
        return;
    // The state is compared rather than the count, since pushing also counts as busy: when the
    // count drops from 1 to 0 during a push, the model stays busy and nothing is announced.
    const bool was = isBusy();
    m_services.busy->decrement();
    if (isBusy() != was)
        notifyListeners();
}

void ZTCampaignModel::setPushing(bool pushing)
{
    // Likewise, a flip of the flag goes unannounced while the counter alone keeps the model busy.
    const bool was = isBusy();
    m_pushing = pushing;
    if (isBusy() != was)
        notifyListeners();
}

void ZTCampaignModel::ON_BusyChanged()
{
    Tracer::finest(logger());
    notifyListeners();
}

void ZTCampaignModel::reportProgress(quint64 token, const QString &text, qint64 percent)
{
    // Only the current owner of the popup may write to it, so late progress from an earlier task
    // can't overwrite that of a newer one.
    if (m_disposed || token != m_popupOwner || !m_services.bus)
        return;
    m_services.bus->fire(PopupProgressEvent{m_genericTalkbackAddress, text, percent});
}

void ZTCampaignModel::closePopup()
{
    // An event with neither text nor percentage is the one that closes the popup.
    if (!m_disposed && m_services.bus)
        m_services.bus->fire(PopupProgressEvent{m_genericTalkbackAddress, {}, {}});
}

// ---- derived state

bool ZTCampaignModel::isBusy() const
{
    return (m_services.busy && m_services.busy->count() >= 1) || m_pushing;
}

bool ZTCampaignModel::isPublished() const
{
    return m_week && isPublishedWeek(*m_week);
}

bool ZTCampaignModel::isApproved() const
{
    return m_week && isApprovedWeek(*m_week);
}

bool ZTCampaignModel::isLockedByApproval() const
{
    if (!m_services.folders)
        return false;
    // A lock on either the week or the order folder is enough.
    return m_services.folders->isLockedByApproval(idOf(m_week)) ||
           m_services.folders->isLockedByApproval(idOf(m_order));
}

bool ZTCampaignModel::isOrderFolderClosed() const
{
    if (!m_order)
        return false;
    // An inactive order folder is closed whatever its field says. For an active one the field
    // decides, and an absent or unreadable value reads as open.
    if (!m_order->active)
        return true;
    try {
        return m_order->getBoolean(ZTCampaignFields::orderClosed.toString(), false);
    } catch (const std::exception &) {
        return false;
    }
}

bool ZTCampaignModel::isUser() const
{
    const ZTUserInfoModel *user = m_services.userInfo;
    // Managers are ruled out before the campaign right is looked at, so somebody with both is not
    // a user here. The link check needs the file store, hence the early test for it.
    if (!user || !m_services.files || user->isManager() || !user->isCampaign())
        return false;
    return user->isValidDnaUser(dnaLinkSourcesOf(*m_services.files, m_services.folders, this));
}

bool ZTCampaignModel::canUploadMedia() const
{
    return m_week && isNotLockedByApproval() && isNotPublished();
}

bool ZTCampaignModel::canUploadList() const
{
    // canUploadMedia() comes first because it also proves that m_week isn't null. Lists need an
    // active week on top of that; media don't.
    return canUploadMedia() && m_week->active;
}

bool ZTCampaignModel::abroadStoresCanOrder() const
{
    // No week, no configured field and an unreadable value all read as "abroad stores can't
    // order".
    if (!m_week || !m_services.configuration)
        return false;
    const QString field = m_services.configuration->metaCampaignWeekAbroadToggle();
    if (field.isEmpty())
        return false;
    try {
        return m_week->getBoolean(field, false);
    } catch (const std::exception &) {
        return false;
    }
}

ZTCampaignRole ZTCampaignModel::role() const
{
    const ZTUserInfoModel *user = m_services.userInfo;
    // The order decides for people with several rights: manager wins over uploader. Anybody else,
    // including a missing user, is treated as a store.
    if (user && user->isManager())
        return ZTCampaignRole::manager;
    if (user && user->isUploader())
        return ZTCampaignRole::uploader;
    return ZTCampaignRole::store;
}

// ---- status lines

QString ZTCampaignModel::getUserOrderStatus(const SharedText &texts) const
{
    Tracer::finest(logger());
    if (!m_order || !m_filiaalOpen || !m_services.files)
        return {};
    // The "already placed" text is for a closed order that isn't locked by approval. Under a lock
    // the count is shown even when the order is closed.
    if (isOrderFolderClosed() && isNotLockedByApproval())
        return texts.campaignOrderAlreadyPlaced();
    const RecordPtr<CorvaneMetadataDefinition> definition = orderDefinition();
    // The items the store orders are the ones its list shows: the PDFs of the order.
    const QList<RecordPtr<CorvaneFile>> items =
        campaignFilterPdf(m_services.files->findByParentId(idOf(m_order)), {});
    qint64 ordered = 0;
    // Each ordered item adds 1. With 12 files of which 10 are PDFs and 4 ordered, the text gets 4
    // and 10. The PDF filter has removed null items, so the dereference holds.
    for (const RecordPtr<CorvaneFile> &item : items)
        ordered += isItemOrdered(*item, definition.get());
    return texts.campaignOrderSelectedCount(ordered, qint64(items.size()));
}

QString ZTCampaignModel::getCampaignManagerConnectedMetadataStatus(const SharedText &texts) const
{
    if (!m_week || !m_services.files || !m_services.definitions || !m_services.configuration)
        return {};
    const QList<RecordPtr<CorvaneFile>> items = m_services.files->findByParentId(idOf(m_week));
    QString status;
    // Each problem adds one line, so an empty result means nothing is lacking.
    for (const QString &name : m_services.configuration->metaCampaignItemMandatoryFields()) {
        const RecordPtr<CorvaneMetadataDefinition> definition =
            m_services.definitions->findByName(name);
        // Without a definition there is nothing to look for on the items, so the name gets its own
        // line and the count is skipped.
        if (!definition) {
            status += texts.campaignDefinitionMissing(name) + u'\n';
            continue;
        }
        // With 20 items of which 3 lack the field, the line gets the name, 3 and 20; a field
        // attached to all of them adds no line.
        qint64 lacking = 0;
        for (const RecordPtr<CorvaneFile> &item : items)
            lacking += !item->hasMetadataDefinitionId(*definition);
        if (lacking > 0)
            status +=
                texts.campaignDefinitionNotAttached(name, lacking, qint64(items.size())) + u'\n';
    }
    return status;
}

RecordPtr<CorvaneMetadataDefinition> ZTCampaignModel::orderDefinition() const
{
    if (!m_services.definitions)
        return {};
    return m_services.definitions->findByName(ZTCampaignFields::itemOrder.toString());
}

// ---- listeners

void ZTCampaignModel::EB_UserInfoModel(const UserInfoModelEvent &)
{
    // The lambda captures nothing and receives the model as a parameter. Parameters are kept in
    // the coroutine's frame, while captures would vanish with the lambda object at the first
    // suspension.
    detach(
        [](QPointer<ZTCampaignModel> self) -> QCoro::Task<> {
            if (!self || !self->isLive())
                co_return;
            Tracer::trace(logger());
            // Without a week there is no order folder to find (it would be one of week 0).
            if (!self->m_services.userInfo->isSignedIn() || !self->m_week)
                co_return;
            // A user without a store changes nothing, not even the busy count.
            const qint64 storeId = self->m_services.userInfo->getUserDnaLinkRecordId();
            if (storeId <= 0)
                co_return;
            BusyScope busy(*self);
            const QString link = orderFolderName(storeId);
            // The week is kept as it was at the start, so that it can be compared after the wait.
            const Folder week = self->m_week;
            try {
                QPointer<FoldersStore> folders = self->m_services.folders;
                co_await folders->fetch(idOf(week));
                // The user may have selected another week during the fetch; the order folder found
                // now would then belong to the wrong one.
                if (!self || !self->isLive() || idOf(self->m_week) != idOf(week))
                    co_return;
                if (Folder found = folders->findByName(link, FolderNameQuery{idOf(week)})) {
                    co_await self->setUserOrderFolder(std::move(found));
                } else if (co_await self->createUserOrderFolder(link)) {
                    // Only a newly created order folder asks for a dashboard update; selecting an
                    // existing one doesn't.
                    if (self)
                        self->fireDashboardUpdate();
                }
            } catch (const std::exception &failure) {
                // The task is detached and has no caller to catch for it, so a failure is logged
                // here and the notification below still goes out.
                Tracer::error(logger(), QString::fromUtf8(failure.what()));
            }
            if (self)
                self->notifyListeners();
        }(this),
        "the store's order folder after a user-info change");
}

void ZTCampaignModel::ON_FoldersStoreChanged()
{
    // During a push the selection is half done, and applying the rules now could replace a folder
    // that was just set.
    if (!isLive() || forSingleCampaign() || m_pushing)
        return;
    FoldersStore &folders = *m_services.folders;
    if (m_pushedLists) {
        // A pushed selection stays whatever the rules say; only its lists follow the store.
        bool changed = false;
        // Years are looked up under the root and weeks under the year, each with its own filter.
        // The version hashes are compared first, so a store change that leaves both lists alone
        // causes no notification.
        for (auto [list, parent, offer] :
             {std::tuple{&m_years, m_root, &ZTCampaignModel::offeredYears},
              std::tuple{&m_weeks, m_year, &ZTCampaignModel::offeredWeeks}}) {
            if (!parent)
                continue;
            Folders offered = (this->*offer)(folders.findByParentId(idOf(parent)));
            if (versionsHash(offered) != versionsHash(*list)) {
                *list = std::move(offered);
                changed = true;
            }
        }
        if (changed)
            notifyListenersDebounced();
        return;
    }
    // The years come first. If they differ, only that update is started and the weeks aren't
    // compared in this call.
    if (m_root &&
        versionsHash(listedYears(folders.findByParentId(idOf(m_root)))) != versionsHash(m_years)) {
        detach(updateAfterRootChanged(), "the year rules after a store change");
        return;
    }
    if (m_year) {
        // The children are handed on to the update, so it works on the same list that was compared
        // here.
        const Folders children = folders.findByParentId(idOf(m_year));
        if (versionsHash(listedWeeks(children, role(), m_showArchived)) != versionsHash(m_weeks))
            detach(updateAfterYearChanged(children), "the week rules after a store change");
    }
}

void ZTCampaignModel::ON_FolderChanged(qint64 id, qint64 parentId)
{
    if (!isLive())
        return;
    const qint64 yearId = idOf(m_year);
    // Only folders directly beneath a selected one pass. The week is recognised through the year,
    // the order folder through the week.
    const QSet<qint64> selected{idOf(m_root), yearId, idOf(m_week), idOf(m_order)};
    if (parentId == 0 || !selected.contains(parentId))
        return; // a removal (parent 0) changes nothing
    Tracer::finest(logger(), QStringLiteral("%1, %2").arg(id).arg(parentId));
    const Folder folder = m_services.folders->findById(id);
    // A folder whose parent is one of the listed years is a week, which the dashboard needs to
    // know about.
    if (folder && std::any_of(m_years.cbegin(), m_years.cend(), [&](const Folder &year) {
            return idOf(year) == storeParentKey(folder->parentId);
        }))
        fireDashboardUpdate();
    // Setting the same folder again replaces the held record by the store's new version.
    if (folder && id == idOf(m_week))
        detach(setWeekFolder(folder), "the changed week");
    else if (folder && id == idOf(m_order))
        detach(setUserOrderFolder(folder), "the changed order folder");
    if (parentId == yearId) {
        // The year id travels as a parameter, so the check after the fetch can tell whether the
        // year has been changed in the meantime.
        detach(
            [](QPointer<ZTCampaignModel> self, qint64 yearId) -> QCoro::Task<> {
                QPointer<FoldersStore> folders = self->m_services.folders;
                Folders children = co_await folders->fetch(yearId);
                if (!self || !self->isLive() || idOf(self->m_year) != yearId ||
                    self->forSingleCampaign())
                    co_return;
                // With pushed lists only the list is replaced; updateAfterYearChanged() would
                // apply the rules to the selection.
                if (self->m_pushing || self->m_pushedLists) {
                    self->m_weeks = self->offeredWeeks(std::move(children));
                } else {
                    co_await self->updateAfterYearChanged(children);
                }
                if (self)
                    self->notifyListenersDebounced();
            }(this, yearId),
            "the weeks of the year after a change");
        // The coroutine notifies once its weeks are in; the line below is for changes elsewhere in
        // the selection.
        return;
    }
    notifyListenersDebounced();
}

void ZTCampaignModel::ON_FileChanged(qint64 id, qint64 parentId)
{
    if (!isLive())
        return;
    const QSet<qint64> selected{idOf(m_root), idOf(m_year), idOf(m_week), idOf(m_order)};
    if (parentId == 0 || !selected.contains(parentId))
        return;
    const RecordPtr<CorvaneFile> file = m_services.files->findById(id);
    // The parent is read again from the stored file. Only files in the order folder lead to a
    // notification; one in the root, year or week folder passes the test above and ends here.
    if (file && storeParentKey(file->parentId) == idOf(m_order)) {
        Tracer::finest(logger(), QStringLiteral("file %1 changed").arg(id));
        notifyListenersDebounced();
    }
}

void ZTCampaignModel::fireDashboardUpdate() const
{
    if (!m_disposed && m_services.bus)
        m_services.bus->fire(ZTDashboardUpdateRequestEvent{});
}

void ZTCampaignModel::report(const QString &text) const
{
    // The error channel takes an exception, so the text is wrapped in one without being thrown.
    if (m_services.bus)
        ZTErrorHandlingMixin::doReportErrorResult(
            *m_services.bus, std::make_exception_ptr(std::runtime_error(text.toStdString())));
}

// ---- pushed selections

ZTCampaignModel::Folders ZTCampaignModel::offeredYears(Folders children) const
{
    if (!m_pushedLists)
        return listedYears(children);
    // A pushed selection bypasses listedYears(), so a year that those rules would leave out can
    // still be offered as long as it is active.
    children.removeIf([](const Folder &year) { return !year->active; });
    return children;
}

ZTCampaignModel::Folders ZTCampaignModel::offeredWeeks(Folders children) const
{
    if (!m_pushedLists)
        return listedWeeks(children, role(), m_showArchived);
    // The role plays no part here. Archived weeks stay only while the archive flag is on.
    children.removeIf(
        [show = m_showArchived](const Folder &week) { return !week->active && !show; });
    return children;
}

QCoro::Task<> ZTCampaignModel::doPushUserOrder(const CorvaneCampaignUserOrderInfoResult &result)
{
    Tracer::trace(logger());
    // The ids are passed by value and this function is no coroutine, so the result needn't outlive
    // the call. A missing order becomes 0, for which nothing is fetched.
    return pushSelection(result.campaignRoot, result.yearFolder, result.weekFolder,
                         result.orderFolder.value_or(0));
}

QCoro::Task<> ZTCampaignModel::doPushUploaderOrder(const CorvaneCampaignUploaderInfoResult &result)
{
    Tracer::trace(logger());
    // Without an order value the order step is skipped entirely, unlike the 0 of the user's
    // variant.
    return pushSelection(result.campaignRoot, result.yearFolder, result.weekFolder, std::nullopt);
}

QCoro::Task<> ZTCampaignModel::pushSelection(qint64 root, qint64 year, qint64 week,
                                             std::optional<qint64> order)
{
    if (!isLive())
        co_return;
    QPointer<ZTCampaignModel> self(this);
    QPointer<FoldersStore> folders = m_services.folders;
    // Both flags are set before the first wait, so store changes caused by the fetches below
    // already find the rules suspended. The pushing flag is cleared at the end; this one stays,
    // and keeps the rules away from the lists afterwards.
    m_pushedLists = true;
    setPushing(true);
    const auto ensure = [&folders](qint64 id) -> QCoro::Task<> {
        // Only folders the store doesn't hold are fetched, and ids of 0 or less are passed over.
        if (id > 0 && folders && !folders->findById(id))
            co_await folders->fetchById(id);
    };
    // All levels are loaded before any is selected, so the steps below can look them up in the
    // store.
    for (const qint64 id : {root, year, week, order.value_or(0)}) {
        co_await ensure(id);
        if (!self || !folders)
            co_return;
    }
    // Each level only when the store has it; while pushing no rule picks another.
    if (Folder folder = folders->findById(root)) {
        co_await setCampaignRoot(std::move(folder));
        if (!self)
            co_return;
    }
    // The levels are set from the top down, each after its parent. A folder the store still lacks
    // is skipped, and the next level is tried all the same.
    if (Folder folder = folders->findById(year)) {
        co_await setYearFolder(std::move(folder));
        if (!self)
            co_return;
    }
    if (Folder folder = folders->findById(week)) {
        co_await setWeekFolder(std::move(folder));
        if (!self)
            co_return;
    }
    if (order) {
        if (Folder folder = folders->findById(*order)) {
            co_await setUserOrderFolder(std::move(folder));
            if (!self)
                co_return;
        }
    }
    // Cleared only after the last level, as each setter above relies on the flag.
    setPushing(false);
    notifyListenersDebounced();
}

// ---- the archive and abroad flags

QCoro::Task<> ZTCampaignModel::setShowArchivedWeekFolders(bool show)
{
    if (show == m_showArchived)
        co_return;
    m_showArchived = show;
    // Without a year there is no list to make again; the flag is for the next one.
    if (!m_year || !isLive()) {
        notifyListeners();
        co_return;
    }
    QPointer<ZTCampaignModel> self(this);
    const qint64 yearId = idOf(m_year);
    QPointer<FoldersStore> folders = m_services.folders;
    const Folders children = co_await folders->fetch(yearId);
    // If another year was selected during the fetch, these children would fill the wrong list, so
    // they are dropped.
    if (!self || !isLive() || idOf(m_year) != yearId)
        co_return;
    // The role's weeks as the rules list them; the selection stays.
    m_weeks = offeredWeeks(children);
    notifyListenersDebounced();
    notifyListeners();
}

QCoro::Task<> ZTCampaignModel::setAbroadStoresCanOrder(bool canOrder)
{
    if (!m_week || !isLive())
        co_return;
    const QString field = m_services.configuration->metaCampaignWeekAbroadToggle();
    if (field.isEmpty())
        co_return;
    QPointer<ZTCampaignModel> self(this);
    // A copy is saved; the week comes back through the store.
    CorvaneFolder copy = m_week->clone();
    // Only the copy changes, so after a failed save m_week still shows the old value.
    copy.setField(field, canOrder);
    const bool saved = co_await saveFolder(
        std::move(copy), QStringLiteral("Update week folder for abroad stores order toggle"),
        QStringLiteral("Failed to update week folder for abroad stores order toggle"));
    if (self && saved)
        notifyListenersDebounced();
}

// ---- saving folders

QCoro::Task<std::optional<CorvaneFolder>>
ZTCampaignModel::freshFolder(qint64 customerId, qint64 id, QString what, QString notFound)
{
    // The ids and texts are taken by value, because the coroutine can outlive the arguments of its
    // caller.
    QPointer<ZTCampaignModel> self(this);
    const CallResult<std::optional<CorvaneFolder>> answer = co_await callServer(
        m_services.client,
        [&](Client &c) { return c.corvaneFolderPersister.findById(customerId, id); },
        std::move(what));
    // Once the model is gone or disposed the answer is dropped without a report.
    if (!self || !isLive())
        co_return std::nullopt;
    // Only a call that got no answer is reported. An answer without a folder is returned as empty
    // too, so callers can't tell the cases apart by the result.
    if (!answer.isAnswered()) {
        report(notFound);
        co_return std::nullopt;
    }
    co_return answer.value();
}

QCoro::Task<bool> ZTCampaignModel::saveFolder(CorvaneFolder folder, QString what, QString failed)
{
    QPointer<ZTCampaignModel> self(this);
    // The lambda refers to the folder held in this coroutine's frame, which lasts until the call
    // has been awaited.
    const CallResult<bool> saved = co_await callServer(
        m_services.client, [&](Client &c) { return c.corvaneFolderPersister.update(folder); },
        std::move(what));
    // False here says nothing about the server: the save may have succeeded while the model was
    // being disposed.
    if (!self || !isLive())
        co_return false;
    // A false answer is no save: the server kept the record as it was.
    if (!saved.isAnswered() || !*saved) {
        report(failed);
        co_return false;
    }
    co_return true;
}

} // namespace zt
