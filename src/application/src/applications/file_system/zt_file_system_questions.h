#pragma once

#include "widgets/dialogs/zt_yes_no_dialog.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt::file_system_panes {

// Yes, no, or none when the question was closed without an answer; logged as the Files
// application's.
QCoro::Task<std::optional<bool>> askYesNoOrNone(QPointer<QWidget> opener,
                                                ZTYesNoDialog::Params params);

} // namespace zt::file_system_panes
