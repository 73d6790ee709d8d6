#include "core/services/chat_visit_service.h"

#include "pkg_core/zt_microtask.h"
#include "protocol/chat/chat_records.h"
#include "protocol/client/client.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace zt {

// Shared with the visits still waiting for their turn, which may outlive the service.
struct ChatVisitService::State
{
    Client *client = nullptr; // null once the service is gone
    ZTCompletion lastVisit = ZTCompletion::completed();
    // Whom each holder keeps in the room: customer and user.
    QHash<const void *, QPair<qint64, qint64>> holders;
};

namespace {

QCoro::Task<void> chatVisitCall(Client *client, IChatVisitService::Visit visit, qint64 customerId,
                                qint64 userId)
{
    if (visit == IChatVisitService::Visit::enter)
        co_await client->corvaneChat.enter(customerId, userId);
    else
        co_await client->corvaneChat.leave(customerId, userId);
}

// Waits for the visits asked before it, makes the call, and then lets the next one go, however
// the call ended.
QCoro::Task<CallResult<void>> visitInTurn(std::shared_ptr<ChatVisitService::State> state,
                                          ZTCompletion before, ZTCompletion mine,
                                          IChatVisitService::Visit visit, qint64 customerId,
                                          qint64 userId)
{
    struct TurnEnd
    {
        ZTCompletion turn;
        ~TurnEnd() { turn.complete(); }
    } const end{std::move(mine)};
    co_await before;
    if (state->client == nullptr)
        co_return failedWithoutClient<void>();
    co_return co_await ZTClientCallMixin::doClientCall(
        [client = state->client, visit, customerId, userId] {
            return chatVisitCall(client, visit, customerId, userId);
        },
        visit == IChatVisitService::Visit::enter ? QStringLiteral("Enter chat")
                                                 : QStringLiteral("Leave chat"));
}

QCoro::Task<CallResult<void>> noVisit()
{
    co_return CallResult<void>::nothing();
}

} // namespace

ChatVisitService::ChatVisitService(Client &client)
    : m_state(std::make_shared<State>())
{
    m_state->client = &client;
}

ChatVisitService::~ChatVisitService()
{
    m_state->client = nullptr;
}

// Who holds whom is settled as the visit is asked, so it follows the order of asking, as the
// calls do.
QCoro::Task<CallResult<void>> ChatVisitService::visit(Visit visit, qint64 customerId, qint64 userId,
                                                      const void *holder)
{
    const QPair<qint64, qint64> who(customerId, userId);
    if (visit == Visit::enter) {
        m_state->holders.insert(holder, who);
    } else {
        m_state->holders.remove(holder);
        if (std::find(m_state->holders.cbegin(), m_state->holders.cend(), who) !=
            m_state->holders.cend())
            return noVisit();
    }
    ZTCompletion mine;
    ZTCompletion before = std::exchange(m_state->lastVisit, mine);
    return visitInTurn(m_state, std::move(before), std::move(mine), visit, customerId, userId);
}

void ChatVisitService::forget(const void *holder)
{
    m_state->holders.remove(holder);
}

} // namespace zt
