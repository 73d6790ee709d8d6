#pragma once

#include "core/edit/zt_flow_question.h"
#include "core/edit/zt_selection_lock.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace zt {

// What the Files application hands every drawer flow. The callbacks are the screen's: it
// guards them itself (a closed tab's callbacks do nothing), since a flow outlives its screen
// to release its locks and end its jobs.
struct ZTDrawerFlowContext
{
    ZTLockContext lock;    // client, bus, effective customer, user record, language
    QString applicationId; // owner of the status lines
    // True for "yes"; none given answers "no".
    std::function<QCoro::Task<bool>(ZTFlowQuestion)> ask{};
    std::function<QString()> newAddress{}; // a fresh version-4 UUID per job
    // A job's address is held (true) and dropped (false) again, exactly once each.
    std::function<void(const QString &address, bool held)> onTalkback{};
    std::function<void(bool busy)> setBusy{};
    QString locale = QStringLiteral("en_US"); // "nl_NL" or "en_US"
    // A job without a talkback line or an answer for this long is given up.
    std::chrono::milliseconds jobTimeout{60'000};

    const SharedText &texts() const { return lock.texts(); }
    QCoro::Task<bool> confirm(ZTFlowQuestion question) const;
    void fireError(const QString &message) const;
};

// One server job that talks back to a fresh address: the address is held from construction
// to finish() (the destructor finishes too); while follow() runs, the talkback records with
// exactly that address become the status line `statusName` of the application. finish() clears
// the line, cancels the subscription and drops the address, once.
class ZTTalkbackJob final
{
public:
    ZT_DECLARE_LOGGER("ZTTalkbackJob")

    ZTTalkbackJob(const ZTDrawerFlowContext &context, QString statusName);
    ~ZTTalkbackJob();
    ZTTalkbackJob(const ZTTalkbackJob &) = delete;
    ZTTalkbackJob &operator=(const ZTTalkbackJob &) = delete;

    const QString &address() const;

    // Runs the call and waits for it, or until the job was silent (no line, no answer) for the
    // context's time-out: false then, and the call's late answer is dropped. The call keeps
    // what it answers in state it shares, never in the caller's frame.
    QCoro::Task<bool> follow(std::function<QCoro::Task<>()> call);
    // A line of another record kind that the caller matched to this job's address: the
    // silence of the follow() under way starts again.
    void heard();

    void finish();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace zt
