/*
 * Works out which file a content viewer shows and fetches what the viewer needs for it, such as
 * preview links, the bytes and font facts. ZTContentViewerRules holds the decisions made without
 * asking the server, contentViewerCalls the coroutines that ask it, and the service's members
 * forward to those with their client. Most calls answer with a CallResult, whose nothing marks a
 * question that was not asked because an id is missing; resolve and the downloads fill result
 * types of their own. Ids are copied into locals before a call, so the call does not depend on the
 * caller's record.
 */
#include "core/services/content_viewer_service.h"

#include "core/enums/zt_enum_extensions.h"
#include "core/services/file_download_service.h"
#include "core/stores/files_store.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "pkg_server_utils/record_util.h"
#include "protocol/client/client.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace zt {

namespace ZTContentViewerRules {

// A file without a type counts as no template.
bool isTemplateFile(const CorvaneFile &file)
{
    const QString type = file.fileType.value_or(QString());
    return type == u"penrova" || type == u"blocks";
}

// Looks up the lowercased text after the last dot: "Report.final.PDF" is looked up as "pdf". A
// name without a dot has no kind and skips the lookup.
QString viewerKindOfName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : FilesWithPreview::getMappedType(name.mid(dot + 1).toLower());
}

// The kind "image" gives the prefix followed by "-image-slideout".
QString viewerTag(const QString &kind)
{
    return kViewerTagPrefix + u'-' + kind + QStringLiteral("-slideout");
}

// Singles out two image formats by extension: "Logo.SVG" gives "svg", "logo.png" gives an empty
// string.
QString imageKindOfName(const QString &name)
{
    const QString extension = name.mid(name.lastIndexOf(u'.') + 1).toLower();
    return extension == u"svg" || extension == u"gif" ? extension : QString();
}

// Reads a payload in either of its two forms: a record id, looked up in the store, or the JSON
// object of a file. Whatever names no file gives the empty record, so callers look at the id of
// the result and need not catch anything.
CorvaneFile payloadFile(const std::optional<JsonMap> &parameters, const FilesStore *files)
{
    CorvaneFile empty = CorvaneFile::empty();
    if (!parameters)
        return empty;
    const QString payload = parameters->value(u"payload").toString();
    // An id is settled here for good: without a store, or when the store does not hold it, the
    // result is empty and the text is not tried as JSON.
    if (isRecordId(payload)) {
        if (files) {
            if (RecordPtr<CorvaneFile> stored = files->findById(toRecordId(payload)))
                return *stored;
        }
        return empty;
    }
    // Only a file record's JSON object names a file; anything else names none.
    if (payload.trimmed().isEmpty())
        return empty;
    // Covers both the parsing and the building of the record, so malformed text and an object of
    // the wrong form end alike in the empty file.
    try {
        const JsonValue value = parseJson(payload);
        if (value.isMap())
            return CorvaneFile::fromJson(value);
    } catch (const std::exception &) {
    }
    return empty;
}

// Writes the payload in the form payloadFile and payloadId read: a file with id 42 gives the text
// "42", one without a record id gives an empty value.
JsonMap embedParameters(const ZTApplicationInfo &application,
                        const std::optional<QString> &activeId, const CorvaneFile &file,
                        bool fullWidth)
{
    JsonMap map;
    map.append(QStringLiteral("parentId"), JsonValue());
    map.append(QStringLiteral("componentRef"), JsonValue());
    // The active id goes first; the application's own component id is used only when there is
    // none.
    map.append(QStringLiteral("componentId"),
               JsonValue(activeId.value_or(application.componentId)));
    map.append(QStringLiteral("componentTag"), JsonValue(application.componentTag));
    map.append(QStringLiteral("componentUnique"), JsonValue(application.componentUnique));
    map.append(QStringLiteral("payload"),
               isRecordId(file.id) ? JsonValue(QString::number(*file.id)) : JsonValue());
    map.append(QStringLiteral("pushValue"), JsonValue(application.pushValue));
    map.append(QStringLiteral("modal"), JsonValue(false));
    map.append(QStringLiteral("fullWidth"), JsonValue(fullWidth));
    map.append(QStringLiteral("ignorePayload"), JsonValue(false));
    map.append(QStringLiteral("childApp"), JsonValue());
    map.append(QStringLiteral("withAnimation"), JsonValue(false));
    map.append(QStringLiteral("withApplicationTheme"), JsonValue(true));
    return map;
}

// Missing parameters and a map that fromMap rejects both give the default info, so callers need
// not tell them apart.
ZTApplicationInfo applicationInfoOf(const std::optional<JsonMap> &parameters)
{
    if (!parameters)
        return {};
    try {
        return ZTApplicationInfo::fromMap(*parameters);
    } catch (const std::exception &) {
        return {}; // a map of the wrong form names no component
    }
}

// Finds the id without a store. The payload "42" gives 42 directly; otherwise payloadFile reads
// the JSON form, for which it needs no store, hence the null. Anything else gives empty.
std::optional<qint64> payloadId(const std::optional<JsonMap> &parameters)
{
    if (!parameters)
        return std::nullopt;
    const QString payload = parameters->value(u"payload").toString();
    if (isRecordId(payload))
        return toRecordId(payload);
    const std::optional<qint64> id = payloadFile(parameters, nullptr).id;
    // A JSON object can carry an id that is no record id, so it is checked like the plain form.
    return isRecordId(id) ? id : std::nullopt;
}

// Gives a body that is an array an object around it: [1,2] becomes {"objects":[1,2]}. Only the
// very first character decides; any other body is returned unchanged.
QString wrapTopLevelArray(const QString &body)
{
    return body.startsWith(u'[') ? QStringLiteral("{\"objects\":") + body + u'}' : body;
}

// Copies the drawing token by token and leaves out image elements that are not found to carry
// their data inline, along with everything inside them. If the reader hits an error the result is
// empty, so a half-copied drawing never gets out.
QByteArray withoutOuterImages(const QByteArray &svg)
{
    QXmlStreamReader reader(svg);
    // Names such as xlink:href are then taken as written, and a prefix the drawing does not
    // declare is no error.
    reader.setNamespaceProcessing(false);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    int skipping = 0; // depth inside a dropped element
    while (!reader.atEnd()) {
        reader.readNext();
        // Counts nesting so that copying resumes only after the dropped element's own end: an
        // image holding one title element goes 1, 2, 1, 0. The end tag that brings it to 0 is
        // skipped too.
        if (skipping > 0) {
            if (reader.isStartElement())
                ++skipping;
            else if (reader.isEndElement())
                --skipping;
            continue;
        }
        if (reader.isStartElement() && reader.name() == u"image") {
            const QXmlStreamAttributes attributes = reader.attributes();
            // Starts as false, so an image without an href is dropped as well.
            bool inline_ = false;
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (attribute.name() == u"href" || attribute.qualifiedName() == u"xlink:href")
                    inline_ = attribute.value().trimmed().startsWith(u"data:", Qt::CaseInsensitive);
            }
            if (!inline_) {
                skipping = 1;
                continue;
            }
        }
        // A document type could declare entities; the drawing needs none.
        if (reader.tokenType() == QXmlStreamReader::DTD ||
            reader.tokenType() == QXmlStreamReader::Invalid)
            continue;
        writer.writeCurrentToken(reader);
    }
    return reader.hasError() ? QByteArray() : out;
}

// Takes the first match in the order of the file's own list. Ids the definitions do not know and
// definitions of another input type are passed over; null means that the file has no thumbnail
// definition.
RecordPtr<CorvaneMetadataDefinition>
thumbnailDefinitionOf(const CorvaneFile &file, const IMetadataDefinitionLookup &definitions)
{
    for (const qint64 id : file.metadataDefinitionIds.value_or(QList<qint64>())) {
        RecordPtr<CorvaneMetadataDefinition> definition = definitions.findDefinitionById(id);
        if (!definition || definition->inputType != u"FileLink")
            continue;
        const JsonValue marked = definition->settings.getField(u"useAsItemThumbnail");
        // Only a JSON true marks the definition; a missing setting or the text "true" does not.
        if (marked.isBool() && marked.toBool())
            return definition;
    }
    return nullptr;
}

} // namespace ZTContentViewerRules

namespace {

// belongsToId can point to records of other classes; only with this class name is it looked up as
// a file.
const QString kViewerFileClass = QStringLiteral("CorvaneFile");

// Serves both the linked and the parent lookup. The description is taken by value, so it lives in
// the coroutine's frame and not in the caller's.
QCoro::Task<CallResult<std::optional<CorvaneFile>>> findFile(Client &client, qint64 customerId,
                                                             qint64 id, QString description)
{
    co_return co_await ZTClientCallMixin::doClientCall(
        [&client, customerId, id] { return client.corvaneFilePersister.findById(customerId, id); },
        std::move(description));
}

} // namespace

namespace contentViewerCalls {

// Decides in a fixed order: the file linked by a thumbnail definition, then the parent file, then
// the file itself. For a file 7 whose thumbnail field holds 9, the answer is file 9 with the
// source linked. An answer without a file means that none could be found, and failure is set in
// addition when the lookup itself failed.
QCoro::Task<ZTViewerResolution> resolve(Client &client, FilesStore &files,
                                        const IMetadataDefinitionLookup &definitions,
                                        std::optional<qint64> userCustomerId,
                                        std::optional<qint64> payloadId,
                                        ZTViewerResolveOptions options)
{
    ZTViewerResolution resolution;
    // Must finish before the next line, which reads only what the store holds.
    co_await files.fetchById(payloadId);
    RecordPtr<CorvaneFile> stored = files.findById(payloadId);
    if (!stored) {
        ContentViewerService::logger().log(
            Level::SEVERE,
            QStringLiteral("ICorvaneRecord %1 not in store")
                .arg(payloadId ? QString::number(*payloadId) : QStringLiteral("null")));
        co_return resolution;
    }
    CorvaneFile file = *stored; // the store's record: a JSON payload gives only its id
    // The returned file then has a list even if the record has none. This changes the local copy,
    // not the store's record.
    if (!file.metadataDefinitionIds)
        file.metadataDefinitionIds = QList<qint64>();

    if (RecordPtr<CorvaneMetadataDefinition> thumbnail =
            ZTContentViewerRules::thumbnailDefinitionOf(file, definitions)) {
        // A definition whose field is empty on this file shows the file itself, and the parent is
        // not considered.
        if (isNone(file.getField(thumbnail->name))) {
            resolution.file = std::move(file);
            co_return resolution;
        }
        resolution.source = ZTViewerSource::linked;
        qint64 linkedId = 0;
        try {
            // A field value that cannot be read as a number ends with a warning, the source linked
            // and no file; neither the file itself nor its parent is tried instead.
            linkedId = file.getInteger(thumbnail->name);
        } catch (const std::exception &error) {
            ContentViewerService::logger().log(
                Level::WARNING, QStringLiteral("the thumbnail link of file %1 is no id: %2")
                                    .arg(*file.id)
                                    .arg(QString::fromUtf8(error.what())));
            co_return resolution;
        }
        // Looks under the user's customer, or 0 without one, whereas the parent lookup further
        // down uses the file's own customer.
        CallResult<std::optional<CorvaneFile>> linked =
            co_await findFile(client, userCustomerId.value_or(0), linkedId,
                              QStringLiteral("Find the linked thumbnail file %1").arg(linkedId));
        // The failure is copied out first, because the next statement moves from the result.
        if (linked.failure())
            resolution.failure = *linked.failure();
        resolution.file = std::move(linked).toOptional();
        // With this option a template prefers its own content over the linked file, provided that
        // content is in persistent storage; the source then goes back to payload. The storage is
        // asked only once a linked file was found, and if that question fails or is answered with
        // no, the linked file stays.
        if (resolution.file && options.templateOwnFileFirst &&
            ZTContentViewerRules::isTemplateFile(file)) {
            const qint64 customerId = file.customerId;
            const qint64 fileId = file.id.value_or(0);
            const CallResult<bool> exists = co_await ZTClientCallMixin::doClientCall(
                [&client, customerId, fileId] {
                    return client.corvaneStorage.existsById(StorageId::Persistent, customerId,
                                                            fileId);
                },
                QStringLiteral("Check if the stored template file %1 exists").arg(fileId));
            if (exists.isAnswered() && exists.value()) {
                resolution.source = ZTViewerSource::payload;
                resolution.file = std::move(file);
            }
        }
        co_return resolution;
    }
    // Reached only without a thumbnail definition, since every path through the branch above
    // returns.
    if (file.belongsToId && file.belongsToClass == kViewerFileClass) {
        resolution.source = ZTViewerSource::parent;
        const qint64 parentId = *file.belongsToId;
        CallResult<std::optional<CorvaneFile>> parent =
            co_await findFile(client, file.customerId, parentId,
                              QStringLiteral("Find the parent file %1").arg(parentId));
        if (parent.failure())
            resolution.failure = *parent.failure();
        resolution.file = std::move(parent).toOptional();
        co_return resolution;
    }
    resolution.file = std::move(file);
    co_return resolution;
}

// The record is taken by value, so the caller's may go away while the coroutine is suspended. A
// missing id is sent as 0.
QCoro::Task<CallResult<qint64>> previewCount(Client &client, CorvaneFile file)
{
    const qint64 customerId = file.customerId;
    const qint64 fileId = file.id.value_or(0);
    co_return co_await ZTClientCallMixin::doClientCall(
        [&client, customerId, fileId] {
            return client.corvaneFilePersister.getPreviewCountById(customerId, fileId,
                                                                   StorageId::Persistent);
        },
        QStringLiteral("Count the preview pages of file %1").arg(fileId));
}

// Missing parent and file ids are sent as 0 here too, so the call is made in any case.
QCoro::Task<CallResult<void>> generatePreviews(Client &client, CorvaneFile file)
{
    const qint64 customerId = file.customerId;
    const qint64 parentId = file.parentId.value_or(0);
    const qint64 fileId = file.id.value_or(0);
    co_return co_await ZTClientCallMixin::doClientCall(
        [&client, customerId, parentId, fileId] {
            return client.corvanePreviewGenerator.create(customerId, parentId, fileId, true);
        },
        QStringLiteral("Request preview generation for file %1").arg(fileId));
}

// The index counts from 0, the page in the description from 1: index 0 is described as page 1.
QCoro::Task<CallResult<std::optional<QString>>> previewLink(Client &client, CorvaneFile file,
                                                            qint64 index)
{
    const qint64 customerId = file.customerId;
    const qint64 fileId = file.id.value_or(0);
    const qint64 version = file.version;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&client, customerId, fileId, index, version] {
            return FileDownloadService(client).pageLink(
                customerId, fileId, index, CorvaneFileStorageEnum::persistent, version);
        },
        QStringLiteral("Fetch the link of page %1 of file %2").arg(index + 1).arg(fileId));
}

// Without a customer or a file id no call is made and the result is nothing. The file comes by
// reference, so its id and version are copied before the first suspension; it must not be read
// after that.
QCoro::Task<CallResult<std::optional<QString>>>
link(Client &client, std::optional<qint64> customerId, const CorvaneFile &file)
{
    if (!customerId || !file.id)
        co_return CallResult<std::optional<QString>>::nothing();
    const qint64 customer = *customerId;
    const qint64 id = *file.id;
    const qint64 version = file.version;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&client, customer, id, version] {
            return FileDownloadService(client).fileLink(customer, id, version);
        },
        QStringLiteral("Fetch the download link of file %1").arg(id));
}

// Only loaded and tooLarge are set as outcomes; in the other cases the outcome keeps its default.
// Every ending but a successful one gives its reason in why.
QCoro::Task<ZTViewerDownload> download(Client &client, QString link,
                                       ZTViewerDownloadOptions options)
{
    ZTViewerDownload result;
    const QUrl url(link, QUrl::StrictMode);
    if (!isDownloadAddress(url)) {
        result.why = QStringLiteral("the link is no web address");
        co_return result;
    }
    // The client can be destroyed while the key is awaited. The guard turns null then, and the
    // check after the wait ends the download.
    QPointer<Client> guard(&client);
    std::optional<QByteArray> authorization = co_await client.authorizationFor(url);
    if (!guard) {
        result.why = QStringLiteral("the client is gone");
        co_return result;
    }
    // An empty key is treated as no key, so no empty authorization is sent.
    if (authorization && authorization->isEmpty())
        authorization.reset();

    // A manager of its own for this one GET, gone with it.
    QNetworkAccessManager network;
    const qint64 limit = options.maxBytes;
    const ZTCappedGet got =
        co_await cappedGet(network, url, std::move(authorization), options.timeout, limit);
    // The status is taken over for every outcome, and the message of a failed download quotes it.
    result.status = got.status;
    switch (got.outcome) {
    case ZTCappedGet::Outcome::loaded:
        result.outcome = ZTViewerDownload::Outcome::loaded;
        result.bytes = got.bytes;
        break;
    case ZTCappedGet::Outcome::overlong:
        result.outcome = ZTViewerDownload::Outcome::tooLarge;
        result.why = QStringLiteral("the file is larger than %1 bytes").arg(limit);
        break;
    case ZTCappedGet::Outcome::failed:
        result.why = QStringLiteral("the download failed (status %1)").arg(result.status);
        break;
    }
    co_return result;
}

// Asks for the link first and then downloads from it. The client is checked between the two,
// because it may have gone during the first wait and download needs it.
QCoro::Task<ZTViewerDownload> downloadFile(Client &client, std::optional<qint64> customerId,
                                           CorvaneFile file, ZTViewerDownloadOptions options)
{
    QPointer<Client> guard(&client);
    // link borrows the file, which lives in this coroutine's frame until the answer is there.
    const CallResult<std::optional<QString>> answer = co_await link(client, customerId, file);
    if (!guard || !answer.isAnswered()) {
        ZTViewerDownload none;
        none.why = answer.isFailed() ? QStringLiteral("the link could not be asked for")
                                     : QStringLiteral("the server gave no link");
        co_return none;
    }
    co_return co_await download(client, *answer, options);
}

// Looks for the file's name under its parent and the given customer, which may differ from the
// file's own. A file without a parent gives nothing and not false, so a question that was not
// asked is not taken for a free name.
QCoro::Task<CallResult<bool>> existsByName(Client &client, qint64 customerId, CorvaneFile file)
{
    if (!file.parentId)
        co_return CallResult<bool>::nothing();
    const qint64 parentId = *file.parentId;
    const QString name = file.name;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&client, customerId, parentId, name] {
            return client.corvaneFilePersister.existsByName(customerId, parentId, name, true);
        },
        QStringLiteral("Does file '%1' exist").arg(name));
}

// Needs both ids: without the parent or the file id the result is nothing and no call is made,
// unlike the preview calls, which send 0.
QCoro::Task<CallResult<std::optional<CorvaneFontInfoResult>>> fontInfo(Client &client,
                                                                       CorvaneFile file)
{
    if (!file.parentId || !file.id)
        co_return CallResult<std::optional<CorvaneFontInfoResult>>::nothing();
    const qint64 customerId = file.customerId;
    const qint64 parentId = *file.parentId;
    const qint64 id = *file.id;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&client, customerId, parentId, id] {
            return client.corvaneFontInfo.getInfo(customerId, parentId, id);
        },
        QStringLiteral("Get the font facts of file %1").arg(id));
}

} // namespace contentViewerCalls

// Each member hands its call the client, which outlives the service.

QCoro::Task<ZTViewerResolution>
ContentViewerService::resolve(FilesStore &files, const IMetadataDefinitionLookup &definitions,
                              std::optional<qint64> userCustomerId, std::optional<qint64> payloadId,
                              ZTViewerResolveOptions options)
{
    // The store and the definitions are passed on by reference and used after a suspension, so the
    // caller must keep both alive until the task is done.
    return contentViewerCalls::resolve(m_client, files, definitions, userCustomerId, payloadId,
                                       options);
}

QCoro::Task<CallResult<qint64>> ContentViewerService::previewCount(CorvaneFile file)
{
    return contentViewerCalls::previewCount(m_client, std::move(file));
}

QCoro::Task<CallResult<void>> ContentViewerService::generatePreviews(CorvaneFile file)
{
    return contentViewerCalls::generatePreviews(m_client, std::move(file));
}

QCoro::Task<CallResult<std::optional<QString>>> ContentViewerService::previewLink(CorvaneFile file,
                                                                                  qint64 index)
{
    return contentViewerCalls::previewLink(m_client, std::move(file), index);
}

QCoro::Task<CallResult<std::optional<QString>>>
ContentViewerService::link(std::optional<qint64> customerId, const CorvaneFile &file)
{
    // The record is read before the first suspension, so it has to live only as long as this call.
    return contentViewerCalls::link(m_client, customerId, file);
}

QCoro::Task<ZTViewerDownload> ContentViewerService::download(QString link,
                                                             ZTViewerDownloadOptions options)
{
    return contentViewerCalls::download(m_client, std::move(link), options);
}

QCoro::Task<ZTViewerDownload> ContentViewerService::downloadFile(std::optional<qint64> customerId,
                                                                 CorvaneFile file,
                                                                 ZTViewerDownloadOptions options)
{
    // The record moves into the coroutine, so the caller need not keep it while the link and the
    // bytes are fetched.
    return contentViewerCalls::downloadFile(m_client, customerId, std::move(file), options);
}

QCoro::Task<CallResult<bool>> ContentViewerService::existsByName(qint64 customerId,
                                                                 CorvaneFile file)
{
    // The customer is passed separately because the name is looked up under it and not under the
    // file's own customer.
    return contentViewerCalls::existsByName(m_client, customerId, std::move(file));
}

QCoro::Task<CallResult<std::optional<CorvaneFontInfoResult>>>
ContentViewerService::fontInfo(CorvaneFile file)
{
    return contentViewerCalls::fontInfo(m_client, std::move(file));
}

} // namespace zt
