/*
 * Runs the date and time pickers as a user would and checks what their awaited pick() gives back.
 * PickerRun shows a window, starts the coroutine and finds the opened dialog in it; the test sets
 * a value, clicks OK or Cancel and waits for the answered flag before it reads the answer. A value
 * means OK and nullopt means dismissed. One test builds the date picker without opening it, to
 * read its texts under two default locales.
 */
#include "pkg_widgets/dialog/zt_picker_dialogs.h"

#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "zt_until.h"

#include <QCalendarWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace zt;
using namespace std::chrono_literals;

namespace {

// Opens a picker over a window and keeps what it answered.
template <class Dialog, class T>
struct PickerRun
{
    // The order matters: the window has to be there before pick() opens over it, and run() goes on
    // until pick() suspends, by which time the dialog can be found as a child. If none was opened,
    // dialog is null, which the tests assert against first.
    explicit PickerRun(typename Dialog::Params params)
    {
        window.resize(800, 600);
        window.show();
        // Shortens the dialog's closing delay so that a test waits a millisecond for the answer.
        params.closeDelay = 1ms;
        task = run(params);
        dialog = window.findChild<Dialog *>();
    }
    // The coroutine writes into this object when it resumes, so a PickerRun has to stay where it
    // is until answered is set.
    QCoro::Task<> run(typename Dialog::Params params)
    {
        answer = co_await Dialog::pick(&window, params);
        answered = true;
    }
    QWidget window;
    QCoro::Task<> task;
    Dialog *dialog = nullptr;
    std::optional<T> answer;
    // Needed beside answer, which is nullopt both before the end and after a dismissal.
    bool answered = false;
};

} // namespace

TEST(PickerDialogs, TheDatePickerAnswersTheDayOrDismissedWithinItsRange)
{
    {
        // No range is given here, so the limits checked below, 1970-01-01 and 2100-01-01, are the
        // picker's defaults.
        PickerRun<ZTDatePickerDialog, QDate> run({.initial = QDate(2026, 5, 15)});
        ASSERT_NE(run.dialog, nullptr);
        QCalendarWidget *calendar = run.dialog->calendar();
        EXPECT_EQ(calendar->selectedDate(), QDate(2026, 5, 15));
        EXPECT_EQ(calendar->minimumDate(), QDate(1970, 1, 1));
        EXPECT_EQ(calendar->maximumDate(), QDate(2100, 1, 1));
        calendar->setSelectedDate(QDate(2200, 3, 1));
        EXPECT_EQ(calendar->selectedDate(), QDate(2100, 1, 1)) << "the last day at most";
        calendar->setSelectedDate(QDate(2026, 6, 2));
        QTest::mouseClick(run.dialog->okButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
        EXPECT_EQ(run.answer, QDate(2026, 6, 2));
    }
    {
        // A start before the range is moved to its first day instead of being refused: 1900
        // becomes 1970-01-01.
        PickerRun<ZTDatePickerDialog, QDate> run({.initial = QDate(1900, 1, 1)});
        ASSERT_NE(run.dialog, nullptr);
        EXPECT_EQ(run.dialog->calendar()->selectedDate(), QDate(1970, 1, 1));
        QTest::mouseClick(run.dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
        EXPECT_EQ(run.answer, std::nullopt);
    }
}

TEST(PickerDialogs, TheDatePickerSpeaksTheUiLanguage)
{
    // A default-constructed QLocale copies the current default. That default belongs to the whole
    // process, so it is put back at the end for the tests that run later.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // Built after the switch, since the picker has to take its language from the default locale at
    // that moment.
    ZTDatePickerDialog dutch({});
    EXPECT_EQ(dutch.calendar()->locale().language(), QLocale::Dutch);
    EXPECT_EQ(dutch.header()->heading()->shownText(), QStringLiteral("Selecteer datum"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ZTDatePickerDialog english({});
    EXPECT_EQ(english.header()->heading()->shownText(), QStringLiteral("Select date"));
    QLocale::setDefault(before);
}

TEST(PickerDialogs, TheTimePickerAnswersHourAndMinuteOrDismissed)
{
    {
        // Seconds are cut on the way in, 9:41:30 to 9:41, and again on the way out, 18:05:59 to
        // 18:05.
        PickerRun<ZTTimePickerDialog, QTime> run({.initial = QTime(9, 41, 30)});
        ASSERT_NE(run.dialog, nullptr);
        EXPECT_EQ(run.dialog->timeEdit()->time(), QTime(9, 41));
        run.dialog->timeEdit()->setTime(QTime(18, 5, 59));
        QTest::mouseClick(run.dialog->okButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
        EXPECT_EQ(run.answer, QTime(18, 5));
    }
    {
        // Without an initial time the picker still has to open; what it starts with is left
        // unchecked.
        PickerRun<ZTTimePickerDialog, QTime> run({});
        ASSERT_NE(run.dialog, nullptr);
        QTest::mouseClick(run.dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
        EXPECT_EQ(run.answer, std::nullopt);
    }
}
