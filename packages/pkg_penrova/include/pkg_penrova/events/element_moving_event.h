#pragma once

#include "pkg_penrova/events/element_model_event.h"

namespace zt::penrova {

// The offset of a selected element changed.
struct ElementMovingEvent
{
    explicit ElementMovingEvent(const ElementModel *model)
        : model(model)
    {}

    // The element's model at firing; null once that model is gone (a later load).
    ElementModelRef model;

    QString toString() const { return model.textForm(u"ElementMovingEvent"); }
};

} // namespace zt::penrova
