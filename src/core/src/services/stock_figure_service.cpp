/*
 * Fetches the stock item history of one file as a CallResult; the pending call keeps the client
 * and its own copy of the name, not the service.
 */
#include "core/services/stock_figure_service.h"

#include "protocol/client/client.h"

namespace zt {

QCoro::Task<CallResult<CorvaneStockItemHistoryFetchResult>>
StockFigureService::find(qint64 customerId, qint64 fileId, QString name)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, fileId, name = std::move(name)] {
            return client->corvaneStockItemHistoryPersister.find(customerId, fileId, name);
        },
        QStringLiteral("fetching the stock figure"));
}

} // namespace zt
