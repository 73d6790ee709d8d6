#pragma once

#include "core/admin/zt_list_app_filtering.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/record_selection/zt_record_selector.h"

#include <memory>

namespace zt {

class IRecordProviderBase;

// What of a list application knows its record class: the filtering over it, the search field
// that sets the filtering's search slot, the selection buttons and the record list over its
// store. The screen is written once against this face; each application names its class and
// store once (ZTListAppPartsOf).
class ZTListAppParts
{
public:
    virtual ~ZTListAppParts() = default;

    virtual std::unique_ptr<ZTListAppFiltering> makeFiltering() const = 0;
    // Offers the typed filtering to the lists placed below the scope.
    virtual void provideFiltering(ZTListAppFiltering &filtering, ZTProvider &scope) const = 0;
    // The search field: each change of its text sets slot 2 of the filtering.
    virtual ZTListFilterSimpleCore *makeSearch(ZTListAppFiltering &filtering,
                                               const ZTComponentContext &context,
                                               QWidget *parent) const = 0;
    virtual QWidget *makeSelector() const = 0;
    // The record list over the records; null when they are not of the application's store.
    virtual ZTRecordListWidget *makeList(const ZTComponentContext &context,
                                         ZTRecordListParams params, IRecordProviderBase *records,
                                         QWidget *parent) const = 0;
};

template <class Store, class R>
class ZTListAppPartsOf final : public ZTListAppParts
{
public:
    std::unique_ptr<ZTListAppFiltering> makeFiltering() const override
    {
        return ZTListAppFiltering::of<R>();
    }

    void provideFiltering(ZTListAppFiltering &filtering, ZTProvider &scope) const override
    {
        scope.provideExternal(&typedOf(filtering));
    }

    ZTListFilterSimpleCore *makeSearch(ZTListAppFiltering &filtering,
                                       const ZTComponentContext &context,
                                       QWidget *parent) const override
    {
        ZTListFilteringModel<R> *model = &typedOf(filtering);
        QPointer<QObject> alive(&filtering.notifier());
        auto *search = new ZTListFilterSimple<R>(
            {.caching = context.stores.caching},
            [model, alive](ZTListFilter<R> filter) {
                if (alive)
                    model->setListFilterImpl2(std::move(filter));
            },
            parent);
        search->watchListed(*model);
        return search;
    }

    QWidget *makeSelector() const override { return new ZTRecordSelector<R>(); }

    ZTRecordListWidget *makeList(const ZTComponentContext &context, ZTRecordListParams params,
                                 IRecordProviderBase *records, QWidget *parent) const override
    {
        auto *store = dynamic_cast<Store *>(records);
        if (!store)
            return nullptr;
        return new ZTRecordList<Store, R>(context, std::move(params), *store, parent);
    }

private:
    static ZTListFilteringModel<R> &typedOf(ZTListAppFiltering &filtering)
    {
        return static_cast<ZTListAppFilteringOf<R> &>(filtering).typed();
    }
};

} // namespace zt
