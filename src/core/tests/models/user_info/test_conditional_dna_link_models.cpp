/*
 * Tests the two models that offer a choice of branch link, one for plain users and one for
 * managers, against a fake server and an event bus. A user's choice goes through the record
 * access: the server's copy is fetched, changed and written back, and the result is announced on
 * the bus as a dashboard update or an error. A manager's choice only changes the shared user-info
 * model and makes no server call. Tests sign a user in first, then build the model under test.
 */
#include "core/models/zt_conditional_dna_link_models.h"

#include "core/models/zt_user_info_model.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/records/entity_records.h"
#include "user_info_fixture.h"

namespace zt::user_info_test {
namespace conditional_links {

using namespace Qt::StringLiterals;

const QString kLink = u"userShopDnaLink"_s;
const QString kLinks = u"userShopDnaLinks"_s;

// Campaign users (group 5) and campaign managers (groups 1 and 5) of customer 10, whose records
// carry the branch-link definitions 501 and 502.
class ConditionalDnaLinkTest : public UserInfoTest
{
protected:
    // The base set-up comes first, because the definitions, groups and client used below belong to
    // it.
    void SetUp() override
    {
        UserInfoTest::SetUp();
        for (const auto &[id, name, type] :
             {std::tuple{501, kLink, u"DnaLink"_s}, std::tuple{502, kLinks, u"DnaLinks"_s}}) {
            CorvaneMetadataDefinition d = namedRecord<CorvaneMetadataDefinition>(id, name, true);
            d.inputType = type;
            m_definitions.put(d);
        }
        m_groups.put(makeGroup(5, u"campaign"_s));
        m_access = std::make_unique<UserRecordAccess>(*m_client);
    }

    // Builds user 5 of customer 10 with the first link as the single choice and the full list
    // beside it. An empty list gives 0, since first() may not be called on it. Version 3 lets a
    // test tell this record from a newer server copy.
    CorvaneUser branchUser(QList<qint64> links, bool manager = false)
    {
        CorvaneUser user = makeUser(5, 10, manager ? QList<qint64>{1, 5} : QList<qint64>{5});
        user.metadataDefinitionIds = QList<qint64>{501, 502};
        user.version = 3;
        user.setField(kLink, FieldValue(links.isEmpty() ? qint64(0) : links.first()));
        user.setField(kLinks, FieldValue(links));
        return user;
    }
    void signInAs(const CorvaneUser &user) { signIn(user, makeCustomer(10, u"Acme"_s)); }
    // The server's copy of the user record and its answer to the save.
    void serve(const CorvaneUser &stored, bool saves)
    {
        m_server.setResult(kUsers, u"findById"_s, stored.toJson());
        m_server.setResult(kUsers, u"update"_s, JsonValue(saves));
    }
    // Waits for the condition instead of reading it once, so a model may work it out after
    // construction.
    bool settled(ZTConditionalDnaLinkModel &model, bool expected)
    {
        return waitUntil([&] { return model.hasMultipleDnaLinks() == expected; });
    }

    IUserRecordAccess &users() { return *m_access; }

    std::unique_ptr<UserRecordAccess> m_access;
};

TEST_F(ConditionalDnaLinkTest, TheConditionNeedsSeveralLinksAndTheRightRole)
{
    struct Case
    {
        const char *name;
        QList<qint64> links;
        bool manager;
        bool userModel, managerModel;
    };
    // The two models divide the roles: with links 900 and 901 the plain user satisfies only the
    // user model, and the manager only the manager model.
    const Case cases[] = {
        {"one link", {900}, false, false, false},
        {"two links", {900, 901}, false, true, false},
        {"a manager with two links", {900, 901}, true, false, true},
    };
    for (const Case &c : cases) {
        signInAs(branchUser(c.links, c.manager));
        ZTConditionalDnaLinkUserModel user(users(), m_bus, *m_model, nullptr);
        ZTConditionalDnaLinkManagerModel manager(m_bus, *m_model, nullptr);
        // Waiting for false can succeed at once, so deferred work runs first to let a wrong true
        // show up.
        drainMicrotasks();
        EXPECT_TRUE(settled(user, c.userModel)) << c.name;
        EXPECT_TRUE(settled(manager, c.managerModel)) << c.name;
    }
}

TEST_F(ConditionalDnaLinkTest, AUserChoiceIsSavedOnAFetchedCopyAndARefusalIsReported)
{
    const CorvaneUser user = branchUser({900, 901});
    signInAs(user);
    ZTConditionalDnaLinkUserModel model(users(), m_bus, *m_model, nullptr);
    Heard<ZTDashboardUpdateRequestEvent> updates(m_bus);
    Heard<SimpleErrorEvent> errors(m_bus);

    // The server's copy is newer than the model's: that copy, with its version, is written.
    CorvaneUser stored = user;
    stored.version = 4;
    serve(stored, true);
    EXPECT_TRUE(runTask(model.controller().setActiveDnaLink(901)));
    const QList<RecordedRequest> saves = calls(kUsers, u"update"_s);
    // Stops here when nothing was saved, since last() below needs an element.
    ASSERT_EQ(saves.size(), 1);
    const JsonMapPtr sent = saves.last().argument(u"user"_s).toMap();
    ASSERT_TRUE(sent);
    // The signed-in record has version 3, so a 4 proves that the fetched copy was sent.
    EXPECT_EQ(sent->value(u"version").toInt(), 4);
    drainMicrotasks();
    EXPECT_EQ(updates.events.size(), 1);

    // A refused save is reported and asks no dashboard update; an id of 0 asks nothing.
    serve(stored, false);
    EXPECT_FALSE(runTask(model.controller().setActiveDnaLink(900)));
    EXPECT_FALSE(runTask(model.controller().setActiveDnaLink(0)));
    drainMicrotasks();
    EXPECT_EQ(updates.events.size(), 1);
    EXPECT_EQ(errors.events.size(), 1);
    // The two updates are for 901 and 900. The call with 0 returned false without reaching the
    // server, and it added no error event either.
    EXPECT_EQ(calls(kUsers, u"update"_s).size(), 2);
}

TEST_F(ConditionalDnaLinkTest, AManagerChoiceStaysInMemory)
{
    signInAs(branchUser({900, 901}, true));
    ZTConditionalDnaLinkManagerModel model(m_bus, *m_model, nullptr);
    Heard<ZTDashboardUpdateRequestEvent> updates(m_bus);
    EXPECT_TRUE(runTask(model.controller().setActiveDnaLink(901)));
    EXPECT_EQ(m_model->getUserDnaLinkRecordId(), 901);
    // For a manager 0 is a valid choice: it clears the link, succeeds and asks for a dashboard
    // update, while the user model turns it down.
    EXPECT_TRUE(runTask(model.controller().setActiveDnaLink(0))); // the clear button
    EXPECT_EQ(m_model->getUserDnaLinkRecordId(), 0);
    drainMicrotasks();
    EXPECT_EQ(updates.events.size(), 2);
    EXPECT_TRUE(calls(kUsers, u"update"_s).isEmpty());
    EXPECT_TRUE(calls(kUsers, u"findById"_s).isEmpty());
}

TEST_F(ConditionalDnaLinkTest, AChangeOfABranchFileRaisesTheRevision)
{
    signInAs(branchUser({900, 901}));
    ZTConditionalDnaLinkUserModel model(users(), m_bus, *m_model, nullptr);
    // Link 901 is in the user's list and 777 is not, so two reports leave the revision at 1.
    model.ON_FileChanged(901, 300);
    model.ON_FileChanged(777, 300); // not one of his branches
    EXPECT_EQ(model.revision(), 1);
}

} // namespace conditional_links
} // namespace zt::user_info_test
