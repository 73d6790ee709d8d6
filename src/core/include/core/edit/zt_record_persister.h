#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "l10n/shared_text.h"
#include "pkg_server_utils/entity_class.h"
#include "protocol/results/results.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace zt {

class Client;
class IDatabaseObject;

// The calls of an entity's persister, each through the server-call wrapper (so each carries
// its time-out and a failure comes back as a result). A call left empty is one the entity does
// not have.
struct ZTRecordPersister
{
    using Record = std::shared_ptr<const IDatabaseObject>;
    std::function<QCoro::Task<CallResult<CorvaneValidationResult>>(Record, QString locale)>
        validate;
    std::function<QCoro::Task<CallResult<qint64>>(Record)> insert;
    std::function<QCoro::Task<CallResult<bool>>(Record)> update;
    // The stored record as the server holds it now (nothing when it has none).
    std::function<QCoro::Task<CallResult<Record>>(qint64 customerId, qint64 id)> read;

    // The persister of users, user groups, user settings, customers, folders, files, cards,
    // histories, shop carts, import and metadata definitions on the client (cards, histories
    // and shop carts have no validate; a file's update makes no thumbnails or previews); empty
    // calls for another class. A call after the client went fails.
    static ZTRecordPersister of(EntityClass entityClass, QPointer<Client> client);
};

// What the server is told and the messages are written in: the process-wide locale name
// ("nl_NL") and the language of the texts.
struct ZTEditLocale
{
    QString name;
    SharedText::Language language = SharedText::Language::en;
    // The locale of the moment (QLocale's default, which the locale model sets).
    static ZTEditLocale current();
};

} // namespace zt
