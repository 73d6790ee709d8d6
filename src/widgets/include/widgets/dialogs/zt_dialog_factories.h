#pragma once

#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

#include <QList>
#include <QPointer>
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

// What a list hands the field dialog: its settings name (the named sets are kept under it),
// the class of its records, the fields shown, those never offered and the most that may be
// shown (0: no limit). onChanged hears the list after every transfer, after a loaded set and,
// on Cancel, the list as it was opened; onReordered after every move within it; onApply the
// list at Apply and after a loaded set.
struct ZTFieldSelectRequest
{
    QString settingsName;
    QString entityClass;
    QStringList shown;
    QStringList notOffered;
    int maximum = 0;
    std::function<void(const QStringList &)> onChanged = {};
    std::function<void(const QStringList &)> onReordered = {};
    std::function<void(const QStringList &)> onApply = {};
    std::function<void()> onCancel = {};

    // A list state's shown fields follow every transfer and move; Apply also keeps them for the
    // next start. The state may go while the dialog is open.
    template <class State>
    void followBy(State *state)
    {
        const QPointer<State> guard(state);
        const auto follow = [guard](bool save) {
            return [guard, save](const QStringList &fields) {
                if (!guard)
                    return;
                guard->setFields(fields);
                if (save)
                    guard->ON_FieldsApplied();
            };
        };
        onChanged = follow(false);
        onReordered = follow(false);
        onApply = follow(true);
    }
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
    // The columns of a list; the caller's list follows every move through the request's
    // callbacks. It answers "true" after Apply, "false" after Cancel.
    std::function<ZTMadeDialog(const ZTFieldSelectRequest &request)> fieldSelect = {};
    // The users linked to one store record of the shop DNA.
    std::function<ZTMadeDialog(qint64 customerId, qint64 dnaRecordId)> dnaUsersSelect = {};
    // The Files application's dialogs; each drawer entry that opens one is offered only
    // with its maker. The formatter gets the caller's component id, the layout files' ids and
    // whether it offers Cancel and Close while it runs.
    std::function<ZTMadeDialog(const QString &callerId, const QList<qint64> &records,
                               bool withCloseButton)>
        penrovaFormatter = {};
    // The folder listed, the ids to export, every id of the folder and the list's columns.
    std::function<ZTMadeDialog(qint64 folderId, const QList<qint64> &recordIds,
                               const QList<qint64> &allIds, const QStringList &fields)>
        spreadsheetExportFiles = {};
    // The users' list: the ids to export, every id of the list and the list's columns.
    std::function<ZTMadeDialog(const QList<qint64> &recordIds, const QList<qint64> &allIds,
                               const QStringList &fields)>
        spreadsheetExportUsers = {};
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
