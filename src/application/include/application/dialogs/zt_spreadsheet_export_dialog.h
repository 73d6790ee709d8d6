#pragma once

#include "core/composition/zt_component_context.h"
#include "core/dialogs/zt_spreadsheet_export_options.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_locale_names.h"
#include "pkg_widgets/dialog/zt_dialog.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <QDateTime>
#include <QPointer>

#include <chrono>
#include <functional>

namespace zt {

class Client;
class FileIo;
class IMetadataDefinitionLookup;
class ZTButton;
class ZTEventBus;
class ZTMetadataContainer;
class ZTText;

// The spreadsheet export of a list of files (of one folder) or of users: three options over a
// stand-in record, the counts of what Export sends, then the server's file downloaded into the
// downloads folder. Answers "yes" once the file is saved, "no" after Cancel or after a failure
// that was reported (the call, an empty answer or the download).
class ZTSpreadsheetExportDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTSpreadsheetExportDialog")
    using Kind = ZTSpreadsheetExportOptions::Kind;
    using Choice = ZTSpreadsheetExportOptions::Choice;
    static constexpr int kHeight = 310;

    struct Services
    {
        QPointer<Client> client = {};
        QPointer<FileIo> files = {};
        ZTEventBus *bus = nullptr; // where failures are reported
        const IMetadataDefinitionLookup *definitions = nullptr;
        qint64 customerId = 0;
        QString customerName = {};
        QString folderName = {}; // files only
        QString statusId = {};   // the active application's, for the download's progress
        QString locale = ZTLocaleNames::english;
        int width = 460;
        std::chrono::milliseconds cancelDelay{500};
        std::function<QDateTime()> now = {};
        // What the option fields are built with.
        ZTComponentContext context = {};
    };

    ZTSpreadsheetExportDialog(ZTSpreadsheetExportOptions::Inputs inputs, Services services,
                              QWidget *parent = nullptr);
    ~ZTSpreadsheetExportDialog() override;

    ZTModalAnswer<QString> &answer() { return m_answer; }
    const Choice &choice() const { return m_choice; }
    QString countsText() const;
    ZTText *counts() const { return m_counts; }
    ZTMetadataContainer *container() const { return m_container; }
    ZTButton *exportButton() const { return m_export; }
    ZTButton *cancelButton() const { return m_cancel; }
    // The file name Export asks for.
    QString fileName() const;

    // The options as the form holds them, and the counts after them.
    void ON_ValueChanged();
    void ON_ExportClick();
    void cancel();

    // The form's three fields, never stored.
    static QList<CorvaneMetadataDefinition> optionDefinitions();

private:
    QCoro::Task<> runExport();
    void setBusy();
    void finish(bool saved);

    ZTSpreadsheetExportOptions::Inputs m_inputs;
    Services m_services;
    Choice m_choice;
    ZTModalAnswer<QString> m_answer;
    ZTMetadataContainer *m_container = nullptr;
    ZTText *m_counts = nullptr;
    ZTButton *m_export = nullptr;
    ZTButton *m_cancel = nullptr;
    bool m_busy = false;
};

// The files dialog and the users dialog are this one class in their two kinds.
using ZTSpreadsheetExportFilesDialog = ZTSpreadsheetExportDialog;
using ZTSpreadsheetExportUsersDialog = ZTSpreadsheetExportDialog;

} // namespace zt
