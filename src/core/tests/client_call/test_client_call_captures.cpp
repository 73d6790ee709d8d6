#include "core/client_call/zt_client_call_mixin.h"
#include "zt_run_task.h"

#include <QList>
#include <QPointer>

#include <gtest/gtest.h>

namespace zt {
namespace {

QCoro::Task<qsizetype> countLater(QList<qint64> ids)
{
    co_await nextMicrotask();
    co_return ids.size();
}

// Callables that own their captures (a list, a guarded pointer) are the common case of a
// store's call; the wrapper must keep them valid for as long as it uses them.
TEST(ClientCallCaptures, CallablesMayOwnTheirCaptures)
{
    QObject owner;
    QList<qint64> ids{1, 2, 3};
    QPointer<QObject> guard(&owner);
    const auto result = runTask(ZTClientCallMixin::doClientCall(
        [ids, guard] { return countLater(guard ? ids : QList<qint64>{}); }));
    ASSERT_TRUE(result.isAnswered());
    EXPECT_EQ(*result, 3);

    QList<int> seen;
    ZTStreamController<int> source(ZTStreamOptions{.holdUntilListened = true});
    const QList<int> expected{7, 8};
    auto done = runTask(ZTClientCallMixin::doClientStream(
        [source, expected]() mutable {
            for (int v : expected)
                source.add(v);
            source.close();
            return source.stream();
        },
        QStringLiteral("items"),
        [&seen, expected](const int &v) { seen << v + 0 * expected.size(); }));
    EXPECT_TRUE(done.isNothing());
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace zt
