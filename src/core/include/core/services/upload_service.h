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
class SharedText;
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
    qint64 fileSize = 0;
    qint64 customerId = 0;
    const SharedText *texts = nullptr; // the current language's when none
    qint64 maxFileSize = 0;
    QString name; // without folders
    ProgressCallback onProgress{};
    bool skipExisting = false;
    CorvaneFileStorageEnum storageId = CorvaneFileStorageEnum::persistent;
    qint64 parentId = 0;
    bool withThumbnailsAndPreviews = true;
    UploadTimeouts timeouts{};
};

// Carries one local file into the server's storage with its file record. Provided in the root
// scope; holds no state. Every server call goes through the call wrapper, named by its method;
// a failed call ends the task with its error.
class IUploadService
{
public:
    virtual ~IUploadService() = default;

    // Refuses a file over the limit before any call (UploadError "File too large (...)"); with
    // skipExisting answers an existing name's record without sending anything; sends the bytes
    // to the address the server describes and has them verified. Only a verified persistent
    // upload gets its record (looked up, else inserted, under the server's name; a PDF template
    // keeps its imposition definition), and fileId is that record's. A false transfer,
    // verification, insert or update gives success false.
    virtual QCoro::Task<UploadResponse> doUpload(UploadArguments args) = 0;
    // Whether uploads into that folder are filed by their trim box: the edition's hook asked
    // with the folder's path; false at once for volatile storage.
    virtual QCoro::Task<bool>
    shouldCategorizeByTrimbox(const ZTCustomerCallbackProviders &providers, qint64 customerId,
                              CorvaneFileStorageEnum storageId, qint64 folderId) = 0;
    // Moves an uploaded PDF into the sub-folder named after its trim box ("210x297"), beside
    // it, made when missing; a file of that name there gets the new content and keeps its
    // record. Nothing is deleted first: the object at the target moves aside, the upload is
    // renamed onto the target and verified, and only then the object aside and the uploaded
    // record go; a failed step puts the original back and throws UploadError. A trim box
    // without positive size files nothing.
    virtual QCoro::Task<> doCategorizeByTrimbox(const ZTCustomerCallbackProviders &providers,
                                                qint64 customerId, qint64 fileId,
                                                CorvaneFileStorageEnum storageId) = 0;
};

// Over the program's client, which outlives it; each call takes the client as it starts, so
// a call goes on when the service is gone.
class UploadService final : public IUploadService
{
public:
    explicit UploadService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<UploadResponse> doUpload(UploadArguments args) override;
    QCoro::Task<bool> shouldCategorizeByTrimbox(const ZTCustomerCallbackProviders &providers,
                                                qint64 customerId, CorvaneFileStorageEnum storageId,
                                                qint64 folderId) override;
    QCoro::Task<> doCategorizeByTrimbox(const ZTCustomerCallbackProviders &providers,
                                        qint64 customerId, qint64 fileId,
                                        CorvaneFileStorageEnum storageId) override;

private:
    static QCoro::Task<UploadResponse> upload(Client &client, UploadArguments args);
    static QCoro::Task<bool> categorizes(Client &client,
                                         const ZTCustomerCallbackProviders &providers,
                                         qint64 customerId, CorvaneFileStorageEnum storageId,
                                         qint64 folderId);
    static QCoro::Task<> categorize(Client &client, const ZTCustomerCallbackProviders &providers,
                                    qint64 customerId, qint64 fileId,
                                    CorvaneFileStorageEnum storageId);

    Client &m_client;
};

} // namespace zt
