#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/edit/zt_record_persister.h"
#include "core/editors/zt_record_editor_rules.h"
#include "protocol/records/entity_records.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace zt {

class Client;
class ZTEventBus;

// The file record editor's server calls, each through the call wrapper.
namespace ZTFileRecordCalls {

// The file persister of the editor's session: validate adds the PDF name finding of the file
// types that need one (nameMessage gives its text in the language of the moment), insert and
// update ask the server to make thumbnails and previews, read gives the stored file. A call
// after the client went fails.
ZTRecordPersister persister(QPointer<Client> client, std::function<QString()> nameMessage);

// What follows a file the editor stored, inside its save: an update has the server derive the
// file's fields again (with thumbnails and previews for a "blocks" file); a failure of that is
// reported on the bus, the record being stored all the same.
std::function<QCoro::Task<>(std::shared_ptr<const IDatabaseObject> stored, ZTSaveKind kind)>
afterStore(QPointer<Client> client, QPointer<ZTEventBus> bus);

// Has the server derive the stored file's fields again.
QCoro::Task<CallResult<void>> syncFields(QPointer<Client> client, qint64 customerId, qint64 id,
                                         bool withThumbnailsAndPreviews);

// Has the server render the unsaved form as a volatile PDF: the file is validated first (its
// findings are not used; a failed call stops), then toVolatilePDF under the user's customer,
// whose answer comes back (false: refused). The server announces the pages with
// CorvanePreviewChanged.
QCoro::Task<CallResult<bool>> renderVolatile(QPointer<Client> client, qint64 customerId,
                                             CorvaneFile file, QString locale);

} // namespace ZTFileRecordCalls

} // namespace zt
