#pragma once

namespace engine {

// How a navigation mesh is baked: the agent it is made for (lengths in world
// units, the slope in degrees) and the size of the grid it is sampled on.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;  // kept clear of edges and walls
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // the highest step walked up
    float agentSlope = 45.0f;  // the steepest ground walked on
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
};

}  // namespace engine
