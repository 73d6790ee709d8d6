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
class IMetadataDefinitionLookup;
class ZTEventBus;

// The paths of the records that link definitions name by default, by record id; a null text
// where the server had none.
struct ZTDefinitionLinkPaths
{
    QHash<qint64, QString> files;
    QHash<qint64, QString> folders;
};

// The metadata definitions' export writes a link definition's defaults as the paths of the
// records they name, since another customer's ids would name its own records.
struct ZTMetadataDefinitionsExport
{
    // One path asked of the server: a file's or a folder's.
    struct PathRequest
    {
        bool folder = false;
        qint64 id = 0;
        bool operator==(const PathRequest &) const = default;
    };
    struct Requests
    {
        QList<PathRequest> paths;
        // The first active link definition whose default is no record id: nothing is asked.
        QString notAnId;
    };

    // "FileLink", "DnaLink", "PdflibBlocksTemplateLink".
    static bool isFileLink(const QString &inputType);
    // Per file link type, then "FolderLink": the active definitions of that type in the
    // lookup's order, each default of at least 1 asked once per definition.
    static Requests requests(const IMetadataDefinitionLookup &definitions);
    // The paths asked one after the other; none when a call failed (reported on the bus).
    static QCoro::Task<std::optional<ZTDefinitionLinkPaths>> fetch(QPointer<Client> client,
                                                                   QPointer<ZTEventBus> bus,
                                                                   qint64 customerId,
                                                                   QList<PathRequest> requests);
    // A link definition's settings' "defaultValue" and input validation's "default" replaced,
    // where they are record ids, by the path of that id, or null without one.
    static void replaceDefaults(JsonMap &object, const ZTDefinitionLinkPaths &paths);
};

} // namespace zt
