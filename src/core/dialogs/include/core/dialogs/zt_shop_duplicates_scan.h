#pragma once

#include "core/models/zt_status_message_model.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_log_viewer_store.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zt {

class Client;
class CorvaneFile;
class CorvaneMetadataDefinition;
class FilesStore;
class FoldersStore;
class IFileIo;
class MetadataDefinitionsStore;
class ZTEventBus;

// The duplicates report of the shop tree, without a screen: for every file name that occurs
// more than once below the shop folder, each file is resolved through its file link to the
// media it stands for, and the names whose files link to nothing, to media of different
// content, or carry more than one link are written into the log. The report lines are English.
class ZTShopDuplicatesScan final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopDuplicatesReportDialog")

    static constexpr QStringView kLinkInputType = u"FileLink";
    static constexpr QStringView kTrunkOrderInputType = u"ShopTrunkOrderButton";

    struct Services
    {
        QPointer<Client> client;
        FilesStore *files = nullptr;
        FoldersStore *folders = nullptr;
        const MetadataDefinitionsStore *definitions = nullptr;
        QPointer<ZTEventBus> bus; // where failures are reported
        IFileIo *fileIo = nullptr;
        qint64 customerId = 0; // the customer acted for
        qint64 userId = 0;
        QString customerName = {}; // of the customer acted for
        QString shopFolderName = QStringLiteral("Shop");
    };

    // What one file of a name stands for: the id of its media (0: none), or no target when
    // it carries more than one link field (those fields then).
    struct Resolution
    {
        std::optional<qint64> target;
        QList<qint64> multipleLinks = {};
    };
    using DefinitionLookup =
        std::function<std::shared_ptr<const CorvaneMetadataDefinition>(qint64 id)>;
    // The rule without the server: a file the server did not return stands for 0; a file with
    // a trunk-order field or without a link field for itself; one link field for the record id
    // it holds (itself when it holds none, 0 when the store lacks the definition).
    static Resolution resolve(qint64 fileId, const CorvaneFile *file, const QSet<qint64> &links,
                              const QSet<qint64> &trunkOrders, const DefinitionLookup &definition);

    // The log's messages, one a line, with the bullets and wide spaces made plain.
    static QString exportText(const QList<ZTLogInfo> &lines);
    // "<customer>_shop_report_<local time>.txt".
    static QString exportFileName(const QString &customer, const QDateTime &now);

    explicit ZTShopDuplicatesScan(Services services, QObject *parent = nullptr);
    ~ZTShopDuplicatesScan() override;

    ZTLogViewerStore &log() { return m_log; }
    ZTStatusMessageModel &status() { return *m_status; }
    bool isProcessing() const { return m_processing; }
    // The lines added since the scan began (the log's own list follows its actions).
    int lineCount() const { return m_lineCount; }

    // Clears the log and scans; a second call while one runs does nothing. A failed call ends
    // the scan (reported on the bus) and the scan goes back to idle without its end lines.
    QCoro::Task<> run();
    // Writes the report into the downloads folder; the saved path, empty when nothing was.
    QCoro::Task<QString> exportReport(QDateTime now = QDateTime::currentDateTime());

Q_SIGNALS:
    void processingChanged(bool processing);
    // A line was added to the log.
    void lineAdded();

private:
    struct Failed
    {};
    void setProcessing(bool processing);
    void add(const QString &message, ErrorSeverity severity);
    // Throws Failed after reporting the failure.
    template <class T>
    T answerOf(T result, bool report);
    QCoro::Task<> scan();
    QCoro::Task<> scanName(const QString &name, int position, int count);
    QCoro::Task<QString> folderPathOf(qint64 fileId);
    // The stack line of a file with several links, added when it arrives.
    QCoro::Task<> reportMultipleLinks(qint64 fileId, QList<qint64> links, int generation);

    Services m_services;
    ZTLogViewerStore m_log;
    std::unique_ptr<ZTStatusMessageModel> m_status;
    bool m_processing = false;
    int m_lineCount = 0;
    int m_generation = 0; // one per scan: a late stack line of an earlier scan is dropped
    qint64 m_shopFolderId = 0;
    QList<qint64> m_folderTree;
    QSet<qint64> m_links;
    QSet<qint64> m_trunkOrders;
};

} // namespace zt
