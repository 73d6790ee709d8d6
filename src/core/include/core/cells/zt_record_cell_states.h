#pragma once

#include "core/cells/zt_image_cache.h"
#include "core/cells/zt_record_cell_queries.h"
#include "core/cells/zt_record_cell_state.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"
#include "pkg_core/zt_microtask_stream.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <list>
#include <memory>

class QTimer;

namespace zt {

class CorvaneEntityChanged;
class CorvaneEntityLocked;
class CorvaneEntityUnlocked;
class CorvanePreviewChanged;
class CorvaneThumbnailChanged;
class CorvaneUser;
class FilesStore;
class FoldersStore;
class IFolderStackService;
class IStockFigureService;
class MetadataDefinitionsStore;
class SimpleCaching;
class ZTEventBus;
class ZTUserInfoModel;
struct SignedOutEvent;
struct UserIsImpersonatingEvent;

// What the cells work with, handed in by whoever makes the states; a missing one leaves its
// cells at their last state (no image cache: the states keep a small one of their own).
struct ZTRecordCellStatesDependencies
{
    // The root scope's, which outlives every list.
    IRecordCellService *service = nullptr;
    QPointer<ZTEventBus> bus;
    QPointer<ZTUserInfoModel> userInfo;
    QPointer<FilesStore> files;
    QPointer<FoldersStore> folders;
    QPointer<MetadataDefinitionsStore> definitions;
    QPointer<SimpleCaching> cache;
    QPointer<ZTImageCache> images;
    // The root scope's; none: link paths come from the caches alone.
    IFolderStackService *stacks = nullptr;
    // The root scope's; none: stock figures show "--".
    IStockFigureService *stockFigures = nullptr;

    // The same objects, one by one.
    bool operator==(const ZTRecordCellStatesDependencies &other) const;
    // The same service, bus and user-info model: what the cells were told still holds.
    bool sameSession(const ZTRecordCellStatesDependencies &other) const;
    // There is a service to ask.
    bool canAsk() const { return service != nullptr; }
};

struct ZTRecordCellStatesOptions
{
    // Entries kept, the least recently painted dropped first (never one a view shows).
    int capacity = 2'000;
    // Quiet time after a frame that showed cells still to be asked before the asking starts,
    // so that scrolling asks nothing for rows it passes.
    std::chrono::milliseconds debounce{120};
    // Queries under way at once.
    int maxInFlight = 4;
    ZTImageDownloadOptions images{};
};

// The cell states of one list (or of the single cells placed under one scope): one entry per
// (cell kind, class, id) of the rows shown, in a bounded LRU. A view paints each entry's last
// state (or its placeholder before there is one) and tells, after each paint, which cells it
// painted; the entries it showed for the first time, and those a push or a store change made
// stale, are asked once the view has been quiet for the debounce, a few at a time and only
// while still shown. Paint never asks anything. One bus subscription per event and one
// listener on the files and folders stores route the server's changes to the entries; each
// changed entry signals the row and column of every view that shows it. The small states are
// written to the shared cache under their cells' keys, so an entry made again starts from
// them; image bytes never go there: pictures are decoded into the image cache.
//
// Per entry the latest query wins: an answer to an older one, to an entry dropped meanwhile or
// to states that are gone is dropped. Sign-out and impersonation drop every entry.
class ZTRecordCellStates final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTRecordCellStates")
    using Dependencies = ZTRecordCellStatesDependencies;
    using Options = ZTRecordCellStatesOptions;

    explicit ZTRecordCellStates(Dependencies dependencies, Options options = {},
                                QObject *parent = nullptr);
    ~ZTRecordCellStates() override;

    // The entry's last state; null before the cell was first painted (draw the placeholder).
    const ZTRecordCellState *state(const ZTCellKey &key) const;
    template <class S>
    const S *stateOf(const ZTCellKey &key) const
    {
        const ZTRecordCellState *s = state(key);
        return s ? std::get_if<S>(&s->value) : nullptr;
    }
    // An image cell's picture at that box, or a null image (none yet, or dropped from the
    // image cache: the next paint has it asked again).
    QImage image(const ZTCellKey &key, QSize box) const;

    // One paint of a view: the cells it painted, in place of its previous ones. New cells get
    // their entry (from the shared cache where it knows them) and their first query.
    void painted(const QObject *view, const QList<ZTCellPlacement> &cells);
    // The view shows none of its cells any more (hidden or gone).
    void forget(const QObject *view);
    // Asks the cell again (a user's sign-in block after a reset, say).
    void refresh(const ZTCellKey &key);
    // Lifts the user's sign-in block on the server (the server decides who may), then asks
    // that user's block again whatever the answer. False when the block was kept or the call
    // failed.
    QCoro::Task<bool> unblockSignIn(CorvaneUser user);

    const Dependencies &dependencies() const { return m_dependencies; }
    const Options &options() const { return m_options; }
    qsizetype entryCount() const { return m_entries.size(); }
    // Queries started so far, and those under way now.
    qint64 queriesStarted() const { return m_started; }
    int queriesInFlight() const { return m_inFlight; }
    // Nothing waits for the quiet time, in the queue or for an answer.
    bool isIdle() const;

Q_SIGNALS:
    // An entry changed: the view shows it at that row and column.
    void cellChanged(const QObject *view, int row, int column);

private:
    struct Place
    {
        const QObject *view = nullptr;
        int row = 0;
        int column = 0;
        bool operator==(const Place &) const = default;
    };
    struct Entry
    {
        ZTCellKey key;
        ZTRecordCellState state;
        std::shared_ptr<const IDatabaseObject> record;
        QList<QSize> boxes; // the image boxes painted, latest last
        QList<Place> places;
        std::list<ZTCellKey>::iterator lru;
        quint64 serial = 0;
        // Its queries, the latest winning; made at the first, dropped with the entry.
        std::shared_ptr<ZTLatestLoad> load;
        qint64 seenVersion = -1; // the version of the record the last query read
        int running = 0;         // its queries under way
        bool wanted = true;      // to be asked once shown and quiet
        bool queued = false;
        bool touched = false; // a store change to check against seenVersion
    };

    Entry &entryFor(const ZTCellPlacement &cell);
    Entry *find(const ZTCellKey &key);
    const Entry *find(const ZTCellKey &key) const;
    void touch(Entry &entry);
    void evict();
    void want(Entry &entry);
    void schedule(bool restart);
    void scan();
    void pump();
    void start(Entry &entry);
    QCoro::Task<> run(ZTCellKey key, quint64 serial, ZTLatestLoad::Ticket ticket);
    // Takes the answered state and writes it to the shared cache; true when it changed.
    bool apply(Entry &entry, ZTRecordCellState state);
    void changed(const Entry &entry);
    void writeCache(const Entry &entry);
    ZTRecordCellState cachedState(const ZTCellKey &key) const;
    void acceptImage(Entry &entry, const ZTImageQueryAnswer &answer);
    void checkTouched(Entry &entry);
    ZTImageCache *images() const;
    ZTImageKey imageKey(const Entry &entry, QSize box) const;
    ZTCellQueryContext context(ZTLatestLoad::Ticket ticket) const;
    void dropAll();

    void onFileChanged(qint64 id);
    void onFolderChanged(qint64 id, qint64 parentId);
    void pushed(ZTCellKind kind, const QString &className, qint64 id);
    void EB_EntityChanged(const CorvaneEntityChanged &message);
    void EB_EntityLocked(const CorvaneEntityLocked &message);
    void EB_EntityUnlocked(const CorvaneEntityUnlocked &message);
    void EB_ThumbnailChanged(const CorvaneThumbnailChanged &message);
    void EB_PreviewChanged(const CorvanePreviewChanged &message);
    void EB_SignedOut(const SignedOutEvent &event);
    void EB_UserIsImpersonating(const UserIsImpersonatingEvent &event);

    Dependencies m_dependencies;
    Options m_options;
    std::unique_ptr<ZTImageCache> m_ownImages;
    QHash<ZTCellKey, Entry> m_entries;
    std::list<ZTCellKey> m_lru; // most recently painted first
    QHash<const QObject *, QList<ZTCellPlacement>> m_frames;
    QHash<const QObject *, QMetaObject::Connection> m_viewGone;
    QList<ZTCellKey> m_queue;
    QTimer *m_debounce;
    quint64 m_nextSerial = 0;
    int m_inFlight = 0;
    bool m_pumping = false;
    qint64 m_started = 0;
    ZTSubscription m_filesListener;
    ZTSubscription m_foldersListener;
};

} // namespace zt
