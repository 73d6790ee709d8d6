#pragma once

#include "pkg_penrova/enums/penrova_enums.h"

#include <QPointer>
#include <QString>

namespace zt::penrova {

class ElementModel;

// The element model an event carries: a guarded pointer (a load makes every model anew, so a
// handler that runs after one finds null) with the element's id and kind as they were at
// firing, for the text form.
struct ElementModelRef
{
    explicit ElementModelRef(const ElementModel *model);

    ElementModel *get() const { return m_model.data(); }
    ElementModel *operator->() const { return m_model.data(); }
    explicit operator bool() const { return !m_model.isNull(); }

    QString id;
    ElementType type = ElementType::none;

    // "event:  <name>(model: <id>, ElementType.<kind>)"
    QString textForm(QStringView eventName) const;

private:
    QPointer<ElementModel> m_model;
};

} // namespace zt::penrova
