#pragma once

#include "pkg_widgets/dialog/zt_dialog.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <chrono>

namespace zt {
class ZTIconButton;
}

namespace zt::penrova {

// A yes/no question of the layout editor: the title and no content, "Nee" (red) then "Ja"
// (green). Nee and Escape answer false, Ja true; a click beside it does nothing. It answers once.
class PenrovaQuestionDialog final : public ZTDialog
{
    Q_OBJECT
public:
    static constexpr QRgb kNoColor = 0xFFDC3545;
    static constexpr QRgb kYesColor = 0xFF198754;

    struct Params
    {
        QString title;
        QString no;
        QString yes;
        std::chrono::milliseconds closeDelay = ZTModalAnswer<int>::kDefaultDelay;
    };
    explicit PenrovaQuestionDialog(Params params, QWidget *parent = nullptr);

    // Opens over opener's window: true for Ja; false for Nee, Escape or a window that went.
    static QCoro::Task<bool> ask(QWidget *opener, Params params);

    ZTModalAnswer<bool> &answer() { return m_answer; }
    const QString &title() const { return m_params.title; }
    ZTIconButton *noButton() const { return m_no; }
    ZTIconButton *yesButton() const { return m_yes; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Params m_params;
    ZTModalAnswer<bool> m_answer;
    ZTIconButton *m_no = nullptr;
    ZTIconButton *m_yes = nullptr;
};

} // namespace zt::penrova
