#pragma once

#include "pkg_widgets/dialog/zt_dialog.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace zt {

// A dialog laid along the bottom of its window: the window's height, at most maxWidth wide and
// centred, the box inside the margins (the frame's shadow room counts towards them).
struct ZTSheetPlacement
{
    int maxWidth = 1200;
    QMargins margins{56, 0, 56, 32};

    // The sheet's rectangle and its box's size in a window of that size.
    QRect sheetIn(const QRect &window) const;
    QSize boxIn(const QRect &window) const;
};

// An open dialog: a child widget over the whole of its opener's window (or of the dialog the
// opener lies in), raised above the content, that darkens it with the barrier colour and holds
// the dialog frame centred, or along the bottom as a sheet. It is never a window of its own, so
// it needs no compositing and no placement by the window system. While it is the top-most one
// of its window, the keyboard focus stays inside it (Tab and Backtab cycle within) and no press,
// key or wheel reaches the content behind. Esc and a close request do nothing: only the dialog's
// own answer (finish()) closes it. `finished` is emitted once.
class ZTModalWindow final : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kBarrierColor = 0x80000000;

    ZTModalWindow(ZTDialog *content, QWidget *opener);
    ~ZTModalWindow() override;

    // The open dialog the widget lies in (itself when it is one), else nullptr.
    static ZTModalWindow *of(const QWidget *widget);
    // The top-most open dialog over the window, over those stacked on it, else nullptr.
    static ZTModalWindow *topmostIn(const QWidget *window);

    ZTDialog *content() const { return m_content; }
    QColor barrierColor() const { return QColor::fromRgba(kBarrierColor); }
    // Covers the window, raises itself and takes the focus; no local event loop. Without a
    // window to cover it ends at once, unanswered.
    void openOver();
    // Closes with the dialog's answer given; later calls do nothing.
    void finish();
    bool isFinishing() const { return m_finishing; }
    // A press outside the dialog closes it (without an answer).
    void setDismissOnBarrier(bool dismiss) { m_dismissOnBarrier = dismiss; }
    bool dismissesOnBarrier() const { return m_dismissOnBarrier; }
    void setSheet(std::optional<ZTSheetPlacement> sheet);
    const std::optional<ZTSheetPlacement> &sheet() const { return m_sheet; }
    // Runs when the dialog has ended: closed by finish() or destroyed with its window.
    void onEnded(std::function<void()> callback) { m_onEnded = std::move(callback); }

Q_SIGNALS:
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    void place();
    void keepFocusInside(QWidget *now);
    // The next (or previous) widget inside that Tab would reach from `from`, else nullptr.
    QWidget *tabStop(QWidget *from, bool next) const;
    void ended();

    ZTDialog *m_content;
    QWidget *m_wrapper = nullptr;
    QVBoxLayout *m_layout = nullptr;
    // The widget that had the focus in the window before: it gets it back after the answer.
    QPointer<QWidget> m_focusBefore;
    // Ended first in the destructor: the QWidget part still moves the focus as it goes.
    QMetaObject::Connection m_focusWatch;
    bool m_dismissOnBarrier = false;
    std::optional<ZTSheetPlacement> m_sheet;
    std::function<void()> m_onEnded;
    bool m_finishing = false;
};

} // namespace zt
