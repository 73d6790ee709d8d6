#pragma once

#include "pkg_core/logging.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace zt {

class ZTAbroadStoresSwitch;
class ZTCampaignModel;
class ZTSwitch;

// The rq edition's abroad-stores switch in the campaign's button row: a switch with a check or
// a cross on its thumb and "RQ ABROAD ON"/"OFF" ("AAN"/"UIT") in bold, over the week's stored
// value. Shown while the rule says so; off while the model is busy or a change is saved, so a
// second press cannot start a second save; a refused save leaves the stored value showing.
class ZTAbroadStoresToggleSwitch final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTAbroadStoresToggleSwitch")

    ZTAbroadStoresToggleSwitch(ZTCampaignModel &model, QWidget *parent = nullptr);
    ~ZTAbroadStoresToggleSwitch() override;

    // Whether the rule shows it now (its own visibility follows while it is placed).
    bool isShown() const;
    ZTSwitch *toggle() const { return m_switch; }
    QString labelText() const;
    ZTAbroadStoresSwitch &state() const { return *m_state; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    ZTAbroadStoresSwitch *m_state;
    ZTSwitch *m_switch = nullptr;
    QLabel *m_label = nullptr;
};

} // namespace zt
