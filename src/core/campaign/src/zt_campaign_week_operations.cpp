// The campaign model's week operations: publish, unpublish, approve and disapprove a week, its
// deadline mail, its clean-ups, the export to the shop and the archiving of a week.
#include "zt_campaign_model_parts.h"

#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"

namespace zt {

using namespace campaign_detail;
using namespace Qt::StringLiterals;
using WeekTracer = ZTTracerMixin;

namespace {

// The texts of one week operation: what its steps are called in the log and what it reports.
struct WeekChangeTexts
{
    // Goes to freshFolder as the text of its lookup step.
    QString find;
    // Used twice: handed to freshFolder, and reported directly when no week is selected at all.
    QString notFound;
    QString update;
    QString failed;
    QString mailShops;
    QString mailManagers;
};

// The verb fills the first four texts and mailWord the last two. With "approval" and "approved"
// they read "Update week folder for approval" and "Send email for approved week to managers".
WeekChangeTexts weekChangeTexts(QStringView verb, QStringView mailWord)
{
    // Positional, so the order must match the struct's fields. All six are QString, and a swapped
    // pair would still compile.
    return {u"Find week folder by id for %1"_s.arg(verb),
            u"Week folder not found for %1"_s.arg(verb),
            u"Update week folder for %1"_s.arg(verb),
            u"Failed to update week folder for %1"_s.arg(verb),
            u"Send email for %1 week to DNA shops"_s.arg(mailWord),
            u"Send email for %1 week to managers"_s.arg(mailWord)};
}

// The publication's mails or its preparation of every store's order, which run on after the
// publish answered; each failure is logged by the wrapper.
QCoro::Task<> afterPublishing(QPointer<Client> client, bool prepareAll, qint64 customerId,
                              qint64 dnaId, qint64 weekId, QString locale, QString address)
{
    // Either the order folders are prepared or the two mails go out, not both. Only the
    // preparation receives the address. Every parameter is taken by value because this coroutine
    // outlives the call that started it, and the lambdas below refer to the copies in its frame.
    if (prepareAll) {
        co_await callServer(
            client,
            [&](Client &c) {
                return c.corvaneCampaign.createAllUserOrderFolders(customerId, dnaId, weekId,
                                                                   locale, address);
            },
            u"Create all user order folders after publishing week"_s);
        co_return;
    }
    co_await callServer(
        client,
        [&](Client &c) {
            return c.corvaneCampaign.mailCampaignWeekPublishedToAllDnaShops(customerId, dnaId,
                                                                            weekId, locale);
        },
        u"Send email for published week to DNA shops"_s);
    // Starts once the shops' call has ended. That call's result is not looked at, so the managers
    // are mailed whatever became of it.
    co_await callServer(
        client,
        [&](Client &c) {
            return c.corvaneCampaign.mailCampaignWeekPublishedToAllManagers(customerId, dnaId,
                                                                            weekId);
        },
        u"Send email for published week to managers"_s);
}

} // namespace

// Saves the published flag, has the deadline mail updated, then leaves the slow part to a detached
// task. An empty result means the operation ended early; otherwise the caller gets the address
// handed to that task.
QCoro::Task<std::optional<QString>> ZTCampaignModel::doPublishWeek()
{
    OperationScope operation(*this, Operation::publishWeek);
    if (!operation)
        co_return std::nullopt;
    WeekTracer::trace(logger());
    const QString address = m_services.uuids->newUuid();
    const WeekChangeTexts texts = weekChangeTexts(u"publishing", u"published");
    // Must come before the lookup, which reads the customer through m_week.
    if (!m_week) {
        report(texts.notFound);
        co_return std::nullopt;
    }
    // The model can be destroyed while a call is awaited. After such a wait self is tested before
    // any member is touched again.
    QPointer<ZTCampaignModel> self(this);
    std::optional<CorvaneFolder> copy =
        co_await freshFolder(m_week->customerId, idOf(m_week), texts.find, texts.notFound);
    if (!self || !copy)
        co_return std::nullopt;
    // Set on the fetched copy only. If the operation ends before the save, the copy is dropped and
    // the selected week is unchanged.
    copy->setField(ZTCampaignFields::weekPublished.toString(), true);
    // Looked up before the save, so a missing DNA folder leaves the week unpublished on the
    // server. The local keeps the folder for the detached task, even if the selection changes
    // during the waits below.
    const Folder dna = dnaFolder();
    if (!dna) {
        // Reported, never thrown: nothing has been saved.
        report(u"No DNA folder present"_s);
        co_return std::nullopt;
    }
    // Both ids are read here because the copy is moved into saveFolder below.
    const qint64 customer = copy->customerId;
    const qint64 weekId = copy->id.value_or(0);
    // The order matters: the save is awaited first, and only then is self tested, so the test sees
    // a model that went away during the save.
    if (!co_await saveFolder(std::move(*copy), texts.update, texts.failed) || !self)
        co_return std::nullopt;
    notifyListenersDebounced();
    // Awaited, not detached, so this call has ended before any publication mail or order folder is
    // started.
    co_await doUpdateWeekDeadlineEmailFutureCall(weekId);
    if (!self || !isLive())
        co_return std::nullopt;
    // The arguments are evaluated now, while the model is known to exist. The task itself holds no
    // pointer to the model, only the guarded client and plain values.
    detach(
        afterPublishing(m_services.client,
                        m_services.configuration->campaignPrepareAllUserOrderFoldersAfterPublish(),
                        customer, idOf(dna), weekId, localeCode(), address),
        "the publication's mails or order folders");
    // Returned without waiting for the detached task, whose calls may still be running.
    co_return address;
}

QCoro::Task<> ZTCampaignModel::doUnpublishWeek()
{
    co_await doChangeWeek(WeekChange::unpublish);
}

QCoro::Task<> ZTCampaignModel::doApproveWeek()
{
    co_await doChangeWeek(WeekChange::approve);
}

QCoro::Task<> ZTCampaignModel::doDisapproveWeek()
{
    co_await doChangeWeek(WeekChange::disapprove);
}

// The shared path of unpublish, approve and disapprove: save the flags on a fresh copy, remove the
// deadline mail, delete both archives, mail shops and managers, then refresh the dashboard. The
// steps after the save do not undo it when they fail.
QCoro::Task<> ZTCampaignModel::doChangeWeek(WeekChange change)
{
    // Indexed by the enum's value, so the entries must stay in the order of WeekChange: unpublish
    // 0, approve 1, disapprove 2.
    const Operation kinds[] = {Operation::unpublishWeek, Operation::approveWeek,
                               Operation::disapproveWeek};
    OperationScope operation(*this, kinds[int(change)]);
    if (!operation)
        co_return;
    WeekTracer::trace(logger());
    const WeekChangeTexts texts =
        change == WeekChange::unpublish ? weekChangeTexts(u"unpublishing", u"unpublished")
        : change == WeekChange::approve ? weekChangeTexts(u"approval", u"approved")
                                        : weekChangeTexts(u"disapproval", u"disapproved");
    if (!m_week) {
        report(texts.notFound);
        co_return;
    }
    QPointer<ZTCampaignModel> self(this);
    // The week and its data folder as they were when the operation started.
    const qint64 weekId = idOf(m_week);
    // Taken before the first wait, so the clean-up below still concerns this week's data folder if
    // another week is selected meanwhile.
    const qint64 dataId = idOf(m_data);
    std::optional<CorvaneFolder> copy =
        co_await freshFolder(m_week->customerId, weekId, texts.find, texts.notFound);
    if (!self || !copy)
        co_return;
    const qint64 customer = copy->customerId;
    const QString published = ZTCampaignFields::weekPublished.toString();
    const QString approved = ZTCampaignFields::weekApproved.toString();
    // Each change touches only its own flags. A week that is published and approved becomes
    // unpublished but still approved after unpublish, and loses both flags after disapprove.
    // Approve leaves the published flag as it was.
    if (change == WeekChange::unpublish)
        copy->setField(published, false);
    if (change == WeekChange::approve)
        copy->setField(approved, true);
    if (change == WeekChange::disapprove) {
        copy->setField(approved, false);
        copy->setField(published, false);
    }
    // A save the server did not take stops the operation: no clean-up and no mail follows.
    if (!co_await saveFolder(std::move(*copy), texts.update, texts.failed) || !self)
        co_return;
    if (change == WeekChange::unpublish)
        notifyListenersDebounced();
    // Done for all three changes, approval included.
    co_await removeWeekDeadlineEmailFutureCall(customerId(), weekId);
    if (!self)
        co_return;
    // The last argument picks the archive: false is the production package, true in the next call
    // the manager reports ZIP.
    co_await removeWeekArchive(customer, dataId, weekId, false);
    if (!self)
        co_return;
    co_await removeWeekArchive(customer, dataId, weekId, true);
    if (!self || !isLive())
        co_return;
    const qint64 dnaId = idOf(dnaFolder());
    // Without a DNA folder nobody can be mailed. Approval reports that and ends before the
    // dashboard update; the other two skip the mails quietly and still reach it. The saved flags
    // stand in either case.
    if (dnaId == 0) {
        if (change == WeekChange::approve) {
            report(u"DNA folder not found for mailing week approval"_s);
            co_return;
        }
    } else {
        const QString locale = localeCode();
        co_await callServer(
            m_services.client,
            [&](Client &c) {
                // The lambda's return type is deduced, so every branch has to return the same
                // type. The default branch is disapprove.
                switch (change) {
                case WeekChange::unpublish:
                    return c.corvaneCampaign.mailCampaignWeekUnpublishedToAllDnaShops(
                        customer, dnaId, weekId, locale);
                case WeekChange::approve:
                    return c.corvaneCampaign.mailCampaignWeekApprovedToAllDnaShops(customer, dnaId,
                                                                                   weekId, locale);
                default:
                    return c.corvaneCampaign.mailCampaignWeekDisapprovedToAllDnaShops(
                        customer, dnaId, weekId, locale);
                }
            },
            texts.mailShops);
        if (!self)
            co_return;
        // Sent whether or not the shops' call succeeded. Unlike that one, these calls take no
        // locale.
        co_await callServer(
            m_services.client,
            [&](Client &c) {
                switch (change) {
                case WeekChange::unpublish:
                    return c.corvaneCampaign.mailCampaignWeekUnpublishedToAllManagers(
                        customer, dnaId, weekId);
                case WeekChange::approve:
                    return c.corvaneCampaign.mailCampaignWeekApprovedToAllManagers(customer, dnaId,
                                                                                   weekId);
                default:
                    return c.corvaneCampaign.mailCampaignWeekDisapprovedToAllManagers(
                        customer, dnaId, weekId);
                }
            },
            texts.mailManagers);
        if (!self)
            co_return;
    }
    fireDashboardUpdate();
}

// The call carries ids and a locale but no moment, so callers save the week first. With no DNA
// folder or a week id of 0 or less, nothing is asked.
QCoro::Task<> ZTCampaignModel::doUpdateWeekDeadlineEmailFutureCall(qint64 weekId)
{
    const qint64 dnaId = idOf(dnaFolder());
    if (!isLive() || dnaId == 0 || weekId <= 0)
        co_return;
    // Copied into locals so that the lambda needs nothing from the model.
    const qint64 customer = customerId();
    const QString locale = localeCode();
    co_await callServer(
        m_services.client,
        [&](Client &c) {
            return c.corvaneCampaign.updateWeekDeadlineEmailFutureCall(customer, dnaId, weekId,
                                                                       locale);
        },
        u"Update week deadline email future call"_s);
}

// True means the week was saved. It says nothing about the mail call that follows, whose outcome
// is not checked.
QCoro::Task<bool> ZTCampaignModel::doSetWeekDeadline(Folder week, std::optional<qint64> moment)
{
    OperationScope operation(*this, Operation::setWeekDeadline);
    if (!operation || !week)
        co_return false;
    WeekTracer::trace(logger());
    QPointer<ZTCampaignModel> self(this);
    const qint64 weekId = idOf(week);
    // The store's record stays as it is until the server's push brings the saved one.
    CorvaneFolder copy = *week;
    const QString field = u"campaignWeekDeadlineMailDateTime"_s;
    // No moment overwrites the field with an empty value, so an earlier deadline does not stay
    // behind in the saved week.
    if (moment)
        copy.setField(field, *moment);
    else
        copy.setField(field, FieldValue{});
    if (!co_await saveFolder(std::move(copy), u"Update week folder for the deadline mail"_s,
                             u"Failed to update week folder for the deadline mail"_s) ||
        !self)
        co_return false;
    co_await doUpdateWeekDeadlineEmailFutureCall(weekId);
    co_return true;
}

QCoro::Task<> ZTCampaignModel::removeWeekDeadlineEmailFutureCall(qint64 customerId, qint64 weekId)
{
    if (!isLive() || !dnaFolder() || weekId <= 0)
        co_return;
    co_await callServer(
        m_services.client,
        [&](Client &c) {
            return c.corvaneCampaign.removeWeekDeadlineEmailFutureCall(customerId, weekId);
        },
        u"Remove week deadline reminder email future call"_s);
}

// Works in two steps: ask for the id of the week's archive, then delete the file with that id. A
// missing DNA or data folder ends it before the server is asked.
QCoro::Task<> ZTCampaignModel::removeWeekArchive(qint64 customerId, qint64 dataId, qint64 weekId,
                                                 bool sheets)
{
    const qint64 dnaId = idOf(dnaFolder());
    if (!isLive() || dnaId == 0 || dataId == 0 || weekId <= 0)
        co_return;
    // Held locally because the model may be gone after the first wait. From there on only locals
    // and parameters are used, so no self check is needed.
    const QPointer<Client> client = m_services.client;
    const CallResult<std::optional<qint64>> archive =
        co_await weekArchiveId(client, sheets, {customerId, dataId, dnaId, weekId});
    // No answer, or an id of 0 or less, means there is no file to delete.
    if (!archive.isAnswered() || *archive <= 0)
        co_return;
    const qint64 fileId = *archive;
    co_await callServer(
        client, [&](Client &c) { return c.corvaneFilePersister.deleteById(customerId, fileId); },
        sheets ? u"Delete manager reports ZIP file"_s
               : u"Delete production package archive file"_s);
}

QCoro::Task<> ZTCampaignModel::doExportToShop()
{
    OperationScope operation(*this, Operation::exportToShop);
    if (!operation)
        co_return;
    WeekTracer::trace(logger());
    // The customer, year, week and shop name are read before the lookup suspends, so a selection
    // changed meanwhile does not alter what is exported.
    const qint64 customer = customerId();
    const qint64 yearId = idOf(m_year);
    const qint64 weekId = idOf(m_week);
    const QString shopName = folderNames().shop;
    QPointer<ZTCampaignModel> self(this);
    const QPointer<Client> client = m_services.client;
    const CallResult<std::optional<CorvaneFolder>> shop = co_await callServer(
        client,
        [&](Client &c) {
            return c.corvaneFolderPersister.findByName(customer, std::nullopt, shopName);
        },
        u"Find shop folder by name for export"_s);
    // Without an answer to the shop lookup nothing is exported.
    if (!self || !shop.isAnswered())
        co_return;
    const qint64 shopId = shop->id.value_or(0);
    co_await callServer(
        client,
        [&](Client &c) {
            return c.corvaneCampaign.exportCampaignToShop(customer, yearId, weekId, shopId);
        },
        u"Export campaign to shop folder"_s);
}

// Deletes by marking the week inactive; the record itself is kept. When the year then has no
// active child left, the year is marked inactive too and deselected.
QCoro::Task<> ZTCampaignModel::doDeleteWeek(Folder week)
{
    OperationScope operation(*this, Operation::deleteWeek);
    if (!operation || !week)
        co_return;
    WeekTracer::trace(logger());
    QPointer<ZTCampaignModel> self(this);
    const qint64 customer = customerId();
    std::optional<CorvaneFolder> copy =
        co_await freshFolder(customer, idOf(week), u"Find week folder by id for deletion"_s,
                             u"Week folder not found for deletion"_s);
    if (!self || !copy)
        co_return;
    // Read before the copy is moved away; the rest of the operation needs the year's id.
    const qint64 yearId = storeParentKey(copy->parentId);
    copy->active = false;
    if (!co_await saveFolder(std::move(*copy), u"Update week folder for deletion"_s,
                             u"Failed to update week folder for deletion"_s) ||
        !self)
        co_return;
    QList<CorvaneFolder> siblings;
    const CallResult<void> listed = co_await ZTClientCallMixin::doClientStream(
        [client = m_services.client, customer, yearId] {
            // The client is guarded and may have gone during the waits above, so it is tested
            // before it is used.
            if (!client)
                throw std::runtime_error("no server client");
            return client->corvaneFolderPersister.findByParentId(customer, yearId);
        },
        u"Find child folders of deleted week folder"_s,
        [&siblings](const CorvaneFolder &folder) { siblings.append(folder); });
    // A listing that failed says nothing of the year: it is not archived on a guess.
    if (!self || listed.isFailed())
        co_return;
    // One active child keeps the year. With weeks A active and B just deleted, the operation ends
    // here; with only B, or an empty list, it goes on to the year.
    if (std::any_of(siblings.cbegin(), siblings.cend(),
                    [](const CorvaneFolder &folder) { return folder.active; }))
        co_return;
    // Fetched anew, so the flag is set on the server's current year and not on the selected
    // record.
    std::optional<CorvaneFolder> year = co_await freshFolder(
        customer, yearId, u"Find year folder by id for deletion of week folder"_s,
        u"Year folder not found for deletion of week folder"_s);
    if (!self || !year)
        co_return;
    year->active = false;
    if (!co_await saveFolder(std::move(*year), u"Update year folder for deletion of week folder"_s,
                             u"Failed to update year folder for deletion of week folder"_s) ||
        !self)
        co_return;
    QPointer<FoldersStore> folders = m_services.folders;
    // Awaited after the save and before the selection is cleared, so the store has been asked for
    // the archived year first.
    co_await folders->fetchById(yearId, {.ifNotPresent = false, .silent = false});
    // Reached only when the year was archived. A deleted week with active siblings leaves the year
    // selected.
    if (self && isLive())
        co_await setYearFolder(Folder());
}

} // namespace zt
