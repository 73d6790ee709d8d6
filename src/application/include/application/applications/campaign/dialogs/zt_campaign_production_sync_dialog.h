#pragma once

#include "core/campaign/jobs/zt_campaign_production_sync.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

class QLabel;
class QVBoxLayout;

namespace zt {

class ZTButton;
class ZTCampaignModel;
class ZTCheckBox;
class ZTCloseButton;
class ZTIconButton;
class ZTLinearProgressIndicator;

// "Sync production fields": the explanation and the field's sources, while busy a bar, after a
// run its report line by line with a copy button; the dry-run box, Close and Synchronize. A run
// that failed or fell silent, or a missing stores' folder, is said in red. Close answers true.
class ZTCampaignSyncMediaProductionTypeDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignSyncMediaProductionTypeDialog")

    ZTCampaignSyncMediaProductionTypeDialog(
        const ZTComponentContext &context, ZTCampaignModel *model, int width,
        std::chrono::milliseconds silence = kTalkbackSilenceLimit, QWidget *parent = nullptr);

    static QCoro::Task<bool> open(QWidget *opener, const ZTComponentContext &context,
                                  ZTCampaignModel &model);

    ZTModalAnswer<bool> &answer() { return m_answer; }
    ZTCampaignProductionSync *state() const { return m_state; }
    ZTLinearProgressIndicator *bar() const { return m_bar; }
    QWidget *explanation() const { return m_explanation; }
    QWidget *reportView() const { return m_reportView; }
    // The report's rows, one label a line.
    QList<QLabel *> reportRows() const;
    ZTIconButton *copyButton() const { return m_copy; }
    QLabel *errorText() const { return m_error; }
    ZTCheckBox *dryRunBox() const { return m_dryRun; }
    ZTCloseButton *closeButton() const { return m_close; }
    ZTButton *runButton() const { return m_run; }

    void pressRun();
    void pressClose();
    void pressCopy();

private:
    void refresh();

    ZTComponentContext m_context;
    ZTCampaignProductionSync *m_state = nullptr;
    ZTModalAnswer<bool> m_answer;
    ZTLinearProgressIndicator *m_bar = nullptr;
    QWidget *m_explanation = nullptr;
    QWidget *m_reportView = nullptr;
    QWidget *m_reportBox = nullptr;
    QVBoxLayout *m_reportColumn = nullptr;
    QString m_shownReport;
    ZTIconButton *m_copy = nullptr;
    QLabel *m_error = nullptr;
    ZTCheckBox *m_dryRun = nullptr;
    ZTCloseButton *m_close = nullptr;
    ZTButton *m_run = nullptr;
};

} // namespace zt
