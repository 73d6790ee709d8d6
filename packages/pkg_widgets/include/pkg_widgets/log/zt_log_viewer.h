#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/shared_enums.h"
#include "pkg_core_ui/zt_log_viewer_store.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <limits>

class QListView;

namespace zt {

struct ZTLogViewerParams
{
    QMargins padding{20, 20, 0, 20};
    // How many of the newest lines show; infinity shows all and never scrolls by itself.
    double limit = std::numeric_limits<double>::infinity();
    bool showTime = false;
    // Quiet time after the last new line before the view jumps to the bottom, and the scroll
    // container's own wait before it jumps.
    std::chrono::milliseconds scrollDebounce{150};
    std::chrono::milliseconds scrollDelay{50};
};

// Where one line's parts stand in the width the lines get.
struct ZTLogLineColumns
{
    int timeWidth = 0;    // 0 without the time
    int messageLeft = 0;  // from the line's left edge
    int messageWidth = 0; // the message wraps within it
};

class ZTLogViewerModel;

// The kit's scrolling list of log lines over a ZTLogViewerStore: the store's newest `limit`
// lines as coloured monospaced text (one delegate paints them, no widget per line), the time in
// a column of its own when asked, the newest line kept in view. Lines are plain text.
class ZTLogViewer final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTLogViewer")

    using Params = ZTLogViewerParams;

    static constexpr int kTimeColumnWidth = 170;
    static constexpr int kMessageInset = 230; // the message column is this much narrower
    static constexpr int kFontSize = 11;

    // The store outlives the viewer.
    explicit ZTLogViewer(ZTLogViewerStore &store, Params params = {}, QWidget *parent = nullptr);
    ~ZTLogViewer() override;

    QListView *list() const { return m_list; }
    const Params &params() const { return m_params; }
    // The lines shown, oldest first.
    QList<ZTLogInfo> shownLines() const;
    // How often the view has jumped to the bottom by itself.
    int scrollCount() const { return m_scrollCount; }

    static QColor colorOf(ErrorSeverity severity);
    static QFont lineFont(bool bold);
    static ZTLogLineColumns columns(int width, bool showTime);

Q_SIGNALS:
    void scrolledToBottom();

private:
    void ON_AddItem();
    void showNewLines();
    void ON_Clear();
    void requestScroll();

    ZTLogViewerStore &m_store;
    Params m_params;
    QListView *m_list = nullptr;
    ZTLogViewerModel *m_model = nullptr;
    ZTActionSubscription m_addSubscription;
    ZTActionSubscription m_clearSubscription;
    QTimer m_debounce;
    QTimer m_scrollDelay;
    int m_scrollCount = 0;
    bool m_showPending = false;
};

} // namespace zt
