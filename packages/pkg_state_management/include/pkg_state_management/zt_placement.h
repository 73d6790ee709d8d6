#pragma once

#include <QWidget>

#include <functional>

namespace zt {

struct ZTPlacementOptions
{
    // At every show, not only at the first show in another window.
    bool onShow = false;
    // Only while it has a parent: being taken out of one is no new place.
    bool parentedOnly = false;
};

// Calls placed whenever widget gets another parent, so that what it reads from the scopes above
// it (the bus, models, stores) is read again where it now sits, and when it shows in another
// window than at the last call: a tree is often built bottom-up, each part before the part
// that holds it, and a widget inside a subtree that joins a window later hears of no parent
// change of its own. The watcher is a child of the widget and ends with it; an exception out
// of placed is logged, never passed on.
void whenPlaced(QWidget *widget, std::function<void()> placed, ZTPlacementOptions options = {});

} // namespace zt
