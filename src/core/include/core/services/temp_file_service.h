#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class Client;
class CorvaneStorageDescriptionResult;

// The server's temporary copies that a download then fetches: of one file, or of a folder as
// an archive. Provided in the root scope. A call that fails throws, as the endpoint does; the
// caller reports it.
class ITempFileService
{
public:
    virtual ~ITempFileService() = default;

    // Nothing when the server prepared no copy.
    virtual QCoro::Task<std::optional<CorvaneStorageDescriptionResult>>
    fileCopy(qint64 customerId, qint64 userId, qint64 fileId) = 0;
    // With its subfolders; withTool adds the transfer tool. talkbackAddress is a fresh UUID.
    virtual QCoro::Task<std::optional<CorvaneStorageDescriptionResult>>
    folderCopy(qint64 customerId, qint64 userId, qint64 folderId, bool withTool, QString locale,
               QString talkbackAddress) = 0;
};

// Over the program's client, which outlives it; used only as a call starts.
class TempFileService final : public ITempFileService
{
public:
    explicit TempFileService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<std::optional<CorvaneStorageDescriptionResult>>
    fileCopy(qint64 customerId, qint64 userId, qint64 fileId) override;
    QCoro::Task<std::optional<CorvaneStorageDescriptionResult>>
    folderCopy(qint64 customerId, qint64 userId, qint64 folderId, bool withTool, QString locale,
               QString talkbackAddress) override;

private:
    Client &m_client;
};

} // namespace zt
