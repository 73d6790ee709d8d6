#include "core/stores/cards_store.h"

#include "protocol/client/client.h"

namespace zt {

CardsStore::CardsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo, Options options)
    : ZTRefetchingRecordStore(
          logger(), bus, userInfo, EntityClass::CorvaneCard,
          [&client](qint64 customerId, qint64 id) {
              return client.corvaneCardPersister.findById(customerId, id);
          },
          RefetchDescriptions{.fetchById = QStringLiteral("fetchById for "),
                              .created = QStringLiteral("EB_EntityCreated for "),
                              .changed = QStringLiteral("EB_EntityChanged for ")},
          options.delays)
    , m_client(client)
{}

QCoro::Task<> CardsStore::fetch()
{
    const qint64 customerId = effectiveCustomerId();
    if (customerId == 0)
        co_return;
    co_await streamAndNotify(
        [this, customerId] { return m_client.corvaneCardPersister.findByParentId(customerId); },
        QStringLiteral("fetch for parentId null"));
}

void CardsStore::onUserInfoModel()
{
    const qint64 before = customerId();
    ZTRefetchingRecordStore::onUserInfoModel();
    if (customerId() != before)
        fetch();
}

} // namespace zt
