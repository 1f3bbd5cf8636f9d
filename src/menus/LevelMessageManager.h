#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "state/GameValues.h"

namespace loopvard {

// A difficulty notice over the first page of a locked difficulty: it says
// what to beat, and records the unlock once the star entries show it.
class LevelMessageManager : public engine::Component {
public:
    static constexpr const char* MEDIUM_TEXT = "Beat Level 8 on Easy to unlock these levels";
    static constexpr const char* HARD_TEXT = "Beat Level 6 on Medium to unlock these levels";

    engine::Handle<engine::Transform> pageToFollow;
    std::string messageForDifficulty;
    int frameCounter = 0;
    int worldNumber = 1;

    void Start() override;
    void Update() override;

    void UpdateMessages();
    void SeasideMessages();
    void PiratesMessages();
    void MessageHandler(const std::vector<StarEntry>& levelStars);

private:
    void PlaceText();
};

}  // namespace loopvard
