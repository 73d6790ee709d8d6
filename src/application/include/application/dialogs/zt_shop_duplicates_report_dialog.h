#pragma once

#include "core/dialogs/zt_shop_duplicates_scan.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_dialog.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <QPointer>

#include <chrono>

namespace zt {

class ZTButton;
class ZTLogViewer;
class ZTText;

// The shop duplicates report: the scan's log, Duplicates to scan (nothing is scanned before),
// Export once the log holds a line, and Close, which answers "no". While scanning the frame
// shows the name under examination; every button waits until the scan is over.
class ZTShopDuplicatesReportDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopDuplicatesReportDialog")

    struct Services
    {
        ZTShopDuplicatesScan::Services scan;
        std::chrono::milliseconds closeDelay{500};
    };

    explicit ZTShopDuplicatesReportDialog(Services services, QWidget *parent = nullptr);
    ~ZTShopDuplicatesReportDialog() override;

    // 0.8 of the window's width and height.
    static QSize sizeFor(QSize window);

    ZTModalAnswer<QString> &answer() { return m_answer; }
    ZTShopDuplicatesScan &scan() { return *m_scan; }
    ZTLogViewer *logViewer() const { return m_viewer; }
    ZTButton *exportButton() const { return m_export; }
    ZTButton *closeButton() const { return m_close; }
    ZTButton *duplicatesButton() const { return m_duplicates; }
    // The text under the processing animation.
    QString statusText() const;

    void ON_DuplicatesReport();
    void ON_ExportClick();
    void ON_CloseClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeProgress();
    void refresh();
    void resizeToWindow();

    Services m_services;
    std::unique_ptr<ZTShopDuplicatesScan> m_scan;
    ZTModalAnswer<QString> m_answer;
    ZTLogViewer *m_viewer = nullptr;
    ZTButton *m_export = nullptr;
    ZTButton *m_close = nullptr;
    ZTButton *m_duplicates = nullptr;
    QPointer<ZTText> m_status;
    QPointer<QWidget> m_window;
    bool m_closing = false;
    bool m_exporting = false;
};

} // namespace zt
