#pragma once

#include "core/composition/zt_component_context.h"
#include "core/dialogs/zt_dna_history_export.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_locale_names.h"
#include "pkg_widgets/dialog/zt_dialog.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <QDateTime>
#include <QList>
#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;

namespace zt {

class Client;
class CorvaneMetadataDefinition;
class FileIo;
class IMetadataDefinitionLookup;
class ZTButton;
class ZTEventBus;
class ZTLinearProgressIndicator;
class ZTMetadataContainer;
class ZTText;

// The change history of the chosen shop DNA records between two days, as a spreadsheet the
// server writes: the two days and the format over a stand-in record, the days they span, then
// the job's progress until its talkback carries the file, which is downloaded into the
// downloads folder. Answers "yes" once the file is saved, "no" after Cancel (also while the
// job runs) or after a failure that was reported: the call, a job that went silent, the
// download.
class ZTDnaHistoryExportDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDnaHistoryExportDialog")
    static constexpr int kBarWidth = 450;

    struct Services
    {
        QPointer<Client> client = {};
        QPointer<FileIo> files = {};
        QPointer<ZTEventBus> bus = {}; // the talkbacks, and where failures are reported
        const IMetadataDefinitionLookup *definitions = nullptr;
        qint64 customerId = 0;             // the effective customer
        std::optional<qint64> userId = {}; // the signed-in user's own record
        QString customerName = {};         // the impersonated customer's, else the user's
        QString folderName = QStringLiteral("DNA");
        QString branchField = QStringLiteral("filiaalnaam");
        QString statusId = {}; // the active application's, for the download's progress
        QString locale = ZTLocaleNames::english;
        int width = 460;
        std::chrono::milliseconds cancelDelay{500};
        // The longest wait without a talkback to the job's address.
        std::chrono::milliseconds silence{60'000};
        std::function<QDateTime()> now = {};
        // What the option fields are built with.
        ZTComponentContext context = {};
    };

    ZTDnaHistoryExportDialog(QList<qint64> recordIds, Services services, QWidget *parent = nullptr);
    ~ZTDnaHistoryExportDialog() override;

    ZTModalAnswer<QString> &answer() { return m_answer; }
    ZTMetadataContainer *container() const { return m_container; }
    ZTButton *exportButton() const { return m_export; }
    ZTButton *cancelButton() const { return m_cancel; }
    // "<n> Selected, " (empty without records) and the days of the range (empty until a date
    // changed).
    ZTText *selectionText() const { return m_selection; }
    ZTText *dayCountText() const { return m_days; }
    // Shown while busy: the job's latest message ("--" before one) and its progress.
    QWidget *progressArea() const { return m_progress; }
    QLabel *progressMessage() const { return m_message; }
    ZTLinearProgressIndicator *progressBar() const { return m_bar; }
    bool isBusy() const { return m_busy; }
    // The two times of the form, in milliseconds.
    qint64 start() const { return m_start; }
    qint64 end() const { return m_end; }
    // The file name Export asks the server to write.
    QString fileName() const;
    // The talkback address of the job under way; empty before Export.
    const QString &jobAddress() const { return m_address; }

    void ON_ValueChanged();
    void ON_ExportClick();
    void ON_CancelClick();

    // The form's three fields, never stored.
    static QList<CorvaneMetadataDefinition> optionDefinitions();

private:
    QCoro::Task<> runExport();
    void showProgress(const ZTDnaHistoryExport::Progress &progress);
    void setBusy();
    void sync();
    void finish(bool saved);
    qint64 now() const;

    QList<qint64> m_recordIds;
    Services m_services;
    ZTModalAnswer<QString> m_answer;
    qint64 m_start = 0;
    qint64 m_end = 0;
    QString m_fileExtension = QStringLiteral("tsv");
    QString m_address;
    bool m_busy = false;
    // Owns the job that follows the talkbacks: deleted, the job is given up.
    QPointer<QObject> m_job;
    ZTMetadataContainer *m_container = nullptr;
    ZTText *m_selection = nullptr;
    ZTText *m_days = nullptr;
    QWidget *m_progress = nullptr;
    QLabel *m_message = nullptr;
    ZTLinearProgressIndicator *m_bar = nullptr;
    ZTButton *m_export = nullptr;
    ZTButton *m_cancel = nullptr;
};

} // namespace zt
