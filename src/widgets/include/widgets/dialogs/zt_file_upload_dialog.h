#pragma once

#include "core/composition/zt_component_context.h"
#include "core/services/upload_service.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace zt {

class Client;
class WidgetsText;
class ZTBrowseFileAndUploadButton;
class ZTCancelButton;
class ZTCheckBox;
class ZTCloseButton;
class ZTDragDropFileUpload;
class ZTEventBus;
class ZTFolderPath;
class ZTFontAvailabilityModel;
class ZTFontRegistry;
class ZTLinearProgressIndicator;
class ZTSpinner;
class ZTUserInfoModel;

struct ZTFileUploadDialogParams
{
    qint64 targetId = 0;             // the folder; 0 or less: no target, nothing can be uploaded
    QStringList allowedExtensions{}; // empty: every file
    std::function<void(const UploadResponse &)> onUpload{};
    // Awaited after each file, one file after the other in the order they came; the batch's
    // end (its counts, Close) waits for the last.
    std::function<QCoro::Task<>(UploadResponse)> uploadStep{};
    std::chrono::milliseconds dropPause{500};   // before each dropped file
    std::chrono::milliseconds browsePause{100}; // before each picked file
};

// Uploads dropped or picked files one after another into one folder of persistent storage:
// the server's size limit (drop area and Browse stay disabled until it is known; a failure to
// read it is shown and keeps them so), the target's path, "Skip existing", the batch's count
// and bar, one coloured line per file, and Cancel (the file under way finishes) or Close. A
// batch ends with "Ready" and its uploaded, skipped and rejected counts, a warning when any was
// rejected. It closes with true; when it goes, the customer's fonts are loaded again, so that
// an uploaded font is usable at once.
class ZTFileUploadDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileUploadDialog")
    using Params = ZTFileUploadDialogParams;

    static constexpr int kLabelWidth = 150;
    static constexpr int kDataWidth = 675;
    static constexpr int kHeight = 680;
    static QColor red() { return QColor(0xFFDC3545); }
    static QColor amber() { return QColor(0xFFFFC107); }

    ZTFileUploadDialog(const ZTComponentContext &context, Params params, QWidget *parent = nullptr);
    ~ZTFileUploadDialog() override;

    static QCoro::Task<std::optional<bool>> open(QWidget *opener, const ZTComponentContext &context,
                                                 Params params);

    // One line of the log: "•" and an en space, then the file's name and what became of it.
    struct LogLine
    {
        QString text;
        std::optional<QColor> color; // none: the dialog's text colour
    };
    static LogLine logLine(const UploadResponse &response, qint64 maximumContentLength,
                           const WidgetsText &texts);
    struct Counts
    {
        int uploaded = 0;
        int skipped = 0;
        int rejected = 0;
        bool operator==(const Counts &) const = default;
    };
    static Counts countsOf(const QList<UploadResponse> &responses, qint64 maximumContentLength);

    ZTModalAnswer<bool> &answer() { return m_answer; }
    const QList<UploadResponse> &fileInfo() const { return m_fileInfo; }
    bool isProcessing() const { return m_processing; }
    bool isCancelled() const { return m_cancel; }
    bool isLimitKnown() const { return m_limitKnown; }
    qint64 maximumContentLength() const { return m_maximumContentLength; }
    bool skipExisting() const { return m_skipExisting; }
    int current() const { return m_current; }
    int total() const { return m_total; }
    // Whether drops and Browse are taken now.
    bool takesFiles() const;

    ZTDragDropFileUpload *dropArea() const { return m_drop; }
    ZTBrowseFileAndUploadButton *browseButton() const { return m_browse; }
    ZTCheckBox *skipExistingBox() const { return m_skipBox; }
    QLabel *sizeText() const { return m_sizeText; }
    QLabel *targetText() const { return m_targetText; }
    ZTFolderPath *targetPath() const { return m_targetPath; }
    QLabel *progressText() const { return m_progressText; }
    ZTLinearProgressIndicator *progressBar() const { return m_bar; }
    QLabel *logLabel() const { return m_logLabel; }
    // The log's lines as shown; "--" alone when it is empty.
    QList<QLabel *> logLines() const;
    ZTCancelButton *cancelButton() const { return m_cancelButton; }
    ZTCloseButton *closeButton() const { return m_closeButton; }
    ZTSpinner *spinner() const { return m_spinner; }

    void ON_BrowseStart();
    void ON_Filename(const QString &name);
    void ON_Progress(int current, int total);
    void ON_Upload(const UploadResponse &response);
    void ON_BrowseReady();
    void ON_BrowseCancel();
    void ON_CancelClick();
    void ON_CloseClick();
    void ON_SkipExistingChanged(bool value);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void attach();
    QCoro::Task<> askLimit();
    QCoro::Task<> runUploadSteps();
    void refresh();
    void rebuildBrowse();
    void rebuildLog();
    void showTexts();
    QWidget *row(QLabel *&label, QWidget *data, int lines);

    Params m_params;
    ZTModalAnswer<bool> m_answer;
    bool m_attached = false;
    ZTComponentContext m_context;
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTUserInfoModel> m_users;
    QPointer<ZTFontAvailabilityModel> m_fontAvailability;
    QPointer<ZTFontRegistry> m_fontRegistry;

    QList<UploadResponse> m_fileInfo;
    bool m_cancel = false;
    bool m_processing = false;
    QList<UploadResponse> m_pendingSteps;
    bool m_stepping = false;
    bool m_readyAfterSteps = false; // the batch ended while a step ran
    bool m_limitKnown = false;
    bool m_limitFailed = false;
    qint64 m_maximumContentLength = 0;
    bool m_skipExisting = false;
    int m_current = 0;
    int m_total = 0;
    bool m_hasTarget = false;

    QLabel *m_sizeLabel = nullptr;
    QLabel *m_sizeText = nullptr;
    QLabel *m_targetLabel = nullptr;
    QLabel *m_targetText = nullptr;
    ZTFolderPath *m_targetPath = nullptr;
    QLabel *m_skipLabel = nullptr;
    ZTCheckBox *m_skipBox = nullptr;
    QLabel *m_progressLabel = nullptr;
    QLabel *m_progressText = nullptr;
    ZTLinearProgressIndicator *m_bar = nullptr;
    QLabel *m_logLabel = nullptr;
    QWidget *m_logBox = nullptr;
    QVBoxLayout *m_logColumn = nullptr;
    ZTDragDropFileUpload *m_drop = nullptr;
    QWidget *m_browseSlot = nullptr;
    ZTBrowseFileAndUploadButton *m_browse = nullptr;
    ZTSpinner *m_spinner = nullptr;
    ZTCancelButton *m_cancelButton = nullptr;
    ZTCloseButton *m_closeButton = nullptr;
};

} // namespace zt
