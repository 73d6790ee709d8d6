#pragma once

#include "core/campaign/jobs/zt_campaign_week_create.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

class QLabel;

namespace zt {

class ZTCampaignModel;
class ZTCancelButton;
class ZTCreateButton;
class ZTDropdown;
class ZTTextInput;

// "Create package": the year, the week (or the period's name) and the suffix, the package's
// existence as the latest check says, and Create, which answers true once the package was made
// and selected; a creation the server did not carry out keeps the dialog open and says so.
// Cancel answers false.
class ZTCampaignWeekCreateDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignWeekCreateDialog")

    ZTCampaignWeekCreateDialog(ZTCampaignModel *model, ZTCampaignWeekCreate::Options options,
                               int width, QWidget *parent = nullptr);

    static QCoro::Task<bool> open(QWidget *opener, ZTCampaignModel &model);

    ZTModalAnswer<bool> &answer() { return m_answer; }
    ZTCampaignWeekCreate *state() const { return m_state; }
    ZTDropdown *yearDropdown() const { return m_year; }
    ZTDropdown *weekDropdown() const { return m_week; }
    ZTDropdown *suffixDropdown() const { return m_suffix; }
    ZTTextInput *periodInput() const { return m_period; }
    QLabel *existsText() const { return m_exists; }
    QLabel *hintText() const { return m_hint; }
    ZTCancelButton *cancelButton() const { return m_cancel; }
    ZTCreateButton *createButton() const { return m_create; }

    void pressCreate();
    void pressCancel();

private:
    QCoro::Task<> runCreate();
    void rebuildChoices();
    void refresh();

    ZTCampaignWeekCreate *m_state = nullptr;
    ZTModalAnswer<bool> m_answer;
    ZTDropdown *m_year = nullptr;
    ZTDropdown *m_week = nullptr;
    ZTDropdown *m_suffix = nullptr;
    ZTTextInput *m_period = nullptr;
    QLabel *m_exists = nullptr;
    QLabel *m_hint = nullptr;
    ZTCancelButton *m_cancel = nullptr;
    ZTCreateButton *m_create = nullptr;
};

} // namespace zt
