/*
 * Builds a tabbed application container for the given context and passes the parent on. The close
 * tooltip goes in as a function and not as text, so each call reads the wording from the
 * ApplicationText current at that moment.
 */
#include "application/scaffold/zt_default_tabbed_application_container.h"

#include "application/l10n/application_text.h"
#include "widgets/tabs/zt_tabbed_application_container.h"

namespace zt {

QWidget *ZTDefaultTabbedApplicationContainer::create(const ZTComponentContext &context,
                                                     const std::optional<QString> &,
                                                     const std::optional<JsonMap> &,
                                                     QWidget *parent)
{
    return new ZTTabbedApplicationContainer(context, {.closeTooltip = &closeTooltip}, parent);
}

QString ZTDefaultTabbedApplicationContainer::closeTooltip()
{
    return ApplicationText::current().closeActiveApplicationTooltip();
}

} // namespace zt
