/*
 * Answers the campaign calls of the loopback server from stored records: order folders per store,
 * mails, deadline calls, distribution counts and exports. serve() binds the call names to the
 * methods, and most of them first pass readableWeek(), which checks the caller's rights and finds
 * the week folder or fills in the refusal. Folders and copied items go back into the shared
 * RecordFixtures, while mails and planned calls stay in this object's own lists until clear().
 * createAll() replies at once and does its work in timed steps, each reported over the sockets.
 * Who may do what rests on isManagerOf() and storesOf(), which the write rule for folders uses as
 * well.
 */
#include "test_server/campaign_answers.h"

#include "pkg_core/zt_date_time.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zt {

namespace {

const QString kCampaignEndpoint = u"corvaneCampaign"_s;
const QString kCampaignFolderClass = u"CorvaneFolder"_s;
const QString kCampaignFileClass = u"CorvaneFile"_s;
const QString kCampaignGroupClass = u"CorvaneUserGroup"_s;
const QString kCampaignUserClass = u"CorvaneUser"_s;
// A change of either flag is reserved for managers in mayWriteFolder(). The closed flag below is
// kept apart because a store's own user may change it too.
const QStringList kWeekFlags = {u"campaignWeekPublished"_s, u"campaignWeekApproved"_s};
const QString kOrderClosed = u"campaignOrderClosed"_s;

HttpReply campaignJson(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

// The bare 403 is kept for callers without read access to the customer. Refusals that need a
// reason go through campaignRefusal().
HttpReply campaignForbidden()
{
    return HttpReply{403, {}, {}};
}

// The reason travels as the text of a server exception with the unknown code, so the text is what
// tells one refusal from another.
HttpReply campaignRefusal(const QString &why)
{
    return answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, why));
}

// The metadata value of a stored record, by key.
std::optional<QString> campaignMeta(const JsonMap &record, QStringView key)
{
    return CampaignAnswers::metaOf(record, key);
}

// Only the exact text "true" counts as set. A missing entry, a value that is no string and "false"
// all read as false, so going from no entry to "false" is no change for mayWriteFolder().
bool campaignFlag(const JsonMap &record, QStringView key)
{
    return campaignMeta(record, key) == u"true"_s;
}

// "#dna:<id>;" to the id; 0 for any other name.
qint64 storeIdOfLink(const QString &name)
{
    // The anchors make the whole name count: "#dna:42;" gives 42, while "#dna:42" without the
    // semicolon gives 0. Callers treat 0 as no store.
    static const QRegularExpression link(u"^#dna:(\\d+);$"_s);
    const QRegularExpressionMatch match = link.match(name);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// A copy of a stored record, to change and write back.
JsonMapPtr campaignCopy(const JsonMap &record)
{
    JsonMapPtr copy = JsonMap::create();
    // The values are copied deeply because copyMissingItems() clears ids inside the nested
    // metadata, which must not reach the item the copy was made from.
    for (const auto &[key, value] : record)
        copy->append(key, value.deepCopy());
    return copy;
}

} // namespace

// The first entry with the key decides. If its value is no string the result is empty, even when a
// later entry with the same key holds one. A record without a metadata list gives an empty result
// too.
std::optional<QString> CampaignAnswers::metaOf(const JsonMap &record, QStringView key)
{
    if (const JsonList *entries = record.value(u"metadata").listIf()) {
        for (const JsonValue &entry : *entries) {
            const JsonMapPtr map = entry.toMap();
            if (map && map->value(u"key").toString() == key) {
                const JsonValue value = map->value(u"value");
                return value.isString() ? std::optional(value.toString()) : std::nullopt;
            }
        }
    }
    return std::nullopt;
}

// All five keys are written for each mail, so a mail without a name or stores shows an empty text
// or an empty list rather than a missing key.
JsonValue CampaignAnswers::Mail::toJson() const
{
    auto storeList = std::make_shared<JsonList>();
    for (const QString &store : stores)
        storeList->push_back(store);
    return JsonValue(JsonMap::create({{u"method"_s, method},
                                      {u"customerId"_s, customerId},
                                      {u"weekFolderId"_s, weekFolderId},
                                      {u"name"_s, name},
                                      {u"stores"_s, JsonValue(storeList)}}));
}

CampaignAnswers::CampaignAnswers(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

// Drops the recorded mails and the planned calls only. The handlers, the hooks switched and
// madeExport, and the folders already written to the records are left as they are.
void CampaignAnswers::clear()
{
    m_mails.clear();
    m_planned.clear();
}

QList<JsonValue> CampaignAnswers::futureCalls() const
{
    return m_planned;
}

void CampaignAnswers::serve()
{
    // Folder flags are guarded at the record store as well as in the calls here, so that a plain
    // folder save obeys the same division between managers and store users.
    m_records.setWriteRule(kCampaignFolderClass, [this](const QByteArray &auth, const JsonMap *sent,
                                                        const JsonMap *stored) {
        return mayWriteFolder(auth, sent, stored);
    });
    // The parameter is auto because each lambda passed in has its own type. The lambdas capture
    // this, so the object has to outlive the handlers it registers.
    const auto on = [this](const QString &method, auto answer) {
        m_server.setHandler(kCampaignEndpoint, method, std::move(answer));
    };
    on(u"createUserOrderFolder"_s,
       [this](const RecordedRequest &r) { return createUserOrderFolder(r, false); });
    on(u"checkUserOrderFolder"_s,
       [this](const RecordedRequest &r) { return createUserOrderFolder(r, true); });
    on(u"isDnaRecordValidForCampaignWeek"_s,
       [this](const RecordedRequest &r) { return isValidForWeek(r); });
    on(u"getMediaDistribution"_s,
       [this](const RecordedRequest &r) { return mediaDistribution(r); });
    on(u"createAllUserOrderFolders"_s, [this](const RecordedRequest &r) { return createAll(r); });
    // Four events times two audiences give eight names, such as
    // mailCampaignWeekPublishedToAllManagers. They share one handler because mail() reads the
    // called name from the request and picks the rule by its prefix and suffix.
    for (const char *event : {"Published", "Unpublished", "Approved", "Disapproved"}) {
        const QString name = QString::fromLatin1(event);
        on(u"mailCampaignWeek"_s + name + u"ToAllDnaShops"_s,
           [this](const RecordedRequest &r) { return mail(r); });
        on(u"mailCampaignWeek"_s + name + u"ToAllManagers"_s,
           [this](const RecordedRequest &r) { return mail(r); });
    }
    on(u"mailCampaignUserOrderApproved"_s, [this](const RecordedRequest &r) { return mail(r); });
    on(u"mailCampaignUserOrderDisapproved"_s, [this](const RecordedRequest &r) { return mail(r); });
    on(u"updateWeekDeadlineEmailFutureCall"_s,
       [this](const RecordedRequest &r) { return updateDeadline(r); });
    on(u"removeWeekDeadlineEmailFutureCall"_s,
       [this](const RecordedRequest &r) { return removeDeadline(r); });
    on(u"getProductionArchiveId"_s,
       [this](const RecordedRequest &r) { return exportId(r, u"productionArchiveId"); });
    on(u"getSheetsZipId"_s,
       [this](const RecordedRequest &r) { return exportId(r, u"sheetsZipId"); });
    on(u"exportCampaignToShop"_s, [this](const RecordedRequest &r) { return exportToShop(r); });
    // The only way in this class to read the recorded mails back. The list is built anew for each
    // request, in the order in which the mails were recorded.
    m_server.setControlHandler(u"campaignMails"_s, [this](const RecordedRequest &) {
        auto list = std::make_shared<JsonList>();
        for (const Mail &m : m_mails)
            list->push_back(m.toJson());
        return campaignJson(JsonValue(list));
    });
}

// ---- who may

bool CampaignAnswers::isManagerOf(const QByteArray &authorization, qint64 customerId) const
{
    const std::optional<qint64> own = m_records.customerOfAccount(authorization);
    // The test for a root id above 0 keeps an unset root id from matching an account whose
    // customer is 0.
    if (own && m_records.rootCustomerId() > 0 && *own == m_records.rootCustomerId())
        return true;
    const std::optional<qint64> caller = m_records.userIdOf(authorization);
    const JsonMapPtr user = caller ? m_records.record(kCampaignUserClass, *caller) : nullptr;
    const JsonList *groups = user ? user->value(u"userGroupIds").listIf() : nullptr;
    // A caller without a user record or without a group list falls back to an empty list and so
    // ends at false.
    for (const JsonValue &id : groups ? *groups : JsonList()) {
        const JsonMapPtr group = m_records.record(kCampaignGroupClass, id.toInt());
        if (group && group->value(u"customerId").toInt() == customerId &&
            group->value(u"name").toString() == u"manager")
            return true;
    }
    return false;
}

// Joins the two places where a user's stores can stand: one id as plain text, and a JSON list of
// ids kept as text. With "7" in the first and "[7,9]" in the second the set is 7 and 9. Text that
// does not parse adds no store.
QSet<qint64> CampaignAnswers::storesOf(const QByteArray &authorization) const
{
    QSet<qint64> stores;
    const std::optional<qint64> caller = m_records.userIdOf(authorization);
    const JsonMapPtr user = caller ? m_records.record(kCampaignUserClass, *caller) : nullptr;
    if (!user)
        return stores;
    if (const std::optional<QString> one = campaignMeta(*user, u"userShopDnaLink"))
        stores.insert(one->toLongLong());
    if (const std::optional<QString> many = campaignMeta(*user, u"userShopDnaLinks")) {
        if (const JsonList *ids = parseJson(*many).listIf()) {
            for (const JsonValue &id : *ids)
                stores.insert(id.toInt());
        }
    }
    // Unreadable ids arrive here as 0, and storeIdOfLink() also gives 0 for a name that is no
    // link. Left in the set, 0 would let such a user pass the contains() check in mail() with any
    // odd name.
    stores.remove(0);
    return stores;
}

// Compares the flags before and after the write and asks for rights only if one differs; other
// edits of the folder pass. A null side counts as a record without flags, so creating a folder
// with campaignWeekPublished "true" is a change from false to true and needs a manager.
bool CampaignAnswers::mayWriteFolder(const QByteArray &authorization, const JsonMap *sent,
                                     const JsonMap *stored) const
{
    const JsonMap none;
    const JsonMap &before = stored ? *stored : none;
    const JsonMap &after = sent ? *sent : none;
    // The stored record, when there is one, supplies the customer and the name that rights are
    // judged by. Otherwise a caller could send another customerId or store link along with the
    // flag and be judged by that.
    const JsonMap &record = stored ? *stored : after;
    const qint64 customerId = record.value(u"customerId").toInt();
    const bool flagsChange =
        std::any_of(kWeekFlags.begin(), kWeekFlags.end(), [&](const QString &key) {
            return campaignFlag(before, key) != campaignFlag(after, key);
        });
    const bool closedChanges =
        campaignFlag(before, kOrderClosed) != campaignFlag(after, kOrderClosed);
    if (!flagsChange && !closedChanges)
        return true;
    if (isManagerOf(authorization, customerId))
        return true;
    // This comes before the store check, so a write that changes a week flag and the closed flag
    // together is refused to a store user as a whole.
    if (flagsChange)
        return false;
    // A store user may open or close just the order folder of an own store: a user with store 42
    // may do so for "#dna:42;" but not for "#dna:43;", nor for a folder whose name is no link.
    const qint64 store = storeIdOfLink(record.value(u"name").toString());
    return store > 0 && storesOf(authorization).contains(store);
}

// ---- weeks and stores

JsonMapPtr CampaignAnswers::weekOf(const RecordedRequest &request) const
{
    const JsonMapPtr week =
        m_records.record(kCampaignFolderClass, request.argument(u"weekFolderId").toInt());
    if (!week || week->value(u"customerId").toInt() != request.argument(u"customerId").toInt())
        return nullptr;
    return week;
}

// The checks run from broad to narrow: read access, then the manager rule if a text for it is
// given, then the week itself. A caller without access thus gets 403 whether or not the week
// exists. The refusal is filled in exactly when null is returned, so callers must return it then
// and ignore it otherwise.
JsonMapPtr CampaignAnswers::readableWeek(const RecordedRequest &request, HttpReply &refusal,
                                         const QString &managersOnly) const
{
    const QByteArray auth = request.http.header("authorization");
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(auth, customerId)) {
        refusal = campaignForbidden();
        return nullptr;
    }
    if (!managersOnly.isEmpty() && !isManagerOf(auth, customerId)) {
        refusal = campaignRefusal(managersOnly);
        return nullptr;
    }
    JsonMapPtr week = weekOf(request);
    if (!week)
        refusal = answers::serverException(
            CorvaneException(CorvaneExceptionEnum::folderNotFound, u"No such week folder"_s));
    return week;
}

// Gives the first and last day of a week folder, both included. The year is the name of the parent
// folder; if that is missing or not a positive number, both dates are invalid and isOpenDuring()
// takes every store as closed.
std::pair<QDate, QDate> CampaignAnswers::daysOf(const JsonMap &weekFolder) const
{
    const JsonMapPtr year =
        m_records.record(kCampaignFolderClass, weekFolder.value(u"parentId").toInt());
    const int yearNumber = year ? year->value(u"name").toString().toInt() : 0;
    if (yearNumber <= 0)
        return {};
    static const QRegularExpression weekName(u"^Week (\\d{1,2})$"_s);
    const QRegularExpressionMatch match = weekName.match(weekFolder.value(u"name").toString());
    // A folder that is not named like "Week 7" spans the whole year, so a store counts as open in
    // it if it was open at some time that year.
    if (!match.hasMatch())
        return {QDate(yearNumber, 1, 1), QDate(yearNumber, 12, 31)};
    // ISO weeks: week 1 holds the 4th of January; weeks start on Monday.
    const QDate fourth(yearNumber, 1, 4);
    // First back to the Monday of week 1, then on by whole weeks. For "Week 10" of 2025 the 4th of
    // January is a Saturday, day 6, so week 1 starts 5 days earlier on 30 December 2024; 63 days
    // on is Monday 3 March. Week 1 can therefore begin in the year before.
    const QDate monday =
        fourth.addDays(1 - fourth.dayOfWeek()).addDays(7 * (match.captured(1).toInt() - 1));
    return {monday, monday.addDays(6)};
}

// A store is open if it opened no later than the week's last day and did not close by its first.
// The caller names the two metadata keys, since isDnaRecordValidForCampaignWeek takes them from
// the request while the other callers use fixed ones.
bool CampaignAnswers::isOpenDuring(const JsonMap &store, const JsonMap &week,
                                   const QString &openKey, const QString &closedKey) const
{
    const auto [first, last] = daysOf(week);
    if (!first.isValid())
        return false;
    const auto dayOf = [&store](const QString &key) -> std::optional<QDate> {
        const std::optional<QString> text = campaignMeta(store, key);
        bool ok = false;
        const qint64 ms = text ? text->toLongLong(&ok) : 0;
        // Missing, empty or non-numeric text means no date, and so no limit on that side. The
        // moment is turned into a day in UTC, so the result does not depend on the machine's time
        // zone.
        if (!ok)
            return std::nullopt;
        return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).date();
    };
    if (const std::optional<QDate> opened = dayOf(openKey); opened && *opened > last)
        return false;
    // The closing day itself no longer counts as open. For a week from 3 to 9 March, closing on
    // the 3rd shuts the store out, while closing on the 4th leaves it in because it was open on
    // the Monday.
    if (const std::optional<QDate> closed = dayOf(closedKey); closed && *closed <= first)
        return false;
    return store.value(u"active").toBool(true);
}

QStringList CampaignAnswers::openStoreNames(const JsonMap &week, qint64 dnaFolderId) const
{
    QStringList names;
    const qint64 customerId = week.value(u"customerId").toInt();
    for (const qint64 id : m_records.idsOf(kCampaignFileClass, customerId, dnaFolderId)) {
        const JsonMapPtr store = m_records.record(kCampaignFileClass, id);
        if (store &&
            isOpenDuring(*store, week, u"dna_filiaal_open_date"_s, u"dna_filiaal_closed_date"_s))
            names.append(store->value(u"name").toString());
    }
    return names;
}

// Brings an order folder level with its week without making doubles. Items already there are known
// by their copyOfId, so if the week holds 5, 6 and 7 and the folder has copies of 5 and 6, only 7
// is copied. Existing copies are not refreshed when the week's item changes later, and a copy
// removed from the folder is made again on the next run.
void CampaignAnswers::copyMissingItems(const JsonMap &week, qint64 orderFolderId)
{
    const qint64 customerId = week.value(u"customerId").toInt();
    const qint64 weekId = week.value(u"id").toInt();
    QSet<qint64> copied;
    for (const qint64 id : m_records.idsOf(kCampaignFileClass, customerId, orderFolderId)) {
        if (const JsonMapPtr copy = m_records.record(kCampaignFileClass, id))
            copied.insert(copy->value(u"copyOfId").toInt());
    }
    for (const qint64 id : m_records.idsOf(kCampaignFileClass, customerId, weekId)) {
        const JsonMapPtr item = m_records.record(kCampaignFileClass, id);
        if (!item || copied.contains(id))
            continue;
        JsonMapPtr copy = campaignCopy(*item);
        // With the id and version of the original still in place, the write would concern the
        // week's own item instead of a new one.
        copy->set(u"id"_s, JsonValue());
        copy->set(u"version"_s, JsonValue());
        copy->set(u"parentId"_s, orderFolderId);
        // The link back to the original is what the next run looks for. Without it each run would
        // copy the item again.
        copy->set(u"copyOfId"_s, id);
        if (JsonList *entries = copy->value(u"metadata").listIf()) {
            for (JsonValue &entry : *entries) {
                if (JsonMap *map = entry.mapIf())
                    map->set(u"id"_s, JsonValue());
            }
        }
        m_records.write(kCampaignFileClass, copy);
    }
}

// Gives the id of the folder with this name under the parent, and writes a new one only if there
// is none, so repeated calls end at the same folder. The match is on the exact name.
qint64 CampaignAnswers::ensureFolder(qint64 customerId, qint64 parentId, const QString &name)
{
    for (const qint64 id : m_records.idsOf(kCampaignFolderClass, customerId, parentId)) {
        const JsonMapPtr folder = m_records.record(kCampaignFolderClass, id);
        if (folder && folder->value(u"name").toString() == name)
            return id;
    }
    // Each call makes a fresh list. One list shared by the three keys would make the definition id
    // pushed below appear among the metadata and the user groups as well.
    const auto empty = [] { return JsonValue(std::make_shared<JsonList>()); };
    const QString now = QDateTime::currentDateTimeUtc().toString(u"yyyy-MM-ddTHH:mm:ss.zzzZ"_s);
    JsonMapPtr folder = JsonMap::create({{u"customerId"_s, customerId},
                                         {u"createdAt"_s, now},
                                         {u"updatedAt"_s, now},
                                         {u"name"_s, name},
                                         {u"active"_s, true},
                                         {u"parentId"_s, parentId},
                                         {u"sortKey"_s, name},
                                         {u"metadataDefinitionIds"_s, empty()},
                                         {u"metadata"_s, empty()},
                                         {u"userGroupIds"_s, empty()}});
    // An order folder carries its closed flag's definition, as the server attaches it.
    if (storeIdOfLink(name) > 0) {
        // The push changes the list held by the folder, so it has to happen before the write. Only
        // definitions of the same customer are attached.
        for (const JsonMapPtr &definition : m_records.recordsOf(u"CorvaneMetadataDefinition"_s)) {
            if (definition->value(u"customerId").toInt() == customerId &&
                definition->value(u"name").toString() == kOrderClosed)
                folder->value(u"metadataDefinitionIds")
                    .listIf()
                    ->push_back(definition->value(u"id"));
        }
    }
    return m_records.write(kCampaignFolderClass, folder);
}

// The copying also runs for a folder that already existed, so items added to the week later still
// reach the order.
qint64 CampaignAnswers::ensureOrderFolder(const JsonMap &week, const QString &name)
{
    const qint64 id =
        ensureFolder(week.value(u"customerId").toInt(), week.value(u"id").toInt(), name);
    copyMissingItems(week, id);
    return id;
}

// The data names its own talkbackAddress, by which a client can tell its lines from those of
// another job. No receiver is chosen here.
void CampaignAnswers::talk(const QString &className, JsonMapPtr data) const
{
    m_server.sockets().pushNotification(kCampaignEndpoint,
                                        m_records.wrapped(className, std::move(data)));
}

// ---- the calls

HttpReply CampaignAnswers::createUserOrderFolder(const RecordedRequest &request, bool checkOnly)
{
    HttpReply refusal;
    const JsonMapPtr week = readableWeek(request, refusal);
    if (!week)
        return refusal;
    const QByteArray auth = request.http.header("authorization");
    const qint64 customerId = request.argument(u"customerId").toInt();
    const QString name = request.argument(u"name").toString();
    const qint64 store = storeIdOfLink(name);
    const JsonMapPtr storeFile = m_records.record(kCampaignFileClass, store);
    if (!storeFile || storeFile->value(u"customerId").toInt() != customerId)
        return campaignRefusal(u"No such store"_s);
    if (!isManagerOf(auth, customerId) && !storesOf(auth).contains(store))
        return campaignRefusal(u"Not a store of this user"_s);
    // Checking never creates the folder, but it does fill up one that exists. It comes before the
    // approved test, so an order folder in an approved week can still be found.
    if (checkOnly) {
        for (const qint64 id :
             m_records.idsOf(kCampaignFolderClass, customerId, week->value(u"id").toInt())) {
            const JsonMapPtr folder = m_records.record(kCampaignFolderClass, id);
            if (folder && folder->value(u"name").toString() == name) {
                copyMissingItems(*week, id);
                return campaignJson(id);
            }
        }
        return campaignJson(qint64(0));
    }
    // An approved week takes no new orders. The 0 goes out before the progress lines, so the
    // client sees no job start.
    if (campaignFlag(*week, u"campaignWeekApproved"))
        return campaignJson(qint64(0));
    const QString address = request.argument(u"genericTalkbackAddress").toString();
    // Counts the items of the week, not those still to be copied, so the maximum is the same when
    // the order folder is already complete.
    const qint64 items =
        m_records.idsOf(kCampaignFileClass, customerId, week->value(u"id").toInt()).size();
    talk(u"CorvaneGenericProgressTalkback"_s,
         JsonMap::create({{u"talkbackAddress"_s, address},
                          {u"percent"_s, qint64(0)},
                          {u"message"_s, QString(u"Preparing the order of "_s + name)}}));
    talk(u"CorvaneWarmupFileCacheTalkback"_s, JsonMap::create({{u"talkbackAddress"_s, address},
                                                               {u"progressCurrent"_s, qint64(0)},
                                                               {u"progressMaximum"_s, items}}));
    return campaignJson(ensureOrderFolder(*week, name));
}

// Needs read access only. The week and the store must both belong to the customer in the request,
// and a miss of either gives the same exception.
HttpReply CampaignAnswers::isValidForWeek(const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return campaignForbidden();
    const JsonMapPtr week = weekOf(request);
    const JsonMapPtr store =
        m_records.record(kCampaignFileClass, request.argument(u"dnaRecordId").toInt());
    if (!week || !store || store->value(u"customerId").toInt() != customerId)
        return answers::serverException(
            CorvaneException(CorvaneExceptionEnum::fileNotFound, u"No such week or store"_s));
    return campaignJson(isOpenDuring(*store, *week,
                                     request.argument(u"metaDnaFiliaalOpenDate").toString(),
                                     request.argument(u"metaDnaFiliaalClosedDate").toString()));
}

// Counts the items of a folder per value of one metadata field. With two items "A3", one of them
// marked "false" for ordering, and one item without a value, the reply holds A3 with count 2 and
// ordered 1, and Unknown with count 1 and ordered 1. An empty field name gives an empty map.
HttpReply CampaignAnswers::mediaDistribution(const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return campaignForbidden();
    auto distribution = JsonMap::create();
    const QString field = request.argument(u"metaFieldName").toString();
    if (field.isEmpty())
        return campaignJson(JsonValue(distribution));
    const QString orderKey = request.argument(u"metaCampaignItemOrder").toString();
    const QString unknown =
        request.argument(u"locale").toString().startsWith(u"en") ? u"Unknown"_s : u"Onbekend"_s;
    for (const qint64 id :
         m_records.idsOf(kCampaignFileClass, customerId, request.argument(u"folderId").toInt())) {
        const JsonMapPtr item = m_records.record(kCampaignFileClass, id);
        if (!item)
            continue;
        const QString value = campaignMeta(*item, field).value_or(QString());
        // An empty text is grouped with a missing entry. The label depends on the locale, and an
        // item whose real value equals the label is counted under it too.
        const QString key = value.isEmpty() ? unknown : value;
        JsonMapPtr entry = distribution->value(key).toMap();
        if (!entry) {
            entry = JsonMap::create({{u"count"_s, qint64(0)}, {u"ordered"_s, qint64(0)}});
            // The map is stored before it is counted up; the entry and the stored value share one
            // map, so the counts below need no second set.
            distribution->set(key, JsonValue(entry));
        }
        entry->set(u"count"_s, entry->value(u"count").toInt() + 1);
        // An item without the order key counts as ordered; only a value other than "true" takes it
        // out.
        if (campaignMeta(*item, orderKey).value_or(u"true"_s) == u"true")
            entry->set(u"ordered"_s, entry->value(u"ordered").toInt() + 1);
    }
    return campaignJson(JsonValue(distribution));
}

// Replies with null straight away and makes the order folders afterwards, one timed step per
// store, since timers fire only once control is back in the event loop. The set of stores is fixed
// when the call comes in; the records themselves are read again in each step.
HttpReply CampaignAnswers::createAll(const RecordedRequest &request)
{
    // The hook is asked before any check of rights, so a reply it gives replaces the whole call
    // and no step is scheduled.
    if (switched) {
        if (std::optional<HttpReply> reply = switched(u"createAllUserOrderFolders"_s))
            return *reply;
    }
    HttpReply refusal;
    const JsonMapPtr week =
        readableWeek(request, refusal, u"Only managers prepare the orders of a week"_s);
    if (!week)
        return refusal;
    const qint64 customerId = request.argument(u"customerId").toInt();
    const QString address = request.argument(u"talkbackAddress").toString();
    const qint64 weekId = week->value(u"id").toInt();
    const qint64 dnaFolderId = request.argument(u"dnaFolderId").toInt();
    QList<qint64> stores;
    for (const qint64 id : m_records.idsOf(kCampaignFileClass, customerId, dnaFolderId)) {
        const JsonMapPtr store = m_records.record(kCampaignFileClass, id);
        if (store &&
            isOpenDuring(*store, *week, u"dna_filiaal_open_date"_s, u"dna_filiaal_closed_date"_s))
            stores.append(id);
    }
    // The address is captured by value because the timed steps use this helper long after the
    // request is gone.
    const auto line = [address](const QString &message, const QString &path, qint64 current,
                                qint64 maximum, bool ready) {
        return JsonMap::create({{u"talkbackAddress"_s, address},
                                {u"message"_s, message},
                                {u"path"_s, path},
                                {u"progressCurrent"_s, current},
                                {u"progressMaximum"_s, maximum},
                                {u"ready"_s, ready}});
    };
    int step = 1;
    // The multiplier grows per call, which keeps the steps in order. With three stores the foreign
    // line comes after 1 step, the stores after 2, 3 and 4, and the closing line after 5. The
    // counter is captured by reference, so this helper must not be used once the method has
    // returned. The timers hang on m_context, and a step is dropped if that is destroyed first.
    const auto later = [this, &step](std::function<void()> act) {
        QTimer::singleShot(jobStep * step++, &m_context, std::move(act));
    };
    later([this, line] {
        JsonMapPtr foreign = line(u"Another week"_s, QString(), 1, 2, false);
        // The line carries an address that is not the caller's. A client that does not compare
        // addresses would show progress 1 of 2 for a job it never started.
        foreign->set(u"talkbackAddress"_s, foreignAddress());
        talk(u"CorvaneCampaignCreateAllUserOrderFoldersTalkback"_s, foreign);
    });
    const qint64 total = stores.size();
    for (qint64 index = 0; index < total; ++index) {
        const qint64 storeId = stores[index];
        later([this, line, weekId, storeId, index, total] {
            const JsonMapPtr current = m_records.record(kCampaignFolderClass, weekId);
            const JsonMapPtr store = m_records.record(kCampaignFileClass, storeId);
            // The week or store may have been removed since the call. That store is then passed
            // over without a line, so the progress can jump from 1 to 3.
            if (!current || !store)
                return;
            const QString name = u"#dna:%1;"_s.arg(storeId);
            ensureOrderFolder(*current, name);
            talk(u"CorvaneCampaignCreateAllUserOrderFoldersTalkback"_s,
                 line(u"Order folder of %1 ready"_s.arg(store->value(u"name").toString()), name,
                      index + 1, total, false));
        });
    }
    later([this, line, weekId, dnaFolderId, customerId, total] {
        const JsonMapPtr current = m_records.record(kCampaignFolderClass, weekId);
        // The mails are recorded only after all folder steps, and not at all if the week is gone
        // by now. The ready line follows in either case, so a waiting client is released. With no
        // open stores it reads 0 of 0.
        if (current) {
            m_mails.append({u"mailCampaignWeekPublishedToAllDnaShops"_s,
                            customerId,
                            weekId,
                            {},
                            openStoreNames(*current, dnaFolderId)});
            m_mails.append(
                {u"mailCampaignWeekPublishedToAllManagers"_s, customerId, weekId, {}, {}});
        }
        talk(u"CorvaneCampaignCreateAllUserOrderFoldersTalkback"_s,
             line(u"Ready"_s, QString(), total, total, true));
    });
    return campaignJson(JsonValue());
}

// Records a mail instead of sending one. Order mails are open to a user of the store as well as to
// managers; the week mails are for managers only. A refused call leaves nothing in the list.
HttpReply CampaignAnswers::mail(const RecordedRequest &request)
{
    HttpReply refusal;
    const JsonMapPtr week = readableWeek(request, refusal);
    if (!week)
        return refusal;
    const QByteArray auth = request.http.header("authorization");
    const qint64 customerId = request.argument(u"customerId").toInt();
    Mail sent{request.method, customerId, week->value(u"id").toInt(), {}, {}};
    if (request.method.startsWith(u"mailCampaignUserOrder")) {
        sent.name = request.argument(u"name").toString();
        if (!isManagerOf(auth, customerId) && !storesOf(auth).contains(storeIdOfLink(sent.name)))
            return campaignRefusal(u"Not a store of this user"_s);
    } else {
        if (!isManagerOf(auth, customerId))
            return campaignRefusal(u"Only managers mail the stores of a week"_s);
        // Only the shop mails list stores, namely those open in the week at this moment; the
        // manager mails keep an empty list.
        if (request.method.endsWith(u"ToAllDnaShops"))
            sent.stores = openStoreNames(*week, request.argument(u"dnaFolderId").toInt());
    }
    m_mails.append(sent);
    return campaignJson(JsonValue());
}

// Sets the two deadline calls of a week, one for the shops and one for the managers. The old pair
// is removed first, so planning again replaces rather than adds, and a week that no longer
// qualifies ends up without calls.
void CampaignAnswers::plan(qint64 customerId, const JsonMap &week)
{
    const qint64 weekId = week.value(u"id").toInt();
    unplan(weekId);
    std::optional<QString> due = campaignMeta(week, u"campaignWeekDeadlineMailDateTime");
    // The client writes milliseconds since the epoch; the call list shows a moment.
    bool isMilliseconds = false;
    // Text that reads as a whole number is taken as milliseconds and turned into an ISO moment;
    // other text is kept as it stands. Zero or less becomes an empty text, which the next test
    // reads as no deadline.
    if (const qint64 ms = due ? due->toLongLong(&isMilliseconds) : 0; isMilliseconds)
        due =
            ms > 0 ? ZTDateTime::fromMillisecondsSinceEpoch(ms, true).toIso8601String() : QString();
    // A deadline mail makes sense only while the week is published and not yet approved, so each
    // of these cases leaves the week unplanned.
    if (!due || due->isEmpty() || !campaignFlag(week, u"campaignWeekPublished") ||
        campaignFlag(week, u"campaignWeekApproved"))
        return;
    for (const QString &to : {u"shops"_s, u"managers"_s}) {
        // The arguments are stored as JSON text inside the call, not as a nested map, so a reader
        // has to parse them once more.
        const QString data = QString::fromUtf8(writeJson(JsonValue(JsonMap::create(
            {{u"customerId"_s, customerId}, {u"weekFolderId"_s, weekId}, {u"to"_s, to}}))));
        m_planned.append(JsonValue(JsonMap::create(
            {{u"id"_s, m_records.reserveId()},
             {u"name"_s, u"sendCampaignDeadlineMails"_s},
             {u"time"_s, *due},
             {u"data"_s, data},
             {u"serverId"_s, u"lts-1"_s},
             {u"identifier"_s, u"campaign-deadline-%1-%2"_s.arg(to).arg(weekId)}})));
    }
}

// Finds the calls by identifier, such as campaign-deadline-shops-12 for week 12. The pattern must
// stay equal to the one in plan(), or old calls would remain beside the new ones. Calls of other
// weeks are not touched.
void CampaignAnswers::unplan(qint64 weekFolderId)
{
    const QStringList identifiers = {u"campaign-deadline-shops-%1"_s.arg(weekFolderId),
                                     u"campaign-deadline-managers-%1"_s.arg(weekFolderId)};
    m_planned.removeIf([&identifiers](const JsonValue &call) {
        const JsonMapPtr map = call.toMap();
        return map && identifiers.contains(map->value(u"identifier").toString());
    });
}

HttpReply CampaignAnswers::updateDeadline(const RecordedRequest &request)
{
    HttpReply refusal;
    const JsonMapPtr week =
        readableWeek(request, refusal, u"Only managers plan the deadline of a week"_s);
    if (!week)
        return refusal;
    plan(request.argument(u"customerId").toInt(), *week);
    // The reply is true whether or not calls were planned; the outcome shows in futureCalls().
    return campaignJson(true);
}

// Succeeds with null also when nothing was planned for the week.
HttpReply CampaignAnswers::removeDeadline(const RecordedRequest &request)
{
    HttpReply refusal;
    if (!readableWeek(request, refusal, u"Only managers plan the deadline of a week"_s))
        return refusal;
    unplan(request.argument(u"weekFolderId").toInt());
    return campaignJson(JsonValue());
}

// Looks for an export's file id in two places: first the hook, for exports made while running,
// then the campaignExports list of the server state. The key picks the kind of export. Null means
// there is none yet.
HttpReply CampaignAnswers::exportId(const RecordedRequest &request, QStringView key)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return campaignForbidden();
    const qint64 weekId = request.argument(u"weekFolderId").toInt();
    if (madeExport) {
        if (const std::optional<qint64> made = madeExport(weekId, key))
            return campaignJson(*made);
    }
    if (const JsonList *exports = m_records.serverState().value(u"campaignExports").listIf()) {
        for (const JsonValue &entry : *exports) {
            const JsonMapPtr map = entry.toMap();
            if (!map || map->value(u"weekFolderId").toInt() != weekId)
                continue;
            const qint64 fileId = map->value(key).toInt();
            const JsonMapPtr file = m_records.record(kCampaignFileClass, fileId);
            // An entry counts only if its file exists and belongs to the customer; otherwise the
            // search goes on with the next entry for the same week.
            if (file && file->value(u"customerId").toInt() == customerId)
                return campaignJson(fileId);
        }
    }
    return campaignJson(JsonValue());
}

// Copies the items of a week into a folder below the shop folder, named after year and week, for
// example "2025 Week 10". The reply is the number of items copied.
HttpReply CampaignAnswers::exportToShop(const RecordedRequest &request)
{
    HttpReply refusal;
    const JsonMapPtr week = readableWeek(request, refusal, u"Only managers export a week"_s);
    if (!week)
        return refusal;
    const qint64 customerId = request.argument(u"customerId").toInt();
    const JsonMapPtr year =
        m_records.record(kCampaignFolderClass, request.argument(u"yearFolderId").toInt());
    const JsonMapPtr shop =
        m_records.record(kCampaignFolderClass, request.argument(u"shopFolderId").toInt());
    if (!year || !shop || shop->value(u"customerId").toInt() != customerId)
        return answers::serverException(
            CorvaneException(CorvaneExceptionEnum::folderNotFound, u"No such folder"_s));
    const qint64 target =
        ensureFolder(customerId, shop->value(u"id").toInt(),
                     year->value(u"name").toString() + u' ' + week->value(u"name").toString());
    qint64 copied = 0;
    for (const qint64 id :
         m_records.idsOf(kCampaignFileClass, customerId, week->value(u"id").toInt())) {
        const JsonMapPtr item = m_records.record(kCampaignFileClass, id);
        if (!item)
            continue;
        JsonMapPtr copy = campaignCopy(*item);
        // As with the order copies, id and version are cleared so that a new record is written,
        // and copyOfId keeps the link to the week's item.
        copy->set(u"id"_s, JsonValue());
        copy->set(u"version"_s, JsonValue());
        copy->set(u"parentId"_s, target);
        copy->set(u"copyOfId"_s, id);
        m_records.write(kCampaignFileClass, copy);
        ++copied;
    }
    return campaignJson(copied);
}

} // namespace zt
