#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QPointer>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "core/services/upload_service.h"

#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace zt {

class Client;
class FilesStore;
class ZTBrowseFileAndUploadButton;
class ZTCheckBox;
class ZTCloseButton;
class ZTComponentRegistrar;
class ZTEventBus;
class ZTFolderPath;
class ZTIconButton;
class ZTImportButton;
class ZTImportDefinitionPicker;
class ZTSelectionLock;
class ZTSlideout;
class ZTSpreadsheetImportRun;
class ZTSpreadsheetImportStatus;
class ZTSpreadsheetImportStatusModel;
class ZTUserInfoModel;

// "zt-spreadsheet-import-slideout": uploads spreadsheets into volatile storage and has the
// server import them with the chosen import definition, one after the other, into the target
// folder of the payload ("targetId"; 0: none, the definitions that need no parent). It shows
// the upload limit (Browse stays disabled until it is known), the target's path, the options,
// the uploaded files, while busy the counts of the file under way, and the result log with its
// copy button. After a real run whose results hold layouts of the target, those are rebuilt
// (on the server, else in the formatter, else named) and the slideout closes; otherwise it
// stays open with the log. The opener's lock on the target is adopted once and released once
// when the slideout goes, after the import under way, while signed in.
class ZTSpreadsheetImportSlideout final : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTSpreadsheetImportSlideout")
    static constexpr int kLabelWidth = 225;
    static constexpr int kDataWidth = 375;
    static const QStringList &extensions();

    static ZTComponentConstructor create;
    ~ZTSpreadsheetImportSlideout() override;

    std::function<QString()> caption(QWidget *context) const override;

    // A job silent for this long ends the run with an error (tests shorten it).
    static void setJobTimeoutForTests(std::chrono::milliseconds timeout);
    // The pause before each picked file.
    static void setBrowsePauseForTests(std::chrono::milliseconds pause);

    qint64 targetId() const { return m_targetId; }
    qint64 importDefinitionId() const { return m_importDefinitionId; }
    bool isLimitKnown() const { return m_limitKnown; }
    qint64 maximumContentLength() const { return m_maximumContentLength; }
    bool isProcessing() const { return m_processing; }
    bool dryRun() const { return m_dryRun; }
    bool rebuildThumbnails() const { return m_rebuildThumbnails; }
    const QList<UploadResponse> &files() const { return m_files; }
    ZTSpreadsheetImportRun *run() const { return m_run; }
    // The log as the copy button copies it; "" before any.
    QString logText() const;

    QLabel *sizeText() const { return m_sizeText; }
    QLabel *targetText() const { return m_targetText; }
    ZTFolderPath *targetPath() const { return m_targetPath; }
    ZTImportDefinitionPicker *picker() const { return m_picker; }
    ZTCheckBox *dryRunBox() const { return m_dryRunBox; }
    ZTCheckBox *rebuildBox() const { return m_rebuildBox; }
    QStringList fileNames() const;
    ZTSpreadsheetImportStatus *status() const { return m_status; }
    ZTIconButton *copyButton() const { return m_copy; }
    ZTBrowseFileAndUploadButton *browseButton() const { return m_browse; }
    ZTImportButton *importButton() const { return m_import; }
    ZTCloseButton *closeButton() const { return m_close; }

    void ON_ImportDefinitionSelected(qint64 id);
    void ON_DryRunChanged(bool value);
    void ON_RebuildMediaChanged(bool value);
    void ON_BrowseStart();
    void ON_Upload(const UploadResponse &response);
    void ON_BrowseReady();
    void ON_BrowseCancel();
    void ON_Import();
    void ON_CloseClick();
    void ON_CopyClick();

Q_SIGNALS:
    // An import has ended and the slideout is open for the next choice.
    void settled();

protected:
    void changeEvent(QEvent *event) override;

private:
    ZTSpreadsheetImportSlideout(const ZTComponentContext &context,
                                std::optional<JsonMap> parameters, QWidget *parent);
    void startRun();
    static QCoro::Task<> askLimit(QPointer<ZTSpreadsheetImportSlideout> self);
    static QCoro::Task<> importAll(QPointer<ZTSpreadsheetImportSlideout> self);
    static QCoro::Task<> rebuildLayouts(QPointer<ZTSpreadsheetImportSlideout> self,
                                        QList<qint64> layouts);
    void setProcessing(bool processing);
    void rebuildBrowse();
    void refresh();
    void close();

    ZTComponentContext m_context;
    ZTApplicationInfo m_applicationInfo;
    QString m_applicationId;
    qint64 m_targetId = 0;
    qint64 m_importDefinitionId = 0;
    QList<UploadResponse> m_files;
    bool m_processing = false;
    bool m_uploading = false;
    bool m_dryRun = true;
    bool m_rebuildThumbnails = true;
    qint64 m_maximumContentLength = 0;
    bool m_limitKnown = false;
    bool m_limitFailed = false;

    QPointer<Client> m_client;
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTUserInfoModel> m_userInfo;
    QPointer<FilesStore> m_filesStore;
    std::shared_ptr<ZTSelectionLock> m_lock;
    ZTSpreadsheetImportRun *m_run = nullptr;
    QPointer<ZTSpreadsheetImportStatusModel> m_statusModel;

    ZTSlideout *m_slideout = nullptr;
    QLabel *m_sizeText = nullptr;
    QLabel *m_targetText = nullptr;
    ZTFolderPath *m_targetPath = nullptr;
    ZTImportDefinitionPicker *m_picker = nullptr;
    ZTCheckBox *m_dryRunBox = nullptr;
    ZTCheckBox *m_rebuildBox = nullptr;
    QWidget *m_filesRow = nullptr;
    QVBoxLayout *m_fileColumn = nullptr;
    QWidget *m_progressRow = nullptr;
    QWidget *m_statusRow = nullptr;
    QVBoxLayout *m_statusColumn = nullptr;
    ZTSpreadsheetImportStatus *m_status = nullptr;
    QLabel *m_logText = nullptr;
    ZTIconButton *m_copy = nullptr;
    QWidget *m_browseSlot = nullptr;
    ZTBrowseFileAndUploadButton *m_browse = nullptr;
    ZTImportButton *m_import = nullptr;
    ZTCloseButton *m_close = nullptr;
    QList<QWidget *> m_formRows;
};

// Registers the spreadsheet import under its tag.
void registerSpreadsheetImportSlideout(ZTComponentRegistrar &registrar);

} // namespace zt
