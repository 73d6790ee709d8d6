#include "pkg_state_management/zt_provider.h"

#include <cxxabi.h>

#include <cstdlib>

namespace zt {

namespace {

// A scope is never a widget, and a form's widgets have hundreds of widget siblings: those are
// passed over without asking their classes.
const ZTProvider *asScope(const QObject *object)
{
    return object->isWidgetType() ? nullptr : qobject_cast<const ZTProvider *>(object);
}

} // namespace

ZTProvider::ZTProvider(QObject *host, const ZTProvider *upstream)
    : QObject(host)
    , m_upstream(upstream)
{}

ZTProvider::~ZTProvider()
{
    // Later values may depend on earlier ones, so they go first.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (!it->disposeValue || !it->notifier)
            continue;
        try {
            it->notifier->dispose();
        } catch (const std::exception &e) {
            logger().log(Level::SEVERE, QString::fromUtf8(e.what()));
        }
    }
    while (!m_entries.empty())
        m_entries.pop_back();
}

void *ZTProvider::findHere(std::type_index type) const
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->type == type)
            return it->value.get();
    }
    return nullptr;
}

void *ZTProvider::find(std::type_index type) const
{
    if (void *value = findHere(type))
        return value;
    // Scopes above the host, then the upstream of the nearest scope that names one.
    const ZTProvider *upstream = m_upstream;
    for (const QObject *o = parent() ? parent()->parent() : nullptr; o; o = o->parent()) {
        for (auto *child : o->children()) {
            if (const ZTProvider *scope = asScope(child); scope && scope != this) {
                if (void *value = scope->findHere(type))
                    return value;
                if (!upstream)
                    upstream = scope->m_upstream;
            }
        }
    }
    return upstream && upstream != this ? upstream->find(type) : nullptr;
}

const ZTProvider *ZTProvider::scopeOf(const QObject *context)
{
    for (const QObject *o = context; o; o = o->parent()) {
        if (const ZTProvider *scope = asScope(o))
            return scope;
        for (auto *child : o->children()) {
            if (const ZTProvider *scope = asScope(child))
                return scope;
        }
    }
    return nullptr;
}

QString demangledTypeName(const char *name)
{
    int status = 0;
    char *text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString result = QString::fromUtf8(status == 0 && text ? text : name);
    std::free(text);
    return result;
}

} // namespace zt
