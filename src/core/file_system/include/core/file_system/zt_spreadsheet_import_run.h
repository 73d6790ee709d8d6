#pragma once

#include "core/jobs/zt_talkback_job.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QObject>
#include <QString>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "core/services/upload_service.h"

#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <functional>
#include <memory>

namespace zt {

class CorvaneSpreadsheetImportResult;
class FilesStore;

// How a run writes its log and names its status line.
struct ZTSpreadsheetImportRunParams
{
    // The block one result adds to the log; none: the import slideout's.
    std::function<QString(const CorvaneSpreadsheetImportResult &)> logBlock = {};
    QString statusName = {}; // empty: kStatusName
};

// What one press of Import sends with every file.
struct ZTSpreadsheetImportRequest
{
    qint64 targetId = 0; // the folder written into; 0: none
    qint64 importDefinitionId = 0;
    bool dryRun = true;
    bool rebuildThumbnails = true;
};

// How a run ended.
struct ZTSpreadsheetImportOutcome
{
    int imported = 0; // files whose result came
    int skipped = 0;  // files whose upload had failed
    bool failed = false;
    bool cancelled = false;
};

// The server's imports of uploaded spreadsheets, one file at a time on one talkback job whose
// address is made once: each import is sent when the previous file's result has come (a line
// to that address that carries a result; lines to any other address change nothing). Each
// result adds a block to the plain-text log and its ids to the gathered ones; the lines'
// progress texts become the opener's status line ("spreadsheet-import-changes" unless the
// params name another), debounced. A file whose upload failed is skipped with a log line; a
// failed call, or a job silent for the context's time-out, ends the run with an error. Cancel stops
// before the next file; the import under way settles, also when the owner goes.
class ZTSpreadsheetImportRun final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTSpreadsheetImportSlideout")
    static inline const QString kStatusName = QStringLiteral("spreadsheet-import-changes");
    static constexpr std::chrono::milliseconds kStatusDebounce{30};

    explicit ZTSpreadsheetImportRun(const ZTDrawerFlowContext &context, QObject *parent = nullptr);
    ZTSpreadsheetImportRun(const ZTDrawerFlowContext &context, ZTSpreadsheetImportRunParams params,
                           QObject *parent = nullptr);
    ~ZTSpreadsheetImportRun() override;

    const QString &address() const;
    bool isRunning() const;
    const QString &log() const;
    // The ids the results reported, without duplicates, in order of first report.
    const QList<qint64> &recordIds() const;
    // A new run of files starts from nothing gathered.
    void clear();

    // Imports the files in order; a second run while one goes answers an empty outcome.
    QCoro::Task<ZTSpreadsheetImportOutcome> run(QList<UploadResponse> files,
                                                ZTSpreadsheetImportRequest request);
    void cancel();
    // Runs `release` once: now, or when the import under way has settled.
    void releaseWhenSettled(std::function<void()> release);
    // Drops a pending status line and clears the opener's; the run under way still settles.
    void dispose();

    // The layouts ("penrova" files) among the ids, as the files store holds the target's files
    // after fetching them again; ids of no file of the target are left out.
    static QCoro::Task<QList<qint64>> importedLayouts(QPointer<FilesStore> files, qint64 targetId,
                                                      QList<qint64> ids);

Q_SIGNALS:
    void logChanged();
    void runningChanged(bool running);

private:
    struct State;
    static QCoro::Task<ZTSpreadsheetImportOutcome> runOver(std::shared_ptr<State> state,
                                                           QList<UploadResponse> files,
                                                           ZTSpreadsheetImportRequest request);
    static QCoro::Task<bool> importOne(std::shared_ptr<State> state, UploadResponse file,
                                       ZTSpreadsheetImportRequest request);

    std::shared_ptr<State> m_state;
};

} // namespace zt
