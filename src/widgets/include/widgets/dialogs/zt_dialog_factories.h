#pragma once

#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zt {

class ZTDialog;
struct ListFilterObject;

// A dialog made for a button to open through ModalHost: its frame and the answer it ends
// with, as text for the opener's log.
struct ZTMadeDialog
{
    ZTDialog *dialog = nullptr;
    ZTModalAnswer<QString> *answer = nullptr;
};

// The makers of the dialogs that buttons open, provided high in the tree; a maker left empty
// means the program has no such dialog, and its button opens nothing.
struct ZTDialogFactories
{
    std::function<ZTMadeDialog()> userSettings = {};
    std::function<ZTMadeDialog()> workflowExecutor = {};
    // The named sets of list filter rows, kept under a setting of their own derived from the
    // filter sheet's settings name. The load dialog answers with the JSON text of the chosen
    // rows (an empty array when nothing was chosen).
    std::function<ZTMadeDialog(const QString &settingsName, const QList<ListFilterObject> &rows)>
        listFilterSave = {};
    std::function<ZTMadeDialog(const QString &settingsName)> listFilterLoad = {};
    // The columns of a list: the settings id, the shown fields, the fields not offered and the
    // most that may be shown. It answers the JSON text of the chosen fields.
    std::function<ZTMadeDialog(const QString &settingsId, const QStringList &shown,
                               const QStringList &notOffered, int maximum)>
        fieldSelect = {};
    // The users linked to one store record of the shop DNA.
    std::function<ZTMadeDialog(qint64 customerId, qint64 dnaRecordId)> dnaUsersSelect = {};
    // The Files application's dialogs; each drawer entry that opens one is offered only
    // with its maker. The formatter gets the caller's component id and the layout files' ids.
    std::function<ZTMadeDialog(const QString &callerId, const QList<qint64> &records)>
        penrovaFormatter = {};
    // The folder listed, the ids to export, every id of the folder and the list's columns.
    std::function<ZTMadeDialog(qint64 folderId, const QList<qint64> &recordIds,
                               const QList<qint64> &allIds, const QStringList &fields)>
        spreadsheetExportFiles = {};
    std::function<ZTMadeDialog(const QList<qint64> &fileIds)> dnaHistoryExport = {};
    std::function<ZTMadeDialog()> shopDuplicatesReport = {};
};

// Whether a maker opened a dialog, and the answer it ended with (none when the window went
// first).
struct ZTMadeDialogResult
{
    bool opened = false;
    std::optional<QString> answer = std::nullopt;
};

// Opens the dialog that the maker gives over opener's window and waits for it to close; logs
// "<name> DIALOG RETURNED <answer>" at the finest level ("null" when the window went first).
// False when there is no maker or it made no dialog.
QCoro::Task<bool> openMadeDialog(QWidget *opener, std::function<ZTMadeDialog()> maker, QString name,
                                 const Logger &logger);
// The same, with the answer.
QCoro::Task<ZTMadeDialogResult> openMadeDialogForAnswer(QWidget *opener,
                                                        std::function<ZTMadeDialog()> maker,
                                                        QString name, const Logger &logger);

} // namespace zt
