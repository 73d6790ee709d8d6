#include "core/lists/zt_record_listing.h"

#include "pkg_core/list_extension.h"
#include "pkg_core/zt_microtask.h"

#include <QTimer>

#include <utility>

namespace zt {

namespace {

// Sizes first: two empty lists may hold no storage, and std::equal would compare null pointers.
bool sameIds(const QList<qint64> &a, const QList<qint64> &b)
{
    return a.size() == b.size() && (a.isEmpty() || ListExtension::equalElements(a, b));
}

} // namespace

ZTRecordListingCore::ZTRecordListingCore(Params params, ZTSelectedItemsModelCore *selection,
                                         QObject *parent)
    : QObject(parent)
    , m_params(std::move(params))
    , m_paging(new ZTPagingModel(m_params.pagingLimit, m_params.take, this))
    , m_selection(selection)
{
    m_selection->setParent(this);
    connect(m_paging, &ZTChangeNotifier::changed, this, [this] { requestReport(); });
    // The first recompute, once the step that made the listing has ended.
    QPointer<ZTRecordListingCore> self(this);
    scheduleMicrotask([self] {
        if (self)
            self->requestRecompute();
    });
}

ZTRecordListingCore::~ZTRecordListingCore()
{
    m_debounce.cancelAll();
    disconnect(m_providerConnection);
    disconnect(m_filteringConnection);
}

void ZTRecordListingCore::follow(ZTChangeNotifier *provider, ZTChangeNotifier *filtering)
{
    disconnect(m_providerConnection);
    disconnect(m_filteringConnection);
    if (provider)
        m_providerConnection =
            connect(provider, &ZTChangeNotifier::changed, this, [this] { requestRefresh(); });
    // Other list filters are another question: what was computed with the old ones is dropped.
    if (filtering)
        m_filteringConnection =
            connect(filtering, &ZTChangeNotifier::changed, this, [this] { requestRecompute(); });
}

void ZTRecordListingCore::setParentId(std::optional<qint64> parentId)
{
    if (parentId == m_params.parentId)
        return;
    m_params.parentId = parentId;
    restart();
}

void ZTRecordListingCore::setIds(std::optional<QList<qint64>> ids)
{
    if (ids.has_value() == m_params.ids.has_value() && (!ids || sameIds(*ids, *m_params.ids)))
        return;
    m_params.ids = std::move(ids);
    restart();
}

void ZTRecordListingCore::restart()
{
    // Nothing of the old records stays on show while the new ones are computed.
    m_paging->setData({}, {}, {});
    m_seekDefault = true;
    m_firstPage = true;
    requestRecompute();
}

void ZTRecordListingCore::setDefaultSelection(const QList<qint64> &ids)
{
    if (!sameIds(ids, m_params.defaultSelection))
        m_params.defaultSelection = ids;
}

void ZTRecordListingCore::resetSelection(const QList<qint64> &ids, bool multiple)
{
    m_selection->reset(ids, multiple);
}

std::optional<qint64> ZTRecordListingCore::editNext(qint64 recordId)
{
    const QList<qint64> &filtered = m_paging->filteredIds();
    const qsizetype at = filtered.indexOf(recordId);
    if (at < 0 || filtered.size() < 2)
        return std::nullopt;
    const qint64 next = filtered[(at + 1) % filtered.size()];
    const std::span<const qint64> page = m_paging->pageIds();
    if (std::find(page.begin(), page.end(), next) == page.end()) {
        const int found = m_paging->findPageContaining(next);
        m_paging->gotoPage(found < 0 ? 0 : found);
    }
    return next;
}

void ZTRecordListingCore::requestRecompute()
{
    ++m_generation;
    m_answered = false;
    requestRefresh();
}

void ZTRecordListingCore::requestRefresh()
{
    m_dirty = true;
    // A list that shows nothing yet (a new folder, the first chunk of a large one) shows its
    // first rows in the deferred tasks of this turn, so the window's next paint has them; only
    // changes to rows on show wait for the quiet time.
    if (m_paging->unfilteredIds().isEmpty()) {
        m_debounce.cancel(this);
        if (std::exchange(m_firstRowsPending, true))
            return;
        QPointer<ZTRecordListingCore> self(this);
        scheduleMicrotask([self] {
            if (self)
                self->showFirstRows();
        });
        return;
    }
    m_debounce.run(this, m_params.debounce, [this] { runDebounced(); });
}

void ZTRecordListingCore::showFirstRows()
{
    m_firstRowsPending = false;
    if (!m_dirty)
        return;
    m_dirty = false;
    ++m_recomputes;
    const quint64 generation = m_generation;
    Lists lists = computeLists();
    // A request made while they were computed is newer: its own run follows.
    if (generation != m_generation) {
        logger().log(Level::FINE, QStringLiteral("lists of an older request dropped"));
        return;
    }
    apply(lists);
}

void ZTRecordListingCore::requestReport()
{
    m_debounce.run(this, m_params.debounce, [this] { runDebounced(); });
}

void ZTRecordListingCore::runDebounced()
{
    if (!m_dirty) {
        report();
        return;
    }
    m_dirty = false;
    ++m_recomputes;
    // The request these lists answer: one made while they are computed is newer.
    const quint64 generation = m_generation;
    Lists lists = computeLists();
    // Applied after the work under way, never inside it, unless a newer request came meanwhile.
    QTimer::singleShot(0, this, [this, generation, lists = std::move(lists)] {
        if (generation != m_generation) {
            logger().log(Level::FINE, QStringLiteral("lists of an older request dropped"));
            return;
        }
        apply(lists);
    });
}

void ZTRecordListingCore::recomputeNow()
{
    m_dirty = false;
    ++m_recomputes;
    apply(computeLists());
}

void ZTRecordListingCore::apply(const Lists &lists)
{
    m_answered = true;
    if (m_firstPage) {
        m_firstPage = false;
        m_paging->gotoFirstPage();
    }
    m_paging->setData(lists.filtered, lists.versions, lists.unfiltered);
    report();
    if (m_seekDefault && !m_params.defaultSelection.isEmpty()) {
        const int page = m_paging->findPageContaining(m_params.defaultSelection.first());
        if (page >= 0) {
            m_seekDefault = false;
            m_paging->gotoPage(page);
        }
    }
}

void ZTRecordListingCore::report()
{
    Q_EMIT pageReported(m_paging->unfilteredIds(), m_paging->filteredIds(), m_paging->pageIdList());
}

} // namespace zt
