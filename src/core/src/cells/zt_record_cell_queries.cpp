/*
 * Works out what a record cell shows from the local stores and the service, with one static query
 * per kind of cell. The asking queries are coroutines that take their context by value and mostly
 * test goesOn() after a wait, because the request may have been overtaken and a store or the user
 * info may be gone by then. An empty optional, or the outcome keep, tells the caller to leave the
 * cell as it is, while a filled answer replaces its state. Image and icon queries share the rules
 * for a linked thumbnail file and for files that belong to another file.
 */
#include "core/cells/zt_record_cell_queries.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "core/enums/zt_enum_extensions.h"
#include "core/metadata/zt_link_paths.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/services/stock_figure_service.h"
#include "core/services/storage_usage_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QLocale>
#include <QSet>

namespace zt {

namespace {

const QString kCellFileClass = QStringLiteral("CorvaneFile");
const QString kCellFolderClass = QStringLiteral("CorvaneFolder");

// The references are looked up on the first call and kept, so later calls cost only the choice
// between them.
Logger &imageLogger(ZTImageKind kind)
{
    static Logger &thumbnail = Logger::get(QStringLiteral("ZTFileThumbnailModel"));
    static Logger &preview = Logger::get(QStringLiteral("ZTFilePreviewModel"));
    return kind == ZTImageKind::thumbnail ? thumbnail : preview;
}

Logger &fileIconLogger(ZTCellKind kind)
{
    static Logger &content = Logger::get(QStringLiteral("_ZTFileContentIconModel"));
    static Logger &download = Logger::get(QStringLiteral("_ZTFileDownloadIconModel"));
    return kind == ZTCellKind::content ? content : download;
}

// The id a file-link field holds, read as an integer.
std::optional<qint64> linkedFileId(const FieldValue &value)
{
    // A whole number is taken as it is, zero and negative ones included; callers get no range
    // check from here.
    if (const auto *whole = std::get_if<qint64>(&value))
        return *whole;
    // The fraction is cut off toward zero: 42.0 and 42.9 both give 42.
    if (const auto *real = std::get_if<double>(&value))
        return qint64(*real);
    // Text counts only if all of it is a number once trimmed: " 42 " gives 42, while "42a" and an
    // empty text give no id.
    if (const auto *text = std::get_if<QString>(&value)) {
        bool ok = false;
        const qint64 id = text->trimmed().toLongLong(&ok);
        if (ok)
            return id;
    }
    return std::nullopt;
}

// The lower-cased text after the last "." of the name; empty without one.
QString extensionOf(const QString &name)
{
    // Only the last dot counts: "Plan.v2.PDF" gives "pdf". A name that ends in a dot gives an
    // empty text, just like a name without one.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// The linked file of the item-thumbnail field, by the template rule.
QCoro::Task<RecordPtr<CorvaneFile>> alternativeImageFile(ZTCellQueryContext context,
                                                         ZTImageKind kind, qint64 recordId,
                                                         RecordPtr<CorvaneFile> file,
                                                         RecordPtr<CorvaneMetadataDefinition> link)
{
    // Falling back means returning the file passed in, so the caller has a source for the picture
    // even when the link leads nowhere.
    ZTTracerMixin::static_trace(imageLogger(kind),
                                QStringLiteral("_resolveAlternative %1").arg(recordId));
    const std::optional<qint64> linkedId = linkedFileId(file->getField(link->name));
    if (!linkedId || !context.files)
        co_return file;
    RecordPtr<CorvaneFile> linked = co_await context.files->fetchById(*linkedId);
    if (!linked || !context.goesOn())
        co_return file;
    // For a file that is no template the link wins outright; only a template costs the storage
    // question below.
    if (!ZTContentViewerRules::isTemplateFile(*file))
        co_return linked;
    // The template keeps its place when it is stored and also when the question fails, so a
    // service error cannot switch the picture.
    const CallResult<bool> exists = co_await context.service->isStored(
        file->customerId, file->id.value_or(0),
        kind == ZTImageKind::thumbnail
            ? QStringLiteral("_resolveAlternativeThumbnail check if thumbnail exists for file from "
                             "filelink, %1")
                  .arg(recordId)
            : QStringLiteral("Check if file from file link exists in storage"));
    // Only a definite "no" gives the template's place to the linked file.
    co_return exists.isAnswered() && !exists.value() ? linked : file;
}

} // namespace

// Finds the first definition, in the order of the file's own id list, that is a file link flagged
// as item thumbnail. Ids the store does not hold are skipped, so a definition that is not loaded
// reads the same as none.
RecordPtr<CorvaneMetadataDefinition>
ZTRecordCellQueries::itemThumbnailDefinition(const MetadataDefinitionsStore *definitions,
                                             const IDatabaseObject &file)
{
    if (!definitions || !file.metadataDefinitionIds)
        return {};
    for (const qint64 id : *file.metadataDefinitionIds) {
        const RecordPtr<CorvaneMetadataDefinition> definition = definitions->findById(id);
        if (definition && definition->inputType == u"FileLink") {
            // The flag must be a real JSON boolean: a text "true" or a number 1 does not switch
            // the rule on.
            const JsonValue flag = definition->settings.getField(u"useAsItemThumbnail");
            if (flag.isBool() && flag.toBool())
                return definition;
        }
    }
    return {};
}

// A file takes the approval lock of its folder, while a folder is asked under its own id. Other
// classes, a record without the id needed and a missing store all read as not locked.
bool ZTRecordCellQueries::lockedByApproval(const FoldersStore *folders,
                                           const IDatabaseObject &record)
{
    if (!folders)
        return false;
    if (record.className() == kCellFileClass)
        return record.parentId && folders->isLockedByApproval(*record.parentId);
    if (record.className() == kCellFolderClass)
        return record.id && folders->isLockedByApproval(*record.id);
    return false;
}

// Asks for the lock first and for its holder only when there is one. An empty answer means the
// lock could not be found out and the cell should keep its look; a holder who cannot be named does
// not hide the lock but shows as "--".
QCoro::Task<std::optional<ZTLockCellState>>
ZTRecordCellQueries::lock(ZTCellQueryContext context, std::shared_ptr<const IDatabaseObject> record,
                          ZTLockCellState current)
{
    if (!context.goesOn() || !context.userInfo || !record)
        co_return std::nullopt;
    const QString className = record->className();
    const qint64 id = record->id.value_or(0);
    const qint64 customerId = context.userInfo->customerId().value_or(0);
    const CallResult<CorvaneEntityLocksIsLockedResult> answer = co_await context.service->isLocked(
        customerId, className, id,
        QStringLiteral("Fetch lock info for %1 with id: %2").arg(className).arg(id));
    // The user info is tested again because it may have gone during the wait, although it was
    // there above.
    if (answer.isFailed() || !context.goesOn() || !context.userInfo)
        co_return std::nullopt;
    // Starting from the current state keeps any field that is not set below.
    ZTLockCellState state = current;
    state.disabled = !record->active;
    state.locked = answer->locked;
    state.lockedByApproval = lockedByApproval(context.folders, *record);
    if (!state.locked) {
        // The name must be reset here, or the last holder would stay in the state carried over
        // from current.
        state.lockedBy = QStringLiteral("--");
        co_return state;
    }
    const qint64 holder = answer->lockedBy;
    CallResult<std::optional<CorvaneUser>> user = co_await context.service->findUser(
        customerId, holder,
        QStringLiteral("Fetch user for lock info of %1 with id: %2").arg(className).arg(id));
    if (!context.goesOn() || !context.userInfo)
        co_return std::nullopt;
    // While impersonating, the holder may belong to the customer of userInfo->user() and not to
    // the one asked first. A first lookup without an answer is therefore repeated under that
    // customer's id.
    if (!user.isAnswered() && !context.userInfo->isNotImpersonating() && context.userInfo->user()) {
        user = co_await context.service->findUser(
            context.userInfo->user()->customerId, holder,
            QStringLiteral("Fetch user for lock info of %1 with id: %2 while impersonating")
                .arg(className)
                .arg(id));
        if (!context.goesOn())
            co_return std::nullopt;
    }
    state.lockedBy = user.isAnswered() ? user->name : QStringLiteral("--");
    co_return state;
}

// Follows belongsToId from file to file until one has a thumbnail link or no owning file, and
// returns where it ended. With 10 belonging to 7 and 7 to 3, a cell for 10 shows file 3; if 3
// cannot be fetched, it shows 7.
QCoro::Task<RecordPtr<CorvaneFile>>
ZTRecordCellQueries::imageFile(ZTCellQueryContext context, ZTImageKind kind, qint64 recordId)
{
    ZTTracerMixin::static_trace(imageLogger(kind), QStringLiteral("_update %1").arg(recordId));
    QSet<qint64> visited;
    RecordPtr<CorvaneFile> reached;
    qint64 id = recordId;
    // Without the visited set, two files owning each other would loop for ever: 10 to 7 and back
    // to 10 stops here with 7 reached.
    while (context.files && !visited.contains(id)) {
        visited.insert(id);
        RecordPtr<CorvaneFile> file = co_await context.files->fetchById(id);
        // Null here means that the query was stopped, not that the file is missing; image() tells
        // the two apart by testing goesOn() first.
        if (!context.goesOn())
            co_return RecordPtr<CorvaneFile>();
        // The cell's own file missing: the placeholder; an owner missing: the file reached.
        if (!file)
            co_return reached;
        reached = file;
        // A link definition ends the walk even when its field is empty; the owner is then not
        // consulted.
        if (const auto link = itemThumbnailDefinition(context.definitions, *file))
            co_return co_await alternativeImageFile(context, kind, recordId, file, link);
        if (!file->belongsToId || file->belongsToClass.value_or(QString()) != kCellFileClass)
            co_return file;
        id = *file->belongsToId; // the owner's own rules apply, up the chain
    }
    co_return reached; // a cycle of owners ends at the file reached
}

// Finds the file, gets its link and downloads the bytes, reporting one outcome for the caller to
// act on. A failed download may ask the service to generate the image and then runs the whole
// chain once more. The generationRequested flag goes in and comes out again, so that the caller
// can keep a later query from repeating the request.
QCoro::Task<ZTImageQueryAnswer> ZTRecordCellQueries::image(ZTCellQueryContext context,
                                                           ZTImageKind kind, qint64 recordId,
                                                           bool generationRequested,
                                                           ZTImageDownloadOptions options)
{
    ZTImageQueryAnswer answer;
    answer.generationRequested = generationRequested;
    // The second pass is the retry after a generation request. It starts at imageFile() again,
    // since the file to show may have changed during the waits.
    for (int pass = 0; pass < 2; ++pass) {
        answer.shown = co_await imageFile(context, kind, recordId);
        if (!context.goesOn()) {
            answer.outcome = ZTImageQueryAnswer::Outcome::keep;
            co_return answer;
        }
        if (!answer.shown) {
            answer.outcome = ZTImageQueryAnswer::Outcome::notFound;
            co_return answer;
        }
        const RecordPtr<CorvaneFile> shown = answer.shown;
        // The link is never written down: it may carry a token.
        ZTTracerMixin::static_trace(imageLogger(kind),
                                    QStringLiteral("_updateSrc %1").arg(recordId));
        const QString what = QStringLiteral("Fetch the %1 link of file %2")
                                 .arg(kind == ZTImageKind::thumbnail ? u"thumbnail" : u"preview")
                                 .arg(shown->id.value_or(0));
        const CallResult<std::optional<QString>> link =
            kind == ZTImageKind::thumbnail ? co_await context.service->thumbnailLink(*shown, what)
                                           : co_await context.service->previewLink(*shown, what);
        // A failed call says nothing about the image, so the cell keeps its picture; an answer
        // without a link is the different case below.
        if (!context.goesOn() || link.isFailed()) {
            answer.outcome = ZTImageQueryAnswer::Outcome::keep;
            co_return answer;
        }
        if (!link.isAnswered()) {
            answer.outcome = ZTImageQueryAnswer::Outcome::noLink;
            co_return answer;
        }
        // Strict mode leaves a malformed link as an invalid URL and does not try to repair it.
        const ZTImageDownload got =
            co_await context.service->downloadImage(QUrl(link.value(), QUrl::StrictMode), options);
        if (!context.goesOn()) {
            answer.outcome = ZTImageQueryAnswer::Outcome::keep;
            co_return answer;
        }
        switch (got.outcome) {
        case ZTImageDownload::Outcome::loaded:
            ZTTracerMixin::static_trace(imageLogger(kind),
                                        QStringLiteral("_updateSrc %1, got data").arg(recordId));
            answer.outcome = ZTImageQueryAnswer::Outcome::loaded;
            answer.bytes = got.bytes;
            co_return answer;
        case ZTImageDownload::Outcome::notLoaded:
            answer.outcome = ZTImageQueryAnswer::Outcome::keep;
            co_return answer;
        case ZTImageDownload::Outcome::overlong:
            // The image is there but too large: rendering it again would not help.
            ZTTracerMixin::warning(imageLogger(kind),
                                   QStringLiteral("The image of file %1 is larger than %2 bytes")
                                       .arg(shown->id.value_or(0))
                                       .arg(options.maxBytes));
            answer.outcome = ZTImageQueryAnswer::Outcome::failed;
            co_return answer;
        // Only this outcome leaves the switch and goes on to the generation request; the others
        // have returned.
        case ZTImageDownload::Outcome::failed:
            break;
        }
        ZTTracerMixin::static_trace(
            imageLogger(kind),
            QStringLiteral("_updateSrc %1, got error %2").arg(recordId).arg(got.status));
        // Set before the exits below, which report the failure of this pass.
        answer.outcome = ZTImageQueryAnswer::Outcome::failed;
        if (answer.generationRequested || !context.files)
            co_return answer;
        // Marked before the request is sent, so the second pass ends at the test above instead of
        // asking again, and the caller can store the mark with the answer.
        answer.generationRequested = true;
        // The request names the cell's own record, taken from the store without a fetch; the file
        // shown may be another one.
        const RecordPtr<CorvaneFile> own = context.files->findById(recordId);
        if (!own)
            co_return answer;
        const qint64 customerId = own->customerId;
        const qint64 parentId = own->parentId.value_or(0);
        const qint64 ownId = own->id.value_or(0);
        const qint64 shownId = shown->id.value_or(0);
        if (kind == ZTImageKind::thumbnail) {
            co_await context.service->requestThumbnail(
                customerId, parentId, ownId,
                QStringLiteral("_updateSrc create thumbnail, %1").arg(recordId));
        } else {
            co_await context.service->requestPreview(
                customerId, parentId, ownId,
                QStringLiteral("Request preview generation for file %1 of record %2")
                    .arg(shownId)
                    .arg(recordId));
        }
        if (!context.goesOn())
            co_return answer;
    }
    co_return answer;
}

// Resolves the file whose icon stands in the cell, then asks whether it exists physically. Unlike
// in imageFile(), a link field without a readable id falls through to the owner rule, and a
// missing owner gives no answer instead of the file below it.
QCoro::Task<std::optional<ZTFileIconCellState>>
ZTRecordCellQueries::fileIcon(ZTCellQueryContext context, ZTCellKind kind, qint64 recordId)
{
    if (recordId <= 0 || !context.files)
        co_return std::nullopt;
    QSet<qint64> visited;
    qint64 id = recordId;
    RecordPtr<CorvaneFile> shown;
    while (!shown) {
        RecordPtr<CorvaneFile> file = co_await context.files->fetchById(id);
        if (!context.files || !context.goesOn())
            co_return std::nullopt;
        if (!file) {
            // Only the cell's own record is reported as missing; an owner not found up the chain
            // ends the query without a log entry from here.
            if (id == recordId) {
                ZTTracerMixin::error(
                    fileIconLogger(kind),
                    QStringLiteral("ICorvaneRecord %1 not in store").arg(recordId));
                co_await context.files->fetchById(id, {.ifNotPresent = false, .silent = false});
            }
            co_return std::nullopt;
        }
        visited.insert(id);
        const auto link = itemThumbnailDefinition(context.definitions, *file);
        const std::optional<qint64> linkedId =
            link ? linkedFileId(file->getField(link->name)) : std::nullopt;
        // The link comes before the owner and is followed one step only: the linked file's own
        // link and owner are not looked at.
        if (linkedId) {
            shown = co_await context.files->fetchById(*linkedId);
            if (!shown || !context.goesOn())
                co_return std::nullopt;
        } else if (file->belongsToId &&
                   file->belongsToClass.value_or(QString()) == kCellFileClass) {
            const qint64 ownerId = *file->belongsToId;
            if (kind == ZTCellKind::download) {
                // The download icon stops at the owner.
                shown = co_await context.files->fetchById(ownerId);
                if (!shown || !context.goesOn())
                    co_return std::nullopt;
            } else if (visited.contains(ownerId)) {
                shown = file; // a cycle of owners ends at the file reached
            } else {
                id = ownerId; // the owner's own rules apply, up the chain
            }
        } else {
            shown = file;
        }
    }
    if (!context.files)
        co_return std::nullopt;
    ZTFileIconCellState state;
    state.resolvedId = shown->id;
    // The store's copy is read without another fetch. If it is not there, the answer carries the
    // resolved id alone and the service is not asked.
    const RecordPtr<CorvaneFile> held = context.files->findById(shown->id);
    if (!held)
        co_return state;
    const qint64 customerId = held->customerId;
    const qint64 parentId = held->parentId.value_or(0);
    const qint64 heldId = held->id.value_or(0);
    const CallResult<bool> exists = co_await context.service->fileExists(
        customerId, parentId, heldId,
        kind == ZTCellKind::content
            ? QStringLiteral("Check if physical file exists for file %1").arg(heldId)
            : QStringLiteral("Check if file exists for %1").arg(heldId));
    state.active = held->active;
    // A failed check reads as a file that does not exist.
    state.exists = exists.valueOr(false);
    state.fileType = FilesWithPreview::getMappedType(extensionOf(held->name));
    co_return state;
}

// Gives a state even when nothing could be found out: a folder that cannot be had gives the
// default one, and a failed count gives 0.
QCoro::Task<ZTChildItemsCellState> ZTRecordCellQueries::childItems(ZTCellQueryContext context,
                                                                   qint64 folderId)
{
    static Logger &indicator = Logger::get(QStringLiteral("ZTFolderChildItemsIndicator"));
    ZTTracerMixin::static_trace(indicator, QStringLiteral("id: %1").arg(folderId));
    if (!context.folders)
        co_return ZTChildItemsCellState{};
    const RecordPtr<CorvaneFolder> folder = co_await context.folders->fetchById(folderId);
    if (!folder || !context.folders)
        co_return ZTChildItemsCellState{};
    // Children already in the store settle the matter without a call: with 3 held, the answer is
    // 3. None held does not prove the folder empty, hence the count from the service further down.
    const qint64 held = context.folders->findByParentId(folderId).size();
    if (held > 0)
        co_return ZTChildItemsCellState{folder->active, held};
    if (!context.goesOn())
        co_return ZTChildItemsCellState{folder->active, 0};
    const qint64 customerId = context.userInfo ? context.userInfo->customerId().value_or(0) : 0;
    const CallResult<qint64> count = co_await context.service->folderCount(
        customerId, folderId, QStringLiteral("Fetch folder count for parentId: %1").arg(folderId));
    co_return ZTChildItemsCellState{folder->active, count.valueOr(0)};
}

// No goesOn() test follows the wait: the answer goes back as it is, and the caller has to check
// that it is still wanted.
QCoro::Task<std::optional<bool>> ZTRecordCellQueries::signInBlocked(ZTCellQueryContext context,
                                                                    CorvaneUser user)
{
    if (!context.goesOn())
        co_return std::nullopt;
    const CallResult<bool> blocked = co_await context.service->isSignInBlocked(std::move(user));
    co_return blocked.toOptional();
}

// Builds the path from the stores alone and without waiting, so it can also be called outside a
// coroutine. An empty optional means that the stores could not give the path.
std::optional<ZTLinkPathCellState> ZTRecordCellQueries::cachedLinkPath(const FilesStore *files,
                                                                       const FoldersStore *folders,
                                                                       const QString &inputType,
                                                                       const QString &valueText,
                                                                       bool tableItem)
{
    const ZTLinkKind kind = ZTLinkPaths::linkKindOf(inputType, valueText);
    const qint64 linked = ZTLinkPaths::linkedIdOf(kind, valueText);
    // Both lookups accept a missing store and then find nothing, so the path code needs no test
    // for it.
    const ZTLinkPaths::FileLookup fileLookup = [files](qint64 id) {
        return files ? files->findById(id) : nullptr;
    };
    const ZTLinkPaths::FolderLookup folderLookup = [folders](qint64 id) {
        return folders ? folders->findById(id) : nullptr;
    };
    const std::optional<QString> path = ZTLinkPaths::cachedPath(
        kind, linked, fileLookup, folderLookup, ZTLinkPaths::defaultBranchField(), tableItem);
    if (!path)
        return std::nullopt;
    // Only a store-data link can be shown as inactive, and only when its file is held and
    // inactive; a file not found counts as active.
    const RecordPtr<CorvaneFile> file = kind == ZTLinkKind::dna ? fileLookup(linked) : nullptr;
    return ZTLinkPathCellState{.text = *path, .active = !file || file->active};
}

// Tries the stores first through cachedLinkPath() and asks the stack service only when they cannot
// give the path. The kind and the linked id come from the definition's input type and the field's
// text, so a field without a definition ends the query at once.
QCoro::Task<std::optional<ZTLinkPathCellState>>
ZTRecordCellQueries::linkPath(ZTCellQueryContext context,
                              std::shared_ptr<const IDatabaseObject> record, QString field)
{
    if (!record || !context.definitions)
        co_return std::nullopt;
    const RecordPtr<CorvaneMetadataDefinition> definition = context.definitions->findByName(field);
    if (!definition)
        co_return std::nullopt;
    const QString inputType = definition->inputType;
    const QString text = ZTLinkPaths::valueText(record->getField(field));
    if (auto cached =
            cachedLinkPath(context.files, context.folders, inputType, text, /*tableItem=*/false))
        co_return cached;
    const ZTLinkKind kind = ZTLinkPaths::linkKindOf(inputType, text);
    const qint64 linked = ZTLinkPaths::linkedIdOf(kind, text);
    IFolderStackService *stacks = context.stacks;
    // An id of zero or below cannot be asked for; such a link leaves the cell as it is.
    if (kind == ZTLinkKind::none || linked <= 0 || !stacks || !context.userInfo)
        co_return std::nullopt;
    const qint64 signedIn = context.userInfo->customerId().value_or(0);
    // The store-data links are the signed-in customer's; the others follow the record's.
    const qint64 customerId =
        kind == ZTLinkKind::dna ? signedIn : ZTLinkPaths::customerIdFor(*record, signedIn);
    // A folder link needs only the chain of folders; the other two kinds share one call below and
    // differ in how the path is built from its answer.
    if (kind == ZTLinkKind::folder) {
        const CallResult<QList<CorvaneFolder>> chain =
            co_await stacks->folderStack(customerId, linked);
        if (!context.goesOn() || !chain.isAnswered())
            co_return std::nullopt;
        co_return ZTLinkPathCellState{.text = ZTLinkPaths::folderLinkPath(chain.value())};
    }
    const CallResult<std::optional<CorvaneFileStackResult>> stack =
        co_await stacks->fileStack(customerId, linked);
    if (!context.goesOn() || !stack.isAnswered())
        co_return std::nullopt;
    const CorvaneFileStackResult &answer = stack.value();
    if (kind == ZTLinkKind::file)
        co_return ZTLinkPathCellState{.text = ZTLinkPaths::fileLinkPath(answer)};
    // Only this kind carries the file's active flag; the folder and file links leave that field at
    // its default.
    co_return ZTLinkPathCellState{
        .text = ZTLinkPaths::dnaLinkPath(answer, ZTLinkPaths::defaultBranchField()),
        .active = answer.file.active};
}

// Here a missing customer id stops the query, where other queries go on with 0. The field can be
// moved into the call because the coroutine owns its copy.
QCoro::Task<std::optional<ZTStockFigureCellState>>
ZTRecordCellQueries::stockFigure(ZTCellQueryContext context, qint64 fileId, QString field)
{
    IStockFigureService *figures = context.stockFigures;
    const std::optional<qint64> customerId =
        context.userInfo ? context.userInfo->customerId() : std::nullopt;
    if (!figures || !customerId || fileId <= 0)
        co_return std::nullopt;
    const CallResult<CorvaneStockItemHistoryFetchResult> answer =
        co_await figures->find(*customerId, fileId, std::move(field));
    // The wrapper logged a failure.
    if (!context.goesOn() || !answer.isAnswered())
        co_return std::nullopt;
    // The label arrives as a JSON text of translations, from which the one for the current locale
    // name, such as "de_DE", is taken.
    co_return ZTStockFigureCellState{
        .value = answer.value().value,
        .label = translationFromJsonString(answer.value().label, QLocale().name())};
}

} // namespace zt
