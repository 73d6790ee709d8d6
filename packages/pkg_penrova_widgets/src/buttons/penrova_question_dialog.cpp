/*
 * Asks a yes/no question in a modal dialog and hands the answer to a coroutine. Both buttons and
 * the Escape key settle one shared answer object, which ask() awaits through ModalHost and reduces
 * to a plain bool.
 */
#include "pkg_penrova_widgets/buttons/penrova_question_dialog.h"

#include "pkg_penrova_widgets/properties/penrova_property_dialogs.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_control_icons.h"

#include <QKeyEvent>

namespace zt::penrova {

// The base class is initialised before the members, so the title is read before params is moved
// into m_params. The body must use m_params from there on.
PenrovaQuestionDialog::PenrovaQuestionDialog(Params params, QWidget *parent)
    : ZTDialog({.width = 400, .header = new ZTDialogHeader(fixedText(params.title))}, parent)
    , m_params(std::move(params))
    , m_answer(this)
{
    m_no = penrovaDialogButton([this] { m_answer.closeAfter(false, m_params.closeDelay); },
                               ZTControlIcons::close, m_params.no, kNoColor);
    m_yes = penrovaDialogButton([this] { m_answer.closeAfter(true, m_params.closeDelay); },
                                ZTControlIcons::check, m_params.yes, kYesColor);
    m_no->setObjectName(QStringLiteral("penrova-question-no"));
    m_yes->setObjectName(QStringLiteral("penrova-question-yes"));
    setParts(header(), nullptr,
             new ZTDialogFooter(
                 {.children = {ZTDialogFooter::flexibleSpace(), m_no, m_yes}, .spacing = 10}));
}

QCoro::Task<bool> PenrovaQuestionDialog::ask(QWidget *opener, Params params)
{
    auto *dialog = new PenrovaQuestionDialog(std::move(params));
    const std::optional<bool> answer = co_await ModalHost::open(opener, dialog, dialog->answer());
    // An empty result, a dialog that ended without an answer, counts as no.
    co_return answer.value_or(false);
}

void PenrovaQuestionDialog::keyPressEvent(QKeyEvent *event)
{
    // A way out without the mouse: Escape is Nee.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        m_answer.closeAfter(false, m_params.closeDelay);
        return;
    }
    ZTDialog::keyPressEvent(event);
}

} // namespace zt::penrova
