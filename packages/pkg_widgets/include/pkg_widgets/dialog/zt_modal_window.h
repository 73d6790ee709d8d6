#pragma once

#include "pkg_widgets/dialog/zt_dialog.h"

#include <QDialog>
#include <QPointer>

#include <functional>

namespace zt {

// The dark layer over a window while a dialog of it is open: clicks on it do nothing.
class ZTModalBarrier final : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kColor = 0x80000000;

    explicit ZTModalBarrier(QWidget *window, QColor color = QColor::fromRgba(kColor));
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QColor m_color;
};

// The window around an open dialog frame: transparent, centred over its window, window-modal.
// Esc, a close request of the window system and reject() do nothing: only the dialog's own
// answer (finish()) closes it. `finished` is emitted once.
class ZTModalWindow final : public QDialog
{
    Q_OBJECT
public:
    ZTModalWindow(ZTDialog *content, QWidget *window);
    ~ZTModalWindow() override;

    ZTDialog *content() const { return m_content; }
    ZTModalBarrier *barrier() const { return m_barrier; }
    // Shows the barrier and opens the dialog (QDialog::open: no local event loop).
    void openOver();
    // Closes with the dialog's answer given; later calls do nothing.
    void finish();
    bool isFinishing() const { return m_finishing; }
    // A press outside the dialog closes it (without an answer). The window then covers its
    // owner's window, with the dialog in its centre, so that it gets those presses itself.
    void setDismissOnBarrier(bool dismiss);
    bool dismissesOnBarrier() const { return m_dismissOnBarrier; }
    // Runs when the dialog has ended: closed by finish() or destroyed with its window.
    void onEnded(std::function<void()> callback) { m_onEnded = std::move(callback); }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void ended();

    ZTDialog *m_content;
    QWidget *m_wrapper = nullptr;
    QPointer<ZTModalBarrier> m_barrier;
    bool m_dismissOnBarrier = false;
    std::function<void()> m_onEnded;
    bool m_finishing = false;
};

} // namespace zt
