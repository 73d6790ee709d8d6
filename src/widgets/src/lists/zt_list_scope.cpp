/*
 * Looks up the paging model that is in scope above an object.
 */
#include "widgets/lists/zt_list_scope.h"

#include "core/models/zt_paging_model.h"

namespace zt {

ZTPagingModel *listPagingAbove(const QObject *context)
{
    return maybeOf<ZTPagingModel>(context);
}

} // namespace zt
