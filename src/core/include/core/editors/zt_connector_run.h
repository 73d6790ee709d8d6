#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/editors/zt_connector_rules.h"
#include "pkg_core/logging.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <utility>

namespace zt {

class Client;
class ZTEventBus;

// The two calls a connector makes per record, each through the server-call wrapper.
struct ZTConnectorPersister
{
    using Fresh = std::shared_ptr<IDatabaseObject>;
    // The server's record of the stored one's customer and id; nothing when it is gone.
    std::function<QCoro::Task<CallResult<Fresh>>(qint64 customerId, qint64 id)> reload;
    // Stores the record over the version it carries; false when the server holds another.
    std::function<QCoro::Task<CallResult<bool>>(Fresh record, bool withThumbnailsAndPreviews)>
        update;

    bool isValid() const { return reload && update; }
    // The persister of a class of the connectors' tables; empty for any other.
    static ZTConnectorPersister of(EntityClass entityClass, QPointer<Client> client);
};

enum class ZTConnectorOutcome { changed, unchanged, failed };

// Counts one record's outcome in the summary of a run over many records.
template <class Summary>
void countOutcome(Summary &summary, ZTConnectorOutcome outcome)
{
    switch (outcome) {
    case ZTConnectorOutcome::changed:
        ++summary.changed;
        break;
    case ZTConnectorOutcome::unchanged:
        ++summary.unchanged;
        break;
    case ZTConnectorOutcome::failed:
        ++summary.failed;
        break;
    }
}

// What a run over many records shares with its tasks, which may outlive the run's owner:
// whether it runs, how far it got and the release held until it settles. The owner, while it
// lives, hears every change (runningChanged, progressChanged).
template <class Owner>
struct ZTRunProgress
{
    QPointer<Owner> owner;
    bool running = false;
    int done = 0;
    int total = 0;
    std::function<void()> release;

    void setRunning(bool value)
    {
        running = value;
        if (owner)
            Q_EMIT owner->runningChanged(value);
    }
    void progress() const
    {
        if (owner)
            Q_EMIT owner->progressChanged(done, total);
    }
    // At once when no run is under way, else once it settled (in place of one held before).
    void releaseWhenSettled(std::function<void()> then)
    {
        if (!then)
            return;
        if (running)
            release = std::move(then);
        else
            then();
    }
    // The run is over: no longer running, and the held release goes.
    void settle()
    {
        setRunning(false);
        if (std::function<void()> then = std::exchange(release, {}))
            then();
    }
};

struct ZTConnectorSummary
{
    int total = 0;
    int changed = 0;
    int unchanged = 0;
    int failed = 0;
    bool cancelled = false;
    QHash<qint64, ZTConnectorOutcome> outcomes;

    int done() const { return changed + unchanged + failed; }
};

// A connector's save over one record or many, one record at a time: the record of the store
// (an id it does not hold fails), read again from the server, its id list changed and, when
// that changes something, updated with the version just read, so another client's write in
// between is never overwritten and a write during the run is refused rather than lost. A
// refusal, a record gone or a failed call is reported and counted as failed; the run goes on.
// Cancel (or the owner going) stops before the next record; the call under way settles.
class ZTConnectorRun final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTConnectorRun")

    using Lookup = std::function<std::shared_ptr<const IDatabaseObject>(qint64 id)>;
    // The new list for the server's current one; none: nothing to change.
    using Change =
        std::function<std::optional<QList<qint64>>(const std::optional<QList<qint64>> &current)>;

    struct Options
    {
        QPointer<Client> client;
        QPointer<ZTEventBus> bus;
        Lookup lookup;
        ZTConnectorColumn column = ZTConnectorColumn::metadataDefinitions;
        Change change;
        bool withThumbnailsAndPreviews = true;
        // Tests give a persister of their own; empty: the client's of each record's class.
        std::function<ZTConnectorPersister(EntityClass)> persisterOf = {};
    };

    explicit ZTConnectorRun(Options options, QObject *parent = nullptr);
    ~ZTConnectorRun() override;

    bool isRunning() const;
    int done() const;
    int total() const;

    // Runs over the ids once; a second run while one goes answers an empty summary.
    QCoro::Task<ZTConnectorSummary> run(QList<qint64> ids);
    void cancel();
    // Runs release once: now, or when the record under way has settled.
    void releaseWhenSettled(std::function<void()> release);

Q_SIGNALS:
    void progressChanged(int done, int total);
    void runningChanged(bool running);

private:
    struct Shared;
    static QCoro::Task<ZTConnectorSummary> runOver(std::shared_ptr<Shared> shared,
                                                   QList<qint64> ids);
    static QCoro::Task<ZTConnectorOutcome> one(std::shared_ptr<Shared> shared, qint64 id);

    std::shared_ptr<Shared> m_shared;
};

} // namespace zt
