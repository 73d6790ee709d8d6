#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QHash>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace zt {

// Tells the callers who wait on a shared call that its answer is there.
class ZTSharedCallDone final : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void done();
};

// Overlapping calls of one key share the first one's answer: the later callers wait for it
// instead of asking the server again (a table asks the path of one link for every row that
// shows it). Answers are not kept: a call after the answer asks anew, so nothing goes stale.
// The calls in flight live on their own, so the owner may go while they run.
template <class Key, class Result>
class ZTSharedCalls final
{
public:
    QCoro::Task<Result> run(Key key, std::function<QCoro::Task<Result>()> call)
    {
        // Copied before the first wait: the owner, and this object, may be gone after it.
        const std::shared_ptr<Table> table = m_table;
        if (const std::shared_ptr<Pending> pending = table->value(key)) {
            co_await qCoro(&pending->signal, &ZTSharedCallDone::done);
            if (pending->error)
                std::rethrow_exception(pending->error);
            co_return *pending->result;
        }
        const auto pending = std::make_shared<Pending>();
        table->insert(key, pending);
        try {
            pending->result.emplace(co_await call());
        } catch (...) {
            pending->error = std::current_exception();
        }
        table->remove(key);
        Q_EMIT pending->signal.done();
        if (pending->error)
            std::rethrow_exception(pending->error);
        co_return *pending->result;
    }

    // How many keys are being asked for now.
    qsizetype inFlight() const { return m_table->size(); }

private:
    struct Pending
    {
        ZTSharedCallDone signal;
        std::optional<Result> result;
        std::exception_ptr error;
    };
    using Table = QHash<Key, std::shared_ptr<Pending>>;
    std::shared_ptr<Table> m_table = std::make_shared<Table>();
};

} // namespace zt
