#include "core/services/run_mode_service.h"

#include "core/services/server_info_service.h"
#include "pkg_core/zt_detach.h"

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

void RunModeService::follow(IServerInfoService *server)
{
    if (m_following && server == m_server)
        return;
    m_following = true;
    m_server = server;
    // An answer still on its way belongs to the call before: it is dropped.
    m_query.drop();
    set(ZTRunMode{});
    if (server != nullptr)
        detach(ask(server), "asking the run mode");
}

QCoro::Task<void> RunModeService::ask(IServerInfoService *server)
{
    const std::optional<CallResult<QString>> answer = co_await m_query.ask(server->runMode());
    if (!answer)
        co_return; // a later call took over, or the owner went
    if (answer->isAnswered()) {
        set(ZTRunMode::answered(answer->value()));
        co_return;
    }
    logger().log(Level::WARNING, QStringLiteral("the server's run mode is unknown"));
    set(ZTRunMode::failed());
}

void RunModeService::set(ZTRunMode mode)
{
    m_mode = std::move(mode);
    Q_EMIT changed();
}

} // namespace zt
