// The store order's amount dialog over a window: OK grey while the number is out of range and
// Enter doing nothing then, Enter and OK answering a valid number, Cancel answering none, the
// brand filter without diacritics and a brand card's amount put into the number field.
#include "widgets/campaign/zt_campaign_amount_dialog.h"

#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/input/zt_number_input.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "protocol/vo/value_objects.h"
#include "widgets/metadata/zt_brand_list_cards.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

// Drives one modal amount question from opening to answer. The world owns the window, the pending
// task and the last filter reported back; `open` starts the question with value 3 and range 0 to 5
// and hands out the dialog found under the window. A test then types, clicks or presses a card on
// that dialog, and `answer` collects what the task returned. `open` has to come before `answer`,
// which reads the task that `open` stored.
struct AmountDialogWorld
{
    AmountDialogWorld()
    {
        // Numbers are typed and compared as text, so the locale is pinned; `m_locale` was
        // initialised before this body ran and therefore still holds the previous default.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        window.resize(900, 800);
        window.show();
    }
    ~AmountDialogWorld() { QLocale::setDefault(m_locale); }

    static std::shared_ptr<const BrandListItems> brands()
    {
        BrandListItems document;
        // Five columns, of which the last two are unnamed and inactive. The figures of a brand
        // follow the same order, and its last argument is their sum: 1 + 2 + 3 + 0 + 0 = 6.
        document.names = {u"Winkel"_s, u"Etalage"_s, u"Magazijn"_s, QString(), QString()};
        document.actives = {true, true, true, false, false};
        document.items = {BrandListItem({1, 2, 3, 0, 0}, u"Crème Brûlée"_s, 6),
                          BrandListItem({2, 2, 2, 0, 0}, u"Appeltaart"_s, 6),
                          BrandListItem({0, 1, 0, 0, 0}, u"Bonbons"_s, 1),
                          BrandListItem({4, 0, 0, 0, 0}, u"Drop"_s, 4)};
        return std::make_shared<const BrandListItems>(std::move(document));
    }
    // Opens the dialog and waits until it shows.
    ZTCampaignAmountDialog *open(bool withBrands)
    {
        task.emplace(ZTCampaignAmountDialog::ask(&window,
                                                 {.title = u"Amount"_s,
                                                  .hint = u"How many"_s,
                                                  .value = u"3"_s,
                                                  .minimum = 0,
                                                  .maximum = 5,
                                                  .brands = withBrands ? brands() : nullptr,
                                                  .filter = {},
                                                  .validate = {}},
                                                 [this](const QString &filter) { kept = filter; }));
        ZTCampaignAmountDialog *dialog = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            dialog = window.findChild<ZTCampaignAmountDialog *>();
            return dialog && dialog->isVisible();
        }));
        return dialog;
    }
    // The dialog's answer once it closed.
    std::optional<qint64> answer()
    {
        EXPECT_TRUE(waitUntil([&] { return task->isReady(); }));
        // The task has finished by now, so its result is taken without suspending. A dialog that
        // never closes also gives nullopt, but the expectation above has then already failed.
        return task->isReady() ? task->operator co_await().await_resume() : std::nullopt;
    }

    const QLocale m_locale;
    QWidget window;
    std::optional<QCoro::Task<std::optional<qint64>>> task;
    QString kept;
};

// Replaces the text instead of adding to it: without `selectAll` the 99 would join the 3 already
// there. The assertion leaves this helper, not the test that called it.
void typeNumber(ZTCampaignAmountDialog *dialog, const QString &text)
{
    auto *line = dialog->numberInput()->input()->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, text);
}

void pressEnter(ZTCampaignAmountDialog *dialog)
{
    QTest::keyClick(dialog->numberInput()->input()->findChild<QLineEdit *>(), Qt::Key_Return);
}

TEST(CampaignAmountDialogWidget, OutOfRangeKeepsOkGreyAndEnterInertThenFourAndEnterAnswers)
{
    AmountDialogWorld world;
    ZTCampaignAmountDialog *dialog = world.open(false);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->brandArea());
    // The 3 it opens with lies within 0 to 5, yet OK starts grey: nothing has been changed so far.
    EXPECT_EQ(dialog->okButton()->effectiveColor(),
              QColor::fromRgba(ZTCampaignAmountDialogModel::kOkGrey));
    typeNumber(dialog, u"99"_s);
    // 99 is above the maximum of 5; the message may come later than the keystrokes, hence the
    // wait.
    EXPECT_TRUE(waitUntil([&] { return dialog->model().message().has_value(); }));
    EXPECT_FALSE(dialog->model().okEnabled());
    pressEnter(dialog);
    // Enter had its chance here: an answer at this point would mean the out-of-range 99 was
    // accepted.
    EXPECT_FALSE(dialog->answer().isAnswered());
    typeNumber(dialog, u"4"_s);
    EXPECT_EQ(dialog->okButton()->effectiveColor(),
              QColor::fromRgba(ZTCampaignAmountDialogModel::kOkGreen));
    pressEnter(dialog);
    EXPECT_EQ(world.answer(), 4);
}

TEST(CampaignAmountDialogWidget, CancelAnswersNothing)
{
    AmountDialogWorld world;
    ZTCampaignAmountDialog *dialog = world.open(false);
    ASSERT_TRUE(dialog);
    // A valid number is typed first, so the empty answer comes from Cancel and not from a lack of
    // input.
    typeNumber(dialog, u"2"_s);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(world.answer(), std::nullopt);
}

TEST(CampaignAmountDialogWidget, TheFilterFindsTheBrandAndItsCardFillsTheNumber)
{
    AmountDialogWorld world;
    ZTCampaignAmountDialog *dialog = world.open(true);
    ASSERT_TRUE(dialog && dialog->brandArea());
    EXPECT_EQ(dialog->brandArea()->height(), 480);
    dialog->model().setFilter(u"creme"_s);
    EXPECT_EQ(world.kept, u"creme"_s);
    // "creme" has to match "Crème Brûlée" and none of the other three brands, which leaves one
    // card and lets the area shrink from 480 to 160.
    QList<ZTBrandListItemCard *> cards;
    ASSERT_TRUE(waitUntil([&] {
        cards = dialog->brandArea()->findChildren<ZTBrandListItemCard *>();
        return cards.size() == 1;
    }));
    EXPECT_EQ(dialog->brandArea()->height(), 160);
    ASSERT_FALSE(cards[0]->chips().isEmpty());
    cards[0]->chips().last()->press(); // the last active column's 3
    EXPECT_EQ(dialog->numberInput()->text(), u"3"_s);
    // The field already held 3 when the dialog opened, so the text alone would not show that the
    // chip did anything; the model no longer being pristine does.
    EXPECT_FALSE(dialog->model().isPristine());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(world.answer(), 3);
}

} // namespace
} // namespace zt
