/*
 * Walks a guest through the park as a state machine held in targetType, which names the place
 * being walked to. Arrivals lead from Enter through Midpoint1 and Midpoint2 to Exit, where
 * AttractionWaypoints supplies a new destination; the roller coaster instead ends in a jump to a
 * dead end. Update detects arrival and calls GetNewTarget, which sets target and hands it to the
 * nav agent, while LateUpdate turns the guest. Guests parented to a vehicle only sit and take no
 * targets.
 */
#include "park/GuestMovement.h"

#include <charconv>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "park/AttractionWaypoints.h"
#include "park/ParkRandom.h"

namespace loopvard {

namespace {

constexpr float ARRIVED = 0.25f;
constexpr float WALKING_RADIUS = 0.2f;
// Inside an attraction guests squeeze past each other.
constexpr float INSIDE_RADIUS = 0.01f;
constexpr float UNNAMED_WAIT = 0.5f;
constexpr float SMALLEST = std::numeric_limits<float>::min();

// A stop's name is its wait in seconds.
float WaitOf(const std::string& name) {
    // A stop named "2.5" waits 2.5 seconds; a name with anything left over, such as "2.5s", waits
    // 0.5.
    float seconds = 0.0f;
    const char* end = name.data() + name.size();
    const auto [ptr, error] = std::from_chars(name.data(), end, seconds);
    return error == std::errc() && ptr == end ? seconds : UNNAMED_WAIT;
}

}  // namespace

void GuestMovement::Awake() {
    if (engine::GameObject* scene = FindLastRootObject("Scene")) {
        attractionTransform = FindChildNamed(scene->transform(), "Attractions");
    }
    gameManager = FindInRoot<GameManager>("RuntimeScripts");
    if (engine::Transform* guest = FindChildNamed(transform(), "Guest")) {
        animator = guest->gameObject()->GetComponent<engine::Animator>();
    }
    if (!agent) {
        agent = gameObject()->GetComponent<engine::NavMeshAgent>();
    }
}

void GuestMovement::Start() {
    engine::Transform* parent = transform()->parent();
    if (parent != nullptr && NameContains(parent->gameObject(), "Vehicle")) {
        // Cleared before the GetNewTarget call below, which then returns at once. The agent is
        // switched off because the vehicle carries the guest.
        walkingGuest = false;
        if (agent) {
            agent->SetEnabled(false);
        }
        if (animator) {
            animator->SetBool("Sitting", true);
        }
    } else if (agent) {
        agent->SetEnabled(true);
        // LateUpdate sets the rotation, so the agent must not.
        agent->updateRotation = false;
        agent->speed = walkSpeed;
        agent->radius = WALKING_RADIUS;
        agent->avoidancePriority = ParkRandom::Range(1, 99);
    }
    if (animator) {
        // Starts the current animation at a random point, so guests do not move in step.
        animator->Play(animator->GetCurrentAnimatorStateInfo(0).name, -1,
                       ParkRandom::Range(0.0f, 1.0f));
    }
    ChooseLooks();
    GetNewTarget();
}

void GuestMovement::ChooseLooks() {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() != "Guest") {
            continue;
        }
        for (const char* prefix : {"Body", "Hair"}) {
            std::vector<engine::Transform*> variants;
            for (engine::Transform* part : child->children()) {
                if (NameStartsWith(part->gameObject(), prefix)) {
                    variants.push_back(part);
                }
            }
            if (variants.empty()) {
                continue;
            }
            // The upper bound is exclusive: three variants give 0 to 2, and only the chosen one
            // stays active. Body and hair are drawn separately.
            const int chosen = ParkRandom::Range(0, static_cast<int>(variants.size()));
            for (std::size_t i = 0; i < variants.size(); ++i) {
                variants[i]->gameObject()->SetActive(static_cast<int>(i) == chosen);
            }
        }
    }
}

void GuestMovement::Update() {
    // Must come before the arrival check: after a jump the guest stands on its target, so
    // GetNewTarget sets a destination in this same frame and needs the agent enabled.
    if (enableNavAgentOnNextFrame) {
        enableNavAgentOnNextFrame = false;
        if (agent) {
            agent->SetEnabled(true);
        }
    }
    if (engine::Vector3::Distance(transform()->position(), target) < ARRIVED) {
        GetNewTarget();
    }
    const int trackComplete = gameManager ? gameManager->trackComplete : 0;
    // A change of trackComplete between 0 and 1 fires once, since rollerCoasterOpen is updated
    // with it. Forcing "Exit" makes GetNewTarget drop the current trip and choose again from
    // wherever the guest is.
    const bool opens = !rollerCoasterOpen && trackComplete == 1;
    const bool closes = rollerCoasterOpen && trackComplete == 0;
    if (opens || closes) {
        rollerCoasterOpen = opens;
        targetType = "Exit";
        GetNewTarget();
    }
}

void GuestMovement::GetNewTarget() {
    if (!walkingGuest) {
        return;
    }
    if (targetType == "Exit") {
        targetType = "Enter";
        if (agent) {
            agent->radius = WALKING_RADIUS;
        }
        auto* waypoints =
            attractionTransform
                ? attractionTransform->gameObject()->GetComponentInChildren<AttractionWaypoints>(
                      true)
                : nullptr;
        const GuestData data =
            waypoints != nullptr ? waypoints->GetNewTarget(lastAttractionVisited) : GuestData{};
        target = data.target;
        if (agent) {
            agent->speed = data.moveType == "Run" ? runSpeed : walkSpeed;
        }
        WalkToTarget();
        // Updated after the choice, so the call above excludes the place just left.
        lastAttractionVisited = data.attractionToVisit;
    } else if (targetType == "Enter") {
        if (lastAttractionVisited == "RollerCoaster") {
            JumpToDeadEnd();
            return;
        }
        targetType = "Midpoint1";
        if (agent) {
            agent->radius = INSIDE_RADIUS;
        }
        GetNextTargetInThisAttraction();
        WalkToTarget();
    } else if (targetType == "Midpoint1" || targetType == "Midpoint2") {
        // The guest stays within reach of the stop, so Update calls this every frame and the wait
        // runs down only after arrival.
        if (waitTimer > 0.0f) {
            waitTimer -= engine::Time::deltaTime();
            return;
        }
        targetType = targetType == "Midpoint1" ? "Midpoint2" : "Exit";
        if (agent) {
            agent->radius = INSIDE_RADIUS;
        }
        GetNextTargetInThisAttraction();
        WalkToTarget();
    }
}

// Moves a guest that has reached the coaster to child 2 of a random dead end, already in state
// "Exit", so the next Update counts as an arrival and picks a new destination. The agent is off
// until then and resumes from the new position.
void GuestMovement::JumpToDeadEnd() {
    lastAttractionVisited = ParkRandom::Range(0, 2) == 0 ? "DeadEnd1" : "DeadEnd2";
    engine::Transform* deadEnd =
        attractionTransform ? FindChildNamed(attractionTransform.get(), lastAttractionVisited)
                            : nullptr;
    if (deadEnd != nullptr && deadEnd->GetChild(2) != nullptr) {
        target = deadEnd->GetChild(2)->position();
        transform()->SetPosition(target);
    }
    targetType = "Exit";
    if (agent) {
        agent->SetEnabled(false);
    }
    enableNavAgentOnNextFrame = true;
}

// Finds the child whose own first child bears the last destination's name, then reads child 2 as
// the exit and child 3 as the list of stops. If one is absent, target stays as it is, so the next
// Update already counts as an arrival and the state moves on once any wait has run out.
void GuestMovement::GetNextTargetInThisAttraction() {
    if (!attractionTransform) {
        return;
    }
    engine::Transform* attraction = nullptr;
    for (engine::Transform* child : attractionTransform->children()) {
        engine::Transform* label = child->GetChild(0);
        if (label != nullptr && label->gameObject()->name() == lastAttractionVisited) {
            attraction = child;
        }
    }
    if (attraction == nullptr) {
        return;
    }
    if (targetType == "Exit") {
        if (engine::Transform* exit = attraction->GetChild(2)) {
            target = exit->position();
        }
        return;
    }
    engine::Transform* stops = attraction->GetChild(3);
    engine::Transform* stop =
        stops != nullptr ? stops->GetChild(targetType == "Midpoint1" ? 0 : 1) : nullptr;
    if (stop != nullptr) {
        target = stop->position();
        waitTimer = WaitOf(stop->gameObject()->name());
    }
}

void GuestMovement::WalkToTarget() {
    if (agent) {
        agent->SetDestination(target);
    }
}

void GuestMovement::LateUpdate() {
    if (!walkingGuest || !agent) {
        return;
    }
    const engine::Vector3 velocity = agent->velocity();
    if (velocity.sqrMagnitude() <= SMALLEST) {
        return;
    }
    engine::Vector3 facing = velocity.normalized();
    // Flattened so the guest stays upright on slopes; a purely vertical velocity leaves no
    // direction to face, hence the second check.
    facing.y = 0.0f;
    if (facing.sqrMagnitude() > SMALLEST) {
        transform()->SetRotation(engine::Quaternion::LookRotation(facing));
    }
}

}  // namespace loopvard
