#pragma once

#include "pkg_core/json_value.h"
#include "test_server/record_fixtures.h"
#include "test_server/upload_storage.h"

#include <QList>
#include <QString>

namespace zt {

// What the customer editions' demo needs of the server beside its records:
// - corvaneFilePersister.insert as the records answer it; an insert without thumbnails and
//   previews (an upload the client files by trim box) is kept (trimboxUploads(), POST {} to
//   "/_control/trimboxUploads": [{"fileId", "customerId", "path"}]) and printed on the console;
// - "/_control/rename" (POST {"className", "id", "name"}): the record renamed as another client
//   would, written anew and pushed (400 without those keys, 404 without the record).
class EditionAnswers final
{
public:
    EditionAnswers(LoopbackServer &server, RecordFixtures &records, UploadStorage &uploads);

    // After the records' own answers, which the insert refines.
    void serve();
    void clear() { m_trimboxUploads.clear(); }

    struct TrimboxUpload
    {
        qint64 fileId = 0;
        qint64 customerId = 0;
        QString path;
    };
    const QList<TrimboxUpload> &trimboxUploads() const { return m_trimboxUploads; }
    // False when there is no such record.
    bool rename(const QString &className, qint64 id, const QString &name);

private:
    HttpReply insertFile(const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    UploadStorage &m_uploads;
    QList<TrimboxUpload> m_trimboxUploads;
};

} // namespace zt
