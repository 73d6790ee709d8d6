#pragma once

#include <QWidget>

#include <functional>

namespace zt {

struct ZTPlacementOptions
{
    // Also at every show: a widget placed inside a container that joins a tree only later hears
    // of no parent change of its own.
    bool onShow = false;
    // Only while it has a parent: being taken out of one is no new place.
    bool parentedOnly = false;
};

// Calls placed whenever widget gets another parent, so that what it reads from the scopes above
// it (the bus, models, stores) is read again where it now sits. The watcher is a child of the
// widget and ends with it; an exception out of placed is logged, never passed on.
void whenPlaced(QWidget *widget, std::function<void()> placed, ZTPlacementOptions options = {});

} // namespace zt
