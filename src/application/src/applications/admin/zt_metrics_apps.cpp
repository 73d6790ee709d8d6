/*
 * Shows the samples of a metrics store as a flow of cards, one for a listed id, in a machine tab
 * and a queue tab. A subclass constructor calls buildOver, which joins the store, its pager and
 * its card function, and build lays out the widgets. After that, changes of the list go to
 * syncCards, which makes, keeps and deletes cards, while changes of the samples go to
 * refreshCards, which only hands new values to the cards there are. m_cards and m_order are
 * replaced together in syncCards, and cards() relies on their agreement.
 */
#include "application/applications/admin/zt_metrics_apps.h"

#include "core/stores/machine_metrics_store.h"
#include "core/stores/queue_metrics_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "widgets/generic/generic_list_pager.h"
#include "widgets/generic/generic_list_selection.h"
#include "widgets/generic/zt_page_list_model.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QEvent>
#include <QVBoxLayout>

namespace zt {

namespace {

// The pager (every sample on one page, no default selection) and the single selection of the
// samples of one store.
template <class Store, class R>
ZTMetricsApp::List metricsList(Store &store, ZTEventBus *bus, QWidget *host)
{
    typename GenericListPager<Store, R>::Settings settings;
    settings.params.take = ZTMetricsCards::kPageSize;
    settings.params.pagingLimit = ZTMetricsCards::kPagingLimit;
    settings.provider = &store;
    auto *pager = new GenericListPager<Store, R>(std::move(settings), nullptr, host);
    auto *selection =
        new GenericListSelection<R>({.multiple = false, .eventBus = bus}, nullptr, pager);
    pager->layout()->addWidget(selection);
    // The store fills two roles: the provider that the model reads records from, and the notifier
    // whose signal refreshes the cards. The list merely carries pointers; the pager was created
    // with the host as its parent and the selection with the pager.
    return {.pager = pager, .selection = selection, .provider = &store, .notifier = &store};
}

} // namespace

ZTMetricsApp::ZTMetricsApp(const ZTComponentContext &context, ZTMetricsCard::Kind kind,
                           std::optional<QString> key, QWidget *parent)
    : ZTTabFrame(context, std::move(key), {}, parent)
    , m_kind(kind)
{
    // The content is not built here, because it depends on the store's type. The subclass
    // constructors do it through buildOver once this base is complete.
    tightColumn(this);
}

ZTMetricsApp::~ZTMetricsApp()
{
    // The model goes before the pager whose paging model it follows.
    delete std::exchange(m_model, nullptr);
}

// A null store still gives a tab: build then receives an empty List and shows a blank body. With a
// store, the lambda keeps a QPointer, so asking for a sample after the store is gone gives nullopt
// instead of reaching into freed memory.
template <class Store, class R>
void ZTMetricsApp::buildOver(Store *store, CardOf<Store> card)
{
    ZTTracerMixin::trace(logger(), QString::fromLatin1(R::kClassName));
    QPointer<Store> source(store);
    build(store ? metricsList<Store, R>(*store, this->context().bus, this) : List{},
          [source, card](qint64 id) { return source ? card(*source, id) : std::nullopt; });
}

void ZTMetricsApp::build(List list, ValuesOf valuesOf)
{
    // Set before anything else, since the syncCards call further down already asks it for values.
    m_valuesOf = std::move(valuesOf);
    QWidget *content = list.pager;
    if (list.pager && list.selection && list.provider && list.notifier) {
        m_pager = list.pager;
        m_wrap = new QWidget(list.selection);
        // syncCards gets this layout back with a static_cast to ZTFlowLayout, so another layout
        // type here would make that cast wrong.
        new ZTFlowLayout(m_wrap, 0);
        list.selection->layout()->addWidget(m_wrap);
        m_model = new ZTPageListModel(m_pager->paging(), *list.provider, &list.selection->model());
        // The three signals lead to the same full comparison of ids, so it does not matter which
        // rows a signal names.
        connect(m_model, &QAbstractItemModel::modelReset, this, &ZTMetricsApp::syncCards);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &ZTMetricsApp::syncCards);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ZTMetricsApp::syncCards);
        // Every sample notifies the store; its card takes the new values at once.
        connect(list.notifier, &ZTChangeNotifier::changed, this, &ZTMetricsApp::refreshCards);
        // Rows that the model held before the connections were made sent no signal to this tab, so
        // the first cards are made by hand.
        syncCards();
    } else {
        content = new QWidget;
    }
    auto *scroll = new ZTScrollContainer(
        content, {.padding = ZTEdgeInsets{kMargin, kMargin, kMargin, kMargin}}, this);
    placeFrame({.body = scroll, .menuIconEnabled = true});
}

// The order comes from m_order because a QHash keeps none. An id enters m_order only together with
// its card, so the lookup finds one.
QList<ZTMetricsCard *> ZTMetricsApp::cards() const
{
    QList<ZTMetricsCard *> shown;
    for (const qint64 id : m_order)
        shown.append(m_cards.value(id));
    return shown;
}

void ZTMetricsApp::syncCards()
{
    QList<qint64> ids;
    for (int row = 0; row < m_model->rowCount(); ++row)
        ids.append(m_model->idAt(row));
    // m_order leaves out ids that got no card, so such an id keeps the two lists different and is
    // tried again at the next signal.
    if (ids == m_order)
        return;
    auto *flow = static_cast<ZTFlowLayout *>(m_wrap->layout());
    // takeAt hands over the layout item, not the widget. Deleting the item leaves the card alive
    // as a child of m_wrap, ready to be placed again.
    while (flow->count() > 0)
        delete flow->takeAt(0);
    QHash<qint64, ZTMetricsCard *> kept;
    QList<qint64> placed;
    for (const qint64 id : ids) {
        // Taking the card out of m_cards marks it as kept. With cards 1, 2, 3 and listed ids 2, 3,
        // 4, cards 2 and 3 are moved over, 4 is made, and 1 stays behind to be deleted after the
        // loop.
        ZTMetricsCard *card = m_cards.take(id);
        if (!card) {
            // An id whose sample went (the store was emptied) gets no card.
            const std::optional<ZTMetricsCardValues> values = m_valuesOf(id);
            if (!values)
                continue;
            card = new ZTMetricsCard(m_kind, *values, m_wrap);
        }
        kept.insert(id, card);
        placed.append(id);
        flow->addWidget(card);
    }
    // Cards of ids no longer listed go.
    qDeleteAll(m_cards);
    // qDeleteAll frees the cards but leaves their pointers in the hash, so it has to be replaced
    // before anything reads it again.
    m_cards = std::move(kept);
    m_order = std::move(placed);
}

void ZTMetricsApp::refreshCards()
{
    // No card is added or removed here, which keeps the iterators valid. A card whose values are
    // equal returns early from setValues, so a change of one sample costs the others a comparison.
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
        // A card whose sample is gone keeps what it showed until the list drops it.
        if (const std::optional<ZTMetricsCardValues> values = m_valuesOf(it.key()))
            it.value()->setValues(*values);
    }
}

void ZTMetricsApp::changeEvent(QEvent *event)
{
    // The last-update line is written in the language of the moment.
    if (event->type() == QEvent::LanguageChange)
        refreshCards();
    QWidget::changeEvent(event);
}

// ---- the two applications

QWidget *ZTMetricsMachineApp::create(const ZTComponentContext &context,
                                     const std::optional<QString> &key,
                                     const std::optional<JsonMap> &, QWidget *parent)
{
    // The tab parameters are left unnamed because this tab does not use them; the queue tab does
    // the same.
    return new ZTMetricsMachineApp(context, context.stores.machineMetrics, key, parent);
}

ZTMetricsMachineApp::ZTMetricsMachineApp(const ZTComponentContext &context,
                                         MachineMetricsStore *store, std::optional<QString> key,
                                         QWidget *parent)
    : ZTMetricsApp(context, ZTMetricsCard::Kind::machine, std::move(key), parent)
{
    buildOver<MachineMetricsStore, MachineMetrics>(store, &ZTMetricsCards::machineCard);
}

std::function<QString()> ZTMetricsMachineApp::caption(QWidget *) const
{
    // The result is a function and not a finished text, so the caller can ask for the caption
    // again later.
    return currentText(&CorvaneText::metricsMachineCaption);
}

QWidget *ZTMetricsQueueApp::create(const ZTComponentContext &context,
                                   const std::optional<QString> &key,
                                   const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTMetricsQueueApp(context, context.stores.queueMetrics, key, parent);
}

ZTMetricsQueueApp::ZTMetricsQueueApp(const ZTComponentContext &context, QueueMetricsStore *store,
                                     std::optional<QString> key, QWidget *parent)
    : ZTMetricsApp(context, ZTMetricsCard::Kind::queue, std::move(key), parent)
{
    // The card kind given to the base and the card function given here belong together: a queue
    // card has a large graph, which is fed from the values that queueCard returns.
    buildOver<QueueMetricsStore, QueueMetrics>(store, &ZTMetricsCards::queueCard);
}

std::function<QString()> ZTMetricsQueueApp::caption(QWidget *) const
{
    return currentText(&CorvaneText::metricsQueueCaption);
}

} // namespace zt
