#pragma once

#include "application/applications/admin/zt_metrics_card.h"
#include "application/applications/zt_tab_frame.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace zt {

class GenericListPagerCore;
class GenericListSelectionCore;
class IRecordProviderBase;
class MachineMetricsStore;
class QueueMetricsStore;
class ZTApplicationScaffold;
class ZTChangeNotifier;
class ZTPageListModel;

// The part the two metrics applications share: the scaffold without actions around a
// scrolling area, inset 20, that holds the list over the store (a pager with every sample on
// one page, the selection, and the cards laid out left to right in rows that wrap). A card is
// made when its id enters the page and given the store's values in place whenever the store
// notifies, so a push redraws only what it changed. Neither application calls the server; the
// store is read once from the scopes above the tab.
class ZTMetricsApp : public ZTTabFrame
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetricsApp")

    static constexpr int kMargin = 20;

    ~ZTMetricsApp() override;

    // None while the store is missing.
    GenericListPagerCore *pager() const { return m_pager; }
    ZTPageListModel *pageModel() const { return m_model; }
    // The cards in list order, and the card of one id.
    QList<ZTMetricsCard *> cards() const;
    ZTMetricsCard *card(qint64 id) const { return m_cards.value(id); }

    // The pieces of the list over one store.
    struct List
    {
        GenericListPagerCore *pager = nullptr;
        GenericListSelectionCore *selection = nullptr;
        IRecordProviderBase *provider = nullptr;
        ZTChangeNotifier *notifier = nullptr;
    };

protected:
    using ValuesOf = std::function<std::optional<ZTMetricsCardValues>(qint64 id)>;

    template <class Store>
    using CardOf = std::optional<ZTMetricsCardValues> (*)(const Store &, qint64 id);

    ZTMetricsApp(const ZTComponentContext &context, ZTMetricsCard::Kind kind,
                 std::optional<QString> key, QWidget *parent);
    // The list over the store of samples R (none: an empty body), its cards made by card.
    template <class Store, class R>
    void buildOver(Store *store, CardOf<Store> card);
    // Places the list made for the store (none: an empty body) and starts following it.
    void build(List list, ValuesOf valuesOf);

    void changeEvent(QEvent *event) override;

private:
    void syncCards();
    void refreshCards();

    ZTMetricsCard::Kind m_kind;
    ValuesOf m_valuesOf;
    GenericListPagerCore *m_pager = nullptr;
    ZTPageListModel *m_model = nullptr;
    QWidget *m_wrap = nullptr;
    QHash<qint64, ZTMetricsCard *> m_cards;
    QList<qint64> m_order;
};

// "zt-metrics-machine-app": one card per server machine.
class ZTMetricsMachineApp final : public ZTMetricsApp
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;
    ZTMetricsMachineApp(const ZTComponentContext &context, MachineMetricsStore *store,
                        std::optional<QString> key, QWidget *parent);

    std::function<QString()> caption(QWidget *context) const override;
};

// "zt-metrics-queue-app": one card per job queue.
class ZTMetricsQueueApp final : public ZTMetricsApp
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;
    ZTMetricsQueueApp(const ZTComponentContext &context, QueueMetricsStore *store,
                      std::optional<QString> key, QWidget *parent);

    std::function<QString()> caption(QWidget *context) const override;
};

} // namespace zt
