// The campaign's year pill, week strip and tiles, their buttons and the store's order row over a
// campaign model of the demo's Rq tenant: what each shows by status and role, what a press asks
// and does, and that each draws again only when its key changed.
#include "../../../core/campaign/tests/campaign_world.h"

#include "core/campaign/zt_campaign_list_rules.h"
#include "core/lists/zt_list_filtering_model.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_switch.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/campaign/zt_campaign_selectors.h"
#include "widgets/campaign/zt_campaign_status_look.h"
#include "widgets/campaign/zt_campaign_week_buttons.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "zt_scope_window.h"

#include <QLabel>

namespace zt::campaign_test {
namespace test_campaign_selectors {

// Exercises the year pill, the week strip with its tile buttons, the archive switch, the order row
// and the ordered-items dropdown in one window. Each widget gets a campaign model, or a filtering
// model in the last test, and draws from it; a press goes back into the model, which may select a
// folder or save it to the served records. `SetUp` signs no one in, so a campaign test picks its
// role first and opens the model after that. Questions appear under the window, where `answer`
// replies to them. `m_busy` is shared with the models: raising it makes the controls inert, and it
// has to be lowered again before they can be used.
class CampaignSelectors : public CampaignWorldTest
{
protected:
    void SetUp() override
    {
        CampaignWorldTest::SetUp();
        m_window = std::make_unique<testing::ScopeWindow>(m_scope);
        m_window->resize(1200, 600);
        m_window->show();
    }
    void TearDown() override
    {
        // The window's children point to the models and stores of the base, so they are destroyed
        // before the base is taken down.
        m_window.reset();
        CampaignWorldTest::TearDown();
    }
    ZTComponentContext context() const
    {
        ZTComponentContext c;
        c.userInfo = m_user.get();
        c.stores.definitions = m_definitions.get();
        c.stores.files = m_files.get();
        c.stores.folders = m_folders.get();
        // Within this const method `m_bus` is const, while the context wants a pointer it can
        // change through. The context borrows everything it is given here; the fixture stays the
        // owner.
        c.bus = const_cast<ZTEventBus *>(&m_bus);
        return c;
    }
    ZTYesNoDialog *dialog() const { return m_window->findChild<ZTYesNoDialog *>(); }
    void answer(const QString &answer)
    {
        // A question opens some time after the press, so the wait belongs here. When none comes,
        // the assertion leaves this helper and the test goes on.
        ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
        if (answer == ZTYesNoDialog::kYes)
            dialog()->ON_YesClick();
        else
            dialog()->ON_NoClick();
    }
    // Reads the record the server holds, apart from any copy in the client's model.
    JsonMapPtr onServer(qint64 id) const
    {
        return m_served->records.record(u"CorvaneFolder"_qs, id);
    }

    ZTProvider m_scope;
    std::unique_ptr<testing::ScopeWindow> m_window;
};

TEST_F(CampaignSelectors, TheYearPillShowsChoosesAndFollowsOnlyItsKey)
{
    signInAs(kRik);
    {
        // No years yet: the face between dashes, nothing to open.
        ZTCampaignModel &bare = makeModel();
        // This model was made but not opened, so it has no years to offer.
        ZTCampaignYearSelector none(&bare, m_window.get());
        EXPECT_EQ(none.faceText(), u"-- Select year --"_qs);
        EXPECT_FALSE(none.dropdown()->isActive());
    }
    ZTCampaignModel &model = openModel();
    auto *pill = new ZTCampaignYearSelector(&model, m_window.get());
    EXPECT_EQ(pill->faceText(), u"2027"_qs);
    // Two years, the latest first: 2027 is on the face and 2026 sits at index 1, which is the one
    // chosen further down.
    ASSERT_EQ(pill->dropdown()->options().options.size(), 2);
    EXPECT_TRUE(pill->dropdown()->isActive());
    // A notification that leaves busy, year and years alone draws nothing.
    const int draws = pill->draws();
    model.notifyListeners();
    settle();
    // `draws` counts drawings, so an equal count after a notification shows that the unchanged key
    // was recognised.
    EXPECT_EQ(pill->draws(), draws);
    // Busy: inert and dimmed; idle again: active.
    m_busy.increment();
    // Going busy reaches the pill with a delay, so its state is waited for and not read at once.
    ASSERT_TRUE(waitUntil([&] { return !pill->dropdown()->isActive(); }));
    m_busy.decrement();
    ASSERT_TRUE(waitUntil([&] { return pill->dropdown()->isActive(); }));
    // Choosing 2026 selects it.
    pill->dropdown()->options().options.at(1).onSelect({});
    ASSERT_TRUE(waitUntil([&] { return pill->faceText() == u"2026"; }));
    settle();
    // The face could change by itself; this checks that the model moved to the same year.
    EXPECT_EQ(nameOf(model.yearFolder()), u"2026"_qs);
}

TEST_F(CampaignSelectors, TheStripShowsTheLatestFirstInTheStatusColoursWithTheRolesButtons)
{
    signInAs(kRik);
    ZTCampaignModel &model = openModel();
    ZTCampaignWeekSelectorV2 strip(context(), &model, m_window.get());
    QList<qint64> ids;
    // A folder without an id is listed as 0, which makes the comparison below fail instead of
    // passing unnoticed.
    for (ZTCampaignWeekFolderV2 *tile : strip.tiles())
        ids.append(tile->folder().id.value_or(0));
    // Week 08 leads and week 05 closes. The archived week 03 is absent, because the switch is
    // still off.
    EXPECT_EQ(ids, (QList<qint64>{kWeek08, kWeek07, kWeek06, kWeek05}));

    // The expected colours come from the theme in force through the same functions of status and
    // selection, so the rows check which status a tile is drawn with, not fixed colour values.
    const ZTCampaignColors colors = ZTCampaignColors::fromTheme(ThemeQt::current());
    struct Row
    {
        qint64 week;
        ZTCampaignStatus status;
        bool selected, remove, deadline;
    } rows[] = {
        {kWeek08, ZTCampaignStatus::published, true, false, true},
        {kWeek07, ZTCampaignStatus::approved, false, true, false},
        {kWeek06, ZTCampaignStatus::edit, false, true, false},
    };
    // The buttons depend on the status: the published week offers its deadline but no delete,
    // while the approved week and the one in edit offer the reverse.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.week);
        ZTCampaignWeekFolderV2 *tile = strip.tile(row.week);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->isSelected(), row.selected);
        EXPECT_EQ(tile->background(), color(row.status, colors, row.selected));
        EXPECT_EQ(tile->foreground(), onColor(row.status, colors, row.selected));
        EXPECT_EQ(tile->deleteButton() != nullptr, row.remove);
        EXPECT_EQ(tile->deadlineButton() != nullptr, row.deadline);
        EXPECT_EQ(tile->statusWord(), nullptr); // rik works for his own customer
    }
    // The archived week shows with the switch on, without buttons.
    runTask(model.setShowArchivedWeekFolders(true));
    settle();
    // The strip rebuilds after the model has changed, so the archived tile has to be waited for
    // before its buttons are looked at.
    ASSERT_TRUE(waitUntil([&] { return strip.tile(kWeek03) != nullptr; }));
    EXPECT_FALSE(strip.tile(kWeek03)->deleteButton());
    EXPECT_FALSE(strip.tile(kWeek03)->deadlineButton());

    // A tap selects; while busy the strip is inert and a tap does nothing.
    strip.tile(kWeek06)->tap();
    // The selection goes through the model; the tile shows it once things have settled.
    ASSERT_TRUE(waitUntil([&] { return idOf(model.weekFolder()) == kWeek06; }));
    settle();
    EXPECT_TRUE(strip.tile(kWeek06)->isSelected());
    const int draws = strip.draws();
    model.notifyListeners();
    settle();
    EXPECT_EQ(strip.draws(), draws);
    m_busy.increment();
    // Busy is part of the key, so this time a new drawing must follow. Waiting for it also ensures
    // that the strip has taken in the busy state before the tap.
    ASSERT_TRUE(waitUntil([&] { return strip.draws() > draws; }));
    strip.tile(kWeek05)->tap();
    // Gives a selection that was wrongly started the time to show up before the week is compared.
    drainMicrotasks();
    EXPECT_EQ(idOf(model.weekFolder()), kWeek06);
    m_busy.decrement();
    settle();
}

TEST_F(CampaignSelectors, ADeleteOnAnotherTileSelectsAndNamesItsWeekAndOnlyYesArchivesIt)
{
    signInAs(kRik);
    ZTCampaignModel &model = openModel();
    // Owned by the window, so it stays until `TearDown`.
    auto *strip = new ZTCampaignWeekSelectorV2(context(), &model, m_window.get());
    // No comes first because it leaves the folder active; after a Yes there would be no tile left
    // to press.
    for (const QString &reply : {ZTYesNoDialog::kNo, ZTYesNoDialog::kYes}) {
        SCOPED_TRACE(reply.toStdString());
        // Looked up again in each round: selecting the week changes what the strip shows, and a
        // tile from an earlier round may have been replaced.
        ZTCampaignWeekFolderV2 *tile = strip->tile(kWeek06);
        ASSERT_TRUE(tile && tile->deleteButton());
        auto *button = static_cast<ZTCampaignWeekDeleteButton *>(tile->deleteButton());
        // Left pending on purpose, as it cannot finish until the question has its answer.
        QCoro::Task<> pressed = button->ON_Delete();
        // The tile's week is selected first, and the question names it.
        ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
        EXPECT_EQ(dialog()->questionLabel()->shownText(),
                  ZTYesNoDialog::completeQuestion(u"Delete '2027, Week 06' folder"_qs));
        answer(reply);
        runTask(std::move(pressed));
        settle();
        // Declining does not undo the selection: week 06 stays selected although nothing was
        // deleted. After a Yes the week is gone from the strip, so there is no such check.
        if (reply == ZTYesNoDialog::kNo)
            EXPECT_EQ(idOf(model.weekFolder()), kWeek06);
        // Deleting clears `active` and keeps the record, which is why it can still be read here
        // after a Yes.
        EXPECT_EQ(onServer(kWeek06)->value(u"active").toBool(), reply == ZTYesNoDialog::kNo);
        EXPECT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    }
    // Archived: its tile left the strip.
    EXPECT_TRUE(waitUntil([&] { return strip->tile(kWeek06) == nullptr; }));
}

TEST_F(CampaignSelectors, TheDeadlineButtonShowsAsksAndSavesOnlyANewMoment)
{
    signInAs(kRik);
    ZTCampaignModel &model = openModel();
    ZTCampaignWeekSelectorV2 strip(context(), &model, m_window.get());
    auto *button =
        static_cast<ZTCampaignWeekDeadlineMailButton *>(strip.tile(kWeek08)->deadlineButton());
    ASSERT_TRUE(button);
    // A moment in milliseconds since the epoch; the check below makes sure that the week really
    // has one.
    const qint64 stored = ZTCampaignDeadline::stored(strip.tile(kWeek08)->folder());
    ASSERT_GT(stored, 0);
    EXPECT_EQ(button->tooltip(), ZTCampaignDeadline::tooltip(stored, SharedText::current()));
    // The text stops before the last digit of the day, so a deadline on any day from the 20th to
    // the 29th fits.
    EXPECT_TRUE(button->tooltip().startsWith(u"Deadline mail date/time: 2027-02-2"_qs));
    EXPECT_FALSE(button->isRed());

    // The pickers work with a local date and time, so the stored moment is turned into local time
    // before it is split into the two for the "same moment" row.
    const QDateTime initial = QDateTime::fromMSecsSinceEpoch(stored).toLocalTime();
    const QDateTime later(QDate(2031, 3, 4), QTime(10, 30));
    // A picker without a value means it was cancelled. Either one being cancelled drops the whole
    // change, so a date alone is never saved.
    struct Row
    {
        const char *what;
        std::optional<QDate> date;
        std::optional<QTime> time;
        bool saved;
    } rows[] = {
        {"date cancelled", std::nullopt, QTime(9, 0), false},
        {"time cancelled", later.date(), std::nullopt, false},
        {"the same moment", initial.date(), initial.time(), false},
        {"a new moment", later.date(), later.time(), true},
    };
    // The row that saves comes last: the strip then makes a new tile for the week, and `button`
    // belongs to the old one.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Cleared for each row so that the counts below cover one press and not the sum of them.
        m_server.clearRequests();
        // These answer at once with the row's values, so no real picker opens and the task can run
        // straight through.
        button->setPickers(
            {.date = [row](QWidget *, QDate, QLocale) -> QCoro::Task<std::optional<QDate>> {
                 co_return row.date;
             },
             .time = [row](QWidget *, QTime) -> QCoro::Task<std::optional<QTime>> {
                 co_return row.time;
             }});
        EXPECT_EQ(runTask(button->ON_DateTime()), row.saved);
        settle();
        // A save consists of two calls, the folder update and the planning of the mail. Both must
        // happen once for the new moment and not at all for the other rows.
        EXPECT_EQ(calls("corvaneFolderPersister", "update"), row.saved ? 1 : 0);
        EXPECT_EQ(calls("updateWeekDeadlineEmailFutureCall"), row.saved ? 1 : 0);
    }
    // The strip follows the saved week: its new tile shows the moment.
    ASSERT_TRUE(waitUntil([&] {
        // The tile is fetched inside the wait, since the one from the start may be gone.
        const ZTCampaignWeekFolderV2 *tile = strip.tile(kWeek08);
        return tile && ZTCampaignDeadline::stored(tile->folder()) == later.toMSecsSinceEpoch();
    }));
}

TEST_F(CampaignSelectors, TheArchiveSwitchTheStatusLineAndAdjustOrder)
{
    signInAs(kRik);
    ZTCampaignModel &model = openModel();
    ZTCampaignShowArchivedWeekFoldersToggleSwitch toggle(&model, m_window.get());
    EXPECT_EQ(toggle.labelText(), u"ARCHIVED OFF"_qs);
    toggle.switchControl()->toggle();
    // The label follows the model, which changes some time after the switch itself.
    ASSERT_TRUE(waitUntil([&] { return toggle.labelText() == u"ARCHIVED ON"; }));
    EXPECT_TRUE(model.showArchivedWeekFolders());
    settle();
    // A manager has no order of his own: Adjust order is drawn disabled from the start.
    ZTCampaignUserOrderDisapproveButton none(&model, m_window.get());
    EXPECT_TRUE(none.button()->isDisabledButton());

    // From here on the role is the store's, with a model of its own, because the order row needs a
    // user who has an order.
    signInAs(kSem);
    ZTCampaignModel &his = openModel();
    ZTCampaignUserOrderStatus status(&his, m_window.get());
    EXPECT_EQ(status.text(), u"5 out of 6 items selected to order"_qs);
    ZTCampaignUserOrderDisapproveButton adjust(&his, m_window.get());
    // Approves through the model without a question; just the way back, Adjust order, is pressed
    // on a button in this test.
    runTask(his.doApproveUserOrder());
    // The closed order comes back with the server's push.
    ASSERT_TRUE(waitUntil([&] { return his.isOrderFolderClosed(); }));
    settle();
    // The status line is redrawn after the model, so it gets a wait of its own.
    ASSERT_TRUE(waitUntil(
        [&] { return status.text().startsWith(u"You have already ordered this package."_qs); }));
    // Now there is a closed order to reopen, which is what this button needs to become active.
    EXPECT_FALSE(adjust.button()->isDisabledButton());
    QCoro::Task<> pressed = adjust.ON_Tap();
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(dialog()->questionLabel()->shownText(),
              ZTYesNoDialog::completeQuestion(u"Adjust order for '2027, Week 08'"_qs));
    answer(ZTYesNoDialog::kYes);
    runTask(std::move(pressed));
    EXPECT_TRUE(waitUntil([&] { return !his.isOrderFolderClosed(); }));
    // Reopening brings the former count back: the 5 chosen items of the 6 survived closing and
    // adjusting.
    EXPECT_TRUE(
        waitUntil([&] { return status.text() == u"5 out of 6 items selected to order"_qs; }));
    settle();
    m_busy.increment();
    ASSERT_TRUE(waitUntil([&] { return adjust.button()->isDisabledButton(); }));
    m_busy.decrement();
    settle();
}

TEST_F(CampaignSelectors, TheWeekActionButtonsLookAndFollowTheBusyState)
{
    signInAs(kRik);
    ZTCampaignModel &model = openModel();
    using A = ZTCampaignAction;
    // One counter for all the buttons, so a press that slips through on any of them shows in the
    // total.
    int pressed = 0;
    ZTCampaignActionButton publish(
        &model, A::publish, false, [&] { ++pressed; }, m_window.get());
    ZTCampaignActionButton exportButton(
        &model, A::exportManagerInfo, false, [&] { ++pressed; }, m_window.get());
    ZTCampaignActionButton create(
        &model, A::createPackage, false, [&] { ++pressed; }, m_window.get());
    // The cast gives null when the button is of another kind, so the assertion also checks that
    // this action is drawn filled.
    auto *amber = qobject_cast<ZTFilledButton *>(exportButton.button());
    ASSERT_TRUE(amber);
    EXPECT_EQ(amber->background(), QColor::fromRgba(0xFFFFC107));
    // Black at an alpha of 222 out of 255, about 87 percent, so some of the amber shows through
    // the letters.
    EXPECT_EQ(amber->labelColor(), QColor(0, 0, 0, 222));
    auto *surface = qobject_cast<ZTFilledButton *>(create.button());
    ASSERT_TRUE(surface);
    // These two are read from the theme in force, whereas the amber above is a fixed colour.
    EXPECT_EQ(surface->background(), ThemeQt::current().colorScheme.surface);
    EXPECT_EQ(surface->labelColor(), ThemeQt::current().colorScheme.primary);
    publish.press();
    EXPECT_EQ(pressed, 1);
    // Busy: every one of them refuses a press, and takes presses again once idle.
    m_busy.increment();
    ASSERT_TRUE(waitUntil([&] { return publish.isDisabledNow(); }));
    // The wait looked at `publish` alone; the other two are checked here, each with a press that
    // must not reach the counter, which therefore stays at 1.
    for (ZTCampaignActionButton *b : {&publish, &exportButton, &create}) {
        b->press();
        EXPECT_TRUE(static_cast<ZTButtonBase *>(b->button())->isDisabledButton());
    }
    EXPECT_EQ(pressed, 1);
    m_busy.decrement();
    ASSERT_TRUE(waitUntil([&] { return !publish.isDisabledNow(); }));
    exportButton.press();
    EXPECT_EQ(pressed, 2);
    // Disabled by the row: whatever the busy state.
    ZTCampaignActionButton held(
        &model, A::approve, true, [&] { ++pressed; }, m_window.get());
    // The model is idle again here, so the flag given at construction is what stops the press and
    // keeps the count at 2.
    held.press();
    EXPECT_EQ(pressed, 2);
}

TEST_F(CampaignSelectors, TheOrderedItemsDropdownSetsTheFourthFilterAndANewOneShowsItInForce)
{
    ZTListFilteringModel<CorvaneFile> filtering;
    // Holds the chosen filter outside the widget. It starts empty and is shared by both dropdowns,
    // which is how the second one can know what the first one set.
    auto inForce = std::make_shared<std::optional<ZTCampaignViewOrderedItemsDropdownFilter>>();
    int notified = 0;
    QObject::connect(&filtering, &ZTChangeNotifier::changed, [&] { ++notified; });
    {
        ZTCampaignViewOrderedItemsDropdown first({.filtering = &filtering, .inForce = inForce},
                                                 m_window.get());
        // With nothing in force the face reads "All items", and the dropdown does not count as
        // active.
        EXPECT_EQ(first.faceText(), u"All items"_qs);
        EXPECT_FALSE(first.isActive());
        ASSERT_EQ(first.dropdown()->options().options.size(), 3);
        // Index 2 is the last of the three choices, "Not ordered".
        first.dropdown()->options().options.at(2).onSelect({});
        EXPECT_EQ(first.faceText(), u"Not ordered"_qs);
        EXPECT_TRUE(first.isActive());
    }
    drainMicrotasks();
    // Notifications may be delivered after the selection, hence the drain before this line. At
    // least one is required; their exact number is left open.
    EXPECT_GE(notified, 1);
    // The first dropdown no longer exists, so this face can come from nothing but the shared
    // state.
    ZTCampaignViewOrderedItemsDropdown second({.filtering = &filtering, .inForce = inForce},
                                              m_window.get());
    EXPECT_EQ(second.faceText(), u"Not ordered"_qs);
    // The filter in slot 4 keeps the items not ordered, and those without the flag.
    CorvaneFile ordered = CorvaneFile::empty();
    ordered.name = u"a.pdf"_qs;
    ordered.setField(u"campaignItemOrder"_qs, true);
    // The flag is deliberately not set on this one: a missing flag has to count as not ordered.
    CorvaneFile open = CorvaneFile::empty();
    open.name = u"b.pdf"_qs;
    const QList<RecordPtr<CorvaneFile>> items = {std::make_shared<const CorvaneFile>(ordered),
                                                 std::make_shared<const CorvaneFile>(open)};
    // Slots are counted from 1 and the list from 0, so slot 4 is index 3. A slot may be empty, so
    // it is checked before it is called.
    const auto slot4 = filtering.asList().at(3);
    ASSERT_TRUE(slot4);
    const QList<RecordPtr<CorvaneFile>> kept = slot4(items);
    // Of the two files, `a.pdf` carries the flag and drops out, which leaves `b.pdf`.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first()->name, u"b.pdf"_qs);
}

} // namespace test_campaign_selectors
} // namespace zt::campaign_test
