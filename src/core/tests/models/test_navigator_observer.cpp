/*
 * Drives a navigator observer through scripted sequences of push, pop, replace and remove calls,
 * then compares the route names and the notification count it ends with. The sequences are lists
 * of small closures, so a table row can hold a whole navigation history and one loop can replay it
 * on a fresh observer. Two further tests check that disposal silences the observer, and that its
 * route dump is logged at INFO and vanishes when the root logger is at WARNING.
 */
#include "core/models/my_navigator_observer.h"
#include "notify_counter.h"
#include "zt_captured_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zt {
namespace {

using testing::NotifyCounter;

ZTRoute route(const char *name)
{
    return ZTRoute{QString::fromLatin1(name)};
}

QStringList namesOf(const MyNavigatorObserver &observer)
{
    QStringList names;
    for (const ZTRoute &r : observer.routes())
        names << r.name;
    return names;
}

using Step = std::function<void(MyNavigatorObserver &)>;

// The closure keeps only the pointer, so name has to outlive the step; the string literals used in
// the table do.
Step push(const char *name)
{
    return [name](MyNavigatorObserver &o) { o.didPush(route(name)); };
}
Step pop(const char *name)
{
    return [name](MyNavigatorObserver &o) { o.didPop(route(name)); };
}
// Takes the old name first so that a row reads from old to new, then swaps them, because
// didReplace expects the new route first.
Step replace(const char *oldName, const char *newName)
{
    return [=](MyNavigatorObserver &o) { o.didReplace(route(newName), route(oldName)); };
}
Step remove(const char *name)
{
    return [name](MyNavigatorObserver &o) { o.didRemove(route(name)); };
}

struct RouteRow
{
    const char *what;
    std::vector<Step> steps;
    QStringList routes;
    int notifications;
};

TEST(NavigatorObserver, FollowsPushPopReplaceAndRemove)
{
    // In the sign-in row the list runs login; login, home; home; home, login; login; login, home;
    // home: seven changes, seven notifications. A pop or replace on an empty list still notifies,
    // while removing an unknown route does not.
    const RouteRow rows[] = {
        {"the first route", {push("login")}, {QStringLiteral("login")}, 1},
        {"push home with all others removed",
         {push("login"), push("home"), remove("login")},
         {QStringLiteral("home")},
         3},
        {"sign in, out and in again does not grow the list",
         {push("login"), push("home"), remove("login"), push("login"), remove("home"), push("home"),
          remove("login")},
         {QStringLiteral("home")},
         7},
        {"pop drops the last", {push("a"), push("b"), pop("b")}, {QStringLiteral("a")}, 3},
        {"replace puts the new one last",
         {push("a"), push("b"), replace("b", "c")},
         {QStringLiteral("a"), QStringLiteral("c")},
         3},
        {"remove takes the oldest of a name",
         {push("a"), push("b"), push("a"), remove("a")},
         {QStringLiteral("b"), QStringLiteral("a")},
         4},
        {"removing a route it never saw changes nothing",
         {push("a"), remove("z")},
         {QStringLiteral("a")},
         1},
        {"pop on an empty list", {pop("a")}, {}, 1},
        {"replace on an empty list", {replace("a", "b")}, {QStringLiteral("b")}, 1},
    };
    for (const RouteRow &row : rows) {
        SCOPED_TRACE(row.what);
        MyNavigatorObserver observer;
        EXPECT_TRUE(observer.routes().isEmpty());
        // Attached before the first step, so it hears the full sequence.
        NotifyCounter heard(observer);
        for (const Step &step : row.steps)
            step(observer);
        EXPECT_EQ(namesOf(observer), row.routes);
        EXPECT_EQ(heard.count, row.notifications);
    }
}

TEST(NavigatorObserver, AfterDisposeNoListenerIsReached)
{
    MyNavigatorObserver observer;
    NotifyCounter heard(observer);
    observer.didPush(route("login"));
    observer.dispose();
    EXPECT_TRUE(observer.isDisposed());
    observer.didPush(route("home"));
    observer.notifyListeners();
    // The one notification is from the login push; neither the later push nor the direct
    // notifyListeners call gets through.
    EXPECT_EQ(heard.count, 1);
}

TEST(NavigatorObserver, LogsRouteChangesAtInfoOnly)
{
    {
        zt::testing::CapturedLog log(QStringLiteral("MyNavigatorObserver"));
        MyNavigatorObserver observer;
        observer.didPush(route("login"));
        observer.didPush(route("home"));
        ASSERT_FALSE(log.records.empty());
        for (const LogRecord &record : log.records)
            EXPECT_EQ(record.level, Level::INFO) << record.message.toStdString();
        const QStringList lines = log.messages(QStringLiteral("MyNavigatorObserver"), Level::INFO);
        // The last dump lists the whole stack in order.
        ASSERT_GE(lines.size(), 2);
        // Earlier lines come from the dump after the first push, so only the final two are
        // compared. The size check above keeps the start index from going negative.
        EXPECT_EQ(lines.mid(lines.size() - 2),
                  (QStringList{QStringLiteral("login"), QStringLiteral("home")}));
    }
    // At the default level (WARNING) the same changes write nothing.
    const Level before = Logger::root().level();
    // The root level is shared by the whole process, so it is put back before the test ends.
    Logger::root().setLevel(Level::WARNING);
    int records = 0;
    const int listener = Logger::addListener([&records](const LogRecord &record) {
        if (record.loggerName == QStringLiteral("MyNavigatorObserver"))
            ++records;
    });
    MyNavigatorObserver observer;
    observer.didPush(route("login"));
    observer.didPop(route("login"));
    // The listener refers to the local counter, so it must be gone before the function returns.
    Logger::removeListener(listener);
    Logger::root().setLevel(before);
    EXPECT_EQ(records, 0);
}

} // namespace
} // namespace zt
