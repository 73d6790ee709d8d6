#pragma once

#include "pkg_widgets/dialog/zt_dialog.h"

#include <QDialog>
#include <QMargins>
#include <QPointer>

#include <functional>
#include <optional>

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
    void setSheet(std::optional<ZTSheetPlacement> sheet) { m_sheet = sheet; }
    const std::optional<ZTSheetPlacement> &sheet() const { return m_sheet; }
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
    std::optional<ZTSheetPlacement> m_sheet;
    std::function<void()> m_onEnded;
    bool m_finishing = false;
};

} // namespace zt
