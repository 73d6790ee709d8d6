// The counts behind the DNA list's painted users column, against the demo tenant: Porvelt's
// stores 1240 (five linked users), 1241 (one) and 1242 (none), 1243 never shown long enough.
#include "file_system_client_test.h"

#include "core/file_system/zt_dna_linked_users.h"
#include "pkg_core/json_value.h"

#include <QSet>

#include <algorithm>

namespace zt {
namespace {

using namespace std::chrono_literals;

class DnaLinkedUsersCountsTest : public FileSystemClientTest
{
protected:
    // The stores asked, in order: the streams the client opened.
    QList<qint64> asked() const
    {
        QList<qint64> ids;
        for (const QString &text : m_server.sockets().streamFrames()) {
            const JsonMapPtr frame = parseJson(text).toMap();
            const JsonMapPtr data = frame ? frame->value(u"data").toMap() : JsonMapPtr();
            if (!data || frame->value(u"type").toString() != u"omsc" ||
                data->value(u"m").toString() != u"findUserIdsLinkedToDnaRecord")
                continue;
            const JsonMapPtr args = parseJson(data->value(u"args").toString()).toMap();
            ids << (args ? args->value(u"dnaFileId").toInt() : -1);
        }
        return ids;
    }
    static QList<qint64> sorted(QList<qint64> ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    qsizetype countOf(ZTDnaLinkedUsersCounts &counts, qint64 id)
    {
        const std::optional<QList<qint64>> ids = counts.userIds(id);
        return ids ? ids->size() : -1;
    }

    QSet<qint64> shown;
};

// Paint only reads: a scroll that passes rows and rests on two asks those two once each, after
// the debounce; reads of what was answered ask nothing, and a row that shows later is asked on
// its own.
TEST_F(DnaLinkedUsersCountsTest, PaintStartsNoCallAndEachShownStoreIsAskedOnce)
{
    ZTDnaLinkedUsersCounts counts({.client = m_client.get(),
                                   .customerId = kPorvelt,
                                   .isShown = [this](qint64 id) { return shown.contains(id); },
                                   .debounce = 20ms});
    QList<qint64> changed;
    QObject::connect(&counts, &ZTDnaLinkedUsersCounts::cellChanged, &counts,
                     [&changed](qint64 id) { changed << id; });
    shown = {1240, 1241};
    for (int pass = 0; pass < 3; ++pass) {
        for (const qint64 id : {1242, 1243, 1240, 1241})
            EXPECT_FALSE(counts.userIds(id).has_value());
    }
    EXPECT_TRUE(asked().isEmpty()) << "no call from paint";

    ASSERT_TRUE(
        waitUntil([&] { return countOf(counts, 1240) >= 0 && countOf(counts, 1241) >= 0; }));
    EXPECT_EQ(countOf(counts, 1240), 5);
    EXPECT_EQ(countOf(counts, 1241), 1);
    EXPECT_EQ(sorted(asked()), (QList<qint64>{1240, 1241}));
    EXPECT_EQ(sorted(changed), (QList<qint64>{1240, 1241, 1242, 1243}))
        << "the rows passed are made again when they show";

    for (int pass = 0; pass < 5; ++pass)
        countOf(counts, 1240);
    shown << 1242;
    EXPECT_EQ(countOf(counts, 1242), -1);
    ASSERT_TRUE(waitUntil([&] { return countOf(counts, 1242) == 0; }));
    EXPECT_EQ(sorted(asked()), (QList<qint64>{1240, 1241, 1242}));
}

// A cell painted again and again (each poll below reads it) does not push the asking back:
// the debounce runs from the first read, so the count still arrives.
TEST_F(DnaLinkedUsersCountsTest, ReadsAgainAndAgainDoNotPostponeTheAsking)
{
    ZTDnaLinkedUsersCounts counts({.client = m_client.get(),
                                   .customerId = kPorvelt,
                                   .isShown = [](qint64) { return true; },
                                   .debounce = 200ms});
    EXPECT_TRUE(waitUntil([&] { return countOf(counts, 1240) == 5; }));
    EXPECT_EQ(asked(), QList<qint64>{1240});
}

// A burst of user changes asks the shown stores again once, keeping their answers meanwhile;
// a store out of sight is forgotten and asked when it shows again.
TEST_F(DnaLinkedUsersCountsTest, AUserChangeAsksTheShownStoresAgainAndForgetsTheOthers)
{
    ZTDnaLinkedUsersCounts counts({.client = m_client.get(),
                                   .customerId = kPorvelt,
                                   .isShown = [this](qint64 id) { return shown.contains(id); },
                                   .debounce = 20ms});
    shown = {1240, 1241};
    countOf(counts, 1240);
    countOf(counts, 1241);
    // Both answers: they may come in either order.
    ASSERT_TRUE(
        waitUntil([&] { return countOf(counts, 1240) == 5 && countOf(counts, 1241) == 1; }));
    EXPECT_EQ(asked().size(), 2);

    shown = {1240};
    for (int change = 0; change < 3; ++change)
        counts.ON_UsersChanged();
    EXPECT_EQ(countOf(counts, 1240), 5) << "the answer stays while it is asked again";
    ASSERT_TRUE(waitUntil([&] { return asked().size() == 3; }));
    EXPECT_EQ(asked().last(), 1240);
    ASSERT_TRUE(waitUntil([&] { return countOf(counts, 1241) == -1; })) << "forgotten";

    shown = {1240, 1241};
    ASSERT_TRUE(waitUntil([&] { return countOf(counts, 1241) == 1; }));
    EXPECT_EQ(asked(), (QList<qint64>{asked().value(0), asked().value(1), 1240, 1241}));
}

} // namespace
} // namespace zt
