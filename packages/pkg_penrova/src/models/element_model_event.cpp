/*
 * Copies a model's id and type when an event is created, so its text form never reads the model;
 * null gives an empty id.
 */
#include "pkg_penrova/events/element_model_event.h"

#include "pkg_penrova/models/element_model.h"

namespace zt::penrova {

ElementModelRef::ElementModelRef(const ElementModel *model)
    : id(model ? model->id() : QString())
    , type(model ? model->type() : ElementType::none)
    , m_model(const_cast<ElementModel *>(model))
{}

QString ElementModelRef::textForm(QStringView eventName) const
{
    return u"event:  " + eventName + u"(model: " + id + u", " + toString(type) + u')';
}

} // namespace zt::penrova
