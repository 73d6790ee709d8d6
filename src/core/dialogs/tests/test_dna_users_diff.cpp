/*
 * Checks how a changed choice of users for one store becomes edited user records and how those are
 * saved. The first three tests use records built in memory: edited makes the copy for one user,
 * changes collects the copies for a whole choice, and isOffered decides who can be picked. The
 * fixture's tests then pass the result of changes to apply against a test server, and look at the
 * updates it received, the locks given back and the errors heard on the bus.
 */
#include "../../file_system/tests/file_system_world.h"
#include "../../tests/heard_on_bus.h"

#include "core/dialogs/zt_dna_users_diff.h"
#include "core/events/app_events.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

#include <gtest/gtest.h>

namespace zt::dna_users_diff_test {

using namespace Qt::StringLiterals;
using Diff = ZTDnaUsersDiff;
using Ids = QList<qint64>;

constexpr qint64 kStore = 1240;
constexpr qint64 kOther = 1245;
constexpr qint64 kCampaign = 204;
constexpr qint64 kManager = 202;
constexpr qint64 kDaan = 2500; // demo campaign users linked to 1240
constexpr qint64 kEva = 2501;

// The copies made by edited carry the fields under these names and the ids 1202 and 1203. A
// default Links has neither definition, and changes then returns nothing.
Diff::Links links()
{
    auto single = std::make_shared<CorvaneMetadataDefinition>(CorvaneMetadataDefinition::empty());
    single->id = 1202;
    single->name = u"userShopDnaLink"_s;
    auto multiple = std::make_shared<CorvaneMetadataDefinition>(CorvaneMetadataDefinition::empty());
    multiple->id = 1203;
    multiple->name = u"userShopDnaLinks"_s;
    return {single, multiple};
}

// A user with these links (a single link of 0 and an empty list are left out).
CorvaneUser user(qint64 id, qint64 single, const Ids &multiple)
{
    CorvaneUser record = CorvaneUser::empty();
    record.id = id;
    record.active = true;
    record.userGroupIds = Ids{kCampaign};
    if (single)
        record.setField(u"userShopDnaLink"_s, single);
    if (!multiple.isEmpty())
        record.setField(u"userShopDnaLinks"_s, multiple);
    return record;
}

// Adding appends the store to the list and fills the single link only when it was empty: {kOther}
// becomes {kOther, kStore} while the single link stays kOther. Removing takes out the first
// matching entry, and a single link that named the store moves to the one left, or to 0. When
// nothing changes, no copy comes back.
TEST(DnaUsersDiff, AChangedChoiceWritesBothLinksOnACopy)
{
    struct Case
    {
        const char *what;
        bool added;
        qint64 single;
        Ids multiple;
        bool saved;
        qint64 wantSingle;
        Ids wantMultiple;
    };
    const Case cases[] = {
        {"added without links", true, 0, {}, true, kStore, {kStore}},
        {"added, the single link names another store",
         true,
         kOther,
         {kOther},
         true,
         kOther,
         {kOther, kStore}},
        {"added, already in the list with a single link",
         true,
         kOther,
         {kOther, kStore},
         false,
         kOther,
         {kOther, kStore}},
        {"removed, the single link moves to the store left",
         false,
         kStore,
         {kStore, kOther},
         true,
         kOther,
         {kOther}},
        {"removed, nothing left", false, kStore, {kStore}, true, 0, {}},
        {"removed, only the first of two entries",
         false,
         kOther,
         {kStore, kOther, kStore},
         true,
         kOther,
         {kOther, kStore}},
        {"removed, not linked at all", false, kOther, {kOther}, false, kOther, {kOther}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CorvaneUser original = user(7, c.single, c.multiple);
        const QByteArray before = original.toJsonText();
        const std::optional<CorvaneUser> copy = Diff::edited(original, kStore, c.added, links());
        EXPECT_EQ(original.toJsonText(), before) << "the given record stays as it was";
        ASSERT_EQ(copy.has_value(), c.saved);
        if (!copy)
            continue;
        EXPECT_EQ(copy->getInteger(u"userShopDnaLink"_s), c.wantSingle);
        EXPECT_EQ(copy->getIntegers(u"userShopDnaLinks"_s), c.wantMultiple);
        // Both definition ids must be on the copy even when the links were emptied, as in the case
        // with nothing left.
        EXPECT_TRUE(copy->metadataDefinitionIds->contains(1202));
        EXPECT_TRUE(copy->metadataDefinitionIds->contains(1203));
    }
}

TEST(DnaUsersDiff, OnlyAddedAndRemovedUsersWhoseLinksChangeAreSaved)
{
    QHash<qint64, Diff::User> store{
        {1, std::make_shared<CorvaneUser>(user(1, kStore, {kStore}))},
        {2, std::make_shared<CorvaneUser>(user(2, kStore, {kStore}))},
        {3, std::make_shared<CorvaneUser>(user(3, 0, {}))},
        {4, std::make_shared<CorvaneUser>(user(4, kOther, {kOther, kStore}))},
    };
    QHash<qint64, QByteArray> before;
    for (auto it = store.cbegin(); it != store.cend(); ++it)
        before.insert(it.key(), it.value()->toJsonText());
    // value() gives a null pointer for an id that is not in the hash, which is how id 9 plays the
    // unknown user.
    const Diff::UserById byId = [&store](qint64 id) { return store.value(id); };
    struct Case
    {
        const char *what;
        Ids linked;
        Ids chosen;
        Diff::Links links;
        Ids saved;
    };
    // In the third case 1 is no longer chosen and is saved first, 2 stays, 9 is unknown, 4 already
    // lists the store and needs no edit, and 3 is added, which leaves 1 and 3 in that order.
    const Case cases[] = {
        {"nothing changed", {1, 2}, {1, 2}, links(), {}},
        {"only the order changed", {1, 2}, {2, 1}, links(), {}},
        {"removed first, then added; an unknown id and a no-op skipped",
         {1, 2},
         {2, 9, 4, 3},
         links(),
         {1, 3}},
        {"without the link definitions", {1}, {3}, Diff::Links{}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Ids saved;
        for (const CorvaneUser &copy : Diff::changes(c.linked, c.chosen, kStore, c.links, byId))
            saved << copy.id.value_or(0);
        EXPECT_EQ(saved, c.saved);
    }
    // byId hands out the stored records themselves, so an edit made in place would show here.
    for (auto it = store.cbegin(); it != store.cend(); ++it)
        EXPECT_EQ(it.value()->toJsonText(), before.value(it.key())) << "store record " << it.key();
    // Linked ids come first, then the newly chosen ones, each id once: 2 and 1 of the second list
    // are not repeated.
    EXPECT_EQ(Diff::affectedIds({1, 2}, {2, 3, 1}), (Ids{1, 2, 3}));
}

TEST(DnaUsersDiff, OffersActiveCampaignUsersOutsideTheExcludedGroupsNotChosen)
{
    struct Case
    {
        const char *what;
        bool active;
        Ids groups;
        Ids chosen;
        Ids campaign;
        bool offered;
    };
    // Each case after the first differs from it in one condition, so a failure points at one rule.
    // kManager + 1 is neither the campaign group nor the excluded one, so only the missing
    // campaign group can refuse that user.
    const Case cases[] = {
        {"a campaign user", true, {kCampaign}, {}, {kCampaign}, true},
        {"inactive", false, {kCampaign}, {}, {kCampaign}, false},
        {"chosen already", true, {kCampaign}, {7}, {kCampaign}, false},
        {"also a manager", true, {kCampaign, kManager}, {}, {kCampaign}, false},
        {"outside the campaign group", true, {kManager + 1}, {}, {kCampaign}, false},
        {"a customer without a campaign group", true, {kCampaign}, {}, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CorvaneUser record = user(7, 0, {});
        record.active = c.active;
        record.userGroupIds = c.groups;
        EXPECT_EQ(Diff::isOffered(record, c.chosen, c.campaign, {kManager}), c.offered);
    }
}

// anna links and unlinks the demo's campaign users of store 1240 on the demo server.
class DnaUsersApplyTest : public FileSystemWorldTest
{
protected:
    void SetUp() override
    {
        FileSystemWorldTest::SetUp();
        signInAsAnna();
        // Now that her groups are known, the store keeps every user.
        runTask(m_users->fetch());
        // Cleared after sign-in and fetch, so that the tests count only the locks and calls they
        // cause themselves.
        m_served->locks.clear();
        m_server.clearRequests();
    }

    ZTLockContext context()
    {
        return {.client = m_client.get(),
                .bus = &m_bus,
                .customerId = kPorvelt,
                .userId = m_model->userId()};
    }

    // The two campaign users unlinked from the store.
    QList<CorvaneUser> unlinkBoth() const
    {
        // An empty choice removes both users. The records are looked up anew at each call, and an
        // id the store lacks would be skipped, giving fewer than two changes.
        return Diff::changes({kDaan, kEva}, {}, kStore, links(),
                             [this](qint64 id) { return m_users->findById(id); });
    }

    int updates() const
    {
        // Counts the update calls that reached the server, failed and refused ones too.
        return int(m_server.calls(u"corvaneUserPersister"_s, u"update"_s).size());
    }

    Ids unlockedIds() const
    {
        Ids ids;
        for (const EntityLocks::Lock &lock : m_served->locks.unlocked())
            ids << lock.recordId;
        return ids;
    }
};

TEST_F(DnaUsersApplyTest, SavesEachUserUnderOneLockReleasedOnce)
{
    ASSERT_NE(m_users->findById(kDaan), nullptr);
    ASSERT_NE(m_users->findById(kEva), nullptr);
    const QList<CorvaneUser> changes = unlinkBoth();
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(runTask(Diff::apply(context(), changes)), Diff::Applied::saved);
    EXPECT_EQ(updates(), 2);
    EXPECT_EQ(unlockedIds(), (Ids{kDaan, kEva}));
    EXPECT_TRUE(m_served->locks.locks().isEmpty());
    // Read back from the server's records instead of the copies sent. Eva was linked to kOther as
    // well, so that link is left for her instead of 0 and an empty list.
    const JsonMapPtr eva = m_served->records.record(u"CorvaneUser"_s, kEva);
    ASSERT_NE(eva, nullptr);
    const CorvaneUser stored = CorvaneUser::fromJson(JsonValue(eva));
    EXPECT_EQ(stored.getInteger(u"userShopDnaLink"_s), kOther);
    EXPECT_EQ(stored.getIntegers(u"userShopDnaLinks"_s), Ids{kOther});
}

// A user another holds: nothing is saved and what was asked is given back. A save that fails
// or is refused ends the run there; the lock goes back once either way.
TEST_F(DnaUsersApplyTest, ARefusedLockOrAFailedSaveStopsAndReleasesOnce)
{
    struct Case
    {
        const char *what;
        Diff::Applied applied;
        int updates;
        QString reported;
    };
    // Bas holds only Eva, yet Daan is not saved either and both ids are given back. When the first
    // save fails the second is never sent, so there is 1 update; when Eva's save is refused,
    // Daan's has gone before it, so there are 2.
    const Case cases[] = {
        {"locked by bas", Diff::Applied::refused, 0, u"Not all records could be locked"_s},
        {"failing call", Diff::Applied::failed, 1, QString()},
        {"second save refused", Diff::Applied::failed, 2, u"The record was not saved"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_served->locks.clear();
        m_server.clearRequests();
        const std::string what = c.what;
        if (what == "locked by bas")
            m_served->locks.lock({kPorvelt, u"CorvaneUser"_s, kEva, 703});
        if (what == "failing call")
            m_server.setAnswerSequence(u"corvaneUserPersister"_s, u"update"_s,
                                       {answers::serverException(CorvaneException(
                                           CorvaneExceptionEnum::unknown, u"update broke"_s))});
        if (what == "second save refused")
            m_served->records.switches.changeBeforeUpdateOf = kEva;
        HeardOnBus<SimpleErrorEvent> errors(m_bus);
        EXPECT_EQ(runTask(Diff::apply(context(), unlinkBoth())), c.applied);
        EXPECT_EQ(updates(), c.updates);
        EXPECT_EQ(unlockedIds(), (Ids{kDaan, kEva}));
        // The error may be heard only after apply has returned, so the test waits for the first
        // one before checking that there is exactly one.
        ASSERT_TRUE(waitUntil([&errors] { return !errors.events.isEmpty(); }));
        EXPECT_EQ(errors.events.size(), 1);
        if (!c.reported.isEmpty())
            EXPECT_EQ(errors.events.first().message, c.reported);
        // Only bas's own lock is left.
        for (const EntityLocks::Lock &lock : m_served->locks.locks())
            EXPECT_EQ(lock.userId, 703);
    }
}

} // namespace zt::dna_users_diff_test
