#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "protocol/results/results.h"

#include <qcoro/qcorotask.h>

namespace zt {

class Client;

// The server's stock figure of a shop file's stock field, as the stock viewers show it.
// Provided in the root scope.
class IStockFigureService
{
public:
    virtual ~IStockFigureService() = default;

    // The figure and its label of the file's stock field `name`, through the call wrapper,
    // which logs a failure.
    virtual QCoro::Task<CallResult<CorvaneStockItemHistoryFetchResult>>
    find(qint64 customerId, qint64 fileId, QString name) = 0;
};

// Over the program's client, which outlives it; used only as a call starts.
class StockFigureService final : public IStockFigureService
{
public:
    explicit StockFigureService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<CallResult<CorvaneStockItemHistoryFetchResult>>
    find(qint64 customerId, qint64 fileId, QString name) override;

private:
    Client &m_client;
};

} // namespace zt
