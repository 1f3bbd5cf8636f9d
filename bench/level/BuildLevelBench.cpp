/*
 * Measures level building over the whole catalogue, one world at a time. Each world gets its own
 * headless game, whose session is pointed at level after level and rebuilt. The build and the
 * frame after it are timed separately into two lists, and the counters are worked out from those
 * lists at the end.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "catalogue/GameLevels.h"
#include "support/HeadlessGame.h"

namespace loopvard::bench {
namespace {

using test::FRAME;
using test::HeadlessGame;

using Clock = std::chrono::steady_clock;

// Levels 1 to `levels` of one difficulty in one world.
struct Range {
    int world;
    int difficulty;
    int levels;
};
// At most 240 levels in all: 144 in world 1 and 96 in world 2.
constexpr Range CATALOGUE[] = {{1, 1, 72}, {1, 2, 48}, {1, 3, 24},
                               {2, 1, 48}, {2, 2, 24}, {2, 3, 24}};

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes a copy, so sorting leaves the caller's list in order. For an even count it gives the upper
// middle value: 1, 2, 3, 4 gives 3. An empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Worst(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// One iteration builds every level of the catalogue in its world's scene, as
// "Next" does, and runs the frame after each build (which also removes the
// level before). Counters: median and worst milliseconds over the levels.
void BM_BuildLevelEveryCatalogueLevel(benchmark::State& state) {
    std::vector<double> builds;
    std::vector<double> firstFrames;
    for (auto _ : state) {
        // Emptied on each pass, so the counters describe the last pass alone.
        builds.clear();
        firstFrames.clear();
        for (int world = 1; world <= 2; ++world) {
            // Opening the game and its first level falls outside the clock readings below, so it
            // does not enter the counters.
            HeadlessGame game;
            GameManager* session = game.OpenLevel({world, 1, 1});
            if (session == nullptr) {
                state.SkipWithError("the world scene did not open");
                return;
            }
            for (const Range& range : CATALOGUE) {
                if (range.world != world) {
                    continue;
                }
                for (int level = 1; level <= range.levels; ++level) {
                    // A level without track coordinates is passed over, and the "levels" counter
                    // leaves it out too.
                    if (GameLevels::GetLevelData(world, range.difficulty, level)
                            .trackCoordinates.empty()) {
                        continue;
                    }
                    // These three fields choose the level and must be set before BuildLevel.
                    session->currentWorldNumber = world;
                    session->currentDifficultyLevel = range.difficulty;
                    session->currentLevelNumber = level;
                    const auto start = Clock::now();
                    session->BuildLevel();
                    // One reading ends the build and starts the frame, so no time between the two
                    // is lost.
                    const auto built = Clock::now();
                    game.engine().RunFrame(FRAME);
                    const auto framed = Clock::now();
                    builds.push_back(Milliseconds(built - start));
                    firstFrames.push_back(Milliseconds(framed - built));
                }
            }
        }
    }
    state.counters["levels"] = static_cast<double>(builds.size());
    state.counters["build_median_ms"] = Median(builds);
    state.counters["build_worst_ms"] = Worst(builds);
    state.counters["frame_median_ms"] = Median(firstFrames);
    state.counters["frame_worst_ms"] = Worst(firstFrames);
}
// A single iteration already covers the whole catalogue.
BENCHMARK(BM_BuildLevelEveryCatalogueLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace loopvard::bench
