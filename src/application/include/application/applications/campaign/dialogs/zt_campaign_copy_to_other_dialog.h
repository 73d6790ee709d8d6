#pragma once

#include "core/campaign/jobs/zt_campaign_copy_to_other.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

class QLabel;
class QVBoxLayout;

namespace zt {

class ZTApplyButton;
class ZTCampaignModel;
class ZTCheckBox;
class ZTCloseButton;
class ZTLinearProgressIndicator;

// "Copy to another order": the own store as source, the other stores as targets (greyed with
// their icon when their order is missing or closed), while busy the jobs' progress, and any
// error; Apply starts a copy per chosen target, Close (once nothing runs) answers true and
// refreshes the dashboard.
class ZTCampaignCopyToOtherOrderDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignCopyToOtherOrderDialog")

    ZTCampaignCopyToOtherOrderDialog(const ZTComponentContext &context, ZTCampaignModel *model,
                                     QList<qint64> sourceFileIds, int width,
                                     std::chrono::milliseconds silence = kTalkbackSilenceLimit,
                                     QWidget *parent = nullptr);

    static QCoro::Task<bool> open(QWidget *opener, const ZTComponentContext &context,
                                  ZTCampaignModel &model, QList<qint64> sourceFileIds);

    ZTModalAnswer<bool> &answer() { return m_answer; }
    ZTCampaignCopyToOther *state() const { return m_state; }
    QLabel *sourceText() const { return m_source; }
    // The targets' check boxes, in the rows' order.
    QList<ZTCheckBox *> checkBoxes() const;
    QWidget *progressRow() const { return m_progressRow; }
    QLabel *messageText() const { return m_message; }
    ZTLinearProgressIndicator *percentBar() const { return m_percent; }
    ZTLinearProgressIndicator *jobsBar() const { return m_jobs; }
    QLabel *errorText() const { return m_error; }
    ZTCloseButton *closeButton() const { return m_close; }
    ZTApplyButton *applyButton() const { return m_apply; }

    void pressApply();
    void pressClose();

private:
    void refresh();
    void rebuildTargets();

    ZTCampaignCopyToOther *m_state = nullptr;
    ZTModalAnswer<bool> m_answer;
    QLabel *m_source = nullptr;
    QWidget *m_targetsBox = nullptr;
    QVBoxLayout *m_targetsColumn = nullptr;
    QWidget *m_targetRows = nullptr;
    QString m_targetsKey;
    QWidget *m_progressRow = nullptr;
    QLabel *m_message = nullptr;
    ZTLinearProgressIndicator *m_percent = nullptr;
    ZTLinearProgressIndicator *m_jobs = nullptr;
    QLabel *m_error = nullptr;
    ZTCloseButton *m_close = nullptr;
    ZTApplyButton *m_apply = nullptr;
};

} // namespace zt
