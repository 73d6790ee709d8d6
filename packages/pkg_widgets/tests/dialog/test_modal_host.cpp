#include "pkg_widgets/dialog/zt_modal_host.h"

#include "pkg_widgets/animations/zt_placeholders.h"
#include "zt_until.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace zt;
using namespace std::chrono_literals;

namespace {

// A dialog that answers a number when its button is pressed.
class NumberDialog final : public ZTDialog
{
public:
    explicit NumberDialog(int number, std::chrono::milliseconds delay = 1ms)
        : ZTDialog(Params{
              .width = 300,
              .footer = new ZTDialogFooter({.children = {new QPushButton(QStringLiteral("OK"))}})})
        , m_answer(this)
    {
        QObject::connect(button(), &QPushButton::clicked, this,
                         [this, number, delay] { m_answer.closeAfter(number, delay); });
    }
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
    QCoro::Task<> ask(NumberDialog *dialog)
    {
        QPointer<Opener> self(this);
        const std::optional<int> got = co_await ModalHost::open(this, dialog, dialog->answer());
        if (!self)
            co_return;
        answers.append(got);
    }
    QList<std::optional<int>> answers;
};

ZTModalWindow *modalOf(NumberDialog *dialog)
{
    return qobject_cast<ZTModalWindow *>(dialog->window());
}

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
    EXPECT_TRUE(modal->isModal());
    auto *entry = modal->findChild<ZTAnimationWrapper *>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->child(), dialog);
    EXPECT_EQ(entry->entry(), ZTAnimationWrapper::Entry::none); // the frame asks for none
    EXPECT_TRUE(w.opener->answers.isEmpty());
    ASSERT_NE(modal->barrier(), nullptr);
    EXPECT_EQ(modal->barrier()->color(), QColor::fromRgba(0x80000000));
    EXPECT_EQ(modal->barrier()->geometry(), w.top->rect());

    QSignalSpy finished(modal, &QDialog::finished);
    QTest::mouseClick(dialog->button(), Qt::LeftButton);
    QTest::mouseClick(dialog->button(), Qt::LeftButton);
    EXPECT_TRUE(dialog->isProcessing());
    EXPECT_TRUE(waitUntil([&] { return !w.opener->answers.isEmpty(); }));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(w.opener->answers, (QList<std::optional<int>>{7}));
    EXPECT_TRUE(waitUntil([&] { return w.top->findChild<ZTModalBarrier *>() == nullptr; }));
}

TEST(ModalHost, AFrameThatAsksForItPlaysTheDialogEntry)
{
    QWidget top;
    auto *modal = new ZTModalWindow(new ZTDialog({.width = 100, .animate = true}), &top);
    EXPECT_EQ(modal->findChild<ZTAnimationWrapper *>()->entry(), ZTAnimationWrapper::Entry::dialog);
}

TEST(ModalHost, BarrierClicksEscapeCloseRequestsAndRejectDoNotClose)
{
    Window w;
    auto *dialog = new NumberDialog(1);
    auto task = w.opener->ask(dialog);
    ZTModalWindow *modal = modalOf(dialog);
    QSignalSpy finished(modal, &QDialog::finished);

    QTest::mouseClick(modal->barrier(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(modal, Qt::Key_Escape);
    QTest::keyClick(dialog->button(), Qt::Key_Escape);
    modal->close();
    modal->reject();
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
    EXPECT_EQ(secondModal->barrier()->parentWidget(), firstModal);

    QTest::mouseClick(second->button(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !inner->answers.isEmpty(); }));
    EXPECT_EQ(inner->answers, (QList<std::optional<int>>{2}));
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
    QSignalSpy finished(modal, &QDialog::finished);
    delete w.opener;
    QTest::mouseClick(dialog->button(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_TRUE(waitUntil([&] { return task.isReady(); }));
}

TEST(ModalHost, ADialogWhoseWindowGoesEndsItsTaskUnanswered)
{
    auto top = std::make_unique<QWidget>();
    top->show();
    std::optional<std::optional<int>> got;
    auto run = [](QWidget *opener, NumberDialog *dialog,
                  std::optional<std::optional<int>> &out) -> QCoro::Task<> {
        out = co_await ModalHost::open(opener, dialog, dialog->answer());
    };
    auto *dialog = new NumberDialog(5);
    auto task = run(top.get(), dialog, got);
    top.reset();
    EXPECT_FALSE(got.has_value()); // resumed later, never inside the window's destructor
    EXPECT_TRUE(waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, std::nullopt);

    // An opener that went with its window ends quietly.
    Window w;
    auto openerTask = w.opener->ask(new NumberDialog(6));
    w.top.reset();
    EXPECT_TRUE(waitUntil([&] { return openerTask.isReady(); }));
}

TEST(ModalHost, ASheetLiesAlongTheBottomOfItsWindowAtMostItsWidthWide)
{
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
    auto task = [](QWidget *opener, NumberDialog *d, std::optional<int> &out) -> QCoro::Task<> {
        out = co_await ModalHost::open(
            opener, d, d->answer(),
            ModalHostOptions{.dismissOnBarrier = false, .sheet = ZTSheetPlacement{}});
    }(w.opener, dialog, got);
    ZTModalWindow *modal = modalOf(dialog);
    ASSERT_TRUE(waitUntil([&] { return modal->isVisible(); }));
    EXPECT_EQ(modal->geometry().size(), QSize(800, 600));
    EXPECT_EQ(dialog->box()->size(), QSize(688, 534));
    QTest::mouseClick(dialog->button(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return got.has_value(); }));
}
