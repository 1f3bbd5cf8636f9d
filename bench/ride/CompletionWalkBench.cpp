/*
 * Times IsTrackComplete on a closed ring of track pieces. The ring is laid once as a registered
 * scene, and two frames run before timing starts. Each iteration then puts a new car into that
 * scene, asks it whether the track is complete and removes it again.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "level/BezierCurve.h"
#include "ride/VehicleMovement.h"

namespace loopvard {
namespace {

// A closed ring of `pieces` straight pieces under "Scene/Track".
void LayRing(int pieces) {
    engine::GameObject* scene = engine::GameObject::Create("Scene");
    engine::GameObject* track = engine::GameObject::Create("Track", scene->transform());
    // The circumference is then about 1.05 times the piece count, so with 101 pieces the radius is
    // about 16.8 and each piece about 1.05 long.
    const float radius = static_cast<float>(pieces) / 6.0f;
    const auto vertex = [&](int i) {
        // The modulo closes the ring: vertex(101) of 101 pieces is vertex(0), so the last piece
        // ends where the first begins.
        const float a = 6.2831853f * static_cast<float>(i % pieces) / static_cast<float>(pieces);
        return engine::Vector3(radius * std::cos(a), 0.5f, radius * std::sin(a));
    };
    for (int i = 0; i < pieces; ++i) {
        engine::GameObject* piece =
            engine::GameObject::Create("PieceTrackContainer", track->transform());
        engine::GameObject* points = engine::GameObject::Create("CurvePoints", piece->transform());
        engine::Transform* made[4] = {};
        const char* names[4] = {"P0", "P1", "P2", "P3"};
        for (int p = 0; p < 4; ++p) {
            engine::GameObject* point = engine::GameObject::Create(names[p], points->transform());
            // The four points lie at 0, 1/3, 2/3 and the full length of the side, which makes the
            // curve a straight line.
            point->transform()->SetPosition(vertex(i) + (vertex(i + 1) - vertex(i)) * (p / 3.0f));
            made[p] = point->transform();
        }
        auto* curve = piece->AddComponent<BezierCurve>();
        curve->startPoint = made[0];
        curve->controlPointStart = made[1];
        curve->controlPointEnd = made[2];
        curve->endPoint = made[3];
    }
}

// The longest walk the completion test makes: a circuit of 101 pieces.
void BM_CompletionWalkLongestCircuit(benchmark::State& state) {
    engine::Engine engine;
    engine.scenes().RegisterScene("Ring", [] { LayRing(101); });
    engine.scenes().LoadScene("Ring");
    engine.RunFrame(1.0f / 60.0f);
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        engine::GameObject* car = engine::GameObject::Create("TestVehicleRoot");
        // DoNotOptimize keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(car->AddComponent<VehicleMovement>()->IsTrackComplete());
        // Each car is destroyed and a frame run before the next, so cars do not pile up. Both
        // steps count in the iteration's time, as does creating the car.
        engine::Destroy(car);
        engine.RunFrame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_CompletionWalkLongestCircuit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loopvard
