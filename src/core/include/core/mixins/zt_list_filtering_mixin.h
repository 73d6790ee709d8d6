#pragma once

#include <QList>

#include <functional>

namespace zt {

// Runs a chain of list filters over items.
struct ZTListFilteringMixin
{
    // The present filters one after another, in list order, over a copy of the items (the
    // copy itself when none is present). The chain is taken by value, so a filter list changed
    // while the chain runs does not change this run.
    template <class Item, class Filter>
    static QList<Item> listFilter(const QList<Item> &items, const QList<Filter> filters)
    {
        QList<Item> result = items;
        for (const Filter &filter : filters) {
            if (filter)
                result = filter(result);
        }
        return result;
    }
};

} // namespace zt
