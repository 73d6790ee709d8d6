#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"
#include "pkg_server_utils/json_blob.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace zt {

class Client;

// One distribution filter of the campaign list ("filter1" to "filter4"): per value of its field,
// what the server's media distribution of the shown folder reports. The screen builds a
// drop-down from the keys.
class ZTCampaignDistributionFilterModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignDistributionFilterModel")

    explicit ZTCampaignDistributionFilterModel(QString name, QObject *parent = nullptr);

    const QString &filterName() const { return m_name; }
    const JsonBlob &distribution() const { return m_distribution; }
    QStringList keys() const;

    // Replaces the distribution with the server's for the folder (empty when it answers nothing
    // or fails) and notifies at once; the latest update wins.
    QCoro::Task<> update(Client &client, qint64 customerId, qint64 folderId, bool forManager,
                         QString fieldName, QString locale);
    // Empties the distribution and notifies at once.
    void clear();

private:
    QString m_name;
    JsonBlob m_distribution;
    ZTLatestQuery<JsonBlob> m_query{this, "the media distribution"};
};

// The value chosen in one distribution filter; "" is no filter. Notifies when it changes.
class ZTCampaignFilterValue final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    using ZTChangeNotifier::ZTChangeNotifier;

    const QString &value() const { return m_value; }
    void setValue(QString value);

private:
    QString m_value;
};

} // namespace zt
