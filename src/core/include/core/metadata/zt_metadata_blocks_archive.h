#pragma once

#include "pkg_core/logging.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace zt {

class Client;
class FileIo;
class ZTBusyModel;
class ZTEventBus;

// The archive of a PDF-blocks file's blocks, which the file-type viewer offers: the server packs
// it, the client saves it into Downloads as "<name without last extension>.zip". Offering it is
// a display choice; the server decides who gets it.
class ZTMetadataBlocksArchive final
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataBlocksArchive")

    // The file the archive is of.
    struct File
    {
        qint64 customerId = 0;
        qint64 parentId = 0;
        qint64 id = 0;
        QString name;
    };
    // What a download uses; each may be missing (then that step is skipped).
    struct Services
    {
        // The server's archive of a file: (customer, parent folder, file) to its bytes.
        std::function<QCoro::Task<QByteArray>(qint64, qint64, qint64)> toArchive;
        QPointer<FileIo> files;
        QPointer<ZTEventBus> bus;
        QPointer<ZTBusyModel> busy;
    };

    // "<name up to its last \".\">.zip"; a name without "." keeps all of it.
    static QString archiveName(const QString &fileName);
    // Offered for the value "blocks" while nothing keeps the busy model busy, to administrators
    // and to users acting for another customer.
    static bool isOffered(const QString &value, bool administrator, bool actingForAnother,
                          bool busy);
    // The server's call through the client.
    static std::function<QCoro::Task<QByteArray>(qint64, qint64, qint64)>
    serverCall(Client &client);

    // Busy while it runs (released on every path): the notice "Creating archive" with the
    // archive's name, the call, the bytes saved into Downloads with the save's own notice (an
    // empty answer saves nothing); a failure is the error notice "Failed" with its text.
    static QCoro::Task<> download(Services services, File file);
};

} // namespace zt
