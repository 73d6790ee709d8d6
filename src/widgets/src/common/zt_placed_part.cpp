/*
 * Keeps a component context for a widget; attachToContext registers on its bus, if any, before
 * calling contextAttached.
 */
#include "widgets/common/zt_placed_part.h"

namespace zt {

ZTPlacedPart::ZTPlacedPart(const ZTComponentContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{}

void ZTPlacedPart::attachToContext()
{
    if (m_context.bus)
        registerOn(m_context.bus);
    contextAttached();
}

void ZTPlacedPart::registerOn(ZTEventBus *) {}

} // namespace zt
