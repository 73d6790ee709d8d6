/*
 * Hosts a list widget beside its record listing and provides the listing's paging model from this
 * widget. The other methods pass straight through to the listing.
 */
#include "widgets/generic/generic_list_pager.h"

#include "core/lists/zt_record_listing.h"
#include "pkg_state_management/zt_provider.h"

#include <QVBoxLayout>

namespace zt {

GenericListPagerCore::GenericListPagerCore(ZTRecordListingCore &listing, QWidget *child,
                                           QWidget *parent)
    : QWidget(parent)
    , m_listing(&listing)
    , m_child(child)
{
    // A listing without a parent is adopted and dies with this widget. One that has a parent stays
    // with it and must outlive the calls made here.
    if (!listing.parent())
        listing.setParent(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    (new ZTProvider(this))->provideExternal<ZTPagingModel>(&listing.paging());
}

ZTPagingModel &GenericListPagerCore::paging() const
{
    return m_listing->paging();
}

void GenericListPagerCore::setDefaultSelection(const QList<qint64> &ids)
{
    m_listing->setDefaultSelection(ids);
}

void GenericListPagerCore::recomputeNow()
{
    m_listing->recomputeNow();
}

int GenericListPagerCore::recomputeCount() const
{
    return m_listing->recomputeCount();
}

} // namespace zt
