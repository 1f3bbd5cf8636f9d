#include <benchmark/benchmark.h>

#include <chrono>

#include "support/HeadlessGame.h"

namespace loopvard::bench {
namespace {

using test::FRAME;
using test::HeadlessGame;
using test::LevelId;
using test::PIRATES_HARD_19;
using test::SEASIDE_EASY_1;

constexpr int REFERENCE_FRAMES = 600;
constexpr int EMPTY_FRAMES = 100000;

// Mean seconds of one headless frame, over `frames` frames of a level
// (or of the empty scene when `id` is null), as opened or solved and ridden
// by two trains; 0 when the level cannot be solved.
double MeanFrameSeconds(const LevelId* id, bool trains, int frames) {
    HeadlessGame game;
    if (id == nullptr) {
        game.OpenEmptyScene();
    } else {
        GameManager* session = game.OpenLevel(*id);
        if (session == nullptr || (trains && !game.Solve(*session, *id))) {
            return 0.0;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    game.Run(frames);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// One headless frame of a level as it opens (idle) or solved with two trains
// riding. Counters: frames a second, and ratios measured in the same run to a
// frame of the empty scene and to the same kind of frame of Seaside easy 1.
void LevelFrame(benchmark::State& state, LevelId id, bool trains) {
    const double empty = MeanFrameSeconds(nullptr, false, EMPTY_FRAMES);
    const bool seasideItself = id.world == SEASIDE_EASY_1.world &&
                               id.difficulty == SEASIDE_EASY_1.difficulty &&
                               id.level == SEASIDE_EASY_1.level;
    const double seaside =
        seasideItself ? 0.0 : MeanFrameSeconds(&SEASIDE_EASY_1, trains, REFERENCE_FRAMES);
    HeadlessGame game;
    GameManager* session = game.OpenLevel(id);
    if (session == nullptr || (trains && !game.Solve(*session, id))) {
        state.SkipWithError("the level did not open or its trains did not come");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        game.engine().RunFrame(FRAME);
    }
    const double frame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["x_empty"] = empty > 0.0 ? frame / empty : 0.0;
    if (!seasideItself) {
        state.counters["x_seaside1"] = seaside > 0.0 ? frame / seaside : 0.0;
    }
}

void BM_FrameSeasideEasy1Idle(benchmark::State& state) {
    LevelFrame(state, SEASIDE_EASY_1, false);
}
void BM_FrameSeasideEasy1Trains(benchmark::State& state) {
    LevelFrame(state, SEASIDE_EASY_1, true);
}
void BM_FramePiratesHard19Idle(benchmark::State& state) {
    LevelFrame(state, PIRATES_HARD_19, false);
}
void BM_FramePiratesHard19Trains(benchmark::State& state) {
    LevelFrame(state, PIRATES_HARD_19, true);
}

void BM_FrameEmptyScene(benchmark::State& state) {
    HeadlessGame game;
    game.OpenEmptyScene();
    for (auto _ : state) {
        game.engine().RunFrame(FRAME);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_FrameEmptyScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSeasideEasy1Idle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSeasideEasy1Trains)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePiratesHard19Idle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePiratesHard19Trains)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loopvard::bench
