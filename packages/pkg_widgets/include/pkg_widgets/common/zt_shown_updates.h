#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace zt {

namespace shown_updates {
inline constexpr char kAwaitingShow[] = "ztAwaitingShownUpdates";
} // namespace shown_updates

// Marks widget as one whose showEvent takes its children's queued updates (below) and whose
// show has not come yet: a widget inside it, shown with it, leaves its own children's updates
// to it. Called when such a widget is made and from its hideEvent.
inline void awaitShownChildrenUpdates(QWidget *widget)
{
    widget->setProperty(shown_updates::kAwaitingShow, true);
}

namespace shown_updates {
// Holds back the queued updates of a widget and of everything inside it.
class Taker final : public QObject
{
public:
    explicit Taker(QWidget *widget)
        : m_widget(widget)
    {}
    bool took = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateLater || !watched->isWidgetType())
            return false;
        auto *updated = static_cast<QWidget *>(watched);
        if (updated != m_widget && !m_widget->isAncestorOf(updated))
            return false;
        took = true;
        return true;
    }

private:
    QWidget *m_widget;
};
} // namespace shown_updates

// Qt queues an update of its own for every widget it shows, and the window's next repaint
// takes each widget so updated in turn, comparing it with every sibling above it and above each
// of its parents, widgets out of sight in a scrolled form included: a form of thousands of
// widgets in a column of hundreds of rows pays for that with the product of the two. Called
// from a widget's showEvent (its children are shown by then), after settle, the widget takes
// its children's queued updates as one update of its own: they are delivered now (one pass
// over the queue; other widgets' queued updates only come a little earlier), those of the
// widget and of everything inside it held back, and the widget is updated whole, which
// repaints every child in sight. (Turning the widget's updates off and on again instead would
// update every child on its own.) A widget shown with a marked widget around it only settles.
template <typename Settle>
void takeShownChildrenUpdates(QWidget *widget, Settle &&settle)
{
    using shown_updates::kAwaitingShow;
    if (widget->property(kAwaitingShow).toBool())
        widget->setProperty(kAwaitingShow, false);
    settle();
    for (QWidget *above = widget->parentWidget(); above;
         above = above->isWindow() ? nullptr : above->parentWidget()) {
        if (above->property(kAwaitingShow).toBool())
            return;
    }
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    shown_updates::Taker taker(widget);
    application->installEventFilter(&taker);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    application->removeEventFilter(&taker);
    if (taker.took)
        widget->update();
}

inline void takeShownChildrenUpdates(QWidget *widget)
{
    takeShownChildrenUpdates(widget, [] {});
}

} // namespace zt
