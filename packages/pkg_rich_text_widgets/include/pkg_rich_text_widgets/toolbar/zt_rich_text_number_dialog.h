#pragma once

#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dialog/zt_dialog.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <chrono>
#include <optional>

namespace zt {

class ZTIconButton;
class ZTNumberInput;

// The toolbar's number dialog for a font size or a line height: a number input (its label the
// title, the range checked at every change with the input's own message), Cancel in red and
// OK, green while the input is a number in the range and grey (and inert) while it is not (the
// icons; the labels read on the footer, as in the kit's other dialogs).
// Enter is OK only while the input is valid. Only its buttons close it. It answers once: the
// number, or none for Cancel.
class ZTRichTextNumberDialog final : public ZTDialog
{
    Q_OBJECT
public:
    static constexpr QRgb kCancelColor = 0xFFDC3545;
    static constexpr QRgb kOkColor = 0xFF198754;
    static constexpr QRgb kOkInvalidColor = 0xFFDCDCDC;

    struct Params
    {
        ZTTextProvider title;
        double minimum = 0;
        double maximum = 0;
        double value = 0;
        std::chrono::milliseconds closeDelay = ZTModalAnswer<int>::kDefaultDelay;
    };
    explicit ZTRichTextNumberDialog(Params params, QWidget *parent = nullptr);

    // Opens over opener's window: the number, or none for Cancel or when the window went.
    static QCoro::Task<std::optional<double>> ask(QWidget *opener, Params params);

    ZTModalAnswer<std::optional<double>> &answer() { return m_answer; }
    ZTNumberInput *input() const { return m_input; }
    ZTIconButton *okButton() const { return m_ok; }
    ZTIconButton *cancelButton() const { return m_cancel; }
    // Whether the input holds a number in the range.
    bool isValid() const;

    void ON_Ok();
    void ON_Cancel();

private:
    void evaluateOk();

    Params m_params;
    ZTModalAnswer<std::optional<double>> m_answer;
    ZTNumberInput *m_input = nullptr;
    ZTIconButton *m_ok = nullptr;
    ZTIconButton *m_cancel = nullptr;
};

} // namespace zt
