/*
 * Keeps the widgets of open tabs and of their child applications in step with the applications
 * store. follow() runs once at construction and again on each store change: it has build() create
 * a component where an entry lacks one, then retires the components that no entry refers to any
 * more. The entries carry the references, while m_built and m_going list what the destructor still
 * has to delete.
 */
#include "widgets/tabs/zt_tab_components.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_applications_store.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "widgets/tabs/i_child_context_source.h"

#include <source_location>

namespace zt {

ZTTabComponents::ZTTabComponents(const ZTComponentContext &context, ZTApplicationsStore &store,
                                 QWidget *host)
    : m_context(context)
    , m_store(store)
    , m_factory(context.components)
    , m_bus(context.bus)
    , m_host(host)
{
    connect(&store, &ZTChangeNotifier::changed, this, &ZTTabComponents::follow);
    follow();
}

ZTTabComponents::~ZTTabComponents()
{
    // Children before their tab: a child may hold what its tab handed it.
    for (auto it = m_built.crbegin(); it != m_built.crend(); ++it)
        delete it->data();
    // Components already given to deleteLater() may still be waiting for the event loop. Those
    // that are gone read as null, and deleting null does nothing.
    for (const QPointer<QWidget> &component : std::as_const(m_going))
        delete component.data();
}

void ZTTabComponents::follow()
{
    QSet<QString> open;
    QSet<const QWidget *> held;
    for (const ZTTabbedApplicationPtr &tab : m_store.tabs()) {
        ZTApplicationInfo *infos[] = {&tab->info, tab->info.childApp.get()};
        for (ZTApplicationInfo *info : infos) {
            if (!info)
                continue;
            open.insert(info->componentId);
            // One attempt for each component id, so a tag that failed is not tried again at the
            // next store change. The tab stands before its child in the array, so the child finds
            // its parent's component already set.
            if (!info->componentRef && !m_tried.contains(info->componentId))
                build(*info, info == &tab->info ? nullptr : tab->info.componentRef.data());
            if (info->componentRef)
                held.insert(info->componentRef.data());
        }
    }
    // Ids that are no longer open are forgotten, so opening one again gets a new attempt.
    m_tried.intersect(open);
    m_going.removeAll(nullptr);
    // Going backwards, removeAt(i) shifts only entries already visited.
    for (qsizetype i = m_built.size() - 1; i >= 0; --i) {
        QWidget *component = m_built.at(i);
        if (component && held.contains(component))
            continue;
        if (component) {
            component->deleteLater();
            m_going.append(component);
        }
        m_built.removeAt(i);
    }
}

// Tries the tag itself, then a placeholder if the tag is not registered. The not-found event is
// left for when there is no factory or the placeholder fails as well.
void ZTTabComponents::build(ZTApplicationInfo &info, const QWidget *parentTab)
{
    m_tried.insert(info.componentId);
    // A tab's child works in the context its tab gives its children, where it gives one.
    const auto *source = dynamic_cast<const IChildContextSource *>(parentTab);
    const ZTComponentContext &context = source ? source->childContext() : m_context;
    const QString &tag = info.componentTag;
    const JsonMap parameters = info.toMap();
    if (m_factory) {
        info.componentRef = m_factory->create(tag, context, info.componentId, parameters, m_host);
        if (!info.componentRef && !m_factory->isRegistered(tag)) {
            // For example, "orders-slideout" gets the slideout placeholder and "orders" the
            // application one.
            const QString placeholder = tag.contains(QLatin1StringView("-slideout"))
                                            ? ZTComponentTags::unknownSlideout
                                            : ZTComponentTags::unknownApp;
            info.componentRef =
                m_factory->create(placeholder, context, info.componentId, parameters, m_host);
            // The placeholder says what is missing itself, as an ordinary slideout or tab: no
            // error popup over it.
            if (info.componentRef)
                logger().log(Level::WARNING, applicationNotFoundMessage(tag));
        }
        if (info.componentRef) {
            m_built.append(info.componentRef);
            return;
        }
        if (m_factory->isRegistered(tag))
            return; // its constructor gave nothing: nothing to report
    }
    if (m_bus)
        m_bus->fire(ZTApplicationNotFoundEvent{
            applicationNotFoundMessage(tag),
            ZTTracerMixin::qualifiedName(std::source_location::current().function_name())});
}

} // namespace zt
