#include "core/stores/zt_record_id_index.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace zt {
namespace {

// Random inserts, overwrites and removals over a small range of ids (so runs of the table
// collide, wrap around its end and are shifted back on removal), checked against a plain map
// after every step; the table grows through several sizes on the way. Consecutive ids share a
// line of the table, so ids a multiple of four apart (a group's first place only) and of a
// large power of two apart (groups on few lines) make long runs too.
TEST(RecordIdIndex, AgreesWithAPlainMapThroughInsertsRemovalsAndGrowth)
{
    struct Case
    {
        qint64 spread;
        qint64 stride;
    };
    for (const Case c : {Case{40, 1}, Case{5000, 1}, Case{600, 4}, Case{300, 4096}}) {
        const qint64 spread = c.spread;
        SCOPED_TRACE(::testing::Message() << spread << " apart " << c.stride);
        std::mt19937_64 random(7);
        ZTRecordIdIndex index;
        std::unordered_map<qint64, qsizetype> expected;
        EXPECT_EQ(index.find(1), -1);
        EXPECT_FALSE(index.erase(1));
        for (int step = 0; step < 20000; ++step) {
            // Negative ids and zero are ids too.
            const qint64 id = (qint64(random() % quint64(spread)) - spread / 4) * c.stride;
            if (random() % 3 == 0) {
                EXPECT_EQ(index.erase(id), expected.erase(id) == 1);
            } else {
                const qsizetype slot = qsizetype(random() % 1000);
                index.insert(id, slot);
                expected[id] = slot;
            }
            ASSERT_EQ(index.size(), qsizetype(expected.size()));
            if (step % 97 == 0 || spread < 100) {
                for (qint64 at = -spread / 4 - 1; at <= spread; ++at) {
                    const qint64 probe = at * c.stride;
                    const auto found = expected.find(probe);
                    ASSERT_EQ(index.find(probe), found == expected.end() ? -1 : found->second)
                        << "id " << probe << " at step " << step;
                }
            }
        }
        EXPECT_LE(index.size() * 2, index.capacity());
        index.clear();
        EXPECT_TRUE(index.isEmpty());
        EXPECT_EQ(index.find(0), -1);
        index.insert(0, 3);
        EXPECT_EQ(index.find(0), 3);
    }
}

} // namespace
} // namespace zt
