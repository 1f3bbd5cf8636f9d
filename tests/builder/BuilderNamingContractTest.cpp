/*
 * Instantiates the templates held by the session and the builder and checks their object names,
 * part names and collider depth against what name searches and tap handling expect. A last test
 * checks that removed objects leave their scene lists at once. The suite runs once per world, and
 * each test opens the builder for its world first, because the templates come from that scene.
 * Renaming or regrouping parts in a template can therefore fail here without any code change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/BuilderFixture.h"
#include "engine/physics/Collider.h"
#include "level/TouchHandler.h"

// The names the builder finds things by, pinned on the real scene content of
// both worlds.

namespace loopvard {
namespace {

// Inactive parts are included, so a forbidden name on a hidden part is caught too.
std::vector<engine::Transform*> Descendants(engine::GameObject* root) {
    return root->GetComponentsInChildren<engine::Transform>(true);
}

// The parameter is the world number handed to OpenBuilder.
class BuilderNamingContract : public test::BuilderTest,
                              public ::testing::WithParamInterface<int> {};

TEST_P(BuilderNamingContract, TemplatesKeepTheWordsTheBuilderLooksFor) {
    OpenBuilder(GetParam());
    GameManager& s = *session;
    struct Template {
        const engine::Recipe* recipe;
        const char* name;
    };
    const std::vector<Template> pieces = {{&s.flatStraightTrack, "StraightFlatTrackContainer"},
                                          {&s.flatTurnTrack, "TurnFlatTrackContainer"},
                                          {&s.hill1mTrack, "Hill1mTrackContainer"},
                                          {&s.hill2mTrack, "Hill2mTrackContainer"},
                                          {&s.hill3mTrack, "Hill3mTrackContainer"},
                                          {&s.hill4mTrack, "Hill4mTrackContainer"}};
    for (const Template& t : pieces) {
        engine::GameObject* piece = engine::Instantiate(*t.recipe);
        EXPECT_EQ(piece->name(), t.name);
        // Only direct children are checked here, whereas the scenery below is searched to its full
        // depth.
        for (engine::Transform* part : piece->transform()->children()) {
            // A part named like a piece would read as a nested crossing piece.
            for (const char* word : {"StraightFlat", "TurnFlat", "Hill", "TrackContainer"}) {
                EXPECT_FALSE(NameContains(part->gameObject(), word))
                    << t.name << " holds " << part->gameObject()->name();
            }
        }
    }
    // For scenery the second field is not the object's name but the type a tap on its collider
    // must report. A null marks items that must have no collider.
    const std::vector<Template> scenery = {{&s.tree01, nullptr},
                                           {&s.tree02, nullptr},
                                           {&s.tree03, nullptr},
                                           {&s.rock01, nullptr},
                                           {&s.rock02, nullptr},
                                           {&s.builderTree01, "Tree"},
                                           {&s.builderTree02, "Tree"},
                                           {&s.builderTree03, "Tree"},
                                           {&s.builderTree04, "Tree"},
                                           {&s.builderRock01, "Rock"},
                                           {&s.builderRock02, "Rock"},
                                           {&s.turnTunnel01, "Tunnel"},
                                           {&s.turnTunnel02, "Tunnel"},
                                           {&s.turnTunnel03, "Tunnel"},
                                           {&s.turnTunnel04, "Tunnel"},
                                           {&s.shortVerticalTunnel, "Tunnel"},
                                           {&s.shorHorizontalTunnel, "Tunnel"},
                                           {&s.straightVerticalTunnel, "Tunnel"},
                                           {&s.tunnelStraightHorizontal, "Tunnel"}};
    for (const Template& t : scenery) {
        engine::GameObject* item = engine::Instantiate(*t.recipe);
        SCOPED_TRACE(item->name());
        for (engine::Transform* part : Descendants(item)) {
            EXPECT_FALSE(NameContains(part->gameObject(), "Track"));
            EXPECT_FALSE(NameContains(part->gameObject(), "Support"));
        }
        const auto colliders = item->GetComponentsInChildren<engine::Collider>(true);
        if (t.name == nullptr) {
            // Puzzle trees and rocks take no taps.
            EXPECT_TRUE(colliders.empty());
            continue;
        }
        // Asserted rather than expected, because the lines below index the first collider.
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_EQ(TouchHandler::GetColliderType(*colliders[0]), t.name);
        // A builder tree has its collider three levels below the item's root, rocks and tunnels
        // one level below. The loop climbs exactly that many parents, rejecting misleading words
        // on the way, and must end at the root: an extra wrapper object in the template would
        // leave it short.
        const int levels = std::string(t.name) == "Tree" ? 3 : 1;
        engine::Transform* up = colliders[0]->transform();
        for (int i = 0; i < levels; ++i) {
            up = up->parent();
            for (const char* word : {"Track", "Support", "Marker", "Arrow"}) {
                EXPECT_FALSE(NameContains(up->gameObject(), word));
            }
        }
        EXPECT_EQ(up, item->transform());
    }
    // These functions turn an object's name into the short name of its kind, dropping the leading
    // zero: template 03 gives "Tree3". Straight tunnels get no number but are told apart by their
    // direction.
    EXPECT_EQ(NatureBuilder::GetTreeName(engine::Instantiate(s.builderTree03)), "Tree3");
    EXPECT_EQ(NatureBuilder::GetRockName(engine::Instantiate(s.builderRock02)), "Rock2");
    EXPECT_EQ(NatureBuilder::GetTunnelName(engine::Instantiate(s.turnTunnel04)), "TurnTunnel4");
    EXPECT_EQ(NatureBuilder::GetTunnelName(engine::Instantiate(s.shorHorizontalTunnel)),
              "StraightTunnelHorizontal");
    EXPECT_EQ(NatureBuilder::GetTunnelName(engine::Instantiate(s.straightVerticalTunnel)),
              "StraightTunnelVertical");
}

TEST_P(BuilderNamingContract, MarkersAndArrowsAreTappedThroughADirectChild) {
    OpenBuilder(GetParam());
    struct Template {
        const engine::Recipe* recipe;
        const char* type;
    };
    for (const Template t : {Template{&builder->depotMarker, "Marker"},
                             Template{&builder->arrowContainer, "TrackDirArrow"}}) {
        engine::GameObject* made = engine::Instantiate(*t.recipe);
        const auto colliders = made->GetComponentsInChildren<engine::Collider>(true);
        // Without this an empty list would skip the loop and the test would pass having checked
        // nothing.
        ASSERT_FALSE(colliders.empty());
        for (const engine::Collider* collider : colliders) {
            // The tapped object must be exactly one step above the collider, so a collider on the
            // root or deeper down fails.
            EXPECT_EQ(collider->transform()->parent(), made->transform());
            EXPECT_EQ(TouchHandler::GetColliderType(*collider), t.type);
        }
    }
    // The arrow points along its local +z: its head lies ahead of its shaft.
    engine::GameObject* arrow = engine::Instantiate(builder->arrowContainer);
    EXPECT_GT(arrow->transform()->Find("ArrowModel/ArrowHead")->localPosition().z,
              arrow->transform()->Find("ArrowModel/ArrowShaft")->localPosition().z);
}

TEST_P(BuilderNamingContract, RemovalTakesPiecesOutOfTheirListsThatFrame) {
    OpenBuilder(GetParam());
    PlaceDepotAt(0);
    // Choosing the arrow lays the first track piece, so there is exactly one for DestroyAllTracks
    // to remove. It needs the depot placed before it.
    ChooseArrow(0);
    builder->DestroyAllTracks();
    // No frame is run after the removal. The piece is already out of the track list and parked
    // under "DestroyedObjects", so code that counts or searches the track later in the same frame
    // does not meet it.
    EXPECT_EQ(TrackCount(), 0);
    ASSERT_NE(SceneChild("DestroyedObjects"), nullptr);
    EXPECT_EQ(SceneChild("DestroyedObjects")->childCount(), 1);
    engine::GameObject* rock =
        engine::Instantiate(session->builderRock01, SceneChild("TrackNature"));
    // A single item removed with its animation must leave its list just as promptly, although the
    // animation still has to play.
    builder->AnimateDestroy(rock);
    EXPECT_EQ(SceneChild("TrackNature")->childCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothWorlds, BuilderNamingContract, ::testing::Values(1, 2));

}  // namespace
}  // namespace loopvard
