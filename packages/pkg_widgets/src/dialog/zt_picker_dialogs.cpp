/*
 * Builds the date and time picker dialogs and the Cancel and OK footer they share. A pick
 * coroutine creates its dialog, hands it to ModalHost and waits on the dialog's answer. The
 * buttons settle that answer through closeAfter, with the chosen value for OK and an empty one for
 * Cancel. The caller gets an empty optional both for Cancel and for a dialog that ended without an
 * answer.
 */
#include "pkg_widgets/dialog/zt_picker_dialogs.h"

#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QCalendarWidget>
#include <QTimeEdit>

namespace zt {

namespace {

// Written as alpha, red, green, blue; QColor::fromRgba keeps the leading alpha byte, here fully
// opaque.
constexpr QRgb kPickerOkColor = 0xFF198754;
constexpr QRgb kPickerCancelColor = 0xFFDC3545;

// Takes a pointer to a text's member function and calls it on the texts current at that moment, so
// a label provider built on it gives the present language each time it is asked.
QString pickerText(PkgWidgetsText::Member member)
{
    return (PkgWidgetsText::current().*member)();
}

} // namespace

ZTCancelOkButtons cancelOkButtons(std::function<void()> onCancel, std::function<void()> onOk)
{
    // Read once, while the footer is built: unlike the label texts, this colour is a fixed value
    // in the buttons.
    const QColor label = ZTDialogLook::of(ThemeQt::current()).onFooter;
    const auto button = [&label](ZTIcons icon, QRgb color, PkgWidgetsText::Member text,
                                 std::function<void()> action) {
        return new ZTIconButton({.onPressed = std::move(action),
                                 .icon = icon,
                                 .label = [text] { return pickerText(text); },
                                 .color = QColor::fromRgba(color),
                                 .labelColor = label});
    };
    auto *cancel = button(ZTControlIcons::close, kPickerCancelColor, &PkgWidgetsText::cancel,
                          std::move(onCancel));
    auto *ok = button(ZTControlIcons::check, kPickerOkColor, &PkgWidgetsText::ok, std::move(onOk));
    return {cancel, ok,
            new ZTDialogFooter(
                {.children = {ZTDialogFooter::flexibleSpace(), cancel, ok}, .spacing = 10})};
}

ZTDatePickerDialog::ZTDatePickerDialog(Params params, QWidget *parent)
    : ZTDialog({.width = 400, .header = new ZTDialogHeader([] {
                                  return pickerText(&PkgWidgetsText::selectDate);
                              })},
               parent)
    , m_answer(this)
    , m_closeDelay(params.closeDelay)
{
    m_calendar = new QCalendarWidget;
    m_calendar->setObjectName(QStringLiteral("zt-date-picker-calendar"));
    m_calendar->setLocale(params.locale);
    m_calendar->setFirstDayOfWeek(params.locale.firstDayOfWeek());
    m_calendar->setDateRange(firstDay(), lastDay());
    // The calendar holds its selection within the range set above, so an initial day outside it
    // becomes the nearer end.
    m_calendar->setSelectedDate(params.initial);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The handlers read the selected day when clicked, not now, and reach it through this, so they
    // must not run once the dialog is gone.
    const ZTCancelOkButtons buttons =
        cancelOkButtons([this] { m_answer.closeAfter(std::nullopt, m_closeDelay); },
                        [this] { m_answer.closeAfter(m_calendar->selectedDate(), m_closeDelay); });
    m_cancel = buttons.cancel;
    m_ok = buttons.ok;
    // A double click or Enter on a day picks it, as OK does.
    connect(m_calendar, &QCalendarWidget::activated, this,
            [this](QDate day) { m_answer.closeAfter(day, m_closeDelay); });
    // The header made for the base class is passed in again, since setParts takes all three parts
    // together.
    setParts(header(), new ZTDialogBody({.children = {m_calendar}, .flex = 0}), buttons.footer);
}

QCoro::Task<std::optional<QDate>> ZTDatePickerDialog::pick(QWidget *opener, Params params)
{
    auto *dialog = new ZTDatePickerDialog(std::move(params));
    const std::optional<ZTPickerAnswer<QDate>> answer =
        co_await ModalHost::open(opener, dialog, dialog->answer());
    // Two levels of empty fold into one here: no answer at all, and an answer that holds no date.
    co_return answer.value_or(std::nullopt);
}

ZTTimePickerDialog::ZTTimePickerDialog(Params params, QWidget *parent)
    : ZTDialog({.width = 300}, parent)
    , m_answer(this)
    , m_closeDelay(params.closeDelay)
{
    // Seconds are dropped on the way in and again when OK reads the field: an initial 14:30:45
    // shows as 14:30 and, left unchanged, comes back as 14:30:00.
    m_time = new QTimeEdit(QTime(params.initial.hour(), params.initial.minute()));
    m_time->setObjectName(QStringLiteral("zt-time-picker-time"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    const ZTCancelOkButtons buttons =
        cancelOkButtons([this] { m_answer.closeAfter(std::nullopt, m_closeDelay); },
                        [this] {
                            const QTime time = m_time->time();
                            m_answer.closeAfter(QTime(time.hour(), time.minute()), m_closeDelay);
                        });
    m_cancel = buttons.cancel;
    m_ok = buttons.ok;
    setParts(nullptr, new ZTDialogBody({.children = {m_time}, .flex = 0}), buttons.footer);
}

QCoro::Task<std::optional<QTime>> ZTTimePickerDialog::pick(QWidget *opener, Params params)
{
    auto *dialog = new ZTTimePickerDialog(std::move(params));
    const std::optional<ZTPickerAnswer<QTime>> answer =
        co_await ModalHost::open(opener, dialog, dialog->answer());
    // As with the date, Cancel and a missing answer look the same to the caller.
    co_return answer.value_or(std::nullopt);
}

} // namespace zt
