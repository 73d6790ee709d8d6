#pragma once

#include "protocol/records/entity_records.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class Client;
class FoldersStore;
class ZTEventBus;

// The server work of the link editors, for what the user asked: nothing here creates a
// record, and what is not found is reported on the bus (when one is given) as an error event.
struct ZTLinkEditing
{
    // The customer's store-data folder: the top-level folder the path fragment names (asked
    // for by the fragment, then found among the top-level folders the store fetches). None,
    // reported as "No DNA folder found", when the server knows no such folder or a call
    // failed.
    static QCoro::Task<std::optional<CorvaneFolder>> dnaFolder(Client &client,
                                                               FoldersStore &folders,
                                                               ZTEventBus *bus, qint64 customerId,
                                                               QString fragment);

    // The file whose stored content opens for that file: the file itself when its stored
    // content exists (asked by name under the customer, with the physical file), else the file
    // it belongs to, asked for under the file's own customer, and so on. It stops at a file
    // seen before and after ZTLinkPaths::kMaxSteps files; none then, reported as the missing
    // physical file of the last file asked (a failed fetch of an owner: as that failure).
    static QCoro::Task<std::optional<CorvaneFile>> contentFile(Client &client, ZTEventBus *bus,
                                                               qint64 customerId, CorvaneFile file);
};

} // namespace zt
