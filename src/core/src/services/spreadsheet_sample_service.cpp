#include "core/services/spreadsheet_sample_service.h"

#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "protocol/client/client.h"
#include "protocol/client/server_client_exception.h"
#include "protocol/results/results.h"

#include <QTimer>

namespace zt {

namespace {

// The call's answer, or CallTimeoutException once the limit passed first; a late answer is
// dropped (the call itself ends with the client's own time-out).
template <class T>
QCoro::Task<T> withinLimit(QCoro::Task<T> call, std::chrono::milliseconds limit)
{
    struct Race
    {
        std::optional<T> value;
        std::exception_ptr error;
        bool answered = false;
        ZTCompletion settled;
    };
    auto race = std::make_shared<Race>();
    const auto run = [](QCoro::Task<T> task, std::shared_ptr<Race> into) -> QCoro::Task<> {
        try {
            into->value.emplace(co_await std::move(task));
        } catch (...) {
            into->error = std::current_exception();
        }
        into->answered = true;
        into->settled.complete();
    };
    detach(run(std::move(call), race), "a spreadsheet sample call");
    if (!race->answered) {
        QTimer::singleShot(limit, [race] { race->settled.complete(); });
        co_await race->settled;
    }
    if (!race->answered)
        throw CallTimeoutException(limit);
    if (race->error)
        std::rethrow_exception(race->error);
    co_return std::move(*race->value);
}

} // namespace

QCoro::Task<CallResult<std::optional<CorvaneStorageDescriptionResult>>>
SpreadsheetSampleService::createCopy(qint64 customerId, qint64 userId, qint64 fileId,
                                     std::chrono::milliseconds timeout)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, userId, fileId, timeout] {
            return withinLimit(client->corvaneTempFile.createFromFileId(customerId, userId, fileId),
                               timeout);
        },
        QStringLiteral("Create temporary file from fileId %1").arg(fileId));
}

QCoro::Task<CallResult<QList<QList<QString>>>>
SpreadsheetSampleService::rowSamples(qint64 customerId, const CorvaneStorageDescriptionResult &copy,
                                     qint64 rows, qint64 fileId, std::chrono::milliseconds timeout)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, &copy, rows, timeout] {
            return withinLimit(
                client->corvaneSpreadsheetProcessor.getRowSamples(customerId, copy, rows), timeout);
        },
        QStringLiteral("Get row samples for fileId %1").arg(fileId));
}

} // namespace zt
