#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/TrackTemplates.h"

namespace loopvard {
namespace {

// Rails and roads of the flat pieces, in every skin, are solids seen from
// outside: their upper faces look up and their lower faces down (inside-out
// rails would show their far side, behind the sleepers).
TEST(TrackLookTest, FlatRailsAndRoadsFaceOutwards) {
    engine::Engine engine;
    for (const char* kind : {"StraightFlat", "TurnFlat"}) {
        engine::GameObject* piece = scenes::TrackPieceTemplate(kind)();
        int checked = 0;
        for (auto* renderer : piece->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (renderer->gameObject()->name() != "RailsMesh") {
                continue;
            }
            SCOPED_TRACE(std::string(kind) + " " +
                         renderer->transform()->parent()->gameObject()->name());
            const engine::MeshData& mesh = renderer->mesh()->data();
            float low = 1000.0f;
            float high = -1000.0f;
            for (const glm::vec3& v : mesh.vertices) {
                low = std::min(low, v.y);
                high = std::max(high, v.y);
            }
            const float middle = (low + high) / 2.0f;
            int wrong = 0;
            int flat = 0;
            for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
                const glm::vec3 a = mesh.vertices[mesh.triangles[t]];
                const glm::vec3 b = mesh.vertices[mesh.triangles[t + 1]];
                const glm::vec3 c = mesh.vertices[mesh.triangles[t + 2]];
                const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
                if (std::abs(n.y) < 0.9f) {
                    continue;  // a side face
                }
                ++flat;
                const bool above = (a.y + b.y + c.y) / 3.0f > middle;
                wrong += (above != (n.y > 0.0f)) ? 1 : 0;
            }
            EXPECT_GT(flat, 0);
            EXPECT_EQ(wrong, 0);
            ++checked;
        }
        EXPECT_EQ(checked, 4) << "one rails mesh per skin";
    }
}

}  // namespace
}  // namespace loopvard
