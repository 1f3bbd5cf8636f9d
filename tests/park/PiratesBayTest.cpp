/*
 * Plays a Pirates Bay level frame by frame and checks what completing the circuit and resetting it
 * do to the cannons and ships. Setup opens a catalogue level, then finds the manager, the depot's
 * cannon and the cannons among the scenery. The tests call the manager's complete and reset
 * methods directly, step frames with Run, and read shots back from each cannon's animator. A shot
 * is seen only as a change into the Fire state, so the animator has to be sampled after every
 * frame.
 */
#include <algorithm>
#include <vector>

#include "catalogue/GameLevels.h"
#include "level/TrackNatureMovement.h"
#include "park/ParkFixture.h"
#include "park/PirateShipMovement.h"
#include "park/PiratesBayCannon.h"
#include "park/PiratesBayGameManager.h"

namespace loopvard::test {
namespace {

using engine::GameObject;
using engine::Transform;

class ParkLifeCannons : public WorldPark {
protected:
    void SetUp() override {
        // A level whose scenery holds rocks with cannons.
        for (int level = 1; level <= 48 && manager == nullptr; ++level) {
            // The level is looked up by its scenery, so no level number is fixed here. A manager
            // that has been found ends the loop.
            const GameLevelData record = GameLevels::GetLevelData(2, 1, level);
            if (std::count(record.natureType.begin(), record.natureType.end(), "Rock01") > 0) {
                ASSERT_NE(Open(2, 1, level), nullptr);
                manager = FindInRoot<PiratesBayGameManager>("PiratesBayScripts");
            }
        }
        ASSERT_NE(manager, nullptr);
        cannon = FindRootObject("Scene")->transform()->Find("DepotContainer/CannonContainer");
        ASSERT_NE(cannon, nullptr);
        for (PiratesBayCannon* c :
             FindRootObject("Scene")->GetComponentsInChildren<PiratesBayCannon>(true)) {
            // Only a cannon whose parent carries a TrackNatureMovement counts as scenery, which
            // keeps out one placed any other way.
            if (c->transform()->parent()->gameObject()->GetComponent<TrackNatureMovement>()) {
                scenery.push_back(c);
            }
        }
        ASSERT_FALSE(scenery.empty());
    }

    // True for as long as the Fire state lasts, not just in the frame a shot starts.
    bool Firing(const Transform* c) const {
        return c->gameObject()
            ->GetComponent<engine::Animator>()
            ->GetCurrentAnimatorStateInfo()
            .IsName("Fire");
    }
    GameObject* Barrel() const { return cannon->Find("BarrelContainer")->gameObject(); }
    std::vector<float> ShipSpeeds() const {
        std::vector<float> speeds;
        for (auto* ship :
             FindRootObject("Scene")->GetComponentsInChildren<PirateShipMovement>(true)) {
            speeds.push_back(ship->shipSpeed);
        }
        return speeds;
    }
    // Seconds between the starts of shots seen over `seconds`.
    std::vector<float> ShotGaps(const Transform* c, float seconds, float* firstAfter = nullptr) {
        std::vector<float> starts;
        // Starting from the present state keeps a shot already under way from being counted as a
        // new start.
        bool was = Firing(c);
        for (int frame = 1; frame <= static_cast<int>(seconds * 60); ++frame) {
            Run(1);
            const bool now = Firing(c);
            if (now && !was) {
                starts.push_back(static_cast<float>(frame) * FRAME);
            }
            was = now;
        }
        // -1 stands for no shot at all, which fails a caller's lower bound on the first shot.
        if (firstAfter != nullptr) {
            *firstAfter = starts.empty() ? -1.0f : starts.front();
        }
        std::vector<float> gaps;
        // Starts at 1.0, 2.5 and 4.5 give gaps of 1.5 and 2.0. Fewer than two starts give an empty
        // list.
        for (std::size_t i = 1; i < starts.size(); ++i) {
            gaps.push_back(starts[i] - starts[i - 1]);
        }
        return gaps;
    }

    PiratesBayGameManager* manager = nullptr;
    Transform* cannon = nullptr;
    std::vector<PiratesBayCannon*> scenery;
};

TEST_F(ParkLifeCannons, DepotCannonRisesInHalfASecondThenTurnsAndFires) {
    EXPECT_FLOAT_EQ(cannon->localPosition().y, 2.22f);
    EXPECT_FALSE(Barrel()->activeSelf());
    EXPECT_EQ(ShipSpeeds(), std::vector<float>(ShipSpeeds().size(), 1.5f));
    // The expected lists are sized from the ships found, so they would match with no ships too;
    // this rules that out.
    ASSERT_GE(ShipSpeeds().size(), 2u);
    manager->PiratesBayPuzzleComplete();
    // The barrel is out before the rise, which moves at once.
    EXPECT_TRUE(Barrel()->activeSelf());
    // No frame has run since the call, so the first step of the rise is taken inside it.
    EXPECT_GT(cannon->localPosition().y, 2.22f);
    EXPECT_EQ(ShipSpeeds(), std::vector<float>(ShipSpeeds().size(), 3.0f));
    int frames = 0;
    // The cap ends the loop if the flag is never set; the time check below then fails.
    while (!manager->rotateFireCannon && frames < 100) {
        Run(1);
        ++frames;
    }
    // Half a second is 30 frames, and the tolerance admits 29 to 31.
    EXPECT_NEAR(static_cast<float>(frames) * FRAME, 0.5f, 1.5f * FRAME);
    EXPECT_EQ(cannon->localPosition(), engine::Vector3(0, 3.18f, 0));
    // The first shot in the fire loop's first frame.
    EXPECT_TRUE(Firing(cannon));
    // Twenty seconds at -45 degrees a second is -900, two and a half turns, so the last check
    // compares remainders of 360 against this yaw.
    const float yaw = cannon->localEulerAngles().y;
    const std::vector<float> gaps = ShotGaps(cannon, 20);
    // Even at the longest gap allowed, about 2.53 seconds, 20 seconds hold seven starts and so six
    // gaps.
    ASSERT_GE(gaps.size(), 6u);
    for (float gap : gaps) {
        EXPECT_GE(gap, 1.0f - FRAME);
        EXPECT_LE(gap, 2.5f + 2 * FRAME);
    }
    // A spread this wide shows that the gaps vary and are not one fixed interval.
    EXPECT_GT(
        *std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()),
        0.2f);
    // -45 degrees a second.
    EXPECT_NEAR(std::remainder(cannon->localEulerAngles().y - (yaw - 45.0f * 20.0f), 360.0f), 0.0f,
                0.5f);
}

TEST_F(ParkLifeCannons, AShotsEndPlaysTheSmoke) {
    manager->PiratesBayPuzzleComplete();
    // Half of this second is the rise; the other half is for the first shot to end.
    Run(60);
    auto* smoke = cannon->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(smoke->IsAlive());
}

TEST_F(ParkLifeCannons, ResetPutsItAllBackAndTheBuilderKeepsItsCannonUp) {
    manager->PiratesBayPuzzleComplete();
    Run(120);
    manager->PiratesBayResetLevel();
    EXPECT_FALSE(manager->rotateFireCannon);
    EXPECT_EQ(cannon->localPosition(), engine::Vector3(0, 2.22f, 0));
    EXPECT_FALSE(Barrel()->activeSelf());
    EXPECT_EQ(ShipSpeeds(), std::vector<float>(ShipSpeeds().size(), 1.5f));
    // These frames pass before the yaw is sampled, so a last turn around the reset is not taken
    // for motion.
    Run(2);
    const float still = cannon->localEulerAngles().y;
    Run(60);
    EXPECT_FLOAT_EQ(cannon->localEulerAngles().y, still);

    // Changes the live session's level type, so the same manager now resets as it does for the
    // builder: cannon up, barrel out, firing off.
    session->gameLevelData.levelType = "Builder";
    manager->PiratesBayPuzzleComplete();
    Run(40);
    manager->PiratesBayResetLevel();
    EXPECT_FLOAT_EQ(cannon->localPosition().y, 3.18f);
    EXPECT_TRUE(Barrel()->activeSelf());
    EXPECT_FALSE(manager->rotateFireCannon);
    // The next ride's rise starts where it is and ends at once.
    manager->PiratesBayPuzzleComplete();
    EXPECT_TRUE(manager->rotateFireCannon);
}

TEST_F(ParkLifeCannons, SceneryCannonsWaitForTheCelebrationAndWaitAgainAfterAReset) {
    Transform* c = scenery.front()->transform();
    const float yaw = c->localEulerAngles().y;
    EXPECT_TRUE(ShotGaps(c, 6).empty());
    EXPECT_FALSE(Firing(c));
    EXPECT_FLOAT_EQ(c->localEulerAngles().y, yaw);
    for (int round = 0; round < 2; ++round) {
        manager->PiratesBayPuzzleComplete();
        Run(30);  // the depot cannon rises
        ASSERT_TRUE(manager->rotateFireCannon);
        float first = 0.0f;
        // Sixteen seconds hold at least one gap: the latest first shot comes at about 5.03 seconds
        // and the next by 10.07.
        const std::vector<float> gaps = ShotGaps(c, 16, &first);
        EXPECT_GE(first, 1.0f - FRAME) << round;
        EXPECT_LE(first, 5.0f + 2 * FRAME) << round;
        ASSERT_FALSE(gaps.empty());
        for (float gap : gaps) {
            EXPECT_GE(gap, 2.5f - FRAME);
            EXPECT_LE(gap, 5.0f + 2 * FRAME);
        }
        manager->PiratesBayResetLevel();
        Run(2);
        const float waiting = c->localEulerAngles().y;
        EXPECT_TRUE(ShotGaps(c, 3).empty());
        EXPECT_FLOAT_EQ(c->localEulerAngles().y, waiting);
    }
}

}  // namespace
}  // namespace loopvard::test
