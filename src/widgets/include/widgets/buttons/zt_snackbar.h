#pragma once

#include "pkg_widgets/icons/zt_icons.h"

#include "pkg_core/logging.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>

class QLabel;
class QTimer;

namespace zt {

class ZTIcon;

// A short message along the bottom of a window: an icon and a line of plain text, both black or
// white, whichever stands out more on the background. It lies over the window's content as a
// child of the top-level window, goes away after its display time, and a new message replaces the
// one still showing.
class ZTSnackbar final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTSnackbar")

    static constexpr std::chrono::milliseconds kDefaultDuration{4000};
    static constexpr int kIconSize = 24;
    static constexpr int kIconTextGap = 20;
    static constexpr int kMinHeight = 48;
    static constexpr QMargins kPadding{16, 14, 16, 14};

    // Shows the message at the bottom of context's top-level window. Without a context nothing
    // shows (logged). Never throws.
    static void show(QWidget *context, const QString &text, ZTIcons icon, const QColor &background,
                     std::chrono::milliseconds duration = kDefaultDuration);
    // The message now showing in window (or in the top-level window of a widget inside it).
    static ZTSnackbar *current(const QWidget *window);
    // Black or white, whichever contrasts more with the background.
    static QColor foregroundFor(const QColor &background);

    QString text() const;
    ZTIcons icon() const { return m_icon; }
    QColor background() const { return m_background; }
    QColor foreground() const { return m_foreground; }
    ZTIcon *iconWidget() const { return m_iconWidget; }
    QLabel *textLabel() const { return m_label; }
    std::chrono::milliseconds duration() const { return m_duration; }

    // Takes the message away at once.
    void dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ZTSnackbar(QWidget *window, const QString &text, ZTIcons icon, const QColor &background,
               std::chrono::milliseconds duration);
    void place();

    QPointer<QWidget> m_window;
    ZTIcons m_icon;
    QColor m_background;
    QColor m_foreground;
    std::chrono::milliseconds m_duration;
    ZTIcon *m_iconWidget;
    QLabel *m_label;
    QTimer *m_timer;
    bool m_dismissed = false;
};

} // namespace zt
