#pragma once

#include "core/file_system/zt_template_actions.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QObject>
#include <QPointer>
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
class ZTCampaignModel;
class ZTCustomerConfiguration;
class ZTSpreadsheetImportRun;

// The three spreadsheets a week takes: its items, its variable data and its production data.
enum class ZTCampaignListKind {
    campaign,
    variable,
    production,
};

struct ZTCampaignListVariant
{
    ZTCampaignListKind kind = ZTCampaignListKind::campaign;
    QString definitionName;     // the import definition, found by name
    bool withThumbnails = true; // sent with every import
    // The production list answers whether Import was pressed; the others answer true.
    bool answersImportPressed = false;

    static ZTCampaignListVariant of(ZTCampaignListKind kind,
                                    const ZTCustomerConfiguration &configuration);
};

// One result as the list's log writes it: "Ok", the four counts ("null" when absent), the
// messages and errors (a line each, "null" when absent, an empty line for an empty list) and a
// line of 80 hyphens.
QString campaignListLogBlock(const CorvaneSpreadsheetImportResult &result);

// What only the dialog can do for a run's end.
struct ZTCampaignListImportPort
{
    // Opens the formatter for those layouts and waits until it closes; none: no formatter.
    std::function<QCoro::Task<>(QList<qint64> layoutIds)> formatter = {};
    std::function<void(const QString &text)> snackbar = {};
};

struct ZTCampaignListImportOptions
{
    QString applicationId; // owner of the status lines
    bool generatorFlag = false;
    std::chrono::milliseconds jobTimeout{60'000};
};

// The state and flow of one list upload dialog over the selected week: the import definition
// looked up by name and the upload limit asked once; the spreadsheet browsed and uploaded into
// the week's "data" folder; the run of its import into the week, followed on one talkback
// address made for the dialog; then the PDFs of the imported items rebuilt by the Format. A
// failed upload is logged and skipped, a failed call or a silent job ends the run with its log;
// every end leaves the busy state. Without a week or its "data" folder nothing is offered.
class ZTCampaignListImport final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignUploadListDialog")

    ZTCampaignListImport(ZTCampaignModel *model, ZTCampaignListKind kind,
                         ZTCampaignListImportPort port, ZTCampaignListImportOptions options,
                         QObject *parent = nullptr);
    ~ZTCampaignListImport() override;

    const ZTCampaignListVariant &variant() const { return m_variant; }
    qint64 targetId() const { return m_targetId; }
    qint64 dataFolderId() const { return m_dataId; }
    bool hasFolders() const { return m_targetId > 0 && m_dataId > 0; }
    qint64 definitionId() const { return m_definitionId; }
    bool isLimitKnown() const { return m_limitKnown; }
    qint64 limit() const { return m_limit; }
    const QList<UploadResponse> &files() const { return m_files; }
    QString address() const;
    const QString &log() const;
    const QList<qint64> &recordIds() const;
    bool isBrowsing() const { return m_browsing; }
    bool isProcessing() const { return m_browsing || m_importing; }
    bool canBrowse() const;
    bool canImport() const;
    bool canClose() const { return !isProcessing(); }
    // What the dialog answers when it closes.
    bool result() const { return !m_variant.answersImportPressed || m_importPressed; }
    const ZTPdfFormatOutcome &formatOutcome() const { return m_outcome; }

    // Asks the definition and the limit, once.
    void start();
    void browseStarted();
    void uploaded(const UploadResponse &response);
    void browseEnded();
    // The run and the rebuild: true when layouts were rebuilt, so the dialog closes.
    QCoro::Task<bool> import();
    // Nothing more is imported or rebuilt; the import under way settles.
    void dispose();

Q_SIGNALS:
    void changed();
    void logChanged();

private:
    QCoro::Task<> lookUp();
    QCoro::Task<bool> rebuild(QList<qint64> ids);

    QPointer<ZTCampaignModel> m_model;
    ZTCampaignListVariant m_variant;
    ZTCampaignListImportPort m_port;
    ZTCampaignListImportOptions m_options;
    ZTSpreadsheetImportRun *m_run = nullptr;
    qint64 m_targetId = 0;
    qint64 m_dataId = 0;
    qint64 m_definitionId = 0;
    qint64 m_limit = 0;
    bool m_limitKnown = false;
    bool m_started = false;
    bool m_browsing = false;
    bool m_importing = false;
    bool m_importPressed = false;
    bool m_disposed = false;
    QList<UploadResponse> m_files;
    ZTPdfFormatOutcome m_outcome;
};

} // namespace zt
