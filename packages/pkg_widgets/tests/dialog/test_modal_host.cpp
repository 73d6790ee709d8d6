/*
 * Drives ModalHost::open with small dialogs over an ordinary QWidget window and checks the overlay
 * that carries them. A test starts a coroutine that awaits open(), which puts a ZTModalWindow into
 * the window and returns control at once; the test then finds that overlay through its dialog and
 * works it with QTest events. A click on the dialog's button hands a number to its ZTModalAnswer,
 * and after a short delay the coroutine resumes with it, or with nullopt when the window went
 * first. Resumption, resizing and removal come through the event loop, so such results are polled
 * with waitUntil.
 */
#include "pkg_widgets/dialog/zt_modal_host.h"

#include "pkg_widgets/animations/zt_placeholders.h"
#include "zt_until.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace zt;
using namespace std::chrono_literals;

namespace {

// A dialog that answers a number when its button is pressed.
class NumberDialog final : public ZTDialog
{
public:
    // The footer with its button is built in the base's parameters, so button() can already find
    // it when the constructor body runs.
    explicit NumberDialog(int number, std::chrono::milliseconds delay = 1ms)
        : ZTDialog(Params{
              .width = 300,
              .footer = new ZTDialogFooter({.children = {new QPushButton(QStringLiteral("OK"))}})})
        , m_answer(this)
    {
        // The dialog is the connection's context object: the lambda uses this, and Qt drops the
        // connection when the dialog is destroyed.
        QObject::connect(button(), &QPushButton::clicked, this,
                         [this, number, delay] { m_answer.closeAfter(number, delay); });
    }
    // Returned by reference because open() has to wait on the same object that the button's lambda
    // closes.
    ZTModalAnswer<int> &answer() { return m_answer; }
    QPushButton *button() const { return footer()->findChild<QPushButton *>(); }

private:
    ZTModalAnswer<int> m_answer;
};

// Opens a dialog and keeps its answer, if it still lives when the answer comes.
class Opener final : public QWidget
{
public:
    using QWidget::QWidget;
    // A QCoro task starts running when it is called, so the dialog is already open when ask()
    // returns to the test at its first suspension. The widget may be deleted while the coroutine
    // waits, so after the co_await no member may be used before self is checked.
    QCoro::Task<> ask(NumberDialog *dialog)
    {
        // Taken before the suspension and kept in the coroutine's frame, which outlives the
        // widget; QPointer turns null when the widget is destroyed.
        QPointer<Opener> self(this);
        const std::optional<int> got = co_await ModalHost::open(this, dialog, dialog->answer());
        if (!self)
            co_return;
        // An unanswered dialog adds a nullopt here, so a list that is not empty means the dialog
        // ended, not that a number was given.
        answers.append(got);
    }
    QList<std::optional<int>> answers;
};

ZTModalWindow *modalOf(NumberDialog *dialog)
{
    return ZTModalWindow::of(dialog);
}

// A shown 800 x 600 window with an opener inside. The member order matters: opener is built from
// top.get(), so top has to be initialised first. top owns the opener as its parent, so opener
// dangles after top.reset(); deleting the opener by hand is fine, since a QObject leaves its
// parent's list by itself.
struct Window
{
    Window()
    {
        top->resize(800, 600);
        top->show();
    }
    std::unique_ptr<QWidget> top = std::make_unique<QWidget>();
    Opener *opener = new Opener(top.get());
};

} // namespace

TEST(ModalHost, OpensWithoutALocalLoopAndAnswersOnceWhenFinished)
{
    Window w;
    bool timerFired = false;
    // A zero timer fires at the next turn of any event loop. Had open() run a nested loop of its
    // own, as QDialog::exec() does, the flag would be set before ask() returned.
    QTimer::singleShot(0, [&] { timerFired = true; });
    auto *dialog = new NumberDialog(7);
    auto task = w.opener->ask(dialog);
    // open() returned at once: the timer queued before has not run yet and fires while the
    // dialog is open.
    EXPECT_FALSE(timerFired);
    ZTModalWindow *modal = modalOf(dialog);
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(waitUntil([&] { return timerFired; }));
    EXPECT_TRUE(modal->isVisible());
    // Inside the window, over all of it, on top.
    EXPECT_FALSE(modal->isWindow());
    EXPECT_EQ(modal->parentWidget(), w.top.get());
    // Qt keeps child widgets in stacking order, so the last child is the one drawn on top.
    EXPECT_EQ(w.top->children().last(), modal);
    auto *entry = modal->findChild<ZTAnimationWrapper *>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->child(), dialog);
    // NumberDialog leaves animate unset; the next test sets it and gets Entry::dialog.
    EXPECT_EQ(entry->entry(), ZTAnimationWrapper::Entry::none); // the frame asks for none
    EXPECT_TRUE(w.opener->answers.isEmpty());
    EXPECT_EQ(modal->barrierColor(), QColor::fromRgba(0x80000000));
    EXPECT_EQ(modal->geometry(), w.top->rect());

    // The spy has to exist before the click, since it counts only what is emitted after its
    // construction.
    QSignalSpy finished(modal, &ZTModalWindow::finished);
    QTest::mouseClick(dialog->button(), Qt::LeftButton);
    // The second click comes with no waiting in between, so it meets a dialog that is already
    // processing its answer. It must neither finish the overlay again nor add a second answer.
    QTest::mouseClick(dialog->button(), Qt::LeftButton);
    EXPECT_TRUE(dialog->isProcessing());
    EXPECT_TRUE(waitUntil([&] { return !w.opener->answers.isEmpty(); }));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(w.opener->answers, (QList<std::optional<int>>{7}));
    // The overlay goes some time after the answer has arrived, so its removal is polled for as
    // well.
    EXPECT_TRUE(waitUntil([&] { return w.top->findChild<ZTModalWindow *>() == nullptr; }));
}

TEST(ModalHost, AFrameThatAsksForItPlaysTheDialogEntry)
{
    QWidget top;
    // Built directly, without the host, since the entry is settled at construction and nothing has
    // to be shown. The parent on the stack deletes the overlay and its dialog.
    auto *modal = new ZTModalWindow(new ZTDialog({.width = 100, .animate = true}), &top);
    EXPECT_EQ(modal->findChild<ZTAnimationWrapper *>()->entry(), ZTAnimationWrapper::Entry::dialog);
}

TEST(ModalHost, BarrierClicksEscapeAndCloseRequestsDoNotClose)
{
    Window w;
    auto *dialog = new NumberDialog(1);
    auto task = w.opener->ask(dialog);
    ZTModalWindow *modal = modalOf(dialog);
    QSignalSpy finished(modal, &ZTModalWindow::finished);

    // The point (5, 5) is on the barrier: a card 300 wide centred in a window of 800 begins near x
    // = 250.
    QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(modal, Qt::Key_Escape);
    QTest::keyClick(dialog->button(), Qt::Key_Escape);
    // close() is what a close request from the system leads to; the overlay has to refuse it too
    // and stay visible.
    modal->close();
    // Nothing is expected to happen, so there is no condition to wait for. A few rounds of events
    // and microtasks give a close that was started by mistake the time to show up in the checks
    // below.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        drainMicrotasks();
    }
    EXPECT_TRUE(modal->isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(w.opener->answers.isEmpty());
}

TEST(ModalHost, DialogsStackAndEachEndsWithItsOwnAnswer)
{
    Window w;
    auto *first = new NumberDialog(1);
    auto firstTask = w.opener->ask(first);
    ZTModalWindow *firstModal = modalOf(first);
    // A dialog opened from the open one: its barrier lies over the first dialog.
    auto *inner = new Opener(first);
    auto *second = new NumberDialog(2);
    auto secondTask = inner->ask(second);
    ZTModalWindow *secondModal = modalOf(second);
    ASSERT_NE(secondModal, firstModal);
    // The opener inside the first dialog makes the first overlay the parent, not the window. The
    // second therefore lies over the first and would go with it.
    EXPECT_EQ(secondModal->parentWidget(), firstModal);
    // Geometry is relative to the parent. It equals the window's rect because the first overlay
    // itself fills the window from (0, 0).
    EXPECT_EQ(secondModal->geometry(), w.top->rect());
    EXPECT_EQ(ZTModalWindow::topmostIn(w.top.get()), secondModal);

    QTest::mouseClick(second->button(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !inner->answers.isEmpty(); }));
    EXPECT_EQ(inner->answers, (QList<std::optional<int>>{2}));
    // Ending the inner dialog must leave the outer one open and waiting for its own answer.
    EXPECT_TRUE(firstModal->isVisible());
    QTest::mouseClick(first->button(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !w.opener->answers.isEmpty(); }));
    EXPECT_EQ(w.opener->answers, (QList<std::optional<int>>{1}));
}

TEST(ModalHost, AnOpenerDestroyedFirstIsNotTouchedByTheLateAnswer)
{
    Window w;
    auto *dialog = new NumberDialog(3);
    auto task = w.opener->ask(dialog);
    ZTModalWindow *modal = modalOf(dialog);
    QSignalSpy finished(modal, &ZTModalWindow::finished);
    // The dialog lives under the window, not under the opener, so it stays open and can still be
    // answered.
    delete w.opener;
    QTest::mouseClick(dialog->button(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    // The resumed coroutine finds self null and returns before it touches answers. The task
    // becoming ready shows that it ran to its end rather than staying suspended.
    EXPECT_TRUE(waitUntil([&] { return task.isReady(); }));
}

TEST(ModalHost, ADialogWhoseWindowGoesEndsItsTaskUnanswered)
{
    auto top = std::make_unique<QWidget>();
    top->show();
    // Two levels tell two states apart: an empty outer value means the coroutine has not resumed,
    // an outer value holding nullopt means it resumed without an answer.
    std::optional<std::optional<int>> got;
    // The lambda captures nothing and takes out by reference, so the coroutine's frame holds all
    // it needs; got has to live until the task has ended.
    auto run = [](QWidget *opener, NumberDialog *dialog,
                  std::optional<std::optional<int>> &out) -> QCoro::Task<> {
        out = co_await ModalHost::open(opener, dialog, dialog->answer());
    };
    auto *dialog = new NumberDialog(5);
    auto task = run(top.get(), dialog, got);
    // Destroys the overlay, the dialog and its answer object along with the window while the
    // coroutine is still waiting on them.
    top.reset();
    EXPECT_FALSE(got.has_value()); // resumed later, never inside the window's destructor
    EXPECT_TRUE(waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, std::nullopt);

    // An opener that went with its window ends quietly.
    Window w;
    // Here the opener dies with the window as well, so ask() ends through its null check and there
    // is no answer list left to look at.
    auto openerTask = w.opener->ask(new NumberDialog(6));
    w.top.reset();
    EXPECT_TRUE(waitUntil([&] { return openerTask.isReady(); }));
}

TEST(ModalHost, ASheetLiesAlongTheBottomOfItsWindowAtMostItsWidthWide)
{
    // Pure arithmetic first, without a widget. A window 1600 wide exceeds maxWidth, so the sheet
    // is 1200 wide and centred at (1600 - 1200) / 2 = 200; one of 800 is used in full and keeps
    // its offset (10, 20). The box loses both side margins: 1200 - 112 = 1088 and 800 - 112 = 688.
    // In height it is 66 less than the window in both cases.
    const ZTSheetPlacement placement{.maxWidth = 1200, .margins = QMargins(56, 0, 56, 32)};
    struct Case
    {
        QRect window;
        QRect sheet;
        QSize box; // the shadow room counts towards the margins
    };
    const QList<Case> cases{
        {QRect(0, 0, 1600, 900), QRect(200, 0, 1200, 900), QSize(1088, 834)},
        {QRect(10, 20, 800, 600), QRect(10, 20, 800, 600), QSize(688, 534)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(placement.sheetIn(c.window), c.sheet);
        EXPECT_EQ(placement.boxIn(c.window), c.box);
    }

    Window w;
    auto *dialog = new NumberDialog(3);
    std::optional<int> got;
    // The closure is a temporary that dies at the end of this statement, long before the coroutine
    // resumes. Captures would dangle by then; parameters are kept in the coroutine's frame, so
    // everything is passed in.
    auto task = [](QWidget *opener, NumberDialog *d, std::optional<int> &out) -> QCoro::Task<> {
        out = co_await ModalHost::open(
            opener, d, d->answer(),
            ModalHostOptions{.dismissOnBarrier = false, .sheet = ZTSheetPlacement{}});
    }(w.opener, dialog, got);
    ZTModalWindow *modal = modalOf(dialog);
    ASSERT_TRUE(waitUntil([&] { return modal->isVisible(); }));
    EXPECT_EQ(modal->geometry().size(), QSize(800, 600));
    // The default placement gives the same box in an 800 x 600 window as the explicit one in the
    // second case above.
    EXPECT_EQ(dialog->box()->size(), QSize(688, 534));
    QTest::mouseClick(dialog->button(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return got.has_value(); }));
}

namespace {

// A field and an OK button; the window behind holds a field of its own and counts the keys,
// presses and wheel turns that reach it.
class FieldDialog final : public ZTDialog
{
public:
    FieldDialog()
        : ZTDialog(Params{
              .width = 300,
              .body = new ZTDialogBody({.children = {new QLineEdit}}),
              .footer = new ZTDialogFooter({.children = {new QPushButton(QStringLiteral("OK"))}})})
        , m_answer(this)
    {
        QObject::connect(button(), &QPushButton::clicked, this,
                         [this] { m_answer.closeAfter(9, 1ms); });
    }
    ZTModalAnswer<int> &answer() { return m_answer; }
    QLineEdit *field() const { return body()->findChild<QLineEdit *>(); }
    QPushButton *button() const { return footer()->findChild<QPushButton *>(); }

private:
    ZTModalAnswer<int> m_answer;
};

// Qt offers a key, press or wheel event that a widget ignores to its parent, and so on up to the
// window. Whatever the overlay lets through therefore ends in this counter.
class CountingWindow final : public QWidget
{
public:
    int inputs = 0;

protected:
    // event() sees what is delivered to the window itself, not what a child accepted. It counts
    // before the base class handles the event, so accepting or ignoring makes no difference.
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            ++inputs;
            break;
        default:
            break;
        }
        return QWidget::event(event);
    }
};

} // namespace

TEST(ModalHost, TheFocusAndTheInputStayInsideTheOpenDialog)
{
    CountingWindow top;
    top.resize(800, 600);
    auto *behind = new QLineEdit(&top);
    behind->setGeometry(10, 10, 200, 30);
    top.show();
    top.activateWindow();
    // Widgets get the keyboard focus only in an active window, so the focus checks would mean
    // nothing without this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    behind->setFocus();
    ASSERT_TRUE(behind->hasFocus());

    auto *dialog = new FieldDialog;
    std::optional<int> got;
    // The opener is the line edit itself, not the window: the overlay still covers the whole
    // window, and this is the field that gets the focus back at the end.
    auto task = [](QWidget *opener, FieldDialog *d, std::optional<int> &out) -> QCoro::Task<> {
        out = co_await ModalHost::open(opener, d, d->answer());
    }(behind, dialog, got);
    ZTModalWindow *modal = ZTModalWindow::of(dialog);
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(dialog->field()->hasFocus()); // the first Tab stop of the dialog

    // Tab and Backtab go round the dialog's widgets, never to the field behind.
    struct Step
    {
        QWidget *from;
        Qt::Key key;
        QWidget *to;
    };
    // The dialog has two Tab stops, so every second step is a wrap: Tab from the button has to
    // reach the field again instead of leaving the overlay.
    const QList<Step> steps{
        {dialog->field(), Qt::Key_Tab, dialog->button()},
        {dialog->button(), Qt::Key_Tab, dialog->field()},
        {dialog->field(), Qt::Key_Backtab, dialog->button()},
        {dialog->button(), Qt::Key_Backtab, dialog->field()},
    };
    for (const Step &step : steps) {
        // Setting the start anew keeps a failed step from spoiling those after it.
        step.from->setFocus();
        QTest::keyClick(step.from, step.key);
        EXPECT_EQ(QApplication::focusWidget(), step.to) << step.key;
    }

    // Focus given to the content behind comes back into the dialog.
    behind->setFocus();
    EXPECT_TRUE(modal->isAncestorOf(QApplication::focusWidget()));

    // Presses land on the barrier; keys and wheel turns the dialog leaves stop at it.
    QWidget *hit = top.childAt(behind->geometry().center());
    EXPECT_TRUE(hit == modal || modal->isAncestorOf(hit));
    // A line edit has no use for F5 and a click on the box hits no button, so both travel up the
    // parents until the overlay stops them.
    QTest::keyClick(dialog->field(), Qt::Key_F5);
    QTest::mouseClick(dialog->box(), Qt::LeftButton);
    // An angle delta of 120 is one notch of a common mouse wheel.
    QWheelEvent wheel(QPointF(5, 5), modal->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(modal, &wheel);
    QTest::keyClick(modal, Qt::Key_Escape);
    // The counter has run since the window was made, so it covers the Tab steps above as well as
    // these keys, the press and the wheel turn.
    EXPECT_EQ(top.inputs, 0);
    EXPECT_TRUE(behind->text().isEmpty());

    // Enter presses the focused button, as in a standard dialog; the focus then goes back.
    dialog->button()->setFocus();
    QTest::keyClick(dialog->button(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got, 9);
    EXPECT_TRUE(behind->hasFocus());
}

TEST(ModalHost, TheOverlayFollowsItsWindowAndDarkensItInside)
{
    Window w;
    // A known, filled background gives the pixel checks below something to calculate with.
    QPalette palette = w.top->palette();
    palette.setColor(QPalette::Window, QColor(0xFFC0C0C0));
    w.top->setPalette(palette);
    w.top->setAutoFillBackground(true);
    auto *dialog = new NumberDialog(4);
    auto task = w.opener->ask(dialog);
    ZTModalWindow *modal = modalOf(dialog);

    w.top->resize(1000, 700);
    EXPECT_TRUE(waitUntil([&] { return modal->geometry() == w.top->rect(); }));
    EXPECT_TRUE(waitUntil([&] {
        const QRect box(dialog->box()->mapTo(w.top.get(), QPoint(0, 0)), dialog->box()->size());
        // The centre may be off by two pixels in total, which leaves room for rounding when the
        // space is halved.
        return (box.center() - w.top->rect().center()).manhattanLength() <= 2;
    }));

    // Drawn by the window itself: the content shows through the barrier at half its light,
    // the card over it in its own colours.
    const QImage picture = w.top->grab().toImage();
    const QColor beside = picture.pixelColor(5, 5);
    // The barrier is black with alpha 0x80, about one half: 0xC0 is 192, and 192 * (1 - 128 / 255)
    // is close to 96. The tolerance of 2 takes up the rounding.
    EXPECT_NEAR(beside.red(), 0xC0 / 2, 2);
    EXPECT_NEAR(beside.green(), 0xC0 / 2, 2);
    EXPECT_EQ(beside.alpha(), 255);
    const QPoint onCard = dialog->box()->mapTo(w.top.get(), dialog->box()->rect().center());
    EXPECT_NE(picture.pixelColor(onCard), beside);

    QTest::mouseClick(dialog->button(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !w.opener->answers.isEmpty(); }));
}

TEST(ModalHost, TheBarrierDarkensEveryRowOfItsWindowOnce)
{
    // Blended once over the content in every row, as one fill would blend it: a row left out or
    // blended twice shows as another shade.
    Window w;
    QPalette palette = w.top->palette();
    palette.setColor(QPalette::Window, QColor(0xFFC0A080));
    w.top->setPalette(palette);
    w.top->setAutoFillBackground(true);
    // At a width of 420 the card of 300 starts near x = 60, so columns 2 and 419, read below, show
    // nothing but the barrier in every row.
    w.top->resize(420, 701);
    auto *dialog = new NumberDialog(4);
    auto task = w.opener->ask(dialog);
    ZTModalWindow *modal = modalOf(dialog);
    ASSERT_TRUE(waitUntil([&] { return modal->geometry() == w.top->rect(); }));

    QImage once(1, 1, QImage::Format_RGB32);
    once.fill(QColor(0xFFC0A080));
    // The expected shade comes from painting the same colour once onto one pixel, so it carries
    // the painter's own rounding and can be compared exactly. For red, 192 becomes about 96;
    // blended twice it would be about 48. The temporary painter ends with the statement, before
    // the pixel is read.
    QPainter(&once).fillRect(once.rect(), modal->barrierColor());
    const QImage picture = w.top->grab().toImage();
    // The rows are collected instead of checked one by one, so a failure names all the wrong rows
    // at once.
    QList<int> otherRows;
    for (int y = 0; y < picture.height(); ++y) {
        if (picture.pixel(2, y) != once.pixel(0, 0) ||
            picture.pixel(picture.width() - 1, y) != once.pixel(0, 0))
            otherRows << y;
    }
    EXPECT_EQ(otherRows, QList<int>{});

    QTest::mouseClick(dialog->button(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !w.opener->answers.isEmpty(); }));
}
