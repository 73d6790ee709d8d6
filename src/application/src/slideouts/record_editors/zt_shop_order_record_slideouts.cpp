/*
 * Shows one shop cart record as an order, in an editor and in a viewer slideout that share one set
 * of traits. Each rewrites the loaded cart through ZTShopOrderRecords; the editor also keeps the
 * cart as it was before that, so that a store can be merged from the old values, the edited record
 * and the dirty keys. The viewer adds a button that follows the full-width state of the scaffold
 * above it, and a list of logs. The logs are fetched in a coroutine after the form is set up, and
 * every tap on a panel redraws them from m_logs.
 */
#include "application/slideouts/record_editors/zt_shop_order_record_slideouts.h"

#include "application/l10n/application_text.h"
#include "application/slideouts/record_editors/zt_record_editor_rows.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_carts_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_file_picker.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/metadata/zt_metadata_settings.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "widgets/viewers/zt_source_views.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_shop_order_slideouts {

// Both slideouts rewrite with the same two stores; they differ in warnAbsent, which is true for
// the editor and false for the viewer.
ZTShopOrderRecords::Lookups lookupsFor(const ZTComponentContext &context, bool warnAbsent)
{
    return ZTShopOrderRecords::lookupsOf(context.stores.customers, context.stores.definitions,
                                         warnAbsent);
}

// Gives null when the record is not a CorvaneShopCart, so callers must test the result before the
// static_cast with which they write to the same record.
const CorvaneShopCart *cartOf(const IDatabaseObject &record)
{
    return dynamic_cast<const CorvaneShopCart *>(&record);
}

// A log's name in bold over its row.
QWidget *logHeader(const QString &name)
{
    auto *label = new QLabel(name);
    // QLabel guesses the format by default, and a log name that holds markup would be drawn as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setContentsMargins(12, 0, 0, 0);
    return label;
}

} // namespace zt_shop_order_slideouts

using namespace zt_shop_order_slideouts;

// ---- editor

const ZTRecordSlideoutTraits &ZTShopOrderRecordEditorSlideout::shopOrderTraits()
{
    // Built on the first call and kept for the life of the program, so the reference handed to
    // both constructors never dangles.
    static const ZTRecordSlideoutTraits traits = [] {
        ZTRecordSlideoutTraits made = record_editor_rows::traitsOf<CorvaneShopCart, ShopCartsStore>(
            EntityClass::CorvaneShopCart,
            [](const SharedText &texts) {
                return CorvaneText::of(texts.language()).webshopOrder(1);
            },
            ZTShopOrderRecordEditorSlideout::logger(), ZTShopOrderRecordViewerSlideout::logger(),
            {});
        // The viewer keeps the record it was opened with.
        made.listen = {};
        return made;
    }();
    return traits;
}

QWidget *ZTShopOrderRecordEditorSlideout::create(const ZTComponentContext &context,
                                                 const std::optional<QString> &,
                                                 const std::optional<JsonMap> &parameters,
                                                 QWidget *parent)
{
    return new ZTShopOrderRecordEditorSlideout(context, parameters, parent);
}

ZTShopOrderRecordEditorSlideout::ZTShopOrderRecordEditorSlideout(const ZTComponentContext &context,
                                                                 std::optional<JsonMap> parameters,
                                                                 QWidget *parent)
    : ZTRecordEditorSlideout(context, shopOrderTraits(), std::move(parameters), parent)
{
    // Called from this constructor's body, where virtual calls already reach this class's
    // overrides; during the base constructor they would still end in the base versions.
    start();
}

void ZTShopOrderRecordEditorSlideout::prepareRecord(IDatabaseObject &record)
{
    const CorvaneShopCart *cart = cartOf(record);
    if (!cart)
        return;
    // The copy has to come before the assignment: cart points at the very record that the rewrite
    // replaces, and shapeSend() needs the values from before it.
    m_stored = *cart;
    static_cast<CorvaneShopCart &>(record) =
        ZTShopOrderRecords::rewrite(*cart, lookupsFor(m_context, true));
}

QList<CorvaneMetadataDefinition> ZTShopOrderRecordEditorSlideout::extraDefinitions() const
{
    return ZTShopOrderRecords::editorDefinitions();
}

void ZTShopOrderRecordEditorSlideout::adjustSettings(ZTMetadataSettings &settings) const
{
    // This replaces the whole list of disabled fields, whereas the hidden fields below are
    // extended and keep what they already held.
    settings.disabledFields = ZTShopOrderRecords::editorDisabledFields();
    settings.hiddenFields.prepend(u"active"_s);
    settings.showInactive = true;
    settings.validationResult = std::nullopt;
}

// Changes the record only at the store step and only if it is a cart; at other steps it goes out
// as it stands.
void ZTShopOrderRecordEditorSlideout::shapeSend(IDatabaseObject &record, ZTSendStep step) const
{
    if (step != ZTSendStep::store || !cartOf(record))
        return;
    // Without a shared session the list is empty, so the merge is told of no edited key.
    const QStringList dirty = sharedSession() ? sharedSession()->dirtyKeys() : QStringList();
    static_cast<CorvaneShopCart &>(record) = ZTShopOrderRecords::saveMerge(m_stored, record, dirty);
}

// ---- viewer

QWidget *ZTShopOrderRecordViewerSlideout::create(const ZTComponentContext &context,
                                                 const std::optional<QString> &,
                                                 const std::optional<JsonMap> &parameters,
                                                 QWidget *parent)
{
    // The footer's button is made before the viewer it widens, which it finds by this box.
    auto owner = std::make_shared<QPointer<ZTShopOrderRecordViewerSlideout>>();
    auto *expand = new ZTExpandContractSlideoutButton(
        {.onPressed =
             [owner] {
                 // The lambda shares ownership of the box, which therefore outlives create(). The
                 // pointer inside is null until the viewer is assigned below and again once the
                 // viewer is destroyed, and a press then does nothing.
                 if (ZTShopOrderRecordViewerSlideout *viewer = owner->data())
                     viewer->onExpandContractClick();
             },
         .withLabel = true});
    auto *viewer = new ZTShopOrderRecordViewerSlideout(context, parameters, parent, expand);
    *owner = viewer;
    return viewer;
}

ZTShopOrderRecordViewerSlideout::ZTShopOrderRecordViewerSlideout(
    const ZTComponentContext &context, std::optional<JsonMap> parameters, QWidget *parent,
    ZTExpandContractSlideoutButton *expand)
    : ZTRecordViewerSlideout(context, ZTShopOrderRecordEditorSlideout::shopOrderTraits(),
                             std::move(parameters), parent, {expand})
    , m_expand(expand)
{
    m_panels = new ZTExpansionPanelList(
        {.expansionCallback = [this](int index, bool) { onLogTapped(index); }});
    m_panels->setObjectName(u"shop-order-logs"_s);
    start();
    addBelowForm(m_panels);
    // The slideout area's scaffold is above the viewer once it is placed there.
    whenPlaced(this, [this] { followScaffold(); });
    // Sets the button at once, without waiting for placement. If no scaffold is found yet, the
    // button shows the contracted state.
    followScaffold();
    // Comes last because it reads m_record and because a QCoro task runs at once up to its first
    // suspension, so m_panels must already be in place.
    fetchLogs();
}

void ZTShopOrderRecordViewerSlideout::onExpandContractClick()
{
    ZTTracerMixin::trace(logger());
    followScaffold();
    // The lookup just before makes the toggle act on the scaffold that is above now; with none,
    // the press changes nothing.
    if (m_scaffold)
        m_scaffold->setFullWidthSlideout(!m_scaffold->fullWidthSlideout());
}

// Runs on placement, on a press and on each change of the scaffold. It reconnects only when a
// different scaffold is found, so repeated calls do not pile up connections.
void ZTShopOrderRecordViewerSlideout::followScaffold()
{
    ZTScaffoldModel *scaffold = ZTScaffoldModel::above(this);
    if (scaffold != m_scaffold) {
        // Without this, the former scaffold's changes would go on calling this method.
        disconnect(m_scaffoldConnection);
        m_scaffold = scaffold;
        if (scaffold)
            m_scaffoldConnection =
                connect(scaffold, &ZTChangeNotifier::changed, this, [this] { followScaffold(); });
    }
    m_expand->setExpanded(m_scaffold && m_scaffold->fullWidthSlideout());
}

// Rewrites in place as the editor does, but keeps no copy of the loaded values.
void ZTShopOrderRecordViewerSlideout::prepareRecord(IDatabaseObject &record)
{
    if (const CorvaneShopCart *cart = cartOf(record))
        static_cast<CorvaneShopCart &>(record) =
            ZTShopOrderRecords::rewrite(*cart, lookupsFor(m_context, false));
}

QList<CorvaneMetadataDefinition> ZTShopOrderRecordViewerSlideout::extraDefinitions() const
{
    return ZTShopOrderRecords::viewerDefinitions();
}

void ZTShopOrderRecordViewerSlideout::fetchLogs()
{
    // A missing user info and a user without a customer both become 0.
    const qint64 customerId = m_userInfo ? m_userInfo->customerId().value_or(0) : 0;
    // The lambda captures nothing and takes its values as parameters: these are copied into the
    // coroutine's frame, while captures would die with the closure when fetchLogs() returns.
    auto run = [](QPointer<ZTShopOrderRecordViewerSlideout> self, QPointer<Client> client,
                  qint64 customer, std::optional<qint64> id) -> QCoro::Task<> {
        QList<ZTShopOrderLogs::Entry> logs = co_await ZTShopOrderLogs::fetch(client, customer, id);
        // The slideout can be destroyed during the wait, so self is tested before any member is
        // touched.
        if (!self)
            co_return;
        self->m_logs = std::move(logs);
        self->showLogs();
        // Emitted after showLogs(), so a listener finds the panels already set.
        Q_EMIT self->logsShown();
    };
    detach(run(this, m_client, customerId, m_record->id), "the shop order's logs");
}

void ZTShopOrderRecordViewerSlideout::onLogTapped(int index)
{
    m_logs = ZTShopOrderLogs::tapped(std::move(m_logs), index);
    showLogs();
}

void ZTShopOrderRecordViewerSlideout::showLogs()
{
    // One body per log, made once and kept while the panels open and close.
    while (m_bodies.size() < m_logs.size()) {
        // The size of m_bodies is the index of the next log without a body: with three logs and no
        // bodies the loop makes 0, 1 and 2, and after a tap it makes none. Bodies pair with logs
        // by position, so a tap must not reorder m_logs.
        QPointer<ZTEventBus> bus(m_bus);
        auto *body = new ZTMarkdownView([bus](const QString &target) {
            // Only web addresses open; the launcher refuses anything else.
            detach(
                [](QPointer<ZTEventBus> heard, QString link) -> QCoro::Task<> {
                    // The bus is tested after the wait, since it may be gone by the time the
                    // launch has failed.
                    if (!co_await ZTUrlLauncher::launch(link) && heard)
                        heard->fire(SimpleErrorEvent{
                            ApplicationText::current().viewerCouldNotLaunch(link), std::nullopt});
                }(bus, target),
                "opening a log's link");
        });
        // Has to be read before the append, which moves the size on to the next log.
        body->setMarkdownText(m_logs.at(m_bodies.size()).text);
        body->setMinimumHeight(kLogHeight);
        m_bodies.append(body);
    }
    QList<ZTExpansionPanel> panels;
    for (qsizetype i = 0; i < m_logs.size(); ++i) {
        // Copied into the builder, which may run after m_logs has been replaced.
        const QString name = m_logs.at(i).name;
        panels.append({.headerBuilder = [name](bool) { return logHeader(name); },
                       .body = m_bodies.at(i),
                       .expanded = m_logs.at(i).expanded});
    }
    m_panels->setPanels(std::move(panels));
}

} // namespace zt
