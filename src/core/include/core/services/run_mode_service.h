#pragma once

#include "pkg_core/logging.h"

#include <QObject>
#include <QPointer>
#include <QString>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/zt_latest_query.h"

#include <qcoro/qcorotask.h>
#endif

namespace zt {

class IServerInfoService;

// The server's run mode as far as this client knows it.
struct ZTRunMode
{
    enum class State { pending, answered, failed };

    // The words a run mode is told apart by (the server may add to them, "eu-staging-2").
    static inline const QString kDevelopment = QStringLiteral("development");
    static inline const QString kStaging = QStringLiteral("staging");
    static inline const QString kProduction = QStringLiteral("production");

    State state = State::pending;
    QString answer; // when answered

    static ZTRunMode answered(QString text) { return {State::answered, std::move(text)}; }
    static ZTRunMode failed() { return {State::failed, {}}; }

    // What the display tests: the answer, "--" while there is none.
    QString text() const;
    // A development or staging server marks the window. Never after a failure: an unknown
    // server is not presented as a test server either.
    bool marksWindow() const;
};

// The server's run mode for the part that owns it (the footer's indicator, the development
// banner), one call at a time: asked again only when the client above the owner is another one.
// An answer of an earlier call, or one that comes after the owner is gone, is dropped.
class RunModeService final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("RunModeService")

    explicit RunModeService(QObject *owner);

    // Asks that server unless it was the one asked last; none: pending, nothing asked. The
    // service is the scope's above the owner, which outlives the owner.
    void follow(IServerInfoService *server);
    const ZTRunMode &runMode() const { return m_mode; }
    bool isAsking() const { return m_query.isAsking(); }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> ask(IServerInfoService *server);
    void set(ZTRunMode mode);

    IServerInfoService *m_server = nullptr;
    bool m_following = false;
    ZTLatestQuery<CallResult<QString>> m_query{this, "asking the run mode"};
    ZTRunMode m_mode;
};

} // namespace zt
