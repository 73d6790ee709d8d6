#pragma once

#include "pkg_state_management/zt_provider.h"

namespace zt {

class ZTPagingModel;
template <class R>
class ZTListFilteringModel;
template <class R>
class ZTSelectedItemsModel;

// The models a list shares with the controls placed inside it: its pager's and selection's
// scopes hold its paging and selection models, its owner's scope the filtering model its filter
// controls and the list follow. One of the look-ups through the widget tree that stay
// (docs/design.md): a toolbar control follows the list it is placed in. Null outside a list.
ZTPagingModel *listPagingAbove(const QObject *context);

template <class R>
ZTSelectedItemsModel<R> *listSelectionAbove(const QObject *context)
{
    return maybeOf<ZTSelectedItemsModel<R>>(context);
}

template <class R>
ZTListFilteringModel<R> *listFilteringAbove(const QObject *context)
{
    return maybeOf<ZTListFilteringModel<R>>(context);
}

} // namespace zt
