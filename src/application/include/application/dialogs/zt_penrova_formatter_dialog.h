#pragma once

#include "core/apps/penrova_formatter_dialog_payload.h"
#include "core/composition/zt_component_context.h"
#include "core/penrova/zt_penrova_formatter_run.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/dialog/zt_modal_host.h"
#include "widgets/tabs/zt_dialog_component.h"

#include <QPointer>

#include <memory>
#include <vector>

class QLabel;

namespace zt {

class ZTCancelButton;
class ZTCloseButton;
class ZTDatabaseObjectModel;
class ZTLinearProgressIndicator;
class ZTPenrovaCanvasHost;

struct ZTPenrovaFormatterDialogParams
{
    // "formatter" where a screen opens it itself.
    QString componentId = QStringLiteral("ZTPenrovaFormatterDialog");
    PenrovaFormatterDialogPayload payload = {};
    // The form's slideout width: the dialog is 1.5 of it wide and as high as it.
    int slideoutWidth = 0;
    ZTPenrovaFormatterTimings timings = {};
    // False: the run is not started when the dialog is shown (the gallery's still picture).
    bool startWhenShown = true;
};

// "PDF Formatter": rebuilds the PDFs of the payload's layout files one after the other on a
// read-only canvas inside the dialog (ZTPenrovaFormatterRun over a ZTPenrovaCanvasHost). Above
// one record a green bar counts the files found; with withCloseButton Cancel empties the queue
// (the file under way finishes) and Close ends the dialog. A run without failures closes the
// dialog with "yes"; one with failures stays, names the files ("Not formatted: <names>") and
// offers Close also without withCloseButton, so no run leaves a dialog nobody can end. Its
// answer is always "yes". The canvas talks only over its own bus; the reports of failed calls go
// to the application's bus.
class ZTPenrovaFormatterDialog final : public ZTDialog, public ZTDialogComponent
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTPenrovaFormatterDialog")

    using Params = ZTPenrovaFormatterDialogParams;
    static constexpr int kBarWidth = 450;

    // From the registry: "componentId" (default "ZTPenrovaFormatterDialog") and "payload", the
    // payload's JSON text; a payload that does not read formats nothing (logged).
    static ZTComponentConstructor create;

    ZTPenrovaFormatterDialog(const ZTComponentContext &context, Params params,
                             QWidget *parent = nullptr);
    ~ZTPenrovaFormatterDialog() override;

    ZTModalAnswer<QString> &answer() { return m_answer; }
    ZTModalAnswer<QString> &dialogAnswer() override { return m_answer; }

    const QString &componentId() const { return m_params.componentId; }
    const PenrovaFormatterDialogPayload &payload() const { return m_params.payload; }
    ZTPenrovaFormatterRun *run() const { return m_run; }
    ZTPenrovaCanvasHost *canvasHost() const { return m_host.get(); }
    ZTLinearProgressIndicator *progressBar() const { return m_bar; }
    ZTCancelButton *cancelButton() const { return m_cancel; }
    ZTCloseButton *closeButton() const { return m_close; }
    QLabel *failureLabel() const { return m_failure; }
    static QString titleText();

    // Starts the run (once), as being shown does.
    void start();
    void ON_CancelClick();
    void ON_CloseClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void onFinished();
    bool shouldRenderCancelButton() const;
    bool shouldRenderCloseButton() const;

    ZTComponentContext m_context;
    Params m_params;
    ZTModalAnswer<QString> m_answer;
    std::shared_ptr<ZTDatabaseObjectModel> m_record;
    std::unique_ptr<ZTPenrovaCanvasHost> m_host;
    ZTPenrovaFormatterRun *m_run = nullptr;
    ZTLinearProgressIndicator *m_bar = nullptr;
    ZTCancelButton *m_cancel = nullptr;
    ZTCloseButton *m_close = nullptr;
    QLabel *m_failure = nullptr;
    std::vector<ZTSubscription> m_forwarded;
};

} // namespace zt
