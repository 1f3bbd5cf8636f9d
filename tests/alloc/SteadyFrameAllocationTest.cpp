/*
 * Checks that riding trains cause no heap allocation once a solved level has settled. Each case
 * opens and solves its level in a fresh headless game, runs a warm-up, and then compares the
 * allocation counter before and after a further stretch of frames.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "alloc/CountingAllocator.h"
#include "engine/core/Log.h"
#include "level/GameManager.h"
#include "support/HeadlessGame.h"

namespace loopvard {
namespace {

TEST(SteadyFrames, AllocateNothingWhileTrainsRide) {
    struct Case {
        const char* name;
        test::LevelId id;
    };
    const Case cases[] = {
        {"Seaside Park easy 1", test::SEASIDE_EASY_1},
        {"Pirates Bay hard 19, the heaviest level", test::PIRATES_HARD_19},
    };
    engine::Log::SetStderrEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeadlessGame game;
        GameManager* session = game.OpenLevel(c.id);
        ASSERT_NE(session, nullptr);
        ASSERT_TRUE(game.Solve(*session, c.id));
        // Lists and caches reach their size within the first laps; half a
        // minute of riding covers them.
        game.Run(1800);
        // Read only after the warm-up, so setup and first growth do not count. At 60 frames a
        // second the measured stretch lasts ten seconds, and a single allocation in it fails the
        // case.
        const std::size_t before = test::AllocationCount();
        game.Run(600);
        EXPECT_EQ(test::AllocationCount() - before, 0u);
    }
    engine::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace loopvard
