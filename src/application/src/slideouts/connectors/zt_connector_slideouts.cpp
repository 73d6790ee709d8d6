/*
 * Runs the slideouts that connect one stored record with metadata definitions, users or user
 * groups through a two-sided pick list. The shared frame parses the launch payload into an entity
 * class and ids; each concrete class then calls start() from its own constructor, which builds the
 * widgets, reads the services and fills the list. Store changes come back through refill(), and
 * Save turns the chosen items into a change function for a fresh run over the ids. The frame also
 * serves a batch mode, where the payload carries a list of ids.
 */
#include "application/slideouts/connectors/zt_connector_slideouts.h"

#include "application/l10n/application_text.h"
#include "application/slideouts/zt_launched_slideout.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_slideout_parameters.h"
#include "core/edit/zt_selection_lock.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/cards_store.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/histories_store.h"
#include "core/stores/import_definitions_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/user_settings_store.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/pickers/zt_pick_list_dialogs.h"
#include "widgets/slideout/zt_slideout.h"

#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zt {

namespace zt_connector_slideouts {

constexpr int kInset = 20;
constexpr int kMinimumPickHeight = 160;

// Gives null when the context has no such store, so storedRecord() needs no check before each
// lookup.
template <class Store>
std::shared_ptr<const IDatabaseObject> findIn(const ZTComponentContext &context, qint64 id)
{
    const Store *store = context.stores.of<Store>();
    return store ? store->findObjectById(id) : nullptr;
}

// A null store gives an empty list and null records are skipped.
template <class Store>
ZTPickListModel::Items itemsOf(const Store *store)
{
    ZTPickListModel::Items items;
    if (!store)
        return items;
    for (const auto &record : store->find()) {
        if (record)
            items.append(record);
    }
    return items;
}

// The payload's class when the connector accepts it; a payload of another is shown empty.
template <class Parameters>
std::optional<EntityClass> acceptedClass(const Parameters &parameters, ZTConnectorColumn column,
                                         bool batch)
{
    // entityClass() may throw, and a throw is treated like an unsupported class: the slideout
    // opens with Save disabled instead of failing in its constructor.
    try {
        const EntityClass entityClass = parameters.entityClass();
        if (ZTConnectorRules::supports(column, batch, entityClass))
            return entityClass;
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

} // namespace zt_connector_slideouts

// Fetches only while the store holds one user or none: a length of 1 starts a fetch, a length of 2
// does not. The caller does not wait for it.
void fetchUsersOnce(const ZTComponentContext &context)
{
    UsersStore *users = context.stores.users;
    // A store that holds only the signed-in user has not loaded the rest.
    if (users && users->length() <= 1)
        detach(users->fetch(), "fetching the users to connect");
}

// ---- the shared frame

ZTConnectorSlideoutBase::ZTConnectorSlideoutBase(const ZTComponentContext &context,
                                                 ZTConnectorColumn column, bool batch,
                                                 std::optional<JsonMap> parameters, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_applicationInfo(parameters ? ZTApplicationInfo::fromMap(*parameters) : ZTApplicationInfo{})
    , m_column(column)
    , m_batch(batch)
{
    // Only plain data is read here. Widgets and virtual calls wait for start(), because a virtual
    // call made in this constructor would not reach the concrete class yet.
    const QString payload = m_applicationInfo.payload;
    if (batch) {
        const ZTBatchMetadataConnectorParameters params =
            ZTBatchMetadataConnectorParameters::fromJsonText(payload);
        // An empty class blocks everything later: no lock is adopted, storedRecord() finds nothing
        // and updateBusy() keeps Save disabled.
        m_entityClass = zt_connector_slideouts::acceptedClass(params, column, true);
        m_ids = params.ids();
    } else {
        const ZTMetadataConnectorParameters params =
            ZTMetadataConnectorParameters::fromJsonText(payload);
        m_entityClass = zt_connector_slideouts::acceptedClass(params, column, false);
        m_label = params.label();
        // An id of 0 or less counts as no record and leaves m_ids empty, which also disables Save;
        // 42 gives a list of one.
        if (params.recordId() > 0)
            m_ids = {params.recordId()};
    }
}

ZTConnectorSlideoutBase::~ZTConnectorSlideoutBase()
{
    // The connection goes first, so that a store change during the rest of the teardown cannot
    // call refill() on a half-destroyed slideout.
    QObject::disconnect(m_itemsChanged);
    // The opener's locks go back once the record under way has settled; signed out, the
    // server dropped them already.
    ZTConnectorRun *run = m_run;
    ZTSelectionLock::releaseAdopted(std::move(m_lock), m_userInfo && m_userInfo->isSignedIn(),
                                    [run](std::function<void()> release) {
                                        if (run)
                                            run->releaseWhenSettled(std::move(release));
                                    });
}

// Call this from the constructor body of the concrete class: labels(), dependenciesRead(),
// itemsNotifier() and others are called virtually and must resolve to its overrides. heightOffset
// is the part of the window's height that the pick list leaves free.
void ZTConnectorSlideoutBase::start(QWidget *form, int heightOffset)
{
    m_heightOffset = heightOffset;
    QPointer<ZTConnectorSlideoutBase> self(this);
    // An idle run without options serves until the first press, so isBusy() and onSaveClick() have
    // an object to ask; saveAll() replaces it.
    m_run = new ZTConnectorRun({}, this);
    // The filter is built before the pick list, hence the test of m_picklist in its callback.
    m_filter = new ZTListFilterSimple<IDatabaseObject>(
        {.labelProvider = labels(), .caching = m_context.stores.caching},
        [self](ZTListFilter<IDatabaseObject> filter) {
            if (self && self->m_picklist)
                self->m_picklist->setFilter(std::move(filter));
        });
    m_picklist = new ZTPicklist(
        {.leftLabelProvider = labels(), .rightLabelProvider = labels(), .onChanged = [self] {
             if (!self)
                 return;
             // From here on refill() keeps the chosen column instead of taking it from the record.
             self->m_picked = true;
             self->updateBusy();
         }});

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(zt_connector_slideouts::kInset, zt_connector_slideouts::kInset,
                               zt_connector_slideouts::kInset, zt_connector_slideouts::kInset);
    column->setSpacing(zt_connector_slideouts::kInset);
    if (form)
        column->addWidget(form);
    column->addWidget(m_filter, 0, Qt::AlignLeft);
    column->addWidget(m_picklist);
    // The pick list's height is the window's less the frame: what is left stays below.
    column->addStretch(1);
    // Page 0 holds the form and pick list, page 1 the progress indicator. updateBusy() selects
    // them by index, so the order of the addWidget() calls matters.
    m_pages = new QStackedWidget;
    m_pages->addWidget(content);
    auto *busy = new QWidget;
    auto *busyColumn = new QVBoxLayout(busy);
    busyColumn->addWidget(new ZTCircularProgressIndicator({}, busy), 0, Qt::AlignCenter);
    m_pages->addWidget(busy);

    m_cancel = new ZTCancelButton({.onPressed = [this] { onCancelClick(); }, .withLabel = true});
    m_save = new ZTSaveButton({.onPressed = [this] { onSaveClick(); }, .withLabel = true});
    auto *layout = tightColumn(this);
    m_slideout = launchedSlideout(m_context, m_applicationInfo.componentId,
                                  {.content = m_pages, .buttons = {m_cancel, m_save}}, this);
    layout->addWidget(m_slideout);
    // Comes last because it fills the list and sets page and buttons, which must all exist by now.
    readProvided();
}

void ZTConnectorSlideoutBase::readProvided()
{
    // Taken once, from the context.
    if (m_provided)
        return;
    m_client = m_context.client();
    m_bus = m_context.bus;
    m_userInfo = m_context.userInfo;
    // With a service missing, m_provided stays false: the slideout still opens, but isBusy()
    // remains true and Save disabled.
    if (!m_client || !m_bus || !m_userInfo) {
        updateBusy();
        return;
    }
    m_provided = true;
    if (m_entityClass) {
        ZTLockContext context{.client = m_client, .bus = m_bus};
        context.customerId = m_userInfo->customerId().value_or(0);
        context.userId = m_userInfo->userId();
        // The slideout becomes the holder of the opener's locks on m_ids; the destructor moves
        // this pointer into releaseAdopted().
        m_lock = std::make_shared<ZTSelectionLock>(
            ZTSelectionLock::adopt(std::move(context), entityClassName(*m_entityClass), m_ids));
    }
    // Must run before itemsNotifier(): the metadata slideout gets its definitions store here, and
    // until then its notifier is null and no connection would be made.
    dependenciesRead();
    if (ZTChangeNotifier *notifier = itemsNotifier())
        m_itemsChanged = connect(notifier, &ZTChangeNotifier::changed, this, [this] { refill(); });
    // Fills the list for the first time, including whatever reached the store before the
    // connection above was made.
    refill();
}

// Any one of three reasons is enough. updateBusy() uses this wider test for Save, but isLoading()
// alone for the progress page, so the form stays in view during a save.
bool ZTConnectorSlideoutBase::isBusy() const
{
    return !m_provided || isLoading() || (m_run && m_run->isRunning());
}

// Serves both the opening of the slideout and the lookup of a run. A class without a case here
// gives null, so a newly connectable class needs its own case.
std::shared_ptr<const IDatabaseObject> ZTConnectorSlideoutBase::storedRecord(qint64 id) const
{
    if (!m_entityClass)
        return nullptr;
    switch (*m_entityClass) {
    case EntityClass::CorvaneCard:
        return zt_connector_slideouts::findIn<CardsStore>(m_context, id);
    case EntityClass::CorvaneCustomer:
        return zt_connector_slideouts::findIn<CustomersStore>(m_context, id);
    case EntityClass::CorvaneFile:
        return zt_connector_slideouts::findIn<FilesStore>(m_context, id);
    case EntityClass::CorvaneFolder:
        return zt_connector_slideouts::findIn<FoldersStore>(m_context, id);
    case EntityClass::CorvaneHistory:
        return zt_connector_slideouts::findIn<HistoriesStore>(m_context, id);
    case EntityClass::CorvaneImportDefinition:
        return zt_connector_slideouts::findIn<ImportDefinitionsStore>(m_context, id);
    case EntityClass::CorvaneMetadataDefinition:
        return zt_connector_slideouts::findIn<MetadataDefinitionsStore>(m_context, id);
    case EntityClass::CorvaneUser:
        return zt_connector_slideouts::findIn<UsersStore>(m_context, id);
    case EntityClass::CorvaneUserGroup:
        return zt_connector_slideouts::findIn<UserGroupsStore>(m_context, id);
    case EntityClass::CorvaneUserSetting:
        return zt_connector_slideouts::findIn<UserSettingsStore>(m_context, id);
    default:
        return nullptr;
    }
}

// Drops null and inactive records. refill() reads item->id without a check and relies on this.
ZTPickListModel::Items
ZTConnectorSlideoutBase::activeOnly(const ZTPickListModel::Items &items) const
{
    ZTPickListModel::Items active;
    for (const ZTPickListModel::Item &item : items) {
        if (item && item->active)
            active.append(item);
    }
    return active;
}

void ZTConnectorSlideoutBase::refill()
{
    // Store changes that arrive during a save leave both lists as they are.
    if (!m_picklist || (m_run && m_run->isRunning()))
        return;
    // Once the user moved something, the chosen column is theirs: only the offered side
    // follows the store.
    const ZTPickListModel::Items chosen = m_picked ? m_picklist->chosen() : chosenAtStart();
    // Chosen items are taken out of the offered side, so that no record shows in both: available
    // ids 1, 2 and 3 with 2 chosen offer 1 and 3. A missing id counts as 0.
    QSet<qint64> chosenIds;
    for (const ZTPickListModel::Item &item : chosen)
        chosenIds.insert(item->id.value_or(0));
    ZTPickListModel::Items offered;
    for (const ZTPickListModel::Item &item : available()) {
        if (!chosenIds.contains(item->id.value_or(0)))
            offered.append(item);
    }
    m_picklist->setLists(offered, chosen);
    if (m_filter)
        m_filter->prepareTexts(offered + chosen);
    updateBusy();
}

void ZTConnectorSlideoutBase::updateBusy()
{
    const bool busy = isBusy();
    // Page 2, a member's progress view, stays once shown.
    if (m_pages && m_pages->currentIndex() < 2)
        m_pages->setCurrentIndex(isLoading() ? 1 : 0);
    // Save needs an idle slideout, an accepted class and at least one id. A single record can be
    // saved with an empty chosen side, a batch cannot.
    if (m_save)
        m_save->setEnabled(!busy && m_entityClass.has_value() && !m_ids.isEmpty() &&
                           (!m_batch || (m_picklist && !m_picklist->chosen().isEmpty())));
}

void ZTConnectorSlideoutBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // With an offset of 336, a window 900 high gives a list of 564; one 450 high would leave 114,
    // so the minimum of 160 applies. The list is null until start() has built it.
    if (m_picklist)
        m_picklist->setFixedHeight(
            qMax(zt_connector_slideouts::kMinimumPickHeight, window()->height() - m_heightOffset));
}

void ZTConnectorSlideoutBase::onSaveClick()
{
    ZTTracerMixin::trace(ZTConnectorRun::logger());
    // Repeats the conditions behind the button's state, so that a call arriving during a run or
    // with Save disabled cannot start a second run.
    if (!m_run || isBusy() || !m_save || !m_save->isEnabled())
        return;
    detach(saveAll(), "connecting records");
}

QCoro::Task<> ZTConnectorSlideoutBase::saveAll()
{
    // The slideout can be destroyed while the run is awaited; this guard tells afterwards whether
    // members may still be touched.
    QPointer<ZTConnectorSlideoutBase> self(this);
    ZTConnectorRun *run = m_run;
    // The previous run's signals must no longer reach this slideout. deleteLater() keeps the
    // object alive until control is back in the event loop.
    QObject::disconnect(run, nullptr, this, nullptr);
    m_run->deleteLater();
    // A new run for each press: the change reads the choice of this press.
    m_run = new ZTConnectorRun(
        {.client = m_client,
         .bus = m_bus,
         .lookup = [self](qint64 id) { return self ? self->storedRecord(id) : nullptr; },
         .column = m_column,
         .change = change(),
         .withThumbnailsAndPreviews = withThumbnails()},
        this);
    run = m_run;
    // Disabled before the first await, so that another press finds the button disabled at once.
    m_save->setEnabled(false);
    runStarted();
    // One path serves both modes: a single record is simply a list of one id.
    const ZTConnectorSummary summary = co_await run->run(m_ids);
    if (!self)
        co_return;
    m_summary = summary;
    updateBusy();
    runEnded(summary);
    Q_EMIT settled();
}

void ZTConnectorSlideoutBase::onCancelClick()
{
    ZTTracerMixin::trace(ZTConnectorRun::logger());
    // A press during a save only asks the run to stop and leaves the slideout open; a press while
    // nothing runs closes it.
    if (m_run && m_run->isRunning()) {
        m_run->cancel();
        return;
    }
    close();
}

// Closing is a request on the bus; the widget neither hides nor deletes itself. Without a bus or a
// component id nothing is sent.
void ZTConnectorSlideoutBase::close()
{
    if (m_bus && !m_applicationInfo.componentId.isEmpty())
        m_bus->fire(ZTApplicationStopEvent{m_applicationInfo.componentId});
}

// ---- one record

ZTRecordConnectorSlideout::ZTRecordConnectorSlideout(const ZTComponentContext &context,
                                                     ZTConnectorColumn column,
                                                     std::optional<JsonMap> parameters,
                                                     QWidget *parent)
    : ZTConnectorSlideoutBase(context, column, false, std::move(parameters), parent)
{}

// Keeps the record found at opening; without one, m_record stays null and nothing is chosen at the
// start. Overrides call this first, since the metadata slideout picks its store from m_record.
void ZTRecordConnectorSlideout::dependenciesRead()
{
    if (!m_ids.isEmpty())
        m_record = storedRecord(m_ids.first());
}

// The text is chosen by column and class now but looked up on each call, so a redrawn caption uses
// the texts current at that time. The lambda copies what it needs and does not depend on the
// slideout's lifetime. A pair without a text of its own, such as users for a customer, shows the
// bare label.
std::function<QString()> ZTRecordConnectorSlideout::caption(QWidget *) const
{
    using A = ApplicationText;
    using E = EntityClass;
    using Member = QString (A::*)(const ZTTextArg &) const;
    Member member = nullptr;
    const std::optional<EntityClass> entityClass = m_entityClass;
    switch (column()) {
    case ZTConnectorColumn::metadataDefinitions:
        member = !entityClass                                 ? nullptr
                 : *entityClass == E::CorvaneCustomer         ? &A::connectCustomerMetadata
                 : *entityClass == E::CorvaneFile             ? &A::connectFileMetadata
                 : *entityClass == E::CorvaneFolder           ? &A::connectFolderMetadata
                 : *entityClass == E::CorvaneUser             ? &A::connectUserMetadata
                 : *entityClass == E::CorvaneUserGroup        ? &A::connectUserGroupMetadata
                 : *entityClass == E::CorvaneImportDefinition ? &A::connectImportDefinitionMetadata
                                                              : nullptr;
        break;
    case ZTConnectorColumn::users:
        member = !entityClass                                   ? nullptr
                 : *entityClass == E::CorvaneFile               ? &A::connectFileUsers
                 : *entityClass == E::CorvaneFolder             ? &A::connectFolderUsers
                 : *entityClass == E::CorvaneMetadataDefinition ? &A::connectDefinitionUsers
                                                                : nullptr;
        break;
    case ZTConnectorColumn::userGroups:
        member = !entityClass                                   ? nullptr
                 : *entityClass == E::CorvaneFile               ? &A::connectFileUserGroups
                 : *entityClass == E::CorvaneFolder             ? &A::connectFolderUserGroups
                 : *entityClass == E::CorvaneMetadataDefinition ? &A::connectDefinitionUserGroups
                 : *entityClass == E::CorvaneUser               ? &A::connectUserUserGroups
                                                                : nullptr;
        break;
    }
    const QString label = m_label;
    return [member, label] { return member ? (ApplicationText::current().*member)(label) : label; };
}

// Walks the items and not the ids, so the result follows the store's order, and ids whose record
// is absent or inactive are left out: connected ids 7, 3 and 9 with active items 3 and 7 give 3,
// 7. allItems() is used instead of available(), so a connected definition that is not offered for
// this class still shows.
ZTPickListModel::Items ZTRecordConnectorSlideout::chosenAtStart() const
{
    // member() gives a pointer to the record's list field for this column; an unset list counts as
    // empty.
    const QList<qint64> ids =
        m_record ? ((*m_record).*ZTConnectorRules::member(column())).value_or(QList<qint64>{})
                 : QList<qint64>{};
    ZTPickListModel::Items chosen;
    for (const ZTPickListModel::Item &item : activeOnly(allItems())) {
        if (ids.contains(item->id.value_or(0)))
            chosen.append(item);
    }
    return chosen;
}

// The returned function holds copies of the ids as they stand at this press. shown covers both
// columns, so connectorChoice() can tell an item the user left out from one that was not in the
// lists: with 1 and 2 offered and 5 chosen, shown is 1, 2, 5 and chosen is 5, while a current id 9
// is in neither.
ZTConnectorRun::Change ZTRecordConnectorSlideout::change() const
{
    QList<qint64> shown;
    for (const ZTPickListModel::Item &item : picklist()->model().available())
        shown << item->id.value_or(0);
    QList<qint64> chosen;
    for (const ZTPickListModel::Item &item : picklist()->chosen()) {
        shown << item->id.value_or(0);
        chosen << item->id.value_or(0);
    }
    return [shown,
            chosen](const std::optional<QList<qint64>> &current) -> std::optional<QList<qint64>> {
        const QList<qint64> now = current.value_or(QList<qint64>{});
        const QList<qint64> next = ZTConnectorRules::connectorChoice(now, shown, chosen);
        // An empty optional stands for no change. The comparison minds order, so the same ids in
        // another order count as a change. A record without a list gets next even when next is
        // empty.
        if (current && next == now)
            return std::nullopt;
        return next;
    };
}

// A run the user cancelled also keeps the slideout open, even when no record failed.
void ZTRecordConnectorSlideout::runEnded(const ZTConnectorSummary &summary)
{
    // A refused or failed save stays open with the choice, so that nothing picked is lost.
    if (summary.failed == 0 && !summary.cancelled)
        close();
}

// ---- metadata

QWidget *ZTMetadataConnectorSlideout::create(const ZTComponentContext &context,
                                             const std::optional<QString> &,
                                             const std::optional<JsonMap> &parameters,
                                             QWidget *parent)
{
    return new ZTMetadataConnectorSlideout(context, parameters, parent);
}

ZTMetadataConnectorSlideout::ZTMetadataConnectorSlideout(const ZTComponentContext &context,
                                                         std::optional<JsonMap> parameters,
                                                         QWidget *parent)
    : ZTRecordConnectorSlideout(context, ZTConnectorColumn::metadataDefinitions,
                                std::move(parameters), parent)
{
    // The larger offset makes this pick list 42 lower than those for users and groups: a window
    // 900 high leaves 522 instead of 564.
    start(nullptr, 378);
}

void ZTMetadataConnectorSlideout::dependenciesRead()
{
    ZTRecordConnectorSlideout::dependenciesRead();
    // The definitions of the record's customer (a customer's own), made and fetched once.
    if (!m_record) {
        // Without a record nothing is fetched, and fetchDefinitions(), which otherwise lowers the
        // flag, does not run.
        m_loading = false;
        return;
    }
    m_definitions = m_context.definitionsFor(ZTConnectorRules::definitionsCustomerOf(*m_record));
    if (!m_definitions) {
        m_loading = false;
        return;
    }
    // Started without waiting, so readProvided() can go on to connect the store and show the first
    // list meanwhile.
    detach(fetchDefinitions(QPointer(this)), "fetching the definitions to connect");
}

ZTMetadataConnectorSlideout::~ZTMetadataConnectorSlideout() = default;

QCoro::Task<>
ZTMetadataConnectorSlideout::fetchDefinitions(QPointer<ZTMetadataConnectorSlideout> self)
{
    // A QCoro task starts running at the call, so self still exists up to the first co_await;
    // after it the slideout may be gone.
    MetadataDefinitionsStore *store = self->m_definitions.get();
    const qint64 customerId = ZTConnectorRules::definitionsCustomerOf(*self->m_record);
    co_await store->fetchForCustomer(customerId);
    if (!self)
        co_return;
    // Whatever the fetch brought, even nothing: the slideout is no longer busy.
    self->m_loading = false;
    // Comes after the flag is lowered, because refill() ends in updateBusy(), which sets page and
    // Save by the loading state.
    self->refill();
}

ZTChangeNotifier *ZTMetadataConnectorSlideout::itemsNotifier() const
{
    return m_definitions.get();
}

ZTPickListModel::Items ZTMetadataConnectorSlideout::allItems() const
{
    return zt_connector_slideouts::itemsOf(m_definitions.get());
}

// Narrower than allItems(): only active definitions for the payload's class are offered. Without a
// store or an accepted class the list is empty.
ZTPickListModel::Items ZTMetadataConnectorSlideout::available() const
{
    ZTPickListModel::Items items;
    if (!m_definitions || !m_entityClass)
        return items;
    for (const auto &definition : m_definitions->findAllForClass(entityClassName(*m_entityClass)))
        items.append(definition);
    return activeOnly(items);
}

// The same labels serve both columns and the filter, so a search matches the text the user sees.
ZTPickLabelProvider ZTMetadataConnectorSlideout::labels() const
{
    return &ZTMetadataDefinitionsPickerDialog::shownLabel;
}

// ---- users

QWidget *ZTUserConnectorSlideout::create(const ZTComponentContext &context,
                                         const std::optional<QString> &,
                                         const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new ZTUserConnectorSlideout(context, parameters, parent);
}

ZTUserConnectorSlideout::ZTUserConnectorSlideout(const ZTComponentContext &context,
                                                 std::optional<JsonMap> parameters, QWidget *parent)
    : ZTRecordConnectorSlideout(context, ZTConnectorColumn::users, std::move(parameters), parent)
{
    start(nullptr, 336);
}

void ZTUserConnectorSlideout::dependenciesRead()
{
    ZTRecordConnectorSlideout::dependenciesRead();
    fetchUsersOnce(m_context);
}

ZTChangeNotifier *ZTUserConnectorSlideout::itemsNotifier() const
{
    return m_context.stores.users;
}

ZTPickListModel::Items ZTUserConnectorSlideout::allItems() const
{
    return zt_connector_slideouts::itemsOf(m_context.stores.users);
}

// Users are offered whatever the record's class, so unlike definitions they need only the active
// test.
ZTPickListModel::Items ZTUserConnectorSlideout::available() const
{
    return activeOnly(allItems());
}

ZTPickLabelProvider ZTUserConnectorSlideout::labels() const
{
    return &ZTUsersPickerDialog::userLabel;
}

// ---- user groups

QWidget *ZTUserGroupConnectorSlideout::create(const ZTComponentContext &context,
                                              const std::optional<QString> &,
                                              const std::optional<JsonMap> &parameters,
                                              QWidget *parent)
{
    return new ZTUserGroupConnectorSlideout(context, parameters, parent);
}

ZTUserGroupConnectorSlideout::ZTUserGroupConnectorSlideout(const ZTComponentContext &context,
                                                           std::optional<JsonMap> parameters,
                                                           QWidget *parent)
    : ZTRecordConnectorSlideout(context, ZTConnectorColumn::userGroups, std::move(parameters),
                                parent)
{
    start(nullptr, 336);
}

// Nothing here fetches groups: the list shows what the store holds and follows its changes through
// this notifier.
ZTChangeNotifier *ZTUserGroupConnectorSlideout::itemsNotifier() const
{
    return m_context.stores.userGroups;
}

ZTPickListModel::Items ZTUserGroupConnectorSlideout::allItems() const
{
    return zt_connector_slideouts::itemsOf(m_context.stores.userGroups);
}

ZTPickListModel::Items ZTUserGroupConnectorSlideout::available() const
{
    return activeOnly(allItems());
}

ZTPickLabelProvider ZTUserGroupConnectorSlideout::labels() const
{
    return &ZTUserGroupsPickerDialog::groupLabel;
}

} // namespace zt
