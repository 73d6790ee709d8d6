#pragma once

#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

#include <QString>

#include <functional>

namespace zt {

class ZTDialog;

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
};

// Opens the dialog that the maker gives over opener's window and waits for it to close; logs
// "<name> DIALOG RETURNED <answer>" at the finest level ("null" when the window went first).
// False when there is no maker or it made no dialog.
QCoro::Task<bool> openMadeDialog(QWidget *opener, std::function<ZTMadeDialog()> maker, QString name,
                                 const Logger &logger);

} // namespace zt
