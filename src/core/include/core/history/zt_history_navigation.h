#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_date_time.h"
#include "protocol/records/entity_records.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class Client;

// The server calls of a file's stored versions, each through the call wrapper.
struct ZTHistoryCalls
{
    std::function<QCoro::Task<CallResult<qint64>>(qint64 customerId, qint64 fileId)> count;
    std::function<QCoro::Task<CallResult<QList<qint64>>>(qint64 customerId, qint64 fileId)> ids;
    std::function<QCoro::Task<CallResult<std::optional<CorvaneHistory>>>(qint64 customerId,
                                                                         qint64 historyId)>
        find;
    // Whether the file and its physical content exist.
    std::function<QCoro::Task<CallResult<bool>>(qint64 customerId, qint64 parentId, qint64 id)>
        exists;

    // The calls on the client; a call after the client went fails.
    static ZTHistoryCalls of(QPointer<Client> client);
};

// Steps through a file's stored versions: position 0 is the file as stored now, then the
// versions in the server's order (the last the oldest). The counts and ids are read once. A
// step moves at once; the version it asks for is shown when it arrives, unless a later step was
// taken meanwhile. A version the server does not give (or a failed call) keeps the version shown
// and its position, and says so. Every version shown is a copy, with the changes from the one
// shown before.
class ZTHistoryNavigation final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTHistoryNavigation")

    // current: the file as the store holds it now (null when it holds none).
    using Current = std::function<std::shared_ptr<const CorvaneFile>(qint64 id)>;

    ZTHistoryNavigation(CorvaneFile entity, ZTHistoryCalls calls, Current current,
                        QObject *parent = nullptr);
    ~ZTHistoryNavigation() override;

    // Reads the count and the ids; only the first call asks.
    void start();

    qint64 count() const { return m_count; }
    const QList<qint64> &ids() const { return m_ids; }
    int index() const { return m_index; }
    bool isAtCurrent() const { return m_index == 0; }
    bool isAtOldest() const { return m_index + 1 >= m_ids.size(); }
    const CorvaneFile &entity() const { return m_entity; }
    // When the version shown was stored (none for the current file).
    const std::optional<ZTDateTime> &timestamp() const { return m_timestamp; }
    const std::optional<JsonList> &report() const { return m_report; }

    void oldest() { step(int(m_count)); }
    void older() { step(1); }
    void newer() { step(-1); }
    void newest() { step(-int(m_count)); }
    void step(int by);

    // What the content viewer is launched with: the id, or for a stored version (when the
    // server keeps more than one) a placeholder record of the id and version.
    QString contentPayload() const;
    // Asks whether the shown version's content exists, then tells contentChecked.
    void checkContent();

Q_SIGNALS:
    // The counts, the position or the version shown changed.
    void changed();
    // A version is shown (a stored one, or the current file again), with its changes.
    void versionShown(const CorvaneFile &record, const JsonList &report);
    void versionNotFound();
    void contentChecked(bool exists, const QString &payload);

private:
    struct Alive;
    static QCoro::Task<> load(std::shared_ptr<Alive> alive, ZTHistoryCalls calls, qint64 customerId,
                              qint64 fileId);
    static QCoro::Task<> fetch(std::shared_ptr<Alive> alive, ZTHistoryCalls calls,
                               qint64 customerId, qint64 historyId, int ticket, int from);
    static QCoro::Task<> askContent(std::shared_ptr<Alive> alive, ZTHistoryCalls calls,
                                    CorvaneFile shown, QString payload);
    void show(CorvaneFile next, std::optional<ZTDateTime> timestamp);

    std::shared_ptr<Alive> m_alive;
    ZTHistoryCalls m_calls;
    Current m_current;
    CorvaneFile m_launched;
    CorvaneFile m_entity;
    QList<qint64> m_ids;
    int m_index = 0;
    qint64 m_count = 0;
    std::optional<ZTDateTime> m_timestamp;
    std::optional<JsonList> m_report;
    bool m_started = false;
    int m_ticket = 0;
};

} // namespace zt
