#pragma once

#include "protocol/enums/wire_enums.h"
#include "protocol/results/results.h"
#include "protocol/upload/file_uploader.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace zt {

class Client;
class CorvaneText;
class ZTCustomerCallbackProviders;

// The result of one upload. A screen reads it thus: a description means the bytes were sent
// (success is then the server's verification); none with success means skipped (the name
// exists); none without success means rejected.
struct UploadResponse
{
    bool success = false;
    QString name;      // the name the caller gave
    qint64 fileId = 0; // the file record written for the upload; 0 when none
    qint64 fileSize = 0;
    std::optional<CorvaneStorageDescriptionResult> description;

    // The response an upload screen gives for a file it could not upload.
    static UploadResponse failed(const QString &name, qint64 fileSize);
};

// Why an upload or its filing by trim box stopped, in the caller's language where a user may
// read it.
class UploadError final : public std::runtime_error
{
public:
    explicit UploadError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// What doUpload is given, in this order.
struct UploadArguments
{
    QByteArray bytes;
    Client *client = nullptr;
    qint64 fileSize = 0;
    qint64 customerId = 0;
    const CorvaneText *texts = nullptr; // the current language's when none
    qint64 maxFileSize = 0;
    QString name; // without folders
    ProgressCallback onProgress{};
    bool skipExisting = false;
    CorvaneFileStorageEnum storageId = CorvaneFileStorageEnum::persistent;
    qint64 parentId = 0;
    bool withThumbnailsAndPreviews = true;
    UploadTimeouts timeouts{};
};

// Carries one local file into the server's storage with its file record. Holds no state.
// Every server call goes through the call wrapper, named by its method; a failed call ends
// the task with its error.
class UploadService final
{
public:
    // Refuses a file over the limit before any call (UploadError "File too large (...)"); with
    // skipExisting answers an existing name's record without sending anything; sends the bytes
    // to the address the server describes and has them verified. Only a verified persistent
    // upload gets its record (looked up, else inserted, under the server's name; a PDF template
    // keeps its imposition definition), and fileId is that record's. A false transfer,
    // verification, insert or update gives success false.
    static QCoro::Task<UploadResponse> doUpload(UploadArguments args);

    // Whether uploads into that folder are filed by their trim box: the edition's hook asked
    // with the folder's path; false at once for volatile storage.
    static QCoro::Task<bool>
    shouldCategorizeByTrimbox(Client &client, const ZTCustomerCallbackProviders &providers,
                              qint64 customerId, CorvaneFileStorageEnum storageId, qint64 folderId);

    // Moves an uploaded PDF into the sub-folder named after its trim box ("210x297"), beside
    // it, made when missing; a file of that name there gets the new content and keeps its
    // record. Nothing is deleted first: the object at the target moves aside, the upload is
    // renamed onto the target and verified, and only then the object aside and the uploaded
    // record go; a failed step puts the original back and throws UploadError. A trim box
    // without positive size files nothing.
    static QCoro::Task<> doCategorizeByTrimbox(Client &client,
                                               const ZTCustomerCallbackProviders &providers,
                                               qint64 customerId, qint64 fileId,
                                               CorvaneFileStorageEnum storageId);
};

} // namespace zt
