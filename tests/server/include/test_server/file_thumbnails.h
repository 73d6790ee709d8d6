#pragma once

#include "test_server/record_fixtures.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class QImage;

namespace zt {

// A picture the server drew, as the PNG bytes it serves.
QByteArray pngBytes(const QImage &image);

// Thumbnails that the server draws itself for the CorvaneFile records of a RecordFixtures:
// corvaneStorage.getThumbnailLink(host, storageId, customerId, fileId, version) answers the
// address of a PNG on the storage host (the other origin, so it never sees the session key),
// or null for a file the customer does not have; 403 for a session that may not read the
// customer. Each file and version is drawn once: a tile in a colour of its name with a mark of
// its kind (document, image, anything else).
class FileThumbnails final
{
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    FileThumbnails(LoopbackServer &server, RecordFixtures &records);

    void serve();

    // The PNG of a file record as the server draws it.
    static QByteArray draw(const JsonMap &file);

private:
    HttpReply answer(const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    QHash<QString, QString> m_links; // "<fileId>:<version>" -> address
};

} // namespace zt
