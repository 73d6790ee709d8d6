/*
 * Asks the user for one number or one text in a modal dialog and hands the answer back through a
 * coroutine. ask builds the dialog, lets ModalHost open it and waits for the dialog's answer; both
 * buttons end the wait through m_answer.closeAfter with the caller's closeDelay. Cancel answers
 * nullopt, so a caller can tell it from a value. The number dialog lets OK through only once the
 * input was edited and holds a valid number, while the text dialog takes whatever the input holds.
 */
#include "pkg_penrova_widgets/properties/penrova_property_dialogs.h"

#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/input/zt_number_input.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "pkg_widgets/theme/theme_qt.h"

namespace zt::penrova {

namespace {

// The labels take the footer's readable colour, as in every dialog of the kit (red or green
// text on a coloured footer would not read); the icons carry the action's colour.
QColor footerLabelColor()
{
    return ZTDialogLook::of(ThemeQt::current()).onFooter;
}

// Two-way choice: a kind other than whole is read and validated as a real number.
ZTNumberKind inputKindOf(NumberMemberKind kind)
{
    return kind == NumberMemberKind::whole ? ZTNumberKind::whole : ZTNumberKind::real;
}

} // namespace

ZTIconButton *penrovaDialogButton(std::function<void()> onPressed, ZTIcons icon, QString label,
                                  QRgb color)
{
    return new ZTIconButton({.onPressed = std::move(onPressed),
                             .icon = icon,
                             .label = fixedText(std::move(label)),
                             .color = QColor::fromRgba(color),
                             .labelColor = footerLabelColor()});
}

// The base class is initialised before m_params, so params.title is read here before params is
// moved from. Later code has to use m_params.
PenrovaNumberDialog::PenrovaNumberDialog(Params params, QWidget *parent)
    : ZTDialog({.width = 400, .header = new ZTDialogHeader(fixedText(params.title))}, parent)
    , m_params(std::move(params))
    , m_answer(this)
{
    // The callbacks reach m_ok, which is assigned further down, so they must not run before the
    // constructor has got that far.
    m_input = new ZTNumberInput({
        .kind = inputKindOf(m_params.kind),
        .text = m_params.text,
        // The input shows its hint in lower case.
        .hint = fixedText(m_params.title),
        .onChanged =
            [this](const QString &) {
                // An edit counts even when the user types the old text back: nothing in this
                // callback compares with m_params.text.
                m_pristine = false;
                evaluateOk();
            },
        .onSubmit =
            [this] {
                // Enter is OK only while OK could be pressed.
                if (!m_ok->isDisabledButton())
                    ON_Ok();
            },
        .minimum = m_params.minimum,
        .maximum = m_params.maximum,
    });
    m_input->setObjectName(QStringLiteral("penrova-number-input"));
    m_cancel = penrovaDialogButton([this] { ON_Cancel(); }, ZTControlIcons::close,
                                   m_params.cancelLabel, kCancelColor);
    m_ok = penrovaDialogButton([this] { ON_Ok(); }, ZTControlIcons::check,
                               PkgWidgetsText::of(this).ok(), kOkPristineColor);
    // The flexible space comes first in the footer, so it takes the spare width and Cancel and OK
    // sit together after it.
    setParts(header(), new ZTDialogBody({.children = {m_input}, .flex = 0}),
             new ZTDialogFooter(
                 {.children = {ZTDialogFooter::flexibleSpace(), m_cancel, m_ok}, .spacing = 10}));
    // Gives OK its starting colour and state. It reads m_input and writes m_ok, so both must exist
    // by now.
    evaluateOk();
}

QCoro::Task<std::optional<double>> PenrovaNumberDialog::ask(QWidget *opener, Params params)
{
    auto *dialog = new PenrovaNumberDialog(std::move(params));
    const auto answer = co_await ModalHost::open(opener, dialog, dialog->answer());
    // The awaited value is an optional around the dialog's own optional. Flattening it makes a
    // dialog that ended without an answer look the same as Cancel: both give nullopt.
    co_return answer.value_or(std::nullopt);
}

bool PenrovaNumberDialog::isValid() const
{
    // validate returns a value when it has an objection, so an empty result means the text is
    // valid. Kind and limits are the ones the input was built with, so the dialog and the input
    // judge alike.
    return !ZTNumberInput::validate(m_input->text(), inputKindOf(m_params.kind), m_params.minimum,
                                    m_params.maximum, PkgWidgetsText::of(this))
                .has_value();
}

// The full OK colour needs both conditions. With a maximum of 10, typing 12 keeps the pristine
// colour although the text was edited; correcting it to 9 brings kOkColor.
QColor PenrovaNumberDialog::okColor() const
{
    return QColor::fromRgba(isValid() && !m_pristine ? kOkColor : kOkPristineColor);
}

void PenrovaNumberDialog::evaluateOk()
{
    m_ok->setColors(okColor(), footerLabelColor());
    // The negation of the condition in okColor, so colour and pressability change together. Change
    // one and the other must follow.
    m_ok->setDisabledButton(m_pristine || !isValid());
}

void PenrovaNumberDialog::ON_Ok()
{
    // Repeats the button's condition here, so an answer depends on the input's present text and
    // not on how this method was called.
    if (m_pristine || !isValid())
        return;
    // Reads with the same kind that isValid used; another kind could refuse or change a text that
    // was just accepted.
    m_answer.closeAfter(ZTNumberFormat::read(m_input->text(), inputKindOf(m_params.kind)),
                        m_params.closeDelay);
}

void PenrovaNumberDialog::ON_Cancel()
{
    m_answer.closeAfter(std::nullopt, m_params.closeDelay);
}

// An input of fixed width gets a dialog 40 wider: 420 makes 460. Without inputWidth the dialog is
// 400 wide and the input keeps its own sizing.
PenrovaTextDialog::PenrovaTextDialog(Params params, QWidget *parent)
    : ZTDialog({.width = params.inputWidth ? *params.inputWidth + 40 : 400,
                .header = new ZTDialogHeader(fixedText(params.title))},
               parent)
    , m_params(std::move(params))
    , m_answer(this)
{
    m_input = new ZTTextInput({
        .text = m_params.text,
        .hint = fixedText(m_params.title),
        .onSubmit =
            [this] {
                // With enterIsOk false this handler does nothing, and the answer has to come from
                // the buttons.
                if (m_params.enterIsOk)
                    ON_Ok();
            },
    });
    m_input->setObjectName(QStringLiteral("penrova-text-input"));
    if (m_params.inputWidth)
        m_input->setFixedWidth(*m_params.inputWidth);
    m_cancel = penrovaDialogButton([this] { ON_Cancel(); }, ZTControlIcons::close,
                                   m_params.cancelLabel, PenrovaNumberDialog::kCancelColor);
    // OK has its full colour from the start and is not disabled here: an unedited text is a valid
    // answer, and the caller decides whether it changes anything.
    m_ok = penrovaDialogButton([this] { ON_Ok(); }, ZTControlIcons::check,
                               PkgWidgetsText::of(this).ok(), PenrovaNumberDialog::kOkColor);
    setParts(header(), new ZTDialogBody({.children = {m_input}, .flex = 0}),
             new ZTDialogFooter(
                 {.children = {ZTDialogFooter::flexibleSpace(), m_cancel, m_ok}, .spacing = 10}));
}

QCoro::Task<std::optional<QString>> PenrovaTextDialog::ask(QWidget *opener, Params params)
{
    auto *dialog = new PenrovaTextDialog(std::move(params));
    const auto answer = co_await ModalHost::open(opener, dialog, dialog->answer());
    co_return answer.value_or(std::nullopt);
}

void PenrovaTextDialog::ON_Ok()
{
    // An emptied input answers with an empty string, which is still an answer and differs from the
    // nullopt of Cancel.
    m_answer.closeAfter(m_input->text(), m_params.closeDelay);
}

void PenrovaTextDialog::ON_Cancel()
{
    m_answer.closeAfter(std::nullopt, m_params.closeDelay);
}

} // namespace zt::penrova
