#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "l10n/shared_text.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class Client;
class IWidgetFactory;
class ZTEventBus;

// The records a handler works on, read when it starts: their class and ids.
struct ZTSelection
{
    QString className;
    QList<qint64> ids;

    // The first id, 0 when there is none.
    qint64 firstId() const { return ids.isEmpty() ? 0 : ids.first(); }
};

// Whom the locks are for and where the messages go. The client and the bus live as long as
// the program; a lock released after they are gone does nothing.
struct ZTLockContext
{
    QPointer<Client> client;
    QPointer<ZTEventBus> bus;
    qint64 customerId = 0;          // the effective customer
    std::optional<qint64> userId{}; // the signed-in user's record; none without one
    SharedText::Language language = SharedText::current().language();

    const SharedText &texts() const { return SharedText::of(language); }
};

struct ZTSelectionLockOptions
{
    // The component the ids go to: a tag the registry does not know (its placeholder opens)
    // takes no lock; the continuation still runs, with a lock that holds nothing.
    QString tag{};
    const IWidgetFactory *factory = nullptr;
    // A refused lockMultiple says "Not all records could be locked" (the lists), not "Item is
    // locked" (the Files application).
    bool refusalOfSeveralIsFailure = false;
};

// Locks of one class on a set of records, taken for the signed-in user and owned by this
// object: the class name and ids are those captured when the lock was taken, whatever the
// screen shows later, and they are released exactly once, by doUnlockAllEntities, by the
// destructor when nobody released or handed them over, or by whoever they were handed to.
// Releasing runs on the client alone, so it also ends when the screen that took the lock is
// gone. Move-only.
class ZTSelectionLock final
{
public:
    ZT_DECLARE_LOGGER("ZTSelectionLock")

    // What a handler does while it holds the lock; it launches the component that takes the
    // ids over with handOver(). What it leaves held is released when it returns; what it
    // throws is reported and the lock released.
    using Continuation = std::function<QCoro::Task<>(ZTSelectionLock &lock)>;

    using Options = ZTSelectionLockOptions;

    ZTSelectionLock() = default;
    ZTSelectionLock(ZTSelectionLock &&other) noexcept;
    ZTSelectionLock &operator=(ZTSelectionLock &&other) noexcept;
    ZTSelectionLock(const ZTSelectionLock &) = delete;
    ZTSelectionLock &operator=(const ZTSelectionLock &) = delete;
    ~ZTSelectionLock();

    // The locks a launched component takes over from its payload, to release when it goes.
    static ZTSelectionLock adopt(ZTLockContext context, QString className, QList<qint64> ids);

    bool isHeld() const { return m_held; }
    const QString &className() const { return m_className; }
    const QList<qint64> &ids() const { return m_ids; }

    // The ids for the component that releases them from now on; this object no longer does.
    QList<qint64> handOver();
    // handOver() for a launch of `tag`, when the registry builds a component for it. A tag
    // without one opens a placeholder that releases nothing, so the ids stay here and go back
    // when the continuation returns. True when handed over.
    bool handOverTo(const QString &tag, const IWidgetFactory *factory);

    // The end of a component's adopted lock: signed out, the server dropped it already and
    // nothing is asked; else it is released once `whenSettled` runs the release it is handed
    // (at once, or after the call under way).
    static void releaseAdopted(std::shared_ptr<ZTSelectionLock> lock, bool signedIn,
                               const std::function<void(std::function<void()>)> &whenSettled);

    // Releases the captured ids (unlockMultiple) once; a second call, or one on a lock that
    // holds nothing, asks nothing. True when released; a failure is logged by the call wrapper,
    // a false answer here.
    QCoro::Task<bool> doUnlockAllEntities();

    // "Select something first" and false for an empty selection; no server call.
    static bool checkSelectionNotEmpty(const ZTLockContext &context, const ZTSelection &selection);
    // Asks whether the first selected record is locked: "Item is locked" (only while `shown`
    // answers true, when given) and false when it is; a failed question is reported and
    // answers false as well.
    static QCoro::Task<bool> checkSelectionNotLocked(ZTLockContext context, ZTSelection selection,
                                                     std::function<bool()> shown = {});

    // Locks every selected record (lockMultiple) and runs the continuation. A refusal (the
    // server answered false) says "Item is locked" (or, by the options, "Not all records could
    // be locked"), a failed call "Not all records could be locked"; both release what was asked
    // and run nothing.
    static QCoro::Task<> doLockAllEntities(ZTLockContext context, ZTSelection selection,
                                           Continuation continuation, Options options = {});
    // The same for the first selected record alone (lock); a failed call is reported as the
    // server's error.
    static QCoro::Task<> doLockEntity(ZTLockContext context, ZTSelection selection,
                                      Continuation continuation, Options options = {});

    static void doReportLockingFailure(const ZTLockContext &context);

    // Which lock call asks: lockMultiple for the ids, or lock for the first.
    enum class Kind { all, one };
    // Asks the server to lock the ids for the signed-in user and gives its answer; without a
    // client nothing is asked and the answer is empty. A call that failed (a time-out too) may
    // still have locked some on the server: what was asked is released before the answer comes
    // back. A refusal is left to the caller.
    static QCoro::Task<CallResult<bool>> lockOrRelease(Kind kind, ZTLockContext context,
                                                       QString className, QList<qint64> ids);

private:
    ZTSelectionLock(ZTLockContext context, QString className, QList<qint64> ids, bool held);
    static QCoro::Task<> doLock(Kind kind, ZTLockContext context, ZTSelection selection,
                                Continuation continuation, Options options);
    static QCoro::Task<bool> release(ZTLockContext context, QString className, QList<qint64> ids);
    // Gives up what this object owns, for a release that must not touch it afterwards.
    bool takeHeld();

    ZTLockContext m_context;
    QString m_className;
    QList<qint64> m_ids;
    bool m_held = false;
};

} // namespace zt
