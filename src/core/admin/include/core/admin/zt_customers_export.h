#pragma once

#include "pkg_core/json_value.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

// moc cannot parse the coroutine headers; nothing here needs moc.
#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class Client;
class ZTEventBus;

// What the customers' export reads beyond the store: the names of every listed customer's
// metadata definitions, since a customer lists definitions of other customers than the one
// signed in.
struct ZTCustomersExport
{
    // One id-to-name map over the definitions of those customers, fetched side by side (one
    // "find" each); none when any fetch failed, the failure reported on the bus.
    static QCoro::Task<std::optional<QHash<qint64, QString>>>
    definitionNames(QPointer<Client> client, QPointer<ZTEventBus> bus, QList<qint64> customerIds);

    // The exported "metadataDefinitionIds" with each name once, the first occurrence kept:
    // definitions of two customers may carry one name.
    static void namesOnce(JsonMap &object);
};

} // namespace zt
