#pragma once

#include "core/lists/list_filter_object.h"
#include "core/lists/zt_list_filtering_model.h"

#include <functional>
#include <memory>

namespace zt {

// The list filters of one application's record class, behind a face without the class: the
// state sets slot 1 (the filter sheet's rows) and slot 3 (its own test, the user settings'
// user); the screen sets slot 2 (the search field) on the typed model, which the record list
// finds above itself.
class ZTListAppFiltering
{
public:
    using Keep = std::function<bool(const IDatabaseObject &)>;

    virtual ~ZTListAppFiltering() = default;

    // The typed model, as the notifier the list hears.
    virtual ZTChangeNotifier &notifier() = 0;
    // Slot 1: the rows the function gives each time the filter runs.
    virtual void setRows(std::function<QList<ListFilterObject>()> rows) = 0;
    // Slot 3: the records the test keeps; none keeps all.
    virtual void setOwnFilter(Keep keep) = 0;
    // Empties every slot (dispose).
    virtual void clear() = 0;

    template <class R>
    static std::unique_ptr<ZTListAppFiltering> of();
};

template <class R>
class ZTListAppFilteringOf final : public ZTListAppFiltering
{
public:
    ZTListFilteringModel<R> &typed() { return *m_model; }

    ZTChangeNotifier &notifier() override { return *m_model; }
    void setRows(std::function<QList<ListFilterObject>()> rows) override
    {
        m_model->setListFilterImpl1([rows = std::move(rows)](const QList<RecordPtr<R>> &records) {
            return doApplyFilter<R>(records, rows());
        });
    }
    void setOwnFilter(Keep keep) override
    {
        if (!keep) {
            m_model->setListFilterImpl3({});
            return;
        }
        m_model->setListFilterImpl3([keep = std::move(keep)](const QList<RecordPtr<R>> &records) {
            QList<RecordPtr<R>> kept;
            kept.reserve(records.size());
            for (const RecordPtr<R> &record : records) {
                if (keep(*record))
                    kept.append(record);
            }
            return kept;
        });
    }
    void clear() override
    {
        m_model->setListFilterImpl1({});
        m_model->setListFilterImpl2({});
        m_model->setListFilterImpl3({});
        m_model->setListFilterImpl4({});
    }

private:
    // Shared: a filter handed to the list may run after the state went.
    std::shared_ptr<ZTListFilteringModel<R>> m_model = std::make_shared<ZTListFilteringModel<R>>();
};

template <class R>
std::unique_ptr<ZTListAppFiltering> ZTListAppFiltering::of()
{
    return std::make_unique<ZTListAppFilteringOf<R>>();
}

} // namespace zt
