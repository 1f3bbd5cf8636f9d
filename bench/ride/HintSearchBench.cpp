#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "ride/LevelTester.h"
#include "ride/StoredLayouts.h"

namespace loopvard::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Worst {
    double ms = 0.0;
    std::string layout;
};

void ClearHints(GameManager& session) {
    for (RotateTrack* piece :
         session.GetTrackTransform()->gameObject()->GetComponentsInChildren<RotateTrack>(true)) {
        piece->movingToHint = false;
        piece->showNextMove = false;
    }
}

// One hint search as the hint button runs it, in milliseconds.
double TimedSearch(LevelTester& tester, GameManager& session, bool reversed) {
    const auto start = Clock::now();
    tester.GiveHint(true, reversed);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ClearHints(session);
    return ms;
}

// Both searches of a hint press, from the layout as it stands.
void TimeBothSearches(LevelTester& tester, GameManager& session, const std::string& name,
                      Worst& worst) {
    for (bool reversed : {false, true}) {
        const double ms = TimedSearch(tester, session, reversed);
        if (ms > worst.ms) {
            worst = {ms, name + (reversed ? " reverse" : " forward")};
        }
    }
}

// Every stored layout from its start pose, then with the piece that closes
// its first circuit onto the station locked a quarter turn off, which
// leaves the search nothing to find. Counters: the slowest single search
// in milliseconds of each kind.
void BM_HintSearchEveryLayout(benchmark::State& state) {
    Worst fromStart;
    Worst lockedOff;
    for (auto _ : state) {
        for (const catalogue::Layout variants :
             {catalogue::Layout::Default, catalogue::Layout::Alternative}) {
            test::LayoutScene scene(variants);
            for (const test::StoredLayout& layout : test::AllStoredLayouts()) {
                GameManager* session = scene.Build(layout);
                auto* tester = FindInRoot<LevelTester>("RuntimeScripts");
                if (session == nullptr || tester == nullptr) {
                    continue;
                }
                TimeBothSearches(*tester, *session, layout.Name(), fromStart);
                tester->GiveHint(true);
                if (tester->solutionList.empty()) {
                    tester->GiveHint(true, true);
                }
                ClearHints(*session);
                if (tester->solutionList.empty()) {
                    continue;
                }
                const int closing = static_cast<int>(tester->solutionList.front().front()[0]);
                const int reference = tester->trackIndexList[static_cast<std::size_t>(closing)];
                if (reference >= LevelTester::MAX_TRACK_PIECES) {
                    continue;
                }
                engine::Transform* piece = session->GetTrackTransform()->GetChild(reference);
                piece->Rotate(engine::Vector3{0.0f, 90.0f, 0.0f});
                piece->gameObject()->GetComponent<RotateTrack>()->trackLocked = true;
                TimeBothSearches(*tester, *session, layout.Name() + " locked off", lockedOff);
            }
        }
    }
    state.counters["slowest_from_start_ms"] = fromStart.ms;
    state.counters["slowest_locked_off_ms"] = lockedOff.ms;
    state.SetLabel("from start: " + fromStart.layout + "; locked off: " + lockedOff.layout);
}
BENCHMARK(BM_HintSearchEveryLayout)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace loopvard::bench
