#pragma once

#include "application/applications/zt_tab_frame.h"
#include "core/shop/zt_sop_state.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QPointer>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace zt {

class ZTCircularProgressIndicator;
class ZTClearButton;
class ZTFolderDownloadButton;
class ZTLinearProgressIndicator;
class ZTLogViewer;
class ZTMetadataContainer;
class ZTProcessButton;
class ZTRefreshButton;
class ZTSpreadsheetDataGrid;
class ZTTabbedPages;

// "zt-simple-order-processor-app": the order form (three forms over one form record) with the
// previews of the chosen spreadsheets and the run's log in four tabs, and the footer: Clear,
// the progress, Process and, once a job is ready, Download. What it does is the state's
// (core/shop); the tab draws it. Until the templates are in it spins; without any it says so
// and offers Refresh.
class ZTSimpleOrderProcessorApp final : public ZTTabFrame
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTSimpleOrderProcessorApp")
    static ZTComponentConstructor create;
    static constexpr int kWorkAreaWidth = 1000;
    static constexpr int kLabelWidth = 300;
    static constexpr int kBusyLogLimit = 100;
    static constexpr int kBarWidth = 400;

    ZTSimpleOrderProcessorApp(const ZTComponentContext &context, std::optional<QString> key,
                              std::optional<JsonMap> parameters, QWidget *parent = nullptr);
    ~ZTSimpleOrderProcessorApp() override;

    std::function<QString()> caption(QWidget *context) const override;

    ZTSopState &state() const { return *m_state; }
    // Null until the templates are in.
    ZTTabbedPages *pages() const { return m_pages; }
    ZTMetadataContainer *form(ZTSopForm form) const;
    ZTSpreadsheetDataGrid *preview(bool noodpakketten) const
    {
        return noodpakketten ? m_noodPreview : m_sheetPreview;
    }
    ZTLogViewer *logViewer() const { return m_log; }
    ZTClearButton *clearButton() const { return m_clear; }
    ZTProcessButton *processButton() const { return m_process; }
    // Null while no job's output is ready.
    ZTFolderDownloadButton *downloadButton() const { return m_download; }
    ZTCircularProgressIndicator *spinner() const { return m_spinner; }
    ZTLinearProgressIndicator *bar() const { return m_bar; }
    QLabel *noTemplatesLabel() const { return m_noTemplates; }

    // A form's editor reported a change of that field: the form's values go to the state.
    void ON_ValueChanged(ZTSopForm form, const QString &field);
    ZTRefreshButton *refreshButton() const { return m_refresh; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void renderBody();
    QWidget *renderWorkArea();
    QWidget *renderParameters();
    QWidget *renderFooter();
    void scheduleForms();
    void renderForms();
    void renderForm(ZTSopForm form);
    void renderLog();
    void renderFooterState();
    void renderPreviews();

    ZTSopState *m_state = nullptr;
    QWidget *m_body = nullptr;
    QStackedLayout *m_bodyStack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_none = nullptr;
    QLabel *m_noTemplates = nullptr;
    ZTRefreshButton *m_refresh = nullptr;
    QWidget *m_workArea = nullptr;
    ZTTabbedPages *m_pages = nullptr;
    ZTMetadataContainer *m_forms[3] = {nullptr, nullptr, nullptr};
    ZTSpreadsheetDataGrid *m_sheetPreview = nullptr;
    ZTSpreadsheetDataGrid *m_noodPreview = nullptr;
    QWidget *m_outputPage = nullptr;
    QVBoxLayout *m_outputColumn = nullptr;
    ZTLogViewer *m_log = nullptr;
    bool m_logBusy = false;
    ZTClearButton *m_clear = nullptr;
    ZTProcessButton *m_process = nullptr;
    QWidget *m_progressHolder = nullptr;
    ZTCircularProgressIndicator *m_spinner = nullptr;
    ZTLinearProgressIndicator *m_bar = nullptr;
    QWidget *m_downloadHolder = nullptr;
    ZTFolderDownloadButton *m_download = nullptr;
    qint64 m_downloadFolder = -1;
    bool m_downloadDisabled = false;
    // The form whose own edit is being handed to the state: it is not built anew for it.
    std::optional<ZTSopForm> m_editing;
    bool m_formsScheduled = false;
    bool m_formsDirty[3] = {false, false, false};
};

} // namespace zt
