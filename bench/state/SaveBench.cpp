#include <benchmark/benchmark.h>

#include "state/GameValues.h"
#include "state/SaveSystem.h"
#include "support/HeadlessGame.h"

namespace loopvard::bench {
namespace {

using test::HeadlessGame;
using test::SEASIDE_EASY_1;

// One save of a fresh player's state to a folder on the local disk
// (the system's temporary folder), the atomic write included.
void BM_SaveGame(benchmark::State& state) {
    HeadlessGame game;
    if (game.OpenLevel(SEASIDE_EASY_1) == nullptr || !GameValues::instance) {
        state.SkipWithError("no player state");
        return;
    }
    for (auto _ : state) {
        if (!SaveSystem::SaveGameData(*GameValues::instance)) {
            state.SkipWithError("the save failed");
            return;
        }
    }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loopvard::bench
