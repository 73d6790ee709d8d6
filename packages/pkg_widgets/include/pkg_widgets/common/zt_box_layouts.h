#pragma once

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace zt {

// When a widget's new layout is first laid out. `requested`: Qt's own way, a layout request
// posted to the widget. `atShow`: when the widget is first shown (a widget activates its
// layout before it shows, and a request reaching a hidden widget lays nothing out). Every
// request posted to a widget that still has an event queued (each new widget queues its polish
// request) searches the whole queue of posted events, so a form that makes thousands of widgets
// in one go pays for its requests with the square of their number; its rows and editors take
// `atShow`. A widget that is visible already takes the request either way.
enum class ZTFirstLayout { requested, atShow };

// The layout set on owner, first laid out as asked.
template <typename Layout>
Layout *layoutOf(QWidget *owner, ZTFirstLayout first = ZTFirstLayout::requested)
{
    if (first == ZTFirstLayout::requested || owner->isVisible())
        return new Layout(owner);
    auto *layout = new Layout;
    // Without a widget the layout has nobody to post to; once marked unsettled it posts nothing
    // when the owner takes it either, and the owner settles it when it shows.
    layout->invalidate();
    owner->setLayout(layout);
    return layout;
}

// The row and the column of a widget whose children lie edge to edge: no margins, `spacing`
// between them (none by default). Most rows and columns of the program are these; a layout
// with margins of its own is still written out.
inline QVBoxLayout *tightColumn(QWidget *owner, int spacing = 0,
                                ZTFirstLayout first = ZTFirstLayout::requested)
{
    auto *layout = layoutOf<QVBoxLayout>(owner, first);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

inline QHBoxLayout *tightRow(QWidget *owner, int spacing = 0,
                             ZTFirstLayout first = ZTFirstLayout::requested)
{
    auto *layout = layoutOf<QHBoxLayout>(owner, first);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace zt
