/*
 * Registers the dashboard's user counts and chat user list, and the calls behind the week e-mail:
 * the streamed store list, the mail variables, the ad hoc mail and the lookup of a file by path.
 * Each handler first asks mayRead about the customerId in the request, then reads the shared
 * RecordFixtures. Who is present in the chat comes from the SideChannel, and ad hoc mail ends up
 * in CampaignAnswers instead of being sent. The handlers are registered by the two serve methods
 * and capture this, so both objects must live as long as requests can arrive.
 */
#include "test_server/dashboard_answers.h"

#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include "test_server/campaign_answers.h"
#include "test_server/side_channel.h"
#include "test_server/socket_server.h"

using namespace Qt::StringLiterals;

namespace zt {

namespace {

const QString kDashboardUserClass = u"CorvaneUser"_s;
const QString kDashboardFolderClass = u"CorvaneFolder"_s;
const QString kDashboardFileClass = u"CorvaneFile"_s;
const QString kDashboardGroupClass = u"CorvaneUserGroup"_s;

HttpReply dashboardJson(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

HttpReply dashboardForbidden()
{
    return HttpReply{403, {}, {}};
}

qint64 intArgument(const JsonMapPtr &args, QStringView name)
{
    // The stream handler gets its arguments as a pointer that may be null; such a call reads as 0
    // here and as empty text in textArgument.
    return args ? args->value(name).toInt() : 0;
}

QString textArgument(const JsonMapPtr &args, QStringView name)
{
    return args ? args->value(name).toString() : QString();
}

} // namespace

// ---- counts

DashboardCounts::DashboardCounts(LoopbackServer &server, RecordFixtures &records, SideChannel &side)
    : m_server(server)
    , m_records(records)
    , m_side(side)
{}

void DashboardCounts::serve()
{
    // Holds nothing but this and is captured by value below, because the local variable is gone by
    // the time a request arrives.
    const auto readable = [this](const RecordedRequest &request) {
        return m_records.mayRead(request.http.header("authorization"),
                                 request.argument(u"customerId").toInt());
    };
    m_server.setHandler(RecordFixtures::persisterOf(kDashboardUserClass), u"countByCustomerId"_s,
                        [this, readable](const RecordedRequest &request) {
                            if (!readable(request))
                                return dashboardForbidden();
                            const qint64 customerId = request.argument(u"customerId").toInt();
                            qint64 count = 0;
                            // Counts stored users whether or not they are online: with users of
                            // customers 2, 2 and 3, the answer for customer 2 is 2. getUserCount
                            // below counts presence instead, so the two numbers may differ.
                            for (const JsonMapPtr &user : m_records.recordsOf(kDashboardUserClass))
                                count += user->value(u"customerId").toInt() == customerId ? 1 : 0;
                            return dashboardJson(JsonValue(count));
                        });
    m_server.setHandler(
        u"corvaneChat"_s, u"getUserCount"_s, [this, readable](const RecordedRequest &request) {
            if (!readable(request))
                return dashboardForbidden();
            const qint64 customerId = request.argument(u"customerId").toInt();
            return dashboardJson(JsonValue(qint64(m_side.present(customerId).size())));
        });
    m_server.setHandler(
        u"corvaneChat"_s, u"getUsers"_s, [this, readable](const RecordedRequest &request) {
            if (!readable(request))
                return dashboardForbidden();
            const qint64 customerId = request.argument(u"customerId").toInt();
            auto users = std::make_shared<JsonList>();
            for (const qint64 userId : m_side.present(customerId)) {
                // The user record's name, as the users list shows it.
                const JsonMapPtr user = m_records.record(kDashboardUserClass, userId);
                // Someone can be present without a stored user record; that user is still listed,
                // under the name the side channel knows.
                const QString name = user ? user->value(u"name").toString() : m_side.nameOf(userId);
                users->push_back(JsonValue(JsonMap::create({{u"customerId"_s, customerId},
                                                            {u"userId"_s, userId},
                                                            {u"userName"_s, name}})));
            }
            return dashboardJson(JsonValue(JsonMap::create({{u"users"_s, JsonValue(users)}})));
        });
}

// ---- the week e-mail

CampaignMails::CampaignMails(LoopbackServer &server, RecordFixtures &records,
                             CampaignAnswers &campaign)
    : m_server(server)
    , m_records(records)
    , m_campaign(campaign)
{}

void CampaignMails::serve()
{
    m_server.sockets().setStreamHandler(
        u"corvaneCampaign"_s, u"getDashboardManagerEmailLijstDNA"_s,
        [this](const JsonMapPtr &args, const QString &auth) {
            StreamScript script;
            const qint64 customerId = intArgument(args, u"customerId");
            // A stream has no 403 to give here, so a refusal travels as the script's result, with
            // no items. The token arrives as text and is turned back into the bytes that mayRead
            // takes.
            if (!m_records.mayRead(auth.toLatin1(), customerId)) {
                script.result = u"authorizationDeclined"_s;
                return script;
            }
            const qint64 weekId = intArgument(args, u"weekFolderId");
            // The caller names the metadata keys to read, so the keys for store name, address and
            // closed flag are not fixed here.
            const QString nameKey = textArgument(args, u"metaDnaFiliaalnaam");
            const QString emailKey = textArgument(args, u"metaDnaNawEmail");
            const QString closedKey = textArgument(args, u"metaCampaignOrderClosed");
            // The week's order folders by their store link.
            QHash<QString, JsonMapPtr> orders;
            // The folder's name is the link to its store: the order of store 17 is the week folder
            // named "#dna:17;". insert replaces an earlier entry, so of two folders with the same
            // name the one later in idsOf's order counts.
            for (const qint64 id : m_records.idsOf(kDashboardFolderClass, customerId, weekId))
                if (const JsonMapPtr folder = m_records.record(kDashboardFolderClass, id))
                    orders.insert(folder->value(u"name").toString(), folder);
            for (const qint64 id : m_records.idsOf(kDashboardFileClass, customerId,
                                                   intArgument(args, u"dnaFolderId"))) {
                const JsonMapPtr store = m_records.record(kDashboardFileClass, id);
                // Inactive stores get no item at all, even when they have an order folder in this
                // week.
                if (!store || !store->value(u"active").toBool())
                    continue;
                const JsonMapPtr order = orders.value(u"#dna:%1;"_s.arg(id));
                QString number = store->value(u"name").toString();
                // Cuts the five characters of ".json", so "0042.json" gives "0042". The test is
                // case-sensitive, and a name without the ending is kept whole because chop(0)
                // removes nothing.
                number.chop(number.endsWith(u".json"_s) ? 5 : 0);
                // A store lacking the name or e-mail key still gets an item, with empty text in
                // that place. Without an order folder both order flags are false; orderClosed
                // needs the metadata text to be exactly "true".
                script.items.append(JsonValue(JsonMap::create(
                    {{u"className"_s, u"CorvaneCampaignEmailLijstDnaItem"_s},
                     {u"data"_s,
                      JsonValue(JsonMap::create(
                          {{u"dnaId"_s, id},
                           {u"filiaalNummer"_s, number},
                           {u"filiaalNaam"_s,
                            CampaignAnswers::metaOf(*store, nameKey).value_or(QString())},
                           {u"email"_s,
                            CampaignAnswers::metaOf(*store, emailKey).value_or(QString())},
                           {u"orderAvailable"_s, order != nullptr},
                           {u"orderClosed"_s, order && CampaignAnswers::metaOf(*order, closedKey) ==
                                                           u"true"_s}}))}})));
            }
            // Reached only by a caller who may read, and after the items are in the script.
            m_records.holdIfAsked(script);
            return script;
        });
    m_server.setHandler(u"corvaneCampaign"_s, u"getMailVariables"_s,
                        [this](const RecordedRequest &request) { return mailVariables(request); });
    m_server.setHandler(u"corvaneCampaign"_s, u"mailCampaignAdHoc"_s,
                        [this](const RecordedRequest &request) { return mailAdHoc(request); });
    m_server.setHandler(RecordFixtures::persisterOf(kDashboardFileClass), u"findByPathFragment"_s,
                        [this](const RecordedRequest &request) { return fileByPath(request); });
}

// Two ways lead to true: the account belongs to the root customer, or its user is in a group of
// this very customer named "manager" or "admin". An admin of customer 3 therefore may not mail for
// customer 2. An unknown account, a missing user record or an absent group list all fall through
// to false.
bool CampaignMails::maySendMass(const QByteArray &authorization, qint64 customerId) const
{
    const std::optional<qint64> own = m_records.customerOfAccount(authorization);
    if (own && m_records.rootCustomerId() > 0 && *own == m_records.rootCustomerId())
        return true;
    const std::optional<qint64> caller = m_records.userIdOf(authorization);
    const JsonMapPtr user = caller ? m_records.record(kDashboardUserClass, *caller) : nullptr;
    const JsonList *groups = user ? user->value(u"userGroupIds").listIf() : nullptr;
    // The conditional makes a temporary list, a copy or an empty one, which the range-for keeps
    // alive for the whole loop.
    for (const JsonValue &id : groups ? *groups : JsonList()) {
        const JsonMapPtr group = m_records.record(kDashboardGroupClass, id.toInt());
        // Group names are not unique across customers, so the owner is compared before the name.
        if (!group || group->value(u"customerId").toInt() != customerId)
            continue;
        const QString name = group->value(u"name").toString();
        if (name == u"manager" || name == u"admin")
            return true;
    }
    return false;
}

// Two refusals with different shapes: a caller who may not read the customer gets 403, while a
// reader without the manager right gets a typed CorvaneException that the client can decode.
HttpReply CampaignMails::mailAdHoc(const RecordedRequest &request)
{
    const QByteArray auth = request.http.header("authorization");
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(auth, customerId))
        return dashboardForbidden();
    if (!maySendMass(auth, customerId))
        return answers::serverException(CorvaneException(
            CorvaneExceptionEnum::unknown, u"Only managers mail the shops of a week"_s));
    // One Mail stands for the whole call, however many recipients it has. It is kept even when the
    // list is empty or absent, then with no stores.
    CampaignAnswers::Mail kept{
        request.method, customerId, request.argument(u"weekFolderId").toInt(), {}, {}};
    const JsonList *emails = request.argument(u"emails").listIf();
    for (const JsonValue &entry : emails ? *emails : JsonList()) {
        const JsonMapPtr mail = entry.toMap();
        if (!mail)
            continue;
        const QString address = mail->value(u"recipientAddress").toString();
        const QString name = mail->value(u"recipientName").toString();
        const QString subject = mail->value(u"subject").toString();
        // Each entry overwrites the name, so with the subjects "A" and "B" the kept mail is named
        // "B", while stores holds both recipients.
        kept.name = subject;
        kept.stores.append(u"%1 (%2)"_s.arg(address, name));
        // The callback is optional; without one the mails are just kept.
        if (printed)
            printed(u"Campaign mail to %1 (%2): %3"_s.arg(address, name, subject));
    }
    m_campaign.keep(std::move(kept));
    return dashboardJson(JsonValue());
}

// Answers the store's metadata keys in stored order, followed by "week" and "year", which are
// there for any store: one with the key "city" gives city, week, year. Duplicates are not removed.
HttpReply CampaignMails::mailVariables(const RecordedRequest &request) const
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return dashboardForbidden();
    auto names = std::make_shared<JsonList>();
    const JsonMapPtr store =
        m_records.record(kDashboardFileClass, request.argument(u"dnaId").toInt());
    // mayRead has checked the customer named in the request, not the owner of dnaId. This
    // comparison keeps another customer's keys out; such a store is treated like a missing one and
    // yields just the two fixed names.
    if (store && store->value(u"customerId").toInt() == customerId) {
        if (const JsonList *entries = store->value(u"metadata").listIf())
            for (const JsonValue &entry : *entries)
                if (const JsonMapPtr map = entry.toMap())
                    names->push_back(map->value(u"key"));
    }
    names->push_back(JsonValue(u"week"_s));
    names->push_back(JsonValue(u"year"_s));
    return dashboardJson(JsonValue(names));
}

// Builds the path from the record upwards by putting each parent folder's name in front: "a.pdf"
// in "07" in "2026" becomes "2026/07/a.pdf".
QString CampaignMails::pathOf(const JsonMap &record) const
{
    QString path = record.value(u"name").toString();
    JsonValue parent = record.value(u"parentId");
    // Ends at a parentId that is not an integer, which is the top. The limit of 64 levels stops
    // the walk if folders point at each other in a circle.
    for (int depth = 0; depth < 64 && parent.isInt(); ++depth) {
        const JsonMapPtr folder = m_records.record(kDashboardFolderClass, parent.toInt());
        // A parent that is not stored ends the path there, so the result begins at the highest
        // folder that was found.
        if (!folder)
            break;
        path.prepend(folder->value(u"name").toString() + u'/');
        parent = folder->value(u"parentId");
    }
    return path;
}

// Answers the id of the first matching file in recordsOf's order. No match is no error: the reply
// is then 200 with an empty JsonValue.
HttpReply CampaignMails::fileByPath(const RecordedRequest &request) const
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return dashboardForbidden();
    const QString fragment = request.argument(u"pathFragment").toString();
    for (const JsonMapPtr &file : m_records.recordsOf(kDashboardFileClass)) {
        // An empty fragment names no file, so it is ruled out before any path is built.
        if (file->value(u"customerId").toInt() != customerId || fragment.isEmpty())
            continue;
        const QString path = pathOf(*file);
        // The added slash makes the fragment match whole path parts: "07/a.pdf" finds
        // "2026/07/a.pdf", but "7/a.pdf" does not.
        if (path == fragment || path.endsWith(u'/' + fragment))
            return dashboardJson(file->value(u"id"));
    }
    return dashboardJson(JsonValue());
}

} // namespace zt
