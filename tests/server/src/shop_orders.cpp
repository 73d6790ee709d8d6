/*
 * Answers findShopCartLogsById with the logs that the server state holds for one cart, as an
 * object of names and texts.
 */
#include "test_server/shop_orders.h"

#include "protocol/serialization/wire_encoding.h"

namespace zt {

void serveShopOrders(LoopbackServer &server, RecordFixtures &records)
{
    server.setHandler(
        RecordFixtures::persisterOf(QStringLiteral("CorvaneShopCart")),
        QStringLiteral("findShopCartLogsById"), [&records](const RecordedRequest &request) {
            const qint64 customerId = request.argument(u"customerId").toInt();
            if (!records.mayRead(request.http.header("authorization"), customerId))
                return HttpReply{403, {}, {}};
            const qint64 cartId = request.argument(u"shopCartId").toInt();
            const JsonMapPtr cart = records.record(QStringLiteral("CorvaneShopCart"), cartId);
            JsonMapPtr logs = JsonMap::create();
            // The cart must belong to the customer whose access was checked. Otherwise the answer
            // is an empty object with status 200, just as for a cart without logs.
            if (cart && cart->value(u"customerId").toInt() == customerId) {
                const JsonValue all = records.serverState().value(u"shopCartLogs");
                // The logs are keyed by the cart id as a decimal string: cart 12 reads the entry
                // "12".
                if (const JsonMap *byCart = all.mapIf()) {
                    if (const JsonMap *own = byCart->value(QString::number(cartId)).mapIf())
                        for (const auto &[name, text] : *own)
                            logs->append(name, text);
                }
            }
            return HttpReply{200, writeJson(JsonValue(logs))};
        });
}

} // namespace zt
