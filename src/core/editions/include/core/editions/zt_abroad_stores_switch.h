#pragma once

#include "l10n/shared_text.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

namespace zt {

class ZTCampaignModel;

// What the rq edition's abroad-stores switch in the week's button row shows.
struct ZTAbroadStoresFace
{
    bool shown = false;
    bool enabled = false;
    // The stored week folder's value.
    bool on = false;
    // "RQ ABROAD AAN" / "RQ ABROAD UIT", "RQ ABROAD ON" / "RQ ABROAD OFF".
    QString label;
    bool operator==(const ZTAbroadStoresFace &) const = default;
};

// The switch's state over the campaign model: shown to a manager while a week is selected that
// is active and carries the configured abroad field's definition (which the store of
// definitions holds); off while the model is busy or pushing and while a change is saved. The
// value is always the stored week's: a change is saved on a copy of the week
// (setAbroadStoresCanOrder) and shows once the week comes back; a refused save keeps it, the
// model reporting the error. Notifies when the model does and when a save starts or ends.
class ZTAbroadStoresSwitch final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    explicit ZTAbroadStoresSwitch(ZTCampaignModel &model, QObject *parent = nullptr);

    ZTAbroadStoresFace face(const SharedText &texts = SharedText::current()) const;
    bool isSaving() const { return m_saving; }
    // The user turned the switch; nothing while it is off or the value is the stored one.
    QCoro::Task<> doToggle(bool on);

private:
    bool isShown() const;

    QPointer<ZTCampaignModel> m_model;
    bool m_saving = false;
};

} // namespace zt
