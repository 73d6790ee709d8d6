#pragma once

#include "pkg_core/logging.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace zt {

class FoldersStore;
class IDatabaseObject;

// Where the batch's records come from, and how long its root folder may take.
struct ZTBatchLoadOptions
{
    // Fetches one record into its store.
    std::function<QCoro::Task<>(qint64 id)> fetch{};
    // The record the store holds now; null when none.
    std::function<std::shared_ptr<const IDatabaseObject>(qint64 id)> find{};
    // The name of the root folder of that folder (or record); empty when there is none.
    std::function<QCoro::Task<QString>(qint64 id)> rootName{};
    // The records lie in folders (files): the root is that of the first record's folder.
    bool inFolders = false;
    int inFlight = 8; // fetches at a time
    std::chrono::milliseconds rootWait{10'000};
};

// The batch record editor's records without a screen: fetched into their store at most
// `inFlight` at a time, then taken from it in the launch's order (one it does not hold is
// left out). The root folder of the first record is looked up beside them once the first are
// in; the lookup ends with its name, with none (no root, a failure), or after `rootWait` (a
// later answer is ignored). Started once; nothing is applied after it went.
class ZTBatchLoad final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTBatchLoad")

    explicit ZTBatchLoad(ZTBatchLoadOptions options, QObject *parent = nullptr);

    // The root names of the folders store: a failed lookup is none.
    static std::function<QCoro::Task<QString>(qint64 id)>
    rootNamesOf(QPointer<FoldersStore> folders);

    void start(QList<qint64> ids);
    bool isLoaded() const { return m_loaded; }
    const QList<std::shared_ptr<const IDatabaseObject>> &records() const { return m_records; }
    // The root folder's lookup has started and not ended.
    bool isLookingUpRoot() const { return m_rootPending; }
    // Empty while looking, and when none was found in time.
    const QString &rootFolderName() const { return m_rootName; }

Q_SIGNALS:
    void loaded();
    void rootLookupChanged();

private:
    static QCoro::Task<> run(QPointer<ZTBatchLoad> self, ZTBatchLoadOptions options,
                             QList<qint64> ids);
    static QCoro::Task<> lookUpRoot(QPointer<ZTBatchLoad> self, ZTBatchLoadOptions options,
                                    qint64 id);
    void startRootLookup(qint64 firstId);
    void rootFound(const QString &name);

    ZTBatchLoadOptions m_options;
    bool m_started = false;
    bool m_loaded = false;
    bool m_rootAsked = false;
    bool m_rootPending = false;
    QString m_rootName;
    QList<std::shared_ptr<const IDatabaseObject>> m_records;
};

} // namespace zt
