#pragma once

#include "pkg_core_ui/zt_event_bus.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

namespace zt {

// The program's one small cache of values by text key, such as the path texts of branch
// folders that list filters search in. It empties itself on every sign-out and every start
// or end of impersonation, so nothing of one user or customer is seen by the next.
class SimpleCaching final : public QObject
{
public:
    explicit SimpleCaching(ZTEventBus &bus, QObject *parent = nullptr);

    QVariant value(const QString &key, const QVariant &fallback = {}) const
    {
        return m_values.value(key, fallback);
    }
    bool contains(const QString &key) const { return m_values.contains(key); }
    void insert(const QString &key, const QVariant &value)
    {
        m_values.insert(key, value);
        ++m_changeCount;
    }
    bool remove(const QString &key)
    {
        ++m_changeCount;
        return m_values.remove(key);
    }
    qsizetype size() const { return m_values.size(); }
    bool isEmpty() const { return m_values.isEmpty(); }
    QList<QString> keys() const { return m_values.keys(); }
    void clear();

    // How often the cache was emptied: a value asked for before the last clear belongs to the
    // previous user and is not written.
    quint64 clearCount() const { return m_clearCount; }
    // How often a value was put or taken or the cache emptied: while it stands, what was read
    // from the cache still holds (a search reads thousands of keys at every keystroke).
    quint64 changeCount() const { return m_changeCount; }

private:
    QHash<QString, QVariant> m_values;
    quint64 m_clearCount = 0;
    quint64 m_changeCount = 0;
    ZTEventBusSubscription m_signedOut;
    ZTEventBusSubscription m_impersonating;
};

} // namespace zt
