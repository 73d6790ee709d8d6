#include "widgets/generic/generic_list_pager.h"

#include "pkg_core/list_extension.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_placement.h"

#include <QTimer>
#include <QVBoxLayout>

namespace zt {

GenericListPagerCore::GenericListPagerCore(Params params, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_child(child)
    , m_defaultSelection(m_params.defaultSelection)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    m_scope = new ZTProvider(this);
    m_paging = m_scope->provide<ZTPagingModel>([this](const ZTProvider &) {
        return std::make_shared<ZTPagingModel>(m_params.pagingLimit, m_params.take);
    });
    connect(m_paging, &ZTChangeNotifier::changed, this, [this] { requestReport(); });
    if (m_params.onPagingModelCreated)
        m_params.onPagingModelCreated(*m_paging);
    whenPlaced(this, [this] { place(); });
    // The first recompute, once the step that made the pager has ended.
    QPointer<GenericListPagerCore> self(this);
    scheduleMicrotask([self] {
        if (self)
            self->requestRecompute();
    });
}

GenericListPagerCore::~GenericListPagerCore()
{
    m_debounce.cancelAll();
    disconnect(m_providerConnection);
    disconnect(m_filteringConnection);
}

void GenericListPagerCore::place()
{
    const Found found = lookUp();
    if (found.provider == m_followed.provider && found.filtering == m_followed.filtering)
        return;
    follow(found);
    // Other sources than before: their lists.
    requestRecompute();
}

void GenericListPagerCore::follow(Found found)
{
    m_followed = found;
    disconnect(m_providerConnection);
    disconnect(m_filteringConnection);
    if (found.provider)
        m_providerConnection = connect(found.provider, &ZTChangeNotifier::changed, this,
                                       [this] { requestRecompute(); });
    if (found.filtering)
        m_filteringConnection = connect(found.filtering, &ZTChangeNotifier::changed, this,
                                        [this] { requestRecompute(); });
}

void GenericListPagerCore::setDefaultSelection(const QList<qint64> &ids)
{
    if (!ListExtension::equalElements(ids, m_defaultSelection))
        m_defaultSelection = ids;
}

void GenericListPagerCore::requestRecompute()
{
    m_dirty = true;
    m_debounce.run(this, m_params.debounce, [this] { runDebounced(); });
}

void GenericListPagerCore::requestReport()
{
    m_debounce.run(this, m_params.debounce, [this] { runDebounced(); });
}

void GenericListPagerCore::runDebounced()
{
    if (!m_dirty) {
        report();
        return;
    }
    m_dirty = false;
    ++m_recomputes;
    GenericListPagerLists lists = computeLists();
    // Applied after the work under way, never inside it.
    QTimer::singleShot(0, this, [this, lists = std::move(lists)] { apply(lists); });
}

void GenericListPagerCore::recomputeNow()
{
    m_dirty = false;
    ++m_recomputes;
    apply(computeLists());
}

void GenericListPagerCore::apply(const GenericListPagerLists &lists)
{
    m_paging->setData(lists.filtered, lists.versions, lists.unfiltered);
    report();
    if (m_seekDefault && !m_defaultSelection.isEmpty()) {
        const int page = m_paging->findPageContaining(m_defaultSelection.first());
        if (page >= 0) {
            m_seekDefault = false;
            m_paging->gotoPage(page);
        }
    }
}

void GenericListPagerCore::report()
{
    if (m_params.onUpdatePageRecords)
        m_params.onUpdatePageRecords(m_paging->unfilteredIds(), m_paging->filteredIds(),
                                     m_paging->pageIdList());
}

} // namespace zt
