#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshAgent.h"

namespace loopvard {

class GameManager;

// A park guest. A walking guest goes from destination to destination: it
// walks to the destination's entrance, waits at its two stops, walks out
// through its exit and chooses again; once the circuit is complete most
// guests run to the coaster's station and reappear at a dead end. A guest
// seated in a ride (a parent named with "Vehicle") only sits.
class GuestMovement : public engine::Component {
public:
    static constexpr float walkSpeed = 1.0f;  // units per second
    static constexpr float runSpeed = 4.0f;

    engine::Handle<engine::NavMeshAgent> agent;
    engine::Handle<GameManager> gameManager;
    engine::Handle<engine::Animator> animator;
    engine::Vector3 target;
    bool walkingGuest = true;
    engine::Handle<engine::Transform> attractionTransform;
    bool rollerCoasterOpen = false;
    std::string lastAttractionVisited;
    // "Enter", "Midpoint1", "Midpoint2" or "Exit": the stage of the visit.
    std::string targetType = "Exit";
    float waitTimer = 0.0f;
    bool enableNavAgentOnNextFrame = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The stage step: what a guest does on reaching its target.
    void GetNewTarget();
    void GetNextTargetInThisAttraction();

private:
    void WalkToTarget();
    // Leaves the roller coaster through a dead end, reappearing at its exit.
    void JumpToDeadEnd();
    void ChooseLooks();
};

}  // namespace loopvard
