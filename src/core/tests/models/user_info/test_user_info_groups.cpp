/*
 * Checks what the user-info model answers about the signed-in user: group membership, root status,
 * the customer worked for, and whether a file or user list applies. Each test signs in through the
 * fixture or calls set() itself, then queries m_model and counts side effects with bus listeners,
 * signal spies, the captured log and the server's recorded requests. Groups come from three
 * sources: the ids on the user record, the groups store and the debug groups, which stay set
 * across sign-ins. Listeners are created after the setup they should not count, and microtasks are
 * drained before events are counted.
 */
#include "protocol/records/entity_records.h"
#include "user_info_fixture.h"
#include "zt_captured_log.h"

#include <QSignalSpy>

namespace zt::user_info_test {
namespace {

// Goes with customer id 1 throughout; the tests expect users of that customer to be root and to
// get the ZelmoTarrowin theme.
const QString kRoot = QStringLiteral("ZelmoTarrowin");

// The customer has manager (1), admin (2), an inactive campaign (3) and dev (4); the user is in
// manager, the inactive campaign and an unknown group 99.
TEST_F(UserInfoTest, GroupTests)
{
    struct Row
    {
        const char *name;
        // Picks the customer signed in with: 1 for root, 10 otherwise.
        bool root;
        // Set for each row, even when empty, because debug groups survive a new sign-in and would
        // leak from one row into the next.
        QStringList debug;
        // An entry can be a UserGroup value, a numeric id or a text, and a text may itself hold an
        // id.
        QList<ZTUserGroupRef> groups;
        // The answer for a list that comes down to nothing, such as blank texts or an inactive id.
        // It does not rescue undefined names, which fail even when it is true, and an empty list
        // without debug groups passes even when it is false.
        bool validWhenNoGroups;
        bool expected;
        QString warning; // "" for none
    };
    const QString s = QStringLiteral("shop");
    // Two rows traced: " 1 " is trimmed and read as id 1, which is manager, and the user holds 1,
    // so it passes. "77" matches no group, stays a text, and so fails with a warning although
    // validWhenNoGroups is true. Id 3 is known but inactive, so it is dropped without a warning
    // and the flag decides.
    const QList<Row> rows{
        {"a member passes", false, {}, {UserGroup::manager}, false, true, {}},
        {"a non-member fails", false, {}, {UserGroup::admin}, false, false, {}},
        {"names no group has warn and fail",
         false,
         {},
         {s, QStringLiteral("dna")},
         true,
         false,
         QStringLiteral("Undefined user-groups: {shop, dna}")},
        {"one defined name is enough to test",
         false,
         {},
         {s, QStringLiteral("manager")},
         true,
         true,
         {}},
        {"an active group's id counts as its name",
         false,
         {},
         {QStringLiteral(" 1 ")},
         false,
         true,
         {}},
        {"an inactive group's id counts as no group", false, {}, {3}, false, false, {}},
        {"an inactive group's id with validWhenNoGroups", false, {}, {qint64(3)}, true, true, {}},
        {"an unknown id stays its text",
         false,
         {},
         {QStringLiteral("77")},
         true,
         false,
         QStringLiteral("Undefined user-groups: {77}")},
        {"blank texts give validWhenNoGroups",
         false,
         {},
         {QStringLiteral("  "), QString()},
         false,
         false,
         {}},
        {"an empty list passes without debug groups", false, {}, {}, false, true, {}},
        {"root passes any list", true, {}, {QStringLiteral("nosuch")}, false, true, {}},
        {"root with debug manager is a manager",
         true,
         {QStringLiteral("manager")},
         {UserGroup::manager},
         false,
         true,
         {}},
        {"root with debug manager is no administrator",
         true,
         {QStringLiteral("manager")},
         {UserGroup::admin},
         false,
         false,
         {}},
        {"debug groups: an empty list gives validWhenNoGroups",
         true,
         {QStringLiteral("dev")},
         {},
         false,
         false,
         {}},
        {"debug groups: only they count, not the user's",
         false,
         {QStringLiteral("dev")},
         {UserGroup::manager},
         true,
         false,
         {}},
    };
    m_customers.put(makeCustomer(10, QStringLiteral("Acme")));
    m_customers.put(makeCustomer(1, kRoot));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh sign-in per row selects the row's customer and also resets the memory of
        // warnings already given.
        signIn(makeUser(5, row.root ? 1 : 10, {1, 3, 99}),
               row.root ? makeCustomer(1, kRoot) : makeCustomer(10, QStringLiteral("Acme")));
        m_model->setDebugUserGroups(row.debug);
        // With the wrong root status the answers below would mean nothing, so this ends the whole
        // test instead of one row.
        ASSERT_EQ(m_model->isRootUser(), row.root);
        // Capturing starts after the sign-in and the debug groups are set, so only the check
        // itself can add warnings.
        testing::CapturedLog log(QStringLiteral("ZTUserInfoModel"));
        EXPECT_EQ(m_model->isValidForUserGroups(row.groups, row.validWhenNoGroups), row.expected);
        const QStringList warnings =
            log.messages(QStringLiteral("ZTUserInfoModel"), Level::WARNING);
        // Compares the full list, so a repeated or an unexpected warning fails as well as a
        // missing one.
        EXPECT_EQ(warnings, row.warning.isEmpty() ? QStringList() : QStringList{row.warning});
    }
}

// The screens test their gates at every rebuild: an undefined set is told once per user signed
// in, another set at its first test.
TEST_F(UserInfoTest, AnUndefinedSetIsToldOncePerSignIn)
{
    signIn(makeUser(5, 10, {1}), makeCustomer(10, QStringLiteral("Acme")));
    testing::CapturedLog log(QStringLiteral("ZTUserInfoModel"));
    const auto warnings = [&] {
        return log.messages(QStringLiteral("ZTUserInfoModel"), Level::WARNING);
    };
    // All three calls answer false, but only the first one warns.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(m_model->isValidForUserGroups({QStringLiteral("shop")}));
    EXPECT_FALSE(m_model->isValidForUserGroups({QStringLiteral("tester")}));
    EXPECT_EQ(warnings(), (QStringList{QStringLiteral("Undefined user-groups: {shop}"),
                                       QStringLiteral("Undefined user-groups: {tester}")}));
    // User 6 instead of 5: the sets already told belong to the previous sign-in, so "shop" is told
    // again.
    signIn(makeUser(6, 10, {1}), makeCustomer(10, QStringLiteral("Acme")));
    EXPECT_FALSE(m_model->isValidForUserGroups({QStringLiteral("shop")}));
    // Shop and tester for the first user plus shop for the second makes three.
    EXPECT_EQ(warnings().size(), 3);
}

TEST_F(UserInfoTest, EffectiveAndPrettyGroupsSkipInactiveAndUnknownGroups)
{
    // Of the ids 3, 1, 99 and 1, the inactive 3, the unknown 99 and the repeated 1 drop out, which
    // leaves manager once.
    signIn(makeUser(5, 10, {3, 1, 99, 1}), makeCustomer(10, QStringLiteral("Acme")));
    EXPECT_EQ(m_model->effectiveUserGroups(), QStringList{QStringLiteral("manager")});
    EXPECT_EQ(m_model->prettyUserGroups(), QStringList{QStringLiteral("MANAGER")});
    EXPECT_TRUE(m_model->isManager());
    EXPECT_FALSE(m_model->isAdministrator());
    EXPECT_FALSE(m_model->isCampaign()); // the group exists but is inactive

    // Active debug groups come first; inactive ones and names without a group add nothing.
    m_model->setDebugUserGroups(
        {QStringLiteral("dev"), QStringLiteral("campaign"), QStringLiteral("nosuch")});
    // The effective list joins debug groups and the user's own, unlike isValidForUserGroups, which
    // looks at the debug groups alone once some are set.
    EXPECT_EQ(m_model->effectiveUserGroups(),
              (QStringList{QStringLiteral("dev"), QStringLiteral("manager")}));
    EXPECT_EQ(m_model->prettyUserGroups(),
              (QStringList{QStringLiteral("DEV"), QStringLiteral("MANAGER")}));

    // The debug groups outlive a sign-out.
    m_bus.fire(SignedOutEvent{});
    ASSERT_TRUE(waitUntil([&] { return !m_model->user(); }));
    // The list is kept as it was set, including the inactive and unknown names that never show up
    // among the effective groups.
    EXPECT_EQ(m_model->debugUserGroups().size(), 3);
    // Manager went with the user; dev needs no user to count.
    EXPECT_EQ(m_model->effectiveUserGroups(), QStringList{QStringLiteral("dev")});
}

TEST_F(UserInfoTest, SetWithTheHeldObjectChangesNothingAndAnEqualNewObjectRefreshes)
{
    // The returned pointer is the very object the model holds, which the first half of the test
    // depends on.
    const auto user = signIn(makeUser(5, 10, {1}), makeCustomer(10, QStringLiteral("Acme")));
    const auto firstCalls = m_server.requests().size();
    ASSERT_EQ(firstCalls, 1); // the account record; the customer came from the store
    QSignalSpy changed(m_model.get(), &ZTChangeNotifier::changed);
    Heard<UserInfoModelEvent> events(m_bus);

    runTask(m_model->set(user));
    // Lets deferred deliveries run, so that a count of zero means nothing was sent rather than not
    // sent yet.
    drainMicrotasks();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(events.events.isEmpty());
    EXPECT_EQ(m_server.requests().size(), firstCalls);

    // Same content at another address: set() goes by identity, so this copy causes a full refresh
    // with one notification, one event and one new account request.
    const auto equal = std::make_shared<const CorvaneUser>(*user);
    runTask(m_model->set(equal));
    drainMicrotasks();
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(events.events.size(), 1);
    EXPECT_EQ(events.events.first().userInfoModel, m_model.get());
    EXPECT_EQ(m_server.requests().size(), firstCalls + 1);
    // Compares pointers, so the model must have taken over the new object and not kept the old
    // equal one.
    EXPECT_EQ(m_model->user(), equal);
    EXPECT_TRUE(m_model->isActive());
    EXPECT_EQ(m_model->userInfo()->userName, QStringLiteral("ann"));
}

TEST_F(UserInfoTest, ImpersonatingTheOwnCustomerClearsItAndStillTellsEveryone)
{
    signIn(makeUser(5, 1, {}), makeCustomer(1, kRoot));
    ASSERT_TRUE(m_model->isOnRootScaffold());
    EXPECT_EQ(m_theme.theme(), ZTTheme::ZelmoTarrowin);
    // Forgets the sign-in's requests, so the empty list at the end speaks for the two
    // impersonation steps alone.
    m_server.clearRequests();
    Heard<UserIsImpersonatingEvent> impersonating(m_bus);
    Heard<UserInfoModelEvent> modelEvents(m_bus);
    QSignalSpy themes(m_model.get(), &ZTUserInfoModel::themeChosen);

    // The lower-case name still selects the Vesmar theme.
    m_model->setImpersonateFor(
        std::make_shared<const CorvaneCustomer>(makeCustomer(20, QStringLiteral("vesmar"))));
    drainMicrotasks();
    EXPECT_EQ(m_model->customerId(), 20);
    EXPECT_FALSE(m_model->isNotImpersonating());
    // Root status follows the user's own customer, not the one worked for; otherwise a root user
    // would lose it by impersonating.
    EXPECT_TRUE(m_model->isRootUser());
    EXPECT_EQ(m_theme.theme(), ZTTheme::Vesmar);
    ASSERT_EQ(themes.count(), 1);
    EXPECT_EQ(themes.first().first().value<ZTTheme>(), ZTTheme::Vesmar);

    // Choosing the own customer ends the impersonation instead of storing customer 1 as
    // impersonated.
    m_model->setImpersonateFor(std::make_shared<const CorvaneCustomer>(makeCustomer(1, kRoot)));
    drainMicrotasks();
    EXPECT_TRUE(m_model->isNotImpersonating());
    EXPECT_EQ(m_model->customerId(), 1);
    EXPECT_EQ(m_theme.theme(), ZTTheme::ZelmoTarrowin);
    // One event for starting and one for ending the impersonation.
    EXPECT_EQ(impersonating.events.size(), 2);
    EXPECT_EQ(modelEvents.events.size(), 2);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// With an empty customers store the own customer is asked for; a root user then works for the
// customer named on the command line, anyone else tells the configuration the own name.
TEST_F(UserInfoTest, SetFetchesTheOwnCustomerAndImpersonatesTheConfiguredOne)
{
    const JsonValue root = makeCustomer(1, kRoot).toJson();
    const JsonValue acme = makeCustomer(10, QStringLiteral("Acme")).toJson();
    m_server.setResult(kUsers, QStringLiteral("findUserInfoByAuthId"),
                       accountJson(7, QStringLiteral("ann")));
    // Any id other than 1 gets Acme, so the name checks further down are what show that the right
    // customer was asked for.
    m_server.setHandler(kCustomers, QStringLiteral("findById"), [&](const RecordedRequest &r) {
        const JsonValue answer = r.argument(u"id").toInt() == 1 ? root : acme;
        return HttpReply{200, writeJson(answer)};
    });
    // Answers Tovani for whatever name is sent; the name in the request is therefore checked
    // separately below.
    m_server.setResult(kCustomers, QStringLiteral("findByNameIgnoreCase"),
                       makeCustomer(30, QStringLiteral("Tovani")).toJson());
    Heard<UserIsImpersonatingEvent> impersonating(m_bus);

    m_configuration.value = QStringLiteral("tovani");
    // Calls set() directly, because the fixture's signIn takes a ready customer and this test
    // wants it fetched.
    runTask(m_model->set(std::make_shared<const CorvaneUser>(makeUser(5, 1))));
    drainMicrotasks();
    EXPECT_EQ(m_model->customer()->name, kRoot);
    ASSERT_TRUE(m_model->impersonateFor());
    // customerId() gives the impersonated customer, 30, while customer() above remains the own
    // one.
    EXPECT_EQ(m_model->customerId(), 30);
    EXPECT_EQ(m_theme.theme(), ZTTheme::Tovani);
    EXPECT_EQ(impersonating.events.size(), 1);
    const auto byName = calls(kCustomers, QStringLiteral("findByNameIgnoreCase"));
    ASSERT_EQ(byName.size(), 1);
    EXPECT_EQ(byName.first().argument(u"name").toString(), QStringLiteral("tovani"));
    // For a root user the configured name is input and stays as typed; it is not overwritten with
    // "Tovani" or the root name.
    EXPECT_EQ(m_configuration.value, QStringLiteral("tovani"));

    // After a sign-out, with no customer named, a user of another customer.
    m_bus.fire(SignedOutEvent{});
    ASSERT_TRUE(waitUntil([&] { return !m_model->user(); }));
    EXPECT_FALSE(m_model->impersonateFor());
    // Emptied so that the "Acme" found below can only have been written by set().
    m_configuration.value.clear();
    runTask(m_model->set(std::make_shared<const CorvaneUser>(makeUser(6, 10))));
    EXPECT_FALSE(m_model->isRootUser());
    EXPECT_EQ(m_model->customer()->name, QStringLiteral("Acme"));
    EXPECT_EQ(m_configuration.value, QStringLiteral("Acme"));
    // Still the one call from the root user: the second sign-in looks nobody up by name.
    EXPECT_EQ(calls(kCustomers, QStringLiteral("findByNameIgnoreCase")).size(), 1);
}

TEST_F(UserInfoTest, IsValidForUserAndUsers)
{
    CorvaneFile linked = CorvaneFile::empty();
    // The name ties the file to user 12: that user passes, user 13 does not, and a root user
    // passes anyway. A name without such a mark, like "Poster", restricts nobody.
    linked.name = QStringLiteral("#user:12;");
    CorvaneFile plain = CorvaneFile::empty();
    plain.name = QStringLiteral("Poster");
    // An empty list restricts nobody.
    const FieldValue none = QStringList();
    const FieldValue ann = QStringList{QStringLiteral("ann")};
    const FieldValue bo = QStringList{QStringLiteral("bo")};
    const FieldValue twelve = QList<qint64>{12};

    signIn(makeUser(12, 10), makeCustomer(10, QStringLiteral("Acme")));
    EXPECT_TRUE(m_model->isValidForUser(linked));
    EXPECT_TRUE(m_model->isValidForUser(plain));
    EXPECT_TRUE(m_model->isValidForUsers(none));
    EXPECT_TRUE(m_model->isValidForUsers(ann)); // the account's user name
    EXPECT_FALSE(m_model->isValidForUsers(bo));
    EXPECT_TRUE(m_model->isValidForUsers(twelve));                           // the record id
    EXPECT_TRUE(m_model->isValidForUsers(FieldValue(QStringLiteral("bo")))); // no list

    signIn(makeUser(13, 10), makeCustomer(10, QStringLiteral("Acme")));
    EXPECT_FALSE(m_model->isValidForUser(linked));
    EXPECT_TRUE(m_model->isValidForUser(plain));
    EXPECT_FALSE(m_model->isValidForUsers(twelve));

    // Same user id 13 as before, now under the root customer: the two checks that refuse other
    // users both pass.
    signIn(makeUser(13, 1), makeCustomer(1, kRoot));
    EXPECT_TRUE(m_model->isValidForUser(linked));
    EXPECT_TRUE(m_model->isValidForUsers(bo));
}

} // namespace
} // namespace zt::user_info_test
