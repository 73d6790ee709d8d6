#pragma once

#include "pkg_penrova/panel/penrova_number_members.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/icons/zt_icons.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <chrono>
#include <optional>

namespace zt {
class ZTIconButton;
class ZTNumberInput;
class ZTTextInput;
} // namespace zt

namespace zt::penrova {

// A footer button of the editor's dialogs: the icon in the action's colour, the label in the
// footer's readable colour.
ZTIconButton *penrovaDialogButton(std::function<void()> onPressed, ZTIcons icon, QString label,
                                  QRgb color);

// The one number dialog of the numeric editors: the editor's label as title, a number input
// of the editor's kind and range (its own message under it), Cancel in red and OK. OK is
// enabled once the text was changed and is a number in the range, green then, grey before
// the first change and while the text is not valid; Enter is OK under the same condition.
// Only its buttons close it (Escape and a click beside it do nothing). It answers once: the
// number, or none for Cancel.
class PenrovaNumberDialog final : public ZTDialog
{
    Q_OBJECT
public:
    static constexpr QRgb kCancelColor = 0xFFDC3545;
    static constexpr QRgb kOkColor = 0xFF198754;
    static constexpr QRgb kOkPristineColor = 0xFFDCDCDC;

    struct Params
    {
        QString title;
        NumberMemberKind kind = NumberMemberKind::real;
        double minimum = 0;
        double maximum = 0;
        QString text;
        QString cancelLabel;
        std::chrono::milliseconds closeDelay = ZTModalAnswer<int>::kDefaultDelay;
    };
    explicit PenrovaNumberDialog(Params params, QWidget *parent = nullptr);

    // Opens over opener's window: the number, or none for Cancel or when the window went.
    static QCoro::Task<std::optional<double>> ask(QWidget *opener, Params params);

    ZTModalAnswer<std::optional<double>> &answer() { return m_answer; }
    ZTNumberInput *input() const { return m_input; }
    ZTIconButton *okButton() const { return m_ok; }
    ZTIconButton *cancelButton() const { return m_cancel; }
    // A number of the kind within the range.
    bool isValid() const;
    // The text was changed since the dialog opened.
    bool isChanged() const { return !m_pristine; }
    QColor okColor() const;

    void ON_Ok();
    void ON_Cancel();

private:
    void evaluateOk();

    Params m_params;
    ZTModalAnswer<std::optional<double>> m_answer;
    ZTNumberInput *m_input = nullptr;
    ZTIconButton *m_ok = nullptr;
    ZTIconButton *m_cancel = nullptr;
    bool m_pristine = true;
};

// The dialog of a name or a static text: a one-line text input with the label as hint,
// Cancel in red, OK in green and always enabled. Enter is OK only where `enterIsOk`. It
// answers once: the text, or none for Cancel.
class PenrovaTextDialog final : public ZTDialog
{
    Q_OBJECT
public:
    struct Params
    {
        QString title;
        QString text;
        QString cancelLabel;
        bool enterIsOk = true;
        // The input's width (the static text's is 420); unset: the dialog's.
        std::optional<int> inputWidth = std::nullopt;
        std::chrono::milliseconds closeDelay = ZTModalAnswer<int>::kDefaultDelay;
    };
    explicit PenrovaTextDialog(Params params, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QString>> ask(QWidget *opener, Params params);

    ZTModalAnswer<std::optional<QString>> &answer() { return m_answer; }
    ZTTextInput *input() const { return m_input; }
    ZTIconButton *okButton() const { return m_ok; }
    ZTIconButton *cancelButton() const { return m_cancel; }

    void ON_Ok();
    void ON_Cancel();

private:
    Params m_params;
    ZTModalAnswer<std::optional<QString>> m_answer;
    ZTTextInput *m_input = nullptr;
    ZTIconButton *m_ok = nullptr;
    ZTIconButton *m_cancel = nullptr;
};

} // namespace zt::penrova
