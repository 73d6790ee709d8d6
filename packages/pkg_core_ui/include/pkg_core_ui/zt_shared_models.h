#pragma once

#include "pkg_core/json_value.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <optional>

namespace zt {

// A value carried to every control of a record form. Setting it stores it and notifies at once,
// also for the same value again; after dispose it is stored silently.
template <class V>
class ZTFormValueModel : public ZTChangeNotifier
{
public:
    using ZTChangeNotifier::ZTChangeNotifier;

    void notifyListeners() override
    {
        if (!m_ownDisposed)
            ZTChangeNotifier::notifyListeners();
    }
    void dispose() override
    {
        m_ownDisposed = true;
        ZTChangeNotifier::dispose();
    }

protected:
    void store(std::optional<V> value)
    {
        m_value = std::move(value);
        notifyListeners();
    }
    const std::optional<V> &stored() const { return m_value; }

private:
    std::optional<V> m_value;
    bool m_ownDisposed = false;
};

// The server's validation report of the record on display (its JSON form).
class ZTValidationReportModel final : public ZTFormValueModel<JsonMap>
{
public:
    using ZTFormValueModel::ZTFormValueModel;
    const std::optional<JsonMap> &report() const { return stored(); }
    void setReport(std::optional<JsonMap> report) { store(std::move(report)); }
};

// The record's changes against an earlier version, as JSON Patch operations.
class ZTHistoryDiffModel final : public ZTFormValueModel<JsonList>
{
public:
    using ZTFormValueModel::ZTFormValueModel;
    const std::optional<JsonList> &diff() const { return stored(); }
    void setDiff(std::optional<JsonList> diff) { store(std::move(diff)); }
};

} // namespace zt
