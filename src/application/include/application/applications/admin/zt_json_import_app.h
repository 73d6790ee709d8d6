#pragma once

#include "application/applications/zt_tab_frame.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace zt {

class ZTApplicationScaffold;
class ZTBrowseFileAndUploadButton;
class ZTFolderPath;
class ZTIconButton;
class ZTImportButton;
class ZTJsonImportRun;
class ZTJsonImporterStatus;
class ZTJsonImporterStatusModel;
struct ZTJsonImportServices;

// "zt-json-import-app": uploads JSON exports into volatile storage and has the server import
// them into the target folder of the payload ("context"; none: no folder), showing the upload
// limit, the target's path, the uploaded files, while a run goes its counts, and the result
// log with its copy button. What it does is ZTJsonImportRun; this screen draws its aspects and
// is its port (the formatter dialog, the snackbar). Closing the tab ends the run.
class ZTJsonImportApp final : public ZTTabFrame
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTJsonImportApp")
    static constexpr int kBottomRoom = 74;
    static constexpr int kInset = 20;
    static constexpr int kCopyRoom = 48; // the copy button beside the result
    static const QStringList &extensions();

    static ZTComponentConstructor create;
    ZTJsonImportApp(const ZTComponentContext &context, ZTJsonImportServices services,
                    std::optional<JsonMap> parameters, QWidget *parent);
    ~ZTJsonImportApp() override;

    std::function<QString()> caption(QWidget *context) const override;

    // A run silent for this long ends with an error (tests shorten it).
    static void setSilenceForTests(std::chrono::milliseconds silence);
    // The pause before each picked file.
    static void setBrowsePauseForTests(std::chrono::milliseconds pause);

    ZTJsonImportRun &run() const { return *m_run; }
    QLabel *sizeText() const { return m_sizeText; }
    QLabel *targetText() const { return m_targetText; }
    ZTFolderPath *targetPath() const { return m_targetPath; }
    QStringList shownFileNames() const;
    QWidget *progressRow() const { return m_progressRow; }
    ZTJsonImporterStatus *status() const { return m_status; }
    QWidget *resultRow() const { return m_resultRow; }
    QLabel *logText() const { return m_logText; }
    ZTIconButton *copyButton() const { return m_copy; }
    ZTBrowseFileAndUploadButton *browseButton() const { return m_browse; }
    ZTImportButton *importButton() const { return m_import; }

    void ON_Import();
    void ON_CopyClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void showStatus(const QString &address);
    void hideStatus();
    void rebuildBrowse();
    void refresh();
    void refreshTarget();

    ZTJsonImportRun *m_run = nullptr;
    QPointer<ZTJsonImporterStatusModel> m_statusModel;

    QLabel *m_sizeText = nullptr;
    QWidget *m_targetBox = nullptr;
    QLabel *m_targetText = nullptr;
    ZTFolderPath *m_targetPath = nullptr;
    QWidget *m_filesRow = nullptr;
    QVBoxLayout *m_fileColumn = nullptr;
    QWidget *m_progressRow = nullptr;
    QWidget *m_statusRow = nullptr;
    QVBoxLayout *m_statusColumn = nullptr;
    ZTJsonImporterStatus *m_status = nullptr;
    QWidget *m_resultRow = nullptr;
    QLabel *m_logText = nullptr;
    ZTIconButton *m_copy = nullptr;
    QWidget *m_browseSlot = nullptr;
    ZTBrowseFileAndUploadButton *m_browse = nullptr;
    ZTImportButton *m_import = nullptr;
};

} // namespace zt
