#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class Client;
class IRecordProviderBase;

// The users linked to one store record of the shop DNA, for the DNA list's users column.
namespace ZTDnaLinkedUsers {

// The ids the server streams for the store; a failure is the call's (the cell stays grey).
QCoro::Task<CallResult<QList<qint64>>> userIds(Client &client, qint64 customerId, qint64 dnaFileId);

} // namespace ZTDnaLinkedUsers

struct ZTDnaLinkedUsersCountsParams
{
    QPointer<Client> client;
    // Any change of a user record (a push) may change the links: the counts are asked again.
    IRecordProviderBase *users = nullptr;
    qint64 customerId = 0;
    // Whether the store's row shows now; none given: every store asked for shows.
    std::function<bool(qint64 dnaRecordId)> isShown = {};
    // How long painting must rest before the noted stores are asked.
    std::chrono::milliseconds debounce{200};
};

// The linked users of the DNA list's stores, for its painted users column. Paint only reads
// (userIds) and starts no call: a store without an answer is noted, and once painting rested
// for the debounce the noted stores whose rows still show are asked, one call per store, one
// at a time; a row scrolled away before its turn is not asked. Answers stay until a user record
// changes: then the shown stores are asked again and the others forgotten, to be asked when
// they show again. `cellChanged` names a store whose cell must be made again at its next paint
// (its answer came, or it was forgotten).
class ZTDnaLinkedUsersCounts final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDnaLinkedUsersCounts")
    using Params = ZTDnaLinkedUsersCountsParams;

    explicit ZTDnaLinkedUsersCounts(Params params, QObject *parent = nullptr);

    // The store's linked users; none until answered (noted to be asked).
    std::optional<QList<qint64>> userIds(qint64 dnaRecordId);

    // A user record changed: what was answered may be out of date.
    void ON_UsersChanged();

Q_SIGNALS:
    void cellChanged(qint64 dnaRecordId);

private:
    void note(qint64 dnaRecordId);
    bool shows(qint64 dnaRecordId) const;
    // The debounce ended: the noted stores that show are queued, the stale ones hidden forgotten.
    void askNoted();
    void forget(qint64 dnaRecordId);
    QCoro::Task<> countQueued();

    Params m_params;
    ZTSubscription m_userChanges;
    QTimer m_debounce;
    QHash<qint64, QList<qint64>> m_ids;
    QSet<qint64> m_stale; // answered before the last user change
    QSet<qint64> m_noted;
    QList<qint64> m_queue;
    std::optional<qint64> m_asking;
    bool m_askingStale = false; // a user change came while m_asking was being answered
};

} // namespace zt
