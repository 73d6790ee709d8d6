#include "core/services/run_mode_service.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/zt_detach.h"
#include "protocol/client/client.h"

namespace zt {

QString ZTRunMode::text() const
{
    return state == State::answered ? answer : QStringLiteral("--");
}

bool ZTRunMode::marksWindow() const
{
    return state == State::answered && (answer.contains(kDevelopment) || answer.contains(kStaging));
}

RunModeService::RunModeService(QObject *owner)
    : QObject(owner)
{}

void RunModeService::follow(Client *client)
{
    if (m_following && client == m_client)
        return;
    m_following = true;
    m_client = client;
    // An answer still on its way belongs to the call before: it is dropped.
    ++m_call;
    m_asking = false;
    set(ZTRunMode{});
    if (client != nullptr)
        detach(ask(m_call), "asking the run mode");
}

QCoro::Task<void> RunModeService::ask(quint64 call)
{
    QPointer<RunModeService> self(this);
    Client *client = m_client;
    m_asking = true;
    const CallResult<QString> answer = co_await ZTClientCallMixin::doClientCall(
        [client] { return client->corvaneApplication.runMode(); },
        QStringLiteral("fetching run mode"));
    if (!self || self->m_call != call)
        co_return;
    self->m_asking = false;
    if (answer.isAnswered()) {
        self->set(ZTRunMode::answered(answer.value()));
        co_return;
    }
    logger().log(Level::WARNING, QStringLiteral("the server's run mode is unknown"));
    self->set(ZTRunMode::failed());
}

void RunModeService::set(ZTRunMode mode)
{
    m_mode = std::move(mode);
    Q_EMIT changed();
}

} // namespace zt
