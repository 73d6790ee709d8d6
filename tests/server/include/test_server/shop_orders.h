#pragma once

#include "test_server/record_fixtures.h"

namespace zt {

// Makes the server answer the processing logs of a shop cart, for the sessions that may read
// the customer (403 otherwise):
// corvaneShopCartPersister.findShopCartLogsById(customerId, shopCartId): the map from log name
// to Markdown text the server state's "shopCartLogs" holds under the cart's id, in its order;
// an empty map for a cart without logs or of another customer. A failure is scripted with
// the loopback server's answer sequences.
void serveShopOrders(LoopbackServer &server, RecordFixtures &records);

} // namespace zt
