#pragma once

#include "core/campaign/jobs/zt_campaign_list_import.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

class QFrame;
class QLabel;
class QVBoxLayout;

namespace zt {

class ZTBrowseFileAndUploadButton;
class ZTCampaignModel;
class ZTCloseButton;
class ZTIconButton;
class ZTImportButton;
class ZTSpreadsheetImportStatus;
class ZTSpreadsheetImportStatusModel;

// "Upload list" (and the variable and production lists): the size limit, the week as target,
// the browsed spreadsheet, while busy a spinner and the import's counts, and the result log
// with its copy button; Browse, Import and Close. A run that rebuilt layouts closes the dialog;
// Close answers the list's result. Without the week or its "data" folder the rows show "--"
// and only Close is offered.
class ZTCampaignUploadListDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignUploadListDialog")

    ZTCampaignUploadListDialog(const ZTComponentContext &context, ZTCampaignModel *model,
                               ZTCampaignListKind kind, ZTCampaignListImportOptions options,
                               int width, QWidget *parent = nullptr);
    ~ZTCampaignUploadListDialog() override;

    static QCoro::Task<bool> open(QWidget *opener, const ZTComponentContext &context,
                                  ZTCampaignModel &model, ZTCampaignListKind kind);

    ZTModalAnswer<bool> &answer() { return m_answer; }
    ZTCampaignListImport *state() const { return m_state; }
    QLabel *sizeText() const { return m_size; }
    QLabel *fileText() const { return m_file; }
    QLabel *logText() const { return m_log; }
    QWidget *logRow() const { return m_logRow; }
    ZTIconButton *copyButton() const { return m_copy; }
    QWidget *statusRow() const { return m_statusRow; }
    ZTBrowseFileAndUploadButton *browseButton() const { return m_browse; }
    ZTImportButton *importButton() const { return m_import; }
    ZTCloseButton *closeButton() const { return m_close; }

    void pressImport();
    void pressClose();
    void pressCopy();

private:
    QCoro::Task<> runImport();
    void rebuildBrowse();
    void refresh();
    void showStatus(bool shown);

    ZTComponentContext m_context;
    ZTCampaignModel *m_model;
    ZTCampaignListImport *m_state = nullptr;
    ZTModalAnswer<bool> m_answer;
    QLabel *m_size = nullptr;
    QLabel *m_file = nullptr;
    QLabel *m_log = nullptr;
    QWidget *m_logRow = nullptr;
    ZTIconButton *m_copy = nullptr;
    QFrame *m_progressRow = nullptr;
    QFrame *m_statusRow = nullptr;
    QVBoxLayout *m_statusColumn = nullptr;
    ZTSpreadsheetImportStatusModel *m_statusModel = nullptr;
    ZTSpreadsheetImportStatus *m_status = nullptr;
    QWidget *m_browseSlot = nullptr;
    ZTBrowseFileAndUploadButton *m_browse = nullptr;
    ZTImportButton *m_import = nullptr;
    ZTCloseButton *m_close = nullptr;
};

} // namespace zt
