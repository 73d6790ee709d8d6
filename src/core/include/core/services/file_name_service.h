#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace zt {

class Client;
class CorvaneFile;
class CorvaneValidationResult;

// What a screen asks about a file's name in a folder: the server's findings on a candidate
// record, the file of that name, and whether a name is taken (for the rename rule). Provided in
// the root scope; each call goes through the call wrapper, which logs a failure.
class IFileNameService
{
public:
    using ExistsByName = std::function<QCoro::Task<CallResult<bool>>(const QString &name)>;

    virtual ~IFileNameService() = default;

    virtual QCoro::Task<CallResult<CorvaneValidationResult>> validate(CorvaneFile candidate,
                                                                      QString locale) = 0;
    virtual QCoro::Task<CallResult<std::optional<CorvaneFile>>>
    findByName(qint64 customerId, qint64 folderId, QString name) = 0;
    // The question for one folder of one customer; it holds only the client.
    virtual ExistsByName existsByName(qint64 customerId, qint64 folderId) = 0;
};

// Over the program's client, which outlives it; used only as a call starts.
class FileNameService final : public IFileNameService
{
public:
    explicit FileNameService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<CallResult<CorvaneValidationResult>> validate(CorvaneFile candidate,
                                                              QString locale) override;
    QCoro::Task<CallResult<std::optional<CorvaneFile>>>
    findByName(qint64 customerId, qint64 folderId, QString name) override;
    ExistsByName existsByName(qint64 customerId, qint64 folderId) override;

private:
    Client &m_client;
};

} // namespace zt
