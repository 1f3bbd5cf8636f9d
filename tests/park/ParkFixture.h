/*
 * Provides two parks for guest tests to run in. MiniPark builds a bare park in code, bakes a flat
 * mesh and feeds ParkRandom from a script, so that a test can dictate choices; WorldPark loads a
 * full world scene with a chosen level. Both own an engine and keep borrowed pointers to what
 * lives in it. Time passes only through Run, so a test sets things up, runs frames and then
 * checks.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "park/AttractionWaypoints.h"
#include "park/GuestMovement.h"
#include "park/ParkRandom.h"

namespace loopvard::test {

// RunUntil in the guest tests turns seconds into frames by the same 60, so the two must change
// together.
constexpr float FRAME = 1.0f / 60.0f;

// Hands out chosen values in [0, 1] as draws, then falls back to a seeded
// stream so that a redraw always ends.
class ScriptedRandom : public engine::RandomSource {
public:
    // Taken from the front, one for each NextUInt call. Assigning a new list drops whatever was
    // left of the old one.
    std::deque<double> units;

    std::uint32_t NextUInt() override {
        if (units.empty()) {
            return fallback_.NextUInt();
        }
        const double u = units.front();
        units.pop_front();
        // Spreads [0, 1] over the full 32-bit range: 0 stays 0, 0.5 rounds to 2147483648 and 1
        // gives 4294967295. A value above 1 would not fit.
        return static_cast<std::uint32_t>(std::llround(u * 4294967295.0));
    }
    // Reaches the fallback only; scripted values stay queued.
    void Seed(std::uint32_t seed) override { fallback_.Seed(seed); }

private:
    engine::SeededRandom fallback_{11};
};

// A small park on a flat square: the six destinations round a circle, the
// depot's gathering point, the session (held still: only trackComplete is
// read) and guests made by the tests.
class MiniPark : public ::testing::Test {
public:
    static constexpr const char* DESTINATIONS[] = {"ShopA",    "ShopB",       "DeadEnd1",
                                                   "DeadEnd2", "AttractionA", "AttractionB"};

    MiniPark() {
        nav = &engine.AddSystem(std::make_unique<engine::NavMeshSystem>());
        engine.AddSystem(std::make_unique<engine::AnimatorSystem>());
        auto source = std::make_unique<ScriptedRandom>();
        // The pointer has to be taken before the move, which empties source. From then on
        // ParkRandom owns the object and random merely borrows it.
        random = source.get();
        ParkRandom::Current().SetSource(std::move(source));
        engine.scenes().RegisterScene("MiniPark", [] { BuildMiniPark(); });
        engine.scenes().LoadScene("MiniPark");
        // The scene needs a frame to come up before its objects are looked up below.
        Run(1);
        session = FindInRoot<GameManager>("RuntimeScripts");
        waypoints = FindInRoot<AttractionWaypoints>("Scene");
        engine::MeshData ground;
        ground.vertices = {{-12, 0, -12}, {12, 0, -12}, {12, 0, 12}, {-12, 0, 12}};
        // Both triangles are wound so that they face up, which makes the square a floor.
        ground.triangles = {0, 3, 2, 0, 2, 1};
        engine::NavMeshBuildSettings settings;
        // The same radius as a walking guest's agent. The mesh ends about 0.2 inside the square,
        // near 11.8, well beyond the farthest targets at 7 and 9.
        settings.agentRadius = 0.2f;
        nav->Bake(ground, settings);
    }

    // Destination i's entrance; its stops and exit lie farther out.
    static engine::Vector3 Around(int i, float radius) {
        // 1.047 is about a sixth of a full turn in radians, so six indices go once round the
        // circle. Around(3, 4) lies close to (-4, 0, 0), opposite Around(0, 4).
        const float a = static_cast<float>(i) * 1.047f;
        return {radius * std::cos(a), 0.0f, radius * std::sin(a)};
    }
    static engine::Vector3 Gathering() { return {0, 0, -9}; }

    // Static, because the scene is registered with a lambda that captures nothing. The order in
    // which children are made is part of the layout: ParkLifeScene reads the same structure by
    // index, with the gathering point as child 1 of the depot.
    static void BuildMiniPark() {
        using engine::GameObject;
        GameObject* scene = GameObject::Create("Scene");
        GameObject* depot = GameObject::Create("DepotContainer", scene->transform());
        GameObject::Create("Depot0", depot->transform());
        GameObject::Create("Gather", depot->transform())->transform()->SetPosition(Gathering());
        GameObject* attractions = GameObject::Create("Attractions", scene->transform());
        // Made before the attractions so that it is child 0; attraction i is then child i + 1.
        GameObject* points = GameObject::Create("AttractionWaypoints", attractions->transform());
        points->AddComponent<AttractionWaypoints>();
        for (int i = 0; i < 6; ++i) {
            const std::string name = DESTINATIONS[i];
            GameObject* waypoint = GameObject::Create(name, points->transform());
            // Comes first to keep the entrance at child 1.
            GameObject::Create("Sign", waypoint->transform());
            GameObject::Create("Entrance", waypoint->transform())
                ->transform()
                ->SetPosition(Around(i, 4));
            GameObject* a = GameObject::Create(name, attractions->transform());
            GameObject::Create(name, a->transform());
            // Fills child 1, so that the exit is child 2 and the stops are child 3.
            GameObject::Create("Model", a->transform());
            GameObject::Create("Exit", a->transform())->transform()->SetPosition(Around(i, 7));
            GameObject* stops = GameObject::Create("Stops", a->transform());
            // A stop's name carries its waiting time: this one holds a guest for 1.5 seconds,
            // while the next is no number and holds it for half a second.
            GameObject::Create("1.5", stops->transform())->transform()->SetPosition(Around(i, 5));
            GameObject::Create("a while", stops->transform())
                ->transform()
                ->SetPosition(Around(i, 6));
        }
        GameObject::Create("RuntimeScripts")->AddComponent<GameManager>()->SetEnabled(false);
    }

    // Puts together a guest by hand and returns it before it has run a frame, so a test must call
    // Run before it looks at the guest's choices. A parent name gives it a parent at the same spot
    // and switches its agent off.
    GuestMovement* Guest(engine::Vector3 at, const std::string& parentName = "") {
        engine::Transform* parent = nullptr;
        if (!parentName.empty()) {
            parent = engine::GameObject::Create(parentName)->transform();
            parent->SetPosition(at);
        }
        engine::GameObject* g = engine::GameObject::Create("ParkGuest", parent);
        g->transform()->SetPosition(at);
        auto* agent = g->AddComponent<engine::NavMeshAgent>();
        if (parent != nullptr) {
            agent->SetEnabled(false);
        }
        engine::GameObject* look = engine::GameObject::Create("Guest", g->transform());
        look->AddComponent<engine::Animator>();
        // More than one of each kind, so that choosing a look has something to hide.
        for (const char* part : {"Body01", "Body02", "Hair01", "Hair02", "Hair03"}) {
            engine::GameObject::Create(part, look->transform());
        }
        auto* guest = g->AddComponent<GuestMovement>();
        // Set by hand once the component exists, and before the first frame needs it.
        guest->agent = agent;
        return guest;
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(FRAME);
        }
    }

    // The fixed seed keeps runs repeatable. The pointers below own nothing and are of no use once
    // the engine or its scene is gone.
    engine::Engine engine{engine::EngineOptions{.seed = 5}};
    engine::NavMeshSystem* nav = nullptr;
    ScriptedRandom* random = nullptr;
    GameManager* session = nullptr;
    AttractionWaypoints* waypoints = nullptr;
};

}  // namespace loopvard::test

#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "scenes/WorldScenes.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard::test {

// A world scene with a level of the catalogue, its park alive: navigation,
// animators and particles run, nothing is drawn.
class WorldPark : public ::testing::Test {
public:
    WorldPark() {
        engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
        nav = &engine.AddSystem(std::make_unique<engine::NavMeshSystem>());
        engine.AddSystem(std::make_unique<engine::AnimatorSystem>());
        engine.AddSystem(std::make_unique<engine::ParticleSystemUpdater>());
        engine::AddAudioSystem(engine, false);
        scenes::RegisterWorldScenes(engine.scenes());
    }

    // The level is chosen before the scene loads. Opening another world replaces session, so
    // anything fetched from the earlier scene must be fetched again. Every world but 1 loads
    // PiratesBay.
    GameManager* Open(int world, int difficulty, int level) {
        VolatileGameValues::currentWorldNumber = world;
        VolatileGameValues::difficultyLevel = difficulty;
        VolatileGameValues::currentLevelNumber = level;
        engine.scenes().LoadScene(world == 1 ? "SeasidePark" : "PiratesBay");
        // Past the level menus' first layout, which resets the world.
        Run(5);
        session = FindInRoot<GameManager>("RuntimeScripts");
        return session;
    }

    // A longer frame covers more game time in fewer steps, which suits long walks.
    void Run(int frames, float frame = FRAME) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(frame);
        }
    }

    // Declared before the engine, which takes its path while being built. Members are destroyed in
    // reverse, so the folder also outlives the engine.
    TempDir dir;
    engine::Engine engine{engine::EngineOptions{.seed = 9, .persistentDataPath = dir.str()}};
    engine::NavMeshSystem* nav = nullptr;
    GameManager* session = nullptr;
};

}  // namespace loopvard::test
