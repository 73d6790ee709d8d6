/*
 * Plays the long-running campaign work on the loopback server: the two week exports and the import
 * of campaign lists. serve() registers the handlers, hooks switched() and madeExport() into
 * CampaignAnswers and wraps the outcome of the spreadsheet imports. An export replies with null
 * and then reports through timed socket lines; its last step writes the zip record and notes its
 * id, which madeExport() later hands out. The campaignJobs control call changes the pace of the
 * exports and makes chosen calls fail or stay silent.
 */
#include "test_server/campaign_jobs.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/results/results.h"
#include "test_server/answer_sequence.h"
#include "test_server/campaign_answers.h"
#include "test_server/spreadsheet_imports.h"

#include <QDateTime>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace zt {

namespace campaign_jobs {

const QString kJobsEndpoint = u"corvaneCampaign"_s;
const QString kJobsFileClass = u"CorvaneFile"_s;
const QString kJobsFolderClass = u"CorvaneFolder"_s;
const QString kPackageTalkback = u"CorvaneCampaignCreateProductionPackageTalkback"_s;
const QString kWarmupTalkback = u"CorvaneWarmupFileCacheTalkback"_s;
// The names by which isListImport() knows a campaign list. The match is exact, including upper and
// lower case.
const QStringList kListDefinitions = {u"Campagne"_s, u"Campagne met variabele data"_s,
                                      u"Production"_s};

HttpReply jobsJson(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

// Both exports report in this shape. There are two progress pairs, a main and a secondary one, and
// the path is left empty.
JsonMapPtr packageLine(const QString &address, const QString &message, qint64 current,
                       qint64 maximum, qint64 secondary, qint64 secondaryMaximum)
{
    return JsonMap::create({{u"talkbackAddress"_s, address},
                            {u"message"_s, message},
                            {u"path"_s, QString()},
                            {u"progressCurrent"_s, current},
                            {u"progressMaximum"_s, maximum},
                            {u"progressSecondaryCurrent"_s, secondary},
                            {u"progressSecondaryMaximum"_s, secondaryMaximum}});
}

JsonMapPtr warmupLine(const QString &address, qint64 current, qint64 maximum)
{
    return JsonMap::create({{u"talkbackAddress"_s, address},
                            {u"progressCurrent"_s, current},
                            {u"progressMaximum"_s, maximum}});
}

// The time is converted to UTC before formatting, so the literal Z at the end holds, as in
// 2025-03-03T09:05:07.042Z.
QString stamp()
{
    return QDateTime::currentDateTimeUtc().toString(u"yyyy-MM-ddTHH:mm:ss.zzzZ"_s);
}

// A value that is no list gives an empty set, so a null sent to the control call switches off all
// names just as an empty list does.
QSet<QString> namesOf(const JsonValue &value)
{
    QSet<QString> names;
    if (const JsonList *list = value.listIf()) {
        for (const JsonValue &entry : *list)
            names.insert(entry.toString());
    }
    return names;
}

} // namespace campaign_jobs

CampaignJobs::CampaignJobs(LoopbackServer &server, RecordFixtures &records,
                           CampaignAnswers &campaign, SpreadsheetImports &imports)
    : m_server(server)
    , m_records(records)
    , m_campaign(campaign)
    , m_imports(imports)
{}

// Puts the switches back to their defaults and forgets the exports made. The zip records and the
// hooks set by serve() stay.
void CampaignJobs::clear()
{
    silent.clear();
    failing.clear();
    lateWarmup = false;
    step = std::chrono::milliseconds(20);
    m_exports.clear();
}

// Exports are kept under week and kind together, as in "12/productionArchiveId", so the two kinds
// of one week do not replace each other.
std::optional<qint64> CampaignJobs::madeExport(qint64 weekId, QStringView key) const
{
    const auto found = m_exports.constFind(QString::number(weekId) + u'/' + key);
    // The noted id is checked against the records, because the zip may have been deleted since the
    // export. The caller then goes on to the server state.
    if (found == m_exports.cend() || !m_records.record(campaign_jobs::kJobsFileClass, *found))
        return std::nullopt;
    return *found;
}

void CampaignJobs::serve()
{
    using namespace campaign_jobs;
    m_server.setHandler(kJobsEndpoint, u"createProductionPackage"_s,
                        [this](const RecordedRequest &r) { return exportJob(r, true); });
    m_server.setHandler(kJobsEndpoint, u"createCampaignManagerProductionReport"_s,
                        [this](const RecordedRequest &r) { return exportJob(r, false); });
    // The list uploads find their definition by name: the customer's own, or none.
    m_server.setHandler(
        u"corvaneImportDefinitionPersister"_s, u"findByName"_s,
        [this](const RecordedRequest &request) {
            const qint64 customerId = request.argument(u"customerId").toInt();
            if (!m_records.mayRead(request.http.header("authorization"), customerId))
                return HttpReply{403, {}, {}};
            const QString name = request.argument(u"name").toString();
            // The first definition with this exact name wins. A name that only another customer
            // has gives null, not an error.
            for (const JsonMapPtr &definition : m_records.recordsOf(u"CorvaneImportDefinition"_s)) {
                if (definition->value(u"customerId").toInt() == customerId &&
                    definition->value(u"name").toString() == name)
                    return jobsJson(JsonValue(definition));
            }
            return jobsJson(JsonValue());
        });
    // Through this hook the silent and fail switches also reach createAllUserOrderFolders, which
    // is answered in CampaignAnswers.
    m_campaign.switched = [this](const QString &method) { return switched(method); };
    m_campaign.madeExport = [this](qint64 weekId, QStringView key) {
        return madeExport(weekId, key);
    };
    // A campaign list's import writes the week's items; any other import answers as before.
    // The outcome found at the first serve: a reset serves again and must not wrap its own.
    if (!m_otherImports)
        m_otherImports = m_imports.outcome;
    // The earlier outcome is captured by value and takes every import that is no campaign list, so
    // it must already be set when serve() runs for the first time.
    m_imports.outcome = [this, before = m_otherImports](const RecordedRequest &request) {
        if (!isListImport(request))
            return before(request);
        const qint64 customerId = request.argument(u"customerId").toInt();
        const qint64 weekId = request.argument(u"parentId").toInt();
        CorvaneSpreadsheetImportResult result;
        QList<qint64> ids;
        qint64 created = 0;
        qint64 updated = 0;
        // A dry run writes nothing: it reports the two rows, but no ids and zero created and
        // updated.
        if (!request.argument(u"dryRun").toBool()) {
            // Read before the loop, so that the first id is an item that was there before this
            // import.
            const QList<qint64> existing = m_records.idsOf(kJobsFileClass, customerId, weekId);
            const struct
            {
                const char *name;
                const char *type;
            } items[] = {{"lijst-blok-1.pdf", "blocks"},
                         {"lijst-blok-2.pdf", "blocks"},
                         {"lijst-opmaak", "penrova"},
                         {"lijst-plat.pdf", "pdf"}};
            for (const auto &item : items) {
                // writeItem() does not tell whether it made or changed a record, so the number of
                // files before and after decides. A first import into an empty week gives 4
                // created; a second one gives 4 updated.
                const qsizetype count = m_records.idsOf(kJobsFileClass, customerId, weekId).size();
                ids.append(writeItem(customerId, weekId, QString::fromUtf8(item.name),
                                     QString::fromUtf8(item.type)));
                if (m_records.idsOf(kJobsFileClass, customerId, weekId).size() > count)
                    ++created;
                else
                    ++updated;
            }
            // One item from before the import is touched as well, so that the result also holds an
            // update of an existing file. In a week with a single other file the import reports 4
            // created, 1 updated and five ids.
            if (!existing.isEmpty()) {
                const JsonMapPtr first = m_records.record(kJobsFileClass, existing.first());
                // If the first item is one of the four just written it has been counted already;
                // without this test its id would stand in the list twice.
                if (first && !ids.contains(existing.first())) {
                    JsonMapPtr copy = JsonMap::create();
                    for (const auto &[key, value] : *first)
                        copy->append(key, value.deepCopy());
                    copy->set(u"updatedAt"_s, stamp());
                    ids.append(m_records.write(kJobsFileClass, copy));
                    ++updated;
                }
            }
        }
        result.ids = ids;
        // The row count is fixed and does not follow from the number of items written.
        result.rows = 2;
        result.created = created;
        result.updated = updated;
        result.skipped = 0;
        result.messages = QStringList{};
        result.errors = QStringList{};
        return result;
    };
    // Each key is optional and a key left out keeps its present setting, so a client can change
    // one switch at a time. A stepMs that is no whole number or a lateWarmup that is no boolean is
    // ignored. Without a JSON map as body nothing changes and the reply is 400.
    m_server.setControlHandler(u"campaignJobs"_s, [this](const RecordedRequest &request) {
        const JsonMapPtr body = request.bodyMap();
        if (!body)
            return HttpReply{
                400,
                QByteArrayLiteral("{\"silent\", \"fail\", \"stepMs\", \"lateWarmup\"} expected"),
                QByteArrayLiteral("text/plain")};
        if (body->contains(u"silent"))
            silent = namesOf(body->value(u"silent"));
        if (body->contains(u"fail"))
            failing = namesOf(body->value(u"fail"));
        // The pace holds for exports started from now on; the timers of a running one are already
        // set.
        if (body->value(u"stepMs").isInt())
            step = std::chrono::milliseconds(body->value(u"stepMs").toInt());
        if (body->value(u"lateWarmup").isBool())
            lateWarmup = body->value(u"lateWarmup").toBool();
        return jobsJson(true);
    });
}

// An empty result means the call goes on as usual. A method named in both sets fails, since
// failing is looked at first. A silent method gets the normal null reply, but its job never starts
// and no line follows.
std::optional<HttpReply> CampaignJobs::switched(const QString &method) const
{
    if (failing.contains(method))
        return answers::status(500);
    if (silent.contains(method))
        return campaign_jobs::jobsJson(JsonValue());
    return std::nullopt;
}

// The definition must belong to the customer in the request. A list definition of another customer
// therefore leads to the ordinary import.
bool CampaignJobs::isListImport(const RecordedRequest &request) const
{
    const JsonMapPtr definition = m_records.record(u"CorvaneImportDefinition"_s,
                                                   request.argument(u"importDefinitionId").toInt());
    return definition &&
           definition->value(u"customerId").toInt() == request.argument(u"customerId").toInt() &&
           campaign_jobs::kListDefinitions.contains(definition->value(u"name").toString());
}

// Writes a file by name into a folder. exportJob() passes the data folder as weekId, so the
// parameter is simply the parent. An existing file keeps its id and its fileType, and only
// updatedAt moves.
qint64 CampaignJobs::writeItem(qint64 customerId, qint64 weekId, const QString &name,
                               const QString &fileType)
{
    using namespace campaign_jobs;
    for (const qint64 id : m_records.idsOf(kJobsFileClass, customerId, weekId)) {
        const JsonMapPtr file = m_records.record(kJobsFileClass, id);
        if (file && file->value(u"name").toString() == name) {
            // The id stays in the copy, unlike in the item copies of CampaignAnswers, so that the
            // write lands on the same record.
            JsonMapPtr copy = JsonMap::create();
            for (const auto &[key, value] : *file)
                copy->append(key, value.deepCopy());
            copy->set(u"updatedAt"_s, stamp());
            return m_records.write(kJobsFileClass, copy);
        }
    }
    // A fresh list per call, so that the three keys do not share one.
    const auto empty = [] { return JsonValue(std::make_shared<JsonList>()); };
    return m_records.write(kJobsFileClass, JsonMap::create({{u"customerId"_s, customerId},
                                                            {u"createdAt"_s, stamp()},
                                                            {u"updatedAt"_s, stamp()},
                                                            {u"name"_s, name},
                                                            {u"fileType"_s, fileType},
                                                            {u"active"_s, true},
                                                            {u"parentId"_s, weekId},
                                                            {u"sortKey"_s, name},
                                                            {u"metadataDefinitionIds"_s, empty()},
                                                            {u"metadata"_s, empty()},
                                                            {u"userGroupIds"_s, empty()}}));
}

// Runs either export; the flag picks the method name, the key for the result and the name of the
// zip. The order of the checks matters: a caller without read access gets 403 even for a switched
// method, while a switch comes before the manager and folder checks and so works without valid
// folders.
HttpReply CampaignJobs::exportJob(const RecordedRequest &request, bool package)
{
    using namespace campaign_jobs;
    const QByteArray auth = request.http.header("authorization");
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(auth, customerId))
        return HttpReply{403, {}, {}};
    const QString method =
        package ? u"createProductionPackage"_s : u"createCampaignManagerProductionReport"_s;
    if (const std::optional<HttpReply> reply = switched(method))
        return *reply;
    if (!m_campaign.managesCustomer(auth, customerId))
        return answers::serverException(
            CorvaneException(CorvaneExceptionEnum::unknown, u"Only managers export a week"_s));
    const qint64 weekId = request.argument(u"weekFolderId").toInt();
    const qint64 dataId = request.argument(u"dataFolderId").toInt();
    const JsonMapPtr week = m_records.record(kJobsFolderClass, weekId);
    const JsonMapPtr data = m_records.record(kJobsFolderClass, dataId);
    // The data folder must lie directly below the week, because the zip is written there.
    if (!week || week->value(u"customerId").toInt() != customerId || !data ||
        data->value(u"parentId").toInt() != weekId)
        return answers::serverException(
            CorvaneException(CorvaneExceptionEnum::folderNotFound, u"No such week folder"_s));
    const QString address = request.argument(u"talkbackAddress").toString();
    const QString weekName = week->value(u"name").toString();
    int at = 1;
    // The counter spaces the steps and is captured by reference, which is fine only because this
    // helper is used just within the method. The acts run later and therefore carry their own
    // copies of what they need. With 2 files there are 8 steps: the foreign line, three warmup
    // lines, three package lines and the last one, which at 20 ms comes after 160 ms.
    const auto later = [this, &at](std::function<void()> act) {
        QTimer::singleShot(step * at++, &m_context, std::move(act));
    };
    const auto talk = [this](const QString &className, JsonMapPtr line) {
        m_server.sockets().pushNotification(kJobsEndpoint,
                                            m_records.wrapped(className, std::move(line)));
    };
    // A line with another job's address comes first, so a client has to compare addresses before
    // it shows progress.
    later([talk] {
        talk(kPackageTalkback,
             packageLine(CampaignAnswers::foreignAddress(), u"Another export"_s, 1, 2, 0, 0));
    });
    // The file cache warms up first: its first record knows no maximum yet.
    const qint64 files = m_records.idsOf(kJobsFileClass, customerId, weekId).size();
    later([talk, address] { talk(kWarmupTalkback, warmupLine(address, 0, 0)); });
    for (qint64 i = 1; i <= files; ++i)
        later([talk, address, i, files] { talk(kWarmupTalkback, warmupLine(address, i, files)); });
    constexpr qint64 parts = 3;
    for (qint64 i = 1; i <= parts; ++i)
        later([talk, address, i, weekName] {
            talk(kPackageTalkback,
                 packageLine(address, u"Building %1"_s.arg(weekName), i, parts, i, parts));
        });
    const QString key = package ? u"productionArchiveId"_s : u"sheetsZipId"_s;
    // Spaces are removed and letters lowered: "Week 10" gives productie-week10.zip for the package
    // and verdeling-week10.zip for the report. The same export run again has the same name and so
    // updates the same file.
    const QString zipName =
        (package ? u"productie-"_s : u"verdeling-"_s) + weekName.toLower().remove(u' ') + u".zip"_s;
    later([this, talk, address, customerId, weekId, dataId, key, zipName] {
        // The zip is written and noted before the ready line goes out, so a client that asks for
        // the archive id on seeing that line gets this file.
        const qint64 zipId = writeItem(customerId, dataId, zipName, u"zip"_s);
        m_exports.insert(QString::number(weekId) + u'/' + key, zipId);
        JsonMapPtr last = packageLine(address, u"Ready"_s, parts, parts, parts, parts);
        last->set(u"zipFileId"_s, zipId);
        talk(kPackageTalkback, last);
        // Read only when this step runs, so the switch still works for an export already under
        // way. It sends a warmup line after the ready line, which a client must not take as the
        // job starting again.
        if (lateWarmup)
            talk(kWarmupTalkback, warmupLine(address, 1, 1));
    });
    return jobsJson(JsonValue());
}

} // namespace zt
