#include <algorithm>
#include <map>
#include <string>

#include "park/ParkFixture.h"
#include "park/PiratesBayGameManager.h"
#include "scenes/ParkScene.h"
#include "scenes/PiratesBayExtras.h"
#include "services/SceneAudio.h"

namespace loopvard::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The park alone, as the world scenes lay it out round their boards, with
// the session held still so the test opens and closes the circuit.
void BuildParkOnly(const scenes::WorldLook& look) {
    GameObject* scene = GameObject::Create("Scene");
    GameObject* depot = GameObject::Create("DepotContainer", scene->transform());
    GameObject::Create("Depot0", depot->transform());
    scenes::AddGatheringPoint(depot->transform());
    GameObject::Create("Depot90", depot->transform());
    // The catalogue's most common depot place in each world.
    depot->transform()->SetPosition({look.depotEdgeX, -0.2f, 0});
    if (look.world == 2) {
        scenes::AddDepotCannon(depot->transform());
    }
    scenes::BuildPark(look, scene->transform());
    if (look.world == 2) {
        scenes::AddPirateShips(look, scene->transform());
        GameObject::Create("PiratesBayScripts")->AddComponent<PiratesBayGameManager>();
    }
    CreateSceneAudio();
    GameObject::Create("RuntimeScripts")->AddComponent<GameManager>()->SetEnabled(false);
}

class ParkLifeSoak : public WorldPark {};

// Ten minutes of park life in each world, the circuit closing and opening
// twice: a walking guest stands still only while it waits at a stop (five
// seconds at most) and never for good.
TEST_F(ParkLifeSoak, NoWalkingGuestStandsStillLongerThanItsStopsWait) {
    constexpr float STEP = 1.0f / 20.0f;  // coarse frames: ten minutes quickly
    constexpr float LONGEST_WAIT = 5.0f;
    constexpr float MOVED = 0.05f;
    engine.scenes().RegisterScene("SeasideParkOnly", [] { BuildParkOnly(scenes::SEASIDE_LOOK); });
    engine.scenes().RegisterScene("PiratesParkOnly", [] { BuildParkOnly(scenes::PIRATES_LOOK); });
    for (const char* park : {"SeasideParkOnly", "PiratesParkOnly"}) {
        engine.scenes().LoadScene(park);
        Run(2, STEP);
        session = FindInRoot<GameManager>("RuntimeScripts");
        auto* pirates = FindInRoot<PiratesBayGameManager>("PiratesBayScripts");
        std::vector<GuestMovement*> guests;
        for (GuestMovement* g :
             FindRootObject("Scene")->GetComponentsInChildren<GuestMovement>(true)) {
            if (g->walkingGuest) {
                guests.push_back(g);
            }
        }
        ASSERT_GT(guests.size(), 10u) << park;
        std::map<GuestMovement*, Vector3> still;
        std::map<GuestMovement*, float> since;
        float longest = 0.0f;
        std::string worst;
        std::map<GuestMovement*, std::string> bound;
        int leftTheCoaster = 0;
        const int frames = static_cast<int>(600.0f / STEP);
        for (int frame = 0; frame < frames; ++frame) {
            // Open at 1:30 and 6:00, closed again at 4:30 and 9:00.
            const float minute = static_cast<float>(frame) * STEP / 60.0f;
            const int open = (minute >= 1.5f && minute < 4.5f) || (minute >= 6.0f && minute < 9.0f);
            if (open != session->trackComplete) {
                session->trackComplete = open;
                if (pirates != nullptr && open == 1) {
                    pirates->PiratesBayPuzzleComplete();
                } else if (pirates != nullptr) {
                    pirates->PiratesBayResetLevel();
                }
            }
            Run(1, STEP);
            for (GuestMovement* g : guests) {
                const Vector3 at = g->transform()->position();
                if (!still.contains(g) || Vector3::Distance(at, still[g]) > MOVED) {
                    still[g] = at;
                    since[g] = 0.0f;
                } else {
                    since[g] += STEP;
                    if (since[g] > longest) {
                        longest = since[g];
                        worst = g->targetType + " for " + g->lastAttractionVisited + " at " +
                                std::to_string(at.x) + ", " + std::to_string(at.z);
                    }
                }
                if (bound[g] == "RollerCoaster" &&
                    g->lastAttractionVisited.starts_with("DeadEnd")) {
                    ++leftTheCoaster;
                }
                bound[g] = g->lastAttractionVisited;
            }
        }
        EXPECT_LE(longest, LONGEST_WAIT + 1.0f) << park << " " << worst;
        // Guests rode the coaster and came out at the dead ends.
        EXPECT_GT(leftTheCoaster, 20) << park;
    }
}

}  // namespace
}  // namespace loopvard::test
