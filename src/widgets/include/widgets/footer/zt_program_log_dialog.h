#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/log_ring_buffer.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "pkg_core_ui/zt_log_viewer_store.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "widgets/tabs/zt_dialog_component.h"

#include <QPointer>

#include <optional>

namespace zt {

class ZTIconButton;
class ZTLogViewer;

struct ZTProgramLogDialogParams
{
    // The records shown; unset: the program's (LogRingBuffer::program()).
    LogRingBuffer *buffer = nullptr;
};

// "Program log": the program's own recent log as time-stamped "<logger>: <message>" lines,
// coloured by level and following new records while it is open. Copy puts the lines on the
// clipboard as plain text, Clear empties the program's buffer, Close ends the dialog.
class ZTProgramLogDialog final : public ZTDialog, public ZTDialogComponent
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTProgramLogDialog")

    static constexpr int kWidth = 960;
    static constexpr int kHeight = 560;

    using Params = ZTProgramLogDialogParams;

    static ZTComponentConstructor create;

    explicit ZTProgramLogDialog(Params params = {}, QWidget *parent = nullptr);

    ZTModalAnswer<QString> &dialogAnswer() override { return m_answer; }
    ZTLogViewer *viewer() const { return m_viewer; }
    ZTLogViewerStore &store() { return m_store; }
    ZTIconButton *copyButton() const { return m_copy; }
    ZTIconButton *clearButton() const { return m_clear; }
    ZTIconButton *closeButton() const { return m_close; }

    // One record as the dialog shows it.
    static ZTLogInfo lineOf(const LogRecord &record);
    static ErrorSeverity severityOf(Level level);
    // Every record of the buffer as shown, "<time>  <logger>: <message>", one a line.
    QString plainText() const;

    void ON_Copy();
    void ON_Clear();
    void ON_Close();

private:
    void add(const LogRecord &record);

    ZTModalAnswer<QString> m_answer{this};
    QPointer<LogRingBuffer> m_buffer;
    ZTLogViewerStore m_store;
    ZTLogViewer *m_viewer = nullptr;
    ZTIconButton *m_copy = nullptr;
    ZTIconButton *m_clear = nullptr;
    ZTIconButton *m_close = nullptr;
};

} // namespace zt
