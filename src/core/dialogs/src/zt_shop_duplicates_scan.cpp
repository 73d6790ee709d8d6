/*
 * Searches the shop's folder tree for files of the same name and logs the names whose files do not
 * lead to the same media. `run` clears the log and awaits `scan`, which fetches the tree and the
 * duplicate names and passes them one by one to `scanName`. There each file is resolved to the
 * file it links to, and the hashes of those targets are compared. A failed answer is thrown as
 * `Failed`, which ends the scan and is caught in `run`. Files with several links are reported by
 * detached coroutines, tied to their scan by `m_generation`.
 */
#include "core/dialogs/zt_shop_duplicates_scan.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/services/i_file_io.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/date_time_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

namespace zt {

namespace shop_duplicates_scan {

// `exportText` replaces these three characters with plain ones, so a change here needs the
// matching change there.
constexpr QChar kBullet = QChar(0x2022);
constexpr QChar kEnSpace = QChar(0x2002);
constexpr QChar kEmSpace = QChar(0x2003);

QString bulleted(const QString &text)
{
    return QString(kBullet) + kEnSpace + text;
}

QString indented(const QString &text)
{
    return QString(kEmSpace) + bulleted(text);
}

// Definitions that are inactive or have no id are left out, and a missing store gives an empty
// set.
QSet<qint64> activeIdsOf(const MetadataDefinitionsStore *store, QStringView inputType)
{
    QSet<qint64> ids;
    if (!store)
        return ids;
    for (const auto &definition : store->findAllByInputType(inputType.toString())) {
        if (definition && definition->active == true && definition->id)
            ids.insert(*definition->id);
    }
    return ids;
}

// Joins the folder names in the order of the stack; the file's own name is not part of the path.
QString folderPath(const CorvaneFileStackResult &stack)
{
    QStringList names;
    for (const CorvaneFolder &folder : stack.folders)
        names.append(folder.name);
    return names.join(u'/');
}

} // namespace shop_duplicates_scan

// The target has three meanings: a positive id is the file to compare, 0 means the file leads to
// nothing, and no value means that it has more than one link field. In the last case the fields
// are returned for the report.
ZTShopDuplicatesScan::Resolution
ZTShopDuplicatesScan::resolve(qint64 fileId, const CorvaneFile *file, const QSet<qint64> &links,
                              const QSet<qint64> &trunkOrders, const DefinitionLookup &definition)
{
    if (!file)
        return {.target = 0};
    QList<qint64> linkFields;
    bool trunkOrder = false;
    for (const qint64 id : file->metadataDefinitionIds.value_or(QList<qint64>())) {
        // A link field listed twice counts once: ids [7, 7] make one link, while [7, 8] make two
        // if both are link fields.
        if (links.contains(id) && !linkFields.contains(id))
            linkFields.append(id);
        trunkOrder = trunkOrder || trunkOrders.contains(id);
    }
    // A trunk order stands for itself whatever links it has, so this check must come before the
    // one for several links.
    if (linkFields.isEmpty() || trunkOrder)
        return {.target = fileId};
    if (linkFields.size() > 1)
        return {.target = std::nullopt, .multipleLinks = linkFields};
    // Without a lookup, or with an id it does not know, the field's name is missing and the link
    // cannot be followed.
    const auto linked = definition ? definition(linkFields.first()) : nullptr;
    if (!linked)
        return {.target = 0};
    const FieldValue value = file->getField(linked->name);
    // A link holds the id as a number, or as its text when the field came in untyped.
    qint64 target = 0;
    if (const qint64 *number = std::get_if<qint64>(&value))
        target = *number;
    else if (const QString *text = std::get_if<QString>(&value))
        target = text->toLongLong();
    // A link that is empty, zero, negative or not readable as a number leaves 0 or less here, and
    // the file then stands for itself. The text "12" leads to file 12.
    return {.target = target > 0 ? target : fileId};
}

QString ZTShopDuplicatesScan::exportText(const QList<ZTLogInfo> &lines)
{
    using namespace shop_duplicates_scan;
    QStringList messages;
    for (const ZTLogInfo &line : lines)
        messages.append(line.message());
    QString text = messages.join(u'\n');
    // An em space becomes two spaces so that the indentation survives in plain text: an indented
    // line comes out as two spaces, an asterisk, a space and the text.
    text.replace(kEmSpace, QStringLiteral("  "));
    text.replace(kEnSpace, QLatin1Char(' '));
    text.replace(kBullet, QLatin1Char('*'));
    return text;
}

QString ZTShopDuplicatesScan::exportFileName(const QString &customer, const QDateTime &now)
{
    return customer + QStringLiteral("_shop_report_") +
           DateTimeExtension::toPathSuitableString(now) + QStringLiteral(".txt");
}

ZTShopDuplicatesScan::ZTShopDuplicatesScan(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_status(std::make_unique<ZTStatusMessageModel>())
{}

// The log goes with the scan.
ZTShopDuplicatesScan::~ZTShopDuplicatesScan()
{
    m_status->dispose();
}

void ZTShopDuplicatesScan::setProcessing(bool processing)
{
    if (m_processing == processing)
        return;
    m_processing = processing;
    Q_EMIT processingChanged(processing);
}

void ZTShopDuplicatesScan::add(const QString &message, ErrorSeverity severity)
{
    // `run` reads this count after the scan to tell whether anything was logged.
    ++m_lineCount;
    m_log.actions().add.call(ZTLogInfo(message, {.severity = severity}));
    Q_EMIT lineAdded();
}

// Only a failure throws. A result that has neither failed nor been answered is passed on, which is
// why the callers read it with `valueOr`. `report` decides whether the error goes to the bus
// first.
template <class T>
T ZTShopDuplicatesScan::answerOf(T result, bool report)
{
    if (result.isFailed()) {
        if (report && m_services.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *result.failure());
        throw Failed{};
    }
    return result;
}

QCoro::Task<> ZTShopDuplicatesScan::run()
{
    // A second start during a scan is ignored, since both would write to the same log and members.
    if (m_processing)
        co_return;
    QPointer<ZTShopDuplicatesScan> self(this);
    m_log.actions().clear.call(nullptr);
    m_lineCount = 0;
    // The new number makes stack lines from an earlier scan drop out when their answers arrive
    // late.
    ++m_generation;
    setProcessing(true);
    bool ended = false;
    try {
        co_await scan();
        ended = true;
    } catch (const Failed &) {
        // Reported where it failed; the names after it are left out.
    }
    if (!self)
        co_return;
    // After a failure neither closing line is written, because an incomplete scan must not look
    // like a finished one.
    if (ended) {
        // The count has to be read before "Ready..." is added, as that line raises it too.
        if (m_lineCount == 0)
            add(QStringLiteral("Everything looks fine..."), ErrorSeverity::ok);
        add(QStringLiteral("Ready..."), ErrorSeverity::ok);
        logger().log(Level::INFO, QStringLiteral("Ready..."));
    }
    // This part runs after a failure as well, so that the progress text disappears and a new scan
    // can be started.
    m_status->message.reset();
    m_status->notifyListeners();
    setProcessing(false);
}

QCoro::Task<> ZTShopDuplicatesScan::scan()
{
    QPointer<ZTShopDuplicatesScan> self(this);
    const QPointer<Client> client = m_services.client;
    // Both sets are collected once per scan and used for each name in it.
    m_links = shop_duplicates_scan::activeIdsOf(m_services.definitions, kLinkInputType);
    m_trunkOrders = shop_duplicates_scan::activeIdsOf(m_services.definitions, kTrunkOrderInputType);
    const auto shop =
        m_services.folders ? m_services.folders->findByName(m_services.shopFolderName) : nullptr;
    // With no store or no matching folder the id is 0, and the calls below are made with that
    // value.
    m_shopFolderId = shop ? shop->id.value_or(0) : 0;
    if (!client)
        throw Failed{};
    const qint64 customerId = m_services.customerId;
    const qint64 userId = m_services.userId;
    const qint64 folderId = m_shopFolderId;
    // The folder tree's failure is reported as well: a scan that stops without a word would
    // look as if it had found nothing.
    const auto tree = answerOf(co_await ZTClientCallMixin::doClientCall(
                                   [client, customerId, userId, folderId] {
                                       return client->corvaneFolderPersister.getFolderTreeIds(
                                           customerId, userId, folderId);
                                   },
                                   QStringLiteral("getFolderTreeIds(%1)").arg(folderId)),
                               true);
    if (!self || !client)
        throw Failed{};
    m_folderTree = tree.valueOr({});
    // A local copy goes into the call, so the lambda does not depend on this object still
    // existing.
    const QList<qint64> folderIds = m_folderTree;
    const auto names =
        answerOf(co_await ZTClientCallMixin::doClientCall(
                     [client, customerId, userId, folderId, folderIds] {
                         return client->corvaneFilePersister.getDuplicateFileNamesFromFileGroup(
                             customerId, userId, folderId, folderIds);
                     },
                     QStringLiteral("getDuplicateFileNamesFromFileGroup(%1)").arg(folderId)),
                 true);
    if (!self)
        throw Failed{};
    const QStringList all = names.valueOr({});
    // The names are awaited one after another, so the result lines come in the order of the names.
    // The position shown counts from 1.
    for (int i = 0; i < all.size(); ++i) {
        co_await scanName(all[i], i + 1, int(all.size()));
        if (!self)
            throw Failed{};
    }
}

QCoro::Task<> ZTShopDuplicatesScan::scanName(const QString &name, int position, int count)
{
    QPointer<ZTShopDuplicatesScan> self(this);
    const QPointer<Client> client = m_services.client;
    // For the third of twelve names this reads "a.jpg", the bullet, then "3 / 12".
    m_status->message = QStringLiteral("%1 %2 %3 / %4")
                            .arg(name, QString(shop_duplicates_scan::kBullet))
                            .arg(position)
                            .arg(count);
    m_status->notifyListeners();
    if (!client)
        throw Failed{};
    const qint64 customerId = m_services.customerId;
    const qint64 userId = m_services.userId;
    const qint64 folderId = m_shopFolderId;
    const QList<qint64> folderIds = m_folderTree;
    const auto ids =
        answerOf(co_await ZTClientCallMixin::doClientCall(
                     [client, customerId, userId, folderId, folderIds, name] {
                         return client->corvaneFilePersister.getDuplicateIdsByFileNameFromFileGroup(
                             customerId, userId, folderId, folderIds, name);
                     },
                     QStringLiteral("getDuplicateIdsByFileNameFromFileGroup(%1)").arg(name)),
                 true);
    if (!self)
        throw Failed{};
    const QList<qint64> fileIds = ids.valueOr({});
    // File id to target, in the order of the ids.
    QList<std::pair<qint64, qint64>> targets;
    const MetadataDefinitionsStore *definitions = m_services.definitions;
    // The store may be absent. The lookup then returns null, and `resolve` gives target 0 for a
    // file with a single link.
    const DefinitionLookup lookup = [definitions](qint64 id) {
        return definitions ? definitions->findById(id) : nullptr;
    };
    for (const qint64 fileId : fileIds) {
        std::shared_ptr<const CorvaneFile> file;
        // Without a files store the pointer stays null, which `resolve` treats as a file that
        // leads to nothing.
        if (m_services.files) {
            file = co_await m_services.files->fetchById(fileId);
            if (!self)
                throw Failed{};
        }
        const Resolution resolution = resolve(fileId, file.get(), m_links, m_trunkOrders, lookup);
        if (resolution.target) {
            const bool known = std::any_of(targets.cbegin(), targets.cend(),
                                           [fileId](const auto &t) { return t.first == fileId; });
            if (!known)
                targets.append({fileId, *resolution.target});
        } else {
            // The line needs a call of its own, and the scan does not wait for it. The current
            // generation is passed along so that the coroutine can tell later whether its scan is
            // still the current one.
            detach(reportMultipleLinks(fileId, resolution.multipleLinks, m_generation),
                   "shop report stack line");
        }
    }
    // A file with several links adds no target, so its name is not compared any further: of three
    // ids with one such file, 2 is less than 3 and the name ends here.
    if (targets.size() < fileIds.size()) {
        logger().log(Level::SEVERE, QStringLiteral("resolved id count does not match"));
        co_return;
    }
    // Equal targets mean the same media, so no hash is needed: if file 11 links to file 10, both
    // have target 10. For an empty list `all_of` is true without calling the lambda, so `first` is
    // not reached.
    if (std::all_of(targets.cbegin(), targets.cend(),
                    [&](const auto &t) { return t.second == targets.first().second; }))
        co_return;
    // One question per target: equal targets have equal hashes.
    QHash<qint64, QString> hashes;
    for (const auto &[fileId, target] : targets) {
        // Targets 10, 10 and 12 cost two calls instead of three.
        if (hashes.contains(target))
            continue;
        const qint64 id = target;
        const auto hash = answerOf(
            co_await ZTClientCallMixin::doClientCall(
                [client, customerId, id] {
                    return client->call<QString>(
                        QStringLiteral("corvaneFilePersister"), QStringLiteral("getHashById"),
                        JsonMap::create({{QStringLiteral("customerId"), JsonValue(customerId)},
                                         {QStringLiteral("fileId"), JsonValue(id)}}));
                },
                QStringLiteral("getHashById(%1)").arg(id)),
            true);
        if (!self || !client)
            throw Failed{};
        // A missing answer is stored as an empty hash, and an empty hash counts as leading to
        // nothing.
        hashes.insert(target, hash.valueOr(QString()));
    }
    QSet<QString> distinct;
    for (const QString &hash : std::as_const(hashes))
        distinct.insert(hash);
    // Different files can hold the same media. One common hash that is not empty is therefore no
    // finding.
    if (distinct.size() == 1 && !distinct.cbegin()->isEmpty())
        co_return;
    // Past the return above, a single distinct hash can only be the empty one. Empty for all
    // targets gives the first message, while one real and one empty hash give the second.
    const bool nothing = distinct.size() == 1;
    add(shop_duplicates_scan::bulleted(
            name + (nothing ? QStringLiteral(": Error: files link to nothing.")
                            : QStringLiteral(": Not all files link to the same media."))),
        ErrorSeverity::warning);
    // The heading is followed by one line per file with its folder path. In the mixed case the
    // line also names the hash, or "nothing" for an empty one.
    for (const auto &[fileId, target] : targets) {
        const QString path = co_await folderPathOf(fileId);
        if (!self)
            throw Failed{};
        if (nothing) {
            add(shop_duplicates_scan::indented(path), ErrorSeverity::info);
        } else {
            const QString hash = hashes.value(target);
            add(shop_duplicates_scan::indented(path + QStringLiteral(" -> ") +
                                               (hash.isEmpty() ? QStringLiteral("nothing") : hash)),
                ErrorSeverity::info);
        }
    }
    if (!nothing)
        logger().log(Level::SEVERE, QStringLiteral("error: not all files link to the same media"));
}

// A failed call is reported and ends the scan, while a call without an answer gives an empty path.
QCoro::Task<QString> ZTShopDuplicatesScan::folderPathOf(qint64 fileId)
{
    const QPointer<Client> client = m_services.client;
    const qint64 customerId = m_services.customerId;
    if (!client)
        throw Failed{};
    const auto stack = co_await ZTClientCallMixin::doClientCall(
        [client, customerId, fileId] {
            return client->corvaneFilePersister.getFileStack(customerId, fileId);
        },
        QStringLiteral("getFileStack(%1)").arg(fileId));
    // Called for its effect alone: it reports the error and throws, so the line below is not
    // reached after a failure.
    if (stack.isFailed())
        answerOf(stack, true);
    co_return stack.isAnswered() ? shop_duplicates_scan::folderPath(*stack) : QString();
}

// Nobody awaits this coroutine, so it reports a failure itself and returns instead of throwing
// `Failed`. The parameters are copies because the caller's variables may be gone when the answer
// arrives.
QCoro::Task<> ZTShopDuplicatesScan::reportMultipleLinks(qint64 fileId, QList<qint64> links,
                                                        int generation)
{
    QPointer<ZTShopDuplicatesScan> self(this);
    const QPointer<Client> client = m_services.client;
    const qint64 customerId = m_services.customerId;
    if (!client)
        co_return;
    const auto stack = co_await ZTClientCallMixin::doClientCall(
        [client, customerId, fileId] {
            return client->corvaneFilePersister.getFileStack(customerId, fileId);
        },
        QStringLiteral("getFileStack(%1)").arg(fileId));
    // If generation 3 started this call and a scan with generation 4 has since cleared the log,
    // the line no longer belongs there and is dropped.
    if (!self || generation != m_generation)
        co_return;
    if (stack.isFailed()) {
        if (m_services.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *stack.failure());
        co_return;
    }
    QStringList names;
    for (const qint64 id : links) {
        const auto definition =
            m_services.definitions ? m_services.definitions->findById(id) : nullptr;
        // A definition that cannot be found is shown by its id, so the line still lists each link.
        names.append(definition ? definition->name : QString::number(id));
    }
    // With an answer the file is named by folder path and name, joined by a slash; without one its
    // id takes their place.
    const QString file = stack.isAnswered() ? shop_duplicates_scan::folderPath(*stack) +
                                                  QLatin1Char('/') + stack->file.name
                                            : QString::number(fileId);
    add(shop_duplicates_scan::bulleted(file +
                                       QStringLiteral(": Contains multiple file links (not "
                                                      "allowed): ") +
                                       names.join(QStringLiteral(", ")) + QLatin1Char('.')),
        ErrorSeverity::info);
}

// Returns an empty string when there is no file service. Otherwise the log is written as it
// stands, so an export during a scan holds the lines added so far.
QCoro::Task<QString> ZTShopDuplicatesScan::exportReport(QDateTime now)
{
    if (!m_services.fileIo)
        co_return QString();
    co_return co_await m_services.fileIo->writeStringToDownloadFolderWithNotification(
        exportText(m_log.fetchAll()), exportFileName(m_services.customerName, now));
}

} // namespace zt
