/*
 * Builds a small engine and scene in the constructor, then offers helpers to lay track, place a
 * train, step time and inspect the cars. A test lays its pieces, places a train on one of them by
 * index and runs frames. Time passes only in Run, so a train can still be adjusted between
 * PlaceTrain and its first frame. The objects live in the engine's scene, so pointers to them last
 * no longer than the fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "level/BezierCurve.h"
#include "level/GameManager.h"
#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "ride/VehicleMovement.h"
#include "scenes/CarTemplates.h"
#include "scenes/TrackTemplates.h"
#include "services/AudioManager.h"
#include "services/SceneAudio.h"

namespace loopvard::test {

// A fixed step keeps the motion independent of how fast the machine runs.
constexpr float FRAME = 1.0f / 60.0f;

// A bare ride scene: "Scene" with "Track" and "Cars", the sound service and
// a level session held still (only its fields are read). Tests lay their own
// pieces from the real piece templates, or straight segments of any length.
class RideFixture : public ::testing::Test {
public:
    RideFixture() {
        // The systems are added before the scene loads, so they are present when its objects are
        // created.
        engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine::AddAudioSystem(engine, false);
        engine.scenes().RegisterScene("RideTest", [] {
            engine::GameObject* scene = engine::GameObject::Create("Scene");
            engine::GameObject::Create("Track", scene->transform());
            engine::GameObject::Create("Cars", scene->transform());
            CreateSceneAudio();
            auto* session =
                engine::GameObject::Create("RuntimeScripts")->AddComponent<GameManager>();
            // This has to happen before the first frame below, or the session would have one frame
            // in which to act.
            session->SetEnabled(false);
        });
        engine.scenes().LoadScene("RideTest");
        Run(1);
        track = FindChildNamed(FindRootObject("Scene")->transform(), "Track");
        cars = FindChildNamed(FindRootObject("Scene")->transform(), "Cars");
        session = FindInRoot<GameManager>("RuntimeScripts");
        audio = FindInRoot<AudioManager>("Audio");
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(FRAME);
        }
    }
    // Adding a half rounds to the nearest frame instead of cutting off: 0.33 seconds are 19.8
    // frames and run as 20.
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A real track piece ("StraightFlat", "TurnFlat", "Hill1m".."Hill4m") on cell (x, z).
    engine::GameObject* Piece(const char* type, float x, float z, float yaw, float y = 0.3f,
                              engine::Transform* parent = nullptr) {
        // Without a parent the piece goes under Track, where the order of laying gives the index
        // that PlaceTrain takes. Another piece can be the parent, as for the lower part of a
        // crossing.
        return engine::Instantiate(scenes::TrackPieceTemplate(type), {x, y, z},
                                   engine::Quaternion::Euler(0, yaw, 0),
                                   parent != nullptr ? parent : track);
    }

    // A straight piece from a to b (world points), laid out like a real piece.
    engine::GameObject* Segment(engine::Vector3 a, engine::Vector3 b) {
        engine::GameObject* root = engine::GameObject::Create("SegmentTrackContainer", track);
        root->AddComponent<RotateTrack>();
        engine::GameObject* points = engine::GameObject::Create("CurvePoints", root->transform());
        const char* names[4] = {"P0", "P1", "P2", "P3"};
        engine::Transform* made[4] = {};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* p = engine::GameObject::Create(names[i], points->transform());
            // Points are set in world space. Even thirds make the cubic curve a straight line run
            // at constant speed: from z = 0 to z = 3 they lie at 0, 1, 2 and 3.
            p->transform()->SetPosition(a + (b - a) * (static_cast<float>(i) / 3.0f));
            made[i] = p->transform();
        }
        // The outer points are the ends and the inner ones the controls. Their order matters, as
        // swapped controls would upset the even spacing.
        auto* curve = root->AddComponent<BezierCurve>();
        curve->startPoint = made[0];
        curve->controlPointStart = made[1];
        curve->controlPointEnd = made[2];
        curve->endPoint = made[3];
        return root;
    }

    // A flat straight at this yaw runs toward +z.
    static constexpr float TOWARD_PLUS_Z = 180;

    // A straight line of flat straights along +z from the station at the origin.
    void StraightLine(int pieces) {
        for (int i = 0; i < pieces; ++i) {
            // Flat pieces are two units long, so three of them stand at z = 0, 2 and 4 and join
            // without a gap.
            Piece("StraightFlat", 0, 2.0f * static_cast<float>(i), TOWARD_PLUS_Z);
        }
    }

    // Asks a throwaway car for its verdict on the laid track. The number is read before the car is
    // destroyed, and no frame runs in between, so the car never drives.
    int TestCircuit() {
        engine::GameObject* car = engine::Instantiate(
            scenes::CarTemplate(1), engine::Vector3::zero(), engine::Quaternion::identity(), cars);
        const int length = car->GetComponent<VehicleMovement>()->IsTrackComplete();
        engine::Destroy(car);
        return length;
    }

    // A train as the level session places one.
    VehicleMovement* PlaceTrain(int numberCars, const std::string& gameType = "Standard",
                                int spawnTrack = 0, int templateNumber = 1) {
        // One recipe serves the lead car and is handed on for the trailing ones, so the whole
        // train has the same model.
        const engine::Recipe recipe = scenes::CarTemplate(templateNumber);
        engine::GameObject* car = engine::Instantiate(recipe, engine::Vector3::zero(),
                                                      engine::Quaternion::identity(), cars);
        auto* movement = car->GetComponent<VehicleMovement>();
        // The fields are set with no frame in between, so the car's first frame already sees them.
        movement->driveMotion = true;
        movement->trailingVehicle = recipe;
        movement->numberCars = numberCars;
        movement->gameType = gameType;
        movement->trackIndexToSpawnOn = spawnTrack;
        return movement;
    }

    // Looks only at direct children of the lead car and picks them by name, in child order. The
    // list is empty for a train of one.
    static std::vector<engine::Transform*> TrailingCars(const VehicleMovement* lead) {
        std::vector<engine::Transform*> found;
        for (engine::Transform* child : lead->transform()->children()) {
            if (NameContains(child->gameObject(), "VehicleRoot")) {
                found.push_back(child);
            }
        }
        return found;
    }

    // Reads the node's own flag, so a hidden parent makes no difference. The car must have a child
    // named Vehicle, as the lookup is not tested for null.
    static bool Visible(const engine::Transform* car) {
        return FindChildNamed(car, "Vehicle")->gameObject()->activeSelf();
    }

    // The fixed seed makes random choices repeat from run to run. The pointers below lead into
    // this engine's scene and are filled by the constructor.
    engine::Engine engine{engine::EngineOptions{.seed = 5}};
    engine::Transform* track = nullptr;
    engine::Transform* cars = nullptr;
    GameManager* session = nullptr;
    AudioManager* audio = nullptr;
};

}  // namespace loopvard::test
