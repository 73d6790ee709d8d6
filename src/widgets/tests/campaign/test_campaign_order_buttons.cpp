// The store's three order buttons over a campaign model of the demo's Rq tenant: their faces as
// the filtered ids and the model change, their questions and what an answer does.
#include "../../../core/campaign/tests/campaign_world.h"

#include "core/models/zt_paging_model.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "widgets/campaign/zt_campaign_order_buttons.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "zt_scope_window.h"

namespace zt::campaign_test {
namespace test_campaign_order_buttons {

// Runs the store's order, copy and approve buttons against a served campaign, signed in as `kSem`
// with order `kOrder5101` selected. `filter` puts ids into the paging model the order and copy
// buttons read, and a button's face follows from those ids and the campaign model. A press starts
// a coroutine that stops at a question in the window; the test finds it through `dialog`, answers
// it and then runs the coroutine to its end. Results are read from the served records, so a change
// held just in the client does not pass.
class CampaignOrderButtons : public CampaignWorldTest
{
protected:
    void SetUp() override
    {
        CampaignWorldTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        signInAs(kSem);
        openModel();
        // The tests below rely on this order being the selected one. A failure here skips the test
        // body, while `TearDown` still runs and copes with a window that was never made.
        ASSERT_EQ(idOf(m_model->userOrderFolder()), kOrder5101);
        m_window = std::make_unique<testing::ScopeWindow>(m_scope);
        m_window->resize(900, 600);
        m_window->show();
    }
    void TearDown() override
    {
        // The buttons are children of the window and hold plain pointers to the campaign model, so
        // they go before the base takes its world down.
        m_window.reset();
        CampaignWorldTest::TearDown();
    }
    void filter(QList<qint64> ids)
    {
        // Each id is paired with a 1 to keep the lists equally long. Draining afterwards lets the
        // tests check a button's face straight after the call, without waiting.
        m_paging.setData(ids, QList<qint64>(ids.size(), 1), ids);
        drainMicrotasks();
    }
    // Null while no question is open. A question that is closing can still be found for a moment,
    // so the tests wait for null before they ask the next one.
    ZTYesNoDialog *dialog() const { return m_window->findChild<ZTYesNoDialog *>(); }
    bool orderedOnServer(qint64 id) const
    {
        return CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_qs, id)))
            .getBoolean(u"campaignItemOrder"_qs);
    }

    // Declared before the window that is built on it, so it also outlives the window.
    ZTProvider m_scope;
    ZTPagingModel m_paging{0};
    std::unique_ptr<testing::ScopeWindow> m_window;
};

TEST_F(CampaignOrderButtons, TheOrderButtonsFaceFollowsTheFilteredItemsAndTheModel)
{
    // One button lives through all rows, so each face has to come from a change of the ids and not
    // from a fresh construction.
    auto *button = new ZTCampaignDoNotOrderButton({.model = m_model.get(), .paging = &m_paging},
                                                  m_window.get());
    struct Row
    {
        const char *what;
        QList<qint64> ids;
        QString label;
        ZTCampaignOrderAction action;
        bool disabled;
    } rows[] = {
        {"nothing filtered", {}, u"Order"_qs, ZTCampaignOrderAction::none, true},
        {"only a fixed amount", {kFixed}, u"Order"_qs, ZTCampaignOrderAction::none, true},
        {"none of them ordered",
         {kNotOrdered, kFixed},
         u"Order all"_qs,
         ZTCampaignOrderAction::orderAll,
         false},
        {"one of them ordered",
         {kNotOrdered, kOrdered, kFixed},
         u"Do not order"_qs,
         ZTCampaignOrderAction::orderNone,
         false},
    };
    // A fixed amount counts for nothing here: alone it leaves the button without an action, and
    // beside other items it does not alter the choice. One ordered item among the rest is enough
    // to turn "Order all" into "Do not order".
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        filter(row.ids);
        EXPECT_EQ(button->labelText(), row.label);
        EXPECT_EQ(button->face().action, row.action);
        EXPECT_EQ(button->isDisabledButton(), row.disabled);
        EXPECT_EQ(button->hasAction(), !row.disabled);
    }
    EXPECT_EQ(button->tooltipText(), u"Do not order any of these items"_qs);
    // Busy: disabled until the model says it is idle again.
    m_busy.increment();
    ASSERT_TRUE(waitUntil([&] { return button->isDisabledButton(); }));
    m_busy.decrement();
    ASSERT_TRUE(waitUntil([&] { return !button->isDisabledButton(); }));
    // Asked disabled by its owner: disabled whatever the items.
    ZTCampaignDoNotOrderButton off({.model = m_model.get(), .paging = &m_paging, .disabled = true},
                                   m_window.get());
    EXPECT_TRUE(off.isDisabledButton());
    // The ids of the last row are still in force, so the label keeps naming what they would allow;
    // being disabled by the owner takes away the press, not the text.
    EXPECT_EQ(off.labelText(), u"Do not order"_qs);
}

TEST_F(CampaignOrderButtons, OrderAllAsksForItsItemsAndOnlyYesOrdersThem)
{
    filter({kNotOrdered, kFixed});
    auto *button = new ZTCampaignDoNotOrderButton({.model = m_model.get(), .paging = &m_paging},
                                                  m_window.get());
    // No comes first, while the item is still unordered: the Yes round then starts from the same
    // state and its question reads the same.
    for (const QString &answer : {ZTYesNoDialog::kNo, ZTYesNoDialog::kYes}) {
        SCOPED_TRACE(answer.toStdString());
        // The task is kept and not run to its end yet, because it stays suspended until the
        // question is answered below.
        QCoro::Task<> pressed = button->ON_OrderAll();
        ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
        // Two ids are filtered but the question speaks of one item, as the fixed amount is not
        // counted.
        EXPECT_EQ(dialog()->questionLabel()->shownText(),
                  ZTYesNoDialog::completeQuestion(u"Are you sure you want to order one item"_qs));
        if (answer == ZTYesNoDialog::kYes)
            dialog()->ON_YesClick();
        else
            dialog()->ON_NoClick();
        runTask(std::move(pressed));
        settle();
        EXPECT_EQ(orderedOnServer(kNotOrdered), answer == ZTYesNoDialog::kYes);
        EXPECT_TRUE(orderedOnServer(kFixed)); // a fixed amount is left alone
        // The old question must be gone before the next round, or `dialog` could return it instead
        // of the new one.
        EXPECT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    }
    // Now one is ordered: the button offers to un-order it.
    ASSERT_TRUE(waitUntil([&] { return button->labelText() == u"Do not order"; }));
    QCoro::Task<> pressed = button->ON_OrderNone();
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(
        dialog()->questionLabel()->shownText(),
        ZTYesNoDialog::completeQuestion(u"Are you sure you do not want to order one item"_qs));
    dialog()->ON_YesClick();
    runTask(std::move(pressed));
    settle();
    EXPECT_FALSE(orderedOnServer(kNotOrdered));
}

TEST_F(CampaignOrderButtons, CopyOpensItsDialogWithTheFilteredIdsAndAnEmptySlotAnswersNo)
{
    auto hooks = std::make_shared<ZTCampaignDialogHooks>();
    QList<qint64> given;
    // Stands in for the real copy dialog and notes the ids it was given. They are stored before
    // the coroutine starts, and the inner lambda captures nothing, since its closure is gone once
    // the return statement ends.
    hooks->copyToOtherOrder.set([&given](QWidget *, ZTCampaignModel &, QList<qint64> ids) {
        given = ids;
        return []() -> QCoro::Task<bool> { co_return true; }();
    });
    auto *button = new ZTCampaignCopyToOtherOrderButton(
        {.model = m_model.get(), .paging = &m_paging}, hooks, m_window.get());
    EXPECT_EQ(button->labelText(), u"Copy"_qs);
    EXPECT_TRUE(button->isDisabledButton());
    filter({kOrdered, kFixed});
    EXPECT_EQ(button->labelText(), u"Copy to another order"_qs);
    EXPECT_EQ(button->tooltipText(), u"Copy the settings of these items to another order"_qs);
    ASSERT_TRUE(button->hasAction());
    runTask(button->ON_Copy());
    // Unlike ordering, copying passes fixed amounts along, in the order they were filtered.
    EXPECT_EQ(given, (QList<qint64>{kOrdered, kFixed}));
    const ZTCampaignDialogHooks empty;
    // With no dialog set, the call still yields a task, and that task answers false.
    EXPECT_FALSE(runTask(empty.copyToOtherOrder(m_window.get(), *m_model, QList<qint64>{1})));
}

TEST_F(CampaignOrderButtons, ApproveAsksWithTheYearAndWeekAndIsDisabledWithoutAnOrderOrWhileBusy)
{
    // A model with nothing selected yet: no order to approve.
    ZTCampaignModel unselected(services(), filters(), shortOptions());
    auto *nothing = new ZTCampaignUserOrderApproveButton(&unselected, m_window.get());
    EXPECT_TRUE(nothing->button()->isDisabledButton());
    // Deleted by hand because `unselected` ends with this test body, while the window and its
    // children last until `TearDown`; the button would otherwise outlive the model it points to.
    delete nothing;

    auto *approve = new ZTCampaignUserOrderApproveButton(m_model.get(), m_window.get());
    EXPECT_EQ(approve->button()->shownLabel(), u"APPROVE"_qs);
    EXPECT_FALSE(approve->button()->isDisabledButton());
    m_busy.increment();
    ASSERT_TRUE(waitUntil([&] { return approve->button()->isDisabledButton(); }));
    m_busy.decrement();
    ASSERT_TRUE(waitUntil([&] { return !approve->button()->isDisabledButton(); }));
    QCoro::Task<> tapped = approve->ON_Tap();
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(
        dialog()->questionLabel()->shownText(),
        ZTYesNoDialog::completeQuestion(u"Approve '2027, Week 08' so production can start"_qs));
    dialog()->ON_YesClick();
    runTask(std::move(tapped));
    settle();
    // The order that was selected in `SetUp` is the one that must now carry the closed flag on the
    // server.
    EXPECT_TRUE(CorvaneFolder::fromJson(
                    JsonValue(m_served->records.record(u"CorvaneFolder"_qs, kOrder5101)))
                    .getBoolean(u"campaignOrderClosed"_qs));
}

} // namespace test_campaign_order_buttons
} // namespace zt::campaign_test
