// The users of store 1240 ("1001.json") on the demo server, signed in as anna: anna and bas
// linked, and the campaign users daan (2500) and eva (2501); carla (707) offered; mark, a
// manager, never.
#include "../../../widgets/tests/pickers/picker_stores_test.h"

#include "application/dialogs/zt_dna_users_select_dialog.h"
#include "core/stores/files_store.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include "widgets/buttons/zt_button.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/pickers/zt_picklist.h"

#include <gtest/gtest.h>

namespace zt {

namespace test_dna_users_select_dialog {

using Ids = QList<qint64>;

constexpr qint64 kStore = 1240;
constexpr qint64 kAnna = 702;
constexpr qint64 kBas = 703;
constexpr qint64 kCarla = 707;
constexpr qint64 kDaan = 2500;
constexpr qint64 kEva = 2501;
constexpr qint64 kSem = 1818; // the users list's demo user linked to the store

// Opens the dialog on a store that was fetched beforehand and collects its answers and the error
// messages of the bus. Tests compare what the picklist shows with the server's own records, locks
// and request log, so a save is proved at the server and not by the dialog's word.
class DnaUsersSelectDialogTest : public PickerStoresTest
{
protected:
    void SetUp() override
    {
        PickerStoresTest::SetUp();
        m_files = std::make_unique<FilesStore>(*m_client, m_bus, *m_model);
        // The store takes anna's customer from the model's news.
        m_bus.fire(UserInfoModelEvent{});
        // Lets the queued reactions to the event run, so that the customer is in place before the
        // fetch below.
        drainMicrotasks();
        // The dialog looks its store up in the files store. One that isn't held there leaves Apply
        // shut, as the first test shows for 99999.
        ASSERT_NE(runTask(m_files->fetchById(kStore)), nullptr);
        m_errorsHeard = m_bus.listen<SimpleErrorEvent>(
            m_host.get(), [this](const SimpleErrorEvent &e) { m_errors.append(e.message); });
        // Locks and requests are counted by the tests, so whatever the setup caused is dropped.
        m_served->locks.clear();
        m_server.clearRequests();
    }
    void TearDown() override
    {
        // The order matters: the dialogs are children of the host and hold a raw pointer to the
        // files store. They go first, then the work still queued runs out, and only then do the
        // store and the base class's objects go.
        m_host.reset();
        drainMicrotasks();
        m_files.reset();
        PickerStoresTest::TearDown();
    }

    // Hooks up the answer before showing, so an early one isn't missed, and returns once the
    // dialog has loaded. The host owns the dialog; callers keep it in a QPointer, which turns null
    // when the dialog is deleted.
    ZTDnaUsersSelectDialog *open(qint64 store = kStore)
    {
        auto *dialog = new ZTDnaUsersSelectDialog(kPorvelt, store,
                                                  {.lock = {.client = m_client.get(),
                                                            .bus = &m_bus,
                                                            .customerId = kPorvelt,
                                                            .userId = m_model->userId()},
                                                   .users = m_users.get(),
                                                   .groups = m_groups.get(),
                                                   .definitions = m_definitions.get(),
                                                   .files = m_files.get()},
                                                  m_host.get());
        dialog->answer().onAnswer([this](const QString &text) { m_answers.append(text); });
        dialog->show();
        EXPECT_TRUE(waitUntil([dialog] { return dialog->isLoaded(); }));
        return dialog;
    }

    // Sorted, so a comparison doesn't depend on the list's order; expected lists are therefore
    // written by rising id, such as 702, 703, 1818. A row without an id shows up as 0.
    static Ids ids(const ZTPickListModel::Items &items)
    {
        Ids out;
        for (const auto &item : items)
            out << item->id.value_or(0);
        std::sort(out.begin(), out.end());
        return out;
    }

    // Moves users as a click on their row and a transfer button would.
    static void move(ZTDnaUsersSelectDialog &dialog, const Ids &users, bool toChosen)
    {
        // The left list holds the users on offer and the right list the chosen ones. Ids that
        // aren't in the source list are passed over without a failure, so callers check the result
        // through chosen().
        ZTPicklist *picklist = dialog.picklist();
        ZTListbox *from = toChosen ? picklist->leftList() : picklist->rightList();
        for (const auto &row : from->rows()) {
            if (users.contains(row->id.value_or(0)))
                from->click(row);
        }
        if (toChosen)
            picklist->addButton()->press();
        else
            picklist->removeButton()->press();
    }

    // Reads the server's record and not a copy held by the client.
    CorvaneUser stored(qint64 id) const
    {
        return CorvaneUser::fromJson(JsonValue(m_served->records.record(u"CorvaneUser"_qs, id)));
    }

    // Keeps the order and any repeats, so a user released twice would appear twice and fail the
    // comparison.
    Ids unlockedIds() const
    {
        Ids out;
        for (const EntityLocks::Lock &lock : m_served->locks.unlocked())
            out << lock.recordId;
        return out;
    }

    std::unique_ptr<FilesStore> m_files;
    QStringList m_answers;
    QStringList m_errors;
    ZTEventBusSubscription m_errorsHeard;
};

TEST_F(DnaUsersSelectDialogTest, ShowsTheLinkedUsersAndOffersTheCampaignUsers)
{
    QPointer<ZTDnaUsersSelectDialog> dialog = open();
    EXPECT_FALSE(dialog->title().isEmpty());
    // Sem is in the list because the demo data links him to the store, next to the users named at
    // the top.
    EXPECT_EQ(ids(dialog->picklist()->chosen()), (Ids{kAnna, kBas, kSem, kDaan, kEva}));
    EXPECT_EQ(ids(dialog->picklist()->leftList()->rows()), Ids{kCarla});
    EXPECT_FALSE(dialog->applyButton()->isDisabledButton());
    // Only the order changed: nothing is saved.
    dialog->ON_ApplyClick();
    ASSERT_TRUE(waitUntil([&] { return !m_answers.isEmpty(); }));
    // Apply without a change still answers true, but it takes no lock and sends no update.
    EXPECT_EQ(m_answers, QStringList{u"true"_qs});
    EXPECT_EQ(calls("corvaneUserPersister", "update"), 0);
    EXPECT_EQ(calls("corvaneEntityLocks", "lockMultiple"), 0);

    // A store the files store does not hold: Apply stays off, Cancel answers false.
    m_answers.clear();
    // The first dialog's answers were cleared, as both dialogs append to the same list.
    QPointer<ZTDnaUsersSelectDialog> unknown = open(99999);
    EXPECT_TRUE(unknown->applyButton()->isDisabledButton());
    unknown->ON_CancelClick();
    ASSERT_TRUE(waitUntil([&] { return !m_answers.isEmpty(); }));
    EXPECT_EQ(m_answers, QStringList{u"false"_qs});
}

TEST_F(DnaUsersSelectDialogTest, ApplySavesTheChangedUsersAndReleasesThemOnce)
{
    QPointer<ZTDnaUsersSelectDialog> dialog = open();
    move(*dialog, {kEva}, false);
    move(*dialog, {kCarla}, true);
    EXPECT_EQ(ids(dialog->picklist()->chosen()), (Ids{kAnna, kBas, kCarla, kSem, kDaan}));
    dialog->ON_ApplyClick();
    ASSERT_TRUE(waitUntil([&] { return !m_answers.isEmpty(); }));
    EXPECT_EQ(m_answers, QStringList{u"true"_qs});
    // One update for Eva, who left, and one for Carla, who joined; the four users who stayed are
    // not written again.
    EXPECT_EQ(calls("corvaneUserPersister", "update"), 2);
    // Unsorted on purpose: 2501 comes before 707, so this also fixes the order of release.
    EXPECT_EQ(unlockedIds(), (Ids{kEva, kCarla}));
    // Taking 1240 out of Eva's list leaves 1245, and her single link names that remaining store as
    // well.
    EXPECT_EQ(stored(kEva).getIntegers(u"userShopDnaLinks"_qs), Ids{1245});
    EXPECT_EQ(stored(kEva).getInteger(u"userShopDnaLink"_qs), 1245);
    // Carla's single link names her own store already; only her list gains this one.
    EXPECT_EQ(stored(kCarla).getInteger(u"userShopDnaLink"_qs), 1248);
    EXPECT_EQ(stored(kCarla).getIntegers(u"userShopDnaLinks"_qs), (Ids{1248, 1249, kStore}));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
}

// Eva held by bas, or a save that fails: the dialog stays open with its choice, and what was
// locked goes back once.
TEST_F(DnaUsersSelectDialogTest, ARefusedLockOrAFailedSaveKeepsTheDialogOpen)
{
    struct Case
    {
        const char *what;
        bool heldByBas;
        // The updates that reach the server: none when the lock is refused, and one when the first
        // save fails, since the second user is then no longer tried.
        int updates;
    };
    const Case cases[] = {{"held by bas", true, 0}, {"failing save", false, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Bas's lock from the first case must not refuse the second one.
        m_served->locks.clear();
        m_server.clearRequests();
        m_errors.clear();
        if (c.heldByBas)
            m_served->locks.lock({kPorvelt, u"CorvaneUser"_qs, kEva, kBas});
        else
            m_server.setAnswerSequence(u"corvaneUserPersister"_qs, u"update"_qs,
                                       {answers::serverException(CorvaneException(
                                           CorvaneExceptionEnum::unknown, u"update broke"_qs))});
        QPointer<ZTDnaUsersSelectDialog> dialog = open();
        move(*dialog, {kDaan, kEva}, false);
        bool ended = false;
        // Connected before the click. The test waits for this signal and not for an answer,
        // because in these cases no answer comes.
        QObject::connect(dialog, &ZTDnaUsersSelectDialog::applyEnded, [&ended] { ended = true; });
        dialog->ON_ApplyClick();
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        EXPECT_FALSE(dialog->answer().isAnswered());
        EXPECT_FALSE(dialog->applyButton()->isDisabledButton());
        // Daan and Eva stay moved out, so the user can press Apply again without choosing anew.
        EXPECT_EQ(ids(dialog->picklist()->chosen()), (Ids{kAnna, kBas, kSem}));
        EXPECT_EQ(calls("corvaneUserPersister", "update"), c.updates);
        // The same in both cases: each of the two moved users is released once.
        EXPECT_EQ(unlockedIds(), (Ids{kDaan, kEva}));
        EXPECT_EQ(m_errors.size(), 1) << m_errors.join(u'|').toStdString();
        EXPECT_EQ(stored(kDaan).getInteger(u"userShopDnaLink"_qs), kStore) << "not saved";
        // The dialog is still open and the host would keep it into the next case, so it is removed
        // by hand.
        delete dialog.data();
    }
}

} // namespace test_dna_users_select_dialog

} // namespace zt
