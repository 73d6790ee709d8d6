#include "pkg_core/zt_latest_query.h"

#include "pkg_core/logging.h"

namespace zt {

namespace detail {

void logLatestQueryFailure(const char *what, std::exception_ptr error)
{
    static Logger &logger = Logger::get(QStringLiteral("ZTLatestQuery"));
    QString reason = QStringLiteral("an unknown exception");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &thrown) {
        reason = QString::fromUtf8(thrown.what());
    } catch (...) {
    }
    logger.log(Level::WARNING, QString::fromUtf8(what) + QStringLiteral(" failed: ") + reason);
}

} // namespace detail

// What the load and its tickets share; a ticket keeps it after the load went.
struct ZTLatestLoad::Shared
{
    QPointer<const QObject> owner;
    const char *what = "";
    ErrorHandler onError;
    quint64 serial = 0;  // advanced by every start and drop: a ticket of another is stale
    quint64 started = 0; // the starts so far
    int busy = 0;        // steps of the current load under way
    ZTCompletion ended;  // completed when the current load goes stale

    void endCurrent()
    {
        ++serial;
        busy = 0;
        ended.complete();
        ended = ZTCompletion();
    }
};

ZTLatestLoad::ZTLatestLoad(const QObject *owner, const char *what, ErrorHandler onError)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->owner = owner;
    m_shared->what = what;
    m_shared->onError = std::move(onError);
}

ZTLatestLoad::~ZTLatestLoad()
{
    drop();
    // The handler may capture the owner: nothing calls it any more.
    m_shared->onError = nullptr;
}

ZTLatestLoad::Ticket ZTLatestLoad::start()
{
    m_shared->endCurrent();
    ++m_shared->started;
    return Ticket(m_shared, m_shared->serial, m_shared->ended);
}

void ZTLatestLoad::drop()
{
    m_shared->endCurrent();
}

quint64 ZTLatestLoad::generation() const
{
    return m_shared->started;
}

bool ZTLatestLoad::isBusy() const
{
    return m_shared->busy > 0;
}

bool ZTLatestLoad::Ticket::isCurrent() const
{
    return m_shared && m_shared->serial == m_serial && m_shared->owner;
}

void ZTLatestLoad::Ticket::fail(std::exception_ptr error) const
{
    if (!isCurrent())
        return;
    if (m_shared->onError)
        m_shared->onError(error);
    else
        detail::logLatestQueryFailure(m_shared->what, error);
}

const char *ZTLatestLoad::Ticket::what() const
{
    return m_shared ? m_shared->what : "a stale load";
}

void ZTLatestLoad::Ticket::watch(ZTCompletion settled, std::function<void()> whenStale) const
{
    if (isCurrent()) {
        ++m_shared->busy;
        settled.then([shared = m_shared, serial = m_serial] {
            if (shared->serial == serial)
                --shared->busy;
        });
    }
    ZTCompletion(m_ended).then(std::move(whenStale));
}

QCoro::Task<bool> ZTLatestLoad::Ticket::runStep(Ticket ticket, QCoro::Task<> task)
{
    const auto answered = [](QCoro::Task<> inner) -> QCoro::Task<bool> {
        co_await std::move(inner);
        co_return true;
    };
    const std::optional<bool> ended =
        co_await runStep(std::move(ticket), answered(std::move(task)));
    co_return ended.value_or(false);
}

} // namespace zt
