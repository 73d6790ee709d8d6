#pragma once

#include "application/applications/zt_single_file_apps.h"
#include "core/imposition/zt_imposition_template_models.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <memory>
#include <optional>

class QLabel;

namespace zt {

class ZTFilenameComposerModel;
class ZTImpositionDrawer;
class ZTImpositionEditorFlow;
class ZTImpositionMetadataForm;
class ZTImpositionParametersModel;
class ZTImpositionPreviewRequest;
class ZTImpositionScaffold;
class ZTRecordEditSession;
class ZTValidationReportModel;

// "zt-file-record-editor-imposition-app": one imposition template file in a tab of its own,
// the editor's preview and panels with the drawer of its switches. It reads the template's two
// models once (unreadable texts give the defaults, logged), keeps the filename parts of the
// sizes and sides in step with the parameters, and owns the file's lock, adopted from the
// launcher: released once when the tab goes, while the user is still signed in. A payload that
// names no cached file shows "File not found" with Close and releases the lock at once.
class ZTFileRecordEditorImpositionApp final : public ZTSingleFileApp
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileRecordEditorImpositionApp")
    static ZTComponentConstructor create;
    ~ZTFileRecordEditorImpositionApp() override;
    std::function<QString()> caption(QWidget *context) const override;

    const CorvaneFile &templateFile() const { return m_file; }
    ZTImpositionParametersModel *parametersModel() const { return m_parameters.get(); }
    ZTFilenameComposerModel *composerModel() const { return m_composer.get(); }
    ZTImpositionEditorFlow *flow() const { return m_flow; }
    ZTImpositionPreviewRequest *previewRequest() const { return m_preview; }
    ZTImpositionScaffold *content() const { return m_content; }
    ZTImpositionDrawer *drawer() const { return m_drawer; }
    ZTImpositionMetadataForm *metadataForm() const { return m_form; }
    ZTValidationReportModel *reportModel() const { return m_report; }
    // "File not found" for a payload without a cached file, else none.
    QLabel *notFound() const { return m_notFound; }

private:
    ZTFileRecordEditorImpositionApp(const ZTComponentContext &context, std::optional<QString> key,
                                    std::optional<JsonMap> parameters, QWidget *parent);
    void buildEditor();
    void buildNotFound();
    void closeOwnTab() const;
    void releaseLock();
    void releaseWhenSettled();

    CorvaneFile m_file;
    std::shared_ptr<ZTImpositionParametersModel> m_parameters;
    std::shared_ptr<ZTFilenameComposerModel> m_composer;
    std::shared_ptr<ZTRecordEditSession> m_session;
    ZTValidationReportModel *m_report = nullptr;
    ZTImpositionEditorFlow *m_flow = nullptr;
    ZTImpositionPreviewRequest *m_preview = nullptr;
    ZTImpositionScaffold *m_content = nullptr;
    ZTImpositionDrawer *m_drawer = nullptr;
    ZTImpositionMetadataForm *m_form = nullptr;
    QLabel *m_notFound = nullptr;
    std::shared_ptr<ZTImpositionLockRelease> m_lock;
    ZTEventBusSubscription m_stops;
};

} // namespace zt
