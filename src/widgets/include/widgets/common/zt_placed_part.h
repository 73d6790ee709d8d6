#pragma once

#include "core/composition/zt_component_context.h"

#include <QPointer>
#include <QWidget>

namespace zt {

class ZTEventBus;

// What the parts placed into the desktop's areas (header, footer, indicators, the customer's
// logo, title and background) and the window's banner share: each is built with its context
// (the registry's, or its composer's) and keeps it for its life. Bus handlers go on the
// context's bus.
class ZTPlacedPart : public QWidget
{
    Q_OBJECT
public:
    ZTEventBus *eventBus() const { return m_context.bus; }
    const ZTComponentContext &context() const { return m_context; }

protected:
    ZTPlacedPart(const ZTComponentContext &context, QWidget *parent = nullptr);

    // Called once from the subclass's constructor, once its members are made: registers the
    // part's handlers on the bus (registerOn), then calls contextAttached().
    void attachToContext();
    // The part starts reading its services. Nothing to do by default.
    virtual void contextAttached() {}
    // Moves the part's handlers from the bus before (or none) to bus (or none); a part without
    // handlers keeps the default.
    virtual void registerOn(ZTEventBus *bus);

private:
    ZTComponentContext m_context;
};

} // namespace zt
