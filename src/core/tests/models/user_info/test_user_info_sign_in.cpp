#include "../../stores/users/people_store_fixture.h"
#include "user_info_fixture.h"

#include "core/stores/metadata_definitions_store.h"

namespace zt {
namespace {

using user_info_test::accountJson;
using user_info_test::FakeConfiguration;

// Signed in from the account's sign-in until this device signs out.
using AccountSession = user_info_test::FakeUserSession;

// One sign-in of account 11 (customer 3, "Noord") against the loopback server, in the order
// of the sign-in bootstrap, with the real customers, user-groups, users and metadata
// definitions stores in the model's places.
class UserInfoSignInTest : public PeopleStoreTest
{
protected:
    void SetUp() override
    {
        PeopleStoreTest::SetUp();
        seed(personRecord<CorvaneCustomer>(kRootCustomer, kRootCustomer, u"ZelmoTarrowin"_qs));
        seed(personRecord<CorvaneCustomer>(kCustomer, kCustomer, u"Noord"_qs));
        seed(personRecord<CorvaneCustomer>(4, 4, u"Zuid"_qs));
        m_manager = seedGroup(u"manager"_qs, true);
        m_admin = seedGroup(u"admin"_qs, true);
        seed(personRecord<CorvaneUserGroup>(0, 4, u"admin"_qs)); // another customer's
        CorvaneUser user = personRecord<CorvaneUser>(0, kCustomer, u"ann"_qs);
        user.userInfo = 11;
        user.active = true;
        user.userGroupIds = QList<qint64>{m_manager};
        m_userId = seed(user);
        m_records.serveClass(kDefinitionClass);
        CorvaneMetadataDefinition link =
            personRecord<CorvaneMetadataDefinition>(0, kCustomer, u"userShopDnaLink"_qs);
        link.inputType = u"DnaLink"_qs;
        seed(link);
        seed(personRecord<CorvaneUser>(0, kCustomer, u"bob"_qs));
        m_server.setResult(RecordFixtures::persisterOf(kUserClass), QStringLiteral("findByAuthId"),
                           JsonValue(m_records.record(kUserClass, m_userId)));
        m_server.setResult(RecordFixtures::persisterOf(kUserClass),
                           QStringLiteral("findUserInfoByAuthId"), accountJson(11, u"ann"_qs));

        m_customers = std::make_unique<CustomersStore>(*m_client, m_bus, kDelays);
        m_model = std::make_unique<ZTUserInfoModel>(*m_client, m_session, m_bus, m_configuration,
                                                    nullptr, *m_customers);
        m_groups = std::make_unique<UserGroupsStore>(*m_client, m_bus, *m_model, kDelays);
        m_users = std::make_unique<UsersStore>(*m_client, m_bus, *m_model, kDelays);
        UserGroupsStore *groups = m_groups.get();
        m_model->setUserGroupsStore(groups, [groups] { return groups->fetch(); });
        m_definitions = std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model);
        m_model->setMetadataDefinitionsStore(m_definitions.get());
    }
    void TearDown() override
    {
        m_definitions.reset();
        m_users.reset();
        m_groups.reset();
        m_model.reset();
        m_customers.reset();
        PeopleStoreTest::TearDown();
    }

    qint64 seedGroup(const QString &name, bool active)
    {
        CorvaneUserGroup group = personRecord<CorvaneUserGroup>(0, kCustomer, name);
        group.active = active;
        group.description = name.toUpper();
        return seed(group);
    }

    // The bootstrap's steps that concern these stores and the model.
    void signIn()
    {
        signInAs(11);
        m_session.signedIn = true;
        followNotifications();
        const std::optional<CorvaneUser> found =
            runTask(m_client->corvaneUserPersister.findByAuthId(11));
        ASSERT_TRUE(found.has_value());
        m_user = std::make_shared<const CorvaneUser>(*found);
        runTask(m_model->set(m_user));
        runTask(m_groups->fetch());
        runTask(m_customers->fetchById(m_user->customerId));
        m_model->refreshUserGroups();
        m_bus.fire(UserInfoEvent{m_model.get(), m_user});
        m_bus.fire(SignedInEvent{});
        drainMicrotasks();
    }

    AccountSession m_session;
    FakeConfiguration m_configuration;
    std::unique_ptr<CustomersStore> m_customers;
    std::unique_ptr<ZTUserInfoModel> m_model;
    std::unique_ptr<UserGroupsStore> m_groups;
    std::unique_ptr<UsersStore> m_users;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    static inline const QString kDefinitionClass = QStringLiteral("CorvaneMetadataDefinition");
    RecordPtr<CorvaneUser> m_user;
    qint64 m_manager = 0;
    qint64 m_admin = 0;
    qint64 m_userId = 0;
};

TEST_F(UserInfoSignInTest, OneSignInFillsTheStoresAndTheModelAnswersFromThem)
{
    signIn();
    // The model: the user record, the own customer, the groups from the store.
    EXPECT_EQ(m_model->user().get(), m_user.get());
    ASSERT_TRUE(m_model->customer());
    EXPECT_EQ(m_model->customer()->name, u"Noord");
    EXPECT_EQ(m_model->customerId(), kCustomer);
    EXPECT_EQ(m_configuration.value, u"Noord");
    EXPECT_TRUE(m_model->isActive());
    EXPECT_FALSE(m_model->isRootUser());

    // The stores: the groups of customer 3 (loaded by the store when the customer became
    // known, and again by the bootstrap), and after the sign-in the customers the account may
    // read.
    EXPECT_EQ(m_groups->customerId(), kCustomer);
    EXPECT_EQ(m_groups->length(), 2);
    ASSERT_TRUE(until([&] { return m_customers->length() == 1; }));
    EXPECT_TRUE(m_customers->findById(kCustomer) != nullptr);
    EXPECT_EQ(m_users->customerId(), kCustomer);
    EXPECT_TRUE(m_users->isEmpty()) << "users are loaded on demand only";
    // The definitions load when the customer becomes known; the model finds its branch-link
    // field among them.
    ASSERT_TRUE(until([&] { return m_definitions->length() == 1; }));
    EXPECT_EQ(m_model->getUserDnaLinkMetadataDefinition()->name, u"userShopDnaLink");

    EXPECT_EQ(m_model->effectiveUserGroups(), QStringList{u"manager"_qs});
    EXPECT_EQ(m_model->prettyUserGroups(), QStringList{u"MANAGER"_qs});
    EXPECT_TRUE(m_model->isManager());
    EXPECT_FALSE(m_model->isAdministrator());
    EXPECT_TRUE(m_model->isValidForUserGroups({u"admin"_qs, u"manager"_qs}));

    // A manager is shown the customer's users.
    EXPECT_TRUE(m_model->seesAllUsers());
    runTask(m_users->fetch());
    EXPECT_EQ(m_users->length(), 2);
    EXPECT_EQ(m_model->userId(), m_userId);
}

// A control built during the sign-in start reads the groups when the model notifies; the
// start fills the groups store itself, so the recompute must be announced, and only then.
TEST_F(UserInfoSignInTest, TheGroupsOfTheSignInStartAreAnnouncedOnce)
{
    QStringList groupsWhenNotified;
    QObject::connect(m_model.get(), &ZTChangeNotifier::changed, m_model.get(),
                     [&] { groupsWhenNotified = m_model->prettyUserGroups(); });
    signIn();
    EXPECT_EQ(groupsWhenNotified, QStringList{u"MANAGER"_qs});

    int notified = 0;
    QObject::connect(m_model.get(), &ZTChangeNotifier::changed, m_model.get(), [&] { ++notified; });
    m_model->refreshUserGroups();
    EXPECT_EQ(notified, 0) << "unchanged groups are not announced again";
}

TEST_F(UserInfoSignInTest, PushesOfTheOwnUserAndOfTheGroupsReachTheModelThroughTheStores)
{
    signIn();
    ASSERT_FALSE(m_model->isAdministrator());

    // The user is made an administrator on the server: the model and the users store refetch
    // the own record.
    CorvaneUser changed = *m_user;
    changed.userGroupIds = QList<qint64>{m_manager, m_admin};
    writeAndWait(changed);
    ASSERT_TRUE(until([&] { return m_model->isAdministrator(); }));
    EXPECT_TRUE(until([&] { return m_users->findById(m_userId) != nullptr; }))
        << "the own record is followed";

    // A group is switched off: the model waits for the groups store's load, then recomputes.
    CorvaneUserGroup off = personRecord<CorvaneUserGroup>(m_admin, kCustomer, u"admin"_qs);
    off.active = false;
    off.description = u"ADMIN"_qs;
    writeAndWait(off);
    ASSERT_TRUE(until([&] { return !m_model->isAdministrator(); }));
    EXPECT_FALSE(m_groups->findById(m_admin)->active);
    EXPECT_TRUE(m_model->isManager());

    // A change of the customer worked for (here back to the own one) empties the stores of one
    // customer, which load again with the model's next notification; the customers store keeps
    // its customers and asks only for a missing one. What the pushes above set off is over
    // first: a slow machine may still be asking for the customer of the refetched user.
    int customerCalls = -1;
    for (int rounds = 0;
         rounds < 50 && customerCalls != unaryCalls(kCustomerClass, QStringLiteral("findById"));
         ++rounds) {
        customerCalls = unaryCalls(kCustomerClass, QStringLiteral("findById"));
        settle();
    }
    const int groupLoads = streamsOf(kUserGroupClass, QStringLiteral("find"));
    m_model->setImpersonateFor(m_customers->findById(kCustomer));
    ASSERT_TRUE(
        until([&] { return streamsOf(kUserGroupClass, QStringLiteral("find")) > groupLoads; }));
    ASSERT_TRUE(until([&] { return m_groups->length() == 2; }));
    settle();
    EXPECT_EQ(streamsOf(kUserGroupClass, QStringLiteral("find")), groupLoads + 1);
    EXPECT_EQ(m_customers->length(), 1);
    EXPECT_EQ(unaryCalls(kCustomerClass, QStringLiteral("findById")), customerCalls);

    // Sign-out empties the stores and the model.
    m_bus.fire(SignedOutEvent{});
    ASSERT_TRUE(until([&] { return !m_model->user(); }));
    EXPECT_TRUE(m_groups->isEmpty());
    EXPECT_TRUE(m_customers->isEmpty());
    EXPECT_EQ(m_groups->customerId(), 0);
}

} // namespace
} // namespace zt
