#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "level/SceneLookup.h"
#include "ride/VehicleMovement.h"
#include "scenes/CarTemplates.h"
#include "scenes/TrackTemplates.h"

namespace loopvard {
namespace {

constexpr int LINE_PIECES = 20;
// A flat straight at this yaw runs toward +z.
constexpr float TOWARD_PLUS_Z = 180.0f;

// One physics step of a train of `range(0)` cars on a long straight line: the
// lead moves and places every trailing car, so the cost grows with the cars.
void BM_TrainPhysicsStep(benchmark::State& state) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    engine.scenes().RegisterScene("Line", [] {
        engine::GameObject* scene = engine::GameObject::Create("Scene");
        engine::GameObject* track = engine::GameObject::Create("Track", scene->transform());
        engine::GameObject::Create("Cars", scene->transform());
        for (int i = 0; i < LINE_PIECES; ++i) {
            engine::Instantiate(scenes::TrackPieceTemplate("StraightFlat"),
                                {0, 0.3f, 2.0f * static_cast<float>(i)},
                                engine::Quaternion::Euler(0, TOWARD_PLUS_Z, 0), track->transform());
        }
    });
    engine.scenes().LoadScene("Line");
    engine.RunFrame(1.0f / 60.0f);
    const engine::Recipe recipe = scenes::CarTemplate(1);
    engine::Transform* cars = FindChildNamed(FindRootObject("Scene")->transform(), "Cars");
    auto* lead =
        engine::Instantiate(recipe, engine::Vector3::zero(), engine::Quaternion::identity(), cars)
            ->GetComponent<VehicleMovement>();
    lead->driveMotion = true;
    lead->trailingVehicle = recipe;
    lead->numberCars = static_cast<int>(state.range(0));
    engine.RunFrame(1.0f / 60.0f);
    lead->minVehicleSpeed = 0.0f;
    for (auto _ : state) {
        // A slow crawl keeps the train on the line for every iteration.
        lead->previousVelocity = 0.001f;
        lead->FixedUpdate();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TrainPhysicsStep)->DenseRange(1, 8)->Complexity(benchmark::oN);

}  // namespace
}  // namespace loopvard
