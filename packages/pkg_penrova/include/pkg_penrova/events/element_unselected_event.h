#pragma once

#include "pkg_penrova/events/element_model_event.h"

namespace zt::penrova {

// An element left the selection.
struct ElementUnselectedEvent
{
    explicit ElementUnselectedEvent(const ElementModel *model)
        : model(model)
    {}

    // The element's model at firing; null once that model is gone (a later load).
    ElementModelRef model;

    QString toString() const { return model.textForm(u"ElementUnselectedEvent"); }
};

} // namespace zt::penrova
