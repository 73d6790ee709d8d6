#include "core/edit/zt_selection_lock.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/services/entity_lock_service.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/client/client.h"
#include "protocol/results/results.h"

namespace zt {

namespace zt_selection_lock {

void fireLockError(const ZTLockContext &context, const QString &message)
{
    if (context.bus)
        context.bus->fire(SimpleErrorEvent{message, std::nullopt});
}

} // namespace zt_selection_lock

ZTSelectionLock::ZTSelectionLock(ZTLockContext context, QString className, QList<qint64> ids,
                                 bool held)
    : m_context(std::move(context))
    , m_className(std::move(className))
    , m_ids(std::move(ids))
    , m_held(held)
{}

ZTSelectionLock::ZTSelectionLock(ZTSelectionLock &&other) noexcept
    : m_context(std::move(other.m_context))
    , m_className(std::move(other.m_className))
    , m_ids(std::move(other.m_ids))
    , m_held(std::exchange(other.m_held, false))
{}

ZTSelectionLock &ZTSelectionLock::operator=(ZTSelectionLock &&other) noexcept
{
    if (this != &other) {
        if (takeHeld())
            detach(release(m_context, m_className, m_ids), "releasing replaced record locks");
        m_context = std::move(other.m_context);
        m_className = std::move(other.m_className);
        m_ids = std::move(other.m_ids);
        m_held = std::exchange(other.m_held, false);
    }
    return *this;
}

ZTSelectionLock::~ZTSelectionLock()
{
    if (takeHeld())
        detach(release(m_context, m_className, m_ids), "releasing record locks");
}

ZTSelectionLock ZTSelectionLock::adopt(ZTLockContext context, QString className, QList<qint64> ids)
{
    const bool held = !ids.isEmpty();
    return ZTSelectionLock(std::move(context), std::move(className), std::move(ids), held);
}

bool ZTSelectionLock::takeHeld()
{
    return std::exchange(m_held, false);
}

QList<qint64> ZTSelectionLock::handOver()
{
    m_held = false;
    return m_ids;
}

void ZTSelectionLock::releaseAdopted(std::shared_ptr<ZTSelectionLock> lock, bool signedIn,
                                     const std::function<void(std::function<void()>)> &whenSettled)
{
    if (!lock)
        return;
    if (!signedIn)
        lock->handOver();
    if (whenSettled)
        whenSettled([lock]() mutable { lock.reset(); });
}

bool ZTSelectionLock::handOverTo(const QString &tag, const IWidgetFactory *factory)
{
    if (!factory || !factory->isRegistered(tag))
        return false;
    handOver();
    return true;
}

QCoro::Task<bool> ZTSelectionLock::doUnlockAllEntities()
{
    if (!takeHeld())
        co_return false;
    // The arguments are copied before the wait: this object may be gone when it ends.
    co_return co_await release(m_context, m_className, m_ids);
}

QCoro::Task<bool> ZTSelectionLock::release(ZTLockContext context, QString className,
                                           QList<qint64> ids)
{
    if (ids.isEmpty() || !context.client)
        co_return false;
    const qsizetype count = ids.size();
    const CallResult<bool> released =
        co_await EntityLockService(*context.client)
            .unlockMultiple(context.customerId, className, std::move(ids), context.userId);
    if (released.isFailed())
        co_return false;
    if (!released.valueOr(false)) {
        logger().log(Level::WARNING,
                     QStringLiteral("unlockMultiple of %1 %2 records answered false")
                         .arg(count)
                         .arg(className));
        co_return false;
    }
    co_return true;
}

bool ZTSelectionLock::checkSelectionNotEmpty(const ZTLockContext &context,
                                             const ZTSelection &selection)
{
    if (!selection.ids.isEmpty())
        return true;
    zt_selection_lock::fireLockError(context, context.texts().selectSomethingFirst());
    return false;
}

QCoro::Task<bool> ZTSelectionLock::checkSelectionNotLocked(ZTLockContext context,
                                                           ZTSelection selection,
                                                           std::function<bool()> shown)
{
    if (!context.client)
        co_return false;
    const QString className = selection.className;
    const qint64 id = selection.firstId();
    const CallResult<CorvaneEntityLocksIsLockedResult> answer =
        co_await EntityLockService(*context.client)
            .isLocked(context.customerId, className, id,
                      QStringLiteral("isLocked(%1, %2)").arg(className).arg(id));
    if (answer.isFailed()) {
        if (context.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*context.bus, *answer.failure());
        co_return false;
    }
    if (answer && answer->locked) {
        if (!shown || shown())
            zt_selection_lock::fireLockError(context, context.texts().itemLocked());
        co_return false;
    }
    co_return true;
}

void ZTSelectionLock::doReportLockingFailure(const ZTLockContext &context)
{
    zt_selection_lock::fireLockError(context, context.texts().notAllRecordsLocked());
}

QCoro::Task<> ZTSelectionLock::doLockAllEntities(ZTLockContext context, ZTSelection selection,
                                                 Continuation continuation, Options options)
{
    return doLock(Kind::all, std::move(context), std::move(selection), std::move(continuation),
                  std::move(options));
}

QCoro::Task<> ZTSelectionLock::doLockEntity(ZTLockContext context, ZTSelection selection,
                                            Continuation continuation, Options options)
{
    return doLock(Kind::one, std::move(context), std::move(selection), std::move(continuation),
                  std::move(options));
}

QCoro::Task<CallResult<bool>> ZTSelectionLock::lockOrRelease(Kind kind, ZTLockContext context,
                                                             QString className, QList<qint64> ids)
{
    if (!context.client || ids.isEmpty())
        co_return CallResult<bool>::nothing();
    CallResult<bool> locked = CallResult<bool>::nothing();
    if (kind == Kind::all) {
        locked = co_await EntityLockService(*context.client)
                     .lockMultiple(context.customerId, className, ids, context.userId);
    } else {
        locked = co_await EntityLockService(*context.client)
                     .lock(context.customerId, className, ids.first(), context.userId);
    }
    if (locked.isFailed()) {
        const QList<qint64> asked = kind == Kind::all ? ids : QList<qint64>{ids.first()};
        co_await release(std::move(context), std::move(className), asked);
    }
    co_return locked;
}

QCoro::Task<> ZTSelectionLock::doLock(Kind kind, ZTLockContext context, ZTSelection selection,
                                      Continuation continuation, Options options)
{
    if (!checkSelectionNotEmpty(context, selection))
        co_return;
    // Captured now: the release addresses these records whatever the screen selects later.
    const QString className = selection.className;
    const QList<qint64> ids =
        kind == Kind::all ? selection.ids : QList<qint64>{selection.firstId()};

    ZTSelectionLock lock;
    if (options.factory && !options.factory->isRegistered(options.tag)) {
        lock = ZTSelectionLock(context, className, ids, false);
    } else {
        if (!context.client) {
            doReportLockingFailure(context);
            co_return;
        }
        const CallResult<bool> locked = co_await lockOrRelease(kind, context, className, ids);
        if (!locked.valueOr(false)) {
            // A refusal of several may have locked some before the one held elsewhere.
            if (!locked.isFailed())
                co_await release(context, className, ids);
            if (locked.isFailed() && kind == Kind::one) {
                if (context.bus)
                    ZTErrorHandlingMixin::doReportErrorResult(*context.bus, *locked.failure());
            } else if (locked.isFailed() ||
                       (kind == Kind::all && options.refusalOfSeveralIsFailure)) {
                doReportLockingFailure(context);
            } else {
                zt_selection_lock::fireLockError(context, context.texts().itemLocked());
            }
            co_return;
        }
        lock = ZTSelectionLock(context, className, ids, true);
    }

    std::exception_ptr failure;
    try {
        co_await continuation(lock);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && context.bus)
        ZTErrorHandlingMixin::doReportErrorResult(*context.bus, failure);
    // What the continuation neither handed over nor released goes back at once.
    co_await lock.doUnlockAllEntities();
}

} // namespace zt
