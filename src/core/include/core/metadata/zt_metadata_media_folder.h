#pragma once

#include "protocol/records/entity_records.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class Client;

// The folder of a store record's own files, "<root folder name>/#<record id>;" below the
// store records' root folder. Looking it up changes nothing on the server; only ensure makes
// the folders that are missing (the server gives each its parent's groups). A failed call is
// logged by the server-call wrapper and gives none.
struct ZTMetadataMediaFolder
{
    static QString pathFragment(const QString &rootFolderName, qint64 recordId);
    static QCoro::Task<std::optional<CorvaneFolder>> find(Client &client, qint64 customerId,
                                                          QString rootFolderName, qint64 recordId);
    static QCoro::Task<std::optional<CorvaneFolder>>
    ensure(Client &client, qint64 customerId, QString rootFolderName, qint64 recordId);
};

} // namespace zt
