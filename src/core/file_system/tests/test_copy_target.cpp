/*
 * Replays short sequences of reads, picks and browsing on a fresh ZTCopyTargetChoice and compares
 * its whole visible state afterwards. The table covers how source, target and browsed folder move
 * together or apart; the second test checks what setSource reports to its caller.
 */
#include "core/file_system/zt_copy_target.h"

#include <gtest/gtest.h>

#include <functional>

namespace zt {
namespace {

// Each row is a sequence of what the slideout hears, then where the files would go.
TEST(CopyTargetChoice, TheTargetFollowsTheSourceUntilTheUserPicksOne)
{
    using Step = std::function<void(ZTCopyTargetChoice &)>;
    // These three build the steps: each captures its folder id by value, so a step stays valid
    // when the table runs it later.
    const auto source = [](qint64 id) { return [id](ZTCopyTargetChoice &c) { c.setSource(id); }; };
    const auto choose = [](qint64 id) { return [id](ZTCopyTargetChoice &c) { c.choose(id); }; };
    const auto browse = [](qint64 id) { return [id](ZTCopyTargetChoice &c) { c.browse(id); }; };
    struct Case
    {
        const char *what;
        QList<Step> steps;
        qint64 source, target, browsed;
        // Not simply target != source: picking the top leaves target 0 and source 402, yet this
        // stays false.
        bool elsewhere;
    };
    // Example: choose(403) then source(402) leaves source and browsed at 0, because the pick
    // already closed the choice to reads, while the target stays 403.
    const Case cases[] = {
        {"nothing read yet", {}, 0, 0, 0, false},
        {"the files' folder read", {source(402)}, 402, 402, 402, false},
        {"read again before any pick", {source(402), source(403)}, 403, 403, 403, false},
        {"another folder picked", {source(402), choose(403)}, 402, 403, 402, true},
        {"a pick outlives a later read",
         {source(402), choose(403), source(404)},
         402,
         403,
         402,
         true},
        {"a pick before the read", {choose(403), source(402)}, 0, 403, 0, true},
        {"the source itself picked", {source(402), choose(402)}, 402, 402, 402, false},
        {"browsing moves no target", {source(402), browse(0), browse(401)}, 402, 402, 401, false},
        {"the top picked", {source(402), choose(0)}, 402, 0, 402, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZTCopyTargetChoice choice;
        for (const Step &step : c.steps)
            step(choice);
        EXPECT_EQ(choice.sourceFolderId(), c.source);
        EXPECT_EQ(choice.targetFolderId(), c.target);
        EXPECT_EQ(choice.browseFolderId(), c.browsed);
        EXPECT_EQ(choice.targetIsElsewhere(), c.elsewhere);
        // Folder 0 is no selectable row, so a target of 0 must give an empty list and not a list
        // holding 0.
        EXPECT_EQ(choice.targetSelection(),
                  c.target > 0 ? QList<qint64>{c.target} : QList<qint64>{});
        EXPECT_EQ(choice.browsed(),
                  c.browsed > 0 ? std::optional<qint64>(c.browsed) : std::nullopt);
    }
}

TEST(CopyTargetChoice, AReadAfterAPickIsRefused)
{
    ZTCopyTargetChoice choice;
    EXPECT_TRUE(choice.setSource(402));
    choice.choose(403);
    // The return value tells a caller that its late read was dropped; the table above sees only
    // the unchanged ids.
    EXPECT_FALSE(choice.setSource(404));
}

} // namespace
} // namespace zt
