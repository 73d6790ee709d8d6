#pragma once

#include "pkg_core/logging.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

namespace zt {

// The readable name of a C++ type as the compiler spells it ("zt::FilesStore").
QString demangledTypeName(const char *mangled);

class ZTProviderNotFound final : public std::runtime_error
{
public:
    explicit ZTProviderNotFound(const QString &typeName)
        : std::runtime_error(
              QString(QStringLiteral("Provider not found: ") + typeName).toStdString())
    {}
};

template <class T>
struct ZTProvideOptions
{
    // The scope owns the value and disposes it (when it is a change notifier) as it goes.
    bool disposeValue = true;
    std::function<void(T &)> onCreated = {};
};

// A scope of provided objects, one per exact C++ type, attached to a widget (its parent). A
// lookup walks from a widget up its parents to the nearest scope holding the type. A scope may
// name an upstream scope where a lookup goes on once the parents are exhausted: a top-level
// window links the root controller's scope that way, since that scope is no widget's child.
// There is no global fall-back: a widget reads what the tree it sits in provides, so a widget
// that reads in its constructor is built with its parent.
// Values are created once, in the order they are provided: each create sees what was provided
// before it in this scope and in the scopes above. A later value of the same type shadows an
// earlier one.
class ZTProvider final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTProvider")

    explicit ZTProvider(QObject *host = nullptr, const ZTProvider *upstream = nullptr);
    ~ZTProvider() override;

    // Where lookups go on after the scopes above the host; nullptr for none. The nearest scope
    // on a lookup's path that names one decides. An upstream that goes is dropped.
    const ZTProvider *upstream() const { return m_upstream; }

    // Returns the created value; a null one is published but counts as missing.
    template <class T>
    T *provide(std::function<std::shared_ptr<T>(const ZTProvider &)> create,
               ZTProvideOptions<T> options = {})
    {
        auto value = create(*this);
        T *raw = value.get();
        Entry entry{std::type_index(typeid(T)), value, nullptr, options.disposeValue};
        if constexpr (std::is_base_of_v<ZTChangeNotifier, T>)
            entry.notifier = raw;
        m_entries.push_back(std::move(entry));
        if (raw && options.onCreated)
            options.onCreated(*raw);
        return raw;
    }
    // Publishes an object that lives elsewhere; the scope neither owns nor disposes it.
    template <class T>
    void provideExternal(T *value)
    {
        provide<T>([value](const ZTProvider &) { return std::shared_ptr<T>(value, [](T *) {}); },
                   {.disposeValue = false});
    }

    // The nearest value of exactly T from this scope up; nullptr when there is none.
    template <class T>
    T *maybeOf() const
    {
        return static_cast<T *>(find(std::type_index(typeid(T))));
    }
    template <class T>
    T &read() const
    {
        if (T *value = maybeOf<T>())
            return *value;
        throw ZTProviderNotFound(typeName<T>());
    }

    // The nearest scope at or above context; nullptr when there is none on the path.
    static const ZTProvider *scopeOf(const QObject *context);

    template <class T>
    static QString typeName()
    {
        return demangledTypeName(typeid(T).name());
    }

private:
    struct Entry
    {
        std::type_index type;
        std::shared_ptr<void> value;
        ZTChangeNotifier *notifier = nullptr;
        bool disposeValue = true;
    };

    void *find(std::type_index type) const;
    void *findHere(std::type_index type) const;

    std::vector<Entry> m_entries;
    QPointer<const ZTProvider> m_upstream;
};

// The lookups every screen uses: the nearest provided T above context.
template <class T>
T *maybeOf(const QObject *context)
{
    const ZTProvider *scope = ZTProvider::scopeOf(context);
    return scope ? scope->maybeOf<T>() : nullptr;
}
template <class T>
T &read(const QObject *context)
{
    if (T *value = maybeOf<T>(context))
        return *value;
    throw ZTProviderNotFound(ZTProvider::typeName<T>());
}

} // namespace zt
