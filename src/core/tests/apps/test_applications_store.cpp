/*
 * Tests the store of open application tabs, where each unique tag has at most one tab and a tab
 * can carry one slideout as its child. ApplicationsStoreTest works on the store directly, with a
 * spy that counts change notifications and is cleared just before the step under test. The store
 * keeps an active id, and adding, attaching, removing and stopping all move it, so many tests
 * activate a chosen tab again after their set-up. The last test covers the store tied to the event
 * bus, which empties itself on sign-out and impersonation until it is disposed.
 */
#include "core/apps/applications_store.h"
#include "core/apps/zt_applications_store.h"

#include "apps_fixture.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "pkg_core/zt_microtask.h"
#include "zt_captured_log.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

using testing::AppsFixture;
namespace Tags = ZTComponentTags;

struct ApplicationsStoreTest : AppsFixture
{
    ApplicationsStoreTest()
        : store(bus)
        , notifications(&store, &ZTChangeNotifier::changed)
    {}

    // Opens tabs "a", "b", "c" (users, file system, customers) and activates `active`.
    void openThree(const QString &active = {})
    {
        // Each add activates its own tab, so without an argument "c" is the active one afterwards.
        store.add(tab(info(u"a"_qs, Tags::usersApp)));
        store.add(tab(info(u"b"_qs, Tags::fileSystemApp)));
        store.add(tab(info(u"c"_qs, Tags::customersApp)));
        if (!active.isEmpty())
            store.activate(active);
        // Drops the notifications of the set-up, so that a test counts only its own.
        notifications.clear();
    }
    QStringList ids() const
    {
        // Keeps the tab order, which the tests compare to tell a replacement in place from a new
        // tab at the end.
        QStringList out;
        for (const auto &open : store.tabs())
            out << open->id;
        return out;
    }

    // Has to stand before the spy: members are built in this order, and the spy connects to the
    // store.
    ZTApplicationsStoreImpl store;
    QSignalSpy notifications;
};

// The store builds no screen: it keeps the guarded pointer whoever shows the tabs sets.
TEST_F(ApplicationsStoreTest, AddKeepsTheInfoAndActivatesWithoutBuilding)
{
    ZTApplicationInfo users = info(u"a"_qs, Tags::usersApp, u"{\"id\":1}"_qs);
    store.add(tab(users));
    ASSERT_EQ(ids(), QStringList{u"a"_qs});
    EXPECT_EQ(store.activeId(), std::optional<QString>(u"a"_qs));
    // Adding and activating together are told to listeners as one change.
    EXPECT_EQ(notifications.count(), 1);
    EXPECT_EQ(store.tabs().at(0)->info.payload, users.payload);
    EXPECT_TRUE(store.tabs().at(0)->info.componentRef.isNull());
    EXPECT_EQ(builds, 0);

    QWidget shown;
    // The pointer is set from outside and only guarded: the store does not own the widget, which
    // lives on this test's stack.
    store.fetch(u"a"_qs)->info.componentRef = &shown;
    EXPECT_EQ(store.findForWidget(&shown)->componentId, u"a");
    // Infos without a screen hold a null pointer too, so a null widget must not be taken as a
    // match for one of them.
    EXPECT_FALSE(store.findForWidget(nullptr).has_value());
}

TEST_F(ApplicationsStoreTest, AddOfAnOpenTagActivatesAMatchAndReplacesOtherwise)
{
    store.add(tab(info(u"a"_qs, Tags::usersApp, u"{\"id\":1}"_qs)));
    store.add(tab(info(u"b"_qs, Tags::fileSystemApp)));
    // Kept so that the check below can show that the very same tab object stays, not an equal new
    // one.
    const ZTTabbedApplicationPtr first = store.fetch(u"a"_qs);

    store.add(tab(info(u"a2"_qs, Tags::usersApp, u"{\"id\":1}"_qs)));
    EXPECT_EQ(ids(), (QStringList{u"a"_qs, u"b"_qs})) << "a matching open tab is kept";
    EXPECT_EQ(store.activeId(), std::optional<QString>(u"a"_qs));
    EXPECT_EQ(store.fetch(u"a"_qs), first);

    // The ids 1 and 2 in the payloads differ, so the open tab does not match and the new one takes
    // its place at the front.
    store.add(tab(info(u"a3"_qs, Tags::usersApp, u"{\"id\":2}"_qs)));
    EXPECT_EQ(ids(), (QStringList{u"a3"_qs, u"b"_qs})) << "replaced in place";
    EXPECT_EQ(store.activeId(), std::optional<QString>(u"a3"_qs));

    // Shares its tag with "b" but not its unique tag, so it neither activates nor replaces that
    // tab.
    ZTApplicationInfo imagebank = info(u"d"_qs, Tags::fileSystemApp);
    imagebank.componentUnique = u"imagebank"_qs;
    store.add(tab(imagebank));
    EXPECT_EQ(ids(), (QStringList{u"a3"_qs, u"b"_qs, u"d"_qs})) << "another unique tag: own tab";
}

TEST_F(ApplicationsStoreTest, RemoveActivatesTheNeighbour)
{
    // The tab that moves into the freed place becomes active: removing "b" from a, b, c gives "c".
    // After the last tab it is the one before: removing "c" gives "b". A slideout's id activates
    // the tab that holds it, here "b", and takes no tab away.
    const struct
    {
        const char *name;
        const char *active;
        const char *removed;
        QStringList left;
        std::optional<QString> activeAfter;
    } cases[] = {
        {"active middle tab", "b", "b", {u"a"_qs, u"c"_qs}, u"c"_qs},
        {"last tab", "c", "c", {u"a"_qs, u"b"_qs}, u"b"_qs},
        {"a slideout's id keeps the tabs", "c", "s", {u"a"_qs, u"b"_qs, u"c"_qs}, u"b"_qs},
        {"an unknown id re-activates the active tab",
         "a",
         "zz",
         {u"a"_qs, u"b"_qs, u"c"_qs},
         u"a"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store, so what the row before left behind has to go first.
        store.clear();
        openThree(QString::fromUtf8(c.active));
        store.attachChild(store.fetch(u"b"_qs), child(u"s"_qs, u"b"_qs));
        // Needed again because attaching the child has just made its parent "b" active.
        store.activate(QString::fromUtf8(c.active));
        notifications.clear();
        store.remove(QString::fromUtf8(c.removed));
        EXPECT_EQ(ids(), c.left);
        EXPECT_EQ(store.activeId(), c.activeAfter);
        // One notification in each row, also for the unknown id, where the tabs and the active id
        // stay the same.
        EXPECT_EQ(notifications.count(), 1);
    }

    store.clear();
    store.add(tab(info(u"a"_qs, Tags::usersApp)));
    store.remove(u"a"_qs);
    EXPECT_FALSE(store.hasItems());
    EXPECT_FALSE(store.activeId().has_value()) << "removing the only tab leaves none active";

    // Starts capturing before the call whose message is counted below.
    testing::CapturedLog log(u"ZTApplicationsStore"_s);
    notifications.clear();
    store.remove(u"zz"_qs);
    EXPECT_EQ(notifications.count(), 0) << "nothing found and nothing active: no change";
    EXPECT_EQ(log.messages(u"ZTApplicationsStore"_s, Level::FINEST)
                  .filter(u"Cannot find child app"_qs)
                  .size(),
              1);
}

TEST_F(ApplicationsStoreTest, LookupsFallBackToTheActiveTab)
{
    openThree(u"c"_qs);
    store.attachChild(store.fetch(u"a"_qs), child(u"s"_qs, u"a"_qs));
    // Attaching the child made "a" active; from here "b" is the tab to fall back to.
    store.activate(u"b"_qs);
    // A slideout's id leads to its parent in both look-ups. For an unknown or empty id, findById
    // gives the active tab "b", while findTabOrChild gives none.
    const struct
    {
        const char *id;
        const char *byId;       // findById
        const char *tabOrChild; // findTabOrChild
    } cases[] = {
        {"a", "a", "a"},
        {"s", "a", "a"},
        {"zz", "b", nullptr},
        {"", "b", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromUtf8(c.id);
        EXPECT_EQ(store.findById(id)->id, QString::fromUtf8(c.byId));
        const ZTTabbedApplicationPtr strict = store.findTabOrChild(id);
        // A missing tab becomes an empty string on the left, and fromUtf8 of a null pointer gives
        // one too, so the two compare equal.
        EXPECT_EQ(strict ? strict->id : QString(), QString::fromUtf8(c.tabOrChild));
    }
    EXPECT_EQ(store.indexOf(u"s"_qs), 0);
    // Falls back like findById: "zz" is unknown and the active "b" has index 1.
    EXPECT_EQ(store.indexOf(u"zz"_qs), 1);
    // Found through the child's parentId alone: "t" was never attached to a tab.
    EXPECT_EQ(store.findForChild(child(u"t"_qs, u"c"_qs))->id, u"c");

    store.activate(u"s"_qs);
    EXPECT_EQ(store.activeIndex(), 0) << "a child's id marks its parent";
    EXPECT_FALSE(store.activeHasSlideout()) << "the active id names no tab";
    store.activate(u"a"_qs);
    EXPECT_TRUE(store.activeHasSlideout());
    QWidget slideout;
    store.fetch(u"a"_qs)->info.childApp->componentRef = &slideout;
    // The search also covers slideouts, and the info returned is the child's own, not its
    // parent's.
    EXPECT_EQ(store.findForWidget(&slideout)->componentId, u"s");

    // An empty id leaves no tab active, so there is nothing to fall back to and the look-ups give
    // null or -1.
    store.activate(QString());
    EXPECT_EQ(store.findById(u"zz"_qs), nullptr);
    EXPECT_EQ(store.indexOf(u"zz"_qs), -1);
    EXPECT_EQ(store.activeIndex(), -1);
    EXPECT_FALSE(store.activeHasSlideout());
}

TEST_F(ApplicationsStoreTest, ChildrenAreReplacedAndStoppedWithTheirInfo)
{
    openThree(u"c"_qs);
    // The result is the child that was replaced; here there was none, so it is empty.
    EXPECT_FALSE(store.attachChild(store.fetch(u"b"_qs), child(u"s1"_qs, u"b"_qs)).has_value());
    EXPECT_EQ(store.activeId(), std::optional<QString>(u"b"_qs)) << "the parent becomes active";

    // A child comes in without a screen: one is built for its tab.
    QWidget elsewhere;
    ZTApplicationInfo viewer = child(u"s2"_qs, u"b"_qs, Tags::userRecordViewerSlideout);
    // Points to a widget made elsewhere, to show that attachChild() does not keep it.
    viewer.componentRef = &elsewhere;
    const auto replaced = store.attachChild(store.fetch(u"b"_qs), viewer);
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(replaced->componentId, u"s1");
    EXPECT_TRUE(store.fetch(u"b"_qs)->info.childApp->componentRef.isNull());
    EXPECT_EQ(ids(), (QStringList{u"a"_qs, u"b"_qs, u"c"_qs}));

    // A late stop from the replaced slideout closes nothing.
    testing::CapturedLog log(u"ZTApplicationsStore"_s);
    notifications.clear();
    // "s1" was already replaced by "s2". If the stop went by parent and not by id, it would close
    // the newer slideout.
    EXPECT_FALSE(store.stop(u"s1"_qs).has_value());
    EXPECT_EQ(store.fetch(u"b"_qs)->info.childApp->componentId, u"s2");
    EXPECT_EQ(notifications.count(), 0);
    EXPECT_EQ(log.messages(u"ZTApplicationsStore"_s, Level::INFO).filter(u"s1"_qs).size(), 1);

    // The listeners hear of a stop once, with the child gone already.
    store.activate(u"c"_qs);
    bool childGoneWhenTold = false;
    auto told = QObject::connect(&store, &ZTChangeNotifier::changed, &context, [&] {
        // Looks at the store during the notification itself. A store that told its listeners
        // before removing the child would still show it here.
        childGoneWhenTold = store.fetch(u"b"_qs)->info.childApp == nullptr;
    });
    notifications.clear();
    const auto stoppedChild = store.stop(u"s2"_qs);
    // Cut off before tab "b" is stopped below; after that, fetch() would have no "b" for the
    // lambda to look into.
    QObject::disconnect(told);
    EXPECT_EQ(notifications.count(), 1);
    EXPECT_TRUE(childGoneWhenTold);
    ASSERT_TRUE(stoppedChild.has_value());
    EXPECT_EQ(stoppedChild->componentId, u"s2");
    EXPECT_EQ(store.fetch(u"b"_qs)->info.childApp, nullptr);
    // "c" was made active before the stop, so "b" can only be active because its child was closed.
    EXPECT_EQ(store.activeId(), std::optional<QString>(u"b"_qs))
        << "closing a child shows its parent";

    store.attachChild(store.fetch(u"b"_qs), child(u"s3"_qs, u"b"_qs));
    const auto stoppedTab = store.stop(u"b"_qs);
    ASSERT_TRUE(stoppedTab.has_value());
    // The tab and its child go together, but only one info can be returned, and the child's comes
    // first.
    EXPECT_EQ(stoppedTab->componentId, u"s3") << "a tab closed with a child reports the child";
    EXPECT_EQ(ids(), (QStringList{u"a"_qs, u"c"_qs}));
    EXPECT_EQ(store.stop(u"c"_qs)->componentId, u"c") << "a tab without a child reports itself";
}

TEST_F(ApplicationsStoreTest, ClearNotifiesOnce)
{
    openThree(u"b"_qs);
    store.clear();
    EXPECT_FALSE(store.hasItems());
    EXPECT_EQ(store.activeIndex(), -1);
    // Three tabs go with a single notification, not one for each.
    EXPECT_EQ(notifications.count(), 1);
}

TEST_F(AppsFixture, ApplicationsStoreForgetsEveryTabOnSignOutAndImpersonation)
{
    ApplicationsStore store(bus);
    QSignalSpy notifications(&store, &ZTChangeNotifier::changed);
    for (int round = 0; round < 2; ++round) {
        // The run with no tabs shows that an already empty store still notifies once.
        for (int tabs : {3, 0}) {
            SCOPED_TRACE(QStringLiteral("round %1, %2 tabs").arg(round).arg(tabs).toStdString());
            const QStringList tags{Tags::usersApp, Tags::fileSystemApp, Tags::customersApp};
            for (int i = 0; i < tabs; ++i)
                store.add(tab(info(QString::number(i), tags.at(i))));
            // Forgets the notifications from adding the tabs, so the count below belongs to the
            // event alone.
            notifications.clear();
            if (round == 0)
                bus.fire(SignedOutEvent{});
            else
                bus.fire(UserIsImpersonatingEvent{});
            drainMicrotasks();
            EXPECT_FALSE(store.hasItems());
            EXPECT_FALSE(store.activeId().has_value());
            EXPECT_EQ(notifications.count(), 1);
        }
    }
    bus.fire(SignedInEvent{});
    store.add(tab(info(u"a"_qs, Tags::usersApp)));
    // The tab was added after the event was fired but before this drain, so a clearing done here
    // would have removed it.
    drainMicrotasks();
    EXPECT_TRUE(store.hasItems()) << "sign-in leaves the store alone";

    // Disposing ends the listening but leaves the tabs, which is why the one added above is still
    // there after the sign-out event.
    store.dispose();
    bus.fire(SignedOutEvent{});
    drainMicrotasks();
    EXPECT_TRUE(store.hasItems()) << "a disposed store no longer listens";
}

} // namespace
} // namespace zt
