/*
 * Watches a widget through an event filter and runs a callback on parent changes and on shows that
 * count as a new place. The window recorded at each call decides whether a later show counts.
 */
#include "pkg_state_management/zt_placement.h"

#include "pkg_core/logging.h"

#include <QEvent>
#include <QPointer>

#include <exception>

namespace zt {

namespace {

class ZTPlacementWatcher final : public QObject
{
public:
    ZT_DECLARE_LOGGER("ZTPlacement")

    ZTPlacementWatcher(QWidget *widget, std::function<void()> placed, ZTPlacementOptions options)
        : QObject(widget)
        , m_widget(widget)
        , m_placed(std::move(placed))
        , m_options(options)
        , m_window(widget->window())
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_widget)
            return false;
        // Qt sends ParentChange once the new parent is set, so a null parent here means the widget
        // was taken out.
        const bool moved = event->type() == QEvent::ParentChange &&
                           (!m_options.parentedOnly || m_widget->parent() != nullptr);
        const bool shown =
            event->type() == QEvent::Show && (m_options.onShow || m_widget->window() != m_window);
        if (!moved && !shown)
            return false;
        // Recorded before the call, so a show that the callback itself causes in this window does
        // not count as another window.
        m_window = m_widget->window();
        try {
            m_placed();
        } catch (const std::exception &e) {
            logger().log(Level::SEVERE, QString::fromUtf8(e.what()));
        } catch (...) {
            logger().log(Level::SEVERE, QStringLiteral("unknown exception"));
        }
        // False lets the event go on to the widget, even after a failed callback.
        return false;
    }

private:
    QWidget *m_widget;
    std::function<void()> m_placed;
    ZTPlacementOptions m_options;
    // The window at the last call (or at the start); a show in another one calls again.
    QPointer<QWidget> m_window;
};

} // namespace

void whenPlaced(QWidget *widget, std::function<void()> placed, ZTPlacementOptions options)
{
    new ZTPlacementWatcher(widget, std::move(placed), options);
}

} // namespace zt
