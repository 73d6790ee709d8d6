#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace zt {

class Client;
class CorvaneStorageDescriptionResult;

// Sample rows of a spreadsheet stored on the server, in its two steps: the server makes a
// temporary copy of the file, then its spreadsheet processor samples that copy. Each call goes
// through the call wrapper (which logs a failure under the step's description) and fails after
// `timeout` when the server does not answer, so a waiting screen always comes to an end.
// Provided in the root scope.
class ISpreadsheetSampleService
{
public:
    static constexpr std::chrono::milliseconds kTimeout{60'000};

    virtual ~ISpreadsheetSampleService() = default;

    // The copy's description; nothing when the server has no such file for the customer.
    virtual QCoro::Task<CallResult<std::optional<CorvaneStorageDescriptionResult>>>
    createCopy(qint64 customerId, qint64 userId, qint64 fileId,
               std::chrono::milliseconds timeout = kTimeout) = 0;
    // At most `rows` rows of the copy, each a list of texts, as the file has them (rows may
    // differ in length). fileId only names the call in the log.
    virtual QCoro::Task<CallResult<QList<QList<QString>>>>
    rowSamples(qint64 customerId, const CorvaneStorageDescriptionResult &copy, qint64 rows,
               qint64 fileId, std::chrono::milliseconds timeout = kTimeout) = 0;
};

// Over the program's client, which outlives it; the client is used only as a call starts.
class SpreadsheetSampleService final : public ISpreadsheetSampleService
{
public:
    explicit SpreadsheetSampleService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<CallResult<std::optional<CorvaneStorageDescriptionResult>>>
    createCopy(qint64 customerId, qint64 userId, qint64 fileId,
               std::chrono::milliseconds timeout = kTimeout) override;
    QCoro::Task<CallResult<QList<QList<QString>>>>
    rowSamples(qint64 customerId, const CorvaneStorageDescriptionResult &copy, qint64 rows,
               qint64 fileId, std::chrono::milliseconds timeout = kTimeout) override;

private:
    Client &m_client;
};

} // namespace zt
