#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace zt {

// Carried by every application and slideout component opened through the container: the
// container answers caption requests with it and the scaffold shows it.
class ZTApplicationComponentMixin
{
public:
    virtual ~ZTApplicationComponentMixin() = default;

    // A function giving the component's caption in the current language, read when drawn.
    virtual std::function<QString()> caption(QWidget *context) const = 0;

    // The mixin of a built component, nullptr for a component without one.
    static const ZTApplicationComponentMixin *of(const QObject *component);
};

} // namespace zt
