/*
 * Opens the pick-list dialogs on the fixture's stores, drives them through their pick-list model
 * or their buttons, and checks what reaches the folder record, the user model and the recorded
 * requests. Changes are written while a dialog is still open, so the tests look at the record or
 * model right after a move and again once a button has ended the dialog. The answer arrives
 * through the event loop and is therefore waited for, not read straight after a press.
 */
#include "picker_stores_test.h"

#include "protocol/client/server_client_exception.h"
#include "widgets/buttons/zt_button.h"
#include "widgets/pickers/zt_pick_list_dialogs.h"

#include <QTest>

namespace zt {
namespace pick_list_dialog_test {

using Items = ZTPickListModel::Items;

// Keeps the order and any duplicates of the items, so a result can be compared as a list as well
// as searched.
QStringList namesOf(const Items &items)
{
    QStringList names;
    for (const auto &item : items)
        names << item->name;
    return names;
}

// Closing at once.
class PickListDialogTest : public PickerStoresTest
{
protected:
    // Even with no delay the answer is not there when press() returns; the tests still wait for
    // it.
    static constexpr std::chrono::milliseconds kNow{0};
};

TEST_F(PickListDialogTest, UsersAreFetchedOnceOnlyWhenTheStoreHoldsOneUserOrNone)
{
    struct Row
    {
        const char *name;
        QList<qint64> cached;
        int fetches;
    };
    for (const Row &row :
         {Row{"only the signed-in user", {702}, 1}, Row{"two users already", {702, 703}, 0}}) {
        SCOPED_TRACE(row.name);
        // A new store for each row, because users cached for the row before would change whether
        // the dialog fetches.
        m_users = std::make_unique<UsersStore>(*m_client, m_bus, *m_model);
        m_bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        for (const qint64 id : row.cached)
            ASSERT_TRUE(runTask(m_users->fetchById(id)));
        // Counted after the row's own fetchById calls, so the difference taken below holds just
        // what the dialog asked for: 1 with {702} cached, 0 with {702, 703}.
        const int before = people().usersFetches();
        ZTUsersPickerDialog dialog(
            {.record = m_folder, .store = m_users.get(), .closeDelay = kNow});
        EXPECT_TRUE(dialog.hasFetched());
        // The dialog starts its fetch on opening and fills the available column later, so the row
        // that fetches has to wait for the list before the names are checked.
        if (row.fetches > 0) {
            // The other users of Porvelt are offered once they came (Carla, Mark, Teun and the
            // two campaign users among them, and the 21 active ones of the users list's demo).
            ASSERT_TRUE(
                waitUntil([&] { return dialog.picklist()->model().available().size() == 28; }));
        }
        EXPECT_EQ(people().usersFetches() - before, row.fetches);
        EXPECT_FALSE(namesOf(dialog.picklist()->model().available()).contains(u"Bram Blocked"_qs));
    }
}

// The answer to a users fetch comes after the dialog that asked for it is gone: the dialog must
// not be touched any more, yet the store must still take in the users.
TEST_F(PickListDialogTest, AUsersDialogClosedWhileItsFetchIsHeldIsLeftAlone)
{
    // With one user in the store the dialog fetches on opening; with two it would not, and no
    // request would be held.
    ASSERT_TRUE(runTask(m_users->fetchById(702)));
    people().holdUsers = true;
    auto dialog = std::make_unique<ZTUsersPickerDialog>(ZTUsersPickerDialog::Params{
        .record = m_folder, .store = m_users.get(), .closeDelay = kNow});
    // The request has to be waiting at the server before the dialog is destroyed, or the release
    // below would find nothing to let go.
    ASSERT_TRUE(waitUntil([&] { return m_served->records.heldCount() == 1; }));
    dialog.reset();
    EXPECT_EQ(m_served->records.releaseHeld(), 1);
    // One user was cached before, so three or more show that the late answer was stored without
    // the dialog.
    ASSERT_TRUE(waitUntil([&] { return m_users->length() >= 3; }));
    people().holdUsers = false;
}

// Ids the store does not know cannot be shown in a column, but they must survive an edit. With a
// for the first definition, b for the added one and ? for the unknown id, the folder goes from [a,
// ?] to [a, b, ?] on the add and to [b, a, ?] on the move.
TEST_F(PickListDialogTest, DefinitionsAreWrittenOnEveryChangeAndCancelPutsTheOpeningListBack)
{
    const auto all = m_definitions->find();
    const qint64 unknown = 987654; // a definition the store does not hold
    m_folder.metadataDefinitionIds = QList<qint64>{*all[0]->id, unknown};
    // Cancel runs first because both passes share m_folder: it puts [a, ?] back, so the apply pass
    // starts from the same list.
    for (const bool apply : {false, true}) {
        SCOPED_TRACE(apply ? "apply" : "cancel");
        // A copy taken before the dialog opens, since the dialog writes to the folder itself from
        // the first change on.
        const auto opened = m_folder.metadataDefinitionIds;
        ZTMetadataDefinitionsPickerDialog dialog(
            {.record = m_folder, .store = m_definitions.get(), .closeDelay = kNow});
        ZTPickListModel &model = dialog.picklist()->model();
        model.setAvailableSelection({model.available().first()});
        ASSERT_TRUE(model.add());
        // add() appends to the chosen column, so the new definition is its last item.
        const qint64 added = *model.chosen().last()->id;
        EXPECT_EQ(m_folder.metadataDefinitionIds, (QList<qint64>{*all[0]->id, added, unknown}));
        // A move is written too, the unknown id still after the column.
        model.setChosenSelection({model.chosen().last()});
        ASSERT_TRUE(model.moveToTop());
        EXPECT_EQ(m_folder.metadataDefinitionIds, (QList<qint64>{added, *all[0]->id, unknown}));
        ZTButton *button = apply ? dialog.applyButton() : dialog.cancelButton();
        button->press();
        // Both buttons are disabled within the press itself, before the answer is there; this
        // closes the gap in which a second press could reverse the first.
        EXPECT_TRUE(dialog.cancelButton()->isDisabledButton());
        EXPECT_TRUE(dialog.applyButton()->isDisabledButton());
        // The other button, pressed late, changes nothing.
        (apply ? dialog.cancelButton() : dialog.applyButton())->press();
        ASSERT_TRUE(waitUntil([&] { return dialog.answer().value().has_value(); }));
        // The answer is true for apply and false for cancel, and the late press of the other
        // button has not altered it.
        EXPECT_EQ(*dialog.answer().value(), apply);
        if (apply)
            EXPECT_EQ(m_folder.metadataDefinitionIds, (QList<qint64>{added, *all[0]->id, unknown}));
        else
            EXPECT_EQ(m_folder.metadataDefinitionIds, opened);
    }
}

TEST_F(PickListDialogTest, DebugGroupsReachTheModelsListenersBeforeTheDialogCloses)
{
    ZTDebugUserGroupsPickerDialog dialog(
        {.userInfo = m_model.get(), .store = m_groups.get(), .closeDelay = kNow});
    ZTPickListModel &model = dialog.picklist()->model();
    ASSERT_TRUE(model.chosen().isEmpty());
    // Filled by the listener alone, so it tells what was announced, while debugUserGroups() tells
    // what the model holds.
    QStringList heard;
    QObject::connect(m_model.get(), &ZTChangeNotifier::changed, m_host.get(),
                     [&] { heard = m_model->debugUserGroups(); });
    Items uploader;
    for (const auto &group : model.available()) {
        if (group->name == u"uploader")
            uploader << group;
    }
    ASSERT_EQ(uploader.size(), 1);
    model.setAvailableSelection(uploader);
    ASSERT_TRUE(model.add());
    // The model has the group as soon as add() returns; the listener hears of it later through the
    // event loop, hence the wait on the next line.
    EXPECT_EQ(m_model->debugUserGroups(), QStringList{u"uploader"_qs});
    ASSERT_TRUE(waitUntil([&] { return heard == QStringList{u"uploader"_qs}; }));
    EXPECT_FALSE(dialog.answer().isAnswered());
    // Pressed twice to show that a repeated close does no harm. Closing answers true, as there is
    // no cancel here that would undo the groups.
    dialog.closeButton()->press();
    dialog.closeButton()->press();
    ASSERT_TRUE(waitUntil([&] { return dialog.answer().value().has_value(); }));
    EXPECT_TRUE(*dialog.answer().value());
    m_model->setDebugUserGroups({});
}

TEST_F(PickListDialogTest, DebugGroupsNeverReachTheServerSoAForbiddenReadStaysForbidden)
{
    // Anna reads a folder of Wendrik (customer 3): her account may not, whatever groups the
    // client shows her as.
    const auto readOtherCustomer = [this]() -> int {
        try {
            runTask(m_client->corvaneFolderPersister.findById(3, 1));
        } catch (const ServerClientException &error) {
            return error.statusCode();
        }
        return 200;
    };
    ASSERT_EQ(readOtherCustomer(), 403);
    ZTDebugUserGroupsPickerDialog dialog(
        {.userInfo = m_model.get(), .store = m_groups.get(), .closeDelay = kNow});
    ZTPickListModel &model = dialog.picklist()->model();
    // Takes on all the groups on offer, so that if any of them could open the folder, the second
    // read would show it.
    model.setAvailableSelection(model.available());
    ASSERT_TRUE(model.add());
    ASSERT_FALSE(m_model->debugUserGroups().isEmpty());
    EXPECT_EQ(readOtherCustomer(), 403);
    const QList<RecordedRequest> reads =
        m_server.calls(u"corvaneFolderPersister"_qs, u"findById"_qs);
    // One request from before the groups were chosen and one from after; the size is asserted
    // because both are indexed below.
    ASSERT_EQ(reads.size(), 2);
    // The same session, and no group in what was sent.
    EXPECT_EQ(reads[1].http.header("authorization"), reads[0].http.header("authorization"));
    EXPECT_EQ(reads[1].argumentNames(), reads[0].argumentNames());
    // The bodies are searched for the group names themselves, which would also find a group sent
    // inside an argument whose name did not change.
    for (const QString &group : m_model->debugUserGroups())
        EXPECT_FALSE(reads[1].http.body.contains(group.toUtf8())) << group.toStdString();
    m_model->setDebugUserGroups({});
}

} // namespace pick_list_dialog_test
} // namespace zt
