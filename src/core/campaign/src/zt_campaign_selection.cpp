// The campaign model's selection: root, year, week and order folder with the rules of each
// role, the week's data folder, the store's order folder and the distribution filters.
#include "zt_campaign_model_parts.h"

#include "core/campaign/zt_campaign_filters.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_conditional_dna_link_models.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_tracer_mixin.h"

namespace zt {

using namespace campaign_detail;
using SelectionTracer = ZTTracerMixin;

// Drops the loads for lower levels, so a late answer about the former root cannot fill in a year,
// week or order under the new one. Dropping the year goes on to week and order.
void ZTCampaignModel::dropBelowRoot()
{
    m_yearLoad.drop();
    dropBelowYear();
}

// The year's own load is left alone, because setYearFolder() has just started its ticket when it
// calls this.
void ZTCampaignModel::dropBelowYear()
{
    m_weekLoad.drop();
    m_orderLoad.drop();
}

// With update false the folders are fetched but nothing is selected, which leaves the choice to a
// push that follows. A missing or inactive root also leaves the selection as it is.
QCoro::Task<> ZTCampaignModel::doInitCampaignRoot(bool update)
{
    if (!isLive())
        co_return;
    SelectionTracer::trace(logger(), QStringLiteral("update: %1").arg(update));
    BusyScope busy(*this);
    const ZTLatestLoad::Ticket ticket = m_rootLoad.start();
    QPointer<FoldersStore> folders = m_services.folders;
    co_await ticket.step(folders->fetch());
    if (!ticket)
        co_return;
    const Folder root = folders->findByName(ZTCampaignFolders::kRoot.toString(), FolderNameQuery{});
    if (!root || !root->active || !update)
        co_return;
    co_await setCampaignRoot(root);
    // setCampaignRoot() starts a new ticket on the same m_rootLoad, which replaces the one held
    // here. This last step therefore tests the store pointer and not the ticket.
    if (folders)
        co_await folders->fetchById(root->id);
}

QCoro::Task<> ZTCampaignModel::setCampaignRoot(Folder folder)
{
    // The comparison applies only when a root is selected. With none, even an empty folder runs
    // through, clears the lists and notifies.
    if (!isLive() || (m_root && sameFolder(m_root, folder)))
        co_return;
    BusyScope busy(*this);
    const ZTLatestLoad::Ticket ticket = m_rootLoad.start();
    if (!m_pushing)
        m_pushedLists = false; // the user's own choice: the rules list again
    dropBelowRoot();
    // The new root is set and all lower levels are emptied before the first suspension. Listeners
    // running during the load thus see no year, week or order of the former root.
    m_root = folder;
    m_year.reset();
    m_years.clear();
    m_week.reset();
    m_data.reset();
    m_weeks.clear();
    m_order.reset();
    if (folder) {
        QPointer<FoldersStore> folders = m_services.folders;
        const std::optional<Folders> children = co_await ticket.step(folders->fetch(folder->id));
        if (!ticket)
            co_return;
        // A load without a result counts as no children, so the years stay empty.
        Folders active = children.value_or(Folders());
        active.removeIf([](const Folder &child) { return !child->active; });
        // A single campaign needs no list of years and goes straight to the notification.
        if (!forSingleCampaign()) {
            // While pushing the list is the root's children as they are (the list was
            // emptied above, so nothing a listener put there meanwhile is doubled).
            if (m_pushing)
                m_years = offeredYears(active);
            else
                co_await updateAfterRootChanged(active);
            // The update above can select a year and take long; if another root was chosen
            // meanwhile, that call does the notifying.
            if (!ticket)
                co_return;
        }
    }
    notifyListeners();
}

// Lists the years and keeps the selected year in line with them. Callers that already have the
// children pass them; without them the method fetches them itself.
QCoro::Task<> ZTCampaignModel::updateAfterRootChanged(std::optional<Folders> children)
{
    if (!isLive() || forSingleCampaign() || !m_services.userInfo->isSignedIn() || !m_root)
        co_return;
    // The latest list wins; the selection's own load is not touched.
    const ZTLatestLoad::Ticket ticket = m_yearListLoad.start();
    if (!children) {
        QPointer<FoldersStore> folders = m_services.folders;
        children = co_await ticket.step(folders->fetch(idOf(m_root)));
        if (!ticket || !children)
            co_return;
    }
    m_years = listedYears(*children);
    if (m_years.isEmpty())
        co_return;
    // With no year selected the first listed one is taken, which in turn loads its weeks.
    if (!m_year) {
        co_await setYearFolder(m_years.first());
        co_return;
    }
    const qint64 yearId = idOf(m_year);
    // A selected year that has left the list is cleared together with its week and order. With 2
    // and 3 listed and 1 selected, the year becomes empty and is not replaced by 2 in this run.
    if (std::none_of(m_years.cbegin(), m_years.cend(),
                     [yearId](const Folder &year) { return idOf(year) == yearId; }))
        co_await setYearFolder(nullptr);
}

QCoro::Task<> ZTCampaignModel::setYearFolder(Folder folder)
{
    if (!isLive() || (m_year && sameFolder(m_year, folder)))
        co_return;
    BusyScope busy(*this);
    const ZTLatestLoad::Ticket ticket = m_yearLoad.start();
    if (!m_pushing)
        m_pushedLists = false;
    // Loads are dropped before the fields are emptied, so nothing still under way for the former
    // year can write into them again.
    dropBelowYear();
    m_year = folder;
    m_week.reset();
    m_data.reset(); // the data folder is the week's
    m_weeks.clear();
    m_order.reset();
    if (!folder) {
        notifyListenersDebounced();
        co_return;
    }
    QPointer<FoldersStore> folders = m_services.folders;
    const std::optional<Folders> fetched = co_await ticket.step(folders->fetch(folder->id));
    if (!ticket)
        co_return;
    Folders children = fetched.value_or(Folders());
    // Inactive weeks go unless archived ones are shown: of three weeks with one inactive, two
    // remain, or all three with m_showArchived set.
    children.removeIf([this](const Folder &week) { return !week->active && !m_showArchived; });
    if (forSingleCampaign())
        co_return;
    // During a push the weeks are just listed. updateAfterYearChanged() would also choose a week
    // by itself and compete with the one the push selects.
    if (m_pushing)
        m_weeks = offeredWeeks(std::move(children));
    else
        co_await updateAfterYearChanged(children);
}

QCoro::Task<> ZTCampaignModel::updateAfterYearChanged(Folders children)
{
    if (!isLive() || forSingleCampaign() || !m_services.userInfo->isSignedIn() || !m_year)
        co_return;
    const ZTCampaignRole who = role();
    // The list is stored first because chooseWeek() picks from it, weighing the present week and
    // the role. Its answer keeps, clears or replaces the selected week.
    m_weeks = listedWeeks(children, who, m_showArchived);
    const ZTCampaignWeekChoice choice = chooseWeek(m_weeks, m_week, idOf(m_year), who);
    QPointer<ZTCampaignModel> self(this);
    switch (choice.kind) {
    case ZTCampaignWeekChoice::Kind::keep:
        break;
    case ZTCampaignWeekChoice::Kind::clear:
        co_await setWeekFolder(nullptr);
        break;
    case ZTCampaignWeekChoice::Kind::select:
        co_await setWeekFolder(choice.week);
        break;
    }
    // Selecting a week suspends, and the model may be gone afterwards.
    if (self)
        notifyListeners();
}

// Loads a week in a fixed order: its child folders, the data folder, its files, and then either
// the store's order folder or the distribution filters. The ticket is tested after each load, so
// choosing another week stops the rest.
QCoro::Task<> ZTCampaignModel::setWeekFolder(Folder folder)
{
    if (!isLive() || (m_week && sameFolder(m_week, folder)))
        co_return;
    BusyScope busy(*this);
    const ZTLatestLoad::Ticket ticket = m_weekLoad.start();
    // An order still loading belongs to the former week and must not be selected under this one.
    m_orderLoad.drop();
    m_week = folder;
    m_data.reset();
    m_order.reset();
    if (!folder) {
        notifyListeners();
        co_return;
    }
    const qint64 weekId = idOf(folder);
    QPointer<FoldersStore> folders = m_services.folders;
    // Fetched first because findOrMakeDataFolder() and the search for the order folder below look
    // among the week's children in the store.
    co_await ticket.step(folders->fetch(weekId));
    if (!ticket)
        co_return;
    Folder data = co_await findOrMakeDataFolder(weekId, ticket);
    if (!ticket)
        co_return;
    m_data = std::move(data);
    if (forSingleCampaign())
        co_return;
    // The returned list is not needed here; the call is made for the load itself and its progress
    // popup.
    co_await fetchItemsWithPopup(weekId, SharedText::current().campaignLoadingItems(), ticket);
    if (!ticket)
        co_return;
    const ZTUserInfoModel &user = *m_services.userInfo;
    // Only a user acting as themselves, with a valid link to a store, gets that store's order
    // folder, and only in a published week. Otherwise no order is selected and the filters are
    // updated for the week.
    if (isPublished() && user.isNotImpersonating() &&
        user.isValidDnaUser(dnaLinkSourcesOf(*m_services.files, m_services.folders, this))) {
        const qint64 storeId = user.getUserDnaLinkRecordId();
        if (storeId <= 0)
            co_return;
        const QString link = orderFolderName(storeId);
        // A folder the store already knows is checked with the server, an unknown one is created.
        // Both answers pass through selectAnsweredOrderFolder(), and setting the order updates the
        // filters, so this branch does not do it itself.
        if (folders->findByName(link, FolderNameQuery{weekId}))
            co_await checkUserOrderFolder(link);
        else
            co_await createUserOrderFolder(link);
    } else {
        co_await doUpdateDistributionModel();
    }
    if (ticket)
        notifyListenersDebounced();
}

// Looks in the folders store, then asks the server, then inserts, and asks once more if the insert
// brought no id. An empty result means a failed call or a ticket that is no longer current, so the
// caller has to test the ticket too.
QCoro::Task<ZTCampaignModel::Folder>
ZTCampaignModel::findOrMakeDataFolder(qint64 weekId, ZTLatestLoad::Ticket ticket)
{
    QPointer<FoldersStore> folders = m_services.folders;
    const QString name = ZTCampaignFolders::kData.toString();
    if (Folder cached = folders->findByName(name, FolderNameQuery{weekId}))
        co_return cached;
    const QPointer<Client> client = m_services.client;
    const qint64 customer = customerId();
    // The lambdas refer to customer, weekId and name by reference. These live in this coroutine's
    // frame, which lasts until the awaited calls are done.
    const auto findByName = [&](QString what) {
        return callServer(
            client,
            [&](Client &c) { return c.corvaneFolderPersister.findByName(customer, weekId, name); },
            std::move(what));
    };
    const auto asFolder = [](const CallResult<std::optional<CorvaneFolder>> &answer) -> Folder {
        return answer.isAnswered() ? std::make_shared<const CorvaneFolder>(*answer) : Folder();
    };
    const std::optional<CallResult<std::optional<CorvaneFolder>>> found = co_await ticket.step(
        findByName(QStringLiteral("Check for existing data folder under week folder")));
    if (!ticket || !found)
        co_return Folder();
    // Three outcomes are told apart: a folder is returned, a failure ends the search, and an
    // answer without a folder leads on to the insert.
    if (found->isAnswered())
        co_return asFolder(*found);
    // A failed question is no answer: inserting then could make a second data folder.
    if (found->isFailed())
        co_return Folder();
    CorvaneFolder data = CorvaneFolder::empty();
    data.name = name;
    data.customerId = customer;
    data.parentId = weekId;
    const std::optional<CallResult<qint64>> inserted = co_await ticket.step(callServer(
        client, [&](Client &c) { return c.corvaneFolderPersister.insert(data); },
        QStringLiteral("Insert data folder under week folder")));
    if (!ticket || !inserted)
        co_return Folder();
    if (isRecordId(*inserted)) {
        // Brings the new folder into the store's list of the week's children, where the search by
        // name can find it. If it does not turn up there, it is fetched by the id the insert
        // returned.
        co_await ticket.step(folders->fetch(weekId));
        if (!ticket)
            co_return Folder();
        if (Folder made = folders->findByName(name, FolderNameQuery{weekId}))
            co_return made;
        co_return co_await folders->fetchById(**inserted);
    }
    // Another client may have made it meanwhile.
    const std::optional<CallResult<std::optional<CorvaneFolder>>> again = co_await ticket.step(
        findByName(QStringLiteral("Fetch data folder after failed insert attempt")));
    if (!ticket || !again)
        co_return Folder();
    co_return asFolder(*again);
}

// An empty list can mean no files, a failed load or a ticket that is no longer current, so callers
// test the ticket before going on.
QCoro::Task<QList<RecordPtr<CorvaneFile>>>
ZTCampaignModel::fetchItemsWithPopup(qint64 folderId, QString text, ZTLatestLoad::Ticket ticket)
{
    PopupScope popup(*this);
    FilesStore::FetchOptions options;
    // The callback holds copies of the reporter and the text because it is moved into the fetch
    // options and called while the load runs.
    options.onFetchProgress = [report = popup.reporter(), text](int chunk, int chunks) {
        report(text, loadingPercent(chunk, chunks));
    };
    QPointer<FilesStore> files = m_services.files;
    std::optional<QList<RecordPtr<CorvaneFile>>> items =
        co_await ticket.step(files->fetch(folderId, std::move(options)));
    if (!ticket)
        co_return {};
    if (!items) // reported by the load; counts as no items
        SelectionTracer::error(logger(), QStringLiteral("error"));
    popup.close();
    co_return items.value_or(QList<RecordPtr<CorvaneFile>>());
}

// True means that the server was asked, not that a folder now exists. False means nothing was
// sent: no week, an approved week or a creation already running.
QCoro::Task<bool> ZTCampaignModel::createUserOrderFolder(QString link)
{
    // One creation at a time, whichever path asks.
    if (!isLive() || m_creatingOrderFolder || !m_week || isApproved())
        co_return false;
    m_creatingOrderFolder = true;
    QPointer<ZTCampaignModel> self(this);
    co_await askForOrderFolder(std::move(link), true);
    // The flag is cleared once the answer has been handled, and through self, since the model may
    // be gone by then.
    if (self)
        m_creatingOrderFolder = false;
    co_return true;
}

// Needs no guard against a second call, unlike creation, and shows the model as busy while it
// asks.
QCoro::Task<> ZTCampaignModel::checkUserOrderFolder(QString link)
{
    if (!isLive() || !m_week)
        co_return;
    BusyScope busy(*this);
    co_await askForOrderFolder(std::move(link), false);
}

QCoro::Task<> ZTCampaignModel::askForOrderFolder(QString link, bool create)
{
    QPointer<ZTCampaignModel> self(this);
    // Week, customer, locale and address are copied before the call, since the selection can
    // change while it runs. The week id goes along with the answer, so an answer for another week
    // can be recognised.
    const qint64 weekId = idOf(m_week);
    const qint64 customer = customerId();
    const QString locale = localeCode();
    const QString address = m_genericTalkbackAddress;
    const CallResult<qint64> answer = co_await callServer(
        m_services.client,
        [&](Client &c) {
            return create ? c.corvaneCampaign.createUserOrderFolder(customer, weekId, link, locale,
                                                                    address)
                          : c.corvaneCampaign.checkUserOrderFolder(customer, weekId, link, locale,
                                                                   address);
        },
        create ? QStringLiteral("Create user order folder")
               : QStringLiteral("Check user order folder"));
    if (self)
        co_await selectAnsweredOrderFolder(weekId, answer.toOptional());
}

QCoro::Task<> ZTCampaignModel::selectAnsweredOrderFolder(qint64 weekId,
                                                         std::optional<qint64> folderId)
{
    // An answer about a week no longer selected is dropped.
    if (!isLive() || idOf(m_week) != weekId)
        co_return;
    // No answer and an id of 0 or less both clear the order folder.
    if (!folderId || *folderId <= 0) {
        co_await setUserOrderFolder(Folder());
        co_return;
    }
    QPointer<ZTCampaignModel> self(this);
    QPointer<FoldersStore> folders = m_services.folders;
    Folder folder = co_await folders->fetchById(*folderId, {.ifNotPresent = true, .silent = false});
    // The week is compared again because it may have changed while the folder was fetched.
    if (self && isLive() && idOf(m_week) == weekId)
        co_await setUserOrderFolder(std::move(folder));
}

// Selects by id. No id clears the order, but an id for which no folder comes back leaves the
// present order alone.
QCoro::Task<> ZTCampaignModel::setUserOrderFolder(std::optional<qint64> folderId)
{
    if (!isLive())
        co_return;
    if (!folderId) {
        co_await setUserOrderFolder(Folder());
        co_return;
    }
    QPointer<ZTCampaignModel> self(this);
    QPointer<FoldersStore> folders = m_services.folders;
    Folder folder = co_await folders->fetchById(*folderId);
    if (self && folder)
        co_await setUserOrderFolder(std::move(folder));
}

QCoro::Task<> ZTCampaignModel::setUserOrderFolder(Folder folder)
{
    if (!isLive() || (m_order && sameFolder(m_order, folder)))
        co_return;
    BusyScope busy(*this);
    const ZTLatestLoad::Ticket ticket = m_orderLoad.start();
    m_order = folder;
    // Set back to open and unchecked, so the result for the former store does not stick to this
    // one while the server is asked.
    m_filiaalOpen = true;
    m_filiaalCheckFailed = false;
    // Without an order folder there is no store to check; the filters then fall back to the week's
    // folder.
    if (forSingleCampaign() || !folder) {
        notifyListenersDebounced();
        if (!forSingleCampaign() && m_week)
            co_await doUpdateDistributionModel();
        co_return;
    }
    // The store's id is read from the folder's name, the reverse of orderFolderName(), so both
    // must keep the same format.
    const qint64 storeId = storeIdOfOrderFolder(folder->name);
    const qint64 weekId = idOf(m_week);
    const qint64 customer = folder->customerId;
    const std::optional<CallResult<bool>> open = co_await ticket.step(callServer(
        m_services.client,
        [&](Client &c) {
            return c.corvaneCampaign.isDnaRecordValidForCampaignWeek(customer, weekId, storeId);
        },
        QStringLiteral("Check whether the store is open in the week")));
    if (!ticket)
        co_return;
    // Fails closed: a store the server could not vouch for is not offered as open.
    m_filiaalCheckFailed = !open || !open->isAnswered();
    // The answer is read only after the check succeeded. A failed call gives failed and not open,
    // an answer of false gives just not open, and an answer of true gives open.
    m_filiaalOpen = !m_filiaalCheckFailed && **open;
    co_await fetchItemsWithPopup(idOf(folder), SharedText::current().campaignLoadingPackage(),
                                 ticket);
    if (!ticket)
        co_return;
    // Listeners hear of the order before the filters are updated, so they need not wait for those
    // server calls.
    notifyListenersDebounced();
    co_await doUpdateDistributionModel();
}

// Updates the filters for the order folder if one is selected, otherwise for the week. A newer
// call makes this ticket stale and ends the loop, so filters from two folders are not mixed by an
// old run.
QCoro::Task<> ZTCampaignModel::doUpdateDistributionModel()
{
    if (!isLive())
        co_return;
    const ZTLatestLoad::Ticket ticket = m_distributionLoad.start();
    const qint64 folderId = m_order ? idOf(m_order) : idOf(m_week);
    const qint64 customer = customerId();
    const bool forManager = m_services.userInfo->isManager();
    const QString locale = localeCode();
    const ZTCustomerConfiguration &configuration = *m_services.configuration;
    // There are four filter slots but two configured fields, so the last two are updated with an
    // empty field name.
    const QString fields[4] = {configuration.metaCampaignDistributionFilterField1(),
                               configuration.metaCampaignDistributionFilterField2(), QString(),
                               QString()};
    QPointer<Client> client = m_services.client;
    for (int i = 0; i < 4; ++i) {
        // Each filter is held through a QPointer because it belongs to the screen and may be
        // deleted while an update waits.
        QPointer<ZTCampaignDistributionFilterModel> filter = m_filters.models[size_t(i)];
        if (!filter || !client)
            continue;
        co_await ticket.step(
            filter->update(*client, customer, folderId, forManager, fields[i], locale));
        if (!ticket)
            co_return;
    }
    // A chosen value the new distribution no longer offers is dropped.
    for (int i = 0; i < 4; ++i) {
        // Done after all updates, when the keys belong to the new distribution. With A chosen and
        // keys B and C offered, the value becomes empty; with A still among them it stays.
        ZTCampaignDistributionFilterModel *filter = m_filters.models[size_t(i)];
        ZTCampaignFilterValue *value = m_filters.values[size_t(i)];
        if (filter && value && !filter->keys().contains(value->value()))
            value->setValue(QString());
    }
}

} // namespace zt
