#pragma once

#include "core/stores/i_record_provider.h"
#include "core/stores/zt_reporting_store.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"

#include <QHash>
#include <QList>

#include <memory>
#include <optional>

namespace zt {

// The shared part of the machine and queue metrics stores: per machine or queue id the latest
// sample and the one before it, filled only from the samples fired on the bus and emptied at
// sign-out. They never call the server. Lists and pagers read them as record providers; ids
// are in first-arrival order and every version is 0.
template <class T>
class ZTMetricsStore : public ZTReportingStore, public IRecordProvider<T>, protected ZTTracerMixin
{
public:
    // IRecordProvider
    EntityClass managedClass() const override { return m_managedClass; }
    qsizetype length() const override { return m_order.size(); }
    ZTChangeNotifier &notifier() override { return *this; }
    // Samples are replaced whole, so there is no change of one record to tell.
    ZTSubscription addChangedListener(RecordChangedListener) override { return {}; }

    // The latest sample of the id.
    RecordPtr<T> findById(std::optional<qint64> id) const override
    {
        return sampleOf(id, &Samples::current);
    }
    // The sample before the latest one; the latest itself after the first sample.
    RecordPtr<T> findPreviousById(std::optional<qint64> id) const
    {
        return sampleOf(id, &Samples::previous);
    }
    // Every id with a sample, in first-arrival order; the query is ignored.
    QList<qint64> findIds(const FindIdsQuery<T> & = {}) const override { return m_order; }
    // 0 for every given id.
    QList<qint64> findVersions(const QList<qint64> &ids) const override
    {
        return QList<qint64>(ids.size(), 0);
    }

    // The previous and the current samples, each counted.
    qint64 usedStorage() const override
    {
        qint64 size = 0;
        for (const Samples &samples : m_samples)
            size += plainNotationLength(*samples.previous) + plainNotationLength(*samples.current);
        return size;
    }

    // Unregisters the three handlers in their order, empties the store and disposes it.
    void dispose() override
    {
        if (isDisposed())
            return;
        using S = ZTMetricsStore<T>;
        EventBusExtension::unregisterHandler(this, &S::EB_SignedOut);
        EventBusExtension::unregisterHandler(this, &S::EB_Sample);
        EventBusExtension::unregisterHandler(this, &S::EB_UsedStorageUpdateEvent);
        doClear();
        ZTReportingStore::dispose();
    }

protected:
    // The samples' own class (their field access is the scratch record's). traceSamples: the
    // trace line of a sample carries its JSON text.
    ZTMetricsStore(const Logger &logger, ZTEventBus &bus, EntityClass managedClass,
                   int storageReportMs, bool traceSamples)
        : ZTReportingStore(bus, managedClass, storageReportMs)
        , m_logger(logger)
        , m_managedClass(managedClass)
        , m_traceSamples(traceSamples)
    {
        using S = ZTMetricsStore<T>;
        EventBusExtension::registerHandler(bus, this, &S::EB_SignedOut);
        EventBusExtension::registerHandler(bus, this, &S::EB_Sample);
        EventBusExtension::registerHandler(bus, this, &S::EB_UsedStorageUpdateEvent);
    }

    // Adds the sample's values to the id's recent values.
    virtual void addValues(qint64 id, const T &sample) = 0;
    // Drops every id's recent values.
    virtual void clearValues() = 0;

    // Appends a value and drops the oldest ones beyond the cap.
    static void appendCapped(QList<double> &values, double value, qsizetype cap)
    {
        values.append(value);
        if (values.size() > cap)
            values.remove(0, values.size() - cap);
    }

private:
    struct Samples
    {
        RecordPtr<T> previous;
        RecordPtr<T> current;
    };

    RecordPtr<T> sampleOf(std::optional<qint64> id, RecordPtr<T> Samples::*which) const
    {
        if (!id)
            return nullptr;
        const auto found = m_samples.constFind(*id);
        if (found == m_samples.cend())
            return nullptr;
        return (*found).*which;
    }

    // A sample without an id names no machine or queue and is dropped; any value is taken.
    void EB_Sample(const T &sample)
    {
        if (m_traceSamples)
            trace(m_logger, sample.toString());
        else
            trace(m_logger);
        if (!sample.id)
            return;
        const qint64 id = *sample.id;
        auto shared = std::make_shared<const T>(sample);
        const auto found = m_samples.find(id);
        if (found == m_samples.end()) {
            m_samples.insert(id, Samples{shared, shared});
            m_order.append(id);
        } else {
            found->previous = std::move(found->current);
            found->current = shared;
        }
        addValues(id, *shared);
        notifyListeners();
    }
    void EB_SignedOut(const SignedOutEvent &)
    {
        trace(m_logger);
        doClear();
    }
    void EB_UsedStorageUpdateEvent(const UsedStorageRequestEvent &)
    {
        trace(m_logger);
        notifyUsedStorage();
    }
    // Empties the samples and the values; notifies even when nothing was held.
    void doClear()
    {
        m_samples.clear();
        m_order.clear();
        clearValues();
        notifyListeners();
    }

    const Logger &m_logger;
    EntityClass m_managedClass;
    bool m_traceSamples;
    QHash<qint64, Samples> m_samples;
    QList<qint64> m_order; // first arrival
};

} // namespace zt
