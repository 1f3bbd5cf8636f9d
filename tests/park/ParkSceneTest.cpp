/*
 * Checks the park of both worlds as their scenes build it: targets must be within walking reach
 * and park objects must carry no colliders. ParkLifeScene collects the targets from the scene by
 * child index and sends an agent of a guest's size from one to the next. For the depot it gathers
 * the distinct places in the level catalogue, moves the depot to each and walks to the gathering
 * point.
 */
#include <set>
#include <tuple>
#include <vector>

#include "catalogue/GameLevels.h"
#include "engine/physics/Collider.h"
#include "park/ParkFixture.h"

namespace loopvard::test {
namespace {

using engine::Transform;
using engine::Vector3;

class ParkLifeScene : public WorldPark {
protected:
    // Every point a walking guest is sent to, but the depot's.
    std::vector<Vector3> Targets() {
        std::vector<Vector3> points;
        Transform* attractions =
            FindChildNamed(FindRootObject("Scene")->transform(), "Attractions");
        // Child 0 holds the waypoints, so the attractions themselves start at 1 in the loop below.
        Transform* waypoints = attractions->GetChild(0);
        // Expectations rather than assertions here, since a gtest ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_NE(waypoints->gameObject()->GetComponent<AttractionWaypoints>(), nullptr);
        for (Transform* w : waypoints->children()) {
            points.push_back(w->GetChild(1)->position());
        }
        for (int i = 1; i < attractions->childCount(); ++i) {
            Transform* a = attractions->GetChild(i);
            // Guards the layout: if the child order changed, the fixed indices below would pick up
            // the wrong points. Child 2 is the exit, child 3 holds the two stops.
            EXPECT_EQ(a->GetChild(0)->gameObject()->name(), a->gameObject()->name());
            points.push_back(a->GetChild(2)->position());
            points.push_back(a->GetChild(3)->GetChild(0)->position());
            points.push_back(a->GetChild(3)->GetChild(1)->position());
        }
        return points;
    }

    // Walks a guest-sized agent there; guests give way to it.
    bool Reaches(engine::NavMeshAgent& walker, Vector3 target) {
        walker.SetDestination(target);
        // Twenty seconds at 30 frames a second. At the walker's top speed of 8 that is enough for
        // about 160 units, so running out of time points to a target that cannot be reached.
        for (int frame = 0; frame < 20 * 30; ++frame) {
            if (Vector3::Distance(walker.transform()->position(), target) < 0.25f) {
                return true;
            }
            Run(1, 1.0f / 30.0f);
        }
        return false;
    }

    // Starts at the first waypoint's entrance, a place guests walk to. A new walker is made for
    // each world, after its scene is open.
    engine::NavMeshAgent* Walker() {
        engine::GameObject* object = engine::GameObject::Create("Walker");
        object->transform()->SetPosition(FindRootObject("Scene")
                                             ->transform()
                                             ->Find("Attractions")
                                             ->GetChild(0)
                                             ->GetChild(0)
                                             ->GetChild(1)
                                             ->position());
        auto* walker = object->AddComponent<engine::NavMeshAgent>();
        walker->radius = 0.2f;
        walker->speed = 8.0f;
        walker->acceleration = 40.0f;
        // Guests have priorities from 1 to 98, and the lower number has the right of way, so a
        // crowd does not hold the walker up.
        walker->avoidancePriority = 0;
        walker->updateRotation = false;
        return walker;
    }
};

TEST_F(ParkLifeScene, EveryTargetIsWalkableForEveryDepotPlace) {
    for (int world : {1, 2}) {
        ASSERT_NE(Open(world, 1, 1), nullptr);
        ASSERT_TRUE(nav->hasMesh());
        engine::NavMeshAgent* walker = Walker();
        Run(1);
        // Each leg starts where the last one ended, so the targets are also tried from one another
        // and not just from the first entrance.
        for (const Vector3& target : Targets()) {
            EXPECT_TRUE(Reaches(*walker, target))
                << "world " << world << " at " << target.x << ", " << target.z;
        }
        // A set, because levels that share a depot place need only one walk between them.
        std::set<std::tuple<float, float, float>> poses;
        for (int difficulty : {1, 2, 3}) {
            for (int level = 1;; ++level) {
                const GameLevelData record = GameLevels::GetLevelData(world, difficulty, level);
                // A record without track marks the end of a difficulty's levels, which are
                // numbered from 1 without gaps.
                if (record.trackCoordinates.empty()) {
                    break;
                }
                poses.insert(
                    {record.depotCoordinates.x, record.depotCoordinates.z, record.depotRotation});
            }
        }
        // Without a minimum, an empty catalogue would skip the loop below and let the test pass.
        EXPECT_GE(poses.size(), 6u);
        for (const auto& [x, z, turn] : poses) {
            session->PlaceDepot({x, -0.2f, z}, turn, true);
            Transform* depot =
                FindChildNamed(FindRootObject("Scene")->transform(), "DepotContainer");
            // These names on either side confirm that child 1 is still the gathering point.
            ASSERT_EQ(depot->GetChild(0)->gameObject()->name(), "Depot0");
            ASSERT_EQ(depot->GetChild(2)->gameObject()->name(), "Depot90");
            const Vector3 gathering = depot->GetChild(1)->position();
            EXPECT_TRUE(Reaches(*walker, gathering))
                << "world " << world << " depot " << x << ", " << z << " turned " << turn;
        }
    }
}

TEST_F(ParkLifeScene, ParkObjectsCarryNoCollidersAndRidersSit) {
    for (int world : {1, 2}) {
        ASSERT_NE(Open(world, 1, 1), nullptr);
        // Gives the guests time to settle whether they walk or sit before they are sorted below.
        Run(2);
        Transform* scene = FindRootObject("Scene")->transform();
        for (const char* part : {"Attractions", "Guests", "ParkPath"}) {
            // Passing true takes in inactive objects too, so a hidden collider also fails the
            // test.
            EXPECT_TRUE(scene->Find(part)
                            ->gameObject()
                            ->GetComponentsInChildren<engine::Collider>(true)
                            .empty())
                << part;
        }
        int walking = 0;
        int seated = 0;
        for (GuestMovement* g : scene->gameObject()->GetComponentsInChildren<GuestMovement>(true)) {
            if (g->walkingGuest) {
                ++walking;
                EXPECT_TRUE(g->agent->isOnNavMesh());
            } else {
                ++seated;
                EXPECT_TRUE(NameContains(g->transform()->parent()->gameObject(), "Vehicle"));
            }
        }
        // Keeps the checks in the loop from passing merely because no guest was found.
        EXPECT_GT(walking, 10);
        // Seated guests belong to world 1 alone: it must have some and world 2 none.
        EXPECT_EQ(seated > 0, world == 1);
    }
}

}  // namespace
}  // namespace loopvard::test
