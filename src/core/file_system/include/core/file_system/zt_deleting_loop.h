#pragma once

#include "l10n/shared_text.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

class Client;
class ZTEventBus;

// Deletes records on the server one after another with a pause before each, for the deleting
// dialogs: the dialog shows the started count and asks to cancel; the deletion under way is
// never cut off, the next step ends the loop. A failure is reported (the server's error) and
// ends it; a loop that ends before the last record says how many of them went.
class ZTDeletingLoop final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDeletingLoop")

    enum class Records { files, users };

    struct Params
    {
        Records records = Records::files;
        QList<qint64> ids;
        QPointer<Client> client;
        QPointer<ZTEventBus> bus;
        qint64 customerId = 0; // the effective customer
        SharedText::Language language = SharedText::current().language();
        std::chrono::milliseconds pause{50}; // before each step
    };

    explicit ZTDeletingLoop(Params params, QObject *parent = nullptr);

    // The first step after the pause; once.
    void start();
    // The deletion under way ends, then the loop.
    void cancel();

    bool isCancelled() const { return m_cancelled; }
    bool isFinished() const { return m_finished; }
    int started() const { return m_started; }
    int deleted() const { return m_deleted; }
    int count() const { return m_count; }

Q_SIGNALS:
    void progressed(int started, int count);
    // Once: the list is done, cancelled or a deletion failed.
    void finished();

private:
    void schedule();
    QCoro::Task<> step();
    void finish();

    Params m_params;
    QList<qint64> m_left;
    int m_count = 0;
    int m_started = 0;
    int m_deleted = 0;
    bool m_cancelled = false;
    bool m_running = false;
    bool m_finished = false;
};

} // namespace zt
