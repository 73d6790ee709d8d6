#pragma once

#include "pkg_penrova/events/element_model_event.h"

namespace zt::penrova {

// An element joined the selection.
struct ElementSelectedEvent
{
    explicit ElementSelectedEvent(const ElementModel *model)
        : model(model)
    {}

    // The element's model at firing; null once that model is gone (a later load).
    ElementModelRef model;

    QString toString() const { return model.textForm(u"ElementSelectedEvent"); }
};

} // namespace zt::penrova
