/*
 * Keeps the data behind the campaign filters: the media distribution fetched from the server and a
 * single filter value. An update asks the server and stores the answer, after which listeners are
 * notified and can read the new keys.
 */
#include "core/campaign/zt_campaign_filters.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "protocol/client/client.h"

namespace zt {

ZTCampaignDistributionFilterModel::ZTCampaignDistributionFilterModel(QString name, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_name(std::move(name))
{}

QStringList ZTCampaignDistributionFilterModel::keys() const
{
    return m_distribution.data().keys();
}

QCoro::Task<> ZTCampaignDistributionFilterModel::update(Client &client, qint64 customerId,
                                                        qint64 folderId, bool forManager,
                                                        QString fieldName, QString locale)
{
    // The lambda captures nothing and gets everything as parameters, since a coroutine keeps its
    // parameters but not the closure it was started from.
    auto ask = [](QPointer<Client> client, qint64 customerId, qint64 folderId, bool forManager,
                  QString fieldName, QString locale) -> QCoro::Task<JsonBlob> {
        const CallResult<JsonBlob> answer = co_await ZTClientCallMixin::doClientCall(
            [&] {
                if (!client)
                    throw std::runtime_error("no server client");
                return client->corvaneCampaign.getMediaDistribution(customerId, folderId,
                                                                    forManager, fieldName, locale);
            },
            QStringLiteral("getMediaDistribution"));
        // A failed call becomes an empty distribution, so old keys do not outlive it.
        co_return answer.valueOr(JsonBlob());
    };
    const std::optional<JsonBlob> answer = co_await m_query.ask(
        ask(&client, customerId, folderId, forManager, std::move(fieldName), std::move(locale)));
    // Without an answer the stored distribution stays as it was and nobody is notified.
    if (!answer || isDisposed())
        co_return;
    m_distribution = *answer;
    notifyListeners();
}

void ZTCampaignDistributionFilterModel::clear()
{
    // The query is dropped before the data is emptied. Listeners are told even if it was empty
    // already.
    m_query.drop();
    m_distribution = JsonBlob();
    notifyListeners();
}

void ZTCampaignFilterValue::setValue(QString value)
{
    // Setting the same value again notifies nobody.
    if (value == m_value)
        return;
    m_value = std::move(value);
    notifyListeners();
}

} // namespace zt
