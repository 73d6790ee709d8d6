/*
 * Keeps one state per record cell for the views and fills it in the background. A view reports its
 * cells to painted(), which makes entries, notes their places and starts the debounce timer;
 * scan() queues the wanted entries, pump() starts them up to a limit, run() awaits the query and
 * applies the answer, and cellChanged tells the places to repaint. Store changes and pushed
 * messages mark entries for the same path, while sign-out and impersonation drop them all. A wait
 * or a signal can change the entries, so code after one looks them up again by key.
 */
#include "core/cells/zt_record_cell_states.h"

#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"

#include <QTimer>

namespace zt {

namespace {

const QString kStatesFileClass = QStringLiteral("CorvaneFile");
const QString kStatesFolderClass = QStringLiteral("CorvaneFolder");
const QString kStatesUserClass = QStringLiteral("CorvaneUser");
// The number of picture sizes remembered per entry; a loaded image is decoded once for each of
// them.
constexpr qsizetype kBoxesKept = 4;

bool isImageKind(ZTCellKind kind)
{
    return kind == ZTCellKind::thumbnail || kind == ZTCellKind::preview;
}

// Any kind but preview maps to thumbnail, so this says nothing about whether the kind is an image
// at all; isImageKind() does.
ZTImageKind imageKindOf(ZTCellKind kind)
{
    return kind == ZTCellKind::preview ? ZTImageKind::preview : ZTImageKind::thumbnail;
}

} // namespace

bool ZTRecordCellStatesDependencies::operator==(const ZTRecordCellStatesDependencies &other) const
{
    return sameSession(other) && files == other.files && folders == other.folders &&
           definitions == other.definitions && cache == other.cache && images == other.images &&
           stacks == other.stacks && stockFigures == other.stockFigures;
}

// These three stand for the session; a difference in the others alone, say another image cache,
// leaves the session the same.
bool ZTRecordCellStatesDependencies::sameSession(const ZTRecordCellStatesDependencies &other) const
{
    return service == other.service && bus == other.bus && userInfo == other.userInfo;
}

ZTRecordCellStates::ZTRecordCellStates(Dependencies dependencies, Options options, QObject *parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_options(options)
    , m_debounce(new QTimer(this))
{
    // The own cache is made only when none was given and holds up to 16 << 20 = 16777216 bytes,
    // that is 16 MiB.
    if (!m_dependencies.images)
        m_ownImages = std::make_unique<ZTImageCache>(ZTImageCacheOptions{.maxBytes = 16 << 20});
    // Single shot: each scan needs a new schedule(), so the timer is silent while nothing is
    // wanted.
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(m_options.debounce);
    connect(m_debounce, &QTimer::timeout, this, [this] { scan(); });
    if (ZTEventBus *bus = m_dependencies.bus) {
        EventBusExtension::registerHandler(*bus, this, &ZTRecordCellStates::EB_EntityChanged);
        EventBusExtension::registerHandler(*bus, this, &ZTRecordCellStates::EB_EntityLocked);
        EventBusExtension::registerHandler(*bus, this, &ZTRecordCellStates::EB_EntityUnlocked);
        EventBusExtension::registerHandler(*bus, this, &ZTRecordCellStates::EB_ThumbnailChanged);
        EventBusExtension::registerHandler(*bus, this, &ZTRecordCellStates::EB_PreviewChanged);
        EventBusExtension::registerHandler(*bus, this, &ZTRecordCellStates::EB_SignedOut);
        EventBusExtension::registerHandler(*bus, this, &ZTRecordCellStates::EB_UserIsImpersonating);
    }
    if (FilesStore *files = m_dependencies.files)
        m_filesListener =
            files->addChangedListener([this](qint64 id, qint64) { onFileChanged(id); });
    if (FoldersStore *folders = m_dependencies.folders)
        m_foldersListener = folders->addChangedListener(
            [this](qint64 id, qint64 parentId) { onFolderChanged(id, parentId); });
}

// The QObject destructor would cut these connections too, but only after the members that forget()
// works on are destroyed.
ZTRecordCellStates::~ZTRecordCellStates()
{
    for (const QMetaObject::Connection &gone : std::as_const(m_viewGone))
        disconnect(gone);
}

// The timer counts as work because run() starts it at its end, so a last scan has to pass before
// this turns true.
bool ZTRecordCellStates::isIdle() const
{
    return m_inFlight == 0 && m_queue.isEmpty() && !m_debounce->isActive();
}

ZTImageCache *ZTRecordCellStates::images() const
{
    return m_dependencies.images ? m_dependencies.images.data() : m_ownImages.get();
}

// Made anew for one query: the pointers are those of this moment, and the ticket ties the query to
// the load that began it.
ZTCellQueryContext ZTRecordCellStates::context(ZTLatestLoad::Ticket ticket) const
{
    return {.service = m_dependencies.service,
            .ticket = std::move(ticket),
            .userInfo = m_dependencies.userInfo,
            .files = m_dependencies.files,
            .folders = m_dependencies.folders,
            .definitions = m_dependencies.definitions,
            .stacks = m_dependencies.stacks,
            .stockFigures = m_dependencies.stockFigures};
}

ZTRecordCellStates::Entry *ZTRecordCellStates::find(const ZTCellKey &key)
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &*found;
}

const ZTRecordCellStates::Entry *ZTRecordCellStates::find(const ZTCellKey &key) const
{
    const auto found = m_entries.constFind(key);
    return found == m_entries.cend() ? nullptr : &*found;
}

// The pointer leads into the entry and holds only until the entries change. It is null for a cell
// that was never painted or whose entry was evicted or dropped.
const ZTRecordCellState *ZTRecordCellStates::state(const ZTCellKey &key) const
{
    const Entry *entry = find(key);
    return entry ? &entry->state : nullptr;
}

// The key is built from the file shown, not from the cell's record, so cells that show the same
// linked file at the same size share a picture. With the version in it, a picture of version 3 is
// not found once version 4 is shown. Nothing shown gives id 0.
ZTImageKey ZTRecordCellStates::imageKey(const Entry &entry, QSize box) const
{
    const auto *image = std::get_if<ZTImageCellState>(&entry.state.value);
    return {image && image->shownId ? *image->shownId : 0, image ? image->shownVersion : 0,
            imageKindOf(entry.key.kind), box};
}

QImage ZTRecordCellStates::image(const ZTCellKey &key, QSize box) const
{
    const Entry *entry = find(key);
    const auto *image = entry ? std::get_if<ZTImageCellState>(&entry->state.value) : nullptr;
    // The loaded flag is needed besides the id, since shownId is also set after a failed download.
    if (!image || !image->loaded || !image->shownId)
        return {};
    return images()->find(imageKey(*entry, box));
}

// Fills the first state of a new entry with what writeCache() saved earlier, so the cell has a
// look before any answer. Fields without a saved value keep their initial one. Images, sign-in
// blocks, stock figures and link paths are not restored here.
ZTRecordCellState ZTRecordCellStates::cachedState(const ZTCellKey &key) const
{
    ZTRecordCellState state = ZTRecordCellState::initial(key.kind);
    const SimpleCaching *cache = m_dependencies.cache;
    if (!cache)
        return state;
    // The type of the field chooses the conversion out of the cache, so it must match what
    // writeCache() put there.
    const auto take = [cache](const QString &cacheKey, auto &field) {
        using Field = std::decay_t<decltype(field)>;
        if (cache->contains(cacheKey))
            field = cache->value(cacheKey).value<Field>();
    };
    if (auto *lock = std::get_if<ZTLockCellState>(&state.value)) {
        take(ZTCellCacheKeys::lock(key.className, key.id, u"locked"), lock->locked);
        take(ZTCellCacheKeys::lock(key.className, key.id, u"lockedByApproval"),
             lock->lockedByApproval);
        take(ZTCellCacheKeys::lock(key.className, key.id, u"lockedBy"), lock->lockedBy);
        take(ZTCellCacheKeys::lock(key.className, key.id, u"disabled"), lock->disabled);
    } else if (auto *icon = std::get_if<ZTFileIconCellState>(&state.value)) {
        take(ZTCellCacheKeys::fileIcon(key.kind, key.id, u"active"), icon->active);
        take(ZTCellCacheKeys::fileIcon(key.kind, key.id, u"exists"), icon->exists);
        take(ZTCellCacheKeys::fileIcon(key.kind, key.id, u"fileType"), icon->fileType);
    } else if (auto *children = std::get_if<ZTChildItemsCellState>(&state.value)) {
        take(ZTCellCacheKeys::childItems(key.id, u"active"), children->active);
        take(ZTCellCacheKeys::childItems(key.id, u"count"), children->count);
    }
    return state;
}

// Called from apply() when a value is new or changed. Link paths go under a name of another form,
// the class name and the id, for example "CorvaneFile_42".
void ZTRecordCellStates::writeCache(const Entry &entry)
{
    SimpleCaching *cache = m_dependencies.cache;
    if (!cache)
        return;
    const ZTCellKey &key = entry.key;
    if (const auto *lock = std::get_if<ZTLockCellState>(&entry.state.value)) {
        cache->insert(ZTCellCacheKeys::lock(key.className, key.id, u"locked"), lock->locked);
        cache->insert(ZTCellCacheKeys::lock(key.className, key.id, u"lockedByApproval"),
                      lock->lockedByApproval);
        cache->insert(ZTCellCacheKeys::lock(key.className, key.id, u"lockedBy"), lock->lockedBy);
        cache->insert(ZTCellCacheKeys::lock(key.className, key.id, u"disabled"), lock->disabled);
    } else if (const auto *icon = std::get_if<ZTFileIconCellState>(&entry.state.value)) {
        cache->insert(ZTCellCacheKeys::fileIcon(key.kind, key.id, u"active"), icon->active);
        cache->insert(ZTCellCacheKeys::fileIcon(key.kind, key.id, u"exists"), icon->exists);
        cache->insert(ZTCellCacheKeys::fileIcon(key.kind, key.id, u"fileType"), icon->fileType);
    } else if (const auto *children = std::get_if<ZTChildItemsCellState>(&entry.state.value)) {
        cache->insert(ZTCellCacheKeys::childItems(key.id, u"active"), children->active);
        cache->insert(ZTCellCacheKeys::childItems(key.id, u"count"), children->count);
    } else if (const auto *path = std::get_if<ZTLinkPathCellState>(&entry.state.value)) {
        // Where the list's simple filter finds a record by the path of its link.
        if (!path->text.isEmpty())
            cache->insert(key.className + u'_' + QString::number(key.id), path->text);
    }
}

// A new entry goes to the front of m_lru and keeps its iterator there, so touch() needs no search.
// The serial grows with each entry made, which lets run() tell an entry made anew under the same
// key from the one it was started for.
ZTRecordCellStates::Entry &ZTRecordCellStates::entryFor(const ZTCellPlacement &cell)
{
    if (Entry *entry = find(cell.key))
        return *entry;
    Entry &entry = *m_entries.insert(cell.key, Entry{});
    entry.key = cell.key;
    entry.state = cachedState(cell.key);
    entry.serial = ++m_nextSerial;
    m_lru.push_front(cell.key);
    entry.lru = m_lru.begin();
    return entry;
}

void ZTRecordCellStates::touch(Entry &entry)
{
    // Splicing moves the node without copying it, so entry.lru stays valid.
    m_lru.splice(m_lru.begin(), m_lru, entry.lru);
}

// Walks from the least recently painted end and removes entries that stand in no view. The
// capacity gives way to what is shown: with a limit of 100 and 103 entries, 101 of them shown,
// only 2 go.
void ZTRecordCellStates::evict()
{
    auto candidate = m_lru.end();
    while (m_entries.size() > m_options.capacity && candidate != m_lru.begin()) {
        --candidate;
        const auto found = m_entries.find(*candidate);
        if (found == m_entries.end() || !found->places.isEmpty())
            continue; // shown entries stay
        // Taken before the erase, which makes candidate invalid; the loop then steps back from
        // next.
        const auto next = std::next(candidate);
        m_lru.erase(candidate);
        m_entries.erase(found);
        candidate = next;
    }
}

// Takes the list of cells a view has painted, which replaces the view's former list. Places are
// renewed only when a key, a row or a column differs; touching the entry, taking over the record
// and the box and looking for work happen on each call.
void ZTRecordCellStates::painted(const QObject *view, const QList<ZTCellPlacement> &cells)
{
    if (!view)
        return;
    // Connected once per view, so that a destroyed view leaves no places behind.
    if (!m_viewGone.contains(view))
        m_viewGone.insert(view,
                          connect(view, &QObject::destroyed, this, [this, view] { forget(view); }));
    const QList<ZTCellPlacement> before = m_frames.value(view);
    const auto samePlace = [](const ZTCellPlacement &a, const ZTCellPlacement &b) {
        return a.key == b.key && a.row == b.row && a.column == b.column;
    };
    const bool same = before.size() == cells.size() &&
                      std::equal(before.cbegin(), before.cend(), cells.cbegin(), samePlace);
    if (!same) {
        // The view's old places go before the new ones are added, or a scrolled cell would be
        // signalled at rows it has left.
        for (const ZTCellPlacement &old : before) {
            if (Entry *entry = find(old.key))
                entry->places.removeAll(Place{view, old.row, old.column});
        }
    }
    bool wanted = false;
    QList<ZTCellKey> changedKeys; // signalled once the entries are settled
    for (const ZTCellPlacement &cell : cells) {
        // This reference is used only within one round of the loop, since entryFor() may insert in
        // the next one and move the entries.
        Entry &entry = entryFor(cell);
        if (!same)
            entry.places.append(Place{view, cell.row, cell.column});
        touch(entry);
        if (cell.record) {
            // A record replaced with another active flag: the lock's look follows at once.
            if (auto *lock = std::get_if<ZTLockCellState>(&entry.state.value);
                lock && entry.record && entry.record->active != cell.record->active) {
                // Worked on a copy, because apply() compares it with the entry's state to see
                // whether something changed.
                ZTRecordCellState next = entry.state;
                auto &nextLock = std::get<ZTLockCellState>(next.value);
                nextLock.disabled = !cell.record->active;
                nextLock.lockedByApproval =
                    ZTRecordCellQueries::lockedByApproval(m_dependencies.folders, *cell.record);
                if (apply(entry, next))
                    changedKeys.append(entry.key);
            }
            entry.record = cell.record;
        }
        // A box without height cannot be decoded; a width of 0 is allowed and lets the height
        // alone decide.
        if (isImageKind(cell.key.kind) && cell.imageBox.height() > 0) {
            if (!entry.boxes.contains(cell.imageBox)) {
                entry.boxes.append(cell.imageBox);
                // With sizes A, B, C and D kept, a new size E drops A, the one added first.
                if (entry.boxes.size() > kBoxesKept)
                    entry.boxes.removeFirst();
            }
            const auto *image = std::get_if<ZTImageCellState>(&entry.state.value);
            if (image && image->loaded && !entry.running &&
                !images()->contains(imageKey(entry, cell.imageBox)))
                entry.wanted = true; // the picture left the cache (or this size is new)
        }
        wanted = wanted || entry.wanted || entry.touched;
    }
    m_frames.insert(view, cells);
    // Run after the loop: earlier, new entries whose places are not added yet would look hidden
    // and could be removed.
    evict();
    // A changed frame restarts the timer, so scrolling puts the scan off until the view rests. An
    // unchanged one only starts an idle timer, so steady repaints cannot delay the scan for ever.
    if (wanted)
        schedule(!same);
    // Signals come last and by key, because a slot may paint again and change the entries
    // meanwhile.
    for (const ZTCellKey &key : std::as_const(changedKeys)) {
        if (const Entry *entry = find(key))
            changed(*entry);
    }
}

// May run while the view is being destroyed, so the pointer serves as a key only and is not
// followed.
void ZTRecordCellStates::forget(const QObject *view)
{
    const auto frame = m_frames.find(view);
    if (frame != m_frames.end()) {
        for (const ZTCellPlacement &old : std::as_const(*frame)) {
            if (Entry *entry = find(old.key))
                entry->places.removeAll(Place{view, old.row, old.column});
        }
        m_frames.erase(frame);
    }
    if (const auto gone = m_viewGone.find(view); gone != m_viewGone.end()) {
        disconnect(*gone);
        m_viewGone.erase(gone);
    }
    evict();
}

void ZTRecordCellStates::refresh(const ZTCellKey &key)
{
    if (Entry *entry = find(key))
        want(*entry);
}

// An entry in no view only gets the mark; painted() schedules the scan once the cell comes into
// view.
void ZTRecordCellStates::want(Entry &entry)
{
    entry.wanted = true;
    if (!entry.places.isEmpty())
        schedule(false);
}

void ZTRecordCellStates::schedule(bool restart)
{
    if (restart || !m_debounce->isActive())
        m_debounce->start();
}

// Turns a change notice into a query only if the record's version differs from the one noted when
// the last query ended. A notice that came during that query for a version it has already seen
// thus starts nothing. With version 5 noted, 5 in the store asks nothing and 6 asks; a record no
// longer held counts as -1.
void ZTRecordCellStates::checkTouched(Entry &entry)
{
    // While a query runs the mark is left in place; run() schedules another scan at its end.
    if (!entry.touched || entry.running > 0)
        return;
    entry.touched = false;
    qint64 version = -1;
    if (entry.key.kind == ZTCellKind::childItems) {
        if (const FoldersStore *folders = m_dependencies.folders)
            if (const auto folder = folders->findById(entry.key.id))
                version = folder->version;
    } else if (const FilesStore *files = m_dependencies.files) {
        if (const auto file = files->findById(entry.key.id))
            version = file->version;
    }
    if (version != entry.seenVersion)
        entry.wanted = true;
}

// Goes over the frames, not over the entries, so cells outside the last painted frames are not
// queued and those of one view are queued in the order they were painted.
void ZTRecordCellStates::scan()
{
    for (const QList<ZTCellPlacement> &frame : std::as_const(m_frames)) {
        for (const ZTCellPlacement &cell : frame) {
            Entry *entry = find(cell.key);
            if (!entry)
                continue;
            checkTouched(*entry);
            // The queued flag keeps a cell shown in two views from entering the queue twice.
            if (entry->wanted && !entry->queued) {
                entry->queued = true;
                m_queue.append(cell.key);
            }
        }
    }
    pump();
}

void ZTRecordCellStates::pump()
{
    // A query that ends at once calls this again from inside start(): the loop below goes on.
    if (m_pumping)
        return;
    m_pumping = true;
    // With a limit of 4 and 10 keys queued, 4 queries start now and run() calls this again as each
    // one ends.
    while (m_inFlight < m_options.maxInFlight && !m_queue.isEmpty()) {
        const ZTCellKey key = m_queue.takeFirst();
        // The entry may have been evicted while its key waited in the queue.
        Entry *entry = find(key);
        if (!entry)
            continue;
        // Cleared before the tests, so an entry now out of view keeps its wanted mark and can be
        // queued again when it is painted.
        entry->queued = false;
        if (entry->key.id <= 0)
            entry->wanted = false; // no record: nothing to ask
        else if (entry->wanted && !entry->places.isEmpty())
            start(*entry);
    }
    m_pumping = false;
}

// The query is counted before run() begins, as run() may finish before it returns here and take
// the counts down again. A second query of the same entry may start while the first still runs;
// the new ticket makes the older answer void.
void ZTRecordCellStates::start(Entry &entry)
{
    entry.wanted = false;
    if (!entry.load)
        entry.load = std::make_shared<ZTLatestLoad>(this, "asking a record cell");
    ++entry.running;
    ++m_inFlight;
    ++m_started;
    detach(run(entry.key, entry.serial, entry.load->start()), "asking a record cell");
}

// Asks the query that fits the kind and applies the answer if it is still wanted. Key, serial and
// ticket are copies, as the entry may be gone after a wait, and self shows whether this object is.
// An answer left empty, by the query or by an exception, keeps the old state.
QCoro::Task<> ZTRecordCellStates::run(ZTCellKey key, quint64 serial, ZTLatestLoad::Ticket ticket)
{
    QPointer<ZTRecordCellStates> self(this);
    const ZTCellQueryContext queries = context(ticket);
    const Entry *asked = find(key);
    // Shared ownership keeps the record alive through the waits, even if a paint replaces it in
    // the entry.
    const std::shared_ptr<const IDatabaseObject> record = asked ? asked->record : nullptr;
    const ZTRecordCellState before = asked ? asked->state : ZTRecordCellState::initial(key.kind);
    std::optional<ZTRecordCellState> next;
    std::optional<ZTImageQueryAnswer> image;
    try {
        switch (key.kind) {
        case ZTCellKind::lock:
            // Without a record there is nothing to ask about, and the state stays as it was.
            if (record) {
                if (auto lock = co_await ZTRecordCellQueries::lock(
                        queries, record, std::get<ZTLockCellState>(before.value)))
                    next = ZTRecordCellState{*lock};
            }
            break;
        case ZTCellKind::thumbnail:
        case ZTCellKind::preview:
            image = co_await ZTRecordCellQueries::image(
                queries, imageKindOf(key.kind), key.id,
                std::get<ZTImageCellState>(before.value).generationRequested, m_options.images);
            break;
        case ZTCellKind::content:
        case ZTCellKind::download:
            if (auto icon = co_await ZTRecordCellQueries::fileIcon(queries, key.kind, key.id))
                next = ZTRecordCellState{*icon};
            break;
        case ZTCellKind::childItems:
            next = ZTRecordCellState{co_await ZTRecordCellQueries::childItems(queries, key.id)};
            break;
        case ZTCellKind::signInBlock:
            // The cast gives null for a missing record as well as for one of another class, and
            // then nothing is asked.
            if (const auto *user = dynamic_cast<const CorvaneUser *>(record.get())) {
                if (const auto blocked =
                        co_await ZTRecordCellQueries::signInBlocked(queries, *user))
                    next = ZTRecordCellState{ZTSignInBlockCellState{*blocked}};
            }
            break;
        case ZTCellKind::linkPath:
            if (auto path = co_await ZTRecordCellQueries::linkPath(queries, record, key.field))
                next = ZTRecordCellState{*path};
            break;
        case ZTCellKind::stockFigure:
            if (auto figure = co_await ZTRecordCellQueries::stockFigure(queries, key.id, key.field))
                next = ZTRecordCellState{*figure};
            break;
        }
    } catch (const std::exception &error) {
        if (self)
            ZTTracerMixin::warning(logger(), QStringLiteral("A record cell could not be asked: %1")
                                                 .arg(QString::fromUtf8(error.what())));
    }
    // If this object was destroyed during a wait, none of its members may be used from here on.
    if (!self)
        co_return;
    // Taken down whatever the outcome, or the slot would be lost and pump() would in time stall at
    // its limit.
    --m_inFlight;
    // The serial guards an entry that was dropped and made again under the same key: its running
    // count does not include this query.
    if (Entry *entry = find(key); entry && entry->serial == serial)
        --entry->running;
    // A current ticket: the entry asked for is still there and no later query of it began.
    if (Entry *entry = ticket ? find(key) : nullptr) {
        // Noted even when the answer is empty, so checkTouched() does not ask again for a version
        // this query already covered.
        if (key.kind == ZTCellKind::childItems) {
            if (const FoldersStore *folders = m_dependencies.folders)
                if (const auto folder = folders->findById(key.id))
                    entry->seenVersion = folder->version;
        } else if (const FilesStore *files = m_dependencies.files) {
            if (const auto file = files->findById(key.id))
                entry->seenVersion = file->version;
        }
        if (image)
            acceptImage(*entry, *image);
        else if (next && apply(*entry, *next))
            changed(*entry);
    }
    pump();
    schedule(false); // the changes that came while this one ran
}

// Turns an image answer into the entry's new state. The outcomes keep and noLink leave the picture
// alone, notFound clears file and picture, failed notes the file but marks no picture as loaded,
// and loaded depends on the bytes being readable for at least one known size.
void ZTRecordCellStates::acceptImage(Entry &entry, const ZTImageQueryAnswer &answer)
{
    ZTRecordCellState next = entry.state;
    auto &image = std::get<ZTImageCellState>(next.value);
    // Stored for every outcome, so that the next query knows a generation was already asked for.
    image.generationRequested = answer.generationRequested;
    bool drawn = false;
    switch (answer.outcome) {
    case ZTImageQueryAnswer::Outcome::keep:
    case ZTImageQueryAnswer::Outcome::noLink:
        break;
    case ZTImageQueryAnswer::Outcome::notFound:
        image.shownId.reset();
        image.shownVersion = 0;
        image.loaded = false;
        break;
    case ZTImageQueryAnswer::Outcome::failed:
        image.shownId = answer.shown ? answer.shown->id : std::nullopt;
        image.shownVersion = answer.shown ? answer.shown->version : 0;
        image.loaded = false;
        break;
    case ZTImageQueryAnswer::Outcome::loaded: {
        image.shownId = answer.shown->id;
        image.shownVersion = answer.shown->version;
        const ZTImageKey base{
            image.shownId.value_or(0), image.shownVersion, imageKindOf(entry.key.kind), {}};
        for (const QSize &box : std::as_const(entry.boxes)) {
            ZTImageKey key = base;
            key.box = box;
            // The insert stands first so that it runs for each box; with drawn in front, the first
            // success would leave the other sizes undecoded.
            drawn = !images()->insert(key, answer.bytes).isNull() || drawn;
        }
        // Without any box nothing is decoded: the image counts as not loaded, and no warning is
        // due.
        image.loaded = drawn;
        if (!drawn && !entry.boxes.isEmpty())
            ZTTracerMixin::warning(logger(),
                                   QStringLiteral("The image of file %1 could not be read")
                                       .arg(image.shownId.value_or(0)));
        break;
    }
    }
    // A picture made anew is shown anew, even when the state reads the same.
    if (apply(entry, next) || drawn)
        changed(entry);
}

// Puts the state in and tells whether it is news. The first answer is news even if it equals the
// start value from the cache, so it is saved; a repeated one, say a count of 3 after 3, is not.
bool ZTRecordCellStates::apply(Entry &entry, ZTRecordCellState state)
{
    state.answered = true;
    const bool same = entry.state.answered && entry.state.value == state.value;
    entry.state = std::move(state);
    if (same)
        return false;
    writeCache(entry);
    return true;
}

void ZTRecordCellStates::changed(const Entry &entry)
{
    const QList<Place> places = entry.places; // a view may paint again from the signal
    for (const Place &place : places)
        Q_EMIT cellChanged(place.view, place.row, place.column);
}

// The cell is marked for asking whether or not the call succeeded, so that it follows the
// service's view of the user. True comes back only for a definite success; a failed call, a
// missing service and an object destroyed during the wait all give false.
QCoro::Task<bool> ZTRecordCellStates::unblockSignIn(CorvaneUser user)
{
    QPointer<ZTRecordCellStates> self(this);
    IRecordCellService *service = m_dependencies.service;
    if (!service)
        co_return false;
    const CallResult<bool> lifted = co_await service->unblockSignIn(user);
    if (!self)
        co_return false;
    refresh({ZTCellKind::signInBlock, kStatesUserClass, user.id.value_or(0)});
    co_return lifted.isAnswered() && lifted.value();
}

void ZTRecordCellStates::dropAll()
{
    // Collected first, because the places live in the entries cleared below.
    QList<Place> places;
    for (const Entry &entry : std::as_const(m_entries))
        places.append(entry.places);
    // The count m_inFlight is left as it is, because queries still running lower it themselves
    // when they end.
    m_entries.clear();
    m_lru.clear();
    m_queue.clear();
    // The views paint placeholders and their cells are asked anew for the next user.
    for (const Place &place : std::as_const(places))
        Q_EMIT cellChanged(place.view, place.row, place.column);
}

// Only the two icon kinds follow the file store; thumbnails and previews are asked again through
// their own messages below. The mark set is touched and not wanted, which leaves the decision to
// the version test in checkTouched().
void ZTRecordCellStates::onFileChanged(qint64 id)
{
    for (const ZTCellKind kind : {ZTCellKind::content, ZTCellKind::download}) {
        if (Entry *entry = find({kind, kStatesFileClass, id})) {
            entry->touched = true;
            if (!entry->places.isEmpty())
                schedule(false);
        }
    }
}

void ZTRecordCellStates::onFolderChanged(qint64 id, qint64 parentId)
{
    if (Entry *entry = find({ZTCellKind::childItems, kStatesFolderClass, id})) {
        entry->touched = true;
        if (!entry->places.isEmpty())
            schedule(false);
    }
    // A subfolder changed: its parent counts again.
    if (parentId > 0) {
        // Wanted directly, because the version test looks at the parent's own version, which need
        // not change with a subfolder's.
        if (Entry *parent = find({ZTCellKind::childItems, kStatesFolderClass, parentId}))
            want(*parent);
    }
}

// A message about a record without an entry of this kind has no effect; one out of view is only
// marked by want().
void ZTRecordCellStates::pushed(ZTCellKind kind, const QString &className, qint64 id)
{
    if (Entry *entry = find({kind, className, id}))
        want(*entry);
}

// Any change of the record asks the lock again, since that state also depends on the record's
// active flag and folder.
void ZTRecordCellStates::EB_EntityChanged(const CorvaneEntityChanged &message)
{
    pushed(ZTCellKind::lock, message.className, message.id);
}

void ZTRecordCellStates::EB_EntityLocked(const CorvaneEntityLocked &message)
{
    pushed(ZTCellKind::lock, message.className, message.id);
}

void ZTRecordCellStates::EB_EntityUnlocked(const CorvaneEntityUnlocked &message)
{
    pushed(ZTCellKind::lock, message.className, message.id);
}

void ZTRecordCellStates::EB_ThumbnailChanged(const CorvaneThumbnailChanged &message)
{
    pushed(ZTCellKind::thumbnail, kStatesFileClass, message.id);
}

void ZTRecordCellStates::EB_PreviewChanged(const CorvanePreviewChanged &message)
{
    pushed(ZTCellKind::preview, kStatesFileClass, message.id);
}

// The states hold answers given for one customer and user, so they must not outlive the session.
void ZTRecordCellStates::EB_SignedOut(const SignedOutEvent &)
{
    dropAll();
}

// Impersonation can change the customer id the queries ask with, so the answers held no longer
// apply.
void ZTRecordCellStates::EB_UserIsImpersonating(const UserIsImpersonatingEvent &)
{
    dropAll();
}

} // namespace zt
