#include <gtest/gtest.h>

#include <cstddef>

#include "alloc/CountingAllocator.h"
#include "engine/core/Log.h"
#include "level/SceneLookup.h"
#include "ride/LevelTester.h"
#include "support/HeadlessGame.h"

namespace loopvard {
namespace {

constexpr int SHORT_SEARCH = 2000;
constexpr int LONG_SEARCH = 100000;

// A hint search allocates when it starts, never per step: a search cut off
// after many steps allocates as much as one cut off after few.
TEST(HintSearch, AllocatesNothingPerStep) {
    engine::Log::SetStderrEnabled(false);
    test::HeadlessGame game;
    bool measured = false;
    for (int level = 1; level <= 72 && !measured; ++level) {
        GameManager* session = game.OpenLevel({1, 1, level});
        auto* tester = FindInRoot<LevelTester>("RuntimeScripts");
        ASSERT_NE(session, nullptr);
        ASSERT_NE(tester, nullptr);
        // Only a layout whose search runs past the long cut tells.
        if (tester->GiveHint(true, false, LONG_SEARCH) || tester->stepsMade <= LONG_SEARCH) {
            continue;
        }
        measured = true;
        tester->GiveHint(true, false, SHORT_SEARCH);  // lists at their size
        const std::size_t start = test::AllocationCount();
        tester->GiveHint(true, false, SHORT_SEARCH);
        const std::size_t shortSearch = test::AllocationCount() - start;
        const std::size_t middle = test::AllocationCount();
        tester->GiveHint(true, false, LONG_SEARCH);
        const std::size_t longSearch = test::AllocationCount() - middle;
        EXPECT_EQ(longSearch, shortSearch) << "level " << level;
    }
    engine::Log::SetStderrEnabled(true);
    EXPECT_TRUE(measured) << "no easy layout searches that long";
}

}  // namespace
}  // namespace loopvard
