#pragma once

// What the campaign model's sources share: the scopes that keep the busy count and the running
// operation balanced, the progress popup's owner, and the server call through the wrapper.
#include "core/campaign/zt_campaign_model.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/models/zt_busy_model.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QPointer>

#include <optional>
#include <source_location>
#include <stdexcept>
#include <utility>

namespace zt {

enum class ZTCampaignModel::Operation {
    publishWeek,
    unpublishWeek,
    approveWeek,
    disapproveWeek,
    exportToShop,
    deleteWeek,
    orderFiles,
    approveOrder,
    disapproveOrder,
    setWeekDeadline,
};

// One increment of the shared busy count, given back once when the scope ends, whatever the
// path; after the model went, straight to the busy model.
class ZTCampaignModel::BusyScope final
{
public:
    explicit BusyScope(ZTCampaignModel &model)
        : m_model(&model)
        , m_busy(model.m_services.busy)
    {
        model.busyPush();
    }
    ~BusyScope()
    {
        if (m_model)
            m_model->busyPop();
        else if (m_busy)
            m_busy->decrement();
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    QPointer<ZTCampaignModel> m_model;
    QPointer<ZTBusyModel> m_busy;
};

// A week or whole-order operation: it starts only while no other runs, and counts as busy
// until it ends.
class ZTCampaignModel::OperationScope final
{
public:
    OperationScope(ZTCampaignModel &model, Operation operation)
        : m_model(&model)
    {
        if (!model.isLive() || model.m_operation) {
            ZTTracerMixin::warning(
                logger(), QStringLiteral("an operation runs already, or the model is gone"));
            return;
        }
        model.m_operation = operation;
        m_busy.emplace(model);
    }
    ~OperationScope()
    {
        if (m_busy && m_model)
            m_model->m_operation.reset();
    }
    OperationScope(const OperationScope &) = delete;
    OperationScope &operator=(const OperationScope &) = delete;

    explicit operator bool() const { return m_busy.has_value(); }

private:
    QPointer<ZTCampaignModel> m_model;
    std::optional<BusyScope> m_busy;
};

// The owner of the model's one progress popup: the last to open it. A scope that ends closes
// the popup only while it still owns it, so an overtaken load leaves the newer one's popup be.
class ZTCampaignModel::PopupScope final
{
public:
    explicit PopupScope(ZTCampaignModel &model)
        : m_model(&model)
        , m_token(++model.m_popupSerial)
    {
        model.m_popupOwner = m_token;
    }
    ~PopupScope() { close(); }
    PopupScope(const PopupScope &) = delete;
    PopupScope &operator=(const PopupScope &) = delete;

    // Reports the text and percentage while the scope owns the popup.
    void report(const QString &text, qint64 percent) const
    {
        if (m_model)
            m_model->reportProgress(m_token, text, percent);
    }
    // Its reporter for a fetch's progress, which may outlive the scope.
    std::function<void(const QString &, qint64)> reporter() const
    {
        return [model = m_model, token = m_token](const QString &text, qint64 percent) {
            if (model)
                model->reportProgress(token, text, percent);
        };
    }
    void close()
    {
        if (m_model && m_model->m_popupOwner == m_token) {
            m_model->m_popupOwner = 0;
            m_model->closePopup();
        }
        m_model.clear();
    }

private:
    QPointer<ZTCampaignModel> m_model;
    quint64 m_token;
};

namespace campaign_detail {

// One server call through the wrapper, on the client while it lives (a failure after it went).
template <class Call>
auto callServer(const QPointer<Client> &client, Call call, QString what,
                std::source_location loc = std::source_location::current())
{
    return ZTClientCallMixin::doClientCall(
        [client, &call] {
            if (!client)
                throw std::runtime_error("no server client");
            return call(*client);
        },
        std::move(what), {}, loc);
}

// The ids a week's archive is asked by.
struct WeekArchiveIds
{
    qint64 customerId = 0;
    qint64 dataId = 0;
    qint64 dnaId = 0;
    qint64 weekId = 0;
};

// The id of the week's production archive, or of its manager reports ZIP, through the wrapper.
inline auto weekArchiveId(const QPointer<Client> &client, bool sheets, WeekArchiveIds ids)
{
    return callServer(
        client,
        [sheets, ids](Client &c) {
            return sheets ? c.corvaneCampaign.getSheetsZipId(ids.customerId, ids.dataId, ids.dnaId,
                                                             ids.weekId)
                          : c.corvaneCampaign.getProductionArchiveId(ids.customerId, ids.dataId,
                                                                     ids.dnaId, ids.weekId);
        },
        sheets ? QStringLiteral("Get manager reports ZIP file id")
               : QStringLiteral("Get production package archive file id"));
}

inline qint64 idOf(const RecordPtr<CorvaneFolder> &folder)
{
    return folder && folder->id ? *folder->id : 0;
}

// The same record: the same id and the same version.
inline bool sameFolder(const RecordPtr<CorvaneFolder> &a, const RecordPtr<CorvaneFolder> &b)
{
    return a && b && a->id == b->id && a->version == b->version;
}

// An answer that is a record id.
inline bool isRecordId(const CallResult<qint64> &answer)
{
    return answer.isAnswered() && *answer > 0;
}

} // namespace campaign_detail

} // namespace zt
