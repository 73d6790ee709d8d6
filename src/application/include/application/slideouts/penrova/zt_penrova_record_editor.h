#pragma once

#include "core/composition/zt_component_context.h"
#include "core/penrova/zt_penrova_metadata_form_context.h"
#include "pkg_core/logging.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace zt {

class IDatabaseObject;
class ZTDatabaseObjectModel;
class ZTEventBus;
class ZTPenrovaEditorFlow;
class ZTPenrovaEditorStage;
class ZTPenrovaImageProvider;
class ZTPenrovaPanels;
class ZTPurposeButton;
class ZTRecordEditSession;
class ZTValidationReportModel;

// The editor of one layout-template file: the stage (canvas, add button, property card) on the
// left; on the right the file's metadata panels above a bar of Validate, Cancel and Save. It
// edits the record of the model it is given, keeps that model in step with every edit (the
// canvas's texts read their values from it) and loads the file's stored layout when it opens.
// A load that failed shows "The layout could not be loaded" with Retry, and Save stays off until
// one succeeded. Validate and Save are the flow's presses; while one runs the canvas, the add
// button, the form and Validate and Save take nothing; Cancel always closes. onClose is called
// after a completed save and on Cancel. The context's bus is the editor's own.
class ZTPenrovaRecordEditor final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTPenrovaRecordEditor")

    static constexpr int kButtonBarHeight = 56;
    static constexpr int kColumnGap = 2;

    struct Params
    {
        std::function<void()> onClose = {};
        ZTPenrovaMetadataFormContext formContext = ZTPenrovaMetadataFormContext::shell();
        penrova::PenrovaCanvasTimeouts timeouts = {};
    };

    ZTPenrovaRecordEditor(const ZTComponentContext &context,
                          std::shared_ptr<ZTDatabaseObjectModel> record, Params params,
                          QWidget *parent = nullptr);
    ~ZTPenrovaRecordEditor() override;

    ZTPenrovaEditorStage *stage() const { return m_stage; }
    ZTPenrovaPanels *panels() const { return m_panels; }
    ZTPenrovaEditorFlow *flow() const { return m_flow; }
    const std::shared_ptr<ZTRecordEditSession> &session() const { return m_session; }
    ZTPurposeButton *validateButton() const { return m_validate; }
    ZTPurposeButton *cancelButton() const { return m_cancel; }
    ZTPurposeButton *saveButton() const { return m_save; }

    // Runs release once the press under way has settled (at once without one), also when the
    // editor went meanwhile: the lock's release waits for a save's last call.
    void whenSettled(std::function<void()> release);

    // As the three buttons.
    void validate();
    void save();
    void cancel();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void open();
    void updateState();
    int columnWidth() const;

    ZTComponentContext m_context;
    std::shared_ptr<ZTDatabaseObjectModel> m_record;
    Params m_params;
    std::shared_ptr<ZTPenrovaImageProvider> m_images;
    std::shared_ptr<ZTRecordEditSession> m_session;
    ZTValidationReportModel *m_report = nullptr;
    ZTPenrovaEditorStage *m_stage = nullptr;
    QWidget *m_column = nullptr;
    ZTPenrovaPanels *m_panels = nullptr;
    QWidget *m_buttonBar = nullptr;
    ZTPurposeButton *m_validate = nullptr;
    ZTPurposeButton *m_cancel = nullptr;
    ZTPurposeButton *m_save = nullptr;
    ZTPenrovaEditorFlow *m_flow = nullptr;
    bool m_closed = false;
};

} // namespace zt
