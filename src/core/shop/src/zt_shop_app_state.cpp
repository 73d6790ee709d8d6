/*
 * Keeps the shop screen's selected folder, selected records, busy flag and tile fields, and turns
 * start-up, folder clicks, tile clicks and pushed records into store fetches, server calls and bus
 * events. Start-up runs in a fixed order: tile fields, folder model, shop folder, stored settings,
 * then the first file listing. Folder changes go through selectFolder(), which signals only on a
 * real change. The long steps are coroutines that can outlive this object, so after an await they
 * check a guarded pointer and isDisposed() before touching members. dispose() stops the timers and
 * the folder model before the base class is disposed.
 */
#include "core/shop/zt_shop_app_state.h"

#include "core/apps/zt_application_events.h"
#include "core/apps/zt_application_info.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/metadata/input_types.h"
#include "core/models/zt_user_info_model.h"
#include "core/shop/zt_shop_tile_fields.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/serialization/protocol.h"
#include "zt_shop_values.h"

namespace zt {

namespace ZTShopContentTarget {

// The id of the file to open for a tile. The first FileLink definition flagged useAsItemThumbnail
// decides and later ones are not looked at: if file 10 holds 42 in that field the result is 42,
// and if the field gives no positive id the result is 10.
qint64 of(const CorvaneFile &file, const IMetadataDefinitionLookup &definitions)
{
    const qint64 own = file.id.value_or(0);
    for (const qint64 id : file.metadataDefinitionIds.value_or(QList<qint64>{})) {
        const RecordPtr<CorvaneMetadataDefinition> d = definitions.findDefinitionById(id);
        if (!d || d->inputType != u"FileLink" ||
            !d->settings.getField(u"useAsItemThumbnail").toBool())
            continue;
        // A definition without a positive id still ends the search, with the file's own id and
        // without reading the field.
        if (d->id.value_or(0) <= 0)
            return own;
        const qint64 linked = shop_values::recordIdOf(file.getField(d->name));
        return linked > 0 ? linked : own;
    }
    return own;
}

} // namespace ZTShopContentTarget

ZTShopAppState::ZTShopAppState(ZTShopAppServices services, QString applicationId,
                               ZTShopAppOptions options, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_services(services)
    , m_applicationId(std::move(applicationId))
    , m_options(options)
    , m_folders(new ZTShopFoldersModel({.client = services.client,
                                        .bus = services.bus,
                                        .userInfo = services.userInfo,
                                        .configuration = services.configuration,
                                        .files = services.files,
                                        .folders = services.folders},
                                       this))
{
    // Starting a running QTimer restarts it, so several requests within the delay lead to one
    // drawerOpenRequested.
    m_drawerTimer.setSingleShot(true);
    connect(&m_drawerTimer, &QTimer::timeout, this, [this] { Q_EMIT drawerOpenRequested(); });
}

ZTShopAppState::~ZTShopAppState() = default;

QCoro::Task<> ZTShopAppState::start()
{
    if (m_started || isDisposed())
        co_return;
    // Set before the first await, so a second call made while the first is suspended returns at
    // once.
    m_started = true;
    trace(logger());
    // The name has to be set before initShopFolder() loads the cookie.
    m_cookie.setName(
        ZTCookieSettings::nameFor(QStringLiteral("zt-shop-app-"), m_services.userInfo));
    // Worked out once, from the definitions the store has cached at this moment; without a
    // callback provider the hook is empty.
    if (m_services.definitions) {
        const auto all = m_services.definitions->findCached(m_services.definitions->findIds({}));
        const ZTCustomerCallbackProviders *callbacks = m_services.callbacks;
        m_fields = ZTShopTileFields::of(all, InputTypes::instance(),
                                        callbacks ? callbacks->shopFilteredFieldsProvider
                                                  : ZTShopTileFields::Hook{});
    }
    m_folders->load();
    co_await initShopFolder();
}

// Only a lost or disposed object stops this sequence. When the shop folder is not found the
// selection stays unset, the settings still load, and the listing below runs for folder 0.
QCoro::Task<> ZTShopAppState::initShopFolder()
{
    // The pointer turns null when the object is destroyed during an await. It must be tested
    // first, because isDisposed() is itself a call on this object.
    QPointer<ZTShopAppState> self(this);
    if (m_services.client && m_services.userInfo && m_services.configuration) {
        Client &client = *m_services.client;
        const qint64 customerId = m_services.userInfo->customerId().value_or(0);
        const QString fragment = m_services.configuration->folderShop();
        auto found = co_await doClientCall(
            [&] { return client.corvaneFolderPersister.findByPathFragment(customerId, fragment); },
            QStringLiteral("find the shop folder by its path"));
        if (!self || isDisposed())
            co_return;
        if (found.isAnswered())
            selectFolder(found.value());
    }
    if (m_services.application) {
        co_await m_cookie.load(*m_services.application);
        if (!self || isDisposed())
            co_return;
    }
    // The flag changes before the signal, so a listener that reads it back sees the new value.
    // Without an application there is no cookie to load, yet the settings count as loaded.
    m_settingsLoaded = true;
    Q_EMIT settingsLoadedChanged();
    co_await doFetchFiles();
}

QCoro::Task<> ZTShopAppState::doFetchFiles()
{
    if (!m_services.files || !m_services.folders)
        co_return;
    QPointer<ZTShopAppState> self(this);
    FilesStore *files = m_services.files;
    FoldersStore *folders = m_services.folders;
    const qint64 folderId = m_selectedFolderId.value_or(0);
    setBusy(true);
    auto ids = co_await files->findIdsByParentId(folderId);
    if (!self || isDisposed())
        co_return;
    if (ids.isFailed()) {
        setBusy(false);
        report(*ids.failure());
        co_return;
    }
    // An outcome that is not a failure but carries no value becomes an empty list, and so is
    // handled as a folder without files.
    const QList<RecordPtr<CorvaneFile>> listed = co_await files->fetchListed(ids.valueOr({}));
    if (!self || isDisposed())
        co_return;
    if (listed.isEmpty()) {
        const QList<RecordPtr<CorvaneFolder>> children = co_await folders->fetch(folderId);
        if (!self || isDisposed())
            co_return;
        // The drawer opens only when the folder lists no files and has at least one active
        // sub-folder; with only inactive children there is nowhere to go and it stays closed.
        if (std::ranges::any_of(children,
                                [](const RecordPtr<CorvaneFolder> &f) { return f && f->active; }))
            openDrawerDelayed();
    }
    setBusy(false);
}

// Selects the folder only after the loads have ended, so folderChanged does not fire ahead of
// them. A folder that cannot be found leaves the current selection as it was.
QCoro::Task<> ZTShopAppState::navigateTo(qint64 folderId)
{
    info(logger(), QStringLiteral("Navigate to: %1").arg(folderId));
    if (!m_services.files || !m_services.folders)
        co_return;
    QPointer<ZTShopAppState> self(this);
    FilesStore *files = m_services.files;
    FoldersStore *folders = m_services.folders;
    // Read once, before the await, because prefetching may change the answer and the same route
    // must be followed further down.
    const bool waiting = !m_folders->isPrefetched(folderId);
    if (waiting) {
        co_await m_folders->prefetch(folderId);
    } else {
        co_await folders->fetch(folderId);
    }
    if (!self || isDisposed())
        co_return;
    // The drawer shows before the queue has listed every entry's parent, so a folder the
    // store does not hold yet is read by itself; absent is the server's answer, not the queue's.
    if (!folders->findById(folderId)) {
        co_await folders->fetchById(folderId);
        if (!self || isDisposed())
            co_return;
    }
    if (!folders->findById(folderId)) {
        error(logger(), QStringLiteral("absent"));
        co_return;
    }
    // On the other route prefetch() has already been awaited, so only a folder prefetched earlier
    // has its files fetched here.
    if (!waiting) {
        co_await files->fetch(folderId);
        if (!self || isDisposed())
            co_return;
    }
    selectFolder(folderId);
}

// No folder means folder 0. Nothing is fetched here: the drawer is requested when the store holds
// no files below that folder.
void ZTShopAppState::folderPathClicked(std::optional<qint64> folderId)
{
    selectFolder(folderId.value_or(0));
    if (m_services.files && !m_services.files->hasRecordsWithParent(folderId.value_or(0)))
        openDrawerDelayed();
}

void ZTShopAppState::setSearch(ZTListFilter<CorvaneFile> filter, const QString &text)
{
    finest(logger(), QStringLiteral("filter on: %1").arg(text));
    m_filtering.setListFilterImpl2(std::move(filter));
}

// The comparison includes order, so going from 1, 2 to 2, 1 counts as a change and signals.
void ZTShopAppState::setSelectedRecordIds(const QList<qint64> &ids)
{
    if (ids == m_selectedIds)
        return;
    m_selectedIds = ids;
    Q_EMIT selectionChanged();
}

QCoro::Task<> ZTShopAppState::openContent(qint64 fileId, const QString &fileName,
                                          const QString &viewerKind)
{
    if (!m_services.client || !m_services.userInfo || !m_services.bus || !m_services.files)
        co_return;
    QPointer<ZTShopAppState> self(this);
    Client &client = *m_services.client;
    ZTEventBus &bus = *m_services.bus;
    FilesStore *files = m_services.files;
    const qint64 customerId = m_services.userInfo->customerId().value_or(0);
    // These three values must describe the same file, since the check uses folder and name while
    // the viewer gets the id. A file the store does not know keeps the caller's id and name and
    // the selected folder.
    qint64 targetId = fileId;
    QString name = fileName;
    qint64 parentId = m_selectedFolderId.value_or(0);
    if (const RecordPtr<CorvaneFile> file = files->findById(fileId)) {
        parentId = file->parentId.value_or(parentId);
        if (m_services.definitions)
            targetId = ZTShopContentTarget::of(*file, *m_services.definitions);
    }
    if (targetId != fileId) {
        // The media file opens, so it is the one to check: by its own folder and name.
        const RecordPtr<CorvaneFile> target = co_await files->fetchById(targetId);
        if (!self || isDisposed())
            co_return;
        if (target) {
            name = target->name;
            parentId = target->parentId.value_or(0);
        } else {
            // 0 is a folder value that can be asked about, so -1 marks the missing target. If file
            // 10 links to 42 and 42 is not found, the server is not asked and the message carries
            // the name passed for file 10.
            parentId = -1; // nothing to open
        }
    }
    bool exists = false;
    if (parentId >= 0) {
        auto answer = co_await doClientCall(
            [&] {
                return client.corvaneFilePersister.existsByName(customerId, parentId, name, true);
            },
            QStringLiteral("check the shop item's file"));
        if (!self || isDisposed())
            co_return;
        // A failed call counts as not existing, so the viewer starts only on a positive answer.
        exists = answer.isAnswered() && answer.value();
    }
    if (!exists) {
        bus.fire(SimpleErrorEvent{CorvaneText::current().physicalFileMissing(name), std::nullopt});
        co_return;
    }
    ZTApplicationInfo slideout;
    slideout.componentId = m_services.uuids ? m_services.uuids->newUuid() : QString();
    slideout.componentTag = QStringLiteral("zt-file-content-viewer-%1-slideout").arg(viewerKind);
    slideout.parentId = m_applicationId;
    slideout.payload = QString::number(targetId);
    bus.fire(ZTApplicationStartEvent{m_applicationId, slideout});
}

// Each push gets its own timer, so two pushes within the delay are both handled, unlike drawer
// requests, which merge.
void ZTShopAppState::onPush(const ZTApplicationPushEvent &event)
{
    if (event.componentId != m_applicationId || isDisposed())
        return;
    info(logger(), QStringLiteral("Pushed data: %1").arg(event.pushValue));
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    m_pushTimers.append(timer);
    // The value is captured as a copy because the event is only a reference and may be gone when
    // the timer fires.
    connect(timer, &QTimer::timeout, this, [this, timer, value = event.pushValue] {
        m_pushTimers.removeAll(timer);
        timer->deleteLater();
        detach(handlePush(value), "a record pushed to the shop");
    });
    timer->start(m_options.pushDelay);
}

// Takes the text by value: the coroutine may still be suspended after the timer that started it,
// and the lambda holding the value, are deleted.
QCoro::Task<> ZTShopAppState::handlePush(QString pushValue)
{
    if (isDisposed() || !m_services.client || !m_services.userInfo)
        co_return;
    std::optional<CorvaneFile> file;
    try {
        JsonValue parsed = parseJson(pushValue);
        if (JsonMap *wrapped = parsed.mapIf()) {
            const std::any record = m_services.client->protocol().deserializeByClassName(*wrapped);
            // The pointer form of any_cast gives null for another record type instead of throwing,
            // so such a record ends at the "Not a file" warning, as does JSON that is not a map.
            if (const auto *f = std::any_cast<CorvaneFile>(&record))
                file = *f;
        }
    } catch (const std::exception &error) {
        warning(logger(), QStringLiteral("Not a record: %1").arg(QString::fromUtf8(error.what())));
        co_return;
    }
    if (!file) {
        warning(logger(), QStringLiteral("Not a file: %1").arg(pushValue));
        co_return;
    }
    QPointer<ZTShopAppState> self(this);
    Client &client = *m_services.client;
    const qint64 customerId = m_services.userInfo->customerId().value_or(0);
    const qint64 parentId = file->parentId.value_or(0);
    auto folder = co_await doClientCall(
        [&] { return client.corvaneFolderPersister.findById(customerId, parentId); },
        QStringLiteral("find the pushed file's folder"));
    if (!self || isDisposed())
        co_return;
    if (folder.isFailed()) {
        report(*folder.failure());
        co_return;
    }
    if (!folder.isAnswered()) {
        warning(logger(), QStringLiteral("Parent folder not found"));
        co_return;
    }
    info(logger(), QStringLiteral("%1 %2 %3 %4")
                       .arg(folder->name)
                       .arg(folder->id.value_or(0))
                       .arg(file->className())
                       .arg(file->id.value_or(0)));
    // The folder goes first, so folderChanged reaches listeners before selectionChanged.
    selectFolder(folder->id.value_or(0));
    setSelectedRecordIds({file->id.value_or(0)});
}

void ZTShopAppState::selectFolder(std::optional<qint64> folderId)
{
    // Unset and 0 differ here: going from no selection to folder 0 does signal.
    if (folderId == m_selectedFolderId)
        return;
    m_selectedFolderId = folderId;
    Q_EMIT folderChanged();
}

void ZTShopAppState::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void ZTShopAppState::openDrawerDelayed()
{
    if (!isDisposed())
        m_drawerTimer.start(m_options.drawerDelay);
}

void ZTShopAppState::report(const CallFailure &failure)
{
    if (m_services.bus)
        ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, failure);
}

// Pending pushes are stopped so none is handled afterwards. The stopped timers remain children of
// this object and are deleted with it.
void ZTShopAppState::dispose()
{
    m_drawerTimer.stop();
    for (const QPointer<QTimer> &timer : std::as_const(m_pushTimers))
        if (timer)
            timer->stop();
    m_pushTimers.clear();
    m_folders->dispose();
    ZTChangeNotifier::dispose();
}

} // namespace zt
