#pragma once

#include "pkg_penrova/events/element_model_event.h"

namespace zt::penrova {

// The angle of a selected element changed.
struct ElementRotatingEvent
{
    explicit ElementRotatingEvent(const ElementModel *model)
        : model(model)
    {}

    // The element's model at firing; null once that model is gone (a later load).
    ElementModelRef model;

    QString toString() const { return model.textForm(u"ElementRotatingEvent"); }
};

} // namespace zt::penrova
