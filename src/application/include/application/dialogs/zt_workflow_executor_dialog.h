#pragma once

#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_dialog.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

namespace zt {

class ZTButton;
class ZTText;

// The placeholder behind the workflow button: what a workflow does is not known yet, so it
// shows only "TODO", with a Close button that answers nothing (the empty text).
class ZTWorkflowExecutorDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTWorkflowExecutorDialog")
    explicit ZTWorkflowExecutorDialog(QWidget *parent = nullptr);

    ZTModalAnswer<QString> &answer() { return m_answer; }
    ZTButton *closeButton() const { return m_close; }
    ZTText *text() const { return m_text; }

private:
    ZTModalAnswer<QString> m_answer;
    ZTButton *m_close = nullptr;
    ZTText *m_text = nullptr;
};

} // namespace zt
