#pragma once

#include "pkg_core/logging.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <utility>

class QWidget;

namespace zt {

class ZTCampaignModel;

// One dialog of the campaign screen that a button opens: given the opener and what the dialog
// needs, it answers whether the dialog did its work. An empty slot answers false and logs, so a
// button can be built before its dialog exists.
template <class... Args>
class ZTCampaignDialogSlot final
{
public:
    using Open = std::function<QCoro::Task<bool>(QWidget *opener, Args...)>;

    explicit ZTCampaignDialogSlot(const char *name)
        : m_name(name)
    {}

    void set(Open open) { m_open = std::move(open); }
    bool isSet() const { return static_cast<bool>(m_open); }

    QCoro::Task<bool> operator()(QWidget *opener, Args... args) const
    {
        if (!m_open) {
            logger().log(Level::WARNING,
                         QStringLiteral("No dialog %1 to open").arg(QLatin1String(m_name)));
            return answerNo();
        }
        return m_open(opener, std::forward<Args>(args)...);
    }

private:
    ZT_DECLARE_LOGGER("ZTCampaignDialogHooks")
    static QCoro::Task<bool> answerNo() { co_return false; }

    const char *m_name;
    Open m_open;
};

// The campaign screen's dialogs, one slot each, filled by the part of the program that builds
// them; the buttons open them through here and never build a dialog themselves.
struct ZTCampaignDialogHooks
{
    // The campaign list, the variable list and the production list.
    ZTCampaignDialogSlot<ZTCampaignModel &> uploadList{"uploadList"};
    ZTCampaignDialogSlot<ZTCampaignModel &> uploadListVariable{"uploadListVariable"};
    ZTCampaignDialogSlot<ZTCampaignModel &> uploadListProduction{"uploadListProduction"};
    ZTCampaignDialogSlot<ZTCampaignModel &> uploadMedia{"uploadMedia"};
    ZTCampaignDialogSlot<ZTCampaignModel &> weekCreate{"weekCreate"};
    // The order settings of those items copied into other stores' orders.
    ZTCampaignDialogSlot<ZTCampaignModel &, QList<qint64>> copyToOtherOrder{"copyToOtherOrder"};
    ZTCampaignDialogSlot<ZTCampaignModel &> syncMediaProductionType{"syncMediaProductionType"};
    // The preparation of every store's order under that talkback address.
    ZTCampaignDialogSlot<QString> createAllUserOrderFoldersStatus{
        "createAllUserOrderFoldersStatus"};
    ZTCampaignDialogSlot<ZTCampaignModel &> exportProductionPackage{"exportProductionPackage"};
    ZTCampaignDialogSlot<ZTCampaignModel &> exportManagerProductionReport{
        "exportManagerProductionReport"};
};

} // namespace zt
