/*
 * Opens a dialog produced by a maker function and awaits its answer; openMadeDialog() wraps the
 * same path and reports just whether a dialog was opened.
 */
#include "widgets/dialogs/zt_dialog_factories.h"

namespace zt {

QCoro::Task<ZTMadeDialogResult> openMadeDialogForAnswer(QWidget *opener,
                                                        std::function<ZTMadeDialog()> maker,
                                                        QString name, const Logger &logger)
{
    const ZTMadeDialog made = maker ? maker() : ZTMadeDialog{};
    // A null maker gives an empty ZTMadeDialog and lands here too. A dialog without an answer is
    // never shown, so it is deleted here; deleting null does nothing.
    if (!made.dialog || !made.answer) {
        logger.log(Level::WARNING, QStringLiteral("no %1 dialog to open").arg(name));
        delete made.dialog;
        co_return ZTMadeDialogResult{};
    }
    const std::optional<QString> result =
        co_await ModalHost::open(opener, made.dialog, *made.answer);
    logger.log(
        Level::FINEST,
        QStringLiteral("%1 DIALOG RETURNED %2").arg(name, result.value_or(QStringLiteral("null"))));
    co_return ZTMadeDialogResult{.opened = true, .answer = result};
}

QCoro::Task<bool> openMadeDialog(QWidget *opener, std::function<ZTMadeDialog()> maker, QString name,
                                 const Logger &logger)
{
    const ZTMadeDialogResult result =
        co_await openMadeDialogForAnswer(opener, std::move(maker), std::move(name), logger);
    co_return result.opened;
}

} // namespace zt
