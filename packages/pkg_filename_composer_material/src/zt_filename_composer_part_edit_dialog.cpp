/*
 * Asks for the value and template of one part and gives the texts back without touching a model;
 * storing them is the caller's work. edit() creates the dialog, opens it and waits on m_answer.
 * The buttons and Enter lead to ON_Ok or ON_Cancel, which fill that answer and close after the
 * delay.
 */
#include "pkg_filename_composer_material/zt_filename_composer_part_edit_dialog.h"

#include "pkg_filename_composer_material/l10n/filename_composer_text.h"
#include "pkg_widgets/dialog/zt_picker_dialogs.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

namespace zt {

ZTFilenameComposerPartEditDialog::ZTFilenameComposerPartEditDialog(Params params, QWidget *parent)
    : ZTDialog({.width = 400,
                .header = new ZTDialogHeader([] { return PkgWidgetsText::current().edit(); })},
               parent)
    , m_answer(this)
    , m_closeDelay(params.closeDelay)
{
    // One callback serves both inputs and the OK button, so Enter and a press take the same path.
    const auto submit = [this] { ON_Ok(); };
    m_data = new ZTTextInput({.text = params.data,
                              .label = fixedText(params.typeName),
                              .hint = fixedText(params.typeName),
                              .onSubmit = submit,
                              .autofocus = true});
    m_data->setObjectName(QStringLiteral("zt-filename-composer-data"));
    // A part without a template starts from "{data}", so that OK on an untouched part stores
    // that template.
    m_template = new ZTTextInput(
        {.text = params.template_.isEmpty() ? QStringLiteral("{data}") : params.template_,
         .label = [] { return FilenameComposerText::current().template_(); },
         .hint = [] { return FilenameComposerText::current().template_(); },
         .onSubmit = submit});
    m_template->setObjectName(QStringLiteral("zt-filename-composer-template"));
    const ZTCancelOkButtons buttons = cancelOkButtons([this] { ON_Cancel(); }, submit);
    m_cancel = buttons.cancel;
    m_ok = buttons.ok;
    auto *gap = new QWidget;
    gap->setFixedHeight(10);
    setParts(header(), new ZTDialogBody({.children = {m_data, gap, m_template}, .flex = 0}),
             buttons.footer);
}

QCoro::Task<std::optional<ZTFilenameComposerPartEdit>>
ZTFilenameComposerPartEditDialog::edit(QWidget *opener, Params params)
{
    auto *dialog = new ZTFilenameComposerPartEditDialog(std::move(params));
    const auto answer = co_await ModalHost::open(opener, dialog, dialog->answer());
    // The outer optional is empty when the dialog went away unanswered, the inner one when it was
    // cancelled; both are folded into a single "none".
    co_return answer.value_or(std::nullopt);
}

void ZTFilenameComposerPartEditDialog::ON_Ok()
{
    // The texts are read at this moment, and "  a b " becomes "a b". Empty texts are accepted: a
    // part stored without data shows "--" in its row, and an emptied template is displayed as if
    // it were "{data}".
    m_answer.closeAfter(
        ZTFilenameComposerPartEdit{m_data->text().trimmed(), m_template->text().trimmed()},
        m_closeDelay);
}

void ZTFilenameComposerPartEditDialog::ON_Cancel()
{
    // Cancelling is an answer too, one that holds no texts, so the waiting edit() resumes.
    m_answer.closeAfter(std::nullopt, m_closeDelay);
}

} // namespace zt
