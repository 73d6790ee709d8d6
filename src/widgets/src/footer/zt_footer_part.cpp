#include "widgets/footer/zt_footer_part.h"

#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"

#include <QEvent>

namespace zt {

ZTFooterPart::ZTFooterPart(QWidget *parent)
    : QWidget(parent)
{}

ZTEventBus *ZTFooterPart::eventBus() const
{
    return m_bus;
}

void ZTFooterPart::refreshDependencies()
{
    ZTEventBus *bus = maybeOf<ZTEventBus>(this);
    if (bus != m_bus || (bus != nullptr && !m_registered)) {
        m_bus = bus;
        m_registered = bus != nullptr;
        registerOn(bus);
    }
    dependenciesChanged();
}

void ZTFooterPart::registerOn(ZTEventBus *) {}

bool ZTFooterPart::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // A part placed inside a widget that only later joins the tree hears of no parent change:
    // it looks again when it is shown.
    if ((event->type() == QEvent::ParentChange && parent() != nullptr) ||
        event->type() == QEvent::Show)
        refreshDependencies();
    return handled;
}

} // namespace zt
