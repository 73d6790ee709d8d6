/*
 * Asks for one real number between a minimum and a maximum in a modal dialog with an input, a
 * cancel and an OK button. ask() opens the dialog and waits on m_answer, which ON_Ok and ON_Cancel
 * fill. An edit runs evaluateOk, so the OK button follows the input, and submitting a valid input
 * acts like OK.
 */
#include "pkg_rich_text_widgets/toolbar/zt_rich_text_number_dialog.h"

#include "pkg_colors/colors.h"
#include "pkg_rich_text_widgets/l10n/rich_text_editor_text.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/input/zt_number_input.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "pkg_widgets/theme/theme_qt.h"

namespace zt {

ZTRichTextNumberDialog::ZTRichTextNumberDialog(Params params, QWidget *parent)
    : ZTDialog({.width = 400, .header = new ZTDialogHeader(params.title)}, parent)
    , m_params(std::move(params))
    , m_answer(this)
{
    m_input = new ZTNumberInput({
        .kind = ZTNumberKind::real,
        .text = colors::numberText(m_params.value),
        .label = m_params.title,
        .onChanged = [this](const QString &) { evaluateOk(); },
        .onSubmit =
            [this] {
                if (isValid())
                    ON_Ok();
            },
        .minimum = m_params.minimum,
        .maximum = m_params.maximum,
    });
    m_input->setObjectName(QStringLiteral("zt-rich-text-number-input"));
    // The labels take the footer's readable colour, as in every dialog of the kit.
    const QColor label = ZTDialogLook::of(ThemeQt::current()).onFooter;
    m_cancel = new ZTIconButton({.onPressed = [this] { ON_Cancel(); },
                                 .icon = ZTControlIcons::close,
                                 .label = [] { return RichTextEditorText::current().cancel(); },
                                 .color = QColor::fromRgba(kCancelColor),
                                 .labelColor = label});
    m_ok = new ZTIconButton({.onPressed = [this] { ON_Ok(); },
                             .icon = ZTControlIcons::check,
                             .label = [] { return PkgWidgetsText::current().ok(); },
                             .color = QColor::fromRgba(kOkColor),
                             .labelColor = label});
    setParts(header(), new ZTDialogBody({.children = {m_input}, .flex = 0}),
             new ZTDialogFooter(
                 {.children = {ZTDialogFooter::flexibleSpace(), m_cancel, m_ok}, .spacing = 10}));
    // Needs m_ok, so it comes after the buttons: the starting value may already lie outside the
    // limits.
    evaluateOk();
}

QCoro::Task<std::optional<double>> ZTRichTextNumberDialog::ask(QWidget *opener, Params params)
{
    auto *dialog = new ZTRichTextNumberDialog(std::move(params));
    const auto answer = co_await ModalHost::open(opener, dialog, dialog->answer());
    // Two layers become one: the outer is empty when the dialog went without an answer, the inner
    // when it was cancelled. The caller gets nullopt for both.
    co_return answer.value_or(std::nullopt);
}

// validate gives a value only when it objects to the text, so an empty result means valid. With
// limits 4 and 128, an input of 200 turns OK off.
bool ZTRichTextNumberDialog::isValid() const
{
    return !ZTNumberInput::validate(m_input->text(), ZTNumberKind::real, m_params.minimum,
                                    m_params.maximum, PkgWidgetsText::of(this))
                .has_value();
}

void ZTRichTextNumberDialog::evaluateOk()
{
    const bool valid = isValid();
    m_ok->setColors(QColor::fromRgba(valid ? kOkColor : kOkInvalidColor),
                    ZTDialogLook::of(ThemeQt::current()).onFooter);
    m_ok->setDisabledButton(!valid);
}

void ZTRichTextNumberDialog::ON_Ok()
{
    // Checked here as well, so the answer does not depend on what the button shows.
    if (!isValid())
        return;
    // A text that does not read as a number gives the current value.
    m_answer.closeAfter(
        ZTNumberFormat::read(m_input->text(), ZTNumberKind::real).value_or(m_params.value),
        m_params.closeDelay);
}

void ZTRichTextNumberDialog::ON_Cancel()
{
    // The empty optional stands for cancel, so the caller can tell it from any number, 0 included.
    m_answer.closeAfter(std::nullopt, m_params.closeDelay);
}

} // namespace zt
