#include "application/scaffold/zt_default_tabbed_application_container.h"

#include "l10n/corvane_text.h"
#include "widgets/tabs/zt_tabbed_application_container.h"

namespace zt {

QWidget *ZTDefaultTabbedApplicationContainer::create(const std::optional<QString> &,
                                                     const std::optional<JsonMap> &,
                                                     QWidget *parent)
{
    return new ZTTabbedApplicationContainer({.closeTooltip = &closeTooltip}, parent);
}

QString ZTDefaultTabbedApplicationContainer::closeTooltip()
{
    return CorvaneText::current().closeActiveApplicationTooltip();
}

} // namespace zt
