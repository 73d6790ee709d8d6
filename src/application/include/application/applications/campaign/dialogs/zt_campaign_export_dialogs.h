#pragma once

#include "core/campaign/jobs/zt_campaign_job_status.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

class QLabel;
class QStackedWidget;

namespace zt {

class ZTButton;
class ZTCampaignModel;
class ZTCloseButton;
class ZTLinearProgressIndicator;

// The progress of one server job as both status dialogs draw it: the animation (the ok icon
// once done), the message and path, and up to two bars that keep their space when hidden.
class ZTCampaignJobProgress final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 500;

    explicit ZTCampaignJobProgress(bool twoBars, QWidget *parent = nullptr);

    QLabel *message() const { return m_message; }
    QLabel *path() const { return m_path; }
    ZTLinearProgressIndicator *primaryBar() const { return m_primary; }
    ZTLinearProgressIndicator *secondaryBar() const { return m_secondary; }
    // How often the bars were drawn anew: once per change of what they show.
    int barUpdates() const { return m_barUpdates; }

    void show(const QString &message, const QString &path, qint64 current, qint64 maximum,
              qint64 secondary, qint64 secondaryMaximum, bool done);

protected:
    // The block paints the dialog's own background, so a new line or bar repaints only it and
    // never the dialog's box and shadow behind it.
    void paintEvent(QPaintEvent *event) override;

private:
    QStackedWidget *m_icon = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_path = nullptr;
    ZTLinearProgressIndicator *m_primary = nullptr;
    ZTLinearProgressIndicator *m_secondary = nullptr;
    int m_barUpdates = 0;
};

// "Export": the production package or the manager's report of the selected week. The start
// view names the week; Export starts the job and shows its progress; the archive's record
// offers its download and Close. A failed call, a silent job or a missing stores' folder is
// said in red and Cancel is offered again. Answers true after the download or Close, false
// after Cancel.
class ZTCampaignWeekExportDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignWeekExportDialog")

    ZTCampaignWeekExportDialog(const ZTComponentContext &context, ZTCampaignModel *model,
                               ZTCampaignExportKind kind, int width,
                               std::chrono::milliseconds silence = kTalkbackSilenceLimit,
                               QWidget *parent = nullptr);

    static QCoro::Task<bool> open(QWidget *opener, const ZTComponentContext &context,
                                  ZTCampaignModel &model, ZTCampaignExportKind kind);

    ZTModalAnswer<bool> &answer() { return m_answer; }
    ZTCampaignWeekExportStatusModel *status() const { return m_status; }
    ZTCampaignJobProgress *progress() const { return m_progress; }
    QWidget *startView() const { return m_start; }
    QLabel *errorText() const { return m_error; }
    ZTButton *cancelButton() const { return m_cancel; }
    ZTButton *exportButton() const { return m_export; }
    ZTButton *downloadButton() const { return m_download; }
    ZTButton *closeButton() const { return m_close; }

    void pressExport();
    void pressCancel();
    void pressClose();

private:
    void showState();
    void showProgress();

    ZTComponentContext m_context;
    QPointer<ZTCampaignModel> m_model;
    ZTCampaignExportKind m_kind;
    ZTCampaignWeekExportStatusModel *m_status = nullptr;
    ZTModalAnswer<bool> m_answer;
    QWidget *m_start = nullptr;
    ZTCampaignJobProgress *m_progress = nullptr;
    QLabel *m_error = nullptr;
    ZTButton *m_cancel = nullptr;
    ZTButton *m_export = nullptr;
    ZTButton *m_download = nullptr;
    ZTButton *m_close = nullptr;
    QWidget *m_downloadSlot = nullptr;
};

// "Create user order folders": the preparation a publication started, followed on its address
// until ready, or until it fell silent, which says so; Close is offered then, and fires the
// dashboard's refresh.
class ZTCampaignCreateAllUserOrderFoldersStatusDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignCreateAllUserOrderFoldersStatusDialog")

    ZTCampaignCreateAllUserOrderFoldersStatusDialog(
        QPointer<ZTEventBus> bus, QString address, int width,
        std::chrono::milliseconds silence = kTalkbackSilenceLimit, QWidget *parent = nullptr);

    static QCoro::Task<bool> open(QWidget *opener, const ZTComponentContext &context,
                                  QString address);

    ZTModalAnswer<bool> &answer() { return m_answer; }
    ZTCampaignCreateAllUserOrderFoldersStatusModel *status() const { return m_status; }
    ZTCampaignJobProgress *progress() const { return m_progress; }
    QWidget *explanation() const { return m_explanation; }
    QLabel *errorText() const { return m_error; }
    ZTCloseButton *closeButton() const { return m_close; }

    void pressClose();

private:
    void refresh();

    QPointer<ZTEventBus> m_bus;
    ZTCampaignCreateAllUserOrderFoldersStatusModel *m_status = nullptr;
    ZTModalAnswer<bool> m_answer;
    QWidget *m_explanation = nullptr;
    ZTCampaignJobProgress *m_progress = nullptr;
    QLabel *m_error = nullptr;
    ZTCloseButton *m_close = nullptr;
};

} // namespace zt
