/*
 * Checks that track pieces and supports built from the same template share mesh objects, while
 * each look has its own colour. Pieces are instantiated straight from their templates, with an
 * engine but no loaded scene, and their renderers are compared look by look. A look's number
 * serves both as its child index under "TrackMeshes" and as its index in TRACK_LOOKS, so the two
 * orders must stay the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "scenes/TrackLooks.h"
#include "scenes/TrackTemplates.h"

namespace loopvard {
namespace {

// Inactive renderers are included because the looks that are not chosen are switched off and would
// otherwise come back empty. Callers rely on the order of the result, with the rails first.
std::vector<engine::MeshRenderer*> LookRenderers(engine::GameObject* piece, int look) {
    engine::Transform* meshes = FindChildNamed(piece->transform(), "TrackMeshes");
    return meshes->GetChild(look)->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(
        true);
}

class TrackTemplatesTest : public ::testing::Test {
protected:
    engine::GameObject* Piece(const char* type) {
        return engine::Instantiate(scenes::TrackPieceTemplate(type), {0, 0.3f, 0},
                                   engine::Quaternion::identity(), nullptr);
    }
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
};

TEST_F(TrackTemplatesTest, PiecesOfOneKindAndLookShareTheirMeshes) {
    engine::GameObject* a = Piece("TurnFlat");
    engine::GameObject* b = Piece("TurnFlat");
    engine::GameObject* straight = Piece("StraightFlat");
    for (int look = 0; look < static_cast<int>(scenes::TRACK_LOOKS.size()); ++look) {
        SCOPED_TRACE("look " + std::to_string(look));
        const auto first = LookRenderers(a, look);
        const auto second = LookRenderers(b, look);
        // The sizes are asserted before indexing, since a shorter list would make the lines below
        // read past its end.
        ASSERT_EQ(first.size(), 2u);
        ASSERT_EQ(second.size(), 2u);
        // This compares which mesh object is used, not its contents, so two equal copies would
        // fail.
        EXPECT_EQ(first[0]->mesh(), second[0]->mesh());
        EXPECT_EQ(first[1]->mesh(), second[1]->mesh());
        EXPECT_EQ(first[0]->color(), scenes::TRACK_LOOKS[static_cast<std::size_t>(look)].railColor);
        EXPECT_NE(first[0]->mesh(), LookRenderers(straight, look)[0]->mesh());
        // Look 0 is the one compared against, so it is left out rather than compared with itself.
        if (look > 0) {
            EXPECT_NE(first[0]->mesh(), LookRenderers(a, 0)[0]->mesh());
        }
    }
}

TEST_F(TrackTemplatesTest, ASkinSwitchShowsThatLooksSharedMeshes) {
    engine::GameObject* hill = Piece("Hill2m");
    auto* rotate = hill->GetComponent<RotateTrack>();
    // A new piece starts with look 0, which is why the switch below goes to another one.
    EXPECT_EQ(rotate->GetTrackMesh(), 0);
    rotate->SetTrackMesh(2);
    EXPECT_EQ(rotate->GetTrackMesh(), 2);
    const auto shown = LookRenderers(hill, 2);
    ASSERT_EQ(shown.size(), 3u) << "rails, sleepers and the hill's posts";
    EXPECT_TRUE(shown[0]->gameObject()->activeInHierarchy());
    EXPECT_FALSE(LookRenderers(hill, 0)[0]->gameObject()->activeInHierarchy());
    // The second hill is new and was never switched, so equality here shows that switching selects
    // the shared mesh and does not make one for this piece.
    EXPECT_EQ(shown[0]->mesh(), LookRenderers(Piece("Hill2m"), 2)[0]->mesh());
}

TEST_F(TrackTemplatesTest, SupportsOfOneKindShareOneMeshColouredByEachSkin) {
    engine::GameObject* a = engine::Instantiate(scenes::StraightMiddleSupportsTemplate());
    engine::GameObject* b = engine::Instantiate(scenes::StraightMiddleSupportsTemplate());
    engine::GameObject* turn = engine::Instantiate(scenes::TurnMiddleSupportsTemplate());
    const auto skins = a->GetComponentsInChildren<engine::MeshRenderer>(true);
    // Middle supports carry one renderer per look, in the order of TRACK_LOOKS; the loop uses one
    // index for both.
    ASSERT_EQ(skins.size(), scenes::TRACK_LOOKS.size());
    for (std::size_t skin = 0; skin < skins.size(); ++skin) {
        EXPECT_EQ(skins[skin]->mesh(), skins[0]->mesh());
        EXPECT_EQ(skins[skin]->color(), scenes::TRACK_LOOKS[skin].supportColor);
    }
    EXPECT_EQ(b->GetComponentInChildren<engine::MeshRenderer>(true)->mesh(), skins[0]->mesh());
    EXPECT_NE(turn->GetComponentInChildren<engine::MeshRenderer>(true)->mesh(), skins[0]->mesh());

    // Footings take their look as an argument instead of carrying all of them: 2 and 0 must give
    // the same mesh in two different colours.
    engine::GameObject* floor = engine::Instantiate(scenes::StraightBottomSupportsTemplate(2));
    engine::GameObject* other = engine::Instantiate(scenes::StraightBottomSupportsTemplate(0));
    const auto parts = floor->GetComponentsInChildren<engine::MeshRenderer>(true);
    const auto otherParts = other->GetComponentsInChildren<engine::MeshRenderer>(true);
    ASSERT_EQ(parts.size(), otherParts.size());
    EXPECT_EQ(parts[0]->mesh(), otherParts[0]->mesh());
    EXPECT_EQ(parts[0]->color(), scenes::TRACK_LOOKS[2].supportColor);
    EXPECT_EQ(otherParts[0]->color(), scenes::TRACK_LOOKS[0].supportColor);
}

}  // namespace
}  // namespace loopvard
