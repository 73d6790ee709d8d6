/*
 * Fills a store of card records by streaming the cards of the current customer, and supplies the
 * base store with the call for a single card and the texts that describe a refetch.
 */
#include "core/stores/cards_store.h"

#include "protocol/client/client.h"

namespace zt {

CardsStore::CardsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo, Options options)
    : ZTRefetchStore(logger(), bus, userInfo, EntityClass::CorvaneCard, std::nullopt,
                     options.delays)
    , m_client(client)
{}

QCoro::Task<> CardsStore::fetch()
{
    const qint64 customerId = this->customerId();
    // Without a scope no call is made.
    if (!hasScope())
        co_return;
    // The customer id is captured by value, so the stream asks for the customer read at the start
    // of this fetch, even if the user info changes later.
    const OpenStream open = [this, customerId] {
        return m_client.corvaneCardPersister.findByParentId(customerId);
    };
    co_await streamInAndNotify(open, QStringLiteral("fetch for parentId null"),
                               {.atOnce = true, .evenAfterClear = true});
}

QCoro::Task<std::optional<CorvaneCard>> CardsStore::callFindById(qint64 customerId, qint64 id)
{
    return m_client.corvaneCardPersister.findById(customerId, id);
}

QString CardsStore::refetchText(const CorvaneEntityCreated &message) const
{
    return QStringLiteral("EB_EntityCreated for %1").arg(message.id);
}

QString CardsStore::refetchText(const CorvaneEntityChanged &message) const
{
    return QStringLiteral("EB_EntityChanged for %1").arg(message.id);
}

} // namespace zt
