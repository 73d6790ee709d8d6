#pragma once

#include "pkg_widgets/dialog/zt_dialog.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <QDate>
#include <QLocale>
#include <QTime>

#include <chrono>
#include <functional>
#include <optional>

class QCalendarWidget;
class QTimeEdit;

namespace zt {

class ZTIconButton;

// A picker's answer: the value chosen, or none when the user cancelled.
template <class T>
using ZTPickerAnswer = std::optional<T>;

// Cancel (red) and OK (green) at the right of a footer, their labels readable on it: the
// buttons of the kit's dialogs that answer a value or nothing.
struct ZTCancelOkButtons
{
    ZTIconButton *cancel;
    ZTIconButton *ok;
    ZTDialogFooter *footer;
};
ZTCancelOkButtons cancelOkButtons(std::function<void()> onCancel, std::function<void()> onOk);

// Picks a day from 1970-01-01 to 2100-01-01 in a calendar of the given locale, under the help
// text "Select date", with Cancel and OK. It answers once: the day, or "dismissed".
class ZTDatePickerDialog final : public ZTDialog
{
    Q_OBJECT
public:
    struct Params
    {
        QDate initial = QDate::currentDate();
        QLocale locale = QLocale();
        std::chrono::milliseconds closeDelay = ZTModalAnswer<int>::kDefaultDelay;
    };
    static QDate firstDay() { return {1970, 1, 1}; }
    static QDate lastDay() { return {2100, 1, 1}; }

    explicit ZTDatePickerDialog(Params params, QWidget *parent = nullptr);

    // Opens the picker over opener's window: the day, or none when dismissed or the window
    // went.
    static QCoro::Task<std::optional<QDate>> pick(QWidget *opener, Params params);

    ZTModalAnswer<ZTPickerAnswer<QDate>> &answer() { return m_answer; }
    QCalendarWidget *calendar() const { return m_calendar; }
    ZTIconButton *okButton() const { return m_ok; }
    ZTIconButton *cancelButton() const { return m_cancel; }

private:
    ZTModalAnswer<ZTPickerAnswer<QDate>> m_answer;
    std::chrono::milliseconds m_closeDelay;
    QCalendarWidget *m_calendar = nullptr;
    ZTIconButton *m_ok = nullptr;
    ZTIconButton *m_cancel = nullptr;
};

// Picks an hour and a minute, with Cancel and OK. It answers once: the time (seconds 0), or
// "dismissed".
class ZTTimePickerDialog final : public ZTDialog
{
    Q_OBJECT
public:
    struct Params
    {
        QTime initial = QTime::currentTime();
        std::chrono::milliseconds closeDelay = ZTModalAnswer<int>::kDefaultDelay;
    };

    explicit ZTTimePickerDialog(Params params, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QTime>> pick(QWidget *opener, Params params);

    ZTModalAnswer<ZTPickerAnswer<QTime>> &answer() { return m_answer; }
    QTimeEdit *timeEdit() const { return m_time; }
    ZTIconButton *okButton() const { return m_ok; }
    ZTIconButton *cancelButton() const { return m_cancel; }

private:
    ZTModalAnswer<ZTPickerAnswer<QTime>> m_answer;
    std::chrono::milliseconds m_closeDelay;
    QTimeEdit *m_time = nullptr;
    ZTIconButton *m_ok = nullptr;
    ZTIconButton *m_cancel = nullptr;
};

} // namespace zt
